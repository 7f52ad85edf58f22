/*
 * Tests the flowchart model: a TOBox owns the modules, and NewFigure, RouteLink and DeleteFigure
 * create, connect and remove them. A connection is held on both sides, as DownStream and Link on
 * the source and as an upstream entry on the target, so many checks verify that both ends still
 * agree after a change. Titles, selection, extents, the module limit and lookups are covered too.
 * Warnings go to a recording message service, which must be installed before the code that may
 * show them.
 */
#include "flowchart/box.h"

#include <gtest/gtest.h>

#include "flowchart_fixtures.h"
#include "platform/message_service.h"

namespace {

// The members are built in this order, so the recorder is in place before makeBox runs and remains
// until the box is gone.
class FlowchartModel : public ::testing::Test {
 protected:
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();
};

TEST(TOBoxCreate, WithoutPrinterWarnsOnceAndTakesA4) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  TOBox box;
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, 2);
  EXPECT_EQ(messages.shown()[0].text,
            "Aucune imprimante n'est installée.\rLes dimensions de la page d'algorigramme\r"
            "sont donc définies par défaut au format A4");
  EXPECT_EQ(box.PageWidth, 9900);
  EXPECT_EQ(box.PageHeight, 14000);
  EXPECT_FALSE(box.PrinterPresent);
  EXPECT_EQ(box.Zoom, 2);
  EXPECT_EQ(box.ModuleWidth, 384);
  EXPECT_EQ(box.ModuleHeight, 160);
  EXPECT_EQ(box.ArrowHeadSize, 28);
  EXPECT_EQ(box.Grid, 0x202020u);

  // Given a printer page, the box doubles its dimensions, 100 by 250 becoming 200 by 500, and
  // shows no further message.
  TOBox printed(TPrinterPage{100, 250});
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(printed.PageWidth, 200);
  EXPECT_EQ(printed.PageHeight, 500);
  EXPECT_TRUE(printed.PrinterPresent);
}

TEST_F(FlowchartModel, DefaultTitlesGrowByCharacterCode) {
  addModule(*box, ftSequence, "A", 0, 0);
  addModule(*box, ftSequence, "C", 0, 0);
  addModule(*box, ftSequence, "AB", 0, 0);
  // The next title is one character code above the highest, so C leads to D and the gap at B is
  // not filled. After Z comes "[", the next code, with no wrap to a second letter.
  EXPECT_EQ(NextTitle(*box, ftSequence), "D");
  EXPECT_EQ(NextTitle(*box, ftDecision), "CA");
  EXPECT_EQ(NextTitle(*box, ftComment), "?");
  addModule(*box, ftSequence, "Z", 0, 0);
  EXPECT_EQ(NextTitle(*box, ftSequence), "[");

  TFigure* start = box->Pbx().NewFigure(ftStart);
  EXPECT_EQ(start->Title, "DebutA");
  EXPECT_EQ(box->DroppedModule, start);
  EXPECT_EQ(box->Pbx().NewFigure(ftStart)->Title, "DebutB");
  TFigure* decision = box->Pbx().NewFigure(ftDecision);
  EXPECT_EQ(decision->Title, "CA");
  EXPECT_EQ(decision->Text, "CA");
  // Decisions are 80 units taller than the standard 160, and the shift by 2 then scales 240 down
  // to 60.
  EXPECT_EQ(decision->Height, (160 + 80) >> 2);
  EXPECT_EQ(box->Pbx().NewFigure(ftSequence, true)->Title, "");

  box->PendingTitle = "Fin du calcul";
  // A start module takes the pending title but leaves it in place, so that the matching end module
  // gets the same one. The end module clears it, and the next end falls back to FinA.
  EXPECT_EQ(box->Pbx().NewFigure(ftStart)->Title, "Fin du calcul");
  EXPECT_EQ(box->Pbx().NewFigure(ftEnd)->Title, "Fin du calcul");
  EXPECT_EQ(box->PendingTitle, "");
  EXPECT_EQ(box->Pbx().NewFigure(ftEnd)->Title, "FinA");
}

TEST_F(FlowchartModel, DeletingTheMiddleOfAChainJoinsItsEnds) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 200);
  TFigure* c = addModule(*box, ftSequence, "C", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  ASSERT_TRUE(box->RouteLink(b, c, 0));
  // With 1 as second argument the neighbours are joined: a now leads to c, c has a single upstream
  // entry, and the new link ends one unit above the top of c.
  DeleteFigure(b, 1);
  ASSERT_EQ(box->ModuleCount(), 2);
  EXPECT_EQ(a->DownStream[0], c);
  ASSERT_EQ(c->UpStream.Count(), 1);
  EXPECT_EQ(c->Upstream(0), a);
  ASSERT_TRUE(a->Link[0]);
  const TLien& link = *a->Link[0];
  EXPECT_EQ(link.X(link.PointCount() - 1), c->CenterX());
  EXPECT_EQ(link.Y(link.PointCount() - 1), c->Top - 1);
}

TEST_F(FlowchartModel, DeletingAMemberWithoutSuccessorKeepsTheMemberLink) {
  TFigure* head = addModule(*box, ftDecision, "CA", 100, 100);
  head->Structure = "BA1";
  TFigure* body = addModule(*box, ftSequence, "A", 100, 200);
  ASSERT_TRUE(box->RouteLink(head, body, 0));
  DeleteFigure(body, 1);
  // The body had nothing after it, so there is no module to join. The head loses its successor but
  // keeps its link object, and BrokenMacro receives the B that begins the head's Structure.
  EXPECT_EQ(head->DownStream[0], nullptr);
  EXPECT_TRUE(head->Link[0]);
  EXPECT_EQ(box->BrokenMacro, 'B');
}

TEST_F(FlowchartModel, DeletingLeavesNoReferenceBehind) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 200);
  TFigure* c = addModule(*box, ftSequence, "C", 100, 300);
  EditedFigure = b;
  // One-sided references are set up on purpose: deletion has to search all the modules and cannot
  // rely on b's own lists to find who points at it.
  a->DownStream[0] = b;  // no upstream entry on b
  c->AddUpstream(b);     // b does not point at c
  box->CurrentModule = a;
  TFigure* note = box->Pbx().NewFigure(ftAnnotation);
  ASSERT_EQ(note, nullptr);  // a has no text
  a->Text = "x = 1;";
  note = box->Pbx().NewFigure(ftAnnotation);
  ASSERT_NE(note, nullptr);
  box->CurrentModule = b;
  b->Text = "y\t= 2;";
  b->Typ = ftDecision;
  TFigure* noteB = box->Pbx().NewFigure(ftAnnotation);
  ASSERT_NE(noteB, nullptr);
  // The tab becomes a blank, and a decision's annotation starts with "Si ".
  EXPECT_EQ(noteB->Text, "Si y = 2;");
  EXPECT_EQ(noteB->DownStream[0], b);

  DeleteFigure(b, 0);
  // Five modules existed: a, b, c and the two annotations. An annotation refers to its module
  // through DownStream[0], so the one on b goes with it while the one on a stays.
  EXPECT_EQ(box->ModuleCount(), 3);  // b and its annotation went
  EXPECT_EQ(AnnotationOf(*a), note);
  EXPECT_EQ(a->DownStream[0], nullptr);
  EXPECT_EQ(c->UpStream.Count(), 0);
  EXPECT_EQ(box->CurrentModule, nullptr);
  EXPECT_EQ(EditedFigure, nullptr);
}

TEST_F(FlowchartModel, AnnotationOfAModuleWithoutCodeIsRefused) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  box->CurrentModule = a;
  a->File = "Sous\\calcul.alm";
  EXPECT_EQ(box->Pbx().NewFigure(ftAnnotation), nullptr);
  ASSERT_EQ(messages.shown().size(), 1u);
  // The module has no text in either call. A set File is tested first and decides the message;
  // once it is cleared, the plain "no code" message appears.
  EXPECT_EQ(messages.shown()[0].text,
            "Le code exécutable est dans un autre algorigramme:\rVoir le fichier \"Sous\\calcul.alm\"");
  a->File.clear();
  EXPECT_EQ(box->Pbx().NewFigure(ftAnnotation), nullptr);
  EXPECT_EQ(messages.shown()[1].text, "Aucun code exécutable pour ce module");
  EXPECT_EQ(box->ModuleCount(), 1);
  EXPECT_EQ(box->DroppedModule, nullptr);
}

TEST_F(FlowchartModel, CommentTakesItsTextOrIsCancelled) {
  std::string prompt;
  // An empty optional means the user cancelled: no figure is returned and no module is left in the
  // box.
  box->AskText = [&prompt](const std::string& p, const std::string&) -> std::optional<std::string> {
    prompt = p;
    return std::nullopt;
  };
  EXPECT_EQ(box->Pbx().NewFigure(ftComment), nullptr);
  EXPECT_EQ(prompt, "Entrer le texte à placer");
  EXPECT_EQ(box->ModuleCount(), 0);
  box->AskText = [](const std::string&, const std::string& initial) -> std::optional<std::string> {
    return initial + "\r\nligne deux";
  };
  TFigure* comment = box->Pbx().NewFigure(ftComment);
  ASSERT_NE(comment, nullptr);
  // The title is a fixed placeholder; the answer goes into Text, and its two lines set the height.
  EXPECT_EQ(comment->Title, "\"Le texte\"");
  EXPECT_EQ(comment->Text, "Ceci est un commentaire\r\nligne deux");
  EXPECT_EQ(comment->Height, 2 * box->Metrics.lineHeight + 8);
}

TEST_F(FlowchartModel, ExtentAndSelectionOnBlackBackground) {
  // With no module to measure, the bounds stay at their starting values, widened by the margin of
  // 5. The left edge then lies beyond the right one, which callers can take as "empty".
  EXPECT_EQ(box->GetExtent(1), (TExtent{box->PageWidth - 5, box->PageHeight - 5, 5, 5}));
  TFigure* a = addModule(*box, ftSequence, "A", 100, 200);
  TFigure* b = addModule(*box, ftSequence, "B", 400, 600);
  b->EnsureLink(0).AddPoint(500, 900);
  box->SetBlackBackground(true);
  EXPECT_EQ(box->SelectedCount(false), 0);
  // SelectColor follows the background, so it has to be read after the switch to black, where it
  // is 0x404040.
  b->ModuleColor = SelectColor;
  b->Structure = "AB1";
  EXPECT_EQ(b->ModuleColor, 0x404040u);
  EXPECT_EQ(box->SelectedCount(false), 1);
  EXPECT_EQ(box->SelectedCount(true), 2);
  EXPECT_EQ(box->GetExtent(0), (TExtent{395, 595, 400 + 96 + 5, 600 + 40 + 5}));
  // Mode 3 takes in both modules and the link point at 500, 900, hence the right and bottom edges
  // of 505 and 905. Mode 0 above covers just the selected module, without its link.
  EXPECT_EQ(box->GetExtent(3), (TExtent{95, 195, 505, 905}));
  box->SetBlackBackground(false);  // deselects
  EXPECT_EQ(box->SelectedCount(false), 0);
  EXPECT_EQ(a->ModuleColor, DrawColor);
}

TEST_F(FlowchartModel, ClearOfTheSelectionKeepsTheOthersConsistent) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 200);
  TFigure* c = addModule(*box, ftSequence, "C", 100, 300);
  box->RouteLink(a, b, 0);
  box->RouteLink(b, c, 0);
  b->ModuleColor = SelectColor;
  box->Clear(true, true);
  ASSERT_EQ(box->ModuleCount(), 2);
  // Unlike DeleteFigure with 1, clearing the selection does not join the neighbours: a and c end
  // up unconnected, with no reference to b.
  EXPECT_EQ(a->DownStream[0], nullptr);
  EXPECT_FALSE(a->Link[0]);
  EXPECT_EQ(c->UpStream.Count(), 0);
}

TEST_F(FlowchartModel, NoMoreThan255Modules) {
  // The limit is enforced in AddFigure, and NewFigure returns null as well once the box is full,
  // so callers must test the result.
  for (int i = 0; i < TOBox::kMaxModules; ++i) ASSERT_NE(box->Pbx().AddFigure(), nullptr);
  EXPECT_EQ(box->Pbx().AddFigure(), nullptr);
  EXPECT_EQ(box->Pbx().NewFigure(ftSequence), nullptr);
  EXPECT_EQ(box->ModuleCount(), 255);
}

TEST_F(FlowchartModel, LookupsOverTheModules) {
  TFigure* main = addModule(*box, ftStart, "DebutA", 0, 0);
  TFigure* sub = addModule(*box, ftStart, "DebutB", 0, 0);
  sub->Kind = snSubProgram;
  sub->Symbol = "Tempo n";
  main->Kind = snComponent;
  TFigure* main2 = addModule(*box, ftStart, "DebutC", 0, 0);
  TFigure* seq = addModule(*box, ftSequence, "Deux\r\nlignes", 0, 0);
  addModule(*box, ftComment, "\"Le texte\"", 0, 0);
  // Starts marked as a component or a subprogram are passed over, which leaves the third one.
  EXPECT_EQ(MainStartModule(*box), main2);
  // Just the first word of the symbol is kept. The blanks around it allow a search for a name as a
  // whole word.
  EXPECT_EQ(SubProgramNames(*box), " Tempo ");
  // A line break inside a title becomes a blank so that a title fills one line, and the comment
  // module is left out of the list.
  EXPECT_EQ(ModuleTitles(*box), "DebutA\r\nDebutB\r\nDebutC\r\nDeux lignes\r\n");
  EXPECT_EQ(CountModules(*box, ftStart), 3);
  // The type 255 matches any module, comments included.
  EXPECT_EQ(CountModules(*box, 255), 5);
  NumberModules(*box);
  // Numbers start at 0 in the order of insertion, so the fourth module gets 3.
  EXPECT_EQ(seq->Number, 3);
  EXPECT_EQ(FindModuleByWord(*box, "lignes"), seq);

  struct Case {
    const char* text;
    uint8_t look;
    bool expected;
  } cases[] = {{"if(x) y=1;", flAction, true}, {"x = 1;", flAction, false},
               {"for (;;)", flAction, true},   {"verify();", flAction, false},
               {"2while", flAction, true},     {"if(x)", flCall, false}};
  for (const Case& c : cases) {
    seq->Text = c.text;
    seq->Look = c.look;
    // Keywords match as whole words: the "if" inside "verify" does not count, though a digit in
    // front, as in "2while", is accepted. With the flCall look the answer is false even for
    // "if(x)".
    EXPECT_EQ(HasControlKeyword(*seq), c.expected) << c.text;
  }

  seq->Kind = kKindLocked;
  // CheckLocked returns true when editing must be refused, and shows the reason itself.
  EXPECT_TRUE(CheckLocked(*seq));
  EXPECT_EQ(messages.shown().back().text, "Ce module a été verrouillé.\r\rVous ne pouvez pas le modifier.");
}

}  // namespace
