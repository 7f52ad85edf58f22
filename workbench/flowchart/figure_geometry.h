#pragma once

// The geometry of a drawn flowchart, as pure functions of the model: module outlines by type
// and look, pen and fill choices, title layout, hover marks, arrow-head triangles, link
// visibility, the layout grid and the page limits, and the hit tests that find a module or
// a link segment under a page point. The painter and the editing state machine both use
// them, so what is drawn and what is hit agree; nothing here reads pixels back.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TOBox;
class TFigure;
struct TLien;

struct TGeoPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TGeoPoint&) const = default;
};

struct TGeoRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
  bool contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const TGeoRect&) const = default;
};

// --- modules -----------------------------------------------------------------------------

// Pen width of a module: 3 below zoom 2; else 2 with bold lines, for the surface's last
// module and for members of the highlighted macrostructure; else 1.
int32_t ModulePenWidth(const TOBox& box, const TFigure& module);
// Drawn width and height: the module's size minus the pen width plus 1.
int32_t DrawnWidth(const TOBox& box, const TFigure& module);
int32_t DrawnHeight(const TOBox& box, const TFigure& module);

// Outline of a module relative to its origin.
struct TModuleShape {
  enum Kind { Stadium, Polygon, Text, Annotation } kind = Polygon;
  std::vector<TGeoPoint> points;  // polygon corners; the stadium's two corners; the bracket
  std::vector<std::array<TGeoPoint, 2>> lines;  // inner lines (the call's two verticals)
};
// type and look of the module; W and H its drawn size; zoom the document's. An unknown
// look is drawn as the general action.
TModuleShape ModuleShape(uint8_t type, uint8_t look, int32_t W, int32_t H, uint8_t zoom);

// Colours (0x00BBGGRR) a module is painted with.
struct TModuleColours {
  uint32_t pen = 0;
  uint32_t text = 0;
  uint32_t fill = 0;
};
TModuleColours ModuleColours(const TOBox& box, const TFigure& module);

// The title as drawn: up to two lines; a line at least as wide as the module is cut to
// its first 16 characters followed by "..". width measures a line in pixels. In
// direct-edit mode the module's Text stands for the title, each tab made two blanks.
std::vector<std::string> TitleLines(const TOBox& box, const TFigure& module,
                                    const std::function<int32_t(const std::string&)>& width);
// Whether titles are drawn at all: not for comments and annotations, not from zoom 4 on.
bool TitleDrawn(const TOBox& box, const TFigure& module);
// Top of each title line relative to the module's origin (lineHeight in pixels).
std::vector<int32_t> TitleLineTops(const TOBox& box, const TFigure& module, size_t lines,
                                   int32_t lineHeight);

// Marks of a hovered module and the "Non" circle of a decision, relative to its origin.
struct TModuleMarks {
  std::vector<TGeoRect> bars;                    // filled bars (entry or free output)
  std::vector<std::array<TGeoPoint, 2>> lines;   // decision entry / free output lines
  std::optional<TGeoRect> noCircle;              // the circle on the "Non" output
};
TModuleMarks ModuleMarks(const TOBox& box, const TFigure& module);

// The module under a page point: the topmost (last in component order) whose rectangle
// holds it; nullptr when none.
TFigure* ModuleAt(const TOBox& box, int32_t x, int32_t y);

// Hot zones of a module under a page point.
enum class THotZone { None, Entry, Output0, SideLeft, SideRight, Body };
THotZone HotZoneAt(const TOBox& box, const TFigure& module, int32_t x, int32_t y);

// --- links -------------------------------------------------------------------------------

// True when the link joins two modules so close that it is not drawn: its first and last
// points are closer than ArrowHeadSize >> Zoom vertically and closer than half the module's
// width horizontally, or its head carries the hidden bit.
bool LinkHidden(const TOBox& box, const TFigure& module, const TLien& link);
// Index of the first value of the link outside 5..45535, or -1 when all are valid.
int FirstBadValue(const TLien& link);
// The points of a link as drawn: up to the point before its first bad value.
std::vector<TGeoPoint> DrawnLinkPoints(const TLien& link, bool checkValues);
// The arrow head of a link: the triangle at the head point, or none (head 0, hidden bit,
// or a head before the second point).
std::optional<std::array<TGeoPoint, 3>> ArrowTriangle(const TLien& link, uint8_t arrowHeadSize,
                                                      uint8_t zoom);

// A link segment found near a page point.
struct TSegmentHit {
  TFigure* module = nullptr;
  int output = 0;
  int point = 0;        // index of the segment's first point
  bool vertical = false;
  TGeoPoint onLink;     // the nearest point of the segment
};
// Segments of drawn links (every link but the one drawn by hand, hidden and bad parts left
// out) within reach pixels of (x, y) on its row (vertical segments) or column (horizontal
// segments); nearest first. Without anySegment the first and last segments are skipped.
std::vector<TSegmentHit> SegmentsNear(const TOBox& box, int32_t x, int32_t y, int32_t reach,
                                      bool anySegment);
// True when a drawn link crosses the module's rectangle widened by one pixel.
bool CoversLink(const TOBox& box, const TFigure& module);

// --- page ----------------------------------------------------------------------------------

// Lines of the layout grid inside the area: y of the horizontal lines and x of the vertical
// ones. Empty when monochrome, above zoom 2 or when the grid colour is the background.
struct TGridLines {
  std::vector<int32_t> rows;
  std::vector<int32_t> columns;
};
TGridLines GridLines(const TOBox& box, const TGeoRect& area);
// The rectangle of the print limits (screen only, from zoom 2 on); empty rect otherwise.
std::optional<TGeoRect> PageLimits(const TOBox& box, int8_t printScale);
// The text drawn beside the print limits.
std::string PageLimitsText(const TOBox& box);
// The size of the whole drawing: the page limits or the extent of modules and links,
// whichever is larger, plus a margin.
TGeoRect DrawingBounds(const TOBox& box);

// Snaps a coordinate down to a multiple of 8 (never below 0).
inline int32_t SnapDown8(int32_t v) { return v < 0 ? 0 : v & ~7; }
