/*
 * Checks how structures are turned into code text, numbered, detached, deleted and looked up on
 * disk, using small flowcharts built in memory. A module belongs to a structure through its
 * Structure text: the first character is the structure's id, the second the member's letter, and
 * building the code can rewrite the third. Most tests connect modules by pointer alone, because
 * the code builder follows connections and not drawn lines. Failures show up in the recorded
 * messages and in the global AbortFlag.
 */
#include "flowchart/macro.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "flowchart/box.h"
#include "flowchart_fixtures.h"
#include "support/run_tool.h"

namespace {

class Macro : public ::testing::Test {
 protected:
  // AbortFlag is global and some tests leave it at 1, so it is cleared before each one.
  void SetUp() override { AbortFlag = 0; }
  RecordingMessageService messages;
  // Must stay declared after messages, which it refers to: members are built in this order and
  // destroyed in reverse.
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();

  // The title is the first two characters of the code, so "AB2" makes a module titled "AB".
  TFigure* member(uint8_t type, const std::string& code, int32_t top) {
    TFigure* m = addModule(*box, type, code.substr(0, 2), 100, top);
    m->Structure = code;
    return m;
  }
  // Sets both directions, since a connection is held by the source's DownStream and the target's
  // upstream list. No drawn link is made.
  void link(TFigure* a, TFigure* b, int k) {
    a->DownStream[static_cast<size_t>(k)] = b;
    b->AddUpstream(a);
  }
};

TEST_F(Macro, IfWithMembersOnTheSecondOutputOnly) {
  TFigure* head = member(ftDecision, "AA2", 100);
  TFigure* b = member(ftSequence, "AB2", 200);
  TFigure* c = member(ftSequence, "AC2", 300);
  TFigure* exit = addModule(*box, ftSequence, "X", 100, 400);
  // Output 0 goes straight to the exit, so the first branch is empty and the text has nothing
  // between if(@A) and else.
  link(head, exit, 0);
  link(head, b, 1);
  link(b, c, 0);
  link(c, exit, 0);
  EXPECT_EQ(BuildMacroCode(*box, 'A'), "Structure A:\r\n\r\nif(@A)\r\nelse\r\n{\r\n@B\r\n@C\r\n}\r\n");
  EXPECT_EQ(head->Hint, "Structure A:\r\n\r\nif(@A)\r\nelse\r\n{\r\n@B\r\n@C\r\n}\r\n");
  // Building also rewrites the third character of the member's code, here from 2 to 1.
  EXPECT_EQ(b->Structure, "AB1");
  EXPECT_EQ(MacroExitModule(*c), exit);
}

TEST_F(Macro, EmptyWhileAndEmptyAlternative) {
  TFigure* head = member(ftDecision, "BA6", 100);
  TFigure* exit = addModule(*box, ftSequence, "X", 100, 400);
  // The decision is its own target, which makes a loop with an empty body.
  link(head, head, 0);
  link(head, exit, 1);
  EXPECT_EQ(BuildMacroCode(*box, 'B'), "Structure B:\r\n\r\nwhile(@A);\r\n");
  EXPECT_EQ(head->Structure, "BAD");

  TFigure* alt = member(ftDecision, "CA1", 300);
  alt->Title = "Test";
  link(alt, exit, 0);
  EXPECT_EQ(BuildMacroCode(*box, 'C'), "");
  // The build itself takes the empty alternative out of the flowchart, so a caller must not count
  // on the head still being there.
  EXPECT_EQ(box->Pbx().IndexOf(alt), -1);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "L'alternative \"Test\" est vide.\rLa structure doit être supprimée.");
}

TEST_F(Macro, AMemberChainThatLoopsEndsWithAnError) {
  TFigure* head = member(ftDecision, "AA6", 100);
  TFigure* b = member(ftSequence, "AB6", 200);
  TFigure* c = member(ftSequence, "AC6", 300);
  link(head, b, 0);
  link(b, c, 0);
  // B and C now lead to each other, so a walk that waits to come back to the head would not end by
  // itself.
  link(c, b, 0);  // corrupt: the body never returns to its decision
  EXPECT_EQ(BuildMacroCode(*box, 'A'), "");
  EXPECT_EQ(AbortFlag, 1);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, 3);
  EXPECT_EQ(head->Hint, "");
}

TEST_F(Macro, IdsAndMemberLetters) {
  member(ftDecision, "AA6", 100);
  member(ftDecision, "BA1", 100);
  member(ftSequence, "BB1", 100);
  member(ftSequence, "BD1", 100);
  EXPECT_EQ(NewMacroId(*box, false), 'C');
  // Letters A, B and D are taken, so the gap at C is filled first. Structure Z has no members and
  // still gets B: A is not offered.
  EXPECT_EQ(NextMacroMember(*box, 'B'), 'C');
  EXPECT_EQ(NextMacroMember(*box, 'Z'), 'B');
  for (char id = 'C'; id <= 'Z'; ++id) member(ftDecision, std::string{id, 'A', '6'}, 100);
  EXPECT_EQ(NewMacroId(*box, false), 'a');
  addModule(*box, ftSequence, "F", 0, 0)->File = "Structures\\a_boucle.alt";
  // With true, the ids come from the File names instead: A is free although a structure uses it,
  // and the file's lower-case a does not block it.
  EXPECT_EQ(NewMacroId(*box, true), 'A');
  EXPECT_TRUE(HasExternalCode(*box));
}

TEST_F(Macro, AllIdsInUseRaiseTheAbortFlag) {
  const std::string ids = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (char id : ids) member(ftDecision, std::string{id, 'A', '6'}, 100);
  // With all 62 ids taken, the result is still '9', an id in use, so only AbortFlag tells the
  // caller that it failed.
  EXPECT_EQ(NewMacroId(*box, false), '9');
  EXPECT_EQ(AbortFlag, 1);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Trop de macros");
}

TEST_F(Macro, DeleteAndDetach) {
  TFigure* top = addModule(*box, ftSequence, "T", 100, 0);
  TFigure* head = member(ftDecision, "AA6", 100);
  TFigure* b = member(ftSequence, "AB6", 200);
  TFigure* exit = addModule(*box, ftSequence, "X", 100, 400);
  ASSERT_TRUE(box->RouteLink(top, head, 0));
  ASSERT_TRUE(box->RouteLink(head, b, 0));
  ASSERT_TRUE(box->RouteLink(b, head, 0));
  ASSERT_TRUE(box->RouteLink(head, exit, 1));
  // Detaching cuts the way out to the exit module on both sides but keeps the links between
  // members.
  DetachMacro(*box, 'A');
  EXPECT_EQ(head->DownStream[1], nullptr);
  EXPECT_EQ(exit->UpStream.Count(), 0);
  EXPECT_EQ(head->DownStream[0], b);
  DeleteMacro(*box, 'A');
  // Only the two members go; the modules before and after the structure stay.
  EXPECT_EQ(box->ModuleCount(), 2);
  EXPECT_EQ(box->UndoIndex, 1);
}

}  // namespace

namespace {

TEST_F(Macro, FindMacroFileGivesTheNameAfterTheIdAndSeparator) {
  TempDir dir;
  for (const char* name : {"B_autre.mac", "A_zeta.mac", "A_boucle.mac", "A_note.txt", "a_min.mac"})
    std::fclose(std::fopen(dir.file(name).c_str(), "w"));
  const std::string folder = dir.path() + "/";
  // A_zeta.mac is created first, yet boucle is returned, so creation order does not decide. The
  // .txt file is passed over, and upper and lower case ids are distinct.
  EXPECT_EQ(FindMacroFile(folder, 'A'), "boucle");
  EXPECT_EQ(FindMacroFile(folder, 'a'), "min");
  EXPECT_EQ(FindMacroFile(folder, 'B'), "autre");
  EXPECT_EQ(FindMacroFile(folder, 'C'), "");
  // A folder that does not exist gives an empty name, the same as no match.
  EXPECT_EQ(FindMacroFile(dir.file("absent") + "/", 'A'), "");
}

}  // namespace
