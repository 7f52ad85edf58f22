/*
 * Checks undo, redo and the clipboard on a loaded flowchart by comparing serialised documents or
 * module counts and positions. PushUndo is called before a change, so each step holds the state to
 * come back to. The tests share one fixture, which reloads the document and empties the global
 * clipboard before each of them. Refusals are read from the recorded messages, in the order they
 * were shown.
 */
#include "flowchart/undo.h"

#include <gtest/gtest.h>

#include "flowchart/box.h"
#include "flowchart_fixtures.h"

namespace {

class FlowchartUndo : public ::testing::Test {
 protected:
  RecordingMessageService messages;
  // Built from messages, so it must stay declared after it; members are destroyed in reverse
  // order, which ends the scope first.
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();

  void SetUp() override {
    ASSERT_TRUE(box->LoadFromFile(flowchartFixture("every_type.alt")));
    // The clipboard is a global that outlives each box, so a copy made by one test would otherwise
    // reach the next.
    FlowClipboard.clear();
  }
  void selectOnly(std::initializer_list<int> modules) {
    // Selection is held in the module's colour, so resetting them all first drops any earlier
    // selection.
    box->SetAllColor(DrawColor);
    for (int i : modules) box->Module(i)->ModuleColor = SelectColor;
  }
};

TEST_F(FlowchartUndo, UndoAfterCutPasteAndMoveGivesBackTheExactSnapshots) {
  const std::string s0 = streamOf(*box);
  PushUndo(*box);
  selectOnly({1, 3});
  ASSERT_TRUE(box->Cut());
  const std::string s1 = streamOf(*box);
  PushUndo(*box);
  box->Paste();
  const std::string s2 = streamOf(*box);
  PushUndo(*box);
  box->MoveModules(16, 24);
  const std::string s3 = streamOf(*box);
  EXPECT_NE(s2, s3);

  box->Undo();
  EXPECT_EQ(streamOf(*box), s2);
  box->Undo();
  EXPECT_EQ(streamOf(*box), s1);
  box->Undo();
  EXPECT_EQ(streamOf(*box), s0);
  // s3 was never pushed, so reaching it again shows that undoing also kept the state it left.
  box->Redo();
  box->Redo();
  box->Redo();
  EXPECT_EQ(streamOf(*box), s3);
  box->Redo();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Rien à refaire..");
}

TEST_F(FlowchartUndo, ANewChangeDropsTheRedoHistory) {
  box->InsertPoint.y = 300;
  PushUndo(*box);
  box->InsertPoint.y = 500;
  DeleteFigure(box->Module(5), 0);
  box->Undo();
  // The insertion point belongs to the snapshot too: 300 when pushed, 500 afterwards, 300 again
  // once undone.
  EXPECT_EQ(box->InsertPoint.y, 300);
  EXPECT_EQ(box->ModuleCount(), 8);
  PushUndo(*box);
  DeleteFigure(box->Module(0), 0);
  box->Redo();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Rien à refaire..");
  EXPECT_EQ(box->ModuleCount(), 7);
}

TEST_F(FlowchartUndo, At255StepsChangesAreNotRecordedButStillMarkModified) {
  const std::string first = streamOf(*box);
  for (int i = 0; i < 255; ++i) {
    PushUndo(*box);
    box->MoveModules(1, 0, true);
  }
  EXPECT_EQ(box->UndoIndex, 255);
  box->Pbx().Modified = false;
  // With 255 steps stored, this push leaves the index at 255 yet still sets Modified.
  PushUndo(*box);
  EXPECT_TRUE(box->Pbx().Modified);
  EXPECT_EQ(box->UndoIndex, 255);
  for (int i = 0; i < 255; ++i) box->Undo();
  EXPECT_EQ(streamOf(*box), first);
  EXPECT_TRUE(messages.shown().empty());
  box->Undo();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Rien à defaire..");
  EXPECT_EQ(messages.shown()[0].kind, 2);
}

TEST_F(FlowchartUndo, PastingTwicePlacesTheSecondCopyRightOfTheFirst) {
  selectOnly({1});
  ASSERT_TRUE(box->Copy(true));
  auto other = makeBox();
  other->Paste();
  ASSERT_EQ(other->ModuleCount(), 1);
  TFigure* first = other->Module(0);
  EXPECT_TRUE(first->IsSelected());
  other->Paste();
  ASSERT_EQ(other->ModuleCount(), 2);
  TFigure* second = other->Module(1);
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  EXPECT_GT(second->Left, first->Left + first->Width);
  EXPECT_EQ(second->Top, first->Top);  // both lowered by ModuleHeight from the copy
  EXPECT_EQ(first->Top, box->Module(1)->Top + other->ModuleHeight);
  // An explicit offset counts from the copied module's own position, not from the previous pastes.
  other->Paste(40, 30);
  EXPECT_EQ(other->Module(2)->Left, box->Module(1)->Left + 40);
}

TEST_F(FlowchartUndo, CopyRefusesEmptySelectionsAndMacrostructureMembers) {
  EXPECT_FALSE(box->Copy(true));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Aucun module n'est sélectionné\r\rImpossible de continuer...");
  EXPECT_EQ(messages.shown()[0].kind, 0);
  selectOnly({1, 2});  // module 2 is a macrostructure member
  const std::string before = streamOf(*box);
  EXPECT_FALSE(box->Cut());
  EXPECT_EQ(messages.shown()[1].text,
            "La sélection contient 1 modules de macrostructure :\rImpossible de les copier..\r"
            "Utiliser le bouton \"Macrostructure\"\r\rAbandon de la commande");
  EXPECT_EQ(streamOf(*box), before);
  EXPECT_TRUE(FlowClipboard.empty());
  // The same selection is accepted with false, so the macrostructure refusal depends on this
  // argument.
  EXPECT_TRUE(box->Copy(false));
  EXPECT_FALSE(FlowClipboard.empty());
}

}  // namespace
