// The main window's hand-over to an outside development environment, offscreen: the
// launch button's refusals, the program reaching the clipboard, the simulation switch, the
// debug button's road after routing, the follower's reading of the environment's line, and
// avr-gcc's messages brought back onto the program line and its module.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "codegen/forms/editor_helpers.h"
#include "common/config.h"
#include "common/forms/owner_drawn_lists.h"
#include "flowchart/box.h"
#include "flowchart/forms/dialog_widgets.h"
#include "flowchart/module_markers.h"
#include "platform/clipboard_service.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "shell/debug_form.h"
#include "shell/main_form.h"
#include "shell/message_panel.h"
#include "shell/startup.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

namespace {

class EdiLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.file("racine") + "/";
    setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    const std::string bin = std::getenv("PLEXO_BINARY_DIR");
    ASSERT_TRUE(ProvisionDataRoot(bin + "/share/plexoria/data", root, bin + "/bin/tavrin"));
    std::memset(&Config, 0, sizeof Config);
    fs::create_directories(dir.file("p"));
    fs::copy_file(root + "Tutorial/moteur.alm", dir.file("p/moteur.alm"));
  }
  void TearDown() override {
    unsetenv("PLEXODESK_DATA_ROOT");
    unsetenv("XDG_CONFIG_HOME");
  }
  void start(TMainForm& form, const std::string& toolchain = "Filieres/generique/c.ini") {
    ASSERT_TRUE(form.Init({}));
    Config.ToolchainIni.assign(root + toolchain);
    Config.Folders[1].assign(root + "Filieres/");
    messages.clear();
  }
  QAction* action(TMainForm& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name));
  }
  bool shown(uint8_t kind, const std::string& start) const {
    for (const auto& m : messages.shown())
      if (m.kind == kind && m.text.rfind(start, 0) == 0) return true;
    return false;
  }

  TempDir dir;
  std::string root;
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  MemoryClipboard clipboard;
  ScopedClipboardService clipboardScope{clipboard};
};

}  // namespace

TEST_F(EdiLaunchTest, LaunchAsksForACompilerAndARoutingThenHandsTheProgramOver) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  // No compiler: asked, refused, then told where to set one.
  EXPECT_EQ(form.lanceCompPicture(), 3);
  messages.queueAnswers({false});
  EXPECT_TRUE(form.LancerComp());
  EXPECT_TRUE(shown(1, "L'accès au compilateur n'est pas encore défini.."));
  EXPECT_TRUE(shown(2, "Compilateur introuvable.."));
  // The search finds the toolchain's compiler; the flowchart is not routed yet: refused.
  messages.clear();
  messages.queueAnswers({true, false});
  EXPECT_FALSE(form.LancerComp());
  EXPECT_EQ(Config.Compiler.str(), "/usr/bin/gcc");
  EXPECT_NE(form.lanceCompPicture(), 3);
  EXPECT_TRUE(shown(1, "L'algorigramme n'a pas encore été routé.."));
  EXPECT_TRUE(clipboard.text().empty());
  // Routed, with no window title in the toolchain: the program reaches the clipboard, and
  // nothing is started.
  messages.clear();
  messages.queueAnswers({true});
  EXPECT_TRUE(form.LancerComp());
  const std::string program = editorText(form.edAlgo());
  EXPECT_GE(form.edAlgo()->lines(), 5);
  EXPECT_EQ(clipboard.text(), program);
  EXPECT_EQ(form.debugForm()->LaunchMode, 0);
  // The button and the status line say that the clipboard is all there is.
  EXPECT_EQ(form.statusText(), "Programme copié dans le presse-papiers : gcc n'a pas de fenêtre d'environnement à lancer");
  EXPECT_EQ(fromQ(action(form, "bLanceComp")->toolTip()).rfind("Copier le programme dans le presse-papiers", 0), 0u);
  EXPECT_FALSE(action(form, "bLanceComp")->icon().pixmap(16).isNull());
  form.Toutfermer1Click();
}

// The compiler left from another toolchain is not the one named: the button and the
// status line name the current toolchain's own tool.
TEST_F(EdiLaunchTest, TheClipboardHandOverNamesTheCurrentToolchainsTool) {
  TMainForm form;
  start(form, "Filieres/C PIC16F877A SDCC.ini");
  Config.Compiler.assign("/usr/bin/avr-gcc");
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  form.GetFiliere();
  form.bLanceCompIcon();
  const std::string hint = fromQ(action(form, "bLanceComp")->toolTip());
  EXPECT_NE(hint.find("(sdcc n'a pas de fenêtre"), std::string::npos) << hint;
  EXPECT_EQ(hint.find("avr-gcc"), std::string::npos) << hint;
  messages.queueAnswers({true});
  EXPECT_TRUE(form.LancerComp());
  EXPECT_EQ(form.statusText(), "Programme copié dans le presse-papiers : sdcc n'a pas de fenêtre d'environnement à lancer");
  CurrentBox->Pbx().Modified = false;
  form.Toutfermer1Click();
}

// A compiler that is one of the toolchain's tools, though not its first, is the one named.
TEST_F(EdiLaunchTest, TheClipboardHandOverNamesTheChosenToolOfTheToolchain) {
  std::string text;
  ASSERT_TRUE(readFileBytes(root + "Filieres/generique/c.ini", text));
  const std::string first = "Acces1 = /usr/bin/gcc";
  ASSERT_NE(text.find(first), std::string::npos);
  text.replace(text.find(first), first.size(), "Acces1 = /usr/bin/sdcc\r\nAcces2 = /usr/bin/gcc");
  ASSERT_TRUE(writeFileAtomic(root + "Filieres/deux.ini", text));
  TMainForm form;
  start(form, "Filieres/deux.ini");
  Config.Compiler.assign("/usr/bin/gcc");
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  form.GetFiliere();
  form.bLanceCompIcon();
  const std::string hint = fromQ(action(form, "bLanceComp")->toolTip());
  EXPECT_NE(hint.find("(gcc n'a pas de fenêtre"), std::string::npos) << hint;
  messages.queueAnswers({true});
  EXPECT_TRUE(form.LancerComp());
  EXPECT_EQ(form.statusText(), "Programme copié dans le presse-papiers : gcc n'a pas de fenêtre d'environnement à lancer");
  CurrentBox->Pbx().Modified = false;
  form.Toutfermer1Click();
}

TEST_F(EdiLaunchTest, SimulationSwitchNeedsTheSimulatorsToolchain) {
  TMainForm form;
  start(form);
  QAction* sim = action(form, "Simulation1");
  ASSERT_TRUE(sim->isCheckable());
  // Each switch of the mode closes the simulation window (its program is the other mode's).
  int closed = 0;
  form.simulationModeHook = [&closed]() { ++closed; };
  ASSERT_NE(action(form, "Configurerlesimulateur1"), nullptr);
  // Switched on: the simulator's toolchain, the launch button says so, so does the caption.
  sim->trigger();
  EXPECT_TRUE(sim->isChecked());
  EXPECT_EQ(Config.ForceSim, 1);
  EXPECT_EQ(form.lanceCompPicture(), 62);
  EXPECT_EQ(fromQ(action(form, "bLanceComp")->toolTip()), "Simulation C");
  EXPECT_NE(fromQ(form.windowTitle()).find("Simulation"), std::string::npos);
  EXPECT_FALSE(action(form, "bDebug")->isEnabled());
  EXPECT_EQ(closed, 1);
  sim->trigger();
  EXPECT_FALSE(sim->isChecked());
  EXPECT_EQ(Config.ForceSim, 0);
  EXPECT_NE(form.lanceCompPicture(), 62);
  EXPECT_EQ(closed, 2);
  // Without the simulator's file the switch stays off, with the error.
  Config.Folders[1].assign(dir.file("vide") + "/");
  sim->trigger();
  EXPECT_FALSE(sim->isChecked());
  EXPECT_EQ(Config.ForceSim, 0);
  EXPECT_TRUE(shown(3, "Le fichier \"" + dir.file("vide") + "/Tavrin.ini\" n'a pas été trouvé"));
  EXPECT_EQ(closed, 2);  // the mode did not change
}

TEST_F(EdiLaunchTest, DebugButtonFollowsAfterRoutingButNotFromASubFlowchart) {
  fs::copy_file(dir.file("p/moteur.alm"), dir.file("p/moteur.sous.alm"));
  TMainForm form;
  start(form);
  Config.Compiler.assign("/usr/bin/gcc");
  form.bLanceCompIcon();
  QAction* debug = action(form, "bDebug");
  EXPECT_FALSE(debug->isEnabled());  // no page yet
  // A sub-flowchart page on the route button: only the orange status.
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.sous.alm"))));
  debug->trigger();
  EXPECT_TRUE(debug->isChecked());
  EXPECT_EQ(Config.ComModules, 1);
  EXPECT_TRUE(shown(0, "Si ce bouton est enfoncé"));
  action(form, "bRoute")->trigger();
  EXPECT_EQ(form.statusText(), "Impossible de déboguer depuis une sous structure");
  EXPECT_FALSE(form.debugForm()->isVisible());
  form.Toutfermer1Click();
  // The main flowchart: the follower shows a copy of it and the program goes out.
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  action(form, "bRoute")->trigger();
  TDebugForm* follower = form.debugForm();
  EXPECT_TRUE(follower->isVisible());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(clipboard.text(), editorText(form.edAlgo()));
  ASSERT_NE(follower->document(), nullptr);
  EXPECT_NE(follower->document(), CurrentBox);
  EXPECT_EQ(follower->document()->ModuleCount(), CurrentBox->ModuleCount());
  // No step keys in the toolchain: no watcher, the tick polls.
  EXPECT_FALSE(follower->hooked());
  EXPECT_TRUE(follower->timerActive());
  EXPECT_NE(fromQ(follower->windowTitle()).find("Débogage de \"moteur\""), std::string::npos);
  follower->close();
  EXPECT_TRUE(form.isVisible());
  form.Toutfermer1Click();
}

TEST_F(EdiLaunchTest, FollowerMarksTheModuleOfTheCopiedLine) {
  fs::copy_file(dir.file("p/moteur.alm"), dir.file("p/moteur.sous.alm"));
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TDebugForm* follower = form.debugForm();
  ASSERT_TRUE(follower->Go(false));
  TOBox& page = *CurrentBox;
  const uint32_t pageColour = page.Module(2)->ModuleColor;
  EXPECT_TRUE(follower->NewModule("  if (bouton == 1) { // 2 `Bouton appuyé ?`"));
  EXPECT_EQ(follower->currentModuleNumber(), 2);
  EXPECT_EQ(follower->document()->CurrentModule->ModuleColor, 0x00FF00u);
  // The page's own flowchart is left alone.
  EXPECT_EQ(page.Module(2)->ModuleColor, pageColour);
  // The same line again changes nothing; a line without marker marks nothing.
  EXPECT_FALSE(follower->NewModule("  if (bouton == 1) { // 2 `Bouton appuyé ?`"));
  EXPECT_TRUE(follower->NewModule("}"));
  EXPECT_EQ(follower->currentModuleNumber(), 2);
  // A marker's flowchart name that is no plain file name loads nothing.
  EXPECT_TRUE(follower->NewModule("x = 1; // 1../../x `Initialiser`"));
  EXPECT_FALSE(follower->otherFlowchartLoaded());
  // Another flowchart of the project: loaded into the follower, the page untouched.
  EXPECT_TRUE(follower->NewModule("x = 1; // 1sous `Initialiser`"));
  EXPECT_TRUE(follower->otherFlowchartLoaded());
  EXPECT_EQ(follower->currentModuleNumber(), 1);
  EXPECT_EQ(follower->document()->LastMarkerFlowchart, "sous");
  follower->close();
  EXPECT_EQ(CurrentBox, &page);
  EXPECT_EQ(form.activeCaption(), "moteur");
  // The error list's way to another flowchart takes plain names only.
  const int pages = form.pageCount();
  form.OuvreSourceExterne("../p/moteur");
  form.OuvreSourceExterne("/etc/x");
  EXPECT_EQ(form.pageCount(), pages);
  form.Toutfermer1Click();
}

// avr-gcc's own messages on a program whose sequence holds a C error come back through the
// buttons folder's message file; a click on the error marks its line and its module.
TEST_F(EdiLaunchTest, AvrCompilerErrorsMarkTheLineAndTheModule) {
  if (access("/usr/bin/avr-gcc", X_OK) != 0) GTEST_SKIP() << "avr-gcc missing";
  TMainForm form;
  start(form, "Filieres/C Atmel ATmega32 avr-gcc.ini");
  Config.ComModules = 1;
  Config.Folders[3].assign(utf8ToCp1252(dir.file("p")) + "/");
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TFigure* init = FindModule(*CurrentBox, "Initialiser", 255);
  ASSERT_NE(init, nullptr);
  // The module's first line carries its marker.
  init->Text = "moteur = ;\r\nbouton = 1;";
  action(form, "bRoute")->trigger();
  const std::string program = editorText(form.edAlgo());
  ASSERT_NE(program.find("moteur = ;"), std::string::npos) << program;
  std::string lf = program;
  std::erase(lf, '\r');
  ASSERT_TRUE(writeFileAtomic(dir.file("p/moteur.c"), lf));
  const ToolRun cc = runProgram("/usr/bin/avr-gcc", {"-mmcu=atmega32", "-Os", "-c", "-o", dir.file("p/moteur.o"),
                                                   dir.file("p/moteur.c")},
                                {}, {}, 120);
  ASSERT_NE(cc.code, 0);
  ASSERT_TRUE(writeFileAtomic(dir.file("p/ErrBtn.txt"), cc.err));
  form.VoirRenvoiErreur();
  // The error line, listed with the error picture.
  QListWidget* list = form.errorPanel()->lbMSG();
  int row = -1;
  for (int i = 0; i < list->count(); ++i)
    if (fromQ(list->item(i)->text()).find(": error:") != std::string::npos) row = i;
  ASSERT_GE(row, 0) << cc.err;
  EXPECT_EQ(TBmpListBox::ObjectOf(list->item(row)) >> 16, 2u);
  const std::string message = fromQ(list->item(row)->text());
  int errorLine = -1;
  for (int i = 0; i < form.edAlgo()->lines(); ++i)
    if (fromQ(form.edAlgo()->text(i)).find("moteur = ; ") != std::string::npos) errorLine = i;
  ASSERT_GE(errorLine, 0);
  EXPECT_NE(message.find("moteur.c:" + std::to_string(errorLine + 1) + ":"), std::string::npos) << message;
  // Clicked: the program line (not the column) and the module that produced it.
  CurrentBox->CurrentModule = nullptr;
  list->setCurrentRow(row);
  emit list->itemClicked(list->item(row));
  const auto mark = CurrentMark(form.edAlgo());
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(mark->line, errorLine);
  EXPECT_EQ(mark->picture, 0);
  EXPECT_EQ(CurrentBox->CurrentModule, init);
  CurrentBox->Pbx().Modified = false;
  form.Toutfermer1Click();
}

// The outside tools' message file is read as text up to a bound: a huge file lists its
// first lines only.
TEST_F(EdiLaunchTest, TheMessageFileIsReadUpToABound) {
  TMainForm form;
  start(form);
  Config.Folders[3].assign(utf8ToCp1252(dir.file("p")) + "/");
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "x.c:" + std::to_string(i + 1) + ": warning: w\r\n";
  ASSERT_TRUE(writeFileAtomic(dir.file("p/ErrBtn.txt"), big));
  form.VoirRenvoiErreur();
  EXPECT_EQ(form.errorPanel()->Texts().size(), 500u);
  EXPECT_EQ(form.errorPanel()->Texts().back(), "x.c:1: warning: w");
  // A compiler's UTF-8 is read as such; other bytes as the workbench's own.
  ASSERT_TRUE(writeFileAtomic(dir.file("p/ErrBtn.txt"), "x.c:2:1: error: \xE2\x80\x98" "a\xE2\x80\x99 inconnu\n"));
  form.VoirRenvoiErreur();
  EXPECT_EQ(form.errorPanel()->Texts(), std::vector<std::string>{"x.c:2:1: error: \x91" "a\x92 inconnu"});
  ASSERT_TRUE(writeFileAtomic(dir.file("p/ErrBtn.txt"), "x.c:3: erreur: \xE9t\xE9\n"));
  form.VoirRenvoiErreur();
  EXPECT_EQ(form.errorPanel()->Texts(), std::vector<std::string>{"x.c:3: erreur: \xE9t\xE9"});
}

// F5 and "Mode plein écran" show the flowchart full screen, where only F5 closes it; the
// follower closes on Escape. A released step key wakes the follower's look, another key not.
TEST_F(EdiLaunchTest, FullScreenAndFollowerKeys) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  QAction* full = action(form, "Pleincran1");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->shortcut(), QKeySequence(Qt::Key_F5));
  full->trigger();
  TDebugForm* follower = form.debugForm();
  EXPECT_TRUE(follower->isVisible());
  EXPECT_TRUE(follower->fullScreen());
  EXPECT_FALSE(follower->timerActive());
  EXPECT_EQ(fromQ(full->text()), "&Mode normal");
  QTest::keyClick(follower, Qt::Key_Escape);
  EXPECT_TRUE(follower->isVisible());
  QTest::keyClick(follower, Qt::Key_F5);
  EXPECT_FALSE(follower->isVisible());
  EXPECT_EQ(fromQ(full->text()), "&Mode plein écran");

  ASSERT_TRUE(follower->Go(false));
  EXPECT_EQ(fromQ(full->text()), "&Retour");
  follower->HookOn(" X {F11} X X ^{F5} X ");
  follower->Timer1Timer();  // nothing copied: the look goes on
  EXPECT_TRUE(follower->timerActive());
  QTest::keyClick(follower, Qt::Key_Escape);
  EXPECT_FALSE(follower->isVisible());
  EXPECT_FALSE(follower->hooked());
  EXPECT_TRUE(form.isVisible());
  ASSERT_TRUE(follower->Go(false));
  follower->HookOn(" X {F11} X X ^{F5} X ");
  follower->close();
  follower->HookOn(" X {F11} X X ^{F5} X ");
  EXPECT_FALSE(follower->timerActive());
  follower->KeyEvent("F11", false);
  follower->KeyEvent("F3", true);
  follower->KeyEvent("F5", true);
  EXPECT_FALSE(follower->timerActive());
  follower->KeyEvent("CTRL", false);
  follower->KeyEvent("F5", true);
  EXPECT_TRUE(follower->timerActive());
  follower->KeyEvent("CTRL", true);
  follower->HookOff();
  form.Toutfermer1Click();
}

// The flowchart a marker names lies beside the page's file, named after the page's file up
// to the first dot of its name: a dot in a folder's name does not count.
TEST_F(EdiLaunchTest, MarkerFlowchartsAreNamedAfterThePagesFile) {
  fs::create_directories(dir.file("j.doe/v1.2"));
  fs::copy_file(dir.file("p/moteur.alm"), dir.file("j.doe/v1.2/moteur.alm"));
  fs::copy_file(dir.file("p/moteur.alm"), dir.file("j.doe/v1.2/moteur.A.alm"));
  TMainForm form;
  start(form);
  const std::string folder = utf8ToCp1252(dir.file("j.doe/v1.2/"));
  const struct {
    const char* page;
    const char* name;
    const char* expected;
  } cases[] = {{"moteur.alm", "sous", "moteur.sous.alm"},
               {"moteur.alm", "", "moteur.alm"},
               {"moteur.A.alm", "B", "moteur.B.alm"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(form.ChargeSource(folder + c.page)) << c.page;
    EXPECT_EQ(form.ExternFileName(c.name), folder + c.expected) << c.page << " " << c.name;
    form.Toutfermer1Click();
  }
}
