/*
 * Runs a step-by-step setup dialog in which each sheet's radio groups decide whether Next is
 * enabled and which sheet or closing text comes next. Answers collect in work_, but choosing a
 * toolchain also takes effect at once, because the compiler search reads the open FiliereIni.
 * liveChanged_ records such a live change, so that cancelling or postponing can put original_
 * back. Start has to run before the dialog is used, since it takes both copies of Config and
 * clears the groups. finish then either undoes the live change or copies work_ over Config and has
 * the record written.
 */
#include "shell/config_wizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "platform/codec.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"
#include "shell/config_wizard_model.h"

namespace {

// Button ids are the positions in items, from 0, so checkedId() can index the list the texts came
// from and is -1 while nothing is chosen. boxOut hands back the frame to callers that later hide
// it or add buttons to it.
QButtonGroup* radioBox(QWidget* page, QVBoxLayout* into, const char* name, const char* title,
                       const std::vector<std::string>& items, QGroupBox** boxOut = nullptr) {
  auto* box = new QGroupBox(toQ(title), page);
  box->setObjectName(QString::fromLatin1(name) + QStringLiteral("Box"));
  auto* col = new QVBoxLayout(box);
  col->setSpacing(2);
  auto* group = new QButtonGroup(page);
  group->setObjectName(QString::fromLatin1(name));
  int id = 0;
  for (const std::string& item : items) {
    auto* b = new QRadioButton(toQ(item), box);
    col->addWidget(b);
    group->addButton(b, id++);
  }
  into->addWidget(box);
  if (boxOut) *boxOut = box;
  return group;
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
// meanwhile. Afterwards checkedId() is -1. Unchecking by program emits no idClicked, so the click
// handlers do not run and cannot clear each other in turn.
void clearChoice(QButtonGroup* group) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

// Message texts break lines with a lone CR, while a label needs LF.
QString lines(const std::string& text) { return toQ(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

constexpr const char* kRunToolchainWizard = "Cliquer sur \"Terminer\" pour lancer l'assistant de définition de filière";
constexpr const char* kCannotComplete =
    "Cette configuration ne peut aboutir.\rIl faudra choisir une filière de développement depuis le menu \"options\"";

}  // namespace

TWizConfigForm::TWizConfigForm(TConfigWizardServices services, QWidget* parent)
    : TfWiz97(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("WizConfigForm"));
  setWindowTitle(toQ("Assistant de configuration de filière"));
  resize(560, 520);
  labWelcomeHeader->setText(toQ("Assistant de configuration de filière"));
  labWelcome->setText(toQ("Cet assistant prépare Plexo Desk selon votre façon de travailler : la simulation seule, "
                          "un processeur réel avec son outil de développement, ou le robot Hemisson."));
  labFinishHeader->setText(toQ("Fin de la configuration"));

  pgStrat_ = addSheet("pgStrat", "Stratégie", "Comment voulez-vous travailler ?");
  {
    auto* col = new QVBoxLayout(pgStrat_);
    // The ids follow this order: btnNextClick switches on 0 and 2, and rgStratClick compares with
    // 1. Reordering the texts means changing both.
    rgStrat = radioBox(pgStrat_, col, "rgStrat", " Je préfère ",
                       {"N'utiliser que la simulation pour l'instant", "Faire fonctionner un processeur réel",
                        "Utiliser le robot Hemisson"});
    col->addStretch(1);
    connect(rgStrat, &QButtonGroup::idClicked, this, [this](int id) { rgStratClick(id); });
  }

  tsFirst_ = addSheet("tsFirst", "Contrôleur", "Le microcontrôleur à programmer");
  {
    auto* col = new QVBoxLayout(tsFirst_);
    std::vector<std::string> controllers;
    for (const TControllerChoice& c : ControllerChoices()) controllers.push_back(c.controller);
    rgMic = radioBox(tsFirst_, col, "rgMic", " Utiliser le contrôleur ", controllers);
    // Id 0 asks for the toolchain wizard and 1 postpones. rgNoTool uses the same numbering, which
    // lets finish treat the two groups alike.
    rgNoList = radioBox(tsFirst_, col, "rgNoList", " Le contrôleur à utiliser n'est pas dans la liste . Je veux  ",
                        {"Exécuter l'assistant de définition de filière avec ce µC",
                         "Remettre cette configuration à plus tard."},
                        &rgNoListBox);
    col->addStretch(1);
    connect(rgMic, &QButtonGroup::idClicked, this, [this](int id) { rgMicClick(id); });
    connect(rgNoList, &QButtonGroup::idClicked, this, [this](int id) { rgNoListClick(id); });
  }

  pgEDI_ = addSheet("pgEDI", "Outil de développement", "L'outil qui compile et met au point le programme");
  {
    auto* col = new QVBoxLayout(pgEDI_);
    // Starts without buttons: btnNextClick fills it with the tools of the chosen controller when
    // the controller sheet is left.
    rgDevTool = radioBox(pgEDI_, col, "rgDevTool", " Je veux utiliser ", {}, &rgDevToolBox);
    rgNoTool = radioBox(pgEDI_, col, "rgNoTool", " Mon outil de développement n'est pas dans la liste ",
                        {"Je veux lancer l'assistant de définition de filière",
                         "Je veux remettre cette configuration à plus tard."},
                        &rgNoToolBox);
    edDevToolPanel = new QWidget(pgEDI_);
    auto* row = new QVBoxLayout(edDevToolPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(toQ("Localisation de l'outil sur le disque"), edDevToolPanel));
    edDevTool = new QLineEdit(edDevToolPanel);
    edDevTool->setObjectName(QStringLiteral("edDevTool"));
    row->addWidget(edDevTool);
    labDevToolHint = new QLabel(edDevToolPanel);
    labDevToolHint->setObjectName(QStringLiteral("labDevToolHint"));
    labDevToolHint->setWordWrap(true);
    labDevToolHint->setStyleSheet(QStringLiteral("color: #800000;"));
    labDevToolHint->hide();
    row->addWidget(labDevToolHint);
    col->addWidget(edDevToolPanel);
    col->addStretch(1);
    connect(rgDevTool, &QButtonGroup::idClicked, this, [this](int id) { rgDevToolClick(id); });
    connect(rgNoTool, &QButtonGroup::idClicked, this, [this](int id) { rgNoToolClick(id); });
  }

  cbExemple = new QCheckBox(toQ("Charger un exemple du tutorial"), tsFinish);
  cbExemple->setObjectName(QStringLiteral("cbExemple"));
  cbExemple->setChecked(true);
  if (auto* col = tsFinish->findChild<QVBoxLayout*>(QStringLiteral("finishColumn"))) col->insertWidget(3, cbExemple);
}

// The data root in the form stored paths have, because StorePathField compares it with the
// beginning of such a path.
std::string TWizConfigForm::storedRoot() const { return toStoredPath(dataRoot()); }

// Brings every choice and panel back to its initial state, so the same form can be run more than
// once.
void TWizConfigForm::Start() {
  // Both copies are taken before a click can change Config: original_ stays as it is for
  // restoreLive, work_ receives the answers.
  original_ = Config;
  work_ = Config;
  saved_ = false;
  liveChanged_ = false;
  labFinish->show();
  labFinish->clear();
  labFinishClick->show();
  cbExemple->show();
  rgNoListBox->show();
  rgNoToolBox->show();
  edDevToolPanel->hide();
  edDevTool->clear();
  labDevToolHint->hide();
  for (QButtonGroup* g : {rgStrat, rgMic, rgNoList, rgDevTool, rgNoTool}) clearChoice(g);
  // An earlier run may have left these disabled, through rgStratClick or the controller sheet's
  // closing branch.
  for (QWidget* sheet : {tsFirst_, pgEDI_}) sheet->setEnabled(true);
  // The robot is offered only when its toolchain file is there.
  const std::string robot = resolvePath(Config.Folders[1].str() + kRobotToolchain);
  const bool robotThere = std::filesystem::is_regular_file(robot);
  rgStrat->button(2)->setEnabled(robotThere);
  rgStrat->button(2)->setToolTip(robotThere ? QString()
                                            : toQ("Filière du robot absente : " + utf8ToCp1252(robot)));
  showWelcome();
}

// The result comes from saved_ and not from exec(), because only the branch of finish that writes
// the record sets it. Cancelling, postponing and leaving for the toolchain wizard all give false.
bool TWizConfigForm::Go() {
  Start();
  exec();
  return saved_;
}

// Recomputes Next from what is already checked, which matters when the user comes back to a sheet
// answered before. The postponing option (id 1) does not enable it here.
void TWizConfigForm::sheetShown(QWidget* sheet) {
  if (sheet == pgStrat_) btnNext->setEnabled(rgStrat->checkedId() >= 0);
  if (sheet == tsFirst_) btnNext->setEnabled(rgMic->checkedId() >= 0 || rgNoList->checkedId() == 0);
  if (sheet == pgEDI_) btnNext->setEnabled(rgDevTool->checkedId() >= 0 || rgNoTool->checkedId() == 0);
}

void TWizConfigForm::rgStratClick(int choice) {
  // Only the real processor goes through the controller and tool sheets.
  for (QWidget* sheet : {tsFirst_, pgEDI_}) sheet->setEnabled(choice == 1);
  btnNext->setEnabled(true);
}

// The controller list and the "not in the list" options are separate groups, so Qt does not
// uncheck one for the other; it is done by hand here and in rgNoListClick. The hidden box comes
// back with btnBackClick.
void TWizConfigForm::rgMicClick(int) {
  rgNoListBox->hide();
  clearChoice(rgNoList);
  btnNext->setEnabled(true);
}

// Option 0 can go on to the closing page; option 1 keeps Next disabled until another choice is
// made.
void TWizConfigForm::rgNoListClick(int choice) {
  clearChoice(rgMic);
  btnNext->setEnabled(choice != 1);
}

void TWizConfigForm::rgNoToolClick(int) {
  clearChoice(rgDevTool);
  btnNext->setEnabled(true);
}

// Finds the tool's toolchain file, opens it at once and looks for its compiler, so that the sheet
// can show the program's place or explain what is missing. The choice is an index into the tools
// of the checked controller.
void TWizConfigForm::rgDevToolClick(int choice) {
  const int mic = rgMic->checkedId();
  // checkedId() is -1 without a controller, and would then index outside the list.
  if (mic < 0 || mic >= static_cast<int>(ControllerChoices().size())) return;
  const auto& tools = ControllerChoices()[mic].tools;
  if (choice < 0 || choice >= static_cast<int>(tools.size())) return;
  rgNoToolBox->hide();
  clearChoice(rgNoTool);
  btnNext->setEnabled(true);
  edDevToolPanel->show();
  // Emptied first, because StorePathField leaves the field alone when it fails and the file of a
  // tool chosen earlier would remain.
  work_.ToolchainIni.assign("");
  const auto& w = tools[choice].words;
  const std::string folder = resolvePath(Config.Folders[1].str());
  const std::string found =
      FindToolchainFile(folder, utf8ToCp1252(folder), w[0] ? w[0] : "", w[1] ? w[1] : "", w[2] ? w[2] : "");
  // Without its toolchain file the tool cannot be configured: the choice is undone and the
  // wizard goes no further until another is made.
  if (found.empty() || !StorePathField(work_.ToolchainIni, toStoredPath(found), storedRoot())) {
    clearChoice(rgDevTool);
    rgNoToolBox->show();
    edDevToolPanel->hide();
    btnNext->setEnabled(false);
    return;
  }
  // Only this field goes live now; the other answers wait in work_ until finish. It has to be set
  // before the toolchain is reopened, and the reopening has to precede the compiler search, which
  // reads FiliereIni.
  Config.ToolchainIni = work_.ToolchainIni;
  liveChanged_ = true;
  if (services_.reopenToolchain) services_.reopenToolchain();
  // A tool not found leaves the place empty for the user to fill, and says what is missing.
  const std::string compiler = FindCompiler(FiliereIni.get());
  const bool missing = compiler == "?";
  edDevTool->setText(missing ? QString() : toQ(compiler));
  labDevToolHint->setText(missing ? lines(MissingToolHint(FiliereIni.get())) : QString());
  labDevToolHint->setVisible(missing);
}

void TWizConfigForm::showFinish() { goToFinish(); }

// The base class moves first, so currentSheet() is already the sheet gone back to. Next is enabled
// as a default, for the welcome page for instance, and sheetShown then corrects it for a sheet
// that still lacks an answer.
void TWizConfigForm::btnBackClick() {
  baseBack();
  btnNext->setEnabled(true);
  rgNoListBox->show();
  if (currentSheet()) sheetShown(currentSheet());
}

// Each sheet either prepares the following one and falls through to baseNext, or sets a closing
// text, jumps to the closing page and returns. A plain return without a jump keeps the user on the
// sheet, after a failure that has already been reported.
void TWizConfigForm::btnNextClick() {
  if (onFinishPage()) {
    finish();
    return;
  }
  // The welcome page counts as no sheet, so none of the branches below applies and baseNext simply
  // moves on.
  QWidget* sheet = onWelcomePage() ? nullptr : currentSheet();
  if (sheet == pgStrat_) {
    const std::string folder = Config.Folders[1].str();
    switch (rgStrat->checkedId()) {
      case 0: {  // simulation only
        if (!StorePathField(work_.ToolchainIni, folder + kSimulationToolchain, storedRoot())) return;
        Config.ToolchainIni = work_.ToolchainIni;
        liveChanged_ = true;
        if (services_.reopenToolchain) services_.reopenToolchain();
        if (services_.setSimulation) services_.setSimulation(true);
        // Set in the working copy only. finish reads it to leave the compiler field alone and to
        // pick the tutorial's Simulation folder.
        work_.ForceSim = 1;
        labFinish->setText(lines("Plexo desk est maintenant prêt à utiliser le simulateur intégré en C."));
        showFinish();
        return;
      }
      case 2: {  // the robot
        const std::string real = resolvePath(folder + kRobotToolchain);
        if (!std::filesystem::is_regular_file(real)) {
          ShowMsg("Filière du robot Hemisson non trouvée :\r" + utf8ToCp1252(real), 3);
          return;
        }
        if (!StorePathField(work_.ToolchainIni, folder + kRobotToolchain, storedRoot())) return;
        // The robot's file is opened directly from its real path, and Config.ToolchainIni keeps
        // its old value until finish. liveChanged_ is needed all the same, so that cancelling
        // brings the former toolchain back.
        OpenFiliere(real);
        liveChanged_ = true;
        if (services_.adaptComponents) services_.adaptComponents();
        const std::string compiler = FindCompiler(FiliereIni.get());
        // "?" means that no compiler was found and is stored as an empty field. When no tool was
        // chosen on the tool sheet, finish finds edDevTool empty and keeps this value.
        StorePathField(work_.Compiler, compiler != "?" ? compiler : std::string(), storedRoot());
        labFinish->setText(lines("Plexo desk est maintenant configuré pour le robot Hemisson"));
        showFinish();
        return;
      }
      default:
        break;
    }
  } else if (sheet == tsFirst_) {
    const int mic = rgMic->checkedId();
    if (mic >= 0) {
      // The buttons of a controller chosen before are removed. buttons() returns a list of its
      // own, so deleting during the loop does not disturb it.
      for (QAbstractButton* b : rgDevTool->buttons()) {
        rgDevTool->removeButton(b);
        delete b;
      }
      // Ids restart at 0 to match the positions in tools, which rgDevToolClick uses as an index.
      int id = 0;
      for (const auto& tool : ControllerChoices()[mic].tools) {
        auto* b = new QRadioButton(toQ(tool.name), rgDevToolBox);
        rgDevToolBox->layout()->addWidget(b);
        rgDevTool->addButton(b, id++);
      }
      rgNoToolBox->show();
      edDevToolPanel->hide();
      pgEDI_->setEnabled(true);
    } else {
      labFinish->setText(lines(rgNoList->checkedId() == 0 ? kRunToolchainWizard : kCannotComplete));
      cbExemple->hide();
      labFinishClick->hide();
      pgEDI_->setEnabled(false);
      showFinish();
      // On the closing page only the request for the toolchain wizard can be confirmed; after
      // postponing there is nothing to finish.
      btnNext->setEnabled(rgNoList->checkedId() == 0);
      return;
    }
  } else if (sheet == pgEDI_ && rgDevTool->checkedId() < 0 && rgNoTool->checkedId() >= 0) {
    labFinish->setText(lines(rgNoTool->checkedId() == 0 ? kRunToolchainWizard : kCannotComplete));
    cbExemple->hide();
    labFinishClick->hide();
    showFinish();
    btnNext->setEnabled(rgNoTool->checkedId() == 0);
    return;
  } else if (sheet == pgEDI_) {
    labFinish->setText(lines("Plexo desk est maintenant configuré pour " +
                             fromQ(rgDevTool->checkedButton() ? rgDevTool->checkedButton()->text() : QString()) + "."));
    cbExemple->show();
    labFinishClick->show();
  }
  baseNext();
}

// Here later is -1 for a normal end, 0 for the toolchain wizard and 1 for postponing. The tool
// sheet's answer comes after the controller sheet's and so replaces it: with rgNoList at -1 and
// rgNoTool at 0, later is 0.
void TWizConfigForm::finish() {
  int later = rgNoList->checkedId();
  if (rgNoTool->checkedId() >= 0) later = rgNoTool->checkedId();
  if (later == 0) {
    // The former configuration is put back before the toolchain wizard opens, so that wizard does
    // not start from a half-made choice.
    restoreLive();
    QDialog::reject();
    if (services_.toolchainWizard) services_.toolchainWizard();
    return;
  }
  if (later == 1) {
    restoreLive();
    QDialog::reject();
    return;
  }
  // The compiler is the chosen tool's: a tool not found leaves none, never the previous
  // toolchain's (which would compile a PIC program with the AVR compiler).
  const std::string compiler = fromQ(edDevTool->text().trimmed());
  // Three characters or fewer, such as a bare "C:\", do not count as a program's place.
  if (compiler.size() > 3 && compiler != "?")
    StorePathField(work_.Compiler, compiler, storedRoot());
  else if (rgDevTool->checkedId() >= 0 && !work_.ForceSim)
    work_.Compiler.assign("");
  // From here on the answers are the live record. It is written first, and the toolchain is
  // reopened afterwards from the final values.
  Config = work_;
  if (services_.writeRecord) services_.writeRecord();
  saved_ = true;
  if (services_.reopenToolchain) services_.reopenToolchain();
  accept();
  // isHidden() tells whether the box itself was hidden by a closing branch. isVisible() would be
  // false in any case, because accept() has already closed the dialog around it.
  if (!cbExemple->isHidden() && cbExemple->isChecked() && services_.askOpenFile && services_.openFlowchart) {
    const std::string folder = dataRoot() + "Tutorial/" + (work_.ForceSim ? "Simulation/" : "");
    const std::string file = services_.askOpenFile("Ouvrir un exemple du tutorial", folder,
                                                   QStringLiteral("Algorigrammes (*.al?);;Tous fichiers (*)"));
    if (!file.empty()) services_.openFlowchart(toStoredPath(file));
  }
}

// Does nothing unless a choice went live, and clears the flag so that a second call has no effect.
void TWizConfigForm::restoreLive() {
  if (!liveChanged_) return;
  Config = original_;
  liveChanged_ = false;
  if (services_.setSimulation) services_.setSimulation(original_.ForceSim != 0);
  // Without a former toolchain or simulation there is nothing to reopen, so the one opened during
  // the wizard is closed instead.
  if (Config.ToolchainIni.empty() && !Config.ForceSim) {
    FiliereIni.reset();
  } else if (services_.reopenToolchain) {
    services_.reopenToolchain();
  }
}

// Escape and the window's close button also end here, since QDialog turns both into reject(). The
// branches of finish call the base version because they have restored the state themselves.
void TWizConfigForm::reject() {
  restoreLive();
  QDialog::reject();
}
