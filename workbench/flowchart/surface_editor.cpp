/*
 * Turns pointer and key events on the drawing surface into changes of a TOBox. mode_ names the
 * gesture in progress: a press or a key starts it, Move feeds it, and a release, a later press or
 * Escape ends it. Placing and link drawing stretch over several presses, whereas drags and the
 * selection band end at the left release. Abandoned placements and links rewind the undo indices
 * kept by rememberUndo; drags take their snapshot only at the first real movement. Modules can
 * vanish between events, so stored pointers are generally checked with alive before use.
 */
#include "flowchart/surface_editor.h"

#include <algorithm>
#include <cstdlib>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/document_commands.h"
#include "flowchart/link_routing.h"
#include "flowchart/placement.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"

namespace {

constexpr uint32_t kLinkSourcePen = 0x0000FF;  // pure red: the source of a link being drawn
constexpr uint32_t kDraggedPen = 0x0000FE;     // the red of a dragged module
// Colours hold blue in the high byte and red in the low one, so this is a dark blue.
constexpr uint32_t kNavy = 0x800000;
constexpr int32_t kLinkReach = 4;              // pixels around a link that still hit it

bool isMember(const TFigure& m) { return static_cast<unsigned char>(StructChar(m, 1)) > '0'; }
// A member other than the head of its macrostructure.
bool isInnerMember(const TFigure& m) { return isMember(m) && StructChar(m, 2) != 'A'; }

// Relies on the placing cursors following PlaceStart in the order of the module types; types above
// 5 share the last one.
TSurfaceCursor placeCursor(uint8_t type) {
  return static_cast<TSurfaceCursor>(static_cast<int>(TSurfaceCursor::PlaceStart) + std::min<int>(type, 5));
}

}  // namespace

TGeoRect TitleEditorRect(const TFigure& m) {
  switch (m.Typ) {
    case ftSequence:
      return {m.Left + 2, m.Top + 2, m.Left + m.Width - 2, m.Top + m.Height - 2};
    case ftDecision: {
      // The editor takes the middle six tenths of a decision: a height of 60 gives 36, from 18
      // above the middle to 18 below. Adding h back at the end keeps the full height when h is
      // odd.
      const int32_t h = m.Height * 6 / 10;
      return {m.Left + 12, m.Middle() - h / 2, m.Left + m.Width - 12, m.Middle() - h / 2 + h};
    }
    default:
      return {m.Left + 12, m.Top + 2, m.Left + m.Width - 12, m.Top + m.Height - 2};
  }
}

TSurfaceEditor::TSurfaceEditor(TOBox& box) : box_(box) {}

bool TSurfaceEditor::alive(const TFigure* m) const { return m && box_.Pbx().IndexOf(m) >= 0; }

void TSurfaceEditor::changed() {
  box_.Pbx().Modified = true;
  if (OnChanged) OnChanged();
}

// Has to run before PushUndo; otherwise forgetUndo would return to a position that already
// includes the new step.
void TSurfaceEditor::rememberUndo() {
  undoIndex_ = box_.UndoIndex;
  redoLimit_ = box_.RedoLimit;
}

// An abandoned gesture leaves no undo step behind.
void TSurfaceEditor::forgetUndo() {
  box_.UndoIndex = undoIndex_;
  box_.RedoLimit = redoLimit_;
}

std::optional<TGeoRect> TSurfaceEditor::DropOutline() const {
  if (mode_ != Mode::Placing || !box_.DroppedModule) return std::nullopt;
  const TFigure& m = *box_.DroppedModule;
  return TGeoRect{m.Left, m.Top, m.Left + m.Width, m.Top + m.Height};
}

std::optional<TGeoRect> TSurfaceEditor::BandRect() const {
  if (mode_ != Mode::Band) return std::nullopt;
  return band_;
}

// Gives the loose end of a link being drawn, from its last fixed point to the pointer. Nothing is
// returned while the pointer is within 5 pixels of the page's left or top edge or beyond 45535.
std::optional<std::array<TGeoPoint, 2>> TSurfaceEditor::RubberSegment() const {
  if (mode_ != Mode::LinkDrawing || !box_.LinkSource) return std::nullopt;
  const TLien* link = box_.LinkSource->Link[box_.LinkOutput & 1].get();
  if (!link || link->PointCount() == 0) return std::nullopt;
  if (mouseX_ < 5 || mouseY_ < 5 || mouseX_ > 45535 || mouseY_ > 45535) return std::nullopt;
  const int last = link->PointCount() - 1;
  return std::array<TGeoPoint, 2>{TGeoPoint{link->X(last), link->Y(last)}, TGeoPoint{mouseX_, mouseY_}};
}

// --- placing ----------------------------------------------------------------------------

bool TSurfaceEditor::BeginPlacing(uint8_t type, std::function<void()> onAbandoned) {
  if (mode_ != Mode::Idle || box_.ViewOnly || box_.DebugFollow) return false;
  rememberUndo();
  PushUndo(box_);
  TFigure* m = box_.Pbx().NewFigure(type);
  if (!m) {
    forgetUndo();
    if (box_.ModuleCount() >= TOBox::kMaxModules)
      ShowMsg(std::string(TOBox::kFullDocumentText) + " : celui-ci est plein.", 2);
    return false;
  }
  mode_ = Mode::Placing;
  onAbandoned_ = std::move(onAbandoned);
  cursor_ = placeCursor(type);
  // Centres the module on the pointer, then rounds down to a multiple of 8: with the pointer at
  // 101 and a width of 40, 81 becomes 80.
  m->Left = SnapDown8(std::max(0, mouseX_ - m->Width / 2));
  m->Top = SnapDown8(std::max(0, mouseY_ - m->Height / 2));
  box_.Repaint();
  return true;
}

void TSurfaceEditor::placingAbandoned() {
  // The callback is taken out of the member before it is called, so it runs at most once even if
  // it leads back here. The explicit reset is needed because a moved-from std::function is not
  // guaranteed to be empty.
  const std::function<void()> abandoned = std::move(onAbandoned_);
  onAbandoned_ = nullptr;
  if (abandoned) abandoned();
}

void TSurfaceEditor::cancelPlacing() {
  placingAbandoned();
  if (TFigure* m = box_.DroppedModule) box_.Pbx().DestroyFigure(m);
  box_.DroppedModule = nullptr;
  box_.SpecialKind = 0;
  box_.PendingTitle.clear();
  forgetUndo();
  mode_ = Mode::Idle;
  cursor_ = TSurfaceCursor::Arrow;
  box_.Repaint();
}

// Ends a placement in one of four ways: the module is gone, it went into a link, it was refused,
// or it was put down freely and then linked. In each case mode_ returns to Idle.
void TSurfaceEditor::place(const TPointerEvent& e) {
  TFigure* m = box_.DroppedModule;
  // From here the drop is decided: only a refused one undoes what the placement needed.
  const std::function<void()> abandoned = std::move(onAbandoned_);
  onAbandoned_ = nullptr;
  // The module that followed the pointer is gone (another command took the drop): the
  // click ends the placement and places nothing.
  if (!m || box_.Pbx().IndexOf(m) < 0) {
    box_.DroppedModule = nullptr;
    forgetUndo();
    mode_ = Mode::Idle;
    cursor_ = TSurfaceCursor::Arrow;
    box_.Repaint();
    return;
  }
  // Read before the drop, which can make m itself the LastModule; AutoLinkPlaced needs the one
  // that came before it.
  TFigure* last = alive(box_.Pbx().LastModule) ? box_.Pbx().LastModule : nullptr;
  cursor_ = TSurfaceCursor::Arrow;
  // Dropped on a link, the module goes into it; the insertion's own snapshot is not kept.
  m->Left = SnapDown8(e.x - m->Width / 2);
  m->Top = SnapDown8(e.y - m->Height / 2);
  const uint8_t undo = box_.UndoIndex;
  const uint16_t redo = box_.RedoLimit;
  std::string why;
  if (InsertDroppedInLink(box_, why)) {
    // The snapshot of BeginPlacing already precedes the whole drop. Going back to its indices lets
    // a single undo remove both the insertion and the module.
    box_.UndoIndex = undo;
    box_.RedoLimit = redo;
    mode_ = Mode::Idle;
    if (box_.SpecialKind) SpecialModule(box_);
    box_.PendingTitle.clear();
    changed();
    box_.Repaint();
    return;
  }
  // The placement lasts until the question about a covered link is answered, so that
  // nothing waiting for the drop (a window to reopen) comes in front of it.
  const bool placed = PlaceFigure(box_, true, std::nullopt, {ClampCoord(e.x), ClampCoord(e.y)}, why);
  mode_ = Mode::Idle;
  // A refusal rewinds the undo step and runs the callback, as a cancel would. After a successful
  // drop the callback is discarded without being called.
  if (!placed) {
    forgetUndo();
    box_.SpecialKind = 0;
    if (abandoned) abandoned();
    return;
  }
  const bool note = m->Typ == ftComment || m->Typ == ftAnnotation;
  // Comments and annotations take no part in the flow, so they are neither linked nor turned into
  // special modules.
  if (!note) {
    AutoLinkPlaced(box_, last, m);
    if (box_.SpecialKind) SpecialModule(box_);
  }
  box_.PendingTitle.clear();
  if (!note) {
    // The placement is one undo step: the snapshot of the re-link is not kept.
    const uint8_t undo = box_.UndoIndex;
    const uint16_t redo = box_.RedoLimit;
    AutoLink(box_, false, true);
    box_.UndoIndex = undo;
    box_.RedoLimit = redo;
  }
  changed();
  box_.Repaint();
}

// --- links ------------------------------------------------------------------------------

void TSurfaceEditor::startLink(TFigure* m, int output, THotZone zone) {
  rememberUndo();
  PushUndo(box_);
  box_.LinkSource = m;
  box_.LinkOutput = static_cast<uint8_t>(output);
  // An output can name a module without a drawn link (a model, an older file): that module
  // no longer has this one as its entry, so that it can take another link.
  DeleteLink(m, output);
  TLien& link = m->EnsureLink(output);
  if (output == 0) {
    // Output 0 starts at the bottom centre, one pixel inside the module. A side output starts at
    // mid-height, just outside the left or right edge.
    link.AddPoint(ClampCoord(m->CenterX()), ClampCoord(int64_t{m->Bottom()} - 1));
  } else {
    const bool left = zone == THotZone::SideLeft;
    // Only the bit for the side is changed; the other bits of Gauche keep their values.
    m->Gauche = static_cast<uint8_t>(left ? (m->Gauche | kGaucheLeftSide) : (m->Gauche & ~kGaucheLeftSide));
    link.AddPoint(ClampCoord(left ? int64_t{m->Left} - 1 : int64_t{m->Left} + m->Width), ClampCoord(m->Middle()));
  }
  m->PenColor = kLinkSourcePen;
  mode_ = Mode::LinkDrawing;
  heldMoves_ = 0;
  box_.Repaint();
}

void TSurfaceEditor::cancelLink() {
  CancelLink(box_);
  forgetUndo();
  mode_ = Mode::Idle;
  cursor_ = TSurfaceCursor::Arrow;
  box_.Repaint();
}

// Tries to end the drawn link on a module. Most refusals return with the link still being drawn,
// so the user can pick another target; the loop refusal is the exception.
void TSurfaceEditor::finishLinkOn(TFigure* target) {
  TFigure* source = box_.LinkSource;
  if (!source || target == source) return;
  if (target->Typ == ftStart) {
    ShowMsg("Impossible de terminer un lien\rsur un début de processus", 2);
    return;
  }
  if (target->Typ == ftComment || target->Typ == ftAnnotation) return;
  if (isInnerMember(*target)) {
    ShowMsg("Impossible de terminer le lien sur ce module\rinterne à une macro qui serait altérée", 2);
    return;
  }
  if (target->UpStream.Count() > 0) {
    // A module is entered by one link: another one joins that link. The link being drawn
    // stays, so that the next press can be on the incoming link.
    ShowMsg("Ce module a déjà un lien d'entrée :\rimpossible d'y terminer un second lien.\r\r"
            "Cliquer sur son lien d'entrée (au-dessus du module)\rpour que le nouveau lien le rejoigne.",
            2);
    return;
  }
  if (CheckLoop(box_, target)) {
    // CheckLoop has already abandoned the link through CancelLink, so only the undo position and
    // the mode remain to be reset.
    forgetUndo();
    mode_ = Mode::Idle;
    return;
  }
  // A side link ended before any corner first runs sideways, then down.
  TLien& link = source->EnsureLink(box_.LinkOutput);
  if (box_.LinkOutput == 1 && link.PointCount() == 1)
    link.AddPoint(ClampCoord(target->CenterX()), link.Y(0));
  FinishLink(box_, target);
  mode_ = Mode::Idle;
  cursor_ = TSurfaceCursor::Arrow;
  changed();
}

// Ends the drawn link on another link instead of on a module. The new link goes to the same target
// and copies the rest of the joined link's points, so both are drawn over each other from the join
// onwards.
void TSurfaceEditor::joinLink(const TSegmentHit& hit, int32_t x, int32_t y) {
  TFigure* source = box_.LinkSource;
  TFigure* target = hit.module->DownStream[static_cast<size_t>(hit.output)];
  if (!target) {
    ShowMsg("Bouclage interdit (blocage du système)", 2);
    cancelLink();
    return;
  }
  if (isInnerMember(*target)) {
    ShowMsg(std::string("Impossible de rejoindre ce lien sans perturber la macro ") + StructChar(*target, 1), 2);
    cancelLink();
    return;
  }
  if (target == source || CheckLoop(box_, target)) {
    // When the target is the source itself, CheckLoop is not run and the link still has to be
    // cancelled here. After a refusal by CheckLoop it has already been abandoned, and LinkSource
    // tells the two cases apart.
    if (box_.LinkSource) cancelLink();
    mode_ = Mode::Idle;
    return;
  }
  const TLien& joined = *hit.module->Link[static_cast<size_t>(hit.output)];
  TLien& link = source->EnsureLink(box_.LinkOutput);
  // The last corner lines up with the join point so that the last run stays straight.
  const int32_t jx = hit.vertical ? hit.onLink.x : x, jy = hit.vertical ? y : hit.onLink.y;
  // For a vertical link at X 200 pressed at Y 96, a last corner at (120,80) moves to (120,96) so
  // that the final run is horizontal. The lone start point of output 0 is left alone, since it
  // must stay under its module.
  if (link.PointCount() >= 2 || box_.LinkOutput == 1) {
    const int last = link.PointCount() - 1;
    if (hit.vertical) link.Points[static_cast<size_t>(2 * last + 1)] = ClampCoord(jy);
    else link.Points[static_cast<size_t>(2 * last)] = ClampCoord(jx);
  }
  if (!link.AddPoint(ClampCoord(jx), ClampCoord(jy))) {
    cancelLink();
    return;
  }
  // Head indexes the X of the join point in the flat array: if the join is the third point, there
  // are 6 values and Head is 4. It must be taken before the shared points are appended.
  const uint8_t head = static_cast<uint8_t>(link.PointsNumber - 2);
  for (int i = hit.point + 1; i < joined.PointCount(); ++i)
    if (!link.AddPoint(joined.X(i), joined.Y(i))) break;
  link.Head = head;
  source->DownStream[box_.LinkOutput & 1] = target;
  target->AddUpstream(source);
  source->PenColor = DrawColor;
  box_.LinkSource = nullptr;
  mode_ = Mode::Idle;
  cursor_ = TSurfaceCursor::Arrow;
  changed();
  box_.Repaint();
}

// A module under the pointer takes precedence over a link, and a link over free ground, where the
// press adds a corner. Pressing the source again does nothing.
void TSurfaceEditor::pressWhileLinking(const TPointerEvent& e) {
  if (TFigure* m = ModuleAt(box_, e.x, e.y)) {
    const THotZone zone = HotZoneAt(box_, *m, e.x, e.y);
    if (m == box_.LinkSource) return;
    if (zone == THotZone::Output0 || zone == THotZone::SideLeft || zone == THotZone::SideRight) {
      ShowMsg("Impossible d'entrer par une sortie..\r\rOn ne peut entrer que par le dessus des modules.", 2);
      return;
    }
    finishLinkOn(m);
    return;
  }
  const std::vector<TSegmentHit> hits = SegmentsNear(box_, e.x, e.y, kLinkReach, true);
  if (!hits.empty()) {
    joinLink(hits.front(), e.x, e.y);
    return;
  }
  TLien& link = box_.LinkSource->EnsureLink(box_.LinkOutput);
  if (e.x >= 5 && e.y >= 5) link.AddPoint(ClampCoord(e.x), ClampCoord(e.y));
  box_.Repaint();
}

// --- presses ----------------------------------------------------------------------------

void TSurfaceEditor::Press(const TPointerEvent& e) {
  // The position is stored before any early return, because a placement begun by key starts at the
  // last known pointer position.
  mouseX_ = e.x;
  mouseY_ = e.y;
  if (box_.DebugFollow) return;
  // The right button first abandons a placement, a link or a pending paste; only an idle surface
  // offers a menu. During a drag it has no effect.
  if (e.button == TButton::Right) {
    if (mode_ == Mode::Placing) cancelPlacing();
    else if (mode_ == Mode::LinkDrawing) cancelLink();
    else if (box_.Pbx().PasteAtPoint) box_.Pbx().PasteAtPoint = false;
    else if (mode_ == Mode::Idle) {
      TFigure* m = ModuleAt(box_, e.x, e.y);
      if (m) popup_ = (m->Typ == ftComment || m->Typ == ftAnnotation) ? TPopupKind::Comment : TPopupKind::Module;
      else popup_ = SegmentsNear(box_, e.x, e.y, kLinkReach, true).empty() ? TPopupKind::Surface : TPopupKind::Link;
      if (m) box_.CurrentModule = m;
    }
    return;
  }
  if (e.button == TButton::Middle) {
    if (mode_ != Mode::Idle) return;
    if (TFigure* m = ModuleAt(box_, e.x, e.y)) {
      box_.CurrentModule = m;
      // Titles are edited on the surface only at Zoom 2; a middle press on free ground returns to
      // that zoom.
      if (box_.Zoom == 2 && m->Typ <= ftEnd && OnTitleEdit) OnTitleEdit(*m, TitleEditorRect(*m));
    } else {
      SetZoom(box_, 2);
      if (OnScrollHome) OnScrollHome();
    }
    return;
  }
  if (e.button != TButton::Left) return;
  switch (mode_) {
    case Mode::Placing: place(e); return;
    case Mode::LinkDrawing: pressWhileLinking(e); return;
    case Mode::Idle: break;
    default: return;  // a gesture is already in progress
  }
  if (TFigure* m = ModuleAt(box_, e.x, e.y)) pressModule(m, e);
  else pressSurface(e);
}

void TSurfaceEditor::pressSurface(const TPointerEvent& e) {
  box_.Macro.HighlightedMacro = '0';
  // Pressing outside the modules clears the selection, even in a view-only document, which goes no
  // further than this.
  if (box_.SelectedCount(false) > 0) box_.SetAllColor(DrawColor);
  if (box_.ViewOnly) return;
  const std::vector<TSegmentHit> hits = SegmentsNear(box_, e.x, e.y, kLinkReach, false);
  if (!hits.empty()) {
    const TSegmentHit& h = hits.front();
    box_.HitModule = h.module;
    box_.HitOutput = static_cast<uint8_t>(h.output);
    // The box stores the index of a value and segPoint_ that of a point, hence the factor 2.
    box_.HitPoint = static_cast<uint8_t>(2 * h.point);
    box_.HitVertical = h.vertical;
    segModule_ = h.module;
    segOutput_ = h.output;
    segPoint_ = h.point;
    segVertical_ = h.vertical;
    if (const TLien* link = h.module->Link[static_cast<size_t>(h.output)].get()) {
      const int i = h.point;
      // The old coordinate and the extent along the segment are recorded before anything moves.
      // moveSharedSegments compares the other links with them at the release.
      segOld_ = h.vertical ? link->X(i) : link->Y(i);
      segFrom_ = h.vertical ? std::min(link->Y(i), link->Y(i + 1)) : std::min(link->X(i), link->X(i + 1));
      segTo_ = h.vertical ? std::max(link->Y(i), link->Y(i + 1)) : std::max(link->X(i), link->X(i + 1));
    }
    firstMove_ = true;
    mode_ = Mode::SegmentDrag;
    return;
  }
  band_ = {e.x, e.y, e.x, e.y};
  mode_ = Mode::Band;
}

// The checks run in order of priority: view-only, Ctrl to toggle the selection, an output zone to
// start a link, and finally a drag of the selection or of the module alone.
void TSurfaceEditor::pressModule(TFigure* m, const TPointerEvent& e) {
  if (box_.ViewOnly) {
    // In a view-only document one press is enough to open a module, as nothing can be dragged
    // there.
    if (OnDoubleClick) OnDoubleClick(*m);
    return;
  }
  if (e.ctrl) {
    m->ModuleColor = m->IsSelected() ? DrawColor : SelectColor;
    box_.Repaint();
    return;
  }
  const THotZone zone = HotZoneAt(box_, *m, e.x, e.y);
  if (zone == THotZone::Output0 || ((zone == THotZone::SideLeft || zone == THotZone::SideRight) && m->Typ == ftDecision)) {
    const int output = zone == THotZone::Output0 ? 0 : 1;
    if (!m->Link[static_cast<size_t>(output)]) {
      startLink(m, output, zone);
      return;
    }
    ShowMsg("Faire tourner la molette de la souris\rpour déplacer la pointe-flèche du lien", 0);
    return;
  }
  if (m->Typ == ftAnnotation) held_ = m;
  if (m->IsSelected()) {
    // For a selection the origin is the pointer position and advances with each move. For a single
    // module, below, it is the grip offset inside the module and stays fixed.
    originX_ = e.x;
    originY_ = e.y;
    firstMove_ = true;
    dragged_ = m;
    mode_ = Mode::SelectionMove;
    return;
  }
  m->PenColor = kDraggedPen;
  box_.Dragging = true;
  dragged_ = m;
  originX_ = e.x - m->Left;
  originY_ = e.y - m->Top;
  // While firstMove_ is true nothing has changed yet; the snapshot waits for the first movement,
  // so a plain click leaves no undo step.
  firstMove_ = true;
  mode_ = Mode::Dragging;
  box_.Pbx().LastModule = m->Typ == ftComment || m->Typ == ftAnnotation ? box_.Pbx().LastModule : m;
  if (m->Typ != ftComment && m->Typ != ftAnnotation) box_.CurrentModule = m;
  // While output 0 is free, the next module is proposed below this one: 120 >> Zoom gives 30
  // pixels at Zoom 2.
  if (m->Typ != ftEnd && !m->DownStream[0] && m->Typ != ftComment && m->Typ != ftAnnotation)
    box_.InsertPoint = {ClampCoord(m->CenterX()), ClampCoord(int64_t{m->Bottom()} + (120 >> box_.Zoom))};
  box_.Repaint();
}

void TSurfaceEditor::DoubleClick(const TPointerEvent& e) {
  // Two quick presses while placing or drawing a link are two presses.
  if (mode_ == Mode::Placing || mode_ == Mode::LinkDrawing) {
    Press(e);
    return;
  }
  if (mode_ != Mode::Idle || box_.DebugFollow) return;
  if (TFigure* m = ModuleAt(box_, e.x, e.y)) {
    if (box_.OnFigureDblClick) box_.OnFigureDblClick(*m);
    if (OnDoubleClick) OnDoubleClick(*m);
  }
}

// --- moves ------------------------------------------------------------------------------

void TSurfaceEditor::setHovered(TFigure* m) {
  if (mouseModule_ == m) return;
  // The module hovered before may have been deleted since, so its flag is cleared only if it is
  // still in the document.
  if (alive(mouseModule_)) mouseModule_->Hovered = false;
  mouseModule_ = m;
  if (m) m->Hovered = true;
  box_.Repaint();
}

// Chooses the cursor for the pointer position and also carries out what hovering triggers. While a
// link is being drawn it answers whether and how the link can end here.
void TSurfaceEditor::hover(int32_t x, int32_t y) {
  TFigure* m = ModuleAt(box_, x, y);
  setHovered(m);
  const bool drawing = mode_ == Mode::LinkDrawing;
  box_.Pbx().InsertCursor = false;
  if (!m) {
    if (drawing) {
      const std::vector<TSegmentHit> hits = SegmentsNear(box_, x, y, kLinkReach, true);
      if (hits.empty()) cursor_ = TSurfaceCursor::Cross;
      else if (hits.front().vertical) cursor_ = x < hits.front().onLink.x ? TSurfaceCursor::JoinLeft : TSurfaceCursor::JoinRight;
      else cursor_ = y < hits.front().onLink.y ? TSurfaceCursor::JoinDown : TSurfaceCursor::JoinUp;
      return;
    }
    const std::vector<TSegmentHit> hits = SegmentsNear(box_, x, y, kLinkReach, false);
    if (hits.empty()) cursor_ = TSurfaceCursor::Arrow;
    else cursor_ = hits.front().vertical ? TSurfaceCursor::SizeHor : TSurfaceCursor::SizeVer;
    // On a vertical segment a module may be inserted: the window checks where and says so.
    if (mode_ == Mode::Idle) {
      const std::vector<TSegmentHit> any = SegmentsNear(box_, x, y, kLinkReach, true);
      if (!any.empty() && any.front().vertical) {
        // CheckInsertion later looks for the link at LinkPixel, and InsertCursor lets it accept
        // the place when HitVertical is not set.
        box_.Pbx().InsertCursor = true;
        box_.Pbx().LinkPixel = TPagePoint{ClampCoord(any.front().onLink.x), ClampCoord(any.front().onLink.y)};
      }
    }
    return;
  }
  if (box_.ViewOnly) {
    cursor_ = TSurfaceCursor::Arrow;
    return;
  }
  if (box_.ErrorMarks) {
    box_.ErrorMarks = false;
    box_.Repaint();
  }
  // The hint is filled from the text only while empty, so a hint set elsewhere, such as the one
  // for macrostructure members, is kept.
  if (m->Hint.empty()) m->Hint = m->Text;
  // A comment asking for the pointer goes away once the pointer reaches it.
  if (m->Typ == ftComment && m->Text.find("Placer le pointeur") != std::string::npos && !drawing) {
    PushUndo(box_);
    // The hover pointer must be dropped before DeleteFigure, or it would keep naming a deleted
    // module.
    setHovered(nullptr);
    DeleteFigure(m, 0);
    changed();
    return;
  }
  const THotZone zone = HotZoneAt(box_, *m, x, y);
  switch (zone) {
    case THotZone::Entry:
      cursor_ = drawing ? TSurfaceCursor::Cross : TSurfaceCursor::No;
      break;
    case THotZone::Output0:
      cursor_ = !m->Link[0] && !drawing ? TSurfaceCursor::Cross : TSurfaceCursor::LinkedDown;
      break;
    case THotZone::SideLeft:
    case THotZone::SideRight: {
      const bool left = zone == THotZone::SideLeft;
      if (!m->Link[1] && !drawing) {
        // As long as the side output is free, it follows the pointer to the left or right side.
        // Comparing first avoids a repaint at every move.
        const uint8_t g = static_cast<uint8_t>(left ? (m->Gauche | kGaucheLeftSide) : (m->Gauche & ~kGaucheLeftSide));
        if (g != m->Gauche) {
          m->Gauche = g;
          box_.Repaint();
        }
        cursor_ = TSurfaceCursor::Cross;
      } else if (m->Link[1]) {
        // Once linked, the output has a fixed side; the opposite one shows the forbidden cursor.
        const bool linkedLeft = (m->Gauche & kGaucheLeftSide) != 0;
        cursor_ = left == linkedLeft ? (left ? TSurfaceCursor::LinkedLeft : TSurfaceCursor::LinkedRight)
                                     : TSurfaceCursor::No;
      } else {
        cursor_ = TSurfaceCursor::No;
      }
      break;
    }
    default:
      cursor_ = drawing ? TSurfaceCursor::Cross : TSurfaceCursor::Move;
      break;
  }
  // The module under the mouse becomes the last one while it has a free output.
  if (!drawing && m != box_.Pbx().LastModule && (m->Typ == ftStart || m->Typ == ftSequence || m->Typ == ftDecision) &&
      (!m->DownStream[0] || (m->Typ == ftDecision && !m->DownStream[1]))) {
    for (const auto& other : box_.Pbx().Components()) other->Highlighted = false;
    box_.Pbx().LastModule = m;
    box_.CurrentModule = m;
    m->Highlighted = true;
    box_.Repaint();
  }
}

// The snapped position is compared with the current one, so small movements do nothing: with a
// grip offset of 5, pointer X from 109 to 116 always gives Left 104. A result of 2 from
// ScrollCheck leaves the module where it is for this event.
void TSurfaceEditor::dragTo(int32_t x, int32_t y) {
  TFigure* m = dragged_;
  if (!alive(m)) return;
  const int32_t left = SnapDown8(x - originX_), top = SnapDown8(y - originY_);
  if (left == m->Left && top == m->Top) return;
  if (firstMove_) {
    PushUndo(box_);
    firstMove_ = false;
  }
  if (ScrollCheck(box_, left, top) == 2) return;
  m->Left = left;
  m->Top = top;
  m->BougeLiens(false);
  box_.Repaint();
}

void TSurfaceEditor::Move(const TPointerEvent& e) {
  mouseX_ = e.x;
  mouseY_ = e.y;
  if (box_.DebugFollow) return;
  switch (mode_) {
    case Mode::Placing: {
      TFigure* m = box_.DroppedModule;
      if (!m) return;
      m->Left = std::max(0, e.x - m->Width / 2);
      m->Top = std::max(0, e.y - m->Height / 2);
      box_.Repaint();
      return;
    }
    case Mode::LinkDrawing:
      if (e.held || e.shift || e.ctrl) {
        // The 21st move with a button, Shift or Ctrl held abandons the link. Moves without them do
        // not reset the count; a release of the left button or a new link does.
        if (++heldMoves_ >= 21) {
          ShowMsg("Ne pas maintenir de bouton\renfoncé pour tracer un lien", 0);
          heldMoves_ = 0;
          // The source is read first, because cancelling ends the box's hold on it; the pen colour
          // is then changed only if the module still exists.
          TFigure* source = box_.LinkSource;
          cancelLink();
          if (alive(source)) source->PenColor = kNavy;
          return;
        }
      }
      hover(e.x, e.y);
      box_.Repaint();
      return;
    case Mode::Dragging:
      dragTo(e.x, e.y);
      return;
    case Mode::SelectionMove: {
      const int32_t dx = e.x - originX_, dy = e.y - originY_;
      if (dx == 0 && dy == 0) return;
      if (firstMove_) {
        PushUndo(box_);
        firstMove_ = false;
      }
      bool moved = false;
      // The axes are moved separately, so one that is blocked does not stop the other. A blocked
      // axis keeps its origin, and its distance goes on growing until a move is accepted.
      if (dx != 0 && box_.MoveModules(dx, 0)) {
        originX_ += dx;
        moved = true;
      }
      if (dy != 0 && box_.MoveModules(0, dy)) {
        originY_ += dy;
        moved = true;
      }
      if (moved) {
        for (const auto& m : box_.Pbx().Components())
          if (m->IsSelected()) m->BougeLiens(false);
        box_.Repaint();
      }
      return;
    }
    case Mode::Band:
      band_.right = e.x;
      band_.bottom = e.y;
      box_.Repaint();
      return;
    case Mode::SegmentDrag: {
      if (!alive(segModule_)) return;
      TLien* link = segModule_->Link[static_cast<size_t>(segOutput_)].get();
      if (!link || segPoint_ + 1 >= link->PointCount()) return;
      const uint16_t v = ClampCoord(segVertical_ ? e.x : e.y);
      // A vertical segment changes the X of its two points, a horizontal one their Y. For segment
      // 2 these are values 4 and 6, or 5 and 7; moving both keeps the segment straight.
      const size_t a = static_cast<size_t>(2 * segPoint_ + (segVertical_ ? 0 : 1));
      if (link->Points[a] == v) return;
      if (firstMove_) {
        PushUndo(box_);
        firstMove_ = false;
      }
      link->Points[a] = v;
      link->Points[a + 2] = v;
      box_.Repaint();
      return;
    }
    case Mode::Idle:
      hover(e.x, e.y);
      return;
  }
}

// --- releases ---------------------------------------------------------------------------

void TSurfaceEditor::endDrag() {
  TFigure* m = dragged_;
  mode_ = Mode::Idle;
  box_.Dragging = false;
  held_ = nullptr;
  dragged_ = nullptr;
  if (!alive(m)) return;
  m->PenColor = DrawColor;
  const bool moved = !firstMove_;
  firstMove_ = true;
  if (moved && box_.Zoom == 2 && m->UpStream.Count() == 1) {
    // Stuck under a sequence whose left edge it meets.
    for (const auto& upper : box_.Pbx().Components()) {
      if (upper.get() == m || upper->Typ != ftSequence) continue;
      // The left edges may differ by 2 pixels, and the top may lie anywhere from the upper
      // module's top to a quarter arrow head below its bottom. The first sequence that fits is
      // used.
      if (std::abs(upper->Left - m->Left) <= 2 && m->Top >= upper->Top &&
          m->Top <= upper->Bottom() + box_.ArrowHeadSize / 4) {
        StickUnder(box_, m, upper.get());
        break;
      }
    }
  }
  if (moved && box_.Zoom == 2 && (m->Typ == ftSequence || m->Typ == ftDecision || m->Typ == ftEnd)) {
    // AutoLink is run with m as the current module; the former one is put back afterwards if it
    // still exists.
    TFigure* current = box_.CurrentModule;
    box_.CurrentModule = m;
    AutoLink(box_, false, false);
    if (alive(current)) box_.CurrentModule = current;
  }
  if (m->Typ != ftEnd && m->Typ != ftComment && m->Typ != ftAnnotation && !m->DownStream[0])
    box_.InsertPoint = {ClampCoord(m->CenterX()), ClampCoord(int64_t{m->Bottom()} + (120 >> box_.Zoom))};
  if (moved) changed();
  box_.Repaint();
}

void TSurfaceEditor::endSelectionMove() {
  TFigure* m = dragged_;
  mode_ = Mode::Idle;
  dragged_ = nullptr;
  held_ = nullptr;
  const bool moved = !firstMove_;
  firstMove_ = true;
  // The selection lands on multiples of 8, as the module pressed gives them.
  if (moved && alive(m) && m->IsSelected() && ((m->Left & 7) || (m->Top & 7))) {
    // The pressed module sets the correction for the whole selection: a Left of 109 moves
    // everything 5 to the left, to 104 for that module. The distances between the modules stay the
    // same.
    box_.MoveModules(-(m->Left & 7), -(m->Top & 7));
    for (const auto& s : box_.Pbx().Components())
      if (s->IsSelected()) s->BougeLiens(false);
  }
  if (moved) changed();
  box_.Repaint();
}

void TSurfaceEditor::Release(const TPointerEvent& e) {
  mouseX_ = e.x;
  mouseY_ = e.y;
  if (e.button != TButton::Left) return;
  heldMoves_ = 0;
  switch (mode_) {
    case Mode::Dragging: endDrag(); return;
    case Mode::SelectionMove: endSelectionMove(); return;
    case Mode::Band: {
      mode_ = Mode::Idle;
      // The band may have been pulled in any direction, so its corners are put in order first.
      const int32_t l = std::min(band_.left, e.x), r = std::max(band_.left, e.x);
      const int32_t t = std::min(band_.top, e.y), b = std::max(band_.top, e.y);
      // Bands of 8 pixels width or less count as a click and leave the colours alone. Otherwise
      // modules lying wholly inside are selected and all the others deselected.
      if (r - l > 8) {
        for (const auto& m : box_.Pbx().Components()) {
          const bool inside = m->Left >= l && m->Top >= t && m->Left + m->Width <= r && m->Top + m->Height <= b;
          m->ModuleColor = inside ? SelectColor : DrawColor;
        }
      }
      box_.Repaint();
      return;
    }
    case Mode::SegmentDrag:
      mode_ = Mode::Idle;
      if (!firstMove_) {
        moveSharedSegments();
        changed();
      }
      firstMove_ = true;
      box_.Repaint();
      return;
    default:
      return;
  }
}

// The other links entering the same module move with a dragged segment where they ran
// along it (away from its ends), so that shared runs stay together.
void TSurfaceEditor::moveSharedSegments() {
  if (!alive(segModule_)) return;
  TFigure* target = segModule_->DownStream[static_cast<size_t>(segOutput_)];
  const TLien* dragged = segModule_->Link[static_cast<size_t>(segOutput_)].get();
  if (!target || !dragged || target->UpStream.Count() < 2) return;
  const int32_t now = segVertical_ ? dragged->X(segPoint_) : dragged->Y(segPoint_);
  const int axis = segVertical_ ? 0 : 1, along = 1 - axis;
  for (int u = 0; u < target->UpStream.Count(); ++u) {
    TFigure* m = target->Upstream(u);
    for (int k = 0; k < m->OutputCount(); ++k) {
      TLien* link = m->Link[static_cast<size_t>(k)].get();
      if (!link || link == dragged || m->DownStream[static_cast<size_t>(k)] != target) continue;
      int moved = 0, last = -1;
      for (int i = 0; i < link->PointCount(); ++i) {
        const size_t v = static_cast<size_t>(2 * i + axis);
        const int32_t a = link->Points[static_cast<size_t>(2 * i + along)];
        // A segment at X 200 from Y 100 to 400, dragged to 240, takes along points with X 200 and
        // Y from 151 to 349. Points within 50 of its ends stay, as the links may part there.
        if (link->Points[v] == segOld_ && a > segFrom_ + 50 && a < segTo_ - 50) {
          link->Points[v] = ClampCoord(now);
          ++moved;
          last = i;
        }
      }
      // A lone point would leave a slanted run: it goes back.
      if (moved % 2 == 1) link->Points[static_cast<size_t>(2 * last + axis)] = ClampCoord(segOld_);
    }
  }
}

void TSurfaceEditor::Leave() {
  if (mode_ == Mode::Idle) setHovered(nullptr);
}

// Only a placement and a link are really abandoned. Drags are ended where they stand, and a
// segment or band is finished by a left release at the last pointer position, so their changes
// remain.
void TSurfaceEditor::CancelGesture() {
  switch (mode_) {
    case Mode::Placing: cancelPlacing(); break;
    case Mode::LinkDrawing: cancelLink(); break;
    case Mode::Dragging: endDrag(); break;
    case Mode::SelectionMove: endSelectionMove(); break;
    case Mode::SegmentDrag:
    case Mode::Band:
      Release({mouseX_, mouseY_, TButton::Left});
      if (mode_ == Mode::Idle && band_.left == band_.right) break;
      break;
    case Mode::Idle: break;
  }
  mode_ = Mode::Idle;
  box_.Dragging = false;
  held_ = nullptr;
}

// --- keys and the title editor ----------------------------------------------------------

bool TSurfaceEditor::Key(int key, bool shift, bool ctrl) {
  if (key == kKeyEscape) {
    if (mode_ == Mode::Idle) return false;
    CancelGesture();
    return true;
  }
  // Escape was handled above because it must work during a gesture; the other keys act only on an
  // idle, editable surface.
  if (mode_ != Mode::Idle || box_.DebugFollow || box_.ViewOnly) return false;
  if (ctrl) {
    switch (key) {
      case 'Z': box_.Undo(); break;
      case 'A': box_.SetAllColor(SelectColor); return true;
      case 'C': box_.Copy(true); return true;
      case 'X':
        // A cut can be undone, as from the menu.
        if (box_.SelectedCount(false) > 0) PushUndo(box_);
        if (!box_.Cut()) return true;
        break;
      case 'V': box_.Paste(); break;
      default: return false;
    }
    // Undo, cut and paste can replace or remove modules, so the hover pointer is dropped. Commands
    // that change no module, such as copy, have returned before this.
    mouseModule_ = nullptr;
    changed();
    box_.Repaint();
    return true;
  }
  switch (key) {
    case kKeyLeft: case kKeyRight: case kKeyUp: case kKeyDown: {
      static const int kDirections[] = {1, 0, 2, 3};
      // The table is indexed by the distance from kKeyLeft, so the four arrow codes must be
      // consecutive.
      if (NudgeModules(box_, kDirections[key - kKeyLeft], !shift, false)) changed();
      return true;
    }
    case kKeyDelete: {
      // Without a selection, the module last clicked is the one meant.
      TFigure* single = nullptr;
      if (box_.SelectedCount(false) == 0) {
        single = alive(box_.CurrentModule) ? box_.CurrentModule : nullptr;
        if (!single) return false;
        // The lone module is selected so that the question shows which one is meant and Clear
        // finds it. If the user declines, the colour is taken back.
        single->ModuleColor = SelectColor;
        box_.Repaint();
      }
      if (ShowMsg(single ? "Supprimer le module \"" + FlattenLines(single->Title, " ") + "\" et ses liens ?"
                         : std::string("Supprimer les modules et leurs liens ?"),
                  1)) {
        PushUndo(box_);
        mouseModule_ = nullptr;
        box_.Clear(true, true);
        changed();
      } else if (single) {
        single->ModuleColor = DrawColor;
        box_.Repaint();
      }
      return true;
    }
    case 'I': if (box_.Zoom > 0) SetZoom(box_, static_cast<uint8_t>(box_.Zoom - 1)); return true;
    case 'O': if (box_.Zoom < 4) SetZoom(box_, static_cast<uint8_t>(box_.Zoom + 1)); return true;
    case 'Z': SetZoom(box_, 2); return true;
    case 'E': case 'S': case 'D': case 'F':
      // Must be set before the placement starts, since place later uses it to call SpecialModule;
      // it is cleared when no placement could begin.
      box_.SpecialKind = static_cast<char>(key);
      if (!BeginPlacing(ftSequence)) box_.SpecialKind = 0;
      return true;
    default:
      break;
  }
  if (key >= '0' && key <= '5') {
    // Clears a kind left from before, so that the digit gives an ordinary module: '3' places type
    // 3.
    box_.SpecialKind = 0;
    BeginPlacing(static_cast<uint8_t>(key - '0'));
    return true;
  }
  return false;
}

void TSurfaceEditor::CommitTitle(const std::string& title) {
  TFigure* m = box_.CurrentModule;
  // An unchanged title returns before PushUndo and so adds no undo step.
  if (!alive(m) || title == m->Title) return;
  PushUndo(box_);
  FitTitle(box_, m->Typ, title);
  m->Title = title;
  changed();
  box_.Repaint();
}

// Deletes the link of an output when it holds a bad coordinate, and returns true only in that
// case. At Zoom 3 and above nothing is examined.
bool RepairBadLink(TOBox& box, TFigure* module, int output) {
  if (!module || box.Pbx().IndexOf(module) < 0 || output < 0 || output > 1 || box.Zoom >= 3) return false;
  const TLien* link = module->Link[static_cast<size_t>(output)].get();
  if (!link || !module->DownStream[static_cast<size_t>(output)]) return false;
  const int bad = FirstBadValue(*link);
  if (bad < 0) return false;
  // Even positions in the flat array are X and odd ones Y, so a bad value at 5 is reported as the
  // Y of point 2.
  ShowMsg(std::string("Mauvaise coordonnée : ") + (bad % 2 == 0 ? "X" : "Y") + " = " +
              std::to_string(link->Points[static_cast<size_t>(bad)]) + "\rpour le point " + std::to_string(bad / 2) +
              "/" + std::to_string(link->PointsNumber) + " du lien aval " + std::to_string(output) + " de\r\"" +
              module->Title + "\".\r\rCe lien doit être supprimé.",
          2);
  DeleteLink(module, output);
  box.Repaint();
  return true;
}
