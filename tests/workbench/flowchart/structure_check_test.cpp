/*
 * Checks the insertion of modules into drawn links, and the Clean pass over routing and page
 * positions. An insertion goes from a page point to the link found there, through the rules on
 * direction and macrostructure, to a new module that ends up in box->CurrentModule with the links
 * on both sides redone. Most tests take this path through insertAt, and because it works on drawn
 * points, the links have to be routed first. Members of a macrostructure carry a three-character
 * Structure: id, member letter and kind.
 */
#include "flowchart/structure_check.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "flowchart/link_routing.h"
#include "flowchart/macro.h"
#include "flowchart_fixtures.h"

namespace {

class StructureCheck : public ::testing::Test {
 protected:
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();

  // CheckInsertion is handed no point, so LinkPixel and the hit that FindLinkAt leaves in the box
  // must both be set first. With checkOnly the rules are applied but no module is made.
  bool insertAt(uint16_t x, uint16_t y, uint8_t type, std::string& message, bool checkOnly = false) {
    box->Pbx().LinkPixel = {x, y};
    FindLinkAt(*box, {x, y}, true);
    return CheckInsertion(*box, type, checkOnly, message);
  }
};

TEST_F(StructureCheck, RefusalsLeaveTheDocumentAsItWas) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 300, 300);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  ASSERT_TRUE(box->RouteLink(b, a, 0));
  std::string message;
  EXPECT_FALSE(insertAt(200, 286, ftSequence, message));  // the horizontal run
  EXPECT_EQ(message, "Vous ne pouvez pas insérer un module\rdans un segment horizontal");
  // B stands below A, so the link from B back to A climbs through a side lane. Its x is read from
  // the routed points because the router chooses it.
  const int32_t lane = b->Link[0]->X(2);
  EXPECT_FALSE(insertAt(static_cast<uint16_t>(lane), 200, ftSequence, message));  // the way up
  EXPECT_EQ(message, "Vous ne pouvez pas insérer un module\rici car le flux causal circule de bas en haut");
  EXPECT_EQ(box->ModuleCount(), 2);
  EXPECT_EQ(messages.shown().size(), 2u);
}

TEST_F(StructureCheck, InsertionIntoAShortSegmentMakesRoomFirst) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 180);
  TFigure* c = addModule(*box, ftEnd, "FinA", 100, 260);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  ASSERT_TRUE(box->RouteLink(b, c, 0));
  std::string message;
  // Modules are 96 by 40 here, so x 148 is the middle of one placed at 100, and only 40 units lie
  // between A's bottom at 140 and B's top at 180. That cannot hold another module with space
  // around it, so B and C go down first.
  ASSERT_TRUE(insertAt(148, 150, ftSequence, message)) << message;
  EXPECT_EQ(box->ModuleCount(), 4);
  TFigure* m = box->CurrentModule;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(b->Top, 180 + 50);  // (160 + 40) >> 2
  EXPECT_EQ(c->Top, 260 + 50);
  EXPECT_EQ(a->DownStream[0], m);
  EXPECT_EQ(m->DownStream[0], b);
  EXPECT_EQ(b->UpStream.Count(), 1);
  EXPECT_EQ(b->Upstream(0), m);
  EXPECT_EQ(m->Upstream(0), a);
  EXPECT_EQ(a->Link[0]->Y(a->Link[0]->PointCount() - 1), m->Top);  // the check ends links on the top
}

// A module put below one already linked onward goes into that link; one undo takes the
// module and the room made for it back.
TEST_F(StructureCheck, InsertionBelowALinkedModuleIsOneStep) {
  TFigure* a = addModule(*box, ftStart, "Début", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 180);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  const int steps = box->UndoIndex;
  EXPECT_FALSE(InsertIntoLinkBelow(*box, *b, ftSequence));  // nothing leaves b
  ASSERT_TRUE(InsertIntoLinkBelow(*box, *a, ftSequence));
  TFigure* m = box->CurrentModule;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(a->DownStream[0], m);
  EXPECT_EQ(m->DownStream[0], b);
  EXPECT_GT(b->Top, 180);
  // Making room, creating the module and relinking share one snapshot, so the index grows by one.
  EXPECT_EQ(box->UndoIndex, steps + 1);
  box->Undo();
  ASSERT_EQ(box->ModuleCount(), 2);
  EXPECT_EQ(box->Module(0)->DownStream[0], box->Module(1));
  EXPECT_EQ(box->Module(1)->Top, 180);
}

// Room made above a while loop moves the whole loop and what follows its exit, so nothing
// lands on the module after the loop.
TEST_F(StructureCheck, InsertionAboveAWhileLoopMovesWhatFollowsItsExitToo) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* test = addModule(*box, ftDecision, "T", 100, 180);
  TFigure* body = addModule(*box, ftSequence, "Corps", 100, 300);
  TFigure* after = addModule(*box, ftSequence, "Apres", 300, 420);
  TFigure* more = addModule(*box, ftDecision, "Encore", 300, 520);
  TFigure* end = addModule(*box, ftEnd, "Fin", 300, 640);
  ASSERT_TRUE(box->RouteLink(a, test, 0));
  ASSERT_TRUE(box->RouteLink(test, body, 0));
  ASSERT_TRUE(box->RouteLink(body, test, 0));
  ASSERT_TRUE(box->RouteLink(test, after, 1));
  ASSERT_TRUE(box->RouteLink(after, more, 0));
  ASSERT_TRUE(box->RouteLink(more, end, 0));
  ASSERT_TRUE(box->RouteLink(more, end, 1));
  std::string message;
  ASSERT_TRUE(insertAt(148, 150, ftSequence, message)) << message;
  // Each module below moves by 50 once, even where two paths meet: the body leads back to the
  // test, and both outputs of "Encore" enter "Fin", which must not move by 100.
  for (const auto& [m, top] : std::vector<std::pair<TFigure*, int32_t>>{
           {test, 180}, {body, 300}, {after, 420}, {more, 520}, {end, 640}})
    EXPECT_EQ(m->Top, top + 50) << m->Title;
  EXPECT_EQ(a->Top, 100);
}

TEST_F(StructureCheck, InsertionInsideAWhileBodyJoinsTheMacrostructure) {
  TFigure* head = addModule(*box, ftDecision, "CA", 100, 100);
  TFigure* body = addModule(*box, ftSequence, "A:B", 100, 300);
  TFigure* exit = addModule(*box, ftEnd, "FinA", 400, 500);
  head->Structure = "AA6";
  body->Structure = "AB6";
  head->Gauche = 0;
  ASSERT_TRUE(box->RouteLink(head, body, 0));
  ASSERT_TRUE(box->RouteLink(body, head, 0));
  ASSERT_TRUE(box->RouteLink(head, exit, 1));
  std::string message;
  // This while body refuses a decision but takes a further sequence module below; the refusal
  // names the macrostructure by the body's title.
  EXPECT_FALSE(insertAt(148, 200, ftDecision, message));
  EXPECT_EQ(message, "Vous ne pouvez pas insérer un module\rde décision dans la macro \"A:B\"");
  EXPECT_EQ(box->ModuleCount(), 3);
  box->HitVertical = 1;
  EXPECT_EQ(CheckInsertPoint(*box, true), 2);
  ASSERT_TRUE(insertAt(148, 200, ftSequence, message)) << message;
  TFigure* m = box->CurrentModule;
  // Letters A and B are taken, so the new member becomes C. The code in the head's Hint follows
  // the flow and not the letters: the module went in above the body, so @C comes before @B.
  EXPECT_EQ(m->Structure, "AC6");
  EXPECT_EQ(m->Title, "A:C");
  EXPECT_EQ(m->Text, "A_C;");
  EXPECT_EQ(m->Hint, "Structure A");
  EXPECT_EQ(head->Hint, "Structure A:\r\n\r\nwhile(@A)\r\n{\r\n@C\r\n@B\r\n}\r\n");
}

TEST_F(StructureCheck, CheckSnapsNearlyAlignedUpstreamLinksAndDropsBadOnes) {
  TFigure* t = addModule(*box, ftSequence, "T", 100, 400);
  TFigure* u1 = addModule(*box, ftSequence, "U1", 20, 100);
  TFigure* u2 = addModule(*box, ftSequence, "U2", 200, 100);
  ASSERT_TRUE(box->RouteLink(u1, t, 0));
  ASSERT_TRUE(box->RouteLink(u2, t, 0));
  // The horizontal runs into T lie at one height; one moved by 4 comes back, by 6 it stays.
  const uint16_t run = u1->Link[0]->Y(1);
  // Points holds x and y in turn, so indexes 3 and 5 are Y(1) and Y(2), the two ends of the
  // horizontal run; both have to move or the run would slant.
  u2->Link[0]->Points[3] = u2->Link[0]->Points[5] = static_cast<uint16_t>(run + 4);
  EXPECT_EQ(Clean(*box, false, {}), 0);
  EXPECT_EQ(u2->Link[0]->Y(1), run);
  EXPECT_EQ(u2->Link[0]->Y(2), run);
  u2->Link[0]->Points[3] = u2->Link[0]->Points[5] = static_cast<uint16_t>(run + 6);
  Clean(*box, false, {});
  EXPECT_EQ(u2->Link[0]->Y(1), run + 6);
  // A zero coordinate makes the link invalid: Clean deletes its drawing and reports it, but the
  // reference to the next module is kept.
  u1->Link[0]->Points[3] = 0;
  Clean(*box, true, "Routage");
  EXPECT_FALSE(u1->Link[0]);
  EXPECT_EQ(u1->DownStream[0], t);
  ASSERT_FALSE(messages.shown().empty());
  EXPECT_EQ(messages.shown().back().text, "Routage\rSupression du lien 0 de \"U1\"");
}

TEST_F(StructureCheck, ModulesOffThePageComeBackButMacrostructuresAreReported) {
  TFigure* lost = addModule(*box, ftSequence, "Perdu", 5000, 100);
  TFigure* member = addModule(*box, ftSequence, "M", 100, 9000);
  member->Structure = "BB6";
  // The lone module is brought back to 10, 10. For the member of a macrostructure the message asks
  // instead for the deletion of the whole, named by its id B.
  EXPECT_EQ(Clean(*box, false, {}), 4);
  EXPECT_EQ(lost->Left, 10);
  EXPECT_EQ(lost->Top, 10);
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].text,
            "Le module \"Perdu\" est situé hors de la page.\r\rIl va être placé dans le coin supérieur gauche.");
  EXPECT_EQ(messages.shown()[1].text, "La macro \"B\" est hors de la page.\r\rElle doit être supprimée.");
}

}  // namespace

namespace {

// The middle of the last segment of a link (its vertical into the target).
TPagePoint intoTarget(const TFigure* m, int k) {
  const TLien& l = *m->Link[static_cast<size_t>(k)];
  const int n = l.PointCount();
  // Half way along the last segment keeps the point away from its corners. The link must exist and
  // have at least two points, which is why the links are redone before this is called.
  return {l.X(n - 1), static_cast<uint16_t>((l.Y(n - 2) + l.Y(n - 1)) / 2)};
}

TEST_F(StructureCheck, MacrostructureRulesForSwitchesAndForLoops) {
  struct Case {
    const char* fixture;
    int source, output;  // the link hit: its last segment
    bool allowed;
    char kind;
    const char* reason;
  };
  const Case cases[] = {
      // Between the two decisions of a switch.
      {"selector.alt", 1, 1, false, '3', "ici car la macrostructure serait altérée"},
      // Into a case body.
      {"selector.alt", 3, 0, true, '3', ""},
      // Between a for loop's initialisation and its decision (the step's loop back overlaps).
      {"for_loop.alt", 1, 0, false, 'A', "aprés la l'initialisation ou la variation de la variable de contrôle"},
      // Into the for loop's body.
      {"for_loop.alt", 2, 0, true, 'A', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " module " + std::to_string(c.source));
    // A fresh document for each case keeps an earlier row from disturbing the module indexes the
    // next one relies on.
    box = makeBox();
    ASSERT_TRUE(box->LoadFromFile(flowchartFixture(c.fixture)));
    ASSERT_EQ(RelinkAll(*box), 0);
    const TPagePoint at = intoTarget(box->Module(c.source), c.output);
    std::string message;
    // This pass only checks; InsertKind is set to the kind of the macrostructure concerned even
    // when the answer is a refusal.
    EXPECT_EQ(insertAt(at.x, at.y, ftSequence, message, true), c.allowed);
    EXPECT_EQ(box->InsertKind, c.kind);
    EXPECT_EQ(message, c.allowed ? "" : std::string("Vous ne pouvez pas insérer un module\r") + c.reason);
    if (c.allowed) continue;
    // Made for real: the module created is destroyed again and the refusal shown.
    const int count = box->ModuleCount();
    messages.clear();
    EXPECT_FALSE(insertAt(at.x, at.y, ftSequence, message));
    EXPECT_EQ(box->ModuleCount(), count);
    EXPECT_EQ(box->CurrentModule, nullptr);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, message);
  }
}

TEST_F(StructureCheck, PlacementErrorKeepsTheRoomAndTheSnapshot) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  // A copy and not a reference, so that it can be compared with the link after both failures.
  const TLien before = *a->Link[0];
  // A comment whose text is cancelled, then a document already full.
  box->AskText = [](const std::string&, const std::string&) { return std::optional<std::string>(); };
  std::string message;
  EXPECT_FALSE(insertAt(148, 200, ftComment, message));
  EXPECT_EQ(message, "Vous ne pouvez pas insérer un module\rici suite à erreur de placement");
  while (box->ModuleCount() < TOBox::kMaxModules) addModule(*box, ftSequence, "X", 600, 100);
  EXPECT_FALSE(insertAt(148, 200, ftSequence, message));
  EXPECT_EQ(message, "Vous ne pouvez pas insérer un module\rici suite à erreur de placement");
  EXPECT_EQ(box->ModuleCount(), TOBox::kMaxModules);
  // The snapshot taken for an insertion stays when the placement fails, so the two attempts leave
  // the index at 2.
  EXPECT_EQ(box->UndoIndex, 2);
  EXPECT_EQ(a->DownStream[0], b);
  EXPECT_EQ(*a->Link[0], before);
  ASSERT_EQ(messages.shown().size(), 2u);
}

TEST_F(StructureCheck, SeveralOverlappingLinks) {
  // U1 and U2 stand one above the other: their links into P share the vertical at x 148.
  TFigure* u1 = addModule(*box, ftSequence, "U1", 100, 100);
  TFigure* u2 = addModule(*box, ftSequence, "U2", 100, 300);
  TFigure* p = addModule(*box, ftDecision, "P", 100, 500);
  ASSERT_TRUE(box->RouteLink(u1, p, 0));
  ASSERT_TRUE(box->RouteLink(u2, p, 0));
  std::string message;
  // P in a macrostructure that only one of its upstream modules belongs to: refused.
  p->Structure = "CA6";
  u2->Structure = "CB6";
  // At y 400 the point is below U2, whose bottom is at 340, and above P at 500, where both links
  // run together. U1 does not belong to macrostructure C yet, so a module put there would mix a
  // path from outside with one from inside.
  EXPECT_FALSE(insertAt(148, 400, ftSequence, message, true));
  EXPECT_EQ(box->HitCount, 2);
  EXPECT_EQ(message, "Vous ne pouvez pas insérer un module\rici car la macrostructure serait altérée");
  // All of them members: the insertion falls into it.
  u1->Structure = "CC6";
  EXPECT_TRUE(insertAt(148, 400, ftSequence, message, true));
  EXPECT_EQ(box->InsertKind, '6');
  // Outside any macrostructure: every link entering P now enters the new module.
  for (TFigure* m : {u1, u2, p}) m->Structure.clear();
  // Both hit links are turned to the new module, so P keeps one upstream entry where it had two.
  ASSERT_TRUE(insertAt(148, 400, ftSequence, message)) << message;
  TFigure* m = box->CurrentModule;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(u1->DownStream[0], m);
  EXPECT_EQ(u2->DownStream[0], m);
  EXPECT_EQ(m->DownStream[0], p);
  ASSERT_EQ(m->UpStream.Count(), 2);
  EXPECT_EQ(m->Upstream(0), u1);
  EXPECT_EQ(m->Upstream(1), u2);
  ASSERT_EQ(p->UpStream.Count(), 1);
  EXPECT_EQ(p->Upstream(0), m);
  for (TFigure* u : {u1, u2}) EXPECT_EQ(u->Link[0]->Y(u->Link[0]->PointCount() - 1), m->Top);
}

TEST_F(StructureCheck, TheNewModuleTakesTheHitModulesPlaceUpstream) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 300, 100);
  TFigure* t = addModule(*box, ftSequence, "T", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, t, 0));
  ASSERT_TRUE(box->RouteLink(b, t, 0));
  std::string message;
  // At y 200 only A's vertical is hit, as B's link joins it lower, just above T. The new module
  // replaces A in slot 0 of T's upstream list, so B keeps its slot and the order of the entries
  // stays.
  ASSERT_TRUE(insertAt(148, 200, ftSequence, message)) << message;
  TFigure* m = box->CurrentModule;
  ASSERT_EQ(t->UpStream.Count(), 2);
  EXPECT_EQ(t->Upstream(0), m);
  EXPECT_EQ(t->Upstream(1), b);
}

TEST_F(StructureCheck, InsertionAtTheEndOfABranchJoinsTheBranchsMacrostructure) {
  // An if-else "A" whose two branches meet at the head of a while "B".
  TFigure* head = addModule(*box, ftDecision, "CA", 300, 100);
  TFigure* left = addModule(*box, ftSequence, "A:B", 100, 250);
  TFigure* right = addModule(*box, ftSequence, "A:C", 500, 250);
  TFigure* loop = addModule(*box, ftDecision, "CB", 300, 500);
  TFigure* body = addModule(*box, ftSequence, "B:B", 300, 650);
  TFigure* exit = addModule(*box, ftEnd, "FinA", 600, 800);
  head->Structure = "AA2";
  left->Structure = "AB2";
  right->Structure = "AC2";
  loop->Structure = "BA6";
  body->Structure = "BB6";
  head->Gauche = loop->Gauche = 0;
  ASSERT_TRUE(box->RouteLink(head, left, 0));
  ASSERT_TRUE(box->RouteLink(head, right, 1));
  ASSERT_TRUE(box->RouteLink(left, loop, 0));
  ASSERT_TRUE(box->RouteLink(right, loop, 0));
  ASSERT_TRUE(box->RouteLink(loop, body, 0));
  ASSERT_TRUE(box->RouteLink(body, loop, 0));
  ASSERT_TRUE(box->RouteLink(loop, exit, 1));
  // The left branch ends at 290, so this is y 310, where the link is still that branch's own
  // vertical. It leads into macrostructure B, but the one it comes from decides: the kind is '2'
  // and not '6'.
  const uint16_t y = static_cast<uint16_t>(left->Bottom() + 20);
  std::string message;
  ASSERT_TRUE(insertAt(148, y, ftSequence, message, true)) << message;
  EXPECT_EQ(box->InsertKind, '2');
  ASSERT_TRUE(insertAt(148, y, ftSequence, message)) << message;
  TFigure* m = box->CurrentModule;
  EXPECT_EQ(m->Structure, "AD2");
  EXPECT_EQ(m->Title, "A:D");
  // The new module is on the left branch, so @D follows @B in the if part and the else part keeps
  // @C alone. The Hint of the while stays empty, since the insertion writes code for
  // macrostructure A and not for B.
  EXPECT_EQ(head->Hint, "Structure A:\r\n\r\nif(@A)\r\n{\r\n@B\r\n@D\r\n}\r\nelse\r\n{\r\n@C\r\n}\r\n");
  EXPECT_EQ(loop->Hint, "");
}

}  // namespace
