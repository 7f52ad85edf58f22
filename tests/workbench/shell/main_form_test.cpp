// The main window as a whole: the first start and the command line, the panes and buttons
// at the usual screen width, hints, the status bar, the commands that wait for a page, and
// the keys of the window and of the page.
#include "main_form_fixture.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <Qsci/qsciscintilla.h>

#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/figure.h"
#include "flowchart/figure_geometry.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/placement.h"
#include "flowchart/surface_editor.h"
#include "flowchart/undo.h"
#include "platform/codec.h"
#include "platform/path_resolver.h"
#include "shell/tool_tips.h"

namespace {

TEST_F(MainFormTest, FirstStartAsksOnceNamingTheDataRoot) {
  {
    TMainForm form;
    ASSERT_TRUE(form.Init({}));
    EXPECT_TRUE(asked(1, "Première utilisation de la version 13.06\r\rLe dossier racine est :  \"" +
                             utf8ToCp1252(root) + "\""));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(fromQ(form.windowTitle()), "Plexo Desk");
    form.close();
  }
  messages.clear();
  std::memset(&Config, 0, sizeof Config);
  TMainForm again;
  ASSERT_TRUE(again.Init({}));
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MainFormTest, SwitchesRunWithoutTheWindow) {
  TMainForm form;
  EXPECT_FALSE(form.Init({QStringLiteral("/x")}));
  EXPECT_TRUE(form.endsAfterInit());
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(asked(3, "Commande inconnue: /x"));
  TMainForm dashed;
  EXPECT_FALSE(dashed.Init({QStringLiteral("-x")}));
  EXPECT_TRUE(asked(3, "Commande inconnue: -x"));  // the switch as it was typed

  TMainForm withFile;
  ASSERT_TRUE(withFile.Init({QString::fromStdString(dir.file("p/moteur.alm"))}));
  ASSERT_EQ(withFile.pageCount(), 1);
  EXPECT_EQ(withFile.pageCaption(0), "moteur");
  EXPECT_EQ(fromQ(withFile.windowTitle()), "Plexo Desk - " + utf8ToCp1252(dir.file("p/moteur.alm")));
  // A page's stored path shows as the desktop writes paths.
  withFile.DefCaption(toStoredPath(dir.file("p/moteur.alm")));
  EXPECT_EQ(fromQ(withFile.windowTitle()), "Plexo Desk - " + utf8ToCp1252(dir.file("p/moteur.alm")));
  withFile.Toutfermer1Click();
}

// Commands that need a page are off without one, and the build button follows the active
// page's kind.
TEST_F(MainFormTest, TheTextCommandsFollowTheActivePage) {
  TMainForm form;
  start(form);
  auto item = [&form](const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); };
  auto* pages = form.findChild<QTabWidget*>(QStringLiteral("_Classeur"));
  // The menu's routing items, and so their keys, route when the button does.
  const auto check = [&](bool comp, bool route, const char* where) {
    EXPECT_EQ(item("bComp")->isEnabled(), comp) << where;
    for (const char* name : {"bRoute", "Router1", "RouterenPasPas1", "Grilledetest1"})
      EXPECT_EQ(item(name)->isEnabled(), route) << where << " " << name;
  };
  check(false, false, "sans page");
  EXPECT_FALSE(item("Sauver1")->isEnabled());
  EXPECT_FALSE(form.Sauver1Click());
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  EXPECT_TRUE(item("Sauver1")->isEnabled());
  form.NouvelAlgorithme("Allumer la lampe\r\n", 'g', false);
  check(true, false, "algorithme");
  pages->setCurrentIndex(0);
  check(false, true, "algorigramme");
  pages->setCurrentIndex(1);
  check(true, false, "algorithme de nouveau");
  // A C text not built yet stays on its text: F9 routes nothing and asks nothing.
  const std::string text = "void main()\r\n{\r\n}\r\n";
  form.NouvelAlgorithme(text, 'c', false);
  check(true, false, "texte C");
  messages.clear();
  QTest::keyClick(form.edAlgo(), Qt::Key_F9);
  trigger(form, "Router1");
  EXPECT_EQ(fromQ(form.edAlgo()->text()), text);
  EXPECT_FALSE(asked(1, "Sauver le texte C ?"));
  pages->setCurrentIndex(0);
  pages->setCurrentIndex(2);
  check(true, false, "texte C de nouveau");
  EXPECT_EQ(fromQ(form.edAlgo()->text()), text);
  EXPECT_TRUE(form.Fermer1Click());
  pages->setCurrentIndex(0);
  EXPECT_TRUE(form.Fermer1Click());
  check(true, false, "l'algorigramme fermé");
  messages.queueAnswers({false});
  EXPECT_TRUE(form.Fermer1Click());
  check(false, false, "tout fermé");
  EXPECT_FALSE(item("Sauver1")->isEnabled());
}

// A C source or a French algorithm on the command line opens as a text page; another
// name holding ".c" opens nothing.
TEST_F(MainFormTest, TextFilesOnTheCommandLineOpenAsTextPages) {
  writeFileAtomic(dir.file("p/prog.c"), "void main()\r\n{\r\n  a = 1;\r\n}\r\n");
  {
    TMainForm form;
    ASSERT_TRUE(form.Init({QString::fromStdString(dir.file("p/prog.c"))}));
    ASSERT_EQ(form.pageCount(), 1);
    EXPECT_EQ(form.TextModeChar, 'c');
    EXPECT_EQ(fromQ(form.edAlgo()->text()), "void main()\r\n{\r\n  a = 1;\r\n}\r\n");
    EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("bComp"))->isEnabled());
    // The notice names the buttons the student has to press, as they are captioned.
    const auto notice = std::find_if(messages.shown().begin(), messages.shown().end(), [](const auto& m) {
      return m.text.rfind("Une page est créée", 0) == 0;
    });
    ASSERT_NE(notice, messages.shown().end());
    EXPECT_NE(notice->text.find("\"Construire un algorigramme\""), std::string::npos) << notice->text;
    EXPECT_NE(notice->text.find("\"Préparer texte\" et \"Contruire algo.\""), std::string::npos) << notice->text;
    EXPECT_EQ(notice->text.find("<-"), std::string::npos) << notice->text;
    form.Toutfermer1Click();
  }
  {
    TMainForm form;
    ASSERT_TRUE(form.Init({QString::fromStdString(root + "Tutorial/Algorithmes/Barriere.alg")}));
    ASSERT_EQ(form.pageCount(), 1);
    EXPECT_EQ(form.TextModeChar, 'g');
    EXPECT_EQ(form.pageCaption(0), "Barriere");
    form.Toutfermer1Click();
  }
  writeFileAtomic(dir.file("p/essai.cfg"), "x");
  TMainForm form;
  ASSERT_TRUE(form.Init({QString::fromStdString(dir.file("p/essai.cfg"))}));
  EXPECT_EQ(form.pageCount(), 0);
}

TEST_F(MainFormTest, AFoldedPaneOpensAgainAtItsLastWidth) {
  TMainForm form;
  start(form);
  form.setPaneWidth(300);
  EXPECT_EQ(form.paneWidth(), 300);
  form.setPaneWidth(12);  // too narrow to be remembered
  EXPECT_EQ(form.paneRememberedWidth(), 300);
  QWidget* pane = form.findChild<QWidget*>(QStringLiteral("TxtPanel"));
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(pane, &enter);
  EXPECT_EQ(form.paneWidth(), 300);
}

// On a 1280x800 screen, with the options of a first start, the routed tutorial program
// shows whole in the pane, its comment column included, without scrolling sideways; the
// page keeps most of the window.
TEST_F(MainFormTest, TheRoutedProgramShowsWholeInThePaneAtTheDefaultWidth) {
  TMainForm form;
  start(form);
  ConfigParDefaut(Config, 1280);
  Config.ToolchainIni.assign(root + "Filieres/C Atmel ATmega32 avr-gcc.ini");
  form.resize(1152, 720);  // the window's first size on that screen
  form.setPaneWidth(10);   // folded, as the first start leaves it
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(root + "Tutorial/compteur_portb.alm")));
  trigger(form, "bRoute");
  QApplication::processEvents();
  QsciScintilla* ed = form.edAlgo();
  ASSERT_NE(fromQ(ed->text()).find("// 3 `Afficher n`"), std::string::npos) << fromQ(ed->text());
  const long xOffset = ed->SendScintilla(QsciScintilla::SCI_GETXOFFSET);
  for (int line = 0; line < ed->lines(); ++line) {
    const long end = ed->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
    EXPECT_LE(ed->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, end) + xOffset, ed->viewport()->width())
        << fromQ(ed->text(line));
  }
  EXPECT_GE(form.width() - form.paneWidth(), 1152 / 2);
  form.Toutfermer1Click();
}

// The editing commands name their keys in the menus.
TEST_F(MainFormTest, TheMenusNameTheEditingKeys) {
  TMainForm form;
  start(form);
  const std::pair<const char*, const char*> keys[] = {{"Defaire1", "Ctrl+Z"}, {"Couper1", "Ctrl+X"}, {"Copier1", "Ctrl+C"},
                                                      {"Coller1", "Ctrl+V"}, {"Slectionnertout1", "Ctrl+A"},
                                                      {"Enregistrer1", "Ctrl+S"}, {"Router1", "F9"}};
  for (const auto& [name, key] : keys) {
    QAction* a = form.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    const QString shown = a->shortcut().isEmpty() ? a->text().section(QLatin1Char('\t'), 1) : a->shortcut().toString();
    EXPECT_EQ(fromQ(shown), key) << name;
  }
  // The drawing surface's menu names each entry once.
  QStringList seen;
  for (QAction* a : form.findChild<QMenu*>(QStringLiteral("imPopupMenu"))->actions())
    if (!a->isSeparator()) {
      EXPECT_FALSE(seen.contains(a->text())) << fromQ(a->text());
      seen << a->text();
    }
}

// At the width the window opens with on a 1280-pixel screen, no file, routing, drawing or
// mode button hides behind a tool bar's extension arrow.
TEST_F(MainFormTest, TheFileAndRoutingButtonsShowAtTheUsualWidth) {
  TMainForm form;
  start(form);
  form.resize(1152, 720);
  form.show();
  QApplication::processEvents();
  for (const char* name : {"tbFichier", "tbOrga"}) {
    auto* bar = form.findChild<QToolBar*>(QString::fromLatin1(name));
    ASSERT_NE(bar, nullptr) << name;
    for (QAction* a : bar->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      QWidget* button = bar->widgetForAction(a);
      EXPECT_TRUE(button && button->isVisible()) << name << " " << fromQ(a->text());
    }
  }
  EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("bSchem"))->isVisible());
  form.Toutfermer1Click();
}

// The window's keys come before the page's own: with the pointer on a module C, O and M
// act on its sub-flowchart and nothing else does; elsewhere the tool letters open their
// tool; the editing keys reach the page from any control; auto-repeat acts on every
// fourth repetition outside simulation mode.
TEST_F(MainFormTest, TheWindowsKeysActOnThePointedModuleThePageOrATool) {
  TMainForm form;
  start(form);
  std::string tools;
  form.toolHook = [&tools](char letter) { tools += letter; };
  std::vector<int> simulated;
  form.simulationKeyHook = [&simulated](int key) {
    simulated.push_back(key);
    return true;
  };
  fs::copy_file(dir.file("p/moteur.alm"), dir.file("p/moteur.A.alm"));
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  TTab* tab = form.activeTab();
  TOBox& box = tab->box();
  TFlowCanvas* canvas = tab->view;
  QWidget* page = canvas->viewport();
  canvas->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), canvas);
  auto add = [&box](uint16_t x, uint16_t y, const std::string& text, const std::string& file) {
    TFigure* m = box.Pbx().NewFigure(ftSequence);
    PlaceFigure(box, false, TPagePoint{x, y});
    m->Text = text;
    m->File = file;
    return m;
  };
  TFigure* withFile = add(700, 40, "", utf8ToCp1252(dir.file("p/moteur.A.alm")));
  TFigure* complex = add(700, 200, "for (i = 0; i < 3; i++)\r\n{\r\n  a++;\r\n}\r\n", "");
  box.Pbx().Modified = false;
  auto pointAt = [&](TFigure* m) {
    const QPointF at = m ? QPointF(m->CenterX(), m->Middle()) : QPointF(660, 420);
    QMouseEvent move(QEvent::MouseMove, at, page->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    ASSERT_EQ(canvas->editor().MouseModule(), m);
  };
  auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
  };
  const int pages = form.pageCount();
  const std::string before = fromQ(form.edAlgo()->text());

  const struct {
    const char* what;
    TFigure* over;
    Qt::Key key;
    std::function<void()> check;
  } cases[] = {
      {"a tool letter", nullptr, Qt::Key_A, [&] { EXPECT_EQ(tools, "a"); }},
      {"a tool letter the page also knows", nullptr, Qt::Key_E, [&] {
         EXPECT_EQ(tools, "ae");
         EXPECT_EQ(box.DroppedModule, nullptr);
       }},
      {"routing as French text", nullptr, Qt::Key_F, [&] {
         EXPECT_NE(fromQ(form.edAlgo()->text()), before);
         EXPECT_EQ(form.editorLexer(), 'f');  // French text, not the toolchain's language
         EXPECT_EQ(box.DroppedModule, nullptr);
       }},
      {"zoom out off the modules", nullptr, Qt::Key_O, [&] { EXPECT_EQ(box.Zoom, 3); }},
      {"zoom in", nullptr, Qt::Key_I, [&] { EXPECT_EQ(box.Zoom, 2); }},
      {"no tool over a module", withFile, Qt::Key_A, [&] { EXPECT_EQ(tools, "ae"); }},
      {"O over a module opens its file", withFile, Qt::Key_O, [&] {
         EXPECT_EQ(form.pageCount(), pages + 1);
         EXPECT_EQ(form.pageCaption(form.pageCount() - 1), "moteur.A");
         form.Fermer1Click();
         EXPECT_EQ(box.Zoom, 2);
       }},
      {"M over a module shows its file", withFile, Qt::Key_M, [&] {
         ASSERT_NE(SubStructureView, nullptr);
         EXPECT_EQ(CurrentBox, SubStructureView.get());
       }},
      {"no module key while the view is shown", withFile, Qt::Key_O, [&] {
         EXPECT_EQ(form.pageCount(), pages);
         const QPointF away(4000, 4000);  // the view closes when the pointer leaves it
         QMouseEvent move(QEvent::MouseMove, away, page->mapToGlobal(away), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(page, &move);
         EXPECT_EQ(CurrentBox, &box);
       }},
      {"C over a sequence with control code makes its sub-flowchart", complex, Qt::Key_C, [&] {
         EXPECT_EQ(complex->Look, flCall);
         EXPECT_FALSE(complex->File.empty());
         EXPECT_EQ(tools, "ae");
       }},
  };
  messages.queueAnswers({true});  // the sub-flowchart joins the page's process
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pointAt(c.over);
    canvas->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), canvas);
    press(c.key);
    c.check();
    if (form.activeTab() != tab) {
      ASSERT_GE(form.pageCount(), 1);
      while (form.activeTab() != tab) form.Fermer1Click();
    }
  }
  pointAt(nullptr);
  ASSERT_EQ(CurrentBox, &box);

  // The editing keys: a cut from the page is undone from another control of the window.
  const int count = box.ModuleCount();
  box.SetAllColor(DrawColor);
  complex->ModuleColor = SelectColor;
  press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(box.ModuleCount(), count - 1);
  QWidget* tabs = form.findChild<QTabWidget*>(QStringLiteral("_Classeur"))->tabBar();
  tabs->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), tabs);
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box.ModuleCount(), count);

  // Held keys: every fourth repetition acts, outside simulation mode.
  canvas->setFocus();
  SetZoom(box, 4);
  auto repeat = [&](bool autoRepeat) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, QStringLiteral("i"), autoRepeat);
    QApplication::sendEvent(canvas, &down);
    return static_cast<int>(box.Zoom);
  };
  EXPECT_EQ(repeat(false), 3);
  EXPECT_EQ(repeat(true), 3);
  EXPECT_EQ(repeat(true), 3);
  EXPECT_EQ(repeat(true), 3);
  EXPECT_EQ(repeat(true), 2);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_I, Qt::NoModifier, QStringLiteral("i"), false);
  QApplication::sendEvent(canvas, &up);
  Config.ForceSim = 1;
  EXPECT_EQ(repeat(false), 1);
  EXPECT_EQ(repeat(true), 0);

  // F4, F7 and F8 go to the simulation in either mode (outside simulation mode it takes
  // them only while its window is shown).
  press(Qt::Key_F7);
  Config.ForceSim = 0;
  press(Qt::Key_F8);
  EXPECT_EQ(simulated, (std::vector<int>{Qt::Key_F7, Qt::Key_F8}));
  box.Pbx().Modified = false;
  for (int i = 0; i < form.pageCount(); ++i) form.page(i)->box().Pbx().Modified = false;
  form.Toutfermer1Click();
}

// The status bar's sub-structure level follows the active page: 0 on a main flowchart,
// one more for each name between the main name and the extension.
TEST_F(MainFormTest, TheStatusBarShowsTheActivePagesLevel) {
  TMainForm form;
  start(form);
  fs::copy_file(dir.file("p/moteur.alm"), dir.file("p/moteur.A.alm"));
  fs::copy_file(dir.file("p/moteur.alm"), dir.file("p/moteur.AB.alm"));
  auto* level = form.findChild<QLabel*>(QStringLiteral("Sb4"));
  ASSERT_NE(level, nullptr);
  for (const auto& [file, shown] : {std::pair{"p/moteur.alm", "0"}, {"p/moteur.A.alm", "1"}, {"p/moteur.AB.alm", "2"}}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file(file))));
    // At the window's next ticks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fromQ(level->text()) == shown; }, 2500)) << fromQ(level->text());
  }
  form.Toutfermer1Click();
}

TEST_F(MainFormTest, PageCommandsWaitForAPageAndUndoHasItsButtons) {
  TMainForm form;
  start(form);
  auto item = [&form](const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); };
  form.Timer1Timer();
  for (const char* name : {"bComp", "bRoute", "Router1", "Grilledetest1", "Configurerlimprimante1", "Lorganigramme1",
                           "Defaire1", "bDefaire", "bRefaire", "Slectionnertout1", "In1"})
    EXPECT_FALSE(item(name)->isEnabled()) << name;
  auto* files = form.findChild<QMenu*>(QStringLiteral("Fichiers1"));
  ASSERT_NE(files, nullptr);
  EXPECT_TRUE(files->actions().contains(item("Configurerlimprimante1")));
  auto* bar = form.findChild<QToolBar*>(QStringLiteral("tbFichier"));
  EXPECT_TRUE(bar->actions().contains(item("bDefaire")));
  EXPECT_TRUE(bar->actions().contains(item("bRefaire")));

  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TOBox& box = form.activeTab()->box();
  EXPECT_FALSE(item("bComp")->isEnabled());  // a flowchart page builds nothing
  const std::string title = box.Module(1)->Title;
  PushUndo(box);
  box.Module(1)->Title = "Autre";
  for (int i = 0; i < 3; ++i) form.Timer1Timer();
  for (const char* name : {"bRoute", "Router1", "Grilledetest1", "Configurerlimprimante1", "Slectionnertout1", "In1"})
    EXPECT_TRUE(item(name)->isEnabled()) << name;
  // An iteration waiting for its end: its buttons stay usable at every tick.
  TFigure* loop = box.Pbx().AddFigure();
  ASSERT_NE(loop, nullptr);
  loop->Typ = ftSequence;
  loop->Look = flIterationBegin;
  for (int i = 0; i < 4; ++i) {
    form.Timer1Timer();
    EXPECT_TRUE(item("bFinIt")->isEnabled() && item("bDebIt")->isEnabled()) << "tick " << i;
  }
  box.Pbx().DestroyFigure(loop);
  ASSERT_TRUE(item("bDefaire")->isEnabled());
  EXPECT_FALSE(item("bRefaire")->isEnabled());
  item("bDefaire")->trigger();
  EXPECT_EQ(CurrentBox->Module(1)->Title, title);
  form.Timer1Timer();
  EXPECT_TRUE(item("bRefaire")->isEnabled());
  item("bRefaire")->trigger();
  EXPECT_EQ(CurrentBox->Module(1)->Title, "Autre");
  CurrentBox->Pbx().Modified = false;
  form.Toutfermer1Click();
  form.Timer1Timer();
  for (const char* name : {"bDefaire", "bRefaire", "Configurerlimprimante1"}) EXPECT_FALSE(item(name)->isEnabled()) << name;
}

// A new page has nothing to undo or redo: both commands wait for a change, from the
// first tick on and whatever the page made before it.
TEST_F(MainFormTest, UndoAndRedoFollowWhatANewPageCanUndo) {
  TMainForm form;
  start(form);
  auto item = [&form](const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); };
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  PushUndo(form.activeTab()->box());
  form.NewClick();
  ASSERT_NE(CurrentBox, nullptr);
  for (int tick = 0; tick < 4; ++tick) {
    for (const char* name : {"Defaire1", "Refaire1", "bDefaire", "bRefaire"})
      EXPECT_FALSE(item(name)->isEnabled()) << name << " tick " << tick;
    form.Timer1Timer();
  }
  PushUndo(*CurrentBox);
  form.Timer1Timer();
  EXPECT_TRUE(item("bDefaire")->isEnabled() && item("Defaire1")->isEnabled());
  EXPECT_FALSE(item("bRefaire")->isEnabled() || item("Refaire1")->isEnabled());
}

// The buttons of the main window carry their own hint, not only their name; the open
// button's arrow drops the recent files.
TEST_F(MainFormTest, MainWindowButtonsCarryTheirHints) {
  TMainForm form;
  start(form);
  auto tip = [&form](const char* name) {
    if (auto* a = form.findChild<QAction*>(QString::fromLatin1(name))) return fromQ(a->toolTip());
    if (auto* w = form.findChild<QWidget*>(QString::fromLatin1(name))) return fromQ(w->toolTip());
    return std::string("<absent>");
  };
  const std::string place = "\r\rClic gauche pour placement auto.\rClic droit pour d\xE9pose manuelle";
  const std::pair<const char*, std::string> hints[] = {
      {"bOpenDrop1", "Ouvrir / R\xE9ouvrir"},
      {"bComp", "Construire un algorigramme"},
      {"bRoute", "Router\rl'algorigramme"},
      {"Sb4", "Niveau de sous structure"},
      // The buttons that place by their left click and leave to drop by their right one.
      {"bSeq", "S\xE9quence" + place},
      {"bTest", "Test" + place},
      {"bFin", "Fin" + place},
      {"bTempo", "Temporisation" + place},
      {"bAltGen", "S\xE9lecteur" + place},
      {"bDebIt", "D\xE9" "but d'it\xE9ration" + place},
      {"bFinIt", "Fin d'it\xE9ration" + place},
      {"bMacExt", "Structure externe" + place},
      // The others say what they are.
      {"bDebut", "D\xE9" "but"},
      {"bInit", "Configuration des ports"},
      {"bSP", "Sous-programme"},
  };
  for (const auto& [name, hint] : hints) EXPECT_EQ(tip(name), hint) << name;
  for (const char* name : {"bmAltSimple", "bmAltComp", "bm1N", "bm0N", "bWaitCond", "bmWaitNotCond"}) {
    const std::string hint = tip(name);
    EXPECT_GT(hint.size(), place.size()) << name;
    EXPECT_EQ(hint.substr(hint.size() - std::min(hint.size(), place.size())), place) << name;
  }
  EXPECT_EQ(tip("bMacro").find(place), std::string::npos);
  // Shown, a hint's lines go on lines of their own.
  TToolTipLines lines;
  qApp->installEventFilter(&lines);
  QWidget* route = form.findChild<QToolBar*>(QStringLiteral("tbOrga"))->widgetForAction(form.findChild<QAction*>(QStringLiteral("bRoute")));
  ASSERT_NE(route, nullptr);
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), route->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(route, &help);
  EXPECT_EQ(fromQ(QToolTip::text()), "Router\nl'algorigramme");
  qApp->removeEventFilter(&lines);
  QToolTip::hideText();
  auto* drop = form.findChild<QToolButton*>(QStringLiteral("bOpenDrop1"));
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->menu(), form.findChild<QMenu*>(QStringLiteral("Rouvrir1")));
  EXPECT_EQ(drop->parentWidget(), form.findChild<QToolBar*>(QStringLiteral("tbFichier")));
}

TEST_F(MainFormTest, HintsReachTheStatusLineOnceAMenuHasOpened) {
  TMainForm form;
  start(form);
  auto* bar = form.findChild<QToolBar*>(QStringLiteral("tbFigures"));
  QWidget* button = bar->widgetForAction(form.findChild<QAction*>(QStringLiteral("bSeq")));
  ASSERT_NE(button, nullptr);
  auto hover = [&](QWidget* w, const QString& tip) {
    QStatusTipEvent event(tip);
    QApplication::sendEvent(w, &event);
  };
  hover(button, QStringLiteral("Séquence"));
  EXPECT_EQ(form.statusText(), "");
  auto* files = form.findChild<QMenu*>(QStringLiteral("Fichiers1"));
  emit files->aboutToShow();
  hover(button, QStringLiteral("Séquence"));
  EXPECT_EQ(form.statusText(), "S\xE9quence");
  // A popup menu of the window is a window of its own; its hints come too.
  auto* popup = form.findChild<QMenu*>(QStringLiteral("imPopupMenu"));
  hover(popup, QStringLiteral("Zoom +"));
  EXPECT_EQ(form.statusText(), "Zoom +");
  EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());  // never over the panels
  // The caret moving in the program editor takes the hints away again.
  form.edAlgo()->setText(QStringLiteral("a\nb\n"));
  form.edAlgo()->setCursorPosition(1, 0);
  QApplication::processEvents();
  hover(button, QStringLiteral("Début"));
  EXPECT_EQ(form.statusText(), "Zoom +");
}

TEST_F(MainFormTest, KeysNeverChangeThePageButAClickDoes) {
  TMainForm form;
  start(form);
  form.NewClick();
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto* pages = form.findChild<QTabWidget*>();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->currentIndex(), 1);
  form.activeTab()->view->setFocus();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } keys[] = {{Qt::Key_Tab, Qt::ControlModifier}, {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
              {Qt::Key_PageUp, Qt::ControlModifier}, {Qt::Key_PageDown, Qt::ControlModifier}};
  for (const auto& k : keys) {
    QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
    EXPECT_EQ(pages->currentIndex(), 1) << k.key;
  }
  pages->tabBar()->setFocus();
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home}) {
    QTest::keyClick(pages->tabBar(), key);
    EXPECT_EQ(pages->currentIndex(), 1) << key;
  }
  QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(0).center());
  EXPECT_EQ(pages->currentIndex(), 0);
  for (int i = 0; i < form.pageCount(); ++i) form.page(i)->box().Pbx().Modified = false;
  form.Toutfermer1Click();
}

}  // namespace
