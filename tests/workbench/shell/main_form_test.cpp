#include "shell/main_form.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "codegen/forms/editor_helpers.h"
#include "common/config.h"
#include "flowchart/box.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "shell/startup.h"
#include "support/run_tool.h"
#include "../common/forms/test_app.h"

namespace fs = std::filesystem;

namespace {


std::string bytesOf(const std::string& path) {
  std::string b;
  readFileBytes(path, b);
  return b;
}

// Each test runs on a fresh data root provisioned from the built data tree and a fresh
// settings folder.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.file("racine") + "/";
    setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    const std::string bin = std::getenv("PLEXO_BINARY_DIR");
    ASSERT_TRUE(ProvisionDataRoot(bin + "/share/plexoria/data", root, bin + "/bin/tavrin"));
    std::memset(&Config, 0, sizeof Config);
    makeFolders(dir.file("p"));
    fs::copy_file(root + "Tutorial/moteur.alm", dir.file("p/moteur.alm"));
  }
  void TearDown() override {
    unsetenv("PLEXODESK_DATA_ROOT");
    unsetenv("XDG_CONFIG_HOME");
  }

  bool asked(uint8_t kind, const std::string& start) const {
    for (const auto& m : messages.shown())
      if (m.kind == kind && m.text.rfind(start, 0) == 0) return true;
    return false;
  }
  // A started window with the generic C toolchain chosen.
  void start(TMainForm& form) {
    ASSERT_TRUE(form.Init({}));
    Config.ToolchainIni.assign(root + "Filieres/generique/c.ini");
    messages.clear();
  }
  void trigger(TMainForm& form, const char* name) {
    QAction* a = form.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }

  TempDir dir;
  std::string root;
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
};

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

  TMainForm withFile;
  ASSERT_TRUE(withFile.Init({QString::fromStdString(dir.file("p/moteur.alm"))}));
  ASSERT_EQ(withFile.pageCount(), 1);
  EXPECT_EQ(withFile.pageCaption(0), "moteur");
  EXPECT_EQ(fromQ(withFile.windowTitle()), "Plexo Desk - " + utf8ToCp1252(dir.file("p/moteur.alm")));
  withFile.Toutfermer1Click();
}

TEST_F(MainFormTest, RoutingWritesBesideTheFlowchartAndSavingKeepsABackup) {
  TMainForm form;
  start(form);
  Config.ApresRoutag = 2;
  const std::string file = dir.file("p/moteur.alm");
  const std::string original = bytesOf(file);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(file)));
  trigger(form, "bRoute");
  const std::string program = fromQ(form.edAlgo()->text());
  EXPECT_NE(program.find("if(bouton == 1)"), std::string::npos) << program;
  EXPECT_EQ(bytesOf(dir.file("p/moteur.c")), program);
  EXPECT_NE(form.statusText().find("moteur.c\" écrit sur le disque"), std::string::npos);

  CurrentBox->Module(1)->Title = "Initialiser tout";
  CurrentBox->Pbx().Modified = true;
  trigger(form, "Enregistrer1");
  EXPECT_EQ(bytesOf(dir.file("p/moteur.bak")), original);
  EXPECT_NE(bytesOf(file), original);
  EXPECT_FALSE(CurrentBox->Pbx().Modified);
  form.Toutfermer1Click();
}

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

TEST_F(MainFormTest, ClosingAModifiedPageAsksAndNoKeepsTheFile) {
  TMainForm form;
  start(form);
  const std::string file = dir.file("p/moteur.alm");
  const std::string original = bytesOf(file);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(file)));
  // The same base name from another folder activates the open page.
  makeFolders(dir.file("q"));
  fs::copy_file(file, dir.file("q/Moteur.alm"));
  EXPECT_FALSE(form.ChargeSource(utf8ToCp1252(dir.file("q/Moteur.alm"))));
  EXPECT_EQ(form.pageCount(), 1);

  CurrentBox->Module(1)->Title = "Autre";
  CurrentBox->Pbx().Modified = true;
  messages.queueAnswers({false});
  EXPECT_TRUE(form.Fermer1Click());
  EXPECT_TRUE(asked(1, "Sauvegarder \"moteur\" ?"));
  EXPECT_EQ(form.pageCount(), 0);
  EXPECT_EQ(bytesOf(file), original);
  EXPECT_EQ(Config.RecentFiles[0].str(), utf8ToCp1252(file));
}

TEST_F(MainFormTest, TextPagesKeepTheirTextAcrossPageChanges) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  trigger(form, "Router1");
  const std::string routed = fromQ(form.edAlgo()->text());
  form.NouvelAlgorithme(utf8ToCp1252(root + "Tutorial/Algorithmes/Barriere.alg"), 'g', true);
  EXPECT_EQ(form.pageCount(), 2);
  EXPECT_NE(fromQ(form.edAlgo()->text()).find("SortirSi badge valide"), std::string::npos);
  form.findChild<QTabWidget*>(QStringLiteral("_Classeur"))->setCurrentIndex(0);
  EXPECT_EQ(fromQ(form.edAlgo()->text()), routed);
  form.Toutfermer1Click();
}

TEST_F(MainFormTest, TheBuildButtonTurnsACTextPageIntoItsFlowchart) {
  TMainForm form;
  start(form);
  form.NouvelAlgorithme("void main()\r\n{\r\n  a = 1;\r\n  b = 2;\r\n}\r\n", 'c', false);
  trigger(form, "bComp");
  const TOBox& box = form.activeTab()->box();
  ASSERT_EQ(box.ModuleCount(), 4) << form.statusText();
  EXPECT_EQ(box.Module(0)->Title, "main");
  EXPECT_EQ(box.Module(1)->Title, "a=1");
  EXPECT_EQ(box.Module(2)->Title, "b=2");
  EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("bRoute"))->isEnabled());
  form.Toutfermer1Click();
}

// A text the converter cannot read leaves the page without a flowchart, says why and
// marks the faulty line; for both kinds of text page.
TEST_F(MainFormTest, AnUnreadableTextLeavesNoFlowchartAndMarksTheLine) {
  const struct {
    char kind;
    const char* text;
    int line;
  } cases[] = {
      {'c', "void main()\r\n{\r\n  x = 1;\r\n  if (x) ;\r\n}\r\n", 3},
      {'g', "a = 1\r\nFinSi\r\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TMainForm form;
    start(form);
    form.NouvelAlgorithme(c.text, c.kind, false);
    trigger(form, "bComp");
    EXPECT_EQ(form.activeTab()->box().ModuleCount(), 0);
    EXPECT_EQ(form.statusText().rfind("Erreur", 0), 0u) << form.statusText();
    const auto mark = CurrentMark(form.edAlgo());
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->line, c.line);
    EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("bRoute"))->isEnabled());
    form.Toutfermer1Click();
  }
}
}
