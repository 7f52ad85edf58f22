// The main window's tool entries: the safe/expert mode, the builder's refusal, the C
// skeleton, the wizards' entries and the router self-test.

#include <QAction>
#include <QLabel>
#include <Qsci/qsciscintilla.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "../common/forms/test_app.h"
#include "codegen/toolchain.h"
#include "common/config.h"
#include "flowchart/structure_check.h"
#include "platform/codec.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "platform/registry.h"
#include "shell/main_form.h"
#include "shell/startup.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own data root and configuration folder inside a temporary directory, and
// records messages instead of showing them. The member order matters: scope refers to messages, so
// it is declared after it and destroyed before it.
class ToolEntriesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash is part of the value, because the tests append relative paths such as
    // "Filieres/" directly.
    root = dir.file("racine") + "/";
    setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    const std::string bin = std::getenv("PLEXO_BINARY_DIR");
    ASSERT_TRUE(ProvisionDataRoot(bin + "/share/plexoria/data", root, bin + "/bin/tavrin"));
    // Config is a global that outlives a test, so it is zeroed to keep one test's settings out of
    // the next.
    std::memset(&Config, 0, sizeof Config);
  }
  void TearDown() override {
    unsetenv("PLEXODESK_DATA_ROOT");
    unsetenv("XDG_CONFIG_HOME");
  }
  // Matches the kind exactly but the text only by its beginning: rfind from position 0 can succeed
  // nowhere else. A test can thus quote the opening of a long message.
  bool asked(uint8_t kind, const std::string& start) const {
    for (const auto& m : messages.shown())
      if (m.kind == kind && m.text.rfind(start, 0) == 0) return true;
    return false;
  }
  // The toolchain is set after Init and must load, which GetFiliere reports with a value above 0.
  // Messages recorded up to then are cleared, so a later asked() sees only what the test itself
  // caused.
  void start(TMainForm& form, const std::string& toolchain) {
    ASSERT_TRUE(form.Init({}));
    Config.ToolchainIni.assign(root + "Filieres/" + toolchain);
    ASSERT_GT(form.GetFiliere(), 0);
    messages.clear();
  }
  void trigger(TMainForm& form, const char* name) {
    QAction* a = form.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  std::string status(TMainForm& form) { return fromQ(form.findChild<QLabel*>(QStringLiteral("Sb2"))->text()); }

  TempDir dir;
  std::string root;
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
};

TEST_F(ToolEntriesWindow, ExpertModeOnlyAfterTheWarning) {
  TMainForm form;
  start(form, "generique/c.ini");
  // Going to safe mode asks nothing; only the way to expert mode needs an answer, which is why
  // answers are queued just before the clicks with true.
  form.bModeClick(false);
  EXPECT_TRUE(form.safeMode());
  EXPECT_TRUE(SecureMode);  // the drawing checks of safe mode run
  EXPECT_EQ(status(form), "Sécurisé");
  EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("bTest"))->isVisible());
  messages.queueAnswers({false});
  form.bModeClick(true);
  EXPECT_TRUE(asked(1, "Le mode EXPERT reqiert les pratiques suivantes:\r\r  - Utiliser des structures"));
  EXPECT_TRUE(form.safeMode());
  // After the refusal the button must come back unchecked, or it would show expert mode while safe
  // mode still holds.
  EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("bMode"))->isChecked());
  messages.queueAnswers({true});
  form.bModeClick(true);
  EXPECT_FALSE(form.safeMode());
  EXPECT_FALSE(SecureMode);
  EXPECT_EQ(status(form), "Expert");
  EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("bTest"))->isVisible());
  // SecureMode is a global as well, so safe mode is put back before the test ends.
  form.bModeClick(false);
  form.Toutfermer1Click();
}

TEST_F(ToolEntriesWindow, BuilderChecksTheToolchain) {
  TMainForm form;
  start(form, "Pascal Free Pascal.ini");
  trigger(form, "ConstrAppli1");
  EXPECT_TRUE(asked(2, "Le constructeur d'application n'est disponible qu'en\rlangage C et avec microcontrôleurs "
                       "ATMEGA ou PIC\r\r"));
  messages.clear();
  Config.ToolchainIni.assign(root + "Filieres/C Atmel ATmega32 avr-gcc.ini");
  ASSERT_GT(form.GetFiliere(), 0);
  int shown = 0;
  // The hook receives the builder's kind in place of a window: 1 for the ATmega32 toolchain, then
  // 2 for the PIC one. It stays installed for both triggers.
  form.builderHook = [&shown](int kind) { shown = kind; };
  trigger(form, "ConstrAppli1");
  EXPECT_EQ(shown, 1);
  // A PIC toolchain opens the PIC builder, without the AVR controller question.
  Config.ToolchainIni.assign(root + "Filieres/C PIC16F877A SDCC.ini");
  ASSERT_GT(form.GetFiliere(), 0);
  messages.clear();
  trigger(form, "ConstrAppli1");
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(messages.shown().empty());
  form.Toutfermer1Click();
}

TEST_F(ToolEntriesWindow, NewCTextAndWindowsStillToCome) {
  TMainForm form;
  start(form, "C Atmel ATmega32 avr-gcc.ini");
  trigger(form, "NouveautexteC1");
  // Searching from position 0 pins the includes to the very start of the page; main is looked for
  // anywhere, so what lies between is left open.
  EXPECT_EQ(fromQ(form.edAlgo()->text()).rfind("// Fichiers d'en-tête\r\n#include <avr/io.h>\r\n#include "
                                               "<avr/interrupt.h>\r\n#include <util/delay.h>\r\n\r\n",
                                               0),
            0u);
  EXPECT_NE(fromQ(form.edAlgo()->text()).find("int main(void)\r\n{\r\n\r\n}"), std::string::npos);
  // The wizards' entries go through their hooks.
  int opened = 0;
  // The hooks add different amounts, so 11 shows that each ran once; the same one run twice would
  // give 2 or 20.
  form.configWizardHook = [&opened]() { opened += 1; };
  form.toolchainWizardHook = [&opened]() { opened += 10; };
  trigger(form, "Assistantdeconfiguration1");
  trigger(form, "Dfinitionnouvellefilire1");
  EXPECT_EQ(opened, 11);
  form.Toutfermer1Click();
}

// The compiler follows the toolchain; without a toolchain one is asked for first.
TEST_F(ToolEntriesWindow, CompilerSearchAndInterruptEnabling) {
  TMainForm form;
  start(form, "C Atmel ATmega32 avr-gcc.ini");
  EXPECT_EQ(form.ValideInter(), "\r\nsei();  // Fin initialisation: autoriser interruptions");
  // A stale compiler is stored first, so the search has to overwrite it. When nothing is found the
  // result is "?" and the stored compiler becomes empty, which the comparison below accepts.
  Config.Compiler.assign("/ancien/compilateur");
  const std::string found = form.ChercheComp();
  // The exact path is checked only where avr-gcc is installed there; on other machines the result
  // depends on what they have.
  if (std::filesystem::exists("/usr/bin/avr-gcc")) {
    EXPECT_EQ(found, "/usr/bin/avr-gcc");
  }
  EXPECT_EQ(Config.Compiler.str(), found == "?" ? std::string() : found);
  // Dropping the loaded toolchain forces the other branch: a message, then the options dialog
  // once. The hook chooses nothing, so the search still ends with "?".
  FiliereIni.reset();
  int options = 0;
  form.optionsDialogHook = [&options]() { ++options; };
  EXPECT_EQ(form.ChercheComp(), "?");
  EXPECT_TRUE(asked(2, "Il faut absolument définir la\rfilière de développement utilisée"));
  EXPECT_EQ(options, 1);
  form.Toutfermer1Click();
}

TEST_F(ToolEntriesWindow, RouterSelfTestCountsTheUnexpectedFailures) {
  const std::string tests = root + "Tests/Algo/";
  // The provisioned samples are removed so that the totals in the report are known: three files
  // here.
  fs::remove_all(tests);
  fs::create_directories(tests);
  const std::string source = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Tests/Algo/";
  fs::copy_file(source + "while.alt", tests + "while.alt");
  fs::copy_file(source + "Erreur_sans_debut.alt", tests + "Erreur_sans_debut.alt");
  // The same faulty sample is expected to fail under its Erreur_ name but not under this one. Two
  // of the three files therefore fail, and only one is counted, giving 1 / 3.
  fs::copy_file(source + "Erreur_sans_debut.alt", tests + "surprise.alt");  // fails unexpectedly
  TMainForm form;
  start(form, "generique/c.ini");
  // The user's recent files, in the menu and in the stored record, outlive the self-test.
  const std::string mine = toStoredPath(tests + "while.alt");
  // Every entry gets the "-" placeholder and only the first a real file, so an entry added by the
  // self-test would show in the second place. EcritConfig then saves this state for the comparison
  // with the stored record.
  for (auto& entry : Config.RecentFiles) entry.assign("-");
  Config.RecentFiles[0].assign(mine);
  Config.LastFile.assign(mine);
  EcritConfig();
  trigger(form, "AutotestT1");
  const std::string text = fromQ(form.edAlgo()->text());
  EXPECT_NE(text.find("Auto-test du routeur terminé."), std::string::npos) << text;
  EXPECT_NE(text.find("Erreurs non prévues : 1 / 3"), std::string::npos) << text;
  // One page is left open here with one unexpected failure; the next test, with none, expects no
  // page.
  EXPECT_EQ(form.pageCount(), 1);
  EXPECT_EQ(Config.RecentFiles[0].str(), mine);
  EXPECT_EQ(Config.RecentFiles[1].str(), "-");
  EXPECT_EQ(Config.LastFile.str(), mine);
  auto* first = form.findChild<QAction*>(QStringLiteral("N01"));
  auto* second = form.findChild<QAction*>(QStringLiteral("N11"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->text(), QStringLiteral("while.alt"));
  EXPECT_EQ(second->text(), QStringLiteral("-"));
  // The record is read into a separate TConfig, because checking the global would only show what
  // is in memory.
  TConfig stored;
  LitConfig(stored, Registry::user());
  EXPECT_EQ(stored.RecentFiles[0].str(), mine);
  EXPECT_EQ(stored.RecentFiles[1].str(), "-");
  form.Toutfermer1Click();
}

// Under a toolchain whose assembler cannot reach the program's labels, the sample whose
// assembler decision jumps to a C label is refused by the router as it should be: the
// self-test expects it there as under the toolchain that takes it.
TEST_F(ToolEntriesWindow, RouterSelfTestExpectsWhatTheToolchainCannotExpress) {
  const std::string tests = root + "Tests/Algo/";
  fs::remove_all(tests);
  fs::create_directories(tests);
  const std::string source = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Tests/Algo/";
  for (const char* name : {"asmtest.alt", "while.alt"}) fs::copy_file(source + name, tests + name);
  // A new form is started for each toolchain over the same two samples, and both runs must report
  // 0 / 2: a refusal of asmtest.alt must not raise the count.
  for (const char* toolchain : {"C Atmel ATmega32 avr-gcc.ini", "C PIC16F877A SDCC.ini"}) {
    TMainForm form;
    start(form, toolchain);
    trigger(form, "AutotestT1");
    const std::string text = fromQ(form.edAlgo()->text());
    EXPECT_NE(text.find("Erreurs non prévues : 0 / 2"), std::string::npos) << toolchain << "\n" << text;
    EXPECT_EQ(form.pageCount(), 0) << toolchain;
    form.Toutfermer1Click();
  }
}

}  // namespace
