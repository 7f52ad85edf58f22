// Routing and the panes beside the page: the routed program and its options, errors and
// register warnings, the C pane that builds a text page into a flowchart, the message pane,
// the French translation, the program editor and its caret line, and the line the
// simulation marks.
#include "main_form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

#include "codegen/forms/editor_helpers.h"
#include "codegen/toolchain.h"
#include "common/forms/owner_drawn_lists.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/surface_editor.h"
#include "platform/codec.h"
#include "platform/ini_file.h"
#include "shell/c2a_panel.h"
#include "shell/message_panel.h"

namespace {

TEST_F(MainFormTest, ARoutingOptionChangedInTheProgramChangesTheRoutedText) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  trigger(form, "Router1");
  EXPECT_NE(fromQ(form.edAlgo()->text()).find("`Initialiser`"), std::string::npos);
  Config.ComModules = 0;  // as the options dialog does
  form.OptionsChanged();
  trigger(form, "Router1");
  const std::string program = fromQ(form.edAlgo()->text());
  EXPECT_EQ(program.find("`Initialiser`"), std::string::npos) << program;
  EXPECT_NE(program.find("moteur = 1;"), std::string::npos);
  form.Toutfermer1Click();
}

// A routing error on a page never saved names the page by its caption.
TEST_F(MainFormTest, ARoutingErrorOnAnUntitledPageNamesThePage) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(
      utf8ToCp1252(std::string(PLEXO_TEST_SOURCE_DIR) + "/tests/data/router/flowcharts/Erreur_bouclage.alt"), true));
  trigger(form, "Router1");
  EXPECT_NE(fromQ(form.edAlgo()->text()).find("\"SansNom\"\r\n\"Algorithme invalide\""), std::string::npos)
      << fromQ(form.edAlgo()->text());
  CurrentBox->Pbx().Modified = false;
  form.Toutfermer1Click();
}

// A flowchart written for another controller's registers, routed for a PIC, lists in the
// message pane a warning for each register the PIC lacks.
TEST_F(MainFormTest, RoutingListsTheRegistersTheControllerLacks) {
  TMainForm form;
  start(form);
  Config.ToolchainIni.assign(root + "Filieres/C PIC16F877A SDCC.ini");
  fs::copy_file(root + "Tutorial/compteur_portb.alm", dir.file("p/compteur_portb.alm"));
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/compteur_portb.alm"))));
  trigger(form, "Router1");
  const std::vector<std::string> listed = form.errorPanel()->Texts();
  ASSERT_EQ(listed.size(), 1u) << form.statusText();
  EXPECT_EQ(listed[0].rfind("Attention: Le registre \"DDRB\" n'existe pas", 0), 0u) << listed[0];
  // The messages go with their page: closed, it leaves none under the next page.
  messages.queueAnswers({false});
  ASSERT_TRUE(form.Fermer1Click());
  EXPECT_EQ(form.activeCaption(), "moteur");
  EXPECT_TRUE(form.errorPanel()->Texts().empty());
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/compteur_portb.alm"))));
  trigger(form, "Router1");
  ASSERT_EQ(form.errorPanel()->Texts().size(), 1u);
  // Routed again for the controller it was written for, nothing is listed; nor with the
  // simulator's toolchain, which names its registers in lower case and no read register,
  // though the flowchart writes them in capitals.
  for (const char* toolchain : {"C Atmel ATmega32 avr-gcc.ini", "Tavrin.ini"}) {
    Config.ToolchainIni.assign(root + "Filieres/" + toolchain);
    trigger(form, "Router1");
    EXPECT_NE(fromQ(form.edAlgo()->text()).find("DDRB"), std::string::npos) << toolchain;
    EXPECT_TRUE(form.errorPanel()->Texts().empty()) << toolchain;
  }
  messages.queueAnswers({false, false});
  form.Toutfermer1Click();
}

// The build button on a C page opens the conversion pane; preparing the text and building
// it give the flowchart, and the pane's log says what each step did.
TEST_F(MainFormTest, TheCPaneBuildsACTextPageIntoItsFlowchart) {
  TMainForm form;
  start(form);
  form.NouvelAlgorithme("// deux affectations\r\nvoid main()\r\n{\r\n\r\n  a = 1;\r\n  b = 2;\r\n}\r\n", 'c', false);
  trigger(form, "bComp");
  TC2APanel* pane = form.c2aPanel();
  EXPECT_FALSE(pane->isHidden());
  EXPECT_FALSE(pane->bBuildAlgo()->isEnabled());
  EXPECT_EQ(form.activeTab()->box().ModuleCount(), 0);
  pane->bPrep()->click();
  EXPECT_EQ(fromQ(form.edAlgo()->text()), "void main()\r\n{\r\n  a = 1;\r\n  b = 2;\r\n}\r\n");
  EXPECT_NE(pane->LogText().find("Commentaires et lignes vides supprimés\nTexte ré-indenté\n--------------"),
            std::string::npos)
      << pane->LogText();
  ASSERT_TRUE(pane->bBuildAlgo()->isEnabled());
  pane->bBuildAlgo()->click();
  const TOBox& box = form.activeTab()->box();
  ASSERT_EQ(box.ModuleCount(), 4) << form.statusText();
  EXPECT_EQ(box.Module(0)->Title, "main");
  EXPECT_EQ(box.Module(1)->Title, "a=1");
  EXPECT_EQ(box.Module(2)->Title, "b=2");
  EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("bRoute"))->isEnabled());
  pane->bGomme()->click();
  EXPECT_EQ(pane->LogText(), "");
  form.Toutfermer1Click();
}

// A text the converter cannot read leaves the page without a flowchart, says why and
// marks the faulty line; the C pane logs the error in red, the pseudo-code converter
// lists it in the message pane.
TEST_F(MainFormTest, AnUnreadableTextLeavesNoFlowchartAndMarksTheLine) {
  const struct {
    char kind;
    const char* text;
    int line;
    const char* message;
  } cases[] = {
      {'c', "void main()\r\n{\r\n  x = 1;\r\n  if (x) ;\r\n}\r\n", 3,
       "Erreur ligne 4 : IF terminé prématurément. \";\" superflu ?"},
      {'g', "a = 1\r\nFinSi\r\n", 1, "Erreur ligne 2: \"FinSi\" sans \"Si\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TMainForm form;
    start(form);
    form.NouvelAlgorithme(c.text, c.kind, false);
    trigger(form, "bComp");
    if (c.kind == 'c') {
      form.c2aPanel()->bPrep()->click();
      form.c2aPanel()->bBuildAlgo()->click();
      EXPECT_NE(form.c2aPanel()->LogText().find(c.message), std::string::npos) << form.c2aPanel()->LogText();
      EXPECT_FALSE(form.c2aPanel()->bBuildAlgo()->isEnabled());
    } else {
      EXPECT_EQ(form.errorPanel()->Texts(), std::vector<std::string>{c.message});
      EXPECT_GE(form.errorPanel()->PanelHeight(), 35);
    }
    EXPECT_EQ(form.activeTab()->box().ModuleCount(), 0);
    EXPECT_EQ(form.statusText(), c.message);
    const auto mark = CurrentMark(form.edAlgo());
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->line, c.line);
    EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("bRoute"))->isEnabled());
    form.Toutfermer1Click();
  }
}

// The pseudo-code converter's messages are listed with their pictures; a click on one
// marks the line it names, as a warning or an error.
TEST_F(MainFormTest, AClickOnAMessageMarksItsLine) {
  TMainForm form;
  start(form);
  form.NouvelAlgorithme("a = 1\r\nSi x > 3\r\n  b = 2\r\nFinSi\r\nc = 3\r\n", 'g', false);
  trigger(form, "bComp");
  TErrorPanel* pane = form.errorPanel();
  EXPECT_EQ(pane->Texts(), std::vector<std::string>{"Attention ligne 2: Le Mot clé \"Alors\" a été ajouté"});
  EXPECT_EQ(TBmpListBox::ObjectOf(pane->lbMSG()->item(0)) >> 16, 1u);
  EXPECT_EQ(fromQ(form.edAlgo()->text(1)), "Si x > 3 Alors\r\n");
  EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("bRoute"))->isEnabled());
  MarqueLigne(form.edAlgo(), 0, 0, "", 0);
  ASSERT_FALSE(CurrentMark(form.edAlgo()).has_value());
  pane->lbMSG()->setCurrentRow(0);
  emit pane->lbMSG()->itemClicked(pane->lbMSG()->item(0));
  auto mark = CurrentMark(form.edAlgo());
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(mark->line, 1);
  EXPECT_EQ(mark->picture, 3);
  // An outside tool's line goes to the top; the last number it names is marked.
  pane->RenvoiErreur("prog.c:4: error: 'x' undeclared", true);
  EXPECT_EQ(pane->Texts().front(), "prog.c:4: error: 'x' undeclared");
  EXPECT_EQ(TBmpListBox::ObjectOf(pane->lbMSG()->item(0)) >> 16, 2u);
  mark = CurrentMark(form.edAlgo());
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(mark->line, 3);
  EXPECT_EQ(mark->picture, 0);
  form.Toutfermer1Click();
}

TEST(MessageLine, KindAndLinesComeFromItsWords) {
  const struct {
    const char* text;
    int picture, mark;
    std::vector<int> lines;
  } cases[] = {
      {"prog.c:12: error: x", 2, 0, {11}},
      {"Attention ligne 3 puis 45", 1, 3, {2, 44}},
      {"Warning: 0 et 07 ne sont pas des lignes", 1, 3, {}},
      {"Remarque : L'algorigramme précédent a été écrasé", 0, 4, {}},
      {"ERREUR ligne 2x", 2, 0, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MessageKindOf(c.text).picture, c.picture);
    EXPECT_EQ(MessageKindOf(c.text).mark, c.mark);
    EXPECT_EQ(MessageLines(c.text), c.lines);
  }
}

// With the extended display the routed program is shown in French and summed up; a text
// without a main function has no translation.
TEST_F(MainFormTest, TheFrenchPagesTranslateTheRoutedProgram) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  QAction* ext = form.findChild<QAction*>(QStringLiteral("bAffExt"));
  ASSERT_NE(ext, nullptr);
  auto* pages = form.findChild<QTabWidget*>(QStringLiteral("TxtClasseur"));
  const int before = pages->count();
  ext->trigger();
  ASSERT_EQ(pages->count(), before + 2);
  EXPECT_EQ(fromQ(pages->tabText(before)), "Algo FRA");
  EXPECT_EQ(fromQ(pages->tabText(before + 1)), "Synthèse");
  EXPECT_EQ(fromQ(form.edFra()->text()), "Pas de traduction..");
  trigger(form, "bRoute");
  const std::string french = fromQ(form.edFra()->text());
  EXPECT_NE(french.find("Si bouton est égal à 1"), std::string::npos) << french;
  const std::string summary = fromQ(form.SyntFra()->text());
  EXPECT_NE(summary.find("Initialiser"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("\r\n{\r\n"), std::string::npos) << summary;
  ext->trigger();
  EXPECT_EQ(pages->count(), before);
  form.Toutfermer1Click();
}

// The caret on a line of the routed program marks the module that produced it; typing
// there is turned into an edit of that module, or refused where no module produced the line.
TEST_F(MainFormTest, TheCaretLineShowsItsModuleAndTypingThereGoesThroughTheModule) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  trigger(form, "Router1");
  QsciScintilla* ed = form.edAlgo();
  int line = -1;
  for (int i = 1; i < ed->lines() && line < 0; ++i)
    if (fromQ(ed->text(i)).find("`Initialiser`") != std::string::npos) line = i;
  ASSERT_GT(line, 0);
  ed->setCursorPosition(line, 0);
  QApplication::processEvents();  // the editor reports its caret when it updates
  ASSERT_NE(CurrentBox->CurrentModule, nullptr);
  EXPECT_EQ(CurrentBox->CurrentModule->Title, "Initialiser");

  const std::string before = fromQ(ed->text());
  TFigure* opened = nullptr;
  form.moduleDialogHook = [&opened](TFigure* m) { opened = m; };
  messages.queueAnswers({true});
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QApplication::sendEvent(ed, &typed);
  EXPECT_TRUE(asked(1, "Modifier directement l'algorithme est déconseillé.\r\rModifier le texte de la séquence \"Initialiser\" ?"));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->Title, "Initialiser");
  EXPECT_EQ(fromQ(ed->text()), before);  // the key went to the module, not to the text

  messages.clear();
  ed->setCursorPosition(0, 0);
  QApplication::sendEvent(ed, &typed);
  EXPECT_TRUE(asked(2, "Impossible de modifier l'algorithme maintenant"));
  EXPECT_EQ(fromQ(ed->text()), before);
  form.Toutfermer1Click();
}

TEST_F(MainFormTest, KeywordsOfAnAlgorithmBeingTypedTakeTheirWrittenForm) {
  TMainForm form;
  start(form);
  form.NouvelAlgorithme("", 'g', false);
  QsciScintilla* ed = form.edAlgo();
  ed->setText(QStringLiteral("tantque x<3 faire\r\n  aussi\r\njusqua"));
  ed->setCursorPosition(2, 6);
  form.NormaliseKeywords();
  EXPECT_EQ(fromQ(ed->text()), "TantQue x<3 Faire\r\n  aussi\r\nJusqu`à");
  int line = 0, index = 0;
  ed->getCursorPosition(&line, &index);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(index, 7);  // after the rewritten word
  ed->undo();           // one step takes the whole rewrite back
  EXPECT_EQ(fromQ(ed->text()), "tantque x<3 faire\r\n  aussi\r\njusqua");
  form.Toutfermer1Click();
}

// Each line the simulation marks highlights its module; a module under the simulation
// window is scrolled into the part of the page left in view.
TEST_F(MainFormTest, TheSimulatedLineHighlightsItsModuleOutsideTheSimulationWindow) {
  TMainForm form;
  start(form);
  Config.ToolchainIni.assign(root + "Filieres/C Atmel ATmega32 avr-gcc.ini");
  form.resize(1152, 720);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(root + "Tutorial/compteur_portb.alm")));
  trigger(form, "bRoute");
  QApplication::processEvents();
  QsciScintilla* ed = form.edAlgo();
  const auto lineOf = [ed](const char* marker) {
    for (int line = 0; line < ed->lines(); ++line)
      if (fromQ(ed->text(line)).find(marker) != std::string::npos) return line;
    return -1;
  };
  TOBox& box = form.activeTab()->box();
  TFigure* port = box.Module(1);
  TFigure* shown = box.Module(3);
  ASSERT_EQ(port->Title, "Port B en sortie");
  ASSERT_EQ(shown->Title, "Afficher n");
  const auto step = [&](const char* marker, const QRect& covered) {
    ed->setCursorPosition(lineOf(marker), 0);  // the simulation's current line is the caret's
    form.ShowSimulatedModule(lineOf(marker), 2, covered);
    ed->viewport()->repaint();  // the editor reports the caret's move when it paints
    QApplication::processEvents();
  };
  step("// 1 `Port B", QRect());
  EXPECT_EQ(box.CurrentModule, port);
  EXPECT_EQ(port->ModuleColor, 0x00FF00u);
  // The marks go between two steps; the same module is highlighted again.
  form.ClearSimulatedModule();
  EXPECT_EQ(port->ModuleColor, DrawColor);
  step("// 1 `Port B", QRect());
  EXPECT_EQ(port->ModuleColor, 0x00FF00u);

  // A window over the module's place on the screen: the page moves the module out from under it.
  QWidget* viewport = form.activeTab()->view->viewport();
  const auto onScreen = [&](const TFigure* m) {
    const TExtent v = box.VisibleArea();
    return QRect(viewport->mapToGlobal(QPoint(m->Left - v.Left, m->Top - v.Top)), QSize(m->Width, m->Height));
  };
  const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
  const QRect cover(QPoint(view.left(), onScreen(shown).top() - 40), QPoint(view.right(), view.bottom()));
  step("// 3 `Afficher n`", cover);
  EXPECT_EQ(box.CurrentModule, shown);
  EXPECT_EQ(shown->ModuleColor, 0x00FF00u);
  EXPECT_FALSE(onScreen(shown).intersects(cover));
  EXPECT_TRUE(view.contains(onScreen(shown)));
  // The next line of the same module's code keeps it highlighted.
  form.ClearSimulatedModule();
  step("n++;", cover);
  EXPECT_EQ(box.CurrentModule, shown);
  EXPECT_EQ(shown->ModuleColor, 0x00FF00u);
  // Stopped, the highlight is gone.
  form.ClearSimulatedModule();
  EXPECT_EQ(shown->ModuleColor, DrawColor);
  form.Toutfermer1Click();
}

// Lines that an outside tool leaves in the buttons folder's message file are listed once
// the file changes.
TEST_F(MainFormTest, TheOutsideToolsMessageFileIsListedWhenItChanges) {
  TMainForm form;
  start(form);
  Config.Folders[3].assign(utf8ToCp1252(dir.file("p")) + "/");
  form.VoirRenvoiErreur();
  EXPECT_TRUE(form.errorPanel()->Texts().empty());
  // gcc's UTF-8 quotes beside the source line it quotes, which is the workbench's own text.
  writeFileAtomic(dir.file("p/ErrBtn.txt"), "prog.c:4: error: \xE2\x80\x98x\xE2\x80\x99 undeclared\r\n"
                                            "    4 | x = 1; // r\xE9glage\r\n");
  form.VoirRenvoiErreur();
  EXPECT_EQ(form.errorPanel()->Texts(),
            (std::vector<std::string>{"    4 | x = 1; // réglage", "prog.c:4: error: \x91x\x92 undeclared"}));
  writeFileAtomic(dir.file("p/ErrBtn.txt"), "prog.c:4: error: 'x' undeclared\r\nprog.c:9: warning: unused\r\n");
  fs::last_write_time(dir.file("p/ErrBtn.txt"), fs::last_write_time(dir.file("p/ErrBtn.txt")) + std::chrono::seconds(1));
  form.VoirRenvoiErreur();
  EXPECT_EQ(form.errorPanel()->Texts().size(), 2u);
  EXPECT_GT(form.errorPanel()->PanelHeight(), 0);

  // "Erreurs visibles" hides the list, and shows it again at the next look, the file
  // unchanged.
  trigger(form, "ErreursVisibles1");
  EXPECT_EQ(form.errorPanel()->PanelHeight(), 0);
  form.VoirRenvoiErreur();
  EXPECT_EQ(form.errorPanel()->PanelHeight(), 0);
  trigger(form, "ErreursVisibles1");
  form.VoirRenvoiErreur();
  EXPECT_GT(form.errorPanel()->PanelHeight(), 0);
  EXPECT_EQ(form.errorPanel()->Texts().size(), 2u);
}

TEST_F(MainFormTest, TheProgramEditorIsPreparedOnlyForALanguageTheRouterWrites) {
  TMainForm form;
  start(form);
  const std::string ini = dir.file("langage.ini");
  const struct {
    const char* what;
    char before;
    const char* info;
    bool ok;
    char after;
  } cases[] = {
      {"language from the toolchain", 0, "[Info]\r\nLangageCible=Pascal\r\n", true, 'p'},
      {"no language given", 0, "[Info]\r\nControleurCible=pic\r\n", false, '?'},
      {"a language the router does not write", 0, "[Info]\r\nLangageCible=Ada\r\n", false, 'a'},
      {"a known language stays", 'b', "[Info]\r\nLangageCible=C\r\n", true, 'b'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFileAtomic(ini, c.info);
    FiliereIni = std::make_unique<IniFile>(ini);
    LangChar = c.before;
    messages.clear();
    EXPECT_EQ(form.SetPainter(form.edAlgo()), c.ok);
    EXPECT_EQ(LangChar, c.after);
    if (c.ok) {
      EXPECT_EQ(form.editorLexer(), c.after);
      EXPECT_TRUE(messages.shown().empty());
    } else {
      EXPECT_TRUE(asked(3, std::string("Ce Langage n'est pas support\xE9: \"") + c.after +
                               "\"\r\rRevoir les propri\xE9t\xE9s de cet algorigramme\r\rImpossible de continuer..."));
    }
  }
  FiliereIni.reset();
}

}  // namespace
