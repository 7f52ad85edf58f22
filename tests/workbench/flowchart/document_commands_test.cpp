/*
 * Runs the document commands on small documents built in memory and checks the geometry, texts and
 * messages they leave. The tests place modules by hand, let RouteLink draw the links and then call
 * a command on the box. A recording message service takes the place of the dialogs, so a test can
 * compare what was shown and queue an answer beforehand. The sub-structure tests also share the
 * globals SubStructureView, SavedBox and CurrentBox, which their fixture clears after each test.
 */
#include "flowchart/document_commands.h"

#include <gtest/gtest.h>

#include "flowchart_fixtures.h"

namespace {

class DocumentCommands : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order: the document goes first, while the message service is
  // still installed, and messages outlives the scope that refers to it.
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();
};

TEST_F(DocumentCommands, ZoomHalvesAndDoublesAndRefusesOverflow) {
  TFigure* a = addModule(*box, ftSequence, "A", 101, 200);
  TFigure* b = addModule(*box, ftSequence, "B", 101, 400);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  // One step up in Zoom halves the document: the left edge 101 becomes 50 and the width 96 becomes
  // 48. The link leaves the module at its last row, 200 + 40 - 1 = 239, and is halved from there.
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
  // Points holds x and y in turn, so index 7 is the y of the fourth point. Two steps in would make
  // it 20000 x 4 = 80000, above the 65535 that 16 bits can hold.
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
  // The start of the link follows its module: 9 + 96 / 2 = 57.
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
  // The factor 1.5 takes the module width from 384 to 576, the height from 160 to 240 and the top
  // from 100 to 150. The left edge is 100 x 1.5 less the 10 passed in, so 140.
  ASSERT_TRUE(ScaleModules(*box, 2, 10, 1.5));
  EXPECT_EQ(box->ModuleWidth, 576);
  EXPECT_EQ(box->ModuleHeight, 240);
  EXPECT_EQ(a->Left, 140);
  EXPECT_EQ(a->Top, 150);
  EXPECT_EQ(a->Height, 90);
  // Times 1000, even a coordinate of 100 becomes 100000, past 16 bits; the refusal keeps the
  // result of the first scaling.
  EXPECT_FALSE(ScaleModules(*box, 1, 0, 1000.0));
  EXPECT_EQ(a->Top, 150);
}

TEST_F(DocumentCommands, FitTitleAsksOnlyWhenTooWide) {
  addModule(*box, ftSequence, "A", 100, 100);
  EXPECT_FALSE(FitTitle(*box, ftSequence, "Court"));
  EXPECT_TRUE(messages.shown().empty());
  // The answer has to be queued before the call, because FitTitle asks and widens within it.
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
  // The search sees the title with its line break turned into a space, and blanks around the
  // searched text do not count. The message gives the place where the module was found, x = 100;
  // the module is then moved to LastPlacement, so its left edge becomes 40.
  EXPECT_EQ(FindModuleByTitle(*box, " Calcul du total ", false), a);
  EXPECT_EQ(messages.shown().back().text, "Module trouvé à X=100   Y=100");
  EXPECT_EQ(a->Left, 40);
  EXPECT_EQ(FindModuleByTitle(*box, "calcul du total", false), nullptr);
  EXPECT_EQ(messages.shown().back().text, "Module \"calcul du total\" introuvable");
  // With the swapped flag, output 1 of the decision is the one labelled Oui.
  d->Gauche = kGaucheSwapped;
  EXPECT_EQ(ModuleLinksText(*d),
            "Module 0\rPosition: x=100 y=200\r\rModules liés à \"CA\" :\r\rAmont: \r0 : \"Calcul du total\"\r"
            "\rAval: Oui : \"N\"\r");
}

}  // namespace

namespace {

class SubStructure : public DocumentCommands {
 protected:
  // Runs before the fixture's members are destroyed, so the view is released ahead of the document
  // member. The two pointers are cleared because they would otherwise carry a dead document into
  // the next test.
  void TearDown() override {
    SubStructureView.reset();
    SavedBox = nullptr;
    CurrentBox = nullptr;
  }
};

TEST_F(SubStructure, OpensTheModuleFileReadOnlyAndReturnsOnClose) {
  CurrentBox = box.get();
  TFigure* m = addModule(*box, ftSequence, "Sous", 400, 300);
  TExtent rect;
  EXPECT_FALSE(ShowSubStructure(*box, m, "", rect));  // neither a module file nor a file
  EXPECT_EQ(CurrentBox, box.get());
  m->File = flowchartFixture("every_type.alt");
  ASSERT_TRUE(ShowSubStructure(*box, m, "", rect));
  TOBox* view = SubStructureView.get();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(CurrentBox, view);
  EXPECT_EQ(SavedBox, box.get());
  EXPECT_TRUE(view->ViewOnly);
  EXPECT_EQ(view->Zoom, 3);
  EXPECT_EQ(view->Color, FileSequenceFill);
  EXPECT_EQ(view->Hint, "Sous structure\rNe pas modifier\rBouton central pour agrandir");
  // The file holds one comment module, which a view opened from a module leaves out.
  EXPECT_EQ(CountModules(*view, ftComment), 0);
  EXPECT_EQ(view->ModuleCount(), 7);
  const TExtent e = view->GetExtent(3);
  // The window is at least 4 pixels wider than the module and is centred on it, but its left and
  // top stay at 3 or more.
  const int32_t width = std::max(e.Right + 20, m->Width + 4), height = e.Bottom + 10;
  EXPECT_EQ(rect.Right - rect.Left, width);
  EXPECT_EQ(rect.Bottom - rect.Top, height);
  EXPECT_EQ(rect.Left, std::max(3, m->CenterX() - width / 2));
  EXPECT_EQ(rect.Top, std::max(3, m->Middle() - height / 2));
  CloseSubStructure();
  EXPECT_EQ(CurrentBox, box.get());

  // A file named without a folder is the one beside the document, wherever the program runs.
  box->Hint = flowchartFixture("page.alm");
  m->File = "every_type.alt";
  ASSERT_TRUE(ShowSubStructure(*box, m, "", rect));
  EXPECT_EQ(SubStructureView->ModuleCount(), 7);
  CloseSubStructure();

  // A file given directly: the view keeps its comments and lies at (2, 2).
  ASSERT_TRUE(ShowSubStructure(*box, nullptr, flowchartFixture("every_type.alt"), rect));
  EXPECT_EQ(CountModules(*SubStructureView, ftComment), 1);
  EXPECT_EQ(rect.Left, 2);
  EXPECT_EQ(rect.Top, 2);
  EXPECT_EQ(SavedBox, box.get());
}

TEST_F(SubStructure, ViewNeverOutlivesItsDocument) {
  CurrentBox = box.get();
  TFigure* m = addModule(*box, ftSequence, "Sous", 400, 300);
  m->File = flowchartFixture("every_type.alt");
  TExtent rect;
  ASSERT_TRUE(ShowSubStructure(*box, m, "", rect));
  // A module of the view names a file too: the view is not replaced from inside itself.
  TOBox* view = SubStructureView.get();
  view->Module(1)->File = flowchartFixture("sequence_chain.alt");
  EXPECT_FALSE(ShowSubStructure(*view, view->Module(1), "", rect));
  EXPECT_EQ(SubStructureView.get(), view);
  EXPECT_EQ(SavedBox, box.get());
  // Closing the page that holds the view takes the view with it.
  box.reset();
  EXPECT_EQ(SubStructureView, nullptr);
  EXPECT_EQ(SavedBox, nullptr);
  EXPECT_EQ(CurrentBox, nullptr);
  // No view is left to close, and the call must accept that.
  CloseSubStructure();
}

TEST_F(DocumentCommands, DirectEditModeOnlyAtZoomTwo) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  box->CurrentModule = a;
  EXPECT_TRUE(DirectEditMode(*box, true, true));
  EXPECT_TRUE(box->DirectEdit);
  EXPECT_EQ(box->CurrentModule, nullptr);
  EXPECT_FALSE(DirectEditMode(*box, false, true));
  EXPECT_FALSE(box->DirectEdit);
  EXPECT_TRUE(messages.shown().empty());
  ASSERT_TRUE(SetZoom(*box, 3));
  // The last argument decides whether a refusal shows its message. That message speaks of zoom 1
  // where the Zoom field holds 2.
  EXPECT_FALSE(DirectEditMode(*box, true, false));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(DirectEditMode(*box, true, true));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Le mode \"Texte direct\" ne peut\rêtre utilisé qu'avec un zoom de 1");
  EXPECT_EQ(messages.shown()[0].kind, 2);
  // The result is the mode's state: a refusal never leaves the mode on behind it.
  box->DirectEdit = true;
  EXPECT_FALSE(DirectEditMode(*box, false, false));
  EXPECT_FALSE(box->DirectEdit);
}

TEST_F(DocumentCommands, EditorCentredOnTheModuleInsideTheVisibleDocument) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);  // 96 x 40, centre (148, 120)
  TPagePoint p = CentreEditor(*a, 200, 40);
  EXPECT_EQ(p.x, 48);
  EXPECT_EQ(p.y, 100);
  p = CentreEditor(*a, 400, 300);
  // 148 - 400 / 2 = -52 and 120 - 300 / 2 = -30 lie outside the page, so both fall back to 3.
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 3);
  // Scrolled: the 3-pixel minimum counts from the visible part's left and top.
  box->VisibleArea = [] { return TExtent{120, 90, 900, 700}; };
  p = CentreEditor(*a, 200, 40);
  // The centred x of 48 is left of the visible part, so it becomes 120 + 3 = 123; y stays at 100,
  // since the limit there is 93.
  EXPECT_EQ(p.x, 123);
  EXPECT_EQ(p.y, 100);
}

TEST_F(DocumentCommands, SwapModulesExchangesTextsButNotPlaces) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  a->Text = "a();";
  a->Symbol = "LA";
  a->File = "a.alt";
  a->Structure = "AB8";
  a->Hint = "ha";
  a->Look = flCall;
  b->Text = "b();";
  SwapModules(a, b);
  EXPECT_EQ(box->UndoIndex, 1);
  EXPECT_EQ(a->Title, "B");
  EXPECT_EQ(a->Text, "b();");
  EXPECT_EQ(a->Symbol, "");
  EXPECT_EQ(a->Look, flAction);
  EXPECT_EQ(b->Title, "A");
  EXPECT_EQ(b->Text, "a();");
  EXPECT_EQ(b->Symbol, "LA");
  EXPECT_EQ(b->File, "a.alt");
  EXPECT_EQ(b->Structure, "AB8");
  EXPECT_EQ(b->Hint, "ha");
  EXPECT_EQ(b->Look, flCall);
  // Position and outgoing link stay with the figure; only the contents change hands.
  EXPECT_EQ(a->Top, 100);
  EXPECT_EQ(a->DownStream[0], b);
  box->Undo();
  // Read from the box again instead of through a, so the check does not depend on the old pointers
  // surviving the undo.
  EXPECT_EQ(box->Module(0)->Title, "A");
  EXPECT_EQ(box->Module(0)->Text, "a();");
}

TEST_F(DocumentCommands, ExportAreaIsTheSelectionOrEverythingWithLinks) {
  TFigure* a = addModule(*box, ftSequence, "A", 100, 100);
  TFigure* b = addModule(*box, ftSequence, "B", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, b, 0));
  ASSERT_TRUE(box->RouteLink(b, a, 0));  // the loop back runs right of both modules
  const int32_t lane = b->Link[0]->X(2);
  // A margin of 5 surrounds the area. Without a selection the links count too: the loop back
  // reaches 21 pixels above A (100 - 21 - 5 = 74) and 19 below B (340 + 19 + 5 = 364).
  EXPECT_EQ(ExportArea(*box), (TExtent{95, 74, lane + 5, 364}));
  b->ModuleColor = SelectColor;
  // With B selected only its own rectangle counts, widened by 5; its link is ignored.
  EXPECT_EQ(ExportArea(*box), (TExtent{95, 295, 201, 345}));
}

TEST_F(DocumentCommands, LinkPointsOfTheHitLink) {
  TFigure* a = addModule(*box, ftSequence, "Calcul\r\ndu total", 100, 100);
  TFigure* d = addModule(*box, ftDecision, "CA", 100, 300);
  ASSERT_TRUE(box->RouteLink(a, d, 0));
  ASSERT_TRUE(box->RouteLink(d, a, 1));
  EXPECT_EQ(LinkPointsText(*box), "");  // nothing hit yet
  // LinkPointsText takes no link argument: it reads HitModule and HitOutput from the box.
  box->HitModule = a;
  box->HitOutput = 0;
  ShowLinkPoints(*box);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, 0);
  EXPECT_EQ(messages.shown()[0].text,
            "Points du lien direct (oui)\rde \"Calcul\r\ndu total\" à \"CA\" :\r\rn\t  x\t  y\r\r"
            "0\t148\t139\r1\t148\t286\r2\t148\t286\r3\t148\t299\r");
  box->HitModule = d;
  box->HitOutput = 1;
  // Index 4 is the x of point 2, so only points 0 and 1 are listed.
  d->Link[1]->Points[4] = 0;  // the list stops at the first x of 0
  EXPECT_EQ(LinkPointsText(*box), "Points du lien inverse (non)\rde \"CA\" à \"Calcul\r\ndu total\" :\r\rn\t  x\t  y\r\r"
                                  "0\t" + std::to_string(d->Link[1]->X(0)) + "\t" +
                                      std::to_string(d->Link[1]->Y(0)) + "\r1\t" +
                                      std::to_string(d->Link[1]->X(1)) + "\t" +
                                      std::to_string(d->Link[1]->Y(1)) + "\r");
}

}  // namespace
