// What a student meets on the mouse road through the main window: a dedicated module given up
// while it follows the pointer, a text saved under another name, the simulation window
// closed after its session, a French algorithm routed to C.

#include "shell/main_form.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "../common/forms/test_app.h"
#include "codegen/forms/dedies_form.h"
#include "common/config.h"
#include "flowchart/box.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/surface_editor.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "shell/debug_form.h"
#include "shell/message_panel.h"
#include "shell/startup.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const std::string& path) {
  std::string b;
  readFileBytes(path, b);
  return b;
}

class StudentRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.file("racine") + "/";
    setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    const std::string bin = std::getenv("PLEXO_BINARY_DIR");
    ASSERT_TRUE(ProvisionDataRoot(bin + "/share/plexoria/data", root, bin + "/bin/tavrin"));
    std::memset(&Config, 0, sizeof Config);
    makeFolders(dir.file("p"));
  }
  void TearDown() override {
    unsetenv("PLEXODESK_DATA_ROOT");
    unsetenv("XDG_CONFIG_HOME");
  }
  void start(TMainForm& form, const std::string& toolchain = "Filieres/generique/c.ini") {
    ASSERT_TRUE(form.Init({}));
    Config.ToolchainIni.assign(root + toolchain);
    messages.clear();
  }
  void trigger(TMainForm& form, const char* name) {
    QAction* a = form.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  bool asked(uint8_t kind, const std::string& start) const {
    for (const auto& m : messages.shown())
      if (m.kind == kind && m.text.rfind(start, 0) == 0) return true;
    return false;
  }

  TempDir dir;
  std::string root;
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
};

// A dedicated module given up while it follows the pointer, by Escape or by a right click,
// leaves the dedicated-modules window ready for the next choice: once the timer has seen the
// drop given up, the same module (or another) is taken again and placed.
TEST_F(StudentRoadTest, ADedicatedModuleGivenUpLeavesTheWindowReadyForTheNextChoice) {
  TMainForm form;
  start(form);
  Config.AutoDebut = 1;
  trigger(form, "bDebut");
  TOBox& box = form.activeTab()->box();
  TDediesForm* dedies = form.dediesForm();
  ASSERT_TRUE(dedies->LoadBank(root + "ModulesDedies/ATmega32.ded"));
  QTreeWidgetItem* led = dedies->Tv->topLevelItem(0)->child(0)->child(1);  // "Allumer LED"
  TSurfaceEditor& editor = form.activeTab()->view->editor();
  const int before = box.ModuleCount();
  const auto giveUp = [&](bool escape) {
    led->setSelected(true);
    ASSERT_TRUE(dedies->StartDrop()) << escape;
    ASSERT_EQ(editor.mode(), TSurfaceEditor::Mode::Placing);
    if (escape) {
      editor.CancelGesture();
    } else {
      TPointerEvent right{};
      right.x = 300;
      right.y = 300;
      right.button = TButton::Right;
      editor.Press(right);
    }
    EXPECT_EQ(editor.mode(), TSurfaceEditor::Mode::Idle);
    form.PendingDropDuty();
    EXPECT_EQ(box.PendingDrop, 0) << escape;
    EXPECT_EQ(box.PendingModule, nullptr) << escape;
    EXPECT_EQ(box.ModuleCount(), before) << escape;
  };
  giveUp(true);
  giveUp(false);

  // Taken again and placed: the module is completed from the window's choice.
  led->setSelected(true);
  ASSERT_TRUE(dedies->StartDrop());
  TFigure* dropped = box.PendingModule;
  TPointerEvent press{};
  press.x = 600;
  press.y = 400;
  press.button = TButton::Left;
  editor.Move(press);
  editor.Press(press);
  editor.Release(press);
  form.PendingDropDuty();
  ASSERT_GE(box.Pbx().IndexOf(dropped), 0);
  EXPECT_EQ(dropped->Title, "Allumer LED");
  EXPECT_EQ(box.ModuleCount(), before + 1);
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// "Enregistrer sous" on a text page asks a name every time, as every desktop program does,
// even when the page already has a file: the text goes to the new file, the old one is left
// as it was, and the page becomes the new file's. Cancelled, nothing is written.
TEST_F(StudentRoadTest, SaveAsOnATextPageWithAFileAsksANewName) {
  TMainForm form;
  start(form);
  const auto saveAs = [&](const std::string& path) {
    WhenShown<QFileDialog> chooser([&](QFileDialog* d) {
      if (path.empty()) {
        static_cast<QDialog*>(d)->reject();
        return;
      }
      d->selectFile(QString::fromStdString(path));
      static_cast<QDialog*>(d)->accept();
    });
    trigger(form, "Enregistrersous1");
    return chooser.fired();
  };
  form.NouveautexteC1Click();
  form.edAlgo()->setText(QStringLiteral("void main()\r\n{\r\n}\r\n"));
  const std::string first = fromQ(form.edAlgo()->text());
  ASSERT_TRUE(saveAs(dir.file("p/premier.c")));
  EXPECT_EQ(bytesOf(dir.file("p/premier.c")), first);
  EXPECT_EQ(form.activeTab()->Hint, utf8ToCp1252(dir.file("p/premier.c")));

  form.edAlgo()->append(QStringLiteral("int a;\r\n"));
  const std::string second = fromQ(form.edAlgo()->text());
  EXPECT_TRUE(saveAs(dir.file("p/second.c")));
  EXPECT_EQ(bytesOf(dir.file("p/second.c")), second);
  EXPECT_EQ(bytesOf(dir.file("p/premier.c")), first);
  EXPECT_EQ(form.activeTab()->Hint, utf8ToCp1252(dir.file("p/second.c")));
  EXPECT_NE(form.statusText().find("second.c\" enregistré"), std::string::npos) << form.statusText();

  // Cancelled: no file is touched and the page keeps its file.
  form.edAlgo()->append(QStringLiteral("int b;\r\n"));
  EXPECT_TRUE(saveAs({}));
  EXPECT_EQ(bytesOf(dir.file("p/second.c")), second);
  EXPECT_EQ(form.activeTab()->Hint, utf8ToCp1252(dir.file("p/second.c")));
  // "Enregistrer" writes the page's own file without a question.
  trigger(form, "Enregistrer1");
  EXPECT_EQ(bytesOf(dir.file("p/second.c")), fromQ(form.edAlgo()->text()));
  form.activeTab()->SavedText = fromQ(form.edAlgo()->text());
  form.Toutfermer1Click();
}

// A French algorithm typed as "x = 0", built into a flowchart and routed with F9 for the
// AVR: the program shown is what the compiler will refuse, and the message pane says why, in
// French, for the route button as for F9.
TEST_F(StudentRoadTest, AFrenchAlgorithmRoutedForTheAvrListsWhatTheCompilerWillRefuse) {
  TMainForm form;
  start(form, "Filieres/C Atmel ATmega32 avr-gcc.ini");
  form.NouvelAlgorithme("x = 0\r\n", 'g', false);
  trigger(form, "bComp");
  ASSERT_TRUE(form.findChild<QAction*>(QStringLiteral("bRoute"))->isEnabled()) << form.statusText();
  for (const char* command : {"Router1", "bRoute"}) {
    form.errorPanel()->Clear();
    trigger(form, command);
    EXPECT_NE(fromQ(form.edAlgo()->text()).find("  x = 0 "), std::string::npos) << command;
    const std::vector<std::string> listed = form.errorPanel()->Texts();
    ASSERT_EQ(listed.size(), 2u) << command;
    EXPECT_EQ(listed[0], "Attention: Le code de la s\xE9quence \"x\" n'est pas du C : \";\" manquant") << command;
    EXPECT_EQ(listed[1].rfind("Attention: La variable \"x\" de la s\xE9quence \"x\" n'est d\xE9" "clar\xE9" "e nulle part", 0),
              0u)
        << listed[1];
  }
  messages.queueAnswers({false, false, false});
  form.Toutfermer1Click();
}

// The program a French algorithm's flowchart was routed to for the AVR is routed again for
// the simulation before it runs there: the simulation never runs the other toolchain's text
// marked "Non routé..". A C text page showing its own text runs that text as it is.
TEST_F(StudentRoadTest, TheSimulationRunsTheFlowchartOfATextPageRoutedForItself) {
  TMainForm form;
  start(form, "Filieres/C Atmel ATmega32 avr-gcc.ini");
  std::string simulated;
  form.simulationHook = [&]() {
    if (form.RouteForSimulation()) simulated = fromQ(form.edAlgo()->text());
  };
  form.NouvelAlgorithme("x = 0;\r\n", 'g', false);
  trigger(form, "bComp");
  trigger(form, "Router1");
  ASSERT_NE(fromQ(form.edAlgo()->text()).find("avr/io.h"), std::string::npos);
  trigger(form, "Simulation1");
  ASSERT_TRUE(form.findChild<QAction*>(QStringLiteral("Simulation1"))->isChecked());
  messages.queueAnswers({true});
  form.LancerComp();
  EXPECT_NE(simulated.find("Programme pour la simulation"), std::string::npos) << simulated;
  EXPECT_EQ(simulated.find("avr/io.h"), std::string::npos) << simulated;
  EXPECT_EQ(simulated.find("Non rout"), std::string::npos) << simulated;
  EXPECT_NE(simulated.find("  x = 0;"), std::string::npos) << simulated;

  form.NouveautexteC1Click();
  const QString own = QStringLiteral("#include <stdio.h>\r\nvoid main(void)\r\n{\r\n  int a;\r\n  a = 1;\r\n}\r\n");
  form.edAlgo()->setText(own);
  simulated.clear();
  messages.clear();
  form.LancerComp();
  EXPECT_EQ(simulated, fromQ(own));
  EXPECT_TRUE(messages.shown().empty());
  trigger(form, "Simulation1");
  messages.queueAnswers({false, false, false, false});
  form.Toutfermer1Click();
}

// The main window hidden while the debugger follower shows the flowchart comes back where
// and as large as it was, whatever the window system did with it meanwhile.
TEST_F(StudentRoadTest, TheMainWindowComesBackAsItWasWhenTheFollowerCloses) {
  fs::copy_file(root + "Tutorial/moteur.alm", dir.file("p/moteur.alm"));
  TMainForm form;
  start(form);
  form.setGeometry(120, 90, 900, 640);
  form.show();
  QApplication::processEvents();
  const QRect before = form.geometry();
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TDebugForm* follower = form.debugForm();
  ASSERT_TRUE(follower->Go(false));
  EXPECT_FALSE(form.isVisible());
  form.setGeometry(0, 0, 400, 300);
  follower->close();
  QApplication::processEvents();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.geometry(), before);
  form.Toutfermer1Click();
  form.hide();
}

}  // namespace
