// Modules placed on the page: the placement buttons, skeletons and special modules completed
// by the timer through their dialog, the modules of builders and of the dedicated-modules
// bank, interrupt routines, titles typed first, and routing or saving while a module still
// follows the pointer.
#include "main_form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include "builders/builder.h"
#include "builders/forms/port_loop_form.h"
#include "builders/forms/port_panels.h"
#include "builders/port_loop_code.h"
#include "codegen/forms/dedies_form.h"
#include "codegen/toolchain.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/figure_geometry.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/placement.h"
#include "flowchart/structure_check.h"
#include "flowchart/surface_editor.h"
#include "flowchart/undo.h"
#include "platform/codec.h"
#include "shell/editing_rules.h"
#include "shell/message_panel.h"

namespace {

// A bank of dedicated modules holds one controller's modules: after a change of toolchain the
// window asks for a bank again instead of showing the previous controller's.
TEST_F(MainFormTest, TheDedicatedModulesBankIsChosenAgainForAnotherToolchain) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  const auto open = [&](const char* bank) {
    int asked = 0;
    WhenShown<QFileDialog> chooser([&](QFileDialog* d) {
      ++asked;
      d->selectFile(QString::fromStdString(root + "ModulesDedies/" + bank));
      static_cast<QDialog*>(d)->accept();
    });
    form.bDediesClick(false);
    form.dediesForm()->hide();
    return asked;
  };
  EXPECT_EQ(open("ATmega32.ded"), 1);
  EXPECT_EQ(open("ATmega32.ded"), 0);  // the same toolchain keeps its bank
  Config.ToolchainIni.assign(root + "Filieres/C PIC16F877A SDCC.ini");
  ASSERT_GT(form.GetFiliere(), 0);
  EXPECT_EQ(open("PIC16F877A.ded"), 1);
  // Left open, the window goes when another controller is chosen (the options change it).
  form.dediesForm()->show();
  Config.ToolchainIni.assign(root + "Filieres/C Atmel ATmega32 avr-gcc.ini");
  QElapsedTimer clock;
  clock.start();
  while (form.dediesForm()->isVisible() && clock.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_FALSE(form.dediesForm()->isVisible());
  EXPECT_EQ(open("ATmega32.ded"), 1);
}

// The sequence dialog's "Implanter un nouveau sous-programme" reaches the window: it asks
// the name, the new start module follows the mouse, and the name waits for the dialog's
// call line; a right click drops the placement and the name with it.
TEST_F(MainFormTest, TheSequenceDialogCanPlantANewSubProgram) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TOBox& box = form.activeTab()->box();
  ASSERT_TRUE(static_cast<bool>(ModuleDialogServices().plantSubProgram));
  {
    ScriptedAnswers answers({"Clignoter"});
    ModuleDialogServices().plantSubProgram();
  }
  EXPECT_EQ(box.PendingTitle, "Clignoter");
  ASSERT_NE(box.DroppedModule, nullptr);
  EXPECT_EQ(box.DroppedModule->Typ, ftStart);
  EXPECT_EQ(box.DroppedModule->Title, "Clignoter");
  EXPECT_EQ(box.DroppedModule->Kind & kKindNatureMask, snSubProgram);
  TFlowCanvas* view = form.activeTab()->view;
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(300, 120));
  EXPECT_EQ(box.DroppedModule, nullptr);
  EXPECT_TRUE(box.PendingTitle.empty());
  form.Toutfermer1Click();
}

// The first module button with no page open makes the page and its start module; a special
// module button then places its module at the insertion point, completed as its kind asks.
TEST_F(MainFormTest, PlacementButtonsMakeThePageAndPlaceSpecialModules) {
  TMainForm form;
  start(form);
  Config.AutoDebut = 1;
  trigger(form, "bDebut");
  ASSERT_EQ(form.pageCount(), 1);
  TOBox& box = form.activeTab()->box();
  ASSERT_EQ(box.ModuleCount(), 1);
  EXPECT_EQ(box.Module(0)->Typ, ftStart);
  EXPECT_EQ(box.Module(0)->Left, 200);
  EXPECT_EQ(box.Module(0)->Top, 40);
  trigger(form, "bEntrer");
  ASSERT_GE(box.ModuleCount(), 2);
  EXPECT_EQ(box.Module(1)->Title, "Lecture du\r\nport");
  EXPECT_EQ(box.Module(1)->Look, flInputOutput);
  EXPECT_EQ(box.Module(0)->DownStream[0], box.Module(1));  // linked automatically
  form.activeTab()->box().Pbx().Modified = false;
  form.Toutfermer1Click();
}

TEST_F(MainFormTest, SkeletonButtonsPlaceTheirCodeOrNothingWhenCancelled) {
  TMainForm form;
  start(form);
  form.NewClick();
  TOBox& box = form.activeTab()->box();
  LangChar = 'c';
  {
    ScriptedAnswers answers{"Aucune"};
    trigger(form, "bIter");
    EXPECT_EQ(box.ModuleCount(), 0);
  }
  {
    ScriptedAnswers answers{"While .. "};
    trigger(form, "bIter");
    ASSERT_EQ(box.ModuleCount(), 1);
    EXPECT_EQ(box.Module(0)->Text, "while (i <= 10)\r\n{\r\n  i++ ;\r\n}");
    EXPECT_EQ(box.Module(0)->Title, "Boucle 1");
    EXPECT_EQ(box.DroppedModule, box.Module(0));  // it follows the pointer until dropped
    form.activeTab()->view->editor().CancelGesture();
  }
  LangChar = 'p';
  {
    ScriptedAnswers answers{"Moteur"};
    trigger(form, "bSP");
    ASSERT_NE(box.DroppedModule, nullptr);
    EXPECT_EQ(box.DroppedModule->Typ, ftStart);
    EXPECT_EQ(box.DroppedModule->Kind & kKindNatureMask, snSubProgram);
    EXPECT_EQ(box.DroppedModule->Text, "Procedure Moteur()\r\nBegin\r\n\r\nEnd;");
    form.activeTab()->view->editor().CancelGesture();
  }
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// The timer completes the special modules through their dialog: an iteration begin with
// its end placed and linked, a port read whose variable gets declared.
TEST_F(MainFormTest, TheSpecialModuleDialogWritesTheModulesCode) {
  TMainForm form;
  start(form);
  Config.ToolchainIni.assign(root + "Filieres/C Atmel ATmega32 avr-gcc.ini");
  Config.AutoDebut = 1;
  trigger(form, "bDebut");
  TOBox& box = form.activeTab()->box();
  ASSERT_EQ(LangChar, 'c');
  trigger(form, "bDebIt");
  ASSERT_EQ(box.PendingDrop, 'd');
  TFigure* begin = box.PendingModule;
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(box.PendingNote, nullptr);
  const int before = box.ModuleCount();  // start, begin, annotation
  form.specialDialogHook = [](QDialog& d) {
    auto* dialog = static_cast<TSpecialForm*>(&d);
    QTimer::singleShot(0, dialog, [dialog]() {
      EXPECT_EQ(fromQ(dialog->windowTitle()), "Caractériser le début d'itération");
      // It opens on a loop run at least once, for ever.
      EXPECT_EQ(dialog->rgIt->checkedId(), itDecisionLast);
      EXPECT_EQ(dialog->rgCond->checkedId(), icForever);
      EXPECT_TRUE(dialog->edCond->isHidden());
      dialog->rgIt->button(itDecisionLast)->click();
      dialog->rgCond->button(icLeaveIf)->click();
      dialog->edCond->setText(QStringLiteral("n > 3"));
      dialog->bImpIt->click();
      dialog->cbFinAuto->setChecked(true);
      dialog->cbLier->setChecked(true);
      dialog->bOk->click();
    });
  };
  form.PendingDropDuty();
  EXPECT_EQ(box.PendingDrop, 0);
  EXPECT_EQ(begin->Text, "do\r\n{\r\n");
  EXPECT_EQ(begin->Title, "Début d'itération\r\nRépéter..");
  ASSERT_EQ(box.ModuleCount(), before);  // the annotation went, the loop's end came
  TFigure* end = begin->DownStream[0];
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->Look, flIterationEnd);
  EXPECT_EQ(end->Title, "Fin de do..while");
  EXPECT_EQ(end->Text, "}\r\nwhile(!(n > 3));");
  EXPECT_EQ(end->Top, begin->Top + 3 * begin->Height);

  // A port read: pins 0 and 2 of port B masked by AND into x, declared on the way.
  box.CurrentModule = end;
  box.InsertPoint = {static_cast<uint16_t>(end->CenterX()), static_cast<uint16_t>(end->Top + end->Height + 50)};
  trigger(form, "bEntrer");
  ASSERT_EQ(box.PendingDrop, 'e');
  TFigure* read = box.PendingModule;
  messages.queueAnswers({true});
  form.specialDialogHook = [](QDialog& d) {
    auto* dialog = static_cast<TSpecialForm*>(&d);
    QTimer::singleShot(0, dialog, [dialog]() {
      dialog->cbPorts->setCurrentIndex(1);
      emit dialog->cbPorts->activated(1);
      EXPECT_EQ(fromQ(dialog->mmTitre->toPlainText()), "Lecture du\nport B");
      EXPECT_EQ(fromQ(dialog->cbVarConst->currentText()), "ImagePINB");
      dialog->PortsPanel2->ClickPin(0);
      dialog->PortsPanel2->ClickPin(2);
      dialog->rgQuoi->button(paAnd)->click();
      EXPECT_EQ(fromQ(dialog->masqueLab->text()), "0 0 0 0 0 X 0 X ");
      dialog->cbVarConst->setEditText(QStringLiteral("x"));
      ASSERT_TRUE(dialog->bAjouter2->isEnabled());
      dialog->bAjouter2->click();
      dialog->bClose->click();  // the annotation stays
    });
  };
  form.PendingDropDuty();
  EXPECT_EQ(read->Text, "x = PINB & 0x05;\r\n");
  EXPECT_EQ(read->Title, "Lecture du\r\nport B");
  EXPECT_TRUE(asked(1, "Une variable \"x\" est utilisée."));
  ASSERT_NE(MainStartModule(box), nullptr);
  EXPECT_EQ(MainStartModule(box)->Text.rfind("G char x;\r\n", 0), 0u) << MainStartModule(box)->Text;
  bool noteKept = false;
  for (int i = 0; i < box.ModuleCount(); ++i)
    noteKept = noteKept || (box.Module(i)->Typ == ftAnnotation && box.Module(i)->Text == "x = PINB & 0x05;\r\n");
  EXPECT_TRUE(noteKept);
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// A loop begin already linked onward (put into the link from start to end) gets its end in
// that link, below it, linked even without "Lier"; a module dropped past the page's right
// edge stays on the page.
TEST_F(MainFormTest, AnAutomaticLoopEndGoesIntoTheLinkBelowItsBegin) {
  TMainForm form;
  start(form);
  Config.ToolchainIni.assign(root + "Filieres/C Atmel ATmega32 avr-gcc.ini");
  Config.AutoDebut = 1;
  trigger(form, "bDebut");
  TOBox& box = form.activeTab()->box();
  trigger(form, "bDebIt");
  TFigure* begin = box.PendingModule;
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(box.Pbx().NewFigure(ftEnd), nullptr);
  TFigure* fin = box.DroppedModule;
  ASSERT_TRUE(PlaceFigure(box, false, TPagePoint{static_cast<uint16_t>(begin->Left),
                                                 static_cast<uint16_t>(begin->Bottom() + 40)}));
  ASSERT_TRUE(box.RouteLink(begin, fin, 0));
  form.specialDialogHook = [](QDialog& d) {
    auto* dialog = static_cast<TSpecialForm*>(&d);
    QTimer::singleShot(0, dialog, [dialog]() {
      dialog->bImpIt->click();
      dialog->cbFinAuto->setChecked(true);
      dialog->cbLier->setChecked(false);
      dialog->bOk->click();
    });
  };
  form.PendingDropDuty();
  TFigure* end = begin->DownStream[0];
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->Look, flIterationEnd);
  EXPECT_EQ(end->Title, "Fin de do..while");
  EXPECT_EQ(end->DownStream[0], fin);
  // Three module heights below the begin, room for the body between them.
  EXPECT_GE(end->Top, begin->Top + 3 * begin->Height);
  EXPECT_LT(end->Top, begin->Top + 3 * begin->Height + ((box.ModuleHeight + 40) >> box.Zoom));
  EXPECT_GE(fin->Top, end->Bottom());
  // What is placed next goes into the loop, between its begin and its end.
  EXPECT_EQ(box.CurrentModule, begin);
  ASSERT_TRUE(InsertIntoLinkBelow(box, *box.CurrentModule, ftSequence));
  TFigure* body = box.CurrentModule;
  EXPECT_EQ(begin->DownStream[0], body);
  EXPECT_EQ(body->DownStream[0], end);
  EXPECT_EQ(end->DownStream[0], fin);
  EXPECT_LE(body->Bottom(), end->Top);

  ASSERT_NE(box.Pbx().NewFigure(ftSequence), nullptr);
  TFigure* dropped = box.DroppedModule;
  ASSERT_TRUE(PlaceFigure(box, false, std::nullopt, TPagePoint{65000, 200}));
  EXPECT_LE(dropped->Left + dropped->Width, box.PageWidth >> box.Zoom);
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// Modules dropped by an application builder or from the dedicated modules take their code
// on the timer's next turn; a module gone meanwhile leaves the mark in place.
TEST_F(MainFormTest, TheTimerCompletesBuilderAndDedicatedModules) {
  TMainForm form;
  start(form);
  form.NewClick();
  TOBox& box = form.activeTab()->box();
  TFigure* a = box.Pbx().NewFigure(ftSequence);
  TFigure* b = box.Pbx().NewFigure(ftSequence);
  int reopened = 0;
  form.builderHook = [&reopened](int which) { reopened = which; };
  form.BuilderToReopen = 2;
  form.PendingModuleTitle = "Init ports";
  form.PendingModuleText = "\r\n// ports\r\nDDRB = 0x0F; // sorties\r\n";
  box.PendingDrop = '0';
  box.PendingModule = a;
  form.PendingDropDuty();
  EXPECT_EQ(reopened, 2);
  EXPECT_EQ(a->Title, "Init ports");
  EXPECT_EQ(a->Text, "\r\n// ports\r\nDDRB = 0x0F; // sorties\r\n");
  EXPECT_EQ(a->Hint.rfind("DDRB = 0x0F;", 0), 0u) << a->Hint;
  EXPECT_EQ(box.PendingDrop, 0);

  bool unselected = false;
  form.dedicatedChoiceHook = []() {
    return std::optional<TMainForm::TDedicatedChoice>({"Capteur ?", "PINB & 1", 8});
  };
  form.dedicatedUnselectHook = [&unselected]() { unselected = true; };
  box.PendingDrop = '1';
  box.PendingModule = b;
  form.PendingDropDuty();
  EXPECT_EQ(b->Typ, ftDecision);
  EXPECT_EQ(b->Title, "Capteur ?");
  EXPECT_EQ(b->Text, "PINB & 1");
  EXPECT_TRUE(unselected);

  box.PendingDrop = '1';
  box.PendingModule = a;
  box.Pbx().DestroyFigure(a);
  unselected = false;
  form.PendingDropDuty();
  EXPECT_EQ(box.PendingDrop, '1');
  EXPECT_FALSE(unselected);
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// A builder's initialisation entry placed by hand follows the pointer and the builder steps
// aside; an interrupt routine placed meanwhile stands beside and leaves the module to the
// pointer, which the next click drops. Saving at every stage writes placed modules only.
TEST_F(MainFormTest, BuilderEntriesAndSavesDuringAPlacementKeepTheModuleFollowingThePointer) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TTab* tab = form.activeTab();
  TOBox& box = tab->box();
  TSurfaceEditor& editor = tab->view->editor();
  int reopened = 0;
  form.builderHook = [&reopened](int kind) { reopened = kind; };
  const int placed = box.ModuleCount();
  TFigure* linkedOnward = nullptr;
  for (int i = 0; i < box.ModuleCount() && !linkedOnward; ++i)
    if (box.Module(i)->Typ == ftSequence && box.Module(i)->DownStream[0]) linkedOnward = box.Module(i);
  ASSERT_NE(linkedOnward, nullptr);
  box.CurrentModule = linkedOnward;
  box.InsertPoint = {ClampCoord(linkedOnward->CenterX()), ClampCoord(int64_t{linkedOnward->Bottom()} + 25)};
  const auto savedModules = [&]() {
    box.Pbx().Modified = true;
    EXPECT_TRUE(form.Save1Click());
    TOBox read(TPrinterPage{4950, 7000});
    EXPECT_TRUE(read.LoadFromFile(dir.file("p/moteur.alm"), {}));
    return read.ModuleCount();
  };

  TBuilderPlacement init;
  init.action = TBuilderPlacement::SequenceModule;
  init.automatic = false;
  init.title = "Timer1";
  init.text = "TCCR1B = 0x0B;";
  EXPECT_TRUE(form.PlaceBuilderItem(init, 1));
  ASSERT_EQ(editor.mode(), TSurfaceEditor::Mode::Placing);
  TFigure* following = box.DroppedModule;
  ASSERT_NE(following, nullptr);
  EXPECT_EQ(savedModules(), placed);

  TBuilderPlacement routine;
  routine.action = TBuilderPlacement::StartModule;
  routine.name = "Timer1_CmpA";
  routine.vector = "7";
  routine.text = "// rien";
  routine.last = true;
  EXPECT_FALSE(form.PlaceBuilderItem(routine, 1));
  EXPECT_EQ(box.DroppedModule, following);
  EXPECT_EQ(savedModules(), placed + 3);
  // A second entry by hand waits for the drop of the first.
  TBuilderPlacement byHand = init;
  byHand.automatic = false;
  EXPECT_FALSE(form.PlaceBuilderItem(byHand, 1));
  EXPECT_EQ(box.DroppedModule, following);

  editor.Move({4000, 3000});
  editor.Press({4000, 3000, TButton::Left});
  editor.Release({4000, 3000, TButton::Left});
  EXPECT_EQ(editor.mode(), TSurfaceEditor::Mode::Idle);
  EXPECT_TRUE(following->Visible);
  form.PendingDropDuty();
  EXPECT_EQ(following->Title, "Timer1");
  EXPECT_EQ(reopened, 1);
  EXPECT_EQ(savedModules(), placed + 4);

  // A module gone from under the pointer: the click ends the placement and places nothing.
  ASSERT_TRUE(editor.BeginPlacing(ftSequence));
  box.DroppedModule = nullptr;
  editor.Press({4000, 4000, TButton::Left});
  EXPECT_EQ(editor.mode(), TSurfaceEditor::Mode::Idle);
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// A builder's interrupt routine is one undo step of its own, and a vector gets one routine:
// placed again, it is refused with a word and the page keeps what it had.
TEST_F(MainFormTest, AnInterruptRoutineIsOneUndoStepAndIsPlacedOncePerVector) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TOBox& box = form.activeTab()->box();
  form.builderHook = [](int) {};
  const int before = box.ModuleCount();
  auto titled = [&box](const std::string& title) {
    for (int i = 0; i < box.ModuleCount(); ++i)
      if (box.Module(i)->Title == title) return true;
    return false;
  };
  // The module placed just before the routine, as its own step.
  PushUndo(box);
  ASSERT_NE(box.Pbx().NewFigure(ftSequence), nullptr);
  box.DroppedModule->Title = "Juste avant";
  ASSERT_TRUE(PlaceFigure(box, false, TPagePoint{40, 2000}));

  TBuilderPlacement routine;
  routine.action = TBuilderPlacement::StartModule;
  routine.name = "Timer1_CmpA";
  routine.vector = "TIMER1_COMPA_vect";
  routine.text = "// rien";
  EXPECT_FALSE(form.PlaceBuilderItem(routine, 1));
  EXPECT_EQ(box.ModuleCount(), before + 4);
  EXPECT_EQ(InterruptVectorsOnPage(box), std::vector<std::string>{"TIMER1_COMPA_vect"});
  box.Undo();
  EXPECT_EQ(box.ModuleCount(), before + 1);
  EXPECT_TRUE(titled("Juste avant"));
  EXPECT_TRUE(InterruptVectorsOnPage(box).empty());

  EXPECT_FALSE(form.PlaceBuilderItem(routine, 1));
  EXPECT_EQ(box.ModuleCount(), before + 4);
  messages.clear();
  EXPECT_FALSE(form.PlaceBuilderItem(routine, 1));
  EXPECT_TRUE(asked(2, "La routine d'interruption \"Timer1_CmpA\" est déjà placée"));
  EXPECT_EQ(box.ModuleCount(), before + 4);
  EXPECT_EQ(InterruptVectorsOnPage(box).size(), 1u);
  // Another vector still gets its own.
  routine.name = "Timer0_Ovf";
  routine.vector = "TIMER0_OVF_vect";
  EXPECT_FALSE(form.PlaceBuilderItem(routine, 1));
  EXPECT_EQ(box.ModuleCount(), before + 7);
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// A builder's module following the pointer is not part of the flowchart yet: routing (F9)
// gives the program of the placed modules without a word about it, and the module still
// follows the pointer afterwards.
TEST_F(MainFormTest, RoutingDuringAPlacementLeavesTheModuleFollowingThePointer) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TOBox& box = form.activeTab()->box();
  TSurfaceEditor& editor = form.activeTab()->view->editor();
  form.builderHook = [](int) {};
  trigger(form, "Router1");
  const std::string placedOnly = fromQ(form.edAlgo()->text());
  ASSERT_NE(placedOnly.find("main"), std::string::npos) << placedOnly;
  const int modules = box.ModuleCount();
  TBuilderPlacement byHand;
  byHand.action = TBuilderPlacement::SequenceModule;
  byHand.title = "Timer1";
  byHand.text = "TCCR1B = 0x0B;";
  ASSERT_TRUE(form.PlaceBuilderItem(byHand, 1));
  TFigure* following = box.DroppedModule;
  ASSERT_EQ(editor.mode(), TSurfaceEditor::Mode::Placing);
  messages.clear();
  trigger(form, "Router1");
  EXPECT_EQ(fromQ(form.edAlgo()->text()), placedOnly);
  for (const std::string& text : form.errorPanel()->Texts()) EXPECT_EQ(text.find("Erreur"), std::string::npos) << text;
  EXPECT_EQ(editor.mode(), TSurfaceEditor::Mode::Placing);
  EXPECT_EQ(box.DroppedModule, following);
  EXPECT_EQ(box.ModuleCount(), modules + 1);
  EXPECT_GE(box.Pbx().IndexOf(following), 0);
  editor.CancelGesture();
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// With "Titres" down, a module placed from the toolbar takes the title typed first; a
// long one goes on two lines; without an answer the module keeps its own.
TEST_F(MainFormTest, PlacedModulesTakeTheTitleTypedFirst) {
  TMainForm form;
  start(form);
  form.NewClick();
  TOBox& box = form.activeTab()->box();
  form.findChild<QAction*>(QStringLiteral("bDirectTitres"))->setChecked(true);
  const struct {
    std::vector<const char*> answers;
    const char* title;  // nullptr: the module's default title
  } cases[] = {
      {{"Lire le capteur de niveau"}, "Lire\r\nle capteur de niveau"},
      {{"Afficher"}, "Afficher"},
      {{}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title ? c.title : "(annulé)");
    ScriptedAnswers answers{};
    for (const char* a : c.answers) QueueAnswer(a);
    form.bFigMouseDown(ftSequence, false);
    TFigure* placed = box.DroppedModule;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Typ, ftSequence);
    if (c.title)
      EXPECT_EQ(placed->Title, c.title);
    else
      EXPECT_FALSE(placed->Title.empty());
    form.activeTab()->view->editor().CancelGesture();
  }
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

}  // namespace
