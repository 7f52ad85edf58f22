#pragma once

// Mouse and keyboard editing of a flowchart document as one state machine over the model.
// The drawing surface widget translates its events into these calls (positions in page
// coordinates) and draws what the editor exposes (outline of the module being placed,
// rubber band, rubber segment of a link being drawn); tests feed the same calls directly.
// Every gesture is one undo step, and a gesture that loses the mouse (Escape, focus change,
// right button) ends or is undone cleanly: the model is never left half changed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "flowchart/box.h"
#include "flowchart/figure_geometry.h"

enum class TButton : uint8_t { None, Left, Right, Middle };

struct TPointerEvent {
  int32_t x = 0;  // page coordinates
  int32_t y = 0;
  TButton button = TButton::None;  // the button pressed or released
  bool held = false;               // a button is held during a move
  bool shift = false;
  bool ctrl = false;
};

// The cursors of the surface. The first ones are the program's own pictures.
enum class TSurfaceCursor : uint8_t {
  LinkedLeft,   // side output already linked, on the left
  LinkedRight,  // side output already linked, on the right
  LinkedDown,   // output 0 already linked
  JoinLeft,     // joining a vertical link segment from its left
  JoinRight,    // ... from its right
  JoinDown,     // joining a horizontal link segment from above
  JoinUp,       // ... from below
  PlaceStart,   // placing a module of each type
  PlaceSequence,
  PlaceDecision,
  PlaceEnd,
  PlaceComment,
  PlaceAnnotation,
  // Standard cursors.
  Arrow,
  Move,
  Cross,
  No,
  SizeHor,
  SizeVer,
};
inline constexpr int kOwnCursorCount = 13;

// Keys the editor handles besides letters and digits (given as their upper-case character).
enum TEditorKey : int {
  kKeyLeft = 0x1000,
  kKeyRight,
  kKeyUp,
  kKeyDown,
  kKeyDelete,
  kKeyEscape,
};

enum class TPopupKind : uint8_t { None, Surface, Link, Module, Comment };

class TSurfaceEditor {
 public:
  enum class Mode : uint8_t { Idle, Placing, Dragging, SelectionMove, Band, LinkDrawing, SegmentDrag };

  explicit TSurfaceEditor(TOBox& box);

  void Press(const TPointerEvent& e);
  void Move(const TPointerEvent& e);
  void Release(const TPointerEvent& e);
  void DoubleClick(const TPointerEvent& e);
  // key: an upper-case letter or digit, or a TEditorKey. True when handled.
  bool Key(int key, bool shift, bool ctrl);
  // The mouse left the surface.
  void Leave();
  // The surface lost the mouse (focus change, Escape): the gesture in progress ends or is
  // undone, leaving the model consistent.
  void CancelGesture();

  // Creates a module of type that follows the pointer until a left press drops it;
  // onAbandoned runs if the placement ends with no module placed (Escape, a refused drop).
  bool BeginPlacing(uint8_t type, std::function<void()> onAbandoned = {});
  // Ends the in-place title editor with its text (the current module's new title).
  void CommitTitle(const std::string& title);

  Mode mode() const { return mode_; }
  TSurfaceCursor cursor() const { return cursor_; }
  // Popup menu asked by the last right press (the widget shows it and calls ClearPopup).
  TPopupKind popup() const { return popup_; }
  void ClearPopup() { popup_ = TPopupKind::None; }
  TFigure* MouseModule() const { return mouseModule_; }
  // The pointer's last page position.
  int32_t MouseX() const { return mouseX_; }
  int32_t MouseY() const { return mouseY_; }
  bool MoveAnchorSet() const { return mode_ == Mode::SelectionMove; }

  // What the surface draws over the model.
  std::optional<TGeoRect> DropOutline() const;
  std::optional<TGeoRect> BandRect() const;
  std::optional<std::array<TGeoPoint, 2>> RubberSegment() const;
  const TFigure* HeldAnnotation() const { return held_; }

  // Seams to the widget.
  std::function<void(TFigure&)> OnDoubleClick;
  // Opens the in-place title editor over module in the given page rectangle.
  std::function<void(TFigure&, const TGeoRect&)> OnTitleEdit;
  // The document was modified by a gesture.
  std::function<void()> OnChanged;
  // Scrolls the view back to the page origin.
  std::function<void()> OnScrollHome;

 private:
  bool alive(const TFigure* m) const;
  void changed();
  void hover(int32_t x, int32_t y);
  void setHovered(TFigure* m);
  void pressModule(TFigure* m, const TPointerEvent& e);
  void pressWhileLinking(const TPointerEvent& e);
  void pressSurface(const TPointerEvent& e);
  void place(const TPointerEvent& e);
  void startLink(TFigure* m, int output, THotZone zone);
  void finishLinkOn(TFigure* target);
  void joinLink(const TSegmentHit& hit, int32_t x, int32_t y);
  void dragTo(int32_t x, int32_t y);
  void endDrag();
  void endSelectionMove();
  void cancelPlacing();
  void cancelLink();
  void rememberUndo();
  void forgetUndo();

  TOBox& box_;
  Mode mode_ = Mode::Idle;
  TSurfaceCursor cursor_ = TSurfaceCursor::Arrow;
  TPopupKind popup_ = TPopupKind::None;
  TFigure* mouseModule_ = nullptr;
  TFigure* dragged_ = nullptr;
  const TFigure* held_ = nullptr;
  int32_t mouseX_ = 0, mouseY_ = 0;
  int32_t originX_ = 0, originY_ = 0;  // drag origin: inside the module, or the last mouse
  bool firstMove_ = true;
  int heldMoves_ = 0;
  TGeoRect band_;
  // Segment drag: the link and the segment's first point.
  TFigure* segModule_ = nullptr;
  int segOutput_ = 0;
  int segPoint_ = 0;
  bool segVertical_ = false;
  int32_t segOld_ = 0;               // the segment's coordinate at the press
  int32_t segFrom_ = 0, segTo_ = 0;  // its extent along the segment
  void moveSharedSegments();
  // What the placement in progress undoes when no module is placed.
  std::function<void()> onAbandoned_;
  void placingAbandoned();
  // Undo ring position before a gesture that may be abandoned.
  uint8_t undoIndex_ = 0;
  uint16_t redoLimit_ = 0;
};

// The page rectangle of the in-place title editor over a module.
TGeoRect TitleEditorRect(const TFigure& module);

// Repairs a link that painting found with a bad coordinate: below zoom 3, when its output
// has a downstream module, shows why and deletes it. True when deleted.
bool RepairBadLink(TOBox& box, TFigure* module, int output);
