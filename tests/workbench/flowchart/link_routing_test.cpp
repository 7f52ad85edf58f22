#include "flowchart/link_routing.h"

#include <gtest/gtest.h>

#include "flowchart/box.h"
#include "flowchart/macro.h"
#include "flowchart/structure_check.h"
#include "flowchart_fixtures.h"

namespace {

class LinkRouting : public ::testing::Test {
 protected:
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();
};

std::vector<uint16_t> values(const TLien& link) {
  return {link.Points.begin(), link.Points.begin() + link.PointsNumber};
}

TEST_F(LinkRouting, DownwardLoopBackAndRefusedRoutes) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  // Output 0 downwards at zoom 2: the horizontal run 13 pixels (52 >> 2) above the target.
  EXPECT_EQ(values(*a->Link[0]), (std::vector<uint16_t>{148, 139, 148, 286, 148, 286, 148, 299}));
  // Loop back: through the lane 5 pixels right of the extent (modules and links).
  ASSERT_TRUE(box->RouteLink(b, a, 0));
  EXPECT_EQ(b->Link[0]->PointCount(), 6);
  EXPECT_EQ(b->Link[0]->X(2), 206);  // extent right (196 + 5) + 5
  // A given lane is taken; a re-route keeps both ends.
  b->Link[0]->Points[0] = 150;
  ASSERT_TRUE(box->RouteLink(b, a, 0, false, 400));
  EXPECT_EQ(b->Link[0]->X(0), 150);
  EXPECT_EQ(b->Link[0]->X(2), 400);
  EXPECT_EQ(b->Link[0]->Y(5), 99);
  EXPECT_FALSE(box->RouteLink(a, a, 0));
  TFigure* d = addModule(*box, ftDecision, "CA", 300, 100);
  EXPECT_TRUE(box->RouteLink(d, d, 1));
  TFigure* start = addModule(*box, ftStart, "DebutA", 300, 10);
  EXPECT_FALSE(box->RouteLink(a, start, 0));
}

// A decision's new side link to a module below and clear to one side leaves by the side
// facing it (whatever side it had) and goes straight there, so that it never crosses the
// way down; with a module in the way it keeps to the lane beside the flowchart.
TEST_F(LinkRouting, SideLinkLeavesTowardsAModuleClearToOneSide) {
  TFigure* d = addModule(*box, ftDecision, "D", 100, 240);
  TFigure* yes = addModule(*box, ftSequence, "Oui", 100, 340);
  TFigure* right = addModule(*box, ftSequence, "Non", 260, 340);
  ASSERT_TRUE(d->Gauche & kGaucheLeftSide);  // a new decision's side output is on the left
  ASSERT_TRUE(box->RouteLink(d, yes, 0));
  ASSERT_TRUE(box->RouteLink(d, right, 1));
  EXPECT_FALSE(d->Gauche & kGaucheLeftSide);
  const int32_t mid = d->Top + d->Height / 2;
  EXPECT_EQ(values(*d->Link[1]),
            (std::vector<uint16_t>{197, static_cast<uint16_t>(mid), 308, static_cast<uint16_t>(mid), 308, 339}));
  // To the left, it leaves on the left.
  DeleteLink(d, 1);
  TFigure* left = addModule(*box, ftSequence, "Gauche", 0, 340);
  ASSERT_TRUE(box->RouteLink(d, left, 1));
  EXPECT_TRUE(d->Gauche & kGaucheLeftSide);
  EXPECT_EQ(values(*d->Link[1]),
            (std::vector<uint16_t>{99, static_cast<uint16_t>(mid), 48, static_cast<uint16_t>(mid), 48, 339}));
  // A module on the straight way: round it by the lane beside the flowchart.
  DeleteLink(d, 1);
  addModule(*box, ftSequence, "Obstacle", 200, 260);
  ASSERT_TRUE(box->RouteLink(d, right, 1));
  EXPECT_FALSE(d->Gauche & kGaucheLeftSide);
  EXPECT_EQ(d->Link[1]->PointCount(), 5);
  EXPECT_GT(d->Link[1]->X(1), 356);
}

TEST_F(LinkRouting, LanesLeftOfThePageAreClampedNotWrapped) {
  TFigure* d = addModule(*box, ftDecision, "CA", 2, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 2, 300);
  d->Gauche = kGaucheLeftSide;
  ASSERT_TRUE(box->RouteLink(d, b, 1));  // lane: extent left (1) - 5, kept at 5 (the least a link holds)
  EXPECT_EQ(d->Link[1]->X(1), 5);
  TFigure* c = addModule(*box, ftSequence, "C", 2, 4);
  ASSERT_TRUE(box->RouteLink(b, c, 0));  // loop back ends 20 above a module at the top
  EXPECT_EQ(b->Link[0]->Y(4), 5);
  for (const auto& m : box->Pbx().Components()) {
    for (const auto& link : m->Link) {
      if (!link) continue;
      for (int v = 0; v < link->PointsNumber; ++v) EXPECT_LT(link->Points[static_cast<size_t>(v)], 2000);
    }
  }
}

TEST_F(LinkRouting, ExtraIncomingLinksMoveTheirArrowHeads) {
  TFigure* t = addModule(*box, ftSequence, "T", 300, 400);
  TFigure* u1 = addModule(*box, ftSequence, "U1", 300, 100);
  TFigure* u2 = addModule(*box, ftSequence, "U2", 300, 600);  // below: a loop back of 12 values
  TFigure* u3 = addModule(*box, ftSequence, "U3", 100, 200);  // 8 values, leaving its centre
  ASSERT_TRUE(box->RouteLink(u1, t, 0));
  ASSERT_TRUE(box->RouteLink(u2, t, 0));
  ASSERT_TRUE(box->RouteLink(u3, t, 0));
  EXPECT_EQ(u1->Link[0]->Head, 6);
  EXPECT_EQ(u2->Link[0]->Head, 12 - 4);
  EXPECT_EQ(u3->Link[0]->Head, 6);
  // Once its start is off the centre by more than 8, its head moves too.
  u3->Link[0]->Points[0] = 160;
  PlaceArrowHeads(t);
  EXPECT_EQ(u3->Link[0]->Head, 4);
}

TEST_F(LinkRouting, MovedModuleCarriesItsLinkEnds) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  box->LinkEndLift = true;
  // The approach point 8 pixels above the new top: it and the point before go up by 12.
  b->Top = 294;
  EXPECT_TRUE(b->BougeLiens(false));
  EXPECT_EQ(values(*a->Link[0]), (std::vector<uint16_t>{148, 139, 148, 274, 148, 274, 148, 294}));
  b->Left = 200;
  EXPECT_TRUE(b->BougeLiens(false));
  EXPECT_EQ(a->Link[0]->X(3), 248);
  EXPECT_EQ(a->Link[0]->X(2), 248);
  EXPECT_FALSE(b->BougeLiens(false));
  box->LinkSource = a;  // nothing while a link is drawn by hand
  b->Left = 0;
  EXPECT_FALSE(b->BougeLiens(false));
}

TEST_F(LinkRouting, SegmentsJunctionsAndStraightening) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 300, 100);
  TFigure* t = addModule(*box, ftSequence, "T", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, t, 0));
  ASSERT_TRUE(box->RouteLink(b, t, 0));
  // b's run at y 286 meets a's vertical at x 148: the T junction holds the arrow head.
  b->Link[0]->Points[5] = 250;
  b->Link[0]->Points[3] = 250;
  EXPECT_TRUE(FindArrowHeadPoint(*box, *b, 0));
  EXPECT_EQ(b->Link[0]->Head, 4);
  EXPECT_TRUE(FindLinkAt(*box, {148, 200}, true));
  EXPECT_EQ(box->HitModule, a);
  EXPECT_EQ(box->HitVertical, 1);
  EXPECT_EQ(box->HitPoint, 0);
  EXPECT_FALSE(FindLinkAt(*box, {148, 200}, false));  // first segment left out
  EXPECT_TRUE(FindLinkAt(*box, {300, 250}, false));
  EXPECT_EQ(box->HitModule, b);
  EXPECT_EQ(box->HitVertical, 0);
  b->Link[0]->Points[2] = 340;  // 8 away from 348: straightened
  StraightenLink(*box);
  EXPECT_EQ(b->Link[0]->X(1), 348);
}

TEST_F(LinkRouting, ChangeOutputSwapsMeaningOrTargets) {
  TFigure* d = addModule(*box, ftDecision, "CA", 100, 100);
  TFigure* yes = addModule(*box, ftSequence, "Y", 100, 300);
  TFigure* no = addModule(*box, ftSequence, "N", 300, 300);
  ASSERT_TRUE(box->RouteLink(d, yes, 0));
  ASSERT_TRUE(box->RouteLink(d, no, 1));
  box->CurrentModule = d;
  ChangeOutput(*box, 1);
  EXPECT_EQ(d->Gauche & kGaucheSwapped, kGaucheSwapped);
  EXPECT_EQ(d->DownStream[0], yes);
  ChangeOutput(*box, 2);
  EXPECT_EQ(d->DownStream[0], no);
  EXPECT_EQ(d->DownStream[1], yes);
  EXPECT_EQ(yes->UpStream.Count(), 1);
  EXPECT_EQ(no->UpStream.Count(), 1);
}

TEST_F(LinkRouting, HandDrawnLinkEndsAndAutoLinkConnectsNearbyEnds) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* t = addModule(*box, ftSequence, "T", 200, 300);
  box->LinkSource = a;
  box->LinkOutput = 0;
  a->EnsureLink(0).AddPoint(148, 139);
  FinishLink(*box, t);
  EXPECT_EQ(values(*a->Link[0]), (std::vector<uint16_t>{148, 139, 148, 294, 248, 294, 248, 299}));
  EXPECT_EQ(a->Link[0]->Head, 6);
  EXPECT_EQ(box->LinkSource, nullptr);
  EXPECT_EQ(t->Upstream(0), a);
  // A dangling link ending 10 pixels above another module's top is connected to it.
  TFigure* b = addModule(*box, ftSequence, "B", 400, 100);
  TFigure* c = addModule(*box, ftSequence, "C", 400, 300);
  b->EnsureLink(0).AddPoint(448, 139);
  b->Link[0]->AddPoint(460, 290);
  box->CurrentModule = c;
  AutoLink(*box, false, false);
  EXPECT_EQ(b->DownStream[0], c);
  EXPECT_EQ(c->Upstream(0), b);
}

TEST_F(LinkRouting, SecureModeRefusesALoopBackToTheSource) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  SecureMode = true;
  box->LinkSource = b;
  box->LinkOutput = 0;
  b->EnsureLink(0).AddPoint(148, 339);
  EXPECT_TRUE(CheckLoop(*box, a));
  SecureMode = false;
  EXPECT_EQ(box->LinkSource, nullptr);
  EXPECT_FALSE(b->Link[0]);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text,
            "Ce bouclage est interdit en mode sécurisé :\r\rUtiliser les symboles de début et fin d'itération");
}

}  // namespace

namespace {

TEST_F(LinkRouting, SpreadArrowHeadsMovesHeadsOfUnalignedLinksToTheirJunction) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 300, 100);
  TFigure* t = addModule(*box, ftSequence, "T", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, t, 0));
  ASSERT_TRUE(box->RouteLink(b, t, 0));
  // b's run at y 286 ends on a's vertical at x 148; a and t are aligned, so a's head stays.
  ASSERT_EQ(b->Link[0]->Head, 6);
  SpreadArrowHeads(*box);
  EXPECT_EQ(box->UndoIndex, 1);
  EXPECT_EQ(b->Link[0]->Head, 4);
  EXPECT_EQ(a->Link[0]->Head, 6);
  // Links drawn on the surface count even when their output has no module yet, but not the
  // link being drawn by hand.
  b->Link[0]->Head = 6;
  a->DownStream[0] = nullptr;
  t->UpStream.Enleve(a);
  SpreadArrowHeads(*box);
  EXPECT_EQ(b->Link[0]->Head, 4);
  b->Link[0]->Head = 6;
  box->LinkSource = a;
  SpreadArrowHeads(*box);
  EXPECT_EQ(b->Link[0]->Head, 6);
  box->LinkSource = nullptr;
  box->ViewOnly = true;
  SpreadArrowHeads(*box);
  EXPECT_EQ(b->Link[0]->Head, 6);
}

TEST_F(LinkRouting, StickUnderPutsTheModuleUnderAndLinksAFreeOutput) {
  TFigure* upper = addModule(*box, ftSequence, "U", 100, 100);
  TFigure* m = addModule(*box, ftSequence, "M", 300, 400);
  StickUnder(*box, m, upper);
  EXPECT_EQ(box->UndoIndex, 1);
  EXPECT_EQ(m->Top, 100 + 40 - 3);
  EXPECT_EQ(m->Left, 100);
  EXPECT_EQ(upper->DownStream[0], m);
  ASSERT_EQ(m->UpStream.Count(), 1);
  EXPECT_EQ(m->Upstream(0), upper);
  const TLien& link = *upper->Link[0];
  EXPECT_EQ(link.X(0), 148);
  EXPECT_EQ(link.Y(0), 139);
  EXPECT_EQ(link.X(link.PointCount() - 1), 148);
  EXPECT_EQ(link.Y(link.PointCount() - 1), 136);
  // Upper's output 0 already linked elsewhere: it keeps that link.
  TFigure* other = addModule(*box, ftSequence, "O", 300, 600);
  StickUnder(*box, other, upper);
  EXPECT_EQ(other->Top, 137);
  EXPECT_EQ(upper->DownStream[0], m);
  EXPECT_EQ(other->UpStream.Count(), 0);
}

}  // namespace
