// Structures put on the page: from the algorithm dialog, the structure buttons and the
// macrostructure window, under the current module or into a new sub-program, on a link;
// the link keys, the hook of a structure's outputs and the macrostructure window's preview.
#include "main_form_fixture.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

#include "codegen/forms/algo_macro_form.h"
#include "codegen/forms/dedies_form.h"
#include "codegen/forms/macro_form.h"
#include "codegen/macro_insert.h"
#include "codegen/toolchain.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/figure_geometry.h"
#include "flowchart/flowchart_image.h"
#include "flowchart/flowchart_stream.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/link_routing.h"
#include "flowchart/macro.h"
#include "flowchart/module_markers.h"
#include "flowchart/placement.h"
#include "flowchart/surface_editor.h"
#include "platform/codec.h"

namespace {

// "Structure depuis algorithme": the loop described in the dialog is put under the module
// chosen on the page, its members titled from the algorithm, and the page routes it.
TEST_F(MainFormTest, TheStructureFromTheAlgorithmDialogIsInsertedAndRouted) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TOBox& box = form.activeTab()->box();
  const int before = box.ModuleCount();
  TFigure* init = FindModule(box, "Initialiser", 255);
  ASSERT_NE(init, nullptr);
  TFigure* next = init->DownStream[0];
  box.CurrentModule = init;
  box.InsertPoint = {static_cast<uint16_t>(init->CenterX()), static_cast<uint16_t>(init->Bottom() + 30)};
  form.algoMacroDialogHook = [](QDialog& d) {
    auto* dialog = static_cast<TAlgoMacroForm*>(&d);
    QTimer::singleShot(0, dialog, [dialog]() {
      dialog->SmClick(4);  // "Tant_que .. Faire .."
      dialog->SmClick(2);
      dialog->cbExemplesChange(0);
      dialog->SmClick(3);
      dialog->cbExemplesChange(0);
      ASSERT_TRUE(dialog->bOk->isEnabled());
      dialog->bOk->click();
    });
  };
  trigger(form, "bAlgoMacro");
  ASSERT_EQ(box.ModuleCount(), before + 2);
  TFigure* head = init->DownStream[0];
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->Structure.substr(1), "A6");
  EXPECT_EQ(head->DownStream[1], next);
  TFigure* body = head->DownStream[0];
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Title, "Allumer la\r\nlampe");  // wrapped at 16 columns
  EXPECT_EQ(body->DownStream[0], head);
  trigger(form, "Router1");
  const std::string program = fromQ(form.edAlgo()->text());
  EXPECT_NE(program.find("while(A_A)"), std::string::npos) << program;
  form.findChild<QAction*>(QStringLiteral("Defaire1"))->trigger();
  EXPECT_EQ(box.ModuleCount(), before);
  form.Toutfermer1Click();
}

// With no module chosen, the structure waits for a click and goes where the user clicked.
TEST_F(MainFormTest, TheStructureFromTheAlgorithmDialogGoesWhereTheUserClicks) {
  TMainForm form;
  start(form);
  form.resize(1200, 800);
  form.show();
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TOBox& box = form.activeTab()->box();
  box.CurrentModule = nullptr;
  box.InsertPoint = {};
  const int before = box.ModuleCount();
  form.algoMacroDialogHook = [](QDialog& d) {
    auto* dialog = static_cast<TAlgoMacroForm*>(&d);
    QTimer::singleShot(0, dialog, [dialog]() {
      dialog->SmClick(3);  // "Si .. Alors .. Sinon .."
      dialog->SmClick(2);
      dialog->cbExemplesChange(0);
      dialog->SmClick(3);
      dialog->cbExemplesChange(0);
      dialog->SmClick(5);
      dialog->cbExemplesChange(1);
      dialog->bOk->click();
    });
  };
  trigger(form, "bAlgoMacro");
  EXPECT_EQ(box.ModuleCount(), before);  // nothing until the click
  TFlowCanvas* view = form.activeTab()->view;
  const QRect visible = view->visiblePage();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(300, 120));
  QApplication::processEvents();
  ASSERT_GT(box.ModuleCount(), before);
  TFigure* head = box.Module(before);
  for (int i = before; i < box.ModuleCount(); ++i)
    if (StructChar(*box.Module(i), 2) == 'A') head = box.Module(i);
  EXPECT_EQ(head->Structure.substr(1), "A2");  // with its "Sinon" action
  int32_t left = INT32_MAX, top = INT32_MAX, right = 0;
  for (int i = before; i < box.ModuleCount(); ++i) {
    left = std::min(left, box.Module(i)->Left);
    top = std::min(top, box.Module(i)->Top);
    right = std::max(right, box.Module(i)->Left + box.Module(i)->Width);
  }
  EXPECT_NEAR(top, visible.top() + 120, 40);
  EXPECT_LE(left, visible.left() + 300);
  EXPECT_GE(right, visible.left() + 300);
  form.Toutfermer1Click();
}

// With "A placer dans le sous-programme" ticked the structure goes into a new sub-program
// named in the dialog, and a call of it takes its place in the flow.
TEST_F(MainFormTest, TheStructureCanGoIntoASubProgramCalledFromTheFlow) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TOBox& box = form.activeTab()->box();
  TFigure* init = FindModule(box, "Initialiser", 255);
  ASSERT_NE(init, nullptr);
  TFigure* next = init->DownStream[0];
  box.CurrentModule = init;
  box.InsertPoint = {static_cast<uint16_t>(init->CenterX()), static_cast<uint16_t>(init->Bottom() + 30)};
  form.algoMacroDialogHook = [](QDialog& d) {
    auto* dialog = static_cast<TAlgoMacroForm*>(&d);
    QTimer::singleShot(0, dialog, [dialog]() {
      dialog->SmClick(5);  // "Répéter .. Tant_que .."
      dialog->SmClick(3);
      dialog->cbExemplesChange(0);
      dialog->SmClick(4);
      dialog->cbExemplesChange(0);
      dialog->cbSP->setChecked(true);
      dialog->edSProg->setText(QStringLiteral("Attente"));
      dialog->bOk->click();
    });
  };
  trigger(form, "bAlgoMacro");
  TFigure* call = init->DownStream[0];
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->Title, "Appeler\r\nAttente");
  EXPECT_EQ(call->Text, "Attente() ;");
  EXPECT_EQ(call->Look, 2);
  EXPECT_EQ(call->DownStream[0], next);
  trigger(form, "Router1");
  const std::string program = fromQ(form.edAlgo()->text());
  EXPECT_NE(program.find("Attente() ;"), std::string::npos) << program;
  EXPECT_NE(program.find("Attente(void)"), std::string::npos) << program;
  EXPECT_NE(program.find("while(A_B);"), std::string::npos) << program;
  form.Toutfermer1Click();
}

// Over an insertion point, P inserts a call of a new sub-program and M a call of a new
// sub-program holding a structure; the macrostructure buttons place at the insertion point
// or at the next click; the wheel on the empty page zooms once per pointer move.
TEST_F(MainFormTest, LinkKeysMacrostructureButtonsAndWheel) {
  TMainForm form;
  start(form);
  form.NewClick();
  LangChar = 'c';
  TOBox& box = form.activeTab()->box();
  QWidget* page = form.activeTab()->view->viewport();
  auto add = [&box](uint8_t type, const char* title, uint16_t x, uint16_t y) {
    TFigure* m = box.Pbx().NewFigure(type);
    PlaceFigure(box, false, TPagePoint{x, y});
    m->Title = title;
    return m;
  };
  TFigure* a = add(ftSequence, "A", 100, 100);
  TFigure* b = add(ftSequence, "B", 100, 180);
  TFigure* end = add(ftEnd, "FinA", 100, 260);
  ASSERT_TRUE(box.RouteLink(a, b, 0));
  ASSERT_TRUE(box.RouteLink(b, end, 0));
  auto pointAt = [&box](uint16_t x, uint16_t y) {
    box.Pbx().LinkPixel = {x, y};
    FindLinkAt(box, {x, y}, true);
    box.Pbx().InsertCursor = true;
  };
  {
    ScriptedAnswers answers{"Moteur"};
    pointAt(148, 150);
    QTest::keyClick(page, Qt::Key_P);
    TFigure* call = a->DownStream[0];
    ASSERT_NE(call, b);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->DownStream[0], b);
    EXPECT_EQ(call->Look, flCall);
    EXPECT_EQ(call->Text, "Moteur();");
    EXPECT_EQ(call->Title, "Appel de\r\nMoteur");
    ASSERT_NE(box.DroppedModule, nullptr);  // the sub-program's start follows the pointer
    EXPECT_EQ(box.DroppedModule->Typ, ftStart);
    form.activeTab()->view->editor().CancelGesture();
  }
  {
    // M: the macrostructure window in its sub-program mode chooses the structure and names
    // the sub-program; the call goes into the link.
    bool subProgramMode = false;
    form.macroDialogHook = [&subProgramMode](TMacroForm& dialog) {
      subProgramMode = fromQ(dialog.bImplanter->text()) == "  Valider" && fromQ(dialog.edSP->text()) == "MacroSousProg";
      for (int i = 0; i < dialog.MacList->count(); ++i)
        if (fromQ(dialog.MacList->item(i)->text()) == "6 Tant que") dialog.MacList->setCurrentRow(i);
      dialog.edSP->setText(toQ("Boucle moteur"));
      dialog.edSPChange();
      dialog.bImplanter->click();
    };
    TFigure* call = a->DownStream[0];
    pointAt(148, static_cast<uint16_t>(call->Top + call->Height + 12));
    const int before = box.ModuleCount();
    const uint8_t undo = box.UndoIndex;
    QTest::keyClick(page, Qt::Key_M);
    form.macroDialogHook = nullptr;
    EXPECT_TRUE(subProgramMode);
    TFigure* second = call->DownStream[0];
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Look, flCall);
    EXPECT_EQ(second->Text, "BoucleMoteur();");
    EXPECT_EQ(second->Title, "Appel de\r\nBoucle moteur");
    EXPECT_GT(box.ModuleCount(), before + 3);  // the call, the start, the structure, the end
    bool named = false;
    for (int i = 0; i < box.ModuleCount(); ++i)
      named = named || (box.Module(i)->Typ == ftStart && box.Module(i)->Title == "Boucle moteur");
    EXPECT_TRUE(named);
    // The sub-program and its call are one undo step (the snapshot before both).
    ASSERT_EQ(box.UndoIndex, undo + 1);
    TOBox earlier(TPrinterPage{box.PageWidth, box.PageHeight});
    std::string why;
    const auto image = ParseFlowchartStream(box.UndoStreams[undo], false, why);
    ASSERT_TRUE(image.has_value()) << why;
    ApplyFlowchartImage(earlier, *image, false, nullptr);
    EXPECT_EQ(earlier.ModuleCount(), before);
  }
  box.Pbx().InsertCursor = false;

  // A structure at the insertion point below the current module, linked after it.
  box.CurrentModule = end;
  box.InsertPoint = {600, 100};
  end->DownStream[0] = nullptr;
  TFigure* upper = add(ftSequence, "Haut", 552, 20);
  box.CurrentModule = upper;
  box.InsertPoint = {static_cast<uint16_t>(upper->CenterX()), static_cast<uint16_t>(upper->Top + upper->Height + 40)};
  box.AutoLinks = true;
  form.bMacMouseDown(6, true);
  TFigure* head = upper->DownStream[0];
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(StructChar(*head, 2), 'A');
  EXPECT_EQ(StructChar(*head, 3), '6');

  // Without an insertion point the next click places it.
  box.InsertPoint = {0, 0};
  const int count = box.ModuleCount();
  form.bMacMouseDown(0, true);
  EXPECT_EQ(box.ModuleCount(), count);
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(300, 400));
  EXPECT_GT(box.ModuleCount(), count);
  EXPECT_EQ(StructChar(*box.CurrentModule, 3), '1');

  // A right click on a structure or module button opens no tool bar menu, which would take
  // the click meant for the page.
  for (const char* name : {"tbModed", "tbFigures"}) {
    auto* bar = form.findChild<QToolBar*>(QString::fromLatin1(name));
    ASSERT_NE(bar, nullptr);
    QAction* placing = nullptr;
    for (QAction* a : bar->actions())
      if (!placing && a->data().isValid() && bar->widgetForAction(a)) placing = a;
    ASSERT_NE(placing, nullptr) << name;
    QWidget* button = bar->widgetForAction(placing);
    bool menuOpened = false;
    QTimer::singleShot(0, [&menuOpened] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        menuOpened = true;
        popup->close();
      }
    });
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &rightClick);
    QApplication::processEvents();
    EXPECT_FALSE(menuOpened) << name;
  }

  // The wheel zooms once until the pointer moves.
  box.CurrentModule = nullptr;
  ASSERT_EQ(box.Zoom, 2);
  EXPECT_TRUE(form.FormMouseWheel(120));
  EXPECT_EQ(box.Zoom, 1);
  form.FormMouseWheel(-120);
  EXPECT_EQ(box.Zoom, 1);
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(page, &move);
  form.FormMouseWheel(-120);
  EXPECT_EQ(box.Zoom, 2);
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// What a drawn flowchart must not show: two modules over each other, or a link running
// through a module that is neither its source nor its target.
std::vector<std::string> layoutFaults(TOBox& box) {
  std::vector<std::string> faults;
  auto inside = [](const TFigure& m, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return std::min(x0, x1) < m.Left + m.Width - 1 && std::max(x0, x1) > m.Left + 1 &&
           std::min(y0, y1) < m.Top + m.Height - 1 && std::max(y0, y1) > m.Top + 1;
  };
  for (int i = 0; i < box.ModuleCount(); ++i) {
    const TFigure& a = *box.Module(i);
    for (int j = 0; j < box.ModuleCount(); ++j) {
      const TFigure& b = *box.Module(j);
      if (j > i && inside(b, a.Left, a.Top, a.Left + a.Width, a.Top + a.Height))
        faults.push_back(a.Title + " sur " + b.Title);
      for (int k = 0; k < 2; ++k) {
        const TLien* link = a.Link[static_cast<size_t>(k)].get();
        if (!link || &b == &a || &b == a.DownStream[static_cast<size_t>(k)]) continue;
        for (int p = 0; p + 1 < link->PointCount(); ++p)
          if (inside(b, link->X(p), link->Y(p), link->X(p + 1), link->Y(p + 1))) {
            faults.push_back("lien " + std::to_string(k) + " de " + a.Title + " dans " + b.Title);
            break;
          }
      }
    }
  }
  return faults;
}

// A main program Debut, A, B, Fin in one column, linked; A and B call A() and B().
struct Chain {
  TFigure *debut, *a, *b, *fin;
};

Chain mainChain(TOBox& box) {
  auto add = [&box](uint8_t type, const char* title, uint16_t x, uint16_t y) {
    TFigure* m = box.Pbx().NewFigure(type);
    PlaceFigure(box, false, TPagePoint{x, y});
    m->Title = title;
    m->Text = type == ftSequence ? std::string(title) + "();" : std::string();
    return m;
  };
  Chain c{add(ftStart, "Debut", 100, 40), add(ftSequence, "A", 100, 140), add(ftSequence, "B", 100, 240),
          add(ftEnd, "Fin", 100, 340)};
  c.debut->Symbol = "main";
  EXPECT_TRUE(box.RouteLink(c.debut, c.a, 0) && box.RouteLink(c.a, c.b, 0) && box.RouteLink(c.b, c.fin, 0));
  return c;
}

// The structure buttons put a structure under the current module, whatever the insertion
// point held, into the flow that went on from it: the modules below make room, and no
// module or link lands on another module. The next structure follows the first one.
TEST_F(MainFormTest, StructureButtonsPlaceUnderTheCurrentModuleClearOfTheOthers) {
  TMainForm form;
  start(form);
  form.NewClick();
  TOBox& box = form.activeTab()->box();
  const Chain chain = mainChain(box);
  TFigure *a = chain.a, *b = chain.b;
  box.AutoLinks = true;
  // A was chosen after something was placed far away: the insertion point is elsewhere.
  box.CurrentModule = a;
  box.InsertPoint = {900, 900};
  form.bMacMouseDown(6, true);  // "Tant que"
  TFigure* loop = a->DownStream[0];
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->Structure.substr(1), "A6");
  EXPECT_EQ(loop->CenterX(), a->CenterX());
  EXPECT_GT(loop->Top, a->Bottom());
  EXPECT_LE(loop->Top - a->Bottom(), 100);
  EXPECT_EQ(loop->DownStream[1], b);
  EXPECT_TRUE(layoutFaults(box).empty()) << ::testing::PrintToString(layoutFaults(box));
  // The current module is now the loop: the alternative goes after the whole loop.
  form.bMacMouseDown(0, true);  // "Alternative simple"
  TFigure* test = loop->DownStream[1];
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->Structure.substr(1), "A1");
  EXPECT_GT(test->Top, loop->Bottom());
  EXPECT_EQ(test->CenterX(), loop->CenterX());
  EXPECT_TRUE(layoutFaults(box).empty()) << ::testing::PrintToString(layoutFaults(box));
  EXPECT_GT(b->Top, test->Bottom());
  trigger(form, "Router1");
  const std::string program = fromQ(form.edAlgo()->text());
  const size_t w = program.find("while(A_A)"), i = program.find("if(B_A)"), after = program.find("B();");
  EXPECT_TRUE(w != std::string::npos && i != std::string::npos && after != std::string::npos && w < i && i < after)
      << program;
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// What a routed flowchart must not hold: a module that the flow neither enters nor leaves.
std::vector<std::string> unlinkedModules(TOBox& box) {
  std::vector<std::string> faults;
  for (int i = 0; i < box.ModuleCount(); ++i) {
    const TFigure& m = *box.Module(i);
    if (m.Typ == ftComment || m.Typ == ftAnnotation) continue;
    const std::string title = FlattenLines(m.Title, " ");
    if (m.Typ != ftEnd && !m.DownStream[0]) faults.push_back(title + " sans sortie");
    if (m.Typ == ftDecision && !m.DownStream[1]) faults.push_back(title + " sans sortie latérale");
    if (m.Typ != ftStart && m.UpStream.Count() == 0) faults.push_back(title + " sans entrée");
  }
  return faults;
}

// The macrostructure window with a name under "Dans le sous-programme" puts the whole
// structure, linked, into a new sub-program beside the flowchart, whose links stay as they
// were; the program routes.
TEST_F(MainFormTest, AStructureForANewSubProgramLeavesTheFlowchartAsItWas) {
  TMainForm form;
  start(form);
  LangChar = 'c';
  const std::string file = dir.file("p/sequence.alt");
  fs::copy_file(root + "Tests/Algo/sequence.alt", file);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(file)));
  TOBox& box = form.activeTab()->box();
  TFigure* init = FindModule(box, "Initialiser", 255);
  TFigure* calc = FindModule(box, "Calculer", 255);
  TFigure* fin = FindModule(box, "Fin", 255);
  ASSERT_TRUE(init && calc && fin);
  box.AutoLinks = true;
  box.CurrentModule = init;
  box.InsertPoint = {static_cast<uint16_t>(init->CenterX()), static_cast<uint16_t>(init->Bottom() + 30)};
  const int before = box.ModuleCount();
  form.macroDialogHook = [](TMacroForm& dialog) {
    dialog.edSP->setText(toQ("MonSP"));
    dialog.edSPChange();
    for (int i = 0; i < dialog.MacList->count(); ++i)
      if (fromQ(dialog.MacList->item(i)->text()) == "2 Alternative complète") dialog.MacList->setCurrentRow(i);
    dialog.bImplanter->click();
  };
  form.bMacMouseDown(20, true);
  form.macroDialogHook = nullptr;
  ASSERT_EQ(box.ModuleCount(), before + 5);  // start, test, two actions, end
  EXPECT_EQ(init->DownStream[0], calc);
  EXPECT_EQ(calc->DownStream[0], fin);
  EXPECT_EQ(calc->UpStream.Count(), 1);
  TFigure* sub = nullptr;
  for (int i = 0; i < box.ModuleCount(); ++i)
    if (box.Module(i)->Typ == ftStart && box.Module(i)->Title == "MonSP") sub = box.Module(i);
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(sub->DownStream[0], nullptr);
  EXPECT_EQ(StructChar(*sub->DownStream[0], 2), 'A');
  EXPECT_GT(sub->Left, init->Left + init->Width);
  EXPECT_TRUE(unlinkedModules(box).empty()) << ::testing::PrintToString(unlinkedModules(box));
  EXPECT_TRUE(layoutFaults(box).empty()) << ::testing::PrintToString(layoutFaults(box));
  messages.clear();
  trigger(form, "Router1");
  const std::string program = fromQ(form.edAlgo()->text());
  const size_t first = program.find("x = 0;"), then = program.find("x = x + y;");
  EXPECT_TRUE(first != std::string::npos && then != std::string::npos && first < then) << program;
  const size_t function = program.find("MonSP("), test = program.find("if(A_A)"), other = program.find("else");
  EXPECT_TRUE(function != std::string::npos && test != std::string::npos && other != std::string::npos &&
              function < test && test < other)
      << program;
  for (const char* fault : {"n'a pas pu", "structuration", "2 fois"})
    EXPECT_EQ(program.find(fault), std::string::npos) << fault;
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// A module put on a link goes into it, and so does a structure whose place is clicked on a
// link; where the rules refuse, the question says why while the module still follows the
// pointer (so that nothing waiting for the drop comes in front of it), and No keeps the
// module off the link.
TEST_F(MainFormTest, ModulesAndStructuresPutOnALinkGoIntoIt) {
  TMainForm form;
  start(form);
  form.resize(1200, 800);
  form.show();
  form.NewClick();
  LangChar = 'c';
  TOBox& box = form.activeTab()->box();
  box.AutoLinks = true;
  const Chain chain = mainChain(box);
  TFigure *a = chain.a, *b = chain.b;
  TFlowCanvas* view = form.activeTab()->view;
  TSurfaceEditor& editor = view->editor();
  auto click = [view](int32_t x, int32_t y) {
    const QRect page = view->visiblePage();
    QTest::mouseMove(view->viewport(), QPoint(x - page.left(), y - page.top()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x - page.left(), y - page.top()));
    QApplication::processEvents();
  };
  const int32_t x = a->CenterX();

  // A sequence dropped on the link from A to B: one undo step, no question.
  const uint8_t undo = box.UndoIndex;
  ASSERT_TRUE(editor.BeginPlacing(ftSequence));
  TFigure* dropped = box.DroppedModule;
  dropped->Text = "Milieu();";
  click(x, (a->Bottom() + b->Top) / 2);
  EXPECT_EQ(editor.mode(), TSurfaceEditor::Mode::Idle);
  EXPECT_EQ(a->DownStream[0], dropped);
  EXPECT_EQ(dropped->DownStream[0], b);
  EXPECT_EQ(box.UndoIndex, undo + 1);
  EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
  EXPECT_TRUE(layoutFaults(box).empty()) << ::testing::PrintToString(layoutFaults(box));

  // The macrostructure window's structure placed by a click on the link under the new module.
  form.macroDialogHook = [](TMacroForm& dialog) {
    for (int i = 0; i < dialog.MacList->count(); ++i)
      if (fromQ(dialog.MacList->item(i)->text()) == "6 Tant que") dialog.MacList->setCurrentRow(i);
    dialog.bImplanter->click();
  };
  form.bMacMouseDown(20, false);
  click(x, (dropped->Bottom() + b->Top) / 2);
  form.macroDialogHook = nullptr;
  TFigure* loop = dropped->DownStream[0];
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->Structure.substr(1), "A6");
  EXPECT_EQ(loop->DownStream[1], b);
  EXPECT_GT(b->Top, loop->Bottom());
  EXPECT_TRUE(unlinkedModules(box).empty()) << ::testing::PrintToString(unlinkedModules(box));
  EXPECT_TRUE(layoutFaults(box).empty()) << ::testing::PrintToString(layoutFaults(box));

  // A decision cannot go into the loop's body link: asked while placing; No keeps it aside.
  TFigure* body = loop->DownStream[0];
  ASSERT_NE(body, nullptr);
  struct Watching : RecordingMessageService {
    std::function<void()> onShow;
    bool show(const std::string& text, uint8_t kind, int16_t dx, int16_t dy) override {
      if (onShow) onShow();
      return RecordingMessageService::show(text, kind, dx, dy);
    }
  } watching;
  bool placingWhileAsked = false;
  watching.onShow = [&] { placingWhileAsked = editor.mode() == TSurfaceEditor::Mode::Placing; };
  {
    ScopedMessageService scope2{watching};
    ASSERT_TRUE(editor.BeginPlacing(ftDecision));
    TFigure* test = box.DroppedModule;
    click(x, (loop->Bottom() + body->Top) / 2);
    ASSERT_EQ(watching.shown().size(), 1u);
    EXPECT_EQ(watching.shown()[0].text.rfind("Il n'est pas possible de superposer module et lien\r"
                                             "Vous ne pouvez pas insérer un module\rde décision dans la macro", 0),
              0u)
        << watching.shown()[0].text;
    EXPECT_TRUE(placingWhileAsked);
    ASSERT_GE(box.Pbx().IndexOf(test), 0);
    EXPECT_FALSE(CoversLink(box, *test));
    EXPECT_EQ(loop->DownStream[0], body);
    box.Pbx().DestroyFigure(test);
  }

  trigger(form, "Router1");
  const std::string program = fromQ(form.edAlgo()->text());
  const size_t pa = program.find("A();"), pm = program.find("Milieu();"), pw = program.find("while(A_A)"),
               pb = program.find("B();");
  EXPECT_TRUE(pa != std::string::npos && pm != std::string::npos && pw != std::string::npos &&
              pb != std::string::npos && pa < pm && pm < pw && pw < pb)
      << program;
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// A module double-clicked in the macrostructure window's preview opens one dialog, over
// that window (which stays on top), not a second one behind it.
TEST_F(MainFormTest, APreviewModuleOpensOneDialogOverTheMacroWindow) {
  TMainForm form;
  start(form);
  LangChar = 'c';
  form.NewClick();
  std::vector<QWidget*> owners;
  form.macroDialogHook = [&owners](TMacroForm& dialog) {
    for (int i = 0; i < dialog.MacList->count(); ++i)
      if (fromQ(dialog.MacList->item(i)->text()) == "2 Alternative complète") dialog.MacList->setCurrentRow(i);
    TFigure* head = nullptr;
    for (int i = 0; i < dialog.preview().ModuleCount(); ++i)
      if (StructChar(*dialog.preview().Module(i), 2) == 'A') head = dialog.preview().Module(i);
    ASSERT_NE(head, nullptr);
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&owners] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        owners.push_back(modal->parentWidget() ? modal->parentWidget()->window() : nullptr);
        modal->reject();
      }
    });
    closer.start();
    emit dialog.sb->moduleDoubleClicked(head);
    closer.stop();
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_EQ(owners[0], &dialog);
    dialog.bCancel->click();
  };
  EXPECT_EQ(form.MacroDialog(0, 100, 100), nullptr);
  EXPECT_EQ(owners.size(), 1u);
  form.Toutfermer1Click();
}

// The module menu's hook: the free outputs of a structure wait for the module chosen next
// and join it; "Décrocher sortie" cuts the links that leave the structure, and only those.
TEST_F(MainFormTest, TheModuleMenuHooksAndDetachesAStructuresOutputs) {
  TMainForm form;
  start(form);
  form.NewClick();
  LangChar = 'c';
  TOBox& box = form.activeTab()->box();
  auto* menu = form.findChild<QMenu*>(QStringLiteral("figPopupMenu"));
  ASSERT_NE(menu, nullptr);
  auto item = [&form](const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); };
  auto opened = [&](TFigure* current) {
    box.CurrentModule = current;
    emit menu->aboutToShow();
  };
  TFigure* head = InsertStructure(box, root, 0, 100, 60);
  ASSERT_NE(head, nullptr);
  const char id = StructChar(*head, 1);
  TFigure* member = FindByStructPrefix(box, id, 'B');
  ASSERT_NE(member, nullptr);
  ASSERT_EQ(member->DownStream[0], nullptr);
  TFigure* next = box.Pbx().NewFigure(ftSequence);
  PlaceFigure(box, false, TPagePoint{400, 500});

  opened(member);
  EXPECT_TRUE(item("ActiverAccrochage1")->isEnabled());
  EXPECT_FALSE(item("LierDepuis1")->isEnabled());
  item("ActiverAccrochage1")->trigger();
  EXPECT_EQ(box.OutputHook, id);
  opened(next);
  EXPECT_TRUE(item("ActiverAccrochage1")->isChecked());
  EXPECT_FALSE(item("Dcrochersortie1")->isEnabled());  // not a member of a structure
  ASSERT_TRUE(item("LierDepuis1")->isEnabled());
  EXPECT_EQ(fromQ(item("LierDepuis1")->text()), std::string("Lier depuis macro ") + id);
  item("LierDepuis1")->trigger();
  EXPECT_EQ(member->DownStream[0], next);

  opened(member);
  EXPECT_FALSE(item("ActiverAccrochage1")->isEnabled());  // its output is taken now
  ASSERT_TRUE(item("Dcrochersortie1")->isEnabled());
  item("Dcrochersortie1")->trigger();
  EXPECT_EQ(member->DownStream[0], nullptr);
  EXPECT_EQ(head->DownStream[0], member);  // the structure's own links stay
  EXPECT_EQ(next->UpStream.Count(), 0);
  item("Defaire1")->trigger();  // one step back: the links again
  EXPECT_NE(FindByStructPrefix(box, id, 'B')->DownStream[0], nullptr);

  // Unticked, the hook is given up.
  opened(FindByStructPrefix(box, id, 'B'));
  box.CurrentModule->DownStream[0] = nullptr;
  box.CurrentModule->Link[0].reset();
  emit menu->aboutToShow();
  ASSERT_TRUE(item("ActiverAccrochage1")->isChecked());
  item("ActiverAccrochage1")->trigger();
  EXPECT_EQ(box.OutputHook, '0');
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// The "Macro" button opens the macrostructure window; the structure chosen there goes after
// the current module, and one undo takes it back. Modules dragged from the dedicated-modules
// window are completed by the timer; banks are imported into the dedicated-modules folder.
TEST_F(MainFormTest, MacroWindowDedicatedModulesAndDedImport) {
  TMainForm form;
  start(form);
  Config.AutoDebut = 1;
  trigger(form, "bDebut");
  TOBox& box = form.activeTab()->box();
  ASSERT_EQ(box.ModuleCount(), 1);
  TFigure* first = box.Module(0);
  box.AutoLinks = true;
  box.CurrentModule = first;
  box.InsertPoint = {static_cast<uint16_t>(first->CenterX()), static_cast<uint16_t>(first->Bottom() + 30)};
  const uint8_t undo = box.UndoIndex;
  form.macroDialogHook = [](TMacroForm& dialog) {
    for (int i = 0; i < dialog.MacList->count(); ++i)
      if (fromQ(dialog.MacList->item(i)->text()) == "2 Alternative complète") dialog.MacList->setCurrentRow(i);
    EXPECT_NE(dialog.Code.find("else"), std::string::npos);
    dialog.bImplanter->click();
  };
  form.bMacMouseDown(20, true);
  TFigure* head = FindByStructPrefix(box, 'A', 'A');
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(first->DownStream[0], head);
  EXPECT_EQ(box.ModuleCount(), 4);
  EXPECT_EQ(box.UndoIndex, undo + 1);
  box.Undo();
  EXPECT_EQ(box.ModuleCount(), 1);

  // The wait-while-not button inserts its structure without a window; it waits while its
  // test does not hold.
  form.bMacMouseDown(13, true);
  ASSERT_NE(FindByStructPrefix(box, 'A', 'A'), nullptr);
  EXPECT_EQ(FindByStructPrefix(box, 'A', 'A')->Hint.find("while(!(@A));"),
            FindByStructPrefix(box, 'A', 'A')->Hint.size() - 15);

  // A dedicated module dropped and completed.
  TDediesForm* dedies = form.dediesForm();
  ASSERT_TRUE(dedies->LoadBank(root + "ModulesDedies/ATmega32.ded"));
  QTreeWidgetItem* led = dedies->Tv->topLevelItem(0)->child(0);
  led->child(1)->setSelected(true);  // "?m Allumer LED"
  const int before = box.ModuleCount();
  ASSERT_TRUE(dedies->StartDrop());
  EXPECT_EQ(box.PendingDrop, '1');
  TFigure* dropped = box.PendingModule;
  ASSERT_NE(dropped, nullptr);
  form.activeTab()->view->editor().CancelGesture();  // keeps nothing following the pointer
  EXPECT_EQ(box.ModuleCount(), before);
  dedies->UnSelect();
  led->child(1)->setSelected(true);
  ASSERT_TRUE(dedies->StartDrop());
  dropped = box.PendingModule;
  // Placed where the pointer is, then the timer completes it.
  TSurfaceEditor& editor = form.activeTab()->view->editor();
  TPointerEvent press{};
  press.x = 600;
  press.y = 400;
  press.button = TButton::Left;
  editor.Move(press);
  editor.Press(press);
  TPointerEvent release = press;
  editor.Release(release);
  form.PendingDropDuty();
  EXPECT_EQ(box.PendingDrop, 0);
  ASSERT_GE(box.Pbx().IndexOf(dropped), 0);
  EXPECT_EQ(dropped->Title, "Allumer LED");
  EXPECT_EQ(dropped->Text, "PORTB |= (1 << PB0);");
  EXPECT_EQ(dropped->Look, 6);
  EXPECT_TRUE(dedies->Tv->selectedItems().isEmpty());

  // Import of a bank.
  const std::string bank = dir.file("p/Capteurs.ded");
  ASSERT_TRUE(writeFileAtomic(bank, "Capteur\r\n ?t Présent ?\r\nPINA & 1\r\n"));
  Config.Folders[4].assign(utf8ToCp1252(dir.file("dedies")) + "/");
  {
    ScriptedAnswers answers({bank.c_str()});
    form.ImporterfichierDED1Click();
  }
  EXPECT_TRUE(fs::exists(dir.file("dedies/Capteurs.ded")));
  EXPECT_TRUE(asked(0, "1 fichier(s) copié(s) dans\r"));

  // A page holding a main program cannot become a macrostructure.
  form.exportercommemacro1Click();
  EXPECT_TRUE(asked(3, "Une macrostructure ne peut contenir de programme principal"));
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

}  // namespace
