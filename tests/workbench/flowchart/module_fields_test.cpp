// Decision, end and arrow-head dialog logic, drawing properties and the print preview, on
// the model without windows.

#include <gtest/gtest.h>

#include "common/string_utils.h"
#include "flowchart/decision_fields.h"
#include "flowchart/document_commands.h"
#include "flowchart/drawing_properties.h"
#include "flowchart/end_arrow_fields.h"
#include "flowchart/print_preview.h"
#include "flowchart/undo.h"
#include "flowchart_fixtures.h"

namespace {

const std::string kAssign = "Affectation \"=\" au lieu de comparaison \"==\"";
const std::string kMissingClose = "\")\" manquante ou \"(\" superflue";
const std::string kMissingOpen = "\"(\" manquante ou \")\" superflue";

// Each row compares the whole ordered list of reasons, so the last row also fixes the order:
// semicolon, parentheses, then assignment. The assignment reason is given in 'c' but not in 'b' or
// 'p'. An "=" in first position, as in "=a", passes, while one at the end, as in "a=", is
// reported.
TEST(ConditionChecks, ReasonsPerLanguage) {
  struct Case {
    const char* cond;
    char lang;
    std::vector<std::string> reasons;
  };
  const Case cases[] = {
      {"a=b", 'c', {kAssign}},
      {"a==b", 'c', {}},
      {"a!=b", 'c', {}},
      {"a<=b", 'c', {}},
      {"a>=b", 'c', {}},
      {"=a", 'c', {}},
      {"a<b", 'c', {}},
      {"a=", 'c', {kAssign}},
      {"a!b", 'c', {}},
      {"a == b && c=d", 'c', {}},  // only the first "=" is looked at
      {"a=b", 'b', {}},
      {"a=b", 'p', {}},
      {"(a>b", 'c', {kMissingClose}},
      {"a>b)", 'c', {kMissingOpen}},
      {"a>b;", 'p', {"Point-virgule interdit"}},
      {"(a=b;", 'c', {"Point-virgule interdit", kMissingClose, kAssign}},
  };
  for (const Case& c : cases) EXPECT_EQ(ConditionReasons(c.cond, c.lang), c.reasons) << c.cond << ' ' << c.lang;
}

// In 'c' a condition without a comparison gets one in its label: "x" is labelled as "x>0" and "!x"
// as "!x=0". Conditions that already compare, and a bare name in 'b', keep their text. The
// expected side goes through ExprToName too, so only the string handed to it is fixed here.
TEST(ConditionChecks, LabelsExamplesAndCombination) {
  EXPECT_EQ(ConditionLabel("x", 'c'), ExprToName("x>0"));
  EXPECT_EQ(ConditionLabel("!x", 'c'), ExprToName("!x=0"));
  EXPECT_EQ(ConditionLabel("x", 'b'), ExprToName("x"));
  EXPECT_EQ(ConditionLabel("a > b", 'c'), ExprToName("a > b"));
  EXPECT_EQ(ConditionLabel("x>0", 'c'), ExprToName("x>0"));
  EXPECT_EQ(ConditionLabel("a!=b", 'c'), ExprToName("a!=b"));

  const std::vector<std::string> c = TextToLines(AideOperateurs('c'));
  ASSERT_EQ(c.size(), 13u);
  EXPECT_EQ(c[5], "a <= b  (inférieur ou égal à)");
  EXPECT_EQ(CopyBefore("(", c[5], 1), "a <= b  ");
  EXPECT_EQ(TextToLines(AideOperateurs('b')).size(), 6u);
  EXPECT_EQ(TextToLines(AideOperateurs('p')).back(), "a Xor b (ou exclusif binaire)");
  EXPECT_EQ(AideOperateurs('x'), "");

  // Trailing blanks and line breaks are dropped before joining, and an operand already in
  // parentheses gets no second pair.
  EXPECT_EQ(CombineConditions("(a > 1)  \r\n", "(PORTB & 4)", "&&"), "(a > 1) && (PORTB & 4)");
  EXPECT_EQ(CombineConditions("a", "b", "||"), "(a) || (b)");
}

// CondSimple edits the vector it is given, and trailing blank lines go even when the answer is
// false: {"a", "b", ""} is cut to two lines and is still not simple.
TEST(ConditionChecks, CondSimpleDropsTrailingBlankLines) {
  std::vector<std::string> lines{"a > b", "  ", "", "\t"};
  EXPECT_TRUE(CondSimple(lines));
  EXPECT_EQ(lines, std::vector<std::string>{"a > b"});
  lines = {"a", "b", ""};
  EXPECT_FALSE(CondSimple(lines));
  EXPECT_EQ(lines.size(), 2u);
}

class DecisionDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    box_ = makeBox();
    test_ = addModule(*box_, ftDecision, "Test 1", 100, 100);
    test_->Text = "a==b";
  }
  std::unique_ptr<TOBox> box_;
  TFigure* test_ = nullptr;
  RecordingMessageService messages_;
  // Declared after messages_ because it refers to it: members are destroyed in reverse order, so
  // the scope ends while the service still exists.
  ScopedMessageService scope_{messages_};
};

// The title "Test 1" is loaded as empty, which lets ValidateDecision derive title and comment from
// the condition and store them in f. The stream is taken just before WriteDecision, so the undo
// shows that the write saves the old state before changing the module.
TEST_F(DecisionDialog, OpensWithEmptyTestTitleAndFillsDefaults) {
  TDecisionFields f = LoadDecision(*test_);
  EXPECT_EQ(f.title, "");
  f.condition = {"x > 3", ""};
  ASSERT_TRUE(ValidateDecision(f, 'c'));
  EXPECT_EQ(f.title, "x > 3 ?");
  EXPECT_EQ(f.comment, "Si x > 3");
  const std::string before = streamOf(*box_);
  WriteDecision(*box_, *test_, f, false);
  EXPECT_EQ(test_->Text, "x > 3");
  EXPECT_EQ(test_->Title, "x > 3 ?");
  EXPECT_TRUE(box_->Pbx().Modified);
  box_->Undo();
  EXPECT_EQ(streamOf(*box_), before);
}

// The first call has neither condition nor title, yet only the condition is reported: each refusal
// here shows a single message. The accepted assembler call shows none, so the five calls leave
// four texts.
TEST_F(DecisionDialog, RefusalsAndQuestions) {
  TDecisionFields f;
  f.condition = {""};
  EXPECT_FALSE(ValidateDecision(f, 'c'));
  f.condition = {"a > b", "c"};
  EXPECT_FALSE(ValidateDecision(f, 'c'));  // no title for two lines
  f.title = "T";
  EXPECT_FALSE(ValidateDecision(f, 'c'));  // two lines without assembler
  f.assembler = true;
  EXPECT_TRUE(ValidateDecision(f, 'c'));
  f = {};
  f.condition = {"a"};
  f.title = "1\r\n2\r\n3";
  EXPECT_FALSE(ValidateDecision(f, 'c'));
  const auto& shown = messages_.shown();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].text, "La condition est vide");
  EXPECT_EQ(shown[1].text, "Ce module doit avoir un titre");
  EXPECT_EQ(shown[2].text, "En utilisant le langage C, l'expression\rconditionnelle ne peut occuper plus d'une ligne");
  EXPECT_EQ(shown[3].text, "Le titre utilise 3 lignes\r\r2 lignes maximum SVP.");

  messages_.clear();
  f = {};
  f.condition = {"a=b"};
  messages_.queueAnswers({true});
  EXPECT_FALSE(ValidateDecision(f, 'c'));  // Yes: correct now
  messages_.queueAnswers({false});
  EXPECT_TRUE(ValidateDecision(f, 'c'));  // No: written as typed
  ASSERT_EQ(messages_.shown().size(), 2u);
  EXPECT_EQ(messages_.shown()[1].text, ConditionQuestion(kAssign));
  EXPECT_EQ(messages_.shown()[1].kind, 1);
}

// The title "Test" opens as empty too, but an end module gets no title made up for it, so the
// empty one is refused. A missing comment is copied from the title; WriteEnd puts it in Hint and
// the result in Symbol.
TEST_F(DecisionDialog, EndModuleValidation) {
  TFigure* end = addModule(*box_, ftEnd, "Test", 100, 400);
  TEndFields f = LoadEnd(*end);
  EXPECT_EQ(f.title, "");
  EXPECT_FALSE(ValidateEnd(f));
  f.title = "Fin\r\ndu calcul";
  ASSERT_TRUE(ValidateEnd(f));
  EXPECT_EQ(f.comment, f.title);
  f.result = "resultat";
  WriteEnd(*box_, *end, f);
  EXPECT_EQ(end->Symbol, "resultat");
  EXPECT_EQ(end->Hint, "Fin\r\ndu calcul");
  f.title = "a\r\nb\r\nc";
  EXPECT_FALSE(ValidateEnd(f));
  EXPECT_EQ(messages_.shown().back().text, "Le titre utilise 3 lignes\r\r2 lignes maximum SVP.");
}

// With n points the slider runs from 0 to n - 2, because position 0 already stands for head 2.
// Four points therefore give a maximum of 2, and two points leave nothing to move.
TEST(ArrowHead, SliderPositions) {
  auto box = makeBox();
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TLien& link = a->EnsureLink(0);
  link.AddPoint(150, 140);
  link.AddPoint(150, 200);  // two points: one position
  EXPECT_EQ(ArrowSliderOf(link).maximum, 0);
  EXPECT_EQ(ArrowSliderOf(link).position, 0);
  link.AddPoint(300, 200);
  link.AddPoint(300, 260);  // four points, head on the last
  const TArrowSlider s = ArrowSliderOf(link);
  EXPECT_EQ(s.maximum, 2);
  EXPECT_EQ(s.position, 2);
  EXPECT_EQ(ArrowHeadOfPosition(s.position), link.Head);

  const std::string before = streamOf(*box);
  box->Pbx().Modified = false;
  EXPECT_FALSE(MoveArrowHead(*box, *a, 0, 2, true));  // already there
  EXPECT_FALSE(MoveArrowHead(*box, *a, 0, 3, true));  // past the last point
  EXPECT_FALSE(box->Pbx().Modified);
  ASSERT_TRUE(MoveArrowHead(*box, *a, 0, 0, true));
  EXPECT_EQ(link.Head, 2);
  EXPECT_TRUE(box->Pbx().Modified);
  box->Undo();
  EXPECT_EQ(streamOf(*box), before);
}

TEST(DrawingProperties, Mappings) {
  // A grid position adds 0x20 to each colour channel, so 7 gives 0xE0; 8 would reach 0x100 and
  // overflow the channel, hence white from there on. White reads back as 7, so the two mappings
  // are not exact inverses.
  const std::pair<int, uint32_t> grids[] = {{0, 0}, {1, 0x202020}, {7, 0xE0E0E0}, {8, 0xFFFFFF}, {12, 0xFFFFFF}};
  for (auto [g, colour] : grids) EXPECT_EQ(GridOfPosition(g), colour) << g;
  EXPECT_EQ(PositionOfGrid(0x202020), 1);
  EXPECT_EQ(PositionOfGrid(0xFFFFFF), 7);
  EXPECT_EQ(PositionOfGrid(0x5000000), 8);
  EXPECT_EQ(ArrowSizeOfPosition(10), 60);
  EXPECT_EQ(ArrowSizeOfPosition(11), 60);
  EXPECT_EQ(PositionOfArrowSize(28), 2);
  EXPECT_EQ(PositionOfArrowSize(4), 0);
  EXPECT_EQ(PositionOfArrowSize(255), 10);
  // The lengths are cut, not rounded, from about a tenth per position: 7 turns 100 into 169 and 2
  // turns 50 into 59. Negative positions shrink, and 0 keeps the length.
  EXPECT_EQ(PreviewLength(SizeFactor(7), 100), 169);
  EXPECT_EQ(PreviewLength(SizeFactor(2), 50), 59);
  EXPECT_EQ(PreviewLength(SizeFactor(-6), 100), 40);
  EXPECT_EQ(PreviewLength(SizeFactor(0), 50), 50);
}

// Scaling starts from the snapshot taken by OpenDrawingProperties and not from the current size,
// so rounding cannot pile up. Position 7 cuts about 652.8 to 652, and position 0 still gives back
// exactly 384.
TEST(DrawingProperties, ChangesApplyAndSliderZeroRestores) {
  auto box = makeBox();
  TFigure* a = addModule(*box, ftSequence, "A", 200, 300);
  TFigure* b = addModule(*box, ftSequence, "B", 200, 600);
  box->RouteLink(a, b, 0);
  OpenDrawingProperties(*box);
  const std::string opened = streamOf(*box);
  box->Pbx().Modified = false;
  SetGridPosition(*box, 0);
  EXPECT_EQ(box->Grid, 0u);
  EXPECT_TRUE(box->Pbx().Modified);
  SetArrowPosition(*box, 10);
  EXPECT_EQ(box->ArrowHeadSize, 60);
  SetBackgroundBit(*box, 2, true);
  EXPECT_EQ(box->Background, 4);
  ASSERT_TRUE(ScaleFromSnapshot(*box, 0, 7));
  EXPECT_EQ(box->ModuleWidth, 652);
  ASSERT_TRUE(ScaleFromSnapshot(*box, 0, 0));
  ASSERT_TRUE(ScaleFromSnapshot(*box, 1, 2));
  ASSERT_TRUE(ScaleFromSnapshot(*box, 1, 0));
  EXPECT_EQ(box->ModuleWidth, 384);
  EXPECT_EQ(a->Left, 200);
  EXPECT_EQ(b->Top, 600);
  ASSERT_TRUE(Reframe(*box));
  const TExtent e = box->GetExtent(3);
  EXPECT_EQ(e.Left, 28);
  EXPECT_EQ(e.Top, box->ModuleHeight / 8);
  box->Undo();  // the snapshot of opening undoes everything the dialog did
  EXPECT_EQ(streamOf(*box), opened);
}

TEST(PrintPreview, ScalesZoomAndClosing) {
  auto box = makeBox();
  TFigure* a = addModule(*box, ftSequence, "A", 200, 300);
  const std::string before = streamOf(*box);
  {
    // The preview works on the box itself: opening changes its zoom, print scale and background,
    // and closing has to undo that. Scales 0 and 2 give zooms 5 and 3 with print scales 1 and -1,
    // on either side of the opening state.
    TPrintPreview preview(*box, false, true);
    EXPECT_EQ(box->Zoom, 4);
    EXPECT_EQ(box->Pbx().PrintScale, 0);
    EXPECT_EQ(box->Background & 1, 1);
    preview.SetScale(0);
    EXPECT_EQ(box->Zoom, 5);
    EXPECT_EQ(box->Pbx().PrintScale, 1);
    preview.SetScale(2);
    preview.BeginPrinting();
    EXPECT_EQ(box->Zoom, 0);
    EXPECT_TRUE(box->Printing);
    preview.EndPrinting();
    EXPECT_EQ(box->Zoom, 3);
    EXPECT_EQ(box->Pbx().PrintScale, -1);
    NudgeModules(*box, 0, true, true);
    // The stored page is twice the size given, 4960 becoming 9920, and the scroll maximum is that
    // width shifted by 3, so 1240.
    preview.SetPageSize(4960, 7016);
    EXPECT_EQ(box->PageWidth, 9920);
    EXPECT_EQ(preview.HorizontalMaximum(), 9920 >> 3);
    preview.Close(true);
    preview.Close(true);  // a second close changes nothing
  }
  EXPECT_EQ(box->Zoom, 2);
  EXPECT_EQ(box->Pbx().PrintScale, 0);
  EXPECT_FALSE(box->Printing);
  EXPECT_EQ(a->Left, 200);  // the move made in the dialog is undone
  // Only the page size of the printer stays.
  box->PageWidth = 4950 * 2;
  box->PageHeight = 7000 * 2;
  // With the page size put back by hand, the rest of the stream must match what it was before the
  // preview opened.
  EXPECT_EQ(streamOf(*box), before);
  EXPECT_EQ(PrintScales()[2].fontHeight, -40);
}

}  // namespace
