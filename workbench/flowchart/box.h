#pragma once

// A flowchart document (TOBox) and its drawing surface's model (TPbx): the modules in
// component order, the layout values, the palette, the undo ring and the document-level
// operations. Headless: the drawing surface widget sits on top of this and listens to
// OnRepaint; nothing here knows about windows.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/word_stack.h"
#include "flowchart/figure.h"
#include "flowchart/macro.h"

// The palette shared by every document (0x00BBGGRR), set by TOBox::SetBlackBackground.
extern uint32_t SelectColor;
extern uint32_t LinkColor;
extern uint32_t BackColor;
extern uint32_t DrawColor;
extern uint32_t StartEndFill;
extern uint32_t SequenceFill;
extern uint32_t FileSequenceFill;
extern uint32_t TestFill;
extern uint32_t ShadowColor;

class TOBox;
// The current document; every editing command works on it. Reset when it is destroyed.
extern TOBox* CurrentBox;
// The module the sequence dialog edits. Reset when that module is deleted.
extern TFigure* EditedFigure;

struct TPagePoint {
  uint16_t x = 0;
  uint16_t y = 0;
};

struct TExtent {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool operator==(const TExtent&) const = default;
};

// Size of the default printer's page in device pixels.
struct TPrinterPage {
  int32_t width = 0;
  int32_t height = 0;
};

// How texts are measured for sizing comments and annotations. The drawing surface installs
// the metrics of its zoom font; the default is a fixed-pitch estimate.
struct TTextMetrics {
  std::function<int32_t(const std::string& line)> width;
  int32_t lineHeight = 13;
};

// The drawing surface's model: owner of every module, in component order.
class TPbx {
 public:
  explicit TPbx(TOBox& box) : box_(&box) {}

  // Creates a module and makes it the document's DroppedModule, with the default texts of
  // its type. A comment asks its text through TOBox::AskText; an annotation annotates the
  // CurrentModule. nullptr when the comment is cancelled or the annotation has nothing to
  // show (with its message), or when the document already holds 255 modules.
  TFigure* NewFigure(uint8_t type, bool empty = false);
  // Appends a bare module (type 0, no default texts); nullptr past 255 modules.
  TFigure* AddFigure();
  // Destroys one module object without touching the graph (DeleteFigure does that).
  void DestroyFigure(TFigure* module);

  // Takes a module out of the component list without touching it or the document's
  // pointers to it, and puts it back at its index: for a pass that must not see it.
  std::unique_ptr<TFigure> SetAside(TFigure* module, int& index);
  void PutBack(std::unique_ptr<TFigure> module, int index);

  const std::vector<std::unique_ptr<TFigure>>& Components() const { return components_; }
  int Count() const { return static_cast<int>(components_.size()); }
  TFigure* Module(int i) const { return components_[static_cast<size_t>(i)].get(); }
  int IndexOf(const TFigure* module) const;

  bool Modified = false;      // unsaved changes
  bool PasteAtPoint = false;  // drop-at-point mode set by a left press on the surface
  TExtent DropRect;           // left, top, width, height of the outline being placed
  TFigure* LastModule = nullptr;
  TPagePoint LinkPixel;       // the link point found under the mouse (page coordinates)
  bool InsertCursor = false;  // the surface shows the insertion cursor over a link
  int8_t PrintScale = 0;      // zoom shift of printing (the print dialog sets 1, 0 or -1)

 private:
  TOBox* box_;
  std::vector<std::unique_ptr<TFigure>> components_;
};

class TOBox {
 public:
  static constexpr int kMaxModules = 255;   // the module count of both file forms is a byte
  // What the user is told when a document would go past kMaxModules.
  static constexpr const char* kFullDocumentText = "Un document contient au plus 255 modules";
  static constexpr int kUndoSlots = 256;

  // printer: the default printer's page, or none (then the A4 warning and 9900 by 14000).
  explicit TOBox(std::optional<TPrinterPage> printer = std::nullopt);
  ~TOBox();
  TOBox(const TOBox&) = delete;
  TOBox& operator=(const TOBox&) = delete;

  TPbx& Pbx() { return pbx_; }
  const TPbx& Pbx() const { return pbx_; }
  int ModuleCount() const { return pbx_.Count(); }
  TFigure* Module(int i) const { return pbx_.Module(i); }

  // --- layout and state -------------------------------------------------------------
  TFigure* CurrentModule = nullptr;
  TFigure* DroppedModule = nullptr;
  TFigure* LinkSource = nullptr;
  uint8_t LinkOutput = 0;
  TFigure* HitModule = nullptr;
  uint8_t HitOutput = 0;
  uint8_t HitPoint = 0;
  uint8_t HitVertical = 0;
  uint8_t HitCount = 0;
  TPagePoint HitPixel;  // the page point where the hit segment was found
  TPagePoint InsertPoint;
  uint8_t Zoom = 2;
  uint8_t ArrowHeadSize = 28;
  uint16_t Background = 0;  // bit 0 monochrome, bit 1 black background, bit 2 shadows
  uint16_t PageWidth = 9900;
  uint16_t PageHeight = 14000;
  bool PrinterPresent = false;
  bool FullArrowHead = false;
  uint16_t ModuleWidth = 384;
  uint16_t ModuleHeight = 160;
  uint32_t Grid = 0x202020;
  uint32_t MarkColor = 0x008000;
  uint32_t Color = 0xFFFFFF;  // the document's background
  std::string ReferencedFiles;
  std::string PendingTitle;
  std::string LastMarkerFlowchart;
  std::string Hint;  // the document's path (or display name) after a load
  char BrokenMacro = 0;  // macro id left with a dangling link by a deletion

  bool AutoLinks = false;
  bool InsertMode = false;
  bool LinkEndLift = false;
  bool BoldLines = false;
  bool Dragging = false;
  bool Printing = false;
  bool Exporting = false;
  bool Scrolling = false;
  bool DebugFollow = false;
  bool ViewOnly = false;
  char SpecialKind = 0;
  // A module that a window left for the main window's timer to complete: the letter says
  // which window ('0'/'b' application builder, '1' dedicated module, 'd', 'e', 'f', 'i', 's'
  // special modules), PendingModule the module and PendingNote the annotation beside a
  // special module. The timer checks that the modules still exist before using them.
  char PendingDrop = 0;
  char OutputHook = '0';  // macro id whose free outputs join the next structure; '0' none
  TFigure* PendingModule = nullptr;
  TFigure* PendingNote = nullptr;
  bool LeftLoopLane = false;
  bool ErrorMarks = false;
  bool CheckAfterLink = false;  // run the document check after each hand-drawn link
  bool DirectEdit = false;      // direct-edit mode: module texts edited in place
  TPagePoint LastPlacement;     // where the last module was placed
  std::string LastInsertMessage;  // refusal text of the last timer insertion check
  char InsertKind = '0';          // kind digit of the macrostructure an insertion falls into
  TWordStack SnapX;  // x values that link points snap to (document check)
  TWordStack SnapY;  // y values likewise

  // Saved layout that proportional resizing starts from (SnapshotGeometry).
  struct TGeometrySnapshot {
    uint16_t ModuleHeight = 0;
    uint16_t ModuleWidth = 0;
    struct Item {
      const TFigure* module;
      int32_t Left, Top;
      std::array<std::vector<uint16_t>, 2> Links;
    };
    std::vector<Item> Items;
  } Geometry;

  TMacro Macro;

  // --- undo ring --------------------------------------------------------------------
  std::array<std::string, kUndoSlots> UndoStreams;
  std::array<int16_t, kUndoSlots> UndoInsertY{};
  uint8_t UndoIndex = 0;
  uint16_t RedoLimit = 0;

  // --- seams for the window layer ---------------------------------------------------
  std::function<void()> OnRepaint;                 // the model changed: repaint
  std::function<void(TFigure&)> OnFigureDblClick;  // opens the module's dialog
  // Blinks link output of module steps times (the surface draws it; headless: nothing).
  std::function<void(TFigure&, int output, int steps)> OnFlashLink;
  // The surface's font follows the zoom.
  std::function<void()> OnZoomFont;
  // The visible part of the page (page coordinates) and the scroll request of the view;
  // without a view the whole page counts as visible and nothing scrolls.
  std::function<TExtent()> VisibleArea;
  std::function<void(int32_t dx, int32_t dy)> OnScrollBy;
  // Asks a text (prompt, initial text); nullopt on cancel. Unset: the initial text.
  std::function<std::optional<std::string>(const std::string&, const std::string&)> AskText;
  TTextMetrics Metrics;

  // Tells the views to repaint.
  void Repaint();
  // Sets the palette for a black or white background and deselects every module.
  void SetBlackBackground(bool black);

  // --- modules ----------------------------------------------------------------------
  // Clears links of every (selected) module, then deletes it or empties its upstream list.
  void Clear(bool selectedOnly, bool deleteModules);
  void SetAllColor(uint32_t color);
  // 0 with no selection, else 1 plus (countMembers) one per selected macrostructure member.
  int SelectedCount(bool countMembers) const;
  // Bounding rectangle: bit 0 all modules (else selected ones), bit 1 with link points.
  TExtent GetExtent(uint8_t flags) const;
  // Routes output of source to target (orthogonal polyline, lane for loop backs). The
  // coordinates computed are clamped to 1..65535, so that a lane left of the page's edge
  // or past 16 bits never wraps round.
  bool RouteLink(TFigure* source, TFigure* target, uint8_t output, bool direct = false,
                 int32_t lane = 0, bool laneForSide = false);
  // Moves the selected modules (all with the flag) and their link points; with dx 0 and a
  // lowest y, only link points from the first one at or below it move. Unless skipCheck,
  // refused (nothing moves) when a module or link point would leave the page margins; in
  // any case refused when a coordinate would leave 0..65535. True when moved.
  bool MoveModules(int32_t dx, int32_t dy, bool all = false, int32_t lowestY = -1,
                   bool skipCheck = false);

  // --- binary stream (flowchart_stream.cpp) ------------------------------------------
  // Writes the document (the selected modules only when partial, without layout block).
  void WriteStream(std::string& stream, bool partial, const std::string& headerText = {});
  // Reads a stream into the document, which the caller has cleared unless it pastes
  // (partial: the modules are added as a new selection, the layout is left alone).
  // A malformed stream changes nothing and returns false with a French reason in error.
  bool ReadStream(std::string_view stream, bool partial, std::string* error = nullptr);
  // Loads a binary file in place of the content; false with a message on failure, the
  // document then unchanged.
  bool LoadBinary(const std::string& fileName, bool partial = false);

  // --- text form (flowchart_text.cpp) -----------------------------------------------
  // Reads a text flowchart in place of the content; withoutLayout keeps [General] unread.
  bool LoadText(const std::string& fileName, bool withoutLayout = false);

  // --- either form (flowchart_file.cpp) ---------------------------------------------
  // Loads by extension (".alt", ".str": text; else binary) and sets Hint.
  bool LoadFromFile(const std::string& fileName, const std::string& displayName = {});

  // --- undo and clipboard (undo.cpp) ------------------------------------------------
  void Undo();
  void Redo();
  bool Copy(bool refuseMembers);
  bool Cut();
  void Paste(std::optional<int32_t> x = std::nullopt, std::optional<int32_t> y = std::nullopt,
             bool skipCheck = false);

  // Removes every reference to module held by the document and its modules (pointers of
  // the editing state, downstream references, upstream entries). Used before destroying it.
  void ForgetModule(const TFigure* module);

 private:
  TPbx pbx_;
};

// --- document operations -------------------------------------------------------------
// The next default title of a type: "A".. for sequences, "CA".. for decisions, the letter
// of "DebutA".. and "FinA".. for start and end; "?" for other types.
std::string NextTitle(const TOBox& box, uint8_t type);
// Deletes a module keeping the graph consistent (reroute 0 none, 1 direct, 2 routed).
void DeleteFigure(TFigure* module, uint8_t reroute);
// Removes output k of module: upstream entry, downstream reference and link.
void DeleteLink(TFigure* module, int k);
// Takes an undo snapshot, destroys every comment and returns how many.
int DeleteComments(TOBox& box);
// Shows the locked message when Kind bit 4 is set; returns that bit.
bool CheckLocked(const TFigure& module);
void NumberModules(TOBox& box);
// Modules of a type; every module for 255.
int CountModules(const TOBox& box, uint8_t type);
TFigure* MainStartModule(const TOBox& box);
std::string SubProgramNames(const TOBox& box);
std::string ModuleTitles(const TOBox& box);
TFigure* FindModuleByWord(const TOBox& box, const std::string& text);
bool HasControlKeyword(const TFigure& module);
TFigure* AnnotationOf(const TFigure& module);
// Moves the arrow heads of the extra links entering target.
void PlaceArrowHeads(TFigure* target);
// A page coordinate computed in 32 bits, clamped to 1..65535 (0 ends a link's values).
uint16_t ClampCoord(int64_t value);
