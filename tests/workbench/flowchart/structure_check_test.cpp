#include "flowchart/structure_check.h"

#include <gtest/gtest.h>

#include "flowchart/link_routing.h"
#include "flowchart/macro.h"
#include "flowchart_fixtures.h"

namespace {

class StructureCheck : public ::testing::Test {
 protected:
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();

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
  EXPECT_FALSE(insertAt(148, 200, ftDecision, message));
  EXPECT_EQ(message, "Vous ne pouvez pas insérer un module\rde décision dans la macro \"A:B\"");
  EXPECT_EQ(box->ModuleCount(), 3);
  box->HitVertical = 1;
  EXPECT_EQ(CheckInsertPoint(*box, true), 2);
  ASSERT_TRUE(insertAt(148, 200, ftSequence, message)) << message;
  TFigure* m = box->CurrentModule;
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
  u2->Link[0]->Points[3] = u2->Link[0]->Points[5] = static_cast<uint16_t>(run + 4);
  EXPECT_EQ(Clean(*box, false, {}), 0);
  EXPECT_EQ(u2->Link[0]->Y(1), run);
  EXPECT_EQ(u2->Link[0]->Y(2), run);
  u2->Link[0]->Points[3] = u2->Link[0]->Points[5] = static_cast<uint16_t>(run + 6);
  Clean(*box, false, {});
  EXPECT_EQ(u2->Link[0]->Y(1), run + 6);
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
  EXPECT_EQ(Clean(*box, false, {}), 4);
  EXPECT_EQ(lost->Left, 10);
  EXPECT_EQ(lost->Top, 10);
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].text,
            "Le module \"Perdu\" est situé hors de la page.\r\rIl va être placé dans le coin supérieur gauche.");
  EXPECT_EQ(messages.shown()[1].text, "La macro \"B\" est hors de la page.\r\rElle doit être supprimée.");
}

}  // namespace
