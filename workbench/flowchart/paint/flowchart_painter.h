#pragma once

// The one painting routine of a flowchart: the drawing surface, the picture export and
// printing all draw through it with a QPainter. Painting reads the model and never changes
// it: a link with a bad coordinate is drawn up to that coordinate and reported to the
// caller, which repairs it after the paint.

#include <QColor>
#include <QFont>
#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "flowchart/box.h"
#include "flowchart/figure_geometry.h"

class QPainter;

// A 0x00BBGGRR colour of the model as a QColor.
QColor ToQColor(uint32_t bgr);

// The surface's font at a zoom (28, 16, 8, 4 and 2 points at 96 dpi for zoom 0 to 4),
// from the bundled DejaVu Sans, bold with bold lines. Needs a QGuiApplication.
QFont FlowchartFont(uint8_t zoom, bool bold);
// Makes the document measure comment and annotation texts with the font of its zoom.
void InstallFlowchartMetrics(TOBox& box);

// What the surface draws besides the model: the gestures in progress.
struct TFlowOverlay {
  std::optional<TGeoRect> dropOutline;  // the module being placed
  uint8_t dropType = 1;
  std::optional<TGeoRect> band;  // the rubber band of a selection
  std::optional<std::array<TGeoPoint, 2>> rubberSegment;  // from the link being drawn to the mouse
  std::optional<TGeoRect> frame;  // the red frame of the picture export
  const TFigure* heldAnnotation = nullptr;  // an annotation held down: no dotted line
};

struct TFlowPaintOptions {
  bool screen = true;       // the surface: grid, page limits and hover marks
  bool moveAnchor = false;  // a selection is being moved
  int8_t printScale = 0;  // the print dialog's shift: 1, 0 or -1
  TGeoRect visible{0, 0, 1 << 20, 1 << 20};  // page area in view (page limits text, clipping)
  TFlowOverlay overlay;
};

// A link found with a bad coordinate while painting.
struct TBadLink {
  TFigure* module = nullptr;
  int output = 0;
  int valueIndex = 0;  // index of the first value outside 5..45535
};

// Paints the document in page coordinates: grid, modules, links with their arrow heads,
// page limits and check cross, then the overlay. Links with a bad coordinate are listed in
// bad (when given).
void PaintFlowchart(QPainter& painter, const TOBox& box, const TFlowPaintOptions& options,
                    std::vector<TBadLink>* bad = nullptr);
// The picture of the flowchart: every link in MarkColor, then every module (no grid, no
// marks). Used by the picture export and by printing.
void PaintAll(QPainter& painter, const TOBox& box);
// The picture export: the area (page coordinates) drawn into an image of its size, in
// monochrome when asked.
QImage ExportImage(TOBox& box, const TExtent& area, bool monochrome = false);
