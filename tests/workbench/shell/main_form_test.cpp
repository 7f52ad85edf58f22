#include "shell/main_form.h"

#include <QAction>
#include <QFileDialog>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QContextMenuEvent>
#include <Qsci/qsciscintilla.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "codegen/forms/editor_helpers.h"
#include "common/forms/owner_drawn_lists.h"
#include "common/config.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure_geometry.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/figure.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "codegen/forms/algo_macro_form.h"
#include "builders/builder.h"
#include "builders/forms/port_loop_form.h"
#include "builders/forms/port_panels.h"
#include "builders/port_loop_code.h"
#include "flowchart/link_routing.h"
#include "flowchart/macro.h"
#include "flowchart/document_commands.h"
#include "flowchart/surface_editor.h"
#include <QTabBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include "flowchart/undo.h"
#include "platform/ini_file.h"
#include "codegen/macro_insert.h"
#include "flowchart/placement.h"
#include "flowchart/structure_check.h"
#include <QMouseEvent>
#include <QWheelEvent>
#include <QTest>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include "flowchart/module_markers.h"
#include "shell/c2a_panel.h"
#include "shell/editing_rules.h"
#include "shell/message_panel.h"
#include "flowchart/flowchart_text.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/forms/pprint_form.h"
#include "codegen/toolchain.h"
#include "shell/script_runner.h"
#include "shell/startup.h"
#include "shell/tool_tips.h"
#include "support/run_tool.h"
#include "../common/forms/test_app.h"
#include "codegen/forms/dedies_form.h"
#include "codegen/forms/macro_form.h"
#include "flowchart/flowchart_image.h"
#include "flowchart/flowchart_stream.h"
#include <QListWidget>
#include <QTreeWidget>
#include <QToolTip>
#include <QHelpEvent>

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
  // "Router" (F9) writes it too.
  fs::remove(dir.file("p/moteur.c"));
  trigger(form, "Router1");
  EXPECT_EQ(bytesOf(dir.file("p/moteur.c")), program);
  // A module dialog's change leaves the program shown marked as not routed.
  ASSERT_TRUE(ModuleDialogServices().notRouted);
  ModuleDialogServices().notRouted();
  EXPECT_EQ(fromQ(form.edAlgo()->text(0)).rfind("Non rout\xE9..", 0), 0u);
  EXPECT_FALSE(form.ProgramRouted());

  CurrentBox->Module(1)->Title = "Initialiser tout";
  CurrentBox->Pbx().Modified = true;
  trigger(form, "Enregistrer1");
  EXPECT_EQ(bytesOf(dir.file("p/moteur.bak")), original);
  EXPECT_NE(bytesOf(file), original);
  EXPECT_FALSE(CurrentBox->Pbx().Modified);
  form.Toutfermer1Click();
}

// "Sauver ce texte" starts beside the flowchart and asks before replacing a file; the page
// keeps its flowchart file.
TEST_F(MainFormTest, SavingTheProgramTextStartsBesideTheFlowchartAndAsksBeforeReplacing) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  trigger(form, "bRoute");
  const std::string program = fromQ(form.edAlgo()->text());
  ASSERT_TRUE(writeFileAtomic(dir.file("p/moteur.c"), "ancien"));
  const auto save = [&](bool replace) {
    std::string proposed;
    WhenShown<QFileDialog> chooser([&](QFileDialog* d) {
      proposed = d->selectedFiles().value(0).toStdString();
      static_cast<QDialog*>(d)->accept();
    });
    messages.queueAnswers({replace});
    trigger(form, "Sauver1");
    EXPECT_TRUE(chooser.fired());
    return proposed;
  };
  EXPECT_EQ(save(false), dir.file("p/moteur"));
  EXPECT_TRUE(asked(1, "Le fichier \"moteur.c\""));
  EXPECT_EQ(bytesOf(dir.file("p/moteur.c")), "ancien");
  save(true);
  EXPECT_EQ(bytesOf(dir.file("p/moteur.c")), program);
  EXPECT_EQ(form.activeTab()->Hint, utf8ToCp1252(dir.file("p/moteur.alm")));
  form.Toutfermer1Click();
}

// Saving a flowchart's program as a text file, again and again, never makes the page that
// file: the page keeps its name and its own file, which Ctrl+S writes; another flowchart
// beside it is replaced only when the user says so. What is saved is routed for the mode
// and toolchain in force, never a program marked as no longer routed.
// A text saved under a flowchart's name replaces it only once the user said so, and the
// flowchart is kept as its ".bak", which the status line names; a text over a text keeps no
// copy. Every such save says so on the status line.
TEST_F(MainFormTest, ATextSavedOverAFlowchartKeepsTheFlowchartAsItsBackup) {
  TMainForm form;
  start(form);
  const std::string flowchart = bytesOf(dir.file("p/moteur.alm"));
  const auto saveAs = [&](const std::string& path, bool replace) {
    WhenShown<QFileDialog> chooser([&](QFileDialog* d) {
      d->selectFile(QString::fromStdString(path));
      static_cast<QDialog*>(d)->accept();
    });
    messages.clear();
    messages.queueAnswers({replace});
    trigger(form, "Enregistrersous1");
    EXPECT_TRUE(chooser.fired());
  };
  form.NouveautexteC1Click();
  form.edAlgo()->setText(QStringLiteral("void main()\r\n{\r\n}\r\n"));
  const std::string text = fromQ(form.edAlgo()->text());
  saveAs(dir.file("p/moteur.alm"), false);
  EXPECT_TRUE(asked(1, "Le fichier \"moteur.alm\""));
  EXPECT_EQ(bytesOf(dir.file("p/moteur.alm")), flowchart);
  EXPECT_FALSE(fs::exists(dir.file("p/moteur.bak")));
  saveAs(dir.file("p/moteur.alm"), true);
  EXPECT_EQ(bytesOf(dir.file("p/moteur.alm")), text);
  EXPECT_EQ(bytesOf(dir.file("p/moteur.bak")), flowchart);
  EXPECT_NE(form.statusText().find("moteur.bak"), std::string::npos) << form.statusText();

  // The page is now that file's: saved again, the text is no flowchart to keep.
  form.edAlgo()->append(QStringLiteral("int a;\r\n"));
  trigger(form, "Enregistrer1");
  EXPECT_EQ(bytesOf(dir.file("p/moteur.alm")), fromQ(form.edAlgo()->text()));
  EXPECT_EQ(bytesOf(dir.file("p/moteur.bak")), flowchart);
  EXPECT_NE(form.statusText().find("enregistré"), std::string::npos) << form.statusText();

  // Over a C text: replaced, no copy, and said.
  form.NouveautexteC1Click();
  form.edAlgo()->setText(toQ(text));
  ASSERT_TRUE(writeFileAtomic(dir.file("p/ancien.c"), "ancien"));
  saveAs(dir.file("p/ancien.c"), true);
  EXPECT_EQ(bytesOf(dir.file("p/ancien.c")), text);
  EXPECT_FALSE(fs::exists(dir.file("p/ancien.bak")));
  EXPECT_NE(form.statusText().find("enregistré"), std::string::npos) << form.statusText();

  // A flowchart's program saved over another flowchart keeps it too, whatever its name.
  ASSERT_TRUE(fs::copy_file(dir.file("p/moteur.bak"), dir.file("p/autre.org")));
  ASSERT_TRUE(fs::copy_file(dir.file("p/moteur.bak"), dir.file("p/sans_extension")));
  {
    TOBox read(TPrinterPage{4950, 7000});
    ASSERT_TRUE(read.LoadFromFile(dir.file("p/moteur.bak")));
    ASSERT_TRUE(writeFileAtomic(dir.file("p/texte.alt"), FlowchartToText(read, "texte")));
  }
  const std::string textForm = bytesOf(dir.file("p/texte.alt"));
  for (const char* name : {"p/autre.org", "p/sans_extension", "p/texte.alt"}) {
    const std::string before = bytesOf(dir.file(name));
    EXPECT_TRUE(IsFlowchartFile(dir.file(name))) << name;
    bool backupMade = false;
    std::string error;
    ASSERT_TRUE(WriteTextKeepingFlowchart(dir.file(name), "texte", backupMade, error)) << error;
    EXPECT_TRUE(backupMade) << name;
    EXPECT_EQ(bytesOf(BackupName(dir.file(name))), before) << name;
    EXPECT_FALSE(IsFlowchartFile(dir.file(name))) << name;
  }
  EXPECT_EQ(bytesOf(dir.file("p/texte.bak")), textForm);
  // An empty file is no flowchart: nothing to keep.
  ASSERT_TRUE(writeFileAtomic(dir.file("p/vide.alm"), ""));
  EXPECT_FALSE(IsFlowchartFile(dir.file("p/vide.alm")));
  EXPECT_FALSE(IsFlowchartFile(dir.file("p/absent.alm")));
  EXPECT_FALSE(IsFlowchartFile(dir.file("p/ancien.c")));
  form.activeTab()->SavedText = fromQ(form.edAlgo()->text());
  form.Toutfermer1Click();
}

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
}

TEST_F(MainFormTest, SavingTheProgramTextKeepsTheFlowchartPageAndItsFile) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(fs::copy_file(dir.file("p/moteur.alm"), dir.file("p/autre.alm")));
  const std::string other = bytesOf(dir.file("p/autre.alm"));
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  trigger(form, "bRoute");
  const std::string routed = fromQ(form.edAlgo()->text());
  const auto saveTextAs = [&](const std::string& path) {
    WhenShown<QFileDialog> chooser([&](QFileDialog* d) {
      d->selectFile(QString::fromStdString(path));
      static_cast<QDialog*>(d)->accept();
    });
    messages.queueAnswers({true});
    trigger(form, "Sauver1");
  };
  for (int pass = 0; pass < 2; ++pass) {
    saveTextAs(dir.file("p/autre.c"));
    EXPECT_EQ(form.activeTab()->Hint, utf8ToCp1252(dir.file("p/moteur.alm"))) << pass;
    EXPECT_EQ(form.pageCaption(0), "moteur") << pass;
    EXPECT_NE(Config.LastFile.str(), utf8ToCp1252(dir.file("p/autre.c"))) << pass;
  }
  EXPECT_EQ(bytesOf(dir.file("p/autre.c")), routed);
  // The program no longer routed (a mode switched) is routed again before it is saved.
  form.MarkNotRouted();
  saveTextAs(dir.file("p/autre.c"));
  EXPECT_EQ(bytesOf(dir.file("p/autre.c")).rfind(TMainForm::kNotRoutedLine, 0), std::string::npos);
  EXPECT_EQ(bytesOf(dir.file("p/autre.c")), routed);
  form.activeTab()->box().Pbx().Modified = true;
  EXPECT_TRUE(form.Save1Click());
  EXPECT_EQ(bytesOf(dir.file("p/autre.alm")), other);

  // A page read from the text form is saved to the binary file of its name: a flowchart
  // there is replaced only when the user says so.
  ASSERT_TRUE(writeFileAtomic(dir.file("p/autre.alt"), FlowchartToText(form.activeTab()->box(), "autre")));
  form.Toutfermer1Click();
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/autre.alt"))));
  messages.clear();
  messages.queueAnswers({false});
  EXPECT_FALSE(form.Save1Click());
  EXPECT_TRUE(asked(1, "Le fichier \"autre.alm\""));
  EXPECT_EQ(bytesOf(dir.file("p/autre.alm")), other);
  messages.queueAnswers({true});
  EXPECT_TRUE(form.Save1Click());
  EXPECT_NE(bytesOf(dir.file("p/autre.alm")), other);
  form.Toutfermer1Click();
}

// A C text page closed leaves nothing of itself: the next flowchart page routes, and the
// commands that ask about a text page no longer ask.
TEST_F(MainFormTest, ClosingATextPageLeavesTheFlowchartPagesAsTheyWere) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  form.NouvelAlgorithme("void main()\r\n{\r\n  a = 1;\r\n}\r\n", 'c', false);
  QAction* route = form.findChild<QAction*>(QStringLiteral("bRoute"));
  EXPECT_FALSE(route->isEnabled());
  EXPECT_TRUE(form.Fermer1Click());
  ASSERT_EQ(form.pageCount(), 1);
  EXPECT_TRUE(route->isEnabled());
  trigger(form, "bRoute");
  EXPECT_NE(fromQ(form.edAlgo()->text()).find("main"), std::string::npos);
  messages.clear();
  form.Routagedalgorigramme1Click(false);
  EXPECT_FALSE(asked(1, "Sauver le texte C"));
  // Back and forth between a text page and a flowchart page, each keeps its own commands.
  form.NouvelAlgorithme("void main()\r\n{\r\n}\r\n", 'c', false);
  QTabWidget* pages = form.findChild<QTabWidget*>(QStringLiteral("_Classeur"));
  pages->setCurrentIndex(0);
  EXPECT_TRUE(route->isEnabled());
  pages->setCurrentIndex(1);
  EXPECT_FALSE(route->isEnabled());
  EXPECT_TRUE(form.Toutfermer1Click());
  EXPECT_EQ(form.pageCount(), 0);
  EXPECT_FALSE(asked(1, "Sauver le texte C"));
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
  // "Enregistrer sous" starts beside the file.
  EXPECT_EQ(form.SaveAsProposal(false), utf8ToCp1252(file));
  // The same base name from another folder activates the open page.
  makeFolders(dir.file("q"));
  fs::copy_file(file, dir.file("q/Moteur.alm"));
  EXPECT_FALSE(form.ChargeSource(utf8ToCp1252(dir.file("q/Moteur.alm"))));
  EXPECT_EQ(form.pageCount(), 1);

  CurrentBox->Module(1)->Title = "Autre";
  CurrentBox->Pbx().Modified = true;
  // Cancelled (Escape, the close box): the page and its change stay, nothing is written.
  messages.queueCancel();
  messages.queueCancel();
  EXPECT_FALSE(form.Fermer1Click());
  EXPECT_FALSE(form.Toutfermer1Click(true));
  EXPECT_EQ(form.pageCount(), 1);
  EXPECT_EQ(CurrentBox->Module(1)->Title, "Autre");
  EXPECT_TRUE(CurrentBox->Pbx().Modified);
  EXPECT_EQ(bytesOf(file), original);
  messages.queueAnswers({false});
  EXPECT_TRUE(form.Fermer1Click());
  EXPECT_TRUE(asked(6, "Sauvegarder \"moteur\" ?"));
  EXPECT_EQ(form.pageCount(), 0);
  EXPECT_EQ(bytesOf(file), original);
  EXPECT_EQ(Config.RecentFiles[0].str(), utf8ToCp1252(file));
  // Hovered, a recent file shows its full path; an empty entry shows nothing.
  EXPECT_EQ(fromQ(form.findChild<QAction*>(QStringLiteral("N01"))->statusTip()), shownPath(utf8ToCp1252(file)));
  EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("N91"))->statusTip().isEmpty());
}

// A C text page with typing in it asks like a flowchart page; the untouched skeleton does not.
TEST_F(MainFormTest, ClosingAChangedTextPageAsksAndEscapeKeepsIt) {
  TMainForm form;
  start(form);
  trigger(form, "NouveautexteC1");
  ASSERT_EQ(form.pageCount(), 1);
  EXPECT_TRUE(form.Fermer1Click());
  EXPECT_FALSE(asked(6, "Sauvegarder"));
  EXPECT_EQ(form.pageCount(), 0);

  trigger(form, "NouveautexteC1");
  form.edAlgo()->append(QStringLiteral("int vitesse;\r\n"));
  const std::string typed = fromQ(form.edAlgo()->text());
  messages.queueCancel();
  EXPECT_FALSE(form.Fermer1Click());
  EXPECT_TRUE(asked(6, "Sauvegarder \"SansNom\" ?"));
  EXPECT_EQ(form.pageCount(), 1);
  EXPECT_EQ(fromQ(form.edAlgo()->text()), typed);
  messages.queueAnswers({false});
  EXPECT_TRUE(form.Fermer1Click());
  EXPECT_EQ(form.pageCount(), 0);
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

// Each page keeps its own program whichever page closes: pages move when one closes, the
// program pane follows the pages themselves.
TEST_F(MainFormTest, ClosingAPageLeavesEveryOtherPageItsOwnProgram) {
  TMainForm form;
  start(form);
  const std::vector<std::string> names = {"compteur", "compteur_portb", "moteur", "autre"};
  std::map<std::string, std::string> programs;
  for (const std::string& name : names) {
    if (name != "moteur") fs::copy_file(root + "Tutorial/" + (name == "autre" ? "moteur" : name) + ".alm", dir.file("p/" + name + ".alm"));
    ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/" + name + ".alm"))));
    trigger(form, "Router1");
    programs[name] = fromQ(form.edAlgo()->text());
  }
  ASSERT_NE(programs["compteur"], programs["compteur_portb"]);
  auto* pages = form.findChild<QTabWidget*>(QStringLiteral("_Classeur"));
  const auto shows = [&](const std::string& name) {
    for (int i = 0; i < form.pageCount(); ++i)
      if (form.pageCaption(i) == name) pages->setCurrentIndex(i);
    return fromQ(form.edAlgo()->text()) == programs[name];
  };
  // The first page, then a middle one.
  pages->setCurrentIndex(0);
  EXPECT_TRUE(form.Fermer1Click());
  EXPECT_TRUE(shows("compteur_portb"));
  for (const char* name : {"compteur_portb", "moteur", "autre"}) EXPECT_TRUE(shows(name)) << name;
  ASSERT_TRUE(shows("moteur"));
  EXPECT_TRUE(form.Fermer1Click());
  EXPECT_TRUE(shows("compteur_portb"));
  EXPECT_TRUE(shows("autre"));
  // "Sauver ce texte" on a page writes that page's program.
  WhenShown<QFileDialog> chooser([&](QFileDialog* d) {
    d->selectFile(QString::fromStdString(dir.file("p/autre.c")));
    static_cast<QDialog*>(d)->accept();
  });
  trigger(form, "Sauver1");
  EXPECT_EQ(bytesOf(dir.file("p/autre.c")), programs["autre"]);
  messages.clear();
  EXPECT_TRUE(form.Toutfermer1Click());
  EXPECT_FALSE(asked(6, "Sauvegarder"));
}

// A text page saves its text to its own file, and the flowchart built from it to a
// flowchart file of its own: never one over the other, nor over another page's file.
TEST_F(MainFormTest, ATextPageSavesItsTextAndItsBuiltFlowchartEachToItsOwnFile) {
  TMainForm form;
  start(form);
  const std::string algo = dir.file("p/mon_algo.alg");
  const auto chooseFile = [&](const std::string& path) {
    return std::make_unique<WhenShown<QFileDialog>>([path](QFileDialog* d) {
      d->selectFile(QString::fromStdString(path));
      static_cast<QDialog*>(d)->accept();
    });
  };
  trigger(form, "Nouvelalgorithme1");
  form.edAlgo()->setText(QStringLiteral("Allumer la lampe\r\nAttendre une seconde\r\nEteindre la lampe\r\n"));
  const std::string text = fromQ(form.edAlgo()->text());
  {
    auto chooser = chooseFile(algo);
    trigger(form, "Sauver1");
  }
  ASSERT_EQ(bytesOf(algo), text);
  EXPECT_EQ(form.pageCaption(0), "mon_algo");
  trigger(form, "bComp");
  ASSERT_TRUE(form.findChild<QAction*>(QStringLiteral("bRoute"))->isEnabled()) << form.statusText();
  trigger(form, "Router1");
  EXPECT_NE(fromQ(form.edAlgo()->text()), text);
  // Ctrl+S saves the text, not the routed program nor an empty flowchart.
  trigger(form, "Enregistrer1");
  EXPECT_EQ(bytesOf(algo), text);
  EXPECT_FALSE(fs::exists(dir.file("p/mon_algo.alm")));
  // Closing saves the built flowchart to the flowchart file chosen, never over the
  // algorithm: it reads back with the modules built.
  const std::string built = FlowchartToText(form.activeTab()->box(), "");
  messages.clear();
  messages.queueAnswers({true});
  {
    auto chooser = chooseFile(dir.file("p/mon_algo.alm"));
    EXPECT_TRUE(form.Fermer1Click());
    EXPECT_TRUE(chooser->fired());
  }
  EXPECT_TRUE(asked(6, "Sauvegarder l'algorigramme construit"));
  EXPECT_EQ(bytesOf(algo), text);
  TOBox read(TPrinterPage{4950, 7000});
  ASSERT_TRUE(read.LoadFromFile(dir.file("p/mon_algo.alm"))) << form.statusText();
  EXPECT_GT(read.ModuleCount(), 0);
  EXPECT_EQ(FlowchartToText(read, ""), built);

  // A C text page beside a flowchart of the same name: Ctrl+S writes the text back into its
  // own file and leaves the flowchart and its backup alone.
  Config.Bak = 1;
  ASSERT_TRUE(writeFileAtomic(dir.file("p/blink.c"), "void main()\r\n{\r\n}\r\n"));
  fs::copy_file(dir.file("p/moteur.alm"), dir.file("p/blink.alm"));
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/blink.alm"))));
  const std::string flowchart = bytesOf(dir.file("p/blink.alm"));
  ASSERT_TRUE(form.OpenFile(utf8ToCp1252(dir.file("p/blink.c"))));
  EXPECT_EQ(form.pageCount(), 2);  // opening a text closes no page
  EXPECT_EQ(form.pageCaption(1), "blink");
  form.edAlgo()->append(QStringLiteral("int a;\r\n"));
  messages.clear();
  trigger(form, "Enregistrer1");
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(bytesOf(dir.file("p/blink.c")), fromQ(form.edAlgo()->text()));
  EXPECT_EQ(bytesOf(dir.file("p/blink.alm")), flowchart);
  EXPECT_FALSE(fs::exists(dir.file("p/blink.bak")));
  messages.clear();
  EXPECT_TRUE(form.Toutfermer1Click());
  EXPECT_FALSE(asked(6, "Sauvegarder"));
}

// A flowchart saved into the file that holds an open text page's text is refused and asked
// again: the text stays, and the page whose close wanted it stays open.
TEST_F(MainFormTest, NoFlowchartIsSavedOverAnOpenTextPagesFile) {
  TMainForm form;
  start(form);
  const std::string algo = dir.file("p/texte.alm");
  trigger(form, "Nouvelalgorithme1");
  form.edAlgo()->setText(QStringLiteral("Allumer la lampe\r\nEteindre la lampe\r\n"));
  const std::string text = fromQ(form.edAlgo()->text());
  // The file dialog answers the text's file; asked again, it is cancelled.
  int dialogs = 0;
  const auto saveChoosing = [&](const char* item, const std::function<bool()>& save) {
    std::unique_ptr<WhenShown<QFileDialog>> again;
    dialogs = 0;
    WhenShown<QFileDialog> chooser([&](QFileDialog* d) {
      ++dialogs;
      d->selectFile(QString::fromStdString(algo));
      static_cast<QDialog*>(d)->accept();
      again = std::make_unique<WhenShown<QFileDialog>>([&](QFileDialog* next) {
        ++dialogs;
        static_cast<QDialog*>(next)->reject();
      });
    });
    if (item) trigger(form, item);
    return save ? save() : true;
  };
  saveChoosing("Sauver1", {});
  ASSERT_EQ(bytesOf(algo), text);
  trigger(form, "bComp");
  ASSERT_TRUE(form.findChild<QAction*>(QStringLiteral("bRoute"))->isEnabled()) << form.statusText();
  messages.clear();
  messages.queueAnswers({true, true});  // save the built flowchart; replace the file
  EXPECT_FALSE(saveChoosing(nullptr, [&]() { return form.Fermer1Click(); }));
  EXPECT_TRUE(asked(2, "Le fichier \"texte.alm\"\rcontient le texte d'une page ouverte"));
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(bytesOf(algo), text);
  EXPECT_EQ(form.pageCount(), 1);
  // Nor does a flowchart page's "Enregistrer sous" take it.
  form.NewClick();
  messages.clear();
  EXPECT_FALSE(saveChoosing(nullptr, [&]() { return form.SaveAs(false); }));
  EXPECT_TRUE(asked(2, "Le fichier \"texte.alm\"\rcontient le texte d'une page ouverte"));
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(bytesOf(algo), text);
  messages.queueAnswers({false, false, false});
  form.Toutfermer1Click();
}

// A C text opened from a file owns it: "Sauver ce texte" and Ctrl+S write the page's own
// text back into it, and the program routed from its built flowchart never goes there,
// neither after routing nor from "Sauver ce texte" while the pane shows the program.
TEST_F(MainFormTest, AnOpenedTextIsSavedBackIntoItsFileAndNeverReplacedByItsProgram) {
  TMainForm form;
  start(form);
  const std::string file = dir.file("p/blink.c");
  ASSERT_TRUE(writeFileAtomic(file, "void main()\r\n{\r\n  a = 1;\r\n}\r\n"));
  ASSERT_TRUE(form.OpenFile(utf8ToCp1252(file)));
  form.edAlgo()->append(QStringLiteral("// fin\r\n"));
  trigger(form, "Sauver1");
  std::string text = fromQ(form.edAlgo()->text());
  EXPECT_EQ(bytesOf(file), text);
  trigger(form, "bComp");
  form.c2aPanel()->bPrep()->click();
  form.c2aPanel()->bBuildAlgo()->click();
  ASSERT_TRUE(form.findChild<QAction*>(QStringLiteral("Router1"))->isEnabled()) << form.statusText();
  text = fromQ(form.edAlgo()->text());
  trigger(form, "Enregistrer1");
  ASSERT_EQ(bytesOf(file), text);

  Config.ApresRoutag = 2;  // the routed program beside the page's file, of the same name
  messages.clear();
  trigger(form, "Router1");
  EXPECT_NE(fromQ(form.edAlgo()->text()), text);
  EXPECT_TRUE(asked(2, "Le programme routé ne remplace pas le texte de la page"));
  EXPECT_EQ(bytesOf(file), text);
  messages.queueAnswers({true});  // replace the file chosen
  {
    WhenShown<QFileDialog> chooser([&](QFileDialog* d) {
      d->selectFile(QString::fromStdString(file));
      static_cast<QDialog*>(d)->accept();
    });
    trigger(form, "Sauver1");
  }
  EXPECT_EQ(bytesOf(file), text);
  // Ctrl+S still saves the text, which the pane no longer shows.
  fs::remove(file);
  trigger(form, "Enregistrer1");
  EXPECT_EQ(bytesOf(file), text);
  // Nor does a flowchart of the same name routed beside it while the text is open.
  fs::copy_file(dir.file("p/moteur.alm"), dir.file("p/blink.alm"));
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/blink.alm"))));
  messages.clear();
  trigger(form, "Router1");
  EXPECT_TRUE(asked(2, "Le programme routé ne remplace pas le texte de la page"));
  EXPECT_EQ(bytesOf(file), text);
  messages.queueAnswers({false, false});
  form.Toutfermer1Click();
}

// Routing a text page's built flowchart writes nothing to the text's file: a change made to
// it outside stays, and the status line does not say it was saved.
TEST_F(MainFormTest, RoutingATextPageLeavesItsFileAsItIs) {
  TMainForm form;
  start(form);
  const std::string file = dir.file("p/blink.c");
  ASSERT_TRUE(writeFileAtomic(file, "void main()\r\n{\r\n  a = 1;\r\n}\r\n"));
  ASSERT_TRUE(form.OpenFile(utf8ToCp1252(file)));
  form.edAlgo()->append(QStringLiteral("// pas encore sauvé\r\n"));
  trigger(form, "bComp");
  form.c2aPanel()->bPrep()->click();
  form.c2aPanel()->bBuildAlgo()->click();
  ASSERT_TRUE(form.findChild<QAction*>(QStringLiteral("bRoute"))->isEnabled()) << form.statusText();
  form.activeTab()->Tag = 1;
  form.activeTab()->box().Pbx().Modified = true;
  const std::string outside = "// changé dans un autre éditeur\r\n";
  ASSERT_TRUE(writeFileAtomic(file, outside));
  messages.clear();
  trigger(form, "bRoute");
  EXPECT_EQ(bytesOf(file), outside);
  EXPECT_EQ(form.statusText().find("enregistré"), std::string::npos) << form.statusText();
  EXPECT_FALSE(asked(0, "Algorigramme(s) sauvé(s)"));
  messages.queueAnswers({false, false, false});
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

// Routing writes the routed flowchart's changes only: other pages' unsaved work stays
// theirs until they are saved.
TEST_F(MainFormTest, RoutingWritesNoOtherPagesWork) {
  TMainForm form;
  start(form);
  fs::copy_file(dir.file("p/moteur.alm"), dir.file("p/autre.alm"));
  const std::string other = bytesOf(dir.file("p/autre.alm"));
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/autre.alm"))));
  CurrentBox->Module(1)->Title = "Autre titre";
  CurrentBox->Pbx().Modified = true;
  form.activeTab()->Tag = 1;
  form.NouvelAlgorithme("Allumer la lampe\r\nAttendre une seconde\r\nEteindre la lampe\r\n", 'g', false);
  trigger(form, "bComp");
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  const std::vector<std::string> before = {bytesOf(dir.file("p/moteur.alm")), other};
  trigger(form, "bRoute");
  trigger(form, "Router1");
  EXPECT_EQ(bytesOf(dir.file("p/autre.alm")), other);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("p")), fs::directory_iterator()), 2);
  messages.queueAnswers({false, false});
  form.Toutfermer1Click();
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

namespace {

// Questions of the window answered from a list, as a script does.
struct ScriptedAnswers {
  explicit ScriptedAnswers(std::initializer_list<const char*> answers) {
    setenv("PLEXO_ANSWERS", "", 1);
    while (TakeAnswer()) {
    }
    for (const char* a : answers) QueueAnswer(a);
  }
  ~ScriptedAnswers() {
    while (TakeAnswer()) {
    }
    unsetenv("PLEXO_ANSWERS");
  }
};

}  // namespace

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

// The link menu's "Insérer" lists each kind of insertion once.
TEST_F(MainFormTest, TheLinkMenuInsertsEachKindOnce) {
  TMainForm form;
  start(form);
  QMenu* insert = form.findChild<QMenu*>(QStringLiteral("Inserer1"));
  ASSERT_NE(insert, nullptr);
  std::vector<std::string> texts;
  for (QAction* a : insert->actions()) texts.push_back(fromQ(a->text()));
  std::string all;
  for (const std::string& t : texts) all += t + "|";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Structure e&xterne"), 1) << all;
  std::vector<std::string> sorted = texts;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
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

TEST_F(MainFormTest, EditCommandsFindSimplifyAndDeleteComments) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TOBox& box = form.activeTab()->box();
  {
    ScriptedAnswers answers{"moteur", "introuvable"};
    trigger(form, "bFind");
    EXPECT_TRUE(asked(0, "\"moteur\" trouvé dans le module \""));
    trigger(form, "bFind");
    EXPECT_TRUE(asked(2, "Le mot \"introuvable\" n'a pas été trouvé.."));
  }
  const std::string before = FlowchartToText(box, "");
  trigger(form, "Simplifierlestitres1");
  EXPECT_NE(FlowchartToText(box, ""), before);
  trigger(form, "Defaire1");
  EXPECT_EQ(FlowchartToText(box, ""), before);
  messages.clear();
  trigger(form, "Suptouscommentaires1");
  EXPECT_TRUE(asked(2, "Aucun commentaire n'a été trouvé.."));
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

TEST_F(MainFormTest, NewFlowchartQuestionAndNamedFlowchartForPictures) {
  TMainForm form;
  start(form);
  {
    ScriptedAnswers answers{"Page vide et liens auto", "n"};
    trigger(form, "NewButton");
    ASSERT_EQ(form.pageCount(), 1);
    EXPECT_TRUE(form.activeTab()->box().AutoLinks);
    // An untitled flowchart's picture needs a file beside which to go: refused here.
    EXPECT_FALSE(form.SecuSaveExt());
    EXPECT_TRUE(asked(1, "L'algorigramme doit d'abord être sauvé."));
  }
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

// The wheel over a linked output moves that link's arrow head one point along the link,
// never past the second point nor the one before the last.
TEST_F(MainFormTest, TheWheelOverALinkedOutputMovesItsArrowHead) {
  TMainForm form;
  start(form);
  form.NewClick();
  TOBox& box = form.activeTab()->box();
  QWidget* page = form.activeTab()->view->viewport();
  const TSurfaceEditor& editor = form.activeTab()->view->editor();
  auto add = [&box](uint8_t type, uint16_t x, uint16_t y) {
    TFigure* m = box.Pbx().NewFigure(type);
    PlaceFigure(box, false, TPagePoint{x, y});
    return m;
  };
  TFigure* seq = add(ftSequence, 100, 60);
  TFigure* test = add(ftDecision, 100, 220);
  TFigure* far = add(ftSequence, 420, 420);
  ASSERT_TRUE(box.RouteLink(seq, test, 0));
  ASSERT_TRUE(box.RouteLink(test, far, 1));
  // A long enough link for the head to move both ways.
  for (TLien* link : {seq->Link[0].get(), test->Link[1].get()}) {
    link->Reset();
    for (uint16_t k = 0; k < 6; ++k) link->AddPoint(static_cast<uint16_t>(20 + k), static_cast<uint16_t>(300 + 10 * k));
  }
  const bool leftSide = (test->Gauche & kGaucheLeftSide) != 0;
  const struct {
    const char* what;
    TFigure* module;
    int output;
    int32_t x, y;
  } cases[] = {
      {"sequence, output 0", seq, 0, seq->CenterX(), seq->Top + seq->Height - 2},
      {"decision, side output", test, 1, leftSide ? test->Left + 2 : test->Left + test->Width - 2,
       test->Top + test->Height / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QMouseEvent move(QEvent::MouseMove, QPointF(c.x, c.y), page->mapToGlobal(QPointF(c.x, c.y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    ASSERT_EQ(editor.MouseModule(), c.module);
    const TSurfaceCursor expected = c.output == 0 ? TSurfaceCursor::LinkedDown
                                    : leftSide    ? TSurfaceCursor::LinkedLeft
                                                  : TSurfaceCursor::LinkedRight;
    ASSERT_EQ(editor.cursor(), expected);
    TLien& link = *c.module->Link[static_cast<size_t>(c.output)];
    link.Head = 6;
    const uint8_t zoom = box.Zoom;
    auto wheel = [&](int delta) {
      QWheelEvent event(QPointF(c.x, c.y), page->mapToGlobal(QPointF(c.x, c.y)), QPoint(), QPoint(0, delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(page, &event);
      return static_cast<int>(link.Head);
    };
    EXPECT_EQ(wheel(120), 4);   // up: towards the start
    EXPECT_EQ(wheel(120), 2);
    EXPECT_EQ(wheel(120), 2);   // not before the second point
    EXPECT_EQ(wheel(-120), 4);  // down: towards the end
    link.Head = 10;             // the one before the last of twelve values
    EXPECT_EQ(wheel(-120), 10);
    EXPECT_EQ(box.Zoom, zoom);  // the wheel did not zoom meanwhile
    EXPECT_EQ(box.CurrentModule, c.module);
  }
  box.Pbx().Modified = false;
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

// Routing without a toolchain (the choice declined) says why in the window and writes
// nothing over the program's file.
TEST_F(MainFormTest, RoutingWithoutAToolchainSaysWhyAndKeepsTheProgramFile) {
  TMainForm form;
  start(form);
  Config.ToolchainIni.assign("");
  Config.ApresRoutag = 2;
  LangChar = 'c';  // the language of a toolchain chosen earlier
  ASSERT_TRUE(writeFileAtomic(dir.file("p/moteur.c"), "int kept;\r\n"));
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  trigger(form, "bRoute");
  EXPECT_TRUE(asked(1, "Filière non trouvée"));
  EXPECT_EQ(bytesOf(dir.file("p/moteur.c")), "int kept;\r\n");
  EXPECT_NE(form.statusText().find("aucune filière de développement n'a été choisie"), std::string::npos)
      << form.statusText();
  EXPECT_EQ(fromQ(form.edAlgo()->text()).find("Pas encore rout"), std::string::npos);
  form.Toutfermer1Click();
}

// The flowchart's text form goes to the text window with its ".alt" file proposed; a
// flowchart saved as a macrostructure opens there when the user wants to adapt it.
TEST_F(MainFormTest, TheTextFormAndMacrostructuresOpenInTheTextWindow) {
  TMainForm form;
  start(form);
  std::vector<std::pair<std::string, std::string>> shown;
  form.textEditorHook = [&shown](const std::string& file, const std::string& text) { shown.emplace_back(file, text); };
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  const std::string text = FlowchartToText(form.activeTab()->box(), "moteur");
  for (const char* item : {"ExportAsText1", "Voircommetexte1"}) {
    SCOPED_TRACE(item);
    shown.clear();
    trigger(form, item);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, dir.file("p/moteur.alt"));
    // The first line names the file and the time it was made: compare the rest.
    const std::string& made = shown[0].second;
    EXPECT_EQ(made.rfind("; Fichier \"moteur\"", 0), 0u);
    EXPECT_EQ(made.substr(made.find('\n')), text.substr(text.find('\n')));
  }
  EXPECT_FALSE(fs::exists(dir.file("p/moteur.alt")));  // written only from the text window

  shown.clear();
  {
    ScriptedAnswers answers{dir.file("p/Ma structure.str").c_str()};
    messages.queueAnswers({true});  // adapt the text now
    EXPECT_TRUE(form.SaveAs(true));
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, dir.file("p/Ma structure.Str"));
  EXPECT_TRUE(shown[0].second.empty());  // the file itself
  EXPECT_TRUE(fs::exists(dir.file("p/Ma structure.Str")));
  form.activeTab()->box().Pbx().Modified = false;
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

// The drawing toggles act on the active page and follow it when pages change; the module
// menu deletes the link of the output it names, as the module shows it.
TEST_F(MainFormTest, DrawingTogglesFollowThePageAndTheModuleMenuDeletesALink) {
  TMainForm form;
  start(form);
  auto item = [&form](const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); };
  EXPECT_FALSE(item("bFondNoir")->isEnabled());
  form.NewClick();
  TOBox& fresh = form.activeTab()->box();
  const struct {
    const char* name;
    std::function<bool()> on;
  } toggles[] = {
      {"bFondNoir", [&] { return (fresh.Background & 2) != 0; }},
      {"bOmbrage", [&] { return (fresh.Background & 4) != 0; }},
      {"bGras", [&] { return fresh.BoldLines; }},
      {"bLiensManu", [&] { return !fresh.AutoLinks; }},
  };
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.name);
    ASSERT_TRUE(item(t.name)->isEnabled());
    const bool before = t.on();
    item(t.name)->trigger();
    EXPECT_NE(t.on(), before);
  }
  // Direct editing, ended by printing.
  item("bEditDir")->trigger();
  EXPECT_TRUE(fresh.DirectEdit);
  EXPECT_TRUE(item("bEditDir")->isChecked());
  {
    WhenShown<TPPrintForm> close([](TPPrintForm* dialog) { dialog->reject(); });
    item("Lorganigramme1")->trigger();
    EXPECT_TRUE(close.fired());
  }
  {
    WhenShown<QPrintDialog> close([](QPrintDialog* dialog) { dialog->reject(); });
    item("Lalgorithme1")->trigger();
    EXPECT_TRUE(close.fired());
  }
  EXPECT_FALSE(fresh.DirectEdit);
  EXPECT_FALSE(item("bEditDir")->isChecked());

  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  EXPECT_FALSE(item("bFondNoir")->isChecked());
  EXPECT_FALSE(item("bOmbrage")->isChecked());
  TOBox& moteur = form.activeTab()->box();
  TFigure* decision = nullptr;
  for (int i = 0; i < moteur.ModuleCount(); ++i)
    if (moteur.Module(i)->Typ == ftDecision) decision = moteur.Module(i);
  ASSERT_NE(decision, nullptr);
  ASSERT_NE(decision->DownStream[0], nullptr);
  ASSERT_NE(decision->DownStream[1], nullptr);
  moteur.CurrentModule = decision;
  const int inverse = (decision->Gauche & kGaucheSwapped) ? 0 : 1;
  item("Lieninverse1")->trigger();
  EXPECT_EQ(decision->DownStream[static_cast<size_t>(inverse)], nullptr);
  EXPECT_NE(decision->DownStream[static_cast<size_t>(1 - inverse)], nullptr);
  moteur.Pbx().Modified = false;
  form.Fermer1Click();
  EXPECT_TRUE(item("bFondNoir")->isChecked());  // the first page again
  EXPECT_TRUE(item("bLiensManu")->isChecked());
  fresh.Pbx().Modified = false;
  form.Toutfermer1Click();
  EXPECT_FALSE(item("bFondNoir")->isEnabled());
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

// Flowchart models are taken in either file form: a folder holding only a text flowchart
// lists it, says nothing is missing, and opens it as a new page.
TEST_F(MainFormTest, TheModelListTakesTextFlowchartModels) {
  TMainForm form;
  start(form);
  for (const auto& entry : fs::directory_iterator(root + "Modeles")) fs::remove(entry.path());
  fs::copy_file(std::string(PLEXO_TEST_SOURCE_DIR) + "/tests/data/router/flowcharts/asmtest.alt",
                root + "Modeles/Mon Modele.alt");
  const std::vector<std::string> names = form.ListeModeles();
  EXPECT_EQ(names, (std::vector<std::string>{"mon modele", "Page vide", "Page vide et liens auto"}));
  for (const auto& m : messages.shown()) EXPECT_EQ(m.text.find("Aucun mod"), std::string::npos) << m.text;
  auto* files = form.findChild<QMenu*>(QStringLiteral("Fichiers1"));
  ASSERT_NE(files, nullptr);
  QMetaObject::invokeMethod(files, "aboutToShow");
  auto* models = form.findChild<QMenu*>(QStringLiteral("NouvelAlgorigramme1"));
  ASSERT_NE(models, nullptr);
  ASSERT_FALSE(models->actions().isEmpty());
  ASSERT_EQ(models->actions().front()->text(), QStringLiteral("mon modele"));
  models->actions().front()->trigger();
  ASSERT_NE(CurrentBox, nullptr);
  EXPECT_GT(CurrentBox->ModuleCount(), 1);
  CurrentBox->Pbx().Modified = false;
  form.Toutfermer1Click();
}

// A model kept in both file forms is one model: the list names it once.
TEST_F(MainFormTest, AModelInBothFileFormsIsListedOnce) {
  TMainForm form;
  start(form);
  for (const auto& entry : fs::directory_iterator(root + "Modeles")) fs::remove(entry.path());
  fs::copy_file(root + "Tutorial/moteur.alm", root + "Modeles/Moteur.alm");
  fs::copy_file(std::string(PLEXO_TEST_SOURCE_DIR) + "/tests/data/router/flowcharts/asmtest.alt",
                root + "Modeles/Moteur.alt");
  fs::copy_file(std::string(PLEXO_TEST_SOURCE_DIR) + "/tests/data/router/flowcharts/asmtest.alt",
                root + "Modeles/Autre.alt");
  // Binary models come first, then the text ones not already listed.
  EXPECT_EQ(form.ListeModeles(), (std::vector<std::string>{"moteur", "autre", "Page vide", "Page vide et liens auto"}));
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

TEST_F(MainFormTest, TheDirectEditorGrowsAndTheZoomWaitsForDirectEditToEnd) {
  TMainForm form;
  start(form);
  form.NewClick();
  auto item = [&form](const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); };
  TTab* tab = form.activeTab();
  TOBox& box = tab->box();
  // Away from the page's left edge, where the editor would be held back.
  auto add = [&box](uint8_t type, uint16_t y, const std::string& text) {
    TFigure* m = box.Pbx().NewFigure(type);
    PlaceFigure(box, false, TPagePoint{700, y});
    m->Text = text;
    return m;
  };
  TFigure* sequence = add(ftSequence, 200, "a = 1;");
  TFigure* decision = add(ftDecision, 400, "a == 1");
  EXPECT_TRUE(item("Zoom1")->isEnabled());
  item("bEditDir")->trigger();
  ASSERT_TRUE(box.DirectEdit);
  EXPECT_FALSE(item("Zoom1")->isEnabled());
  QWidget* page = tab->view->viewport();
  tab->view->scrollToPage(0, 0);
  for (TFigure* m : {sequence, decision}) {
    SCOPED_TRACE(m->Typ);
    const QPointF at(m->CenterX(), m->Middle());
    QMouseEvent move(QEvent::MouseMove, at, page->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    QPlainTextEdit* editor = tab->view->DirectEditor();
    ASSERT_NE(editor, nullptr);
    const QSize before = editor->size();
    const int centre = editor->geometry().center().x();
    item("Agrandir1")->trigger();
    EXPECT_EQ(editor->width(), before.width() * 3 / 2);
    EXPECT_EQ(editor->height(), m->Typ == ftDecision ? before.height() : before.height() * 3 / 2);
    // Centred on the module again (it may not rise above the page's top).
    EXPECT_LE(std::abs(editor->geometry().center().x() - centre), 1);
    EXPECT_TRUE(editor->geometry().contains(at.toPoint()));
  }
  tab->view->DirectEditor()->setPlainText(QStringLiteral("a = 1;\n\n  \nb = 2;\n"));
  item("Enleverlignesvides2")->trigger();
  EXPECT_EQ(tab->view->DirectEditor()->toPlainText(), QStringLiteral("a = 1;\nb = 2;\n"));
  item("bEditDir")->trigger();
  EXPECT_FALSE(box.DirectEdit);
  EXPECT_TRUE(item("Zoom1")->isEnabled());
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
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

namespace {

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
