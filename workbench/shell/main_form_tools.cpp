// The main window's tool, assistant and conversion entries: the "Outils" menu and the tool
// letters, the assistants' windows, the safe/expert mode, the router self-test and the
// entries whose windows other parts of the program bring.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <Qsci/qsciscintilla.h>

#include <array>
#include <filesystem>

#include "assistants/forms/ajout_var_form.h"
#include "assistants/forms/bits_forms.h"
#include "assistants/forms/evalue_form.h"
#include "assistants/forms/gene_table_form.h"
#include "assistants/forms/tempo_form.h"
#include "codegen/route_form.h"
#include "codegen/router.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/files.h"
#include "common/forms/get_txt_form.h"
#include "common/string_utils.h"
#include "common/tree_scanner.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_stream.h"
#include "flowchart/forms/dialog_widgets.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/macro.h"
#include "flowchart/start_declarations.h"
#include "flowchart/structure_check.h"
#include "platform/codec.h"
#include "platform/folders.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "shell/main_form.h"
#include "shell/startup.h"
#include "shell/tool_entries.h"

// Creates the assistants' forms first, because the hooks and dialog services set next only capture
// this and reach the forms through its fields. The menus are then found by object name and a
// missing one is skipped. The actions bTest and the status panels must exist before this runs,
// since the closing bModeClick uses them untested.
void TMainForm::buildToolEntries() {
  tempoForm_ = new TTempoForm(this);
  testBitsForm_ = new TTestbitsForm(this);
  affectBitsForm_ = new TAffectBitsForm(this);
  geneTable_ = new TGeneTable(this);
  evalue_ = new TEvalue(this);

  toolHook = [this](char key) { RunTool(key); };
  // A zero LangChar falls back to 'c'. The form's code, duration and loop type are read only after
  // Go returned true; a cancelled form gives nullopt, so the caller can tell it from a choice.
  delayGeneratorHook = [this]() -> std::optional<TDelayChoice> {
    if (!tempoForm_->Go(LangChar ? LangChar : 'c', false)) return std::nullopt;
    return TDelayChoice{tempoForm_->code(), tempoForm_->durationText(), tempoForm_->loopType()};
  };
  TModuleDialogServices& dialogs = ModuleDialogServices();
  dialogs.bitTest = [this](const std::vector<std::string>& vars) {
    bool documented = false;
    // The register text returned is dropped: the call is made for the documented flag, which the
    // form receives together with the caller's own variables.
    GetRegs(documented, false);
    return testBitsForm_->Go(vars, false, documented, false);
  };
  dialogs.bitAssign = [this](const std::vector<std::string>& vars) {
    bool documented = false;
    GetRegs(documented, false);
    return affectBitsForm_->Go(vars, false, documented, false);
  };
  dialogs.tableGenerator = [this](QsciScintilla* declarations, char lang) {
    geneTable_->Go(declarations, lang, true);
  };
  dialogs.addVariable = [](QsciScintilla* declarations, QWidget* dialog, bool mainStart) {
    // One assistant per start dialog, gone with it.
    auto* form = dialog->findChild<TAjoutVarForm*>();
    // The dialog is passed as the form's parent, which is what lets findChild return the same form
    // at the next call instead of building a second one.
    if (!form) form = new TAjoutVarForm(dialog);
    form->Go(declarations, true, mainStart, dialog);
  };

  // "Outils".
  QMenu* tools = menuBar()->findChild<QMenu*>(QStringLiteral("Outils1"));
  // The entry that heads the menu before anything is added. Each insertion goes just before it, so
  // the new entries stand above the old ones in the order of the calls below. With an empty menu
  // it is null, and Qt then appends, which gives the same order.
  QAction* first = tools && !tools->actions().isEmpty() ? tools->actions().first() : nullptr;
  // The action is created even without the "Outils" menu; only its insertion depends on the menu.
  // In a text, what follows the tab is drawn in the menu's shortcut column.
  auto add = [&](const char* name, const std::string& text, std::function<void()> slot) {
    QAction* a = act(name, text, std::move(slot));
    if (tools) tools->insertAction(first, a);
    return a;
  };
  add("Affecterdesbits01", "&Affecter des bits\tA", [this]() { AutresOutil1Click(0); });
  add("ConstrAppli1", "Construire une application\tB", [this]() { Builder1Click(); });
  add("Crationdunetable1", "&Création d'une table\tC", [this]() { Crationdunetable1Click(); });
  add("Construiretemporisation31", "Construire temporisation\tD", [this]() { AutresOutil1Click(3); });
  add("Evaluer1", "&Evaluer une expression\tE", [this]() { Evaluer1Click(false); });
  add("esterdesbits61", "&Tester des bits\tT", [this]() { AutresOutil1Click(5); });
  if (tools) tools->insertSeparator(first);
  add("Algorithmeinclus1", "Editer &algorithme inclus", [this]() { Algorithmeinclus1Click(); });
  add("AutotestT1", "Auto-test du routeur", [this]() { AutotestT1Click(); });
  if (tools) {
    QMenu* components = new QMenu(toQ("Co&mposants"), tools);
    components->setObjectName(QStringLiteral("Composants1"));
    components->addAction(act("Editer1", "&Editer", [this]() { Editer1Click(); }));
    components->addAction(act("ActualiserComposants1", "&Actualiser", [this]() {
      // The component bar's own refill.
      for (QAction* a : findChildren<QAction*>(QStringLiteral("Actualiser1"))) a->trigger();
    }));
    tools->insertMenu(first, components);
    tools->insertSeparator(first);
  }
  add("Assistantdeconfiguration1", "Assistant de &configuration", [this]() {
    ConfigurationWizard();
    DefCaption("");
  });
  add("Dfinitionnouvellefilire1", "&Définition nouvelle filière", [this]() { ToolchainWizard(); });
  if (tools) tools->insertSeparator(first);
  // "Construire algorigramme" goes with the tools, before the options.
  if (tools)
    if (QMenu* build = tools->findChild<QMenu*>(QStringLiteral("Construirealgorigramme1"))) {
      // A submenu stands in its parent through its menuAction, so it is moved by taking that
      // action out and inserting the menu elsewhere. Its own entries are untouched.
      tools->removeAction(build->menuAction());
      tools->insertMenu(action("Algorithmeinclus1"), build);
    }

  // "Fichiers": "Nouveau texte C" and "Maintenance".
  if (QMenu* files = menuBar()->findChild<QMenu*>(QStringLiteral("Fichiers1"))) {
    files->insertAction(action("OpenButton"), act("NouveautexteC1", "Nouveau &texte C", [this]() { NouveautexteC1Click(); }));
    QMenu* maintenance = new QMenu(toQ("&Maintenance"), files);
    maintenance->setObjectName(QStringLiteral("Maintenance1"));
    maintenance->addAction(act("Misejour2", "Mise à jour", [this]() {
      // Every page has to be closed before the update starts; when the closing is refused, nothing
      // is triggered.
      if (!Toutfermer1Click()) return;
      for (QAction* a : findChildren<QAction*>(QStringLiteral("Miseajour1"))) a->trigger();
    }));
    files->insertMenu(action("Quitter1"), maintenance);
  }
  // "Aide": the dedicated modules' help.
  if (QMenu* help = menuBar()->findChild<QMenu*>(QStringLiteral("Aide1")))
    help->insertAction(action("Apropos1"), act("Modulesddis1", "&Modules dédiés", []() { ShowHelpTopic(1, 0); }));

  // The mode and schematic buttons.
  QAction* mode = act("bMode", "Mode expert", [this]() { bModeClick(action("bMode")->isChecked()); });
  // A checkable action has already flipped when its slot runs, so the slot above passes the state
  // the user asks for, not the one being left.
  mode->setCheckable(true);
  QAction* schem = act("bSchem", "Schéma", [this]() { bSchemClick(); });
  schem->setToolTip(toQ("Voir le schéma associé à l'algorigramme"));
  if (QToolBar* bar = findChild<QToolBar*>(QStringLiteral("tbOrga"))) {
    bar->addAction(mode);
    bar->addAction(schem);
  }
  bModeClick(false);
}

// ---------------------------------------------------------------------------------------
// Tool letters and the assistants

void TMainForm::RunTool(char key) {
  // Letters are matched by case: 'a' opens the bit assignment, 'A' does nothing. The numbers are
  // the tags AutresOutil1Click expects. 'e' asks for the modal evaluator, where the menu entry
  // passes false.
  switch (key) {
    case 'a': AutresOutil1Click(0); break;
    case 't': AutresOutil1Click(5); break;
    case 'b': Builder1Click(); break;
    case 'c': Crationdunetable1Click(); break;
    case 'd': AutresOutil1Click(3); break;
    case 'e': Evaluer1Click(true); break;
    case 'W': ConfigurationWizard(); break;
    default: break;
  }
}

// The result is one text of blocks separated by "\r", each under a "---" title line that stays in
// the list shown to the user. Without a current page it holds the registers alone. The documented
// flag is passed on to GetRegs.
std::string TMainForm::GetVars(bool& documented, bool namesOnly) {
  std::string text = "---Registres---\r" + GetRegs(documented, namesOnly);
  if (CurrentBox) {
    char lang = LangChar ? LangChar : 'c';
    text += "\r---Variables---\r" + ListVariables(*CurrentBox, namesOnly, TDeclLanguage{lang, "//", false});
  }
  return text;
}

std::string TMainForm::ValideInter() const { return ValideInterText(FiliereIni.get()); }

// The tag selects the assistant: 0 assigns bits, 5 tests bits, 3 builds a delay. Other values are
// ignored.
void TMainForm::AutresOutil1Click(int tag) {
  switch (tag) {
    case 0:
    case 5: {
      bool documented = false;
      // Stand-alone, the list is the toolchain's registers; else the flowchart's variables too.
      const std::string list = standAloneMode_ ? GetRegs(documented, false) : GetVars(documented, false);
      std::vector<std::string> vars;
      // Lines that are blank once trimmed are left out, but the others are kept untrimmed, so
      // their spacing reaches the form.
      for (const std::string& l : TextToLines(list))
        if (!TrimAll(l).empty()) vars.push_back(l);
      // The cast on one side gives the conditional a common type: the two forms are different
      // classes that share only their base.
      TBitsFormBase* form = tag == 0 ? static_cast<TBitsFormBase*>(affectBitsForm_) : testBitsForm_;
      form->Go(vars, false, documented, standAloneMode_);
      break;
    }
    case 3:
      tempoForm_->Go('c', true);
      break;
    default:
      break;
  }
}

void TMainForm::Crationdunetable1Click() {
  GetFiliere();
  // Null stands for the declarations editor: opened from here there is no start dialog to receive
  // the table, unlike the tableGenerator service.
  geneTable_->Go(nullptr, LangChar ? LangChar : 'c', standAloneMode_);
}

// Stand-alone, the window is modal whatever the caller asked for.
void TMainForm::Evaluer1Click(bool modal) { evalue_->Go(modal || standAloneMode_); }

// The wizards and the schematic viewer, through the hooks their installer sets.
void TMainForm::ConfigurationWizard() {
  // An unset hook tests false, so the entry answers with a message instead of calling an empty
  // function. The toolchain wizard and the schematic viewer follow the same pattern.
  if (configWizardHook)
    configWizardHook();
  else
    ShowMsg("L'assistant de configuration n'est pas encore disponible dans cette version.", 2);
}

void TMainForm::ToolchainWizard() {
  if (toolchainWizardHook)
    toolchainWizardHook();
  else
    ShowMsg("L'assistant de définition d'une filière n'est pas encore disponible dans cette version.", 2);
}

// name: the stored path of the picture without its extension (".sfi", ".gif" then ".bmp"
// are tried) or with one of them.
void TMainForm::ShowSchematic(const std::string& name) {
  if (schematicHook)
    schematicHook(resolvePath(name));
  else
    ShowMsg("Le visualiseur de schémas n'est pas encore disponible dans cette version.\r\r" + name, 2);
}

void TMainForm::bSchemClick() {
  TTab* tab = activeTab();
  // The picture is looked for under the page's own file name, so a page not yet saved under a name
  // has none to show.
  if (!tab || tab->Hint.empty()) return;
  ShowSchematic(changeFileExt(tab->Hint, ""));
}

// ---------------------------------------------------------------------------------------
// Safe and expert modes

void TMainForm::bModeClick(bool down) {
  QAction* mode = action("bMode");
  if (down) {
    // Expert mode is entered only once the user accepts this warning; safe mode needs no
    // confirmation.
    if (ShowMsg("Le mode EXPERT reqiert les pratiques suivantes:\r\r  - Utiliser des structures algorithmiques de base\r"
                "  - Pour les itérations, utiliser les symboles dédiés\r  - Utiliser des macrostructures\r"
                "  - Encapsuler les processus dans des sous-programmes\r\rContinuer ?",
                1, 50, 60)) {
      mode->setChecked(true);
      panels_[2]->setText(toQ("Expert"));
      mode->setToolTip(toQ("mode sécurisé"));
      action("bTest")->setVisible(true);
    } else {
      mode->setChecked(false);
      // A refusal is turned into a request for safe mode, so the block below puts the button,
      // label and tooltip back.
      down = false;
    }
  }
  if (!down) {
    mode->setChecked(false);
    panels_[2]->setText(toQ("Sécurisé"));
    mode->setToolTip(toQ("mode expert"));
    action("bTest")->setVisible(false);
  }
  // SecureMode is not set here but worked out by followMode from the button, which must therefore
  // be in its final state before this call. Calling it now avoids waiting for the timer.
  followMode();
}

void TMainForm::followMode() {
  QAction* mode = action("bMode");
  // Without the button there is nothing to follow, and SecureMode keeps its value.
  if (!mode) return;
  // Only changes are applied: the timer runs this every turn.
  const bool visible = Config.Expert != 0, enabled = LangChar == 'c';
  if (mode->isVisible() != visible) mode->setVisible(visible);
  if (mode->isEnabled() != enabled) mode->setEnabled(enabled);
  // Safe mode: the button is there and up. Without it (another language) drawing is free.
  const bool secure = enabled && !mode->isChecked();
  // modeShown_ lets the first pass through even when the computed mode equals the initial
  // SecureMode; otherwise the bTest visibility and the label's colour would wait for a first
  // change. Example: with LangChar 'c' and the button up, secure is true; with another language it
  // is false whatever the button says.
  if (secure == SecureMode && modeShown_) return;
  modeShown_ = true;
  SecureMode = secure;
  action("bTest")->setVisible(!SecureMode);
  panels_[2]->setStyleSheet(SecureMode ? QStringLiteral("color: #008000") : QStringLiteral("color: #E07000"));
}

bool TMainForm::safeMode() const { return SecureMode; }

// ---------------------------------------------------------------------------------------
// Text entries

void TMainForm::NouveautexteC1Click() {
  GetFiliere();
  NouvelAlgorithme("", 'c', false);
  // With no page made, the editor's text must not be replaced.
  if (!CurrentBox) return;
  const std::string text = CSkeletonText(FiliereIni.get());
  setEditorText(edAlgo_, text);
  // SavedText is read back from the editor rather than taken from the skeleton string, so both
  // sides of a later comparison have the editor's form.
  if (TTab* tab = activeTab()) tab->SavedText = editorText(edAlgo_);  // the skeleton alone is nothing to save
}

void TMainForm::Algorithmeinclus1Click() {
  TTab* tab = activeTab();
  // No page, a page without a file and a file without a header all end as an empty string, and so
  // share the one message below.
  const std::string header = tab && !tab->Hint.empty() ? ReadHeaderText(resolvePath(tab->Hint)) : std::string();
  if (header.empty()) {
    ShowMsg("Il n'y a pas d'agorithme inclus.", 0);
    return;
  }
  // Go works on a modifiable text, hence the copy. Its result is ignored, so the file keeps its
  // header whatever is typed.
  std::string text = header;
  TGetTxtForm form;
  form.Go("Algorithme inclus", text, false);
}

void TMainForm::Editer1Click() {
  if (!LangChar || !FiliereIni) return;
  // The values are shown and written as stored, placeholders kept, and only on OK.
  std::string text = ComponentListText(*FiliereIni);
  TGetTxtForm form;
  if (!form.Go("Liste des composants liés à \"" + FileBaseName(FiliereIni->path()) + "\"", text, false)) return;
  // The section is emptied before it is rewritten: writing the keys alone would leave behind the
  // components the user deleted or renamed.
  FiliereIni->eraseSection("Composants");
  bool written = true;
  // The write stands before "&& written" so that it is always carried out: after one failure the
  // remaining components are still written, and the failure is remembered. The other order would
  // skip them.
  for (const auto& [key, value] : ParseComponentLines(text))
    written = FiliereIni->writeString("Composants", key, value) && written;
  if (!written) ShowMsg("La liste des composants n'a pas pu être écrite dans la filière.", 2);
  // The refill also follows a failed write, since the section has been erased by then and the old
  // list no longer applies.
  for (QAction* a : findChildren<QAction*>(QStringLiteral("Actualiser1"))) a->trigger();
}

// ---------------------------------------------------------------------------------------
// Router self-test: every flowchart of the data root's "Tests/Algo" is routed; the pages of
// those that failed without being expected to stay open. A failure is expected from a file
// with "Erreur" in its name, and from a file that needs what the toolchain cannot express
// (the router says so). The test files opened on the way do not take the user's places in
// the recent files.

void TMainForm::AutotestT1Click() {
  testedCount_ = 0;
  // Starting with no page open is what gives the final figure its meaning: the pages still open at
  // the end are the unexpected failures.
  if (!Toutfermer1Click()) return;
  // A copy of the elements, not a reference: Config.RecentFiles changes while the test files are
  // opened.
  const auto keptRecent = std::to_array(Config.RecentFiles);
  const std::string keptLast = Config.LastFile.str();
  Routagedalgorigramme1Click(false);
  TTreeScanner scanner;
  scanner.InitialDirectory = dataRoot() + "Tests/Algo/";
  scanner.FileMask = "*.al?";
  scanner.OnFileFound = [this](TTreeScanner& s) {
    // The mask accepts any last letter, so the extension is checked again here, in lower case:
    // "X.ALM" passes, "x.alg" does not.
    const std::string ext = cp1252Lower(extractFileExt(s.FileFound()));
    if (ext != ".alm" && ext != ".alt") return;
    // Cleared for each file, so that an abort during one does not carry over to the next.
    AbortFlag = 0;
    // The scanner gives UTF-8 names, while the loading works on cp1252 ones.
    const std::string file = utf8ToCp1252(s.FileFound());
    if (!ChargeSource(file)) return;
    // Stays false when the toolchain or the painter is not available: such a page counts as
    // failed.
    bool blockOK = false;
    bool toolchainLimit = false;
    if (GetFiliere() > 0 && SetPainter(edAlgo_)) {
      const TRouteResult r = TRouteForm::Go(routeContext(0));
      applyRouteResult(r);
      blockOK = r.blockOK && !r.aborted && !r.refused;
      toolchainLimit = r.toolchainLimit;
    }
    WaitMs(500);
    setEditorText(edAlgo_, "");
    // A page closes when it routed fully, met a toolchain limit or has "Erreur" in its name, the
    // last even if its routing succeeded. Any other page stays open for the user to look at.
    if (blockOK || toolchainLimit || FileBaseName(file).find("Erreur") != std::string::npos) Fermer1Click();
    // Files that could not be loaded returned earlier and are not counted.
    ++testedCount_;
    setEditorText(edAlgo_, "\rAlgorigrammes testés: " + std::to_string(testedCount_));
  };
  scanner.Execute();
  // The user's list and last file go back before ActReouvrir and EcritConfig, so that neither the
  // reopen entries nor the saved configuration keep the test files.
  std::copy(keptRecent.begin(), keptRecent.end(), std::begin(Config.RecentFiles));
  Config.LastFile.assign(keptLast);
  ActReouvrir();
  // The report written next gives the pages left open over the files tested: 40 files of which 2
  // failed unexpectedly read "2 / 40".
  EcritConfig();
  setEditorText(edAlgo_, "\r\nAuto-test du routeur terminé.\r\n\r\nErreurs non prévues : " + std::to_string(pageCount()) +
                             " / " + std::to_string(testedCount_));
  setPaneWidth(paneTag_);
}
