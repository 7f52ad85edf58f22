// Pages and their files: what saving the flowchart and the program text writes (beside the
// flowchart, with a backup, never over another page's file), what closing a page asks and
// leaves, text pages and their own files, and the pages opened from models and from the
// text window.
#include "main_form_fixture.h"

#include <functional>
#include <map>

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

#include "codegen/toolchain.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_text.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/surface_editor.h"
#include "platform/codec.h"
#include "platform/path_resolver.h"
#include "shell/c2a_panel.h"

namespace {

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

}  // namespace
