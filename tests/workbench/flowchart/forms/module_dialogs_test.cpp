// The module, arrow-head, print and drawing properties dialogs, offscreen: each opens
// filled from its module, validates into the model as one undo step, and cancelling
// leaves the document's bytes as they were.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "../../common/forms/test_app.h"
#include "codegen/toolchain.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/forms/choix_question.h"
#include "flowchart/forms/desc_deb_form.h"
#include "flowchart/forms/desc_fin_form.h"
#include "flowchart/forms/desc_seq_form.h"
#include "flowchart/forms/desc_test_form.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/forms/orga_prop_form.h"
#include "flowchart/forms/pprint_form.h"
#include "platform/codec.h"
#include "platform/message_service.h"
#include "support/run_tool.h"

namespace {

// The document as bytes. Tests compare two of these to show that a cancel or an undo brought back
// everything the stream holds, without checking field by field.
std::string streamOf(TOBox& box) {
  std::string s;
  box.WriteStream(s, false);
  return s;
}

// All modules share Left = 200 and differ only in top, so the fixture's chain runs straight down
// the page.
TFigure* addModule(TOBox& box, uint8_t type, const std::string& title, int top) {
  TFigure* m = box.Pbx().AddFigure();
  m->SetTyp(type);
  m->Title = title;
  m->Left = 200;
  m->Top = top;
  m->Visible = true;
  return m;
}

// Each test starts from a small toolchain file and a chain of four modules: start, sequence,
// decision, end. opened_ keeps the bytes of that document, and tests return to it by cancelling or
// by a single undo.
class ModuleDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string ini = dir_.file("f.ini");
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before OpenFiliere reads it. The dialogs draw on it: Direction gives the "ddr" of the
    // pin setting, TypesVar the types, and Inter1 the interrupts with their initialisation
    // arguments.
    std::ofstream(ini, std::ios::binary)
        << "[Info]\r\nLangageCible = C\r\n[EnTete]\r\nTypesVar = char int float void\r\nIncA = <avr/io.h>\r\n"
           "[Ports]\r\nA = PORTA 8 bits\r\nB = PORTB 8 bits\r\nDirection = ddr\r\n"
           "[Inter1]\r\nOpenTimer0 = T0_ON & T0_8BIT\r\n12 = TIMER0_OVF_vect\r\n";
    ASSERT_EQ(OpenFiliere(ini), FiliereOpen::Opened);
    box_ = std::make_unique<TOBox>(TPrinterPage{4950, 7000});
    start_ = addModule(*box_, ftStart, "Debut", 100);
    seq_ = addModule(*box_, ftSequence, "A", 400);
    test_ = addModule(*box_, ftDecision, "Test 1", 700);
    end_ = addModule(*box_, ftEnd, "Fin", 1000);
    box_->RouteLink(start_, seq_, 0);
    box_->RouteLink(seq_, test_, 0);
    box_->RouteLink(test_, end_, 0);
    test_->Text = "x>0";
    seq_->Text = "x = 1;";
    // Building the chain counts as a change, so the flag is cleared before the snapshot; the tests
    // can then take Modified as a sign of what the dialog did.
    box_->Pbx().Modified = false;
    opened_ = streamOf(*box_);
  }
  void TearDown() override {
    // The toolchain and the choice hook are global and outlive the fixture. A hook left in place
    // would answer the next test's questions, perhaps through references to variables that are
    // gone.
    FiliereIni.reset();
    SetChoiceHook({});
  }
  // Opens the module's dialog and lets act fill it and press a button.
  template <class Form>
  bool open(TFigure* module, std::function<void(Form*)> act) {
    // The answerer must exist before the dialog opens, because OpenModuleDialog returns only once
    // it is closed. act therefore has to bring about the closing itself, and fired() shows that a
    // dialog of the expected type did appear.
    WhenShown<Form> answerer([&](Form* f) { act(f); });
    const bool accepted = OpenModuleDialog(*box_, module, nullptr);
    EXPECT_TRUE(answerer.fired());
    return accepted;
  }

  TempDir dir_;
  std::unique_ptr<TOBox> box_;
  // These pointers are owned by the box and are valid only while it holds the modules.
  TFigure *start_, *seq_, *test_, *end_;
  std::string opened_;
  RecordingMessageService messages_;
  // Declared after messages_, so it is destroyed first and the recorder outlives the scope that
  // refers to it.
  ScopedMessageService scope_{messages_};
};

TEST_F(ModuleDialogs, DecisionQuestionsAnAssignmentAndValidates) {
  bool filled = false;
  ASSERT_TRUE(open<TDescTestForm>(test_, [&](TDescTestForm* f) {
    // Kept in a flag and checked after the dialog has closed. The condition comes from Text, while
    // the title field is empty even though the module is named "Test 1".
    filled = fromQ(f->edCond->text()) == "x>0" && f->edTitre->toPlainText().isEmpty() && f->bTestBits->isEnabled();
    f->edCond->setText(toQ("a=b"));
    messages_.queueAnswers({true});  // "correct now": the dialog stays open
    QTest::mouseClick(f->bValid, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    // The second validation meets a correct comparison and asks nothing more, hence the single
    // message checked below.
    f->edCond->setText(toQ("a==b"));
    QTest::mouseClick(f->bValid, Qt::LeftButton);
  }));
  EXPECT_TRUE(filled);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text,
            "Erreur dans l'expression conditionnelle :\r\rAffectation \"=\" au lieu de comparaison \"==\"\r\r"
            "Corriger l'erreur maintenant ?");
  // The title and comment that the first check filled stay.
  EXPECT_EQ(test_->Text, "a==b");
  EXPECT_EQ(test_->Title, "a=b ?");
  EXPECT_EQ(test_->Hint, "Si a=b");
  EXPECT_TRUE(box_->Pbx().Modified);
  // One undo brings back condition, title, comment and label together, so the dialog must have
  // taken one snapshot, before its first change.
  box_->Undo();
  EXPECT_EQ(streamOf(*box_), opened_);
}

// A click in the empty label offers one from the condition; a label typed then replaces it,
// and the dialog shows the module's own label again.
TEST_F(ModuleDialogs, ADecisionBearsTheLabelTypedOnce) {
  test_->Symbol.clear();
  ASSERT_TRUE(open<TDescTestForm>(test_, [](TDescTestForm* f) {
    EXPECT_EQ(fromQ(f->edSymbol->text()), "");
    QTest::mouseClick(f->edSymbol, Qt::LeftButton);
    EXPECT_EQ(fromQ(f->edSymbol->text()), ExprToName("x>0"));  // offered from the condition
    // Events left over from the click are handled before the keys arrive, as they would be for a
    // user. The result must be "etiq" alone, not the offered name with the letters added.
    QApplication::processEvents();
    QTest::keyClicks(f->edSymbol, QStringLiteral("etiq"));
    QTest::mouseClick(f->bValid, Qt::LeftButton);
  }));
  EXPECT_EQ(test_->Symbol, "etiq");
  ASSERT_FALSE(open<TDescTestForm>(test_, [](TDescTestForm* f) {
    EXPECT_EQ(fromQ(f->edSymbol->text()), "etiq");
    QTest::mouseClick(f->bAnnul, Qt::LeftButton);
  }));
}

// Each of the four dialogs gets a change before it is cancelled, since a dialog left untouched
// would prove nothing. Unchanged bytes, Modified still false and UndoIndex at 0 show that neither
// a change nor a snapshot stays behind.
TEST_F(ModuleDialogs, CancelLeavesEveryModuleAsItWas) {
  EXPECT_FALSE(open<TDescTestForm>(test_, [](TDescTestForm* f) {
    f->edCond->setText(toQ("y"));
    QTest::mouseClick(f->bAnnul, Qt::LeftButton);
  }));
  EXPECT_FALSE(open<TDescSeqForm>(seq_, [](TDescSeqForm* f) {
    f->edSeqAlgo->setText(toQ("z = 2;"));
    f->rgAspect[4]->click();
    QTest::mouseClick(f->bAnnuler, Qt::LeftButton);
  }));
  EXPECT_FALSE(open<TDescDEBForm>(start_, [](TDescDEBForm* f) {
    f->rgNature[2]->click();
    QTest::mouseClick(f->bAnnul, Qt::LeftButton);
  }));
  EXPECT_FALSE(open<TDescFinForm>(end_, [](TDescFinForm* f) {
    f->edTitre->setPlainText(toQ("Autre"));
    QTest::mouseClick(f->bAnnul, Qt::LeftButton);
  }));
  EXPECT_EQ(streamOf(*box_), opened_);
  EXPECT_FALSE(box_->Pbx().Modified);
  EXPECT_EQ(box_->UndoIndex, 0);
}

TEST_F(ModuleDialogs, SequenceBuildsCodeAndValidates) {
  // Answers the choice questions in place of the user with the index of an entry, counted from 0.
  // Here the caption tells the two questions apart: which bit, then which state.
  SetChoiceHook([](const std::string&, const std::string&, const std::string& caption) {
    return caption == "Quel bit affecter ?" ? 5 : 1;  // bit 5, state 1
  });
  ASSERT_TRUE(open<TDescSeqForm>(seq_, [&](TDescSeqForm* f) {
    EXPECT_TRUE(f->pages->isTabVisible(1));
    EXPECT_EQ(fromQ(f->edSeqAlgo->text()), "x = 1;");
    // Pins 0 and 1 outputs (arrows right), the others inputs, on port B.
    f->rgPorts->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is emitted by hand for the form to react.
    f->rgPorts->activated(1);
    // A checked box makes a pin an input. With 2 to 7 checked, only pins 0 and 1 are outputs, and
    // their bits give 1 + 2 = 0x03.
    for (int p = 2; p < 8; ++p) f->Flx[static_cast<size_t>(p)]->setChecked(true);
    EXPECT_EQ(fromQ(f->edBroches->text()), "ddrb = 0x03");
    QTest::mouseClick(f->bImplanter, Qt::LeftButton);
    f->MemoManip->setPlainText(toQ("V"));
    // Bit 5 with state 1 gives the mask 1 << 5 = 32, shown in binary, hexadecimal and decimal on
    // the same line.
    f->CbxAction->activated(1);
    EXPECT_EQ(fromQ(f->MemoManip->toPlainText()), "V |= 0b00100000;  // 0x20   32");
    QTest::mouseClick(f->bAdd, Qt::LeftButton);
    f->edTitre->setPlainText(toQ("Init"));
    QTest::mouseClick(f->bOk, Qt::LeftButton);
  }));
  // The pin setting goes ahead of the code already there and the added action after it, joined by
  // CR LF; the setting also gains its semicolon.
  EXPECT_EQ(seq_->Text, "ddrb = 0x03;\r\nx = 1;\r\nV |= 0b00100000;  // 0x20   32");
  EXPECT_EQ(seq_->Title, "Init");
  box_->Undo();
  EXPECT_EQ(streamOf(*box_), opened_);
}

// The call aspect of a sequence: with no sub-program in the document the question offers
// no call of a blank name; "Implanter un nouveau sous-programme" has the main window plant
// one, writes its call and, at the user's word, validates the module.
TEST_F(ModuleDialogs, SequenceCallAspectPlantsANewSubProgram) {
  std::vector<std::string> offered;
  int planted = 0;
  TModuleDialogServices& services = ModuleDialogServices();
  // The service is shared by all dialogs and the replacement captures locals of this test by
  // reference, so the old one has to be put back before the test ends.
  const auto keptPlant = services.plantSubProgram;
  services.plantSubProgram = [&]() {
    ++planted;
    // PendingTitle is how the planted routine's name reaches the dialog, which writes the call
    // from it.
    box_->PendingTitle = "Clignoter";
  };
  SetChoiceHook([&](const std::string&, const std::string& choices, const std::string& caption) {
    if (caption == "Appeler / implanter un sous-programme") offered.push_back(choices);
    return 1;  // "Implanter un nouveau sous-programme"
  });
  messages_.queueAnswers({true});  // "Valider et fermer maintenant ?"
  // No button is pressed to close: the queued answer to the final question validates the module
  // and ends the dialog.
  EXPECT_TRUE(open<TDescSeqForm>(seq_, [&](TDescSeqForm* f) { f->rgAspect[1]->click(); }));
  services.plantSubProgram = keptPlant;
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0], "Ne rien faire|Implanter un nouveau sous-programme|");
  EXPECT_EQ(planted, 1);
  EXPECT_EQ(seq_->Text, "x = 1;\r\nClignoter();  // Appel fonction interne");
  EXPECT_EQ(seq_->Look, 2);
  // Clears the name left by the planting, so the second half can only take it from the sub-program
  // added to the document.
  box_->PendingTitle.clear();

  // A document with sub-programs offers a call of each by its name.
  TFigure* sub = addModule(*box_, ftStart, "Clignoter", 1300);
  sub->Kind = snSubProgram;
  // Symbol holds the name and then the return type; only the name may appear in the offer and in
  // the call.
  sub->Symbol = "Clignoter void";
  offered.clear();
  SetChoiceHook([&](const std::string&, const std::string& choices, const std::string&) {
    offered.push_back(choices);
    // Entries 0 and 1 are to do nothing and to plant a new one, so 2 is the first existing
    // sub-program.
    return 2;
  });
  // Aspect and text go back to a plain sequence, so that the call found afterwards comes from this
  // second dialog.
  seq_->Look = 0;
  seq_->Text = "x = 2;";
  EXPECT_TRUE(open<TDescSeqForm>(seq_, [&](TDescSeqForm* f) {
    f->rgAspect[1]->click();
    QTest::mouseClick(f->bOk, Qt::LeftButton);
  }));
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0], "Ne rien faire|Implanter un nouveau sous-programme|Ajouter un appel à \"Clignoter\"|");
  EXPECT_EQ(seq_->Text, "x = 2;\r\nClignoter();  // Appel fonction interne");
}

TEST_F(ModuleDialogs, SequenceOfASubFlowchartShowsOnlyItsFirstPage) {
  // A sequence with a File stands for another flowchart, so the pages that build code are hidden.
  // The test only cancels; the file named here is never created.
  seq_->File = "moteur.A.alm";
  EXPECT_FALSE(open<TDescSeqForm>(seq_, [](TDescSeqForm* f) {
    EXPECT_FALSE(f->pages->isTabVisible(1));
    EXPECT_FALSE(f->pages->isTabVisible(3));
    EXPECT_TRUE(f->rgDesc[1]->isChecked());
    QTest::mouseClick(f->bAnnuler, Qt::LeftButton);
  }));
}

TEST_F(ModuleDialogs, StartModuleWidthTypesAndPaste) {
  start_->Kind = snSubProgram;
  // uint24_t is not among the four types of the toolchain file. The dialog has to add it to its
  // list, or validating would change the type to another one.
  start_->Symbol = "calcul uint24_t";
  ASSERT_TRUE(open<TDescDEBForm>(start_, [](TDescDEBForm* f) {
    EXPECT_EQ(f->width(), 425);
    EXPECT_FALSE(f->Panel3->isVisibleTo(f));
    EXPECT_EQ(fromQ(f->cbxType->currentText()), "uint24_t");  // kept although not listed
    EXPECT_EQ(f->cbxType->count(), 6);
    // Pasting a C declaration makes it a line of the declaration text: a "G " goes in front, and
    // the semicolon and the comment are dropped.
    QApplication::clipboard()->setText(QStringLiteral("int compteur; // nombre"));
    f->paste();
    QTest::mouseClick(f->bValid, Qt::LeftButton);
  }));
  EXPECT_EQ(start_->Symbol, "calcul uint24_t");
  EXPECT_EQ(start_->Text, "G int compteur ");
  EXPECT_EQ(start_->Hint, "Debut");

  // Symbol still holds "calcul uint24_t", yet as the main program the dialog shows "main". It is
  // also wider, 800 against 425, with Panel3 visible.
  start_->Kind = snMainProgram;
  ASSERT_FALSE(open<TDescDEBForm>(start_, [](TDescDEBForm* f) {
    EXPECT_EQ(f->width(), 800);
    EXPECT_TRUE(f->Panel3->isVisibleTo(f));
    EXPECT_EQ(fromQ(f->edSymbol->text()), "main");
    QTest::mouseClick(f->bAnnul, Qt::LeftButton);
  }));
}

TEST_F(ModuleDialogs, InterruptRoutinePlantsItsInitialisationCall) {
  SetChoiceHook([](const std::string&, const std::string&, const std::string&) { return 1; });  // sequence "A"
  ASSERT_TRUE(open<TDescDEBForm>(start_, [](TDescDEBForm* f) {
    f->rgNature[3]->click();
    f->edSymbol->setText(QStringLiteral("minuterie"));
    f->cbxInter->setCurrentIndex(0);
    f->cbxInter->activated(0);
    QTest::mouseClick(f->bValid, Qt::LeftButton);
  }));
  // The third word ties the routine to its initialisation function, the key of the first Inter1
  // entry.
  EXPECT_EQ(start_->Symbol, "minuterie void OpenTimer0");
  // The call is added to the sequence the hook chose. Its arguments break after "&", and the
  // second line is indented by 11, the length of "OpenTimer0(", so that they align.
  EXPECT_EQ(seq_->Text, "x = 1;\r\nOpenTimer0(T0_ON &\r\n           T0_8BIT);");
  // Two modules changed, the start and the sequence, and one undo must restore both.
  box_->Undo();
  EXPECT_EQ(streamOf(*box_), opened_);
}

// The name a student types after clicking the empty name field is the routine's name, once,
// and the dialog shows it again.
TEST_F(ModuleDialogs, AComponentBearsTheNameTypedOnce) {
  start_->Title = "Clignoter";
  start_->Symbol.clear();
  ASSERT_TRUE(open<TDescDEBForm>(start_, [](TDescDEBForm* f) {
    f->rgNature[4]->click();
    // Empties the field first, because the click offers the title only when no name is there.
    f->edSymbol->clear();
    QTest::mouseClick(f->edSymbol, Qt::LeftButton);
    EXPECT_EQ(fromQ(f->edSymbol->text()), "Clignoter");  // offered from the title
    QApplication::processEvents();
    QTest::keyClicks(f->edSymbol, QStringLiteral("clignoter"));
    QTest::mouseClick(f->bValid, Qt::LeftButton);
  }));
  EXPECT_EQ(start_->Symbol, "clignoter void");
  ASSERT_FALSE(open<TDescDEBForm>(start_, [](TDescDEBForm* f) {
    EXPECT_EQ(fromQ(f->edSymbol->text()), "clignoter");
    QTest::mouseClick(f->bAnnul, Qt::LeftButton);
  }));
}

TEST_F(ModuleDialogs, EndModuleAndArrowHead) {
  // The title "Test" does not count as a title here: the first validation is refused with a
  // message and the dialog stays open for the second.
  end_->Title = "Test";
  ASSERT_TRUE(open<TDescFinForm>(end_, [this](TDescFinForm* f) {
    QTest::mouseClick(f->bValid, Qt::LeftButton);
    EXPECT_EQ(messages_.shown().back().text, "Le module doit avoir un titre");
    f->edTitre->setPlainText(toQ("Fin du calcul"));
    f->edRetour->setText(QStringLiteral("total"));
    QTest::mouseClick(f->bValid, Qt::LeftButton);
  }));
  EXPECT_EQ(end_->Symbol, "total");
  EXPECT_EQ(end_->Hint, "Fin du calcul");

  box_->HitModule = seq_;
  box_->HitOutput = 0;
  // The end module has just been changed, so opened_ no longer fits; the arrow dialog needs its
  // own starting point.
  const std::string before = streamOf(*box_);
  {
    TDepFlecheForm arrow(*box_, *seq_, 0);
    ASSERT_GT(arrow.Tb->maximum(), 0);
    EXPECT_EQ(arrow.Tb->value(), arrow.Tb->maximum());  // the arrow stands on the last point
    // Position v of the slider gives Head = 2 * (v + 1): 0 gives 2 and 1 gives 4. The change
    // reaches the link at once, while the dialog is still open.
    arrow.Tb->setValue(0);
    EXPECT_EQ(seq_->Link[0]->Head, 2);
    arrow.Tb->setValue(1);
    EXPECT_EQ(seq_->Link[0]->Head, 4);
  }
  box_->Undo();  // one snapshot for the whole dialog
  EXPECT_EQ(streamOf(*box_), before);
}

TEST_F(ModuleDialogs, DoubleClickOnTheSurfaceOpensTheModuleDialog) {
  TFlowCanvas canvas(*box_);
  canvas.resize(800, 600);
  canvas.show();
  // The decision stands at 700, below what a 600-high canvas shows at first, so the page is
  // scrolled before the click.
  canvas.scrollToPage(0, 600);
  // The area actually shown is read back, as the scroll bars may stop short of the place asked
  // for; subtracting its corner turns page coordinates into view coordinates.
  const QRect page = canvas.visiblePage();
  const QPoint at(test_->CenterX() - page.left(), test_->Middle() - page.top());
  bool opened = false;
  // Set up before the double click, because the dialog opens and closes inside mouseDClick. Its
  // condition "x>0" shows that the module under the pointer was the one opened.
  WhenShown<TDescTestForm> answerer([&](TDescTestForm* f) {
    opened = fromQ(f->edCond->text()) == "x>0";
    QTest::mouseClick(f->bAnnul, Qt::LeftButton);
  });
  QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(opened);
}

TEST_F(ModuleDialogs, LockedModuleDoesNotOpen) {
  // The lock is one bit added to Kind, so it is set with an OR that keeps the rest. The refusal
  // comes as a message and no dialog appears.
  test_->Kind |= kKindLocked;
  EXPECT_FALSE(OpenModuleDialog(*box_, test_, nullptr));
  EXPECT_EQ(messages_.shown().size(), 1u);
}

TEST_F(ModuleDialogs, PrintsOnePdfPageAtEachScaleAndCloseUndoesMoves) {
  box_->PrinterPresent = true;
  TPPrintForm form(*box_, 0, 0);
  EXPECT_EQ(box_->Zoom, 4);
  // Choosing another printer changes the page size in the box, from the fixture's page to more
  // than 9000 wide.
  form.rgImprim.back()->click();  // the PDF printer
  EXPECT_GT(box_->PageWidth, 9000);
  for (int scale = 0; scale < 3; ++scale) {
    form.rgEchelle[static_cast<size_t>(scale)]->click();
    // The scales 0, 1 and 2 show at zoom 5, 4 and 3, a lower number drawing larger.
    EXPECT_EQ(box_->Zoom, 5 - scale);
    const std::string pdf = dir_.file("p" + std::to_string(scale) + ".pdf");
    form.setPdfFile(QString::fromStdString(pdf));
    ASSERT_TRUE(form.print());
    EXPECT_EQ(box_->Zoom, 5 - scale);  // back to the preview
    ASSERT_GT(std::filesystem::file_size(pdf), 0u);
    // Only the checks made with pdfinfo are skipped without it; printing, the zoom and the file
    // size are still checked at each scale.
    if (!std::filesystem::exists("/usr/bin/pdfinfo")) continue;  // poppler-utils not installed
    const ToolRun info = runProgram("/usr/bin/pdfinfo", {pdf});
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
  }
  // Moves the drawing on the page, so that closing has something to take back.
  QTest::mousePress(form.position[0], Qt::LeftButton);
  QTest::mouseRelease(form.position[0], Qt::LeftButton);
  QTest::mouseClick(form.bClose, Qt::LeftButton);
  EXPECT_EQ(box_->Zoom, 2);
  EXPECT_EQ(box_->Pbx().PrintScale, 0);
  // 9900 by 14000 is twice the 4950 by 7000 given to the box in SetUp. With that size put back by
  // hand, any difference left in the bytes would come from the dialog.
  box_->PageWidth = 9900;  // the printer's page size stays after closing
  box_->PageHeight = 14000;
  EXPECT_EQ(streamOf(*box_), opened_);
}

// Opening the print dialog and closing it changes nothing: no undo step is left and no
// redo brings the preview back.
TEST_F(ModuleDialogs, LookingAtThePrintDialogLeavesNoUndoStep) {
  const uint8_t undo = box_->UndoIndex;
  // Covers both ways out: the close button, and the destruction of the form with no button
  // pressed.
  for (bool closeButton : {true, false}) {
    {
      TPPrintForm form(*box_, 0, 0);
      if (closeButton) QTest::mouseClick(form.bClose, Qt::LeftButton);
    }
    EXPECT_EQ(box_->UndoIndex, undo) << closeButton;
    // A RedoLimit equal to the undo position means that there is nothing to redo.
    EXPECT_EQ(box_->RedoLimit, undo) << closeButton;
    EXPECT_FALSE(box_->Pbx().Modified) << closeButton;
    EXPECT_EQ(streamOf(*box_), opened_);
  }
}

TEST_F(ModuleDialogs, DrawingPropertiesApplyAtOnceAndUndoAsOne) {
  {
    TOrgaPropForm form(*box_, 0, 0);
    EXPECT_EQ(form.tbGrille->value(), 1);
    EXPECT_EQ(form.tbFleche->value(), 2);
    // Each slider acts on the document at once, which is why the box is checked while the form is
    // still open.
    form.tbWF->setValue(7);
    EXPECT_EQ(form.previewWidth(), 169);
    EXPECT_EQ(box_->ModuleWidth, 652);
    form.tbHF->setValue(2);
    EXPECT_EQ(form.previewHeight(), 59);
    form.tbGrille->setValue(8);
    EXPECT_EQ(box_->Grid, 0xFFFFFFu);
    form.cbOmbrage->click();
    // Only the shading bit is tested, so the other bits of Background do not matter here.
    EXPECT_EQ(box_->Background & 4, 4);
    QTest::mouseClick(form.bFermer, Qt::LeftButton);
  }
  // Width, height, grid and shading were changed one after the other, yet a single undo must take
  // back all four.
  box_->Undo();
  EXPECT_EQ(streamOf(*box_), opened_);
}

}  // namespace
