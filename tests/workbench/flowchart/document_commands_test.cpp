#include "flowchart/document_commands.h"

#include <gtest/gtest.h>

#include "flowchart_fixtures.h"

namespace {

class DocumentCommands : public ::testing::Test {
 protected:
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();
};

TEST_F(DocumentCommands, ZoomHalvesAndDoublesAndRefusesOverflow) {
  TFigure* a = addModule(*box, ftSequence, "A", 101, 200);
  TFigure* b = addModule(*box, ftSequence, "B", 101, 400);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  ASSERT_TRUE(SetZoom(*box, 3));
  EXPECT_EQ(a->Left, 50);
  EXPECT_EQ(a->Top, 100);
  EXPECT_EQ(a->Width, 48);
  EXPECT_EQ(a->Link[0]->Y(0), 239 >> 1);
  ASSERT_TRUE(SetZoom(*box, 2));
  EXPECT_EQ(a->Left, 100);  // the odd bit is lost
  EXPECT_EQ(a->Width, 96);
  // Zooming in to 0 would push B's link past 16 bits: refused, nothing changes.
  b->Top = 20000;
  a->Link[0]->Points[7] = 20000;
  EXPECT_FALSE(SetZoom(*box, 0));
  EXPECT_EQ(box->Zoom, 2);
  EXPECT_EQ(b->Top, 20000);
  EXPECT_EQ(messages.shown().size(), 1u);
  box->DirectEdit = true;
  EXPECT_FALSE(SetZoom(*box, 3));
  EXPECT_EQ(messages.shown().back().text, "Zoom impossible en mode \"Edition directe\"");
}

TEST_F(DocumentCommands, MovesStopAtThePageMargins) {
  TFigure* a = addModule(*box, ftSequence, "A", 8, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 8, 300);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  a->ModuleColor = SelectColor;
  EXPECT_FALSE(NudgeModules(*box, 1, false, false));  // left of the 8-pixel margin
  EXPECT_EQ(a->Left, 8);
  EXPECT_TRUE(NudgeModules(*box, 0, false, false));
  EXPECT_EQ(a->Left, 9);
  EXPECT_EQ(a->Link[0]->X(0), 57);
  // A link point that would come inside the margin refuses the whole move.
  a->Link[0]->Points[2] = 12;
  EXPECT_FALSE(box->MoveModules(-5, 0));
  EXPECT_EQ(a->Left, 9);
  // Even unchecked, a move never wraps a coordinate below 0.
  EXPECT_FALSE(box->MoveModules(-20, 0, false, -1, true));
  EXPECT_EQ(a->Left, 9);
}

TEST_F(DocumentCommands, ScaleFromTheSnapshotAndRefuseOverflow) {
  TFigure* a = addModule(*box, ftDecision, "CA", 100, 100);
  SnapshotGeometry(*box);
  ASSERT_TRUE(ScaleModules(*box, 2, 10, 1.5));
  EXPECT_EQ(box->ModuleWidth, 576);
  EXPECT_EQ(box->ModuleHeight, 240);
  EXPECT_EQ(a->Left, 140);
  EXPECT_EQ(a->Top, 150);
  EXPECT_EQ(a->Height, 90);
  EXPECT_FALSE(ScaleModules(*box, 1, 0, 1000.0));
  EXPECT_EQ(a->Top, 150);
}

TEST_F(DocumentCommands, FitTitleAsksOnlyWhenTooWide) {
  addModule(*box, ftSequence, "A", 100, 100);
  EXPECT_FALSE(FitTitle(*box, ftSequence, "Court"));
  EXPECT_TRUE(messages.shown().empty());
  messages.queueAnswers({true});
  EXPECT_TRUE(FitTitle(*box, ftSequence, "Un titre bien trop long"));
  EXPECT_GT(box->ModuleWidth, 384);
  EXPECT_EQ(messages.shown()[0].text,
            "Ce module n'est pas assez large pour contenir le titre:\r\rUn titre bien trop long\r\r"
            "Augmenter la largeur des modules ?");
}

TEST_F(DocumentCommands, MarkFindAndDescribe) {
  TFigure* a = addModule(*box, ftSequence, "Calcul\r\ndu total", 100, 100);
  TFigure* d = addModule(*box, ftDecision, "CA", 100, 200);
  TFigure* n = addModule(*box, ftSequence, "N", 300, 300);
  ASSERT_TRUE(box->RouteLink(a, d, 0));
  ASSERT_TRUE(box->RouteLink(d, n, 1));
  MarkModule(*box, a, 5, false, false);
  EXPECT_EQ(a->ModuleColor, 0x00FF00u);
  MarkModule(*box, a, 5, false, false);
  EXPECT_EQ(a->ModuleColor, DrawColor);
  box->LastPlacement = {40, 48};
  EXPECT_EQ(FindModuleByTitle(*box, " Calcul du total ", false), a);
  EXPECT_EQ(messages.shown().back().text, "Module trouvé à X=100   Y=100");
  EXPECT_EQ(a->Left, 40);
  EXPECT_EQ(FindModuleByTitle(*box, "calcul du total", false), nullptr);
  EXPECT_EQ(messages.shown().back().text, "Module \"calcul du total\" introuvable");
  d->Gauche = kGaucheSwapped;
  EXPECT_EQ(ModuleLinksText(*d),
            "Module 0\rPosition: x=100 y=200\r\rModules liés à \"CA\" :\r\rAmont: \r0 : \"Calcul du total\"\r"
            "\rAval: Oui : \"N\"\r");
}

}  // namespace
