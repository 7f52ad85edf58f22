#include "flowchart/surface_editor.h"

#include <gtest/gtest.h>

#include "flowchart/link_routing.h"
#include "flowchart/placement.h"
#include "flowchart/structure_check.h"
#include "flowchart_fixtures.h"

namespace {

TPointerEvent at(int32_t x, int32_t y, TButton b = TButton::Left) { return {x, y, b}; }

struct EditorTest : ::testing::Test {
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();
  TSurfaceEditor ed{*box};

  void click(int32_t x, int32_t y, TButton b = TButton::Left) {
    ed.Move(at(x, y));
    ed.Press(at(x, y, b));
    ed.Release(at(x, y, b));
  }
  void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    ed.Move(at(x0, y0));
    ed.Press(at(x0, y0));
    TPointerEvent mid = at((x0 + x1) / 2, (y0 + y1) / 2, TButton::None);
    mid.held = true;
    ed.Move(mid);
    TPointerEvent end = at(x1, y1, TButton::None);
    end.held = true;
    ed.Move(end);
    ed.Release(at(x1, y1));
  }
  bool shown(const std::string& text) const {
    for (const auto& s : messages.shown())
      if (s.text == text) return true;
    return false;
  }
};

TEST_F(EditorTest, PlacementSnapsToEightAndUndoRemovesOnlyThatModule) {
  TFigure* start = addModule(*box, ftStart, "Debut", 96, 40);
  box->Pbx().LastModule = start;
  box->AutoLinks = true;
  ed.Move(at(203, 157));
  ASSERT_TRUE(ed.Key('1', false, false));
  EXPECT_EQ(ed.mode(), TSurfaceEditor::Mode::Placing);
  EXPECT_EQ(ed.cursor(), TSurfaceCursor::PlaceSequence);
  click(203, 157);
  ASSERT_EQ(box->ModuleCount(), 2);
  TFigure* seq = box->Module(1);
  EXPECT_EQ(seq->Left, 152);
  EXPECT_EQ(seq->Top, 136);
  EXPECT_TRUE(seq->Visible);
  EXPECT_EQ(box->CurrentModule, seq);
  // Automatic link from the last module, ending on the new module's top centre.
  ASSERT_EQ(start->DownStream[0], seq);
  const TLien& link = *start->Link[0];
  EXPECT_EQ(link.X(link.PointCount() - 1), seq->CenterX());
  box->Undo();
  ASSERT_EQ(box->ModuleCount(), 1);
  EXPECT_EQ(box->Module(0)->DownStream[0], nullptr);
  EXPECT_FALSE(box->Module(0)->Link[0]);
}

// At the insertion point a new module is linked below the current one; below a module
// already linked onward it is not dropped there unlinked, the pointer places it.
TEST_F(EditorTest, InsertionPointTakesAModuleOnlyBelowAFreeOutput) {
  TFigure* upper = addModule(*box, ftSequence, "Haut", 100, 40);
  TFigure* lower = addModule(*box, ftEnd, "Fin", 100, 240);
  upper->Width = lower->Width = 96;
  upper->Height = lower->Height = 40;
  ASSERT_TRUE(box->RouteLink(upper, lower, 0));
  box->AutoLinks = true;
  box->InsertMode = true;
  box->CurrentModule = upper;
  box->InsertPoint = {static_cast<uint16_t>(upper->CenterX()), static_cast<uint16_t>(upper->Bottom() + 30)};
  const int count = box->ModuleCount();
  EXPECT_FALSE(InsertAtPoint(*box, ftSequence));
  EXPECT_EQ(box->ModuleCount(), count);
  EXPECT_EQ(upper->DownStream[0], lower);
  // Below a structure whose exit is linked onward, the same.
  upper->Structure = "AA1";
  EXPECT_FALSE(InsertAtPoint(*box, ftSequence));
  EXPECT_EQ(box->ModuleCount(), count);
  upper->Structure.clear();

  upper->DownStream[0] = nullptr;
  upper->Link[0].reset();
  ASSERT_TRUE(InsertAtPoint(*box, ftSequence));
  ASSERT_EQ(box->ModuleCount(), count + 1);
  EXPECT_EQ(upper->DownStream[0], box->Module(count));
}

TEST_F(EditorTest, AFullDocumentSaysItsLimit) {
  while (box->ModuleCount() < TOBox::kMaxModules) addModule(*box, ftSequence, "X", 600, 100);
  ed.Move(at(203, 157));
  EXPECT_FALSE(ed.BeginPlacing(ftSequence));
  EXPECT_EQ(ed.mode(), TSurfaceEditor::Mode::Idle);
  EXPECT_TRUE(shown("Un document contient au plus 255 modules : celui-ci est plein."));
  EXPECT_EQ(box->ModuleCount(), TOBox::kMaxModules);
}

TEST_F(EditorTest, RightPressAbandonsPlacementWithoutUndoStep) {
  const uint8_t undo = box->UndoIndex;
  ed.Key('2', false, false);
  ASSERT_EQ(box->ModuleCount(), 1);
  ed.Press(at(100, 100, TButton::Right));
  EXPECT_EQ(box->ModuleCount(), 0);
  EXPECT_EQ(box->DroppedModule, nullptr);
  EXPECT_EQ(box->UndoIndex, undo);
  EXPECT_EQ(ed.mode(), TSurfaceEditor::Mode::Idle);
}

TEST_F(EditorTest, SpecialKeyGivesPortReadingWithAnnotation) {
  ed.Move(at(200, 100));
  ed.Key('E', false, false);
  click(200, 100);
  ASSERT_EQ(box->ModuleCount(), 2);
  TFigure* m = box->Module(0);
  TFigure* note = box->Module(1);
  EXPECT_EQ(m->Look, flInputOutput);
  EXPECT_EQ(m->Title, "Lecture du\r\nport");
  EXPECT_EQ(box->SpecialKind, 'e');
  EXPECT_EQ(note->Typ, ftAnnotation);
  EXPECT_EQ(note->Text, "?");
  EXPECT_EQ(note->DownStream[0], m);
  EXPECT_EQ(note->Left, m->Left + m->Width + 2);
  EXPECT_TRUE(note->Visible);
}

TEST_F(EditorTest, RubberBandSelectsOnlyWhenWiderThanEight) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 96, 120);
  TFigure* c = addModule(*box, ftSequence, "C", 400, 40);
  drag(300, 300, 306, 306);
  EXPECT_EQ(box->SelectedCount(false), 0);
  drag(90, 30, 200, 170);
  EXPECT_TRUE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  EXPECT_FALSE(c->IsSelected());
  // A press on the empty surface deselects.
  click(600, 600);
  EXPECT_EQ(box->SelectedCount(false), 0);
}

// Delete on the module just clicked (no rubber band) asks, deletes it with its links as
// one undo step; "Non" leaves it as it was.
TEST_F(EditorTest, DeleteRemovesTheModuleJustClicked) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 96, 200);
  box->RouteLink(a, b, 0);
  const uint8_t undo = box->UndoIndex;
  click(a->CenterX(), a->Top + a->Height / 2);
  ASSERT_EQ(box->CurrentModule, a);
  messages.queueAnswers({false});
  EXPECT_TRUE(ed.Key(kKeyDelete, false, false));
  EXPECT_TRUE(shown("Supprimer le module \"A\" et ses liens ?"));
  EXPECT_EQ(box->ModuleCount(), 2);
  EXPECT_FALSE(a->IsSelected());
  messages.queueAnswers({true});
  EXPECT_TRUE(ed.Key(kKeyDelete, false, false));
  ASSERT_EQ(box->ModuleCount(), 1);
  EXPECT_EQ(box->Module(0)->Title, "B");
  EXPECT_EQ(box->UndoIndex, undo + 1);
  box->Undo();
  EXPECT_EQ(box->ModuleCount(), 2);
}

TEST_F(EditorTest, DrawnLinkRefusalsCornersAndEnd) {
  TFigure* start = addModule(*box, ftStart, "Debut", 96, 40);
  TFigure* a = addModule(*box, ftSequence, "A", 96, 120);
  TFigure* b = addModule(*box, ftSequence, "B", 300, 240);
  // From A's output 0 (bottom centre) ...
  click(a->CenterX(), a->Bottom() - 2);
  ASSERT_EQ(ed.mode(), TSurfaceEditor::Mode::LinkDrawing);
  EXPECT_EQ(box->LinkSource, a);
  // ... a start module refuses the end of a link, and the link goes on.
  click(start->CenterX(), start->Top + 2);
  EXPECT_TRUE(shown("Impossible de terminer un lien\rsur un début de processus"));
  EXPECT_EQ(box->LinkSource, a);
  // A right press removes the unfinished link.
  ed.Press(at(500, 500, TButton::Right));
  EXPECT_EQ(box->LinkSource, nullptr);
  EXPECT_FALSE(a->Link[0]);
  // Again, with a corner, ending on B's entry.
  click(a->CenterX(), a->Bottom() - 2);
  click(a->CenterX(), 200);
  click(b->CenterX(), b->Top + 2);
  EXPECT_EQ(box->LinkSource, nullptr);
  ASSERT_EQ(a->DownStream[0], b);
  EXPECT_EQ(b->Upstream(0), a);
  const TLien& link = *a->Link[0];
  EXPECT_EQ(link.X(link.PointCount() - 1), b->CenterX());
  EXPECT_EQ(link.Y(link.PointCount() - 1), b->Top - 1);
  EXPECT_EQ(link.X(link.PointCount() - 2), b->CenterX());  // the last run is vertical
}

// The model page names Fin as Début's next module without drawing the link: a link drawn
// from Début elsewhere leaves Fin free to take the last module's link.
TEST_F(EditorTest, ALinkDrawnFromAnOutputFreesTheModuleItNamedWithoutALink) {
  ASSERT_TRUE(box->LoadFromFile(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Modeles/Programme principal.alt"));
  TFigure* start = box->Module(0);
  TFigure* end = box->Module(1);
  ASSERT_EQ(start->DownStream[0], end);
  ASSERT_FALSE(start->Link[0]);
  end->Top = 400;
  TFigure* a = addModule(*box, ftSequence, "A", start->Left, 200);
  click(start->CenterX(), start->Bottom() - 2);
  click(a->CenterX(), a->Top + 2);
  click(a->CenterX(), a->Bottom() - 2);
  click(end->CenterX(), end->Top + 2);
  EXPECT_TRUE(messages.shown().empty()) << messages.shown()[0].text;
  EXPECT_EQ(start->DownStream[0], a);
  EXPECT_EQ(a->DownStream[0], end);
  ASSERT_EQ(end->UpStream.Count(), 1);
  EXPECT_EQ(end->Upstream(0), a);
}

// A decision's top point ends a link; once the decision is entered, a second link ending
// there is refused with its reason and goes on, so that it can join the incoming link.
TEST_F(EditorTest, LinkOnDecisionTopPointEndsOrSaysWhyNot) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 400, 40);
  TFigure* d = addModule(*box, ftDecision, "D", 96, 240);
  click(a->CenterX(), a->Bottom() - 2);
  click(d->CenterX(), d->Top + 1);  // the diamond's top point
  ASSERT_EQ(a->DownStream[0], d);
  EXPECT_EQ(box->LinkSource, nullptr);
  EXPECT_TRUE(messages.shown().empty());
  click(b->CenterX(), b->Bottom() - 2);
  click(b->CenterX(), 150);
  click(d->CenterX(), d->Top + 1);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_NE(messages.shown()[0].text.find("Ce module a déjà un lien d'entrée"), std::string::npos);
  EXPECT_EQ(box->LinkSource, b);
  EXPECT_EQ(ed.mode(), TSurfaceEditor::Mode::LinkDrawing);
  EXPECT_EQ(b->DownStream[0], nullptr);
  // The press on the incoming link joins it.
  click(a->Link[0]->X(1) + 1, 150);
  EXPECT_EQ(b->DownStream[0], d);
  EXPECT_EQ(d->UpStream.Count(), 2);
}

TEST_F(EditorTest, LostMouseWhileDrawingLinkLeavesNothing) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 120);
  const std::string before = streamOf(*box);
  const uint8_t undo = box->UndoIndex;
  click(a->CenterX(), a->Bottom() - 2);
  click(300, 300);
  ed.CancelGesture();
  EXPECT_EQ(box->LinkSource, nullptr);
  EXPECT_EQ(streamOf(*box), before);
  EXPECT_EQ(box->UndoIndex, undo);
}

TEST_F(EditorTest, JoiningAnotherLinkTakesItsTarget) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 96, 200);
  TFigure* c = addModule(*box, ftSequence, "C", 300, 40);
  box->RouteLink(a, b, 0, true);
  click(c->CenterX(), c->Bottom() - 2);
  click(c->CenterX(), 150);
  const TLien& ab = *a->Link[0];
  click(ab.X(1) + 1, 150);  // on the vertical run of A's link
  EXPECT_EQ(box->LinkSource, nullptr);
  EXPECT_EQ(c->DownStream[0], b);
  EXPECT_GE(b->UpStream.Existe(c), 0);
  const TLien& cb = *c->Link[0];
  EXPECT_EQ(cb.X(cb.Head / 2), ab.X(1));  // the head at the join point
  // A link without target cannot be joined.
  TFigure* d = addModule(*box, ftSequence, "D", 500, 40);
  TLien& dangling = d->EnsureLink(0);
  dangling.AddPoint(548, 79);
  dangling.AddPoint(548, 150);
  dangling.AddPoint(600, 150);
  dangling.Head = 4;
  TFigure* f = addModule(*box, ftSequence, "F", 500, 300);
  click(f->CenterX(), f->Bottom() - 2);
  click(549, 120);
  EXPECT_TRUE(shown("Bouclage interdit (blocage du système)"));
  EXPECT_FALSE(f->Link[0]);
  EXPECT_EQ(box->LinkSource, nullptr);
}

TEST_F(EditorTest, DragSnapsAndIncomingLinkFollows) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 140);
  box->RouteLink(a, b, 0, true);
  drag(120, 160, 133, 167);
  EXPECT_EQ(b->Left, 112);
  EXPECT_EQ(b->Top, 144);
  const TLien& link = *a->Link[0];
  EXPECT_EQ(link.X(link.PointCount() - 1), b->CenterX());
  EXPECT_EQ(link.Y(link.PointCount() - 1), b->Top);
  EXPECT_FALSE(box->Dragging);
  box->Undo();
  EXPECT_EQ(box->Module(1)->Left, 100);
  EXPECT_EQ(box->Module(1)->Top, 140);
}

TEST_F(EditorTest, FocusLossEndsDragCleanly) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  const std::string before = streamOf(*box);
  ed.Move(at(110, 50));
  ed.Press(at(110, 50));
  TPointerEvent m = at(150, 90, TButton::None);
  m.held = true;
  ed.Move(m);
  ed.CancelGesture();
  EXPECT_EQ(ed.mode(), TSurfaceEditor::Mode::Idle);
  EXPECT_FALSE(box->Dragging);
  EXPECT_EQ(a->PenColor, DrawColor);
  EXPECT_EQ(a->Left % 8, 0);
  box->Undo();
  EXPECT_EQ(streamOf(*box), before);
}

TEST_F(EditorTest, SegmentDragIsOneUndoStep) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 300, 300);
  TLien& link = a->EnsureLink(0);
  for (auto [x, y] : {std::pair{144, 79}, {144, 150}, {348, 150}, {348, 299}}) link.AddPoint(x, y);
  a->DownStream[0] = b;
  b->AddUpstream(a);
  const std::string before = streamOf(*box);
  // The middle run moves down; its neighbours stretch with it.
  drag(250, 151, 250, 191);
  EXPECT_EQ(link.Y(1), 191);
  EXPECT_EQ(link.Y(2), 191);
  EXPECT_EQ(link.Y(0), 79);
  box->Undo();
  EXPECT_EQ(streamOf(*box), before);
}

TEST_F(EditorTest, SharedRunMovesWithTheDraggedSegment) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* c = addModule(*box, ftSequence, "C", 496, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 300, 400);
  auto link = [&](TFigure* from, std::initializer_list<std::pair<int, int>> pts) {
    TLien& l = from->EnsureLink(0);
    for (auto [x, y] : pts) l.AddPoint(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    from->DownStream[0] = b;
    b->AddUpstream(from);
    return &l;
  };
  // Both run down x = 348 from y 100 to 399 before reaching B.
  TLien* la = link(a, {{144, 79}, {144, 100}, {348, 100}, {348, 380}, {348, 399}});
  TLien* lc = link(c, {{544, 79}, {544, 120}, {348, 120}, {348, 200}, {348, 300}, {348, 399}});
  drag(349, 250, 389, 250);  // A's middle run, far from its ends
  EXPECT_EQ(la->X(2), 389);
  EXPECT_EQ(lc->X(3), 389);  // C's points along the run follow
  EXPECT_EQ(lc->X(4), 389);
  EXPECT_EQ(lc->X(2), 348);  // the corner near the run's end stays
}

TEST_F(EditorTest, InPlaceTitleEditing) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* edited = nullptr;
  TGeoRect rect;
  ed.OnTitleEdit = [&](TFigure& m, const TGeoRect& r) {
    edited = &m;
    rect = r;
  };
  ed.Press(at(110, 60, TButton::Middle));
  ASSERT_EQ(edited, a);
  EXPECT_EQ(rect, (TGeoRect{98, 42, 190, 78}));
  ed.CommitTitle("Nouveau\r\ntitre");
  EXPECT_EQ(a->Title, "Nouveau\r\ntitre");
  box->Undo();
  EXPECT_EQ(box->Module(0)->Title, "A");
  // Not at another zoom.
  box->Zoom = 3;
  edited = nullptr;
  ed.Press(at(110, 60, TButton::Middle));
  EXPECT_EQ(edited, nullptr);
}

TEST_F(EditorTest, ReleaseAutoLinksDanglingLinkNearTop) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 400, 200);
  // A dangling link from A ending at (144, 199).
  TLien& link = a->EnsureLink(0);
  link.AddPoint(144, 79);
  link.AddPoint(144, 199);
  link.Head = 2;
  // Drag B so that its top centre comes to the link's end.
  drag(410, 210, 106, 210);
  EXPECT_EQ(b->Left, 96);
  ASSERT_EQ(a->DownStream[0], b);
}

}  // namespace

namespace {

// Each arrow key nudges the selection its own way: a big step, or one unit with Shift.
TEST_F(EditorTest, ArrowKeysNudgeTheSelectionTheirWay) {
  TFigure* m = addModule(*box, ftSequence, "A", 200, 200);
  m->ModuleColor = SelectColor;
  struct Case {
    int key;
    bool shift;
    int dx, dy;
  };
  const int32_t step = (box->ModuleWidth + 128) >> (box->Zoom + 2);
  for (const Case& c : {Case{kKeyLeft, false, -step, 0}, Case{kKeyRight, false, step, 0}, Case{kKeyUp, false, 0, -16},
                        Case{kKeyDown, false, 0, 16}, Case{kKeyLeft, true, -1, 0}, Case{kKeyDown, true, 0, 1}}) {
    const int32_t left = m->Left, top = m->Top;
    EXPECT_TRUE(ed.Key(c.key, c.shift, false));
    EXPECT_EQ(m->Left - left, c.dx) << c.key << " " << c.shift;
    EXPECT_EQ(m->Top - top, c.dy) << c.key << " " << c.shift;
  }
}

// Links drawn by hand, straight or with a corner, into a module of another look (a dropped
// dedicated module), pass the document check run before routing.
TEST_F(EditorTest, HandDrawnLinksPassTheDocumentCheck) {
  TFigure* start = addModule(*box, ftStart, "Debut", 96, 40);
  TFigure* led = addModule(*box, ftSequence, "Allumer LED", 96, 160);
  led->Look = flInputOutput;
  TFigure* end = addModule(*box, ftEnd, "Fin", 200, 300);
  click(start->CenterX(), start->Bottom() - 2);
  click(led->CenterX(), led->Top + 2);
  click(led->CenterX(), led->Bottom() - 2);
  click(led->CenterX(), 260);
  click(end->CenterX(), end->Top + 2);
  ASSERT_EQ(start->DownStream[0], led);
  ASSERT_EQ(led->DownStream[0], end);
  const int firstPoints = start->Link[0]->PointCount(), secondPoints = led->Link[0]->PointCount();
  EXPECT_EQ(Clean(*box, true, "*** Vérification avant routage ***\r"), 0);
  EXPECT_TRUE(messages.shown().empty());
  ASSERT_TRUE(start->Link[0] && led->Link[0]);
  // The ends may follow the modules' normalised sizes; the links themselves stay.
  EXPECT_EQ(start->Link[0]->PointCount(), firstPoints);
  EXPECT_EQ(led->Link[0]->PointCount(), secondPoints);
  EXPECT_EQ(start->DownStream[0], led);
  EXPECT_EQ(end->Upstream(0), led);
}

// Outside a gesture, Escape is left to the window; the zoom keys stop at the drawing scales
// (4 out, 0 in), and Z comes back to the normal one.
TEST_F(EditorTest, EscapeAndZoomKeysOutsideAGesture) {
  EXPECT_FALSE(ed.Key(kKeyEscape, false, false));
  struct Case {
    int key, presses;
    uint8_t zoom;
  };
  for (const Case& c : {Case{'O', 4, 4}, Case{'I', 6, 0}, Case{'Z', 1, 2}}) {
    for (int i = 0; i < c.presses; ++i) EXPECT_TRUE(ed.Key(c.key, false, false));
    EXPECT_EQ(box->Zoom, c.zoom) << static_cast<char>(c.key);
  }
}

// A link ended on another link's vertical run after one corner: the corner moves to the
// join's height, so that the last run stays horizontal.
TEST_F(EditorTest, JoinAfterOneCornerKeepsTheLastRunStraight) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 96, 200);
  TFigure* c = addModule(*box, ftSequence, "C", 300, 40);
  box->RouteLink(a, b, 0, true);
  const int32_t run = a->Link[0]->X(1);
  click(c->CenterX(), c->Bottom() - 2);
  click(c->CenterX(), 140);
  click(run + 1, 150);
  ASSERT_EQ(c->DownStream[0], b);
  const TLien& cb = *c->Link[0];
  EXPECT_EQ(cb.X(1), c->CenterX());
  EXPECT_EQ(cb.Y(1), 150);
  EXPECT_EQ(cb.X(2), run);
  EXPECT_EQ(cb.Y(2), 150);
}

// A current module that is no longer part of the document (left over from another page or
// a replaced document) is neither deleted nor retitled.
TEST_F(EditorTest, ModuleOutsideTheDocumentIsLeftAlone) {
  std::unique_ptr<TOBox> other = makeBox();
  TFigure* stray = addModule(*other, ftSequence, "X", 96, 40);
  box->CurrentModule = stray;
  EXPECT_FALSE(ed.Key(kKeyDelete, false, false));
  EXPECT_TRUE(messages.shown().empty());
  ed.CommitTitle("Y");
  EXPECT_EQ(stray->Title, "X");
  EXPECT_EQ(other->ModuleCount(), 1);
}

// The module under the pointer is marked while the pointer is over it only; a right press
// while a paste waits for its place gives the paste up and opens no menu.
TEST_F(EditorTest, HoverMarkAndRightPressDuringAPaste) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  ed.Move(at(110, 60, TButton::None));
  EXPECT_TRUE(a->Hovered);
  EXPECT_EQ(ed.MouseModule(), a);
  ed.Move(at(600, 600, TButton::None));
  EXPECT_FALSE(a->Hovered);
  EXPECT_EQ(ed.MouseModule(), nullptr);
  box->Pbx().PasteAtPoint = true;
  ed.Press(at(600, 600, TButton::Right));
  EXPECT_FALSE(box->Pbx().PasteAtPoint);
  EXPECT_EQ(ed.popup(), TPopupKind::None);
  ed.Press(at(600, 600, TButton::Right));
  EXPECT_EQ(ed.popup(), TPopupKind::Surface);
}

// A module dropped on a sequence's left edge sticks under it only when it lands at that
// sequence's bottom; further down it stays where it was dropped.
TEST_F(EditorTest, DropSticksUnderASequenceOnlyAtItsBottom) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 304, 304);
  TFigure* c = addModule(*box, ftSequence, "C", 496, 40);
  box->RouteLink(a, b, 0, true);
  drag(314, 314, 506, 410);
  EXPECT_EQ(b->Left, 496);
  EXPECT_EQ(b->Top, 400);
  EXPECT_EQ(c->DownStream[0], nullptr);
  const int32_t under = SnapDown8(c->Bottom() + 1);
  drag(506, 410, 506, under + 10);
  EXPECT_EQ(b->Left, c->Left);
  EXPECT_EQ(b->Top, c->Top + c->Height - 3);
  EXPECT_EQ(c->DownStream[0], b);
}

}  // namespace
