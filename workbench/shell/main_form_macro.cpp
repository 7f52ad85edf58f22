// The main window's entries to the macrostructure window and to the dedicated modules: the
// "Macro" button, the preview of a structure button under the pointer, the export of a page
// as a structure file, the dedicated-modules window and its editor, and the import of banks.

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>

#include "codegen/dedicated_modules.h"
#include "codegen/forms/dedies_form.h"
#include "codegen/forms/dedit_form.h"
#include "codegen/forms/macro_form.h"
#include "codegen/route_state.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/macro.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"
#include "platform/codec.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"
#include "shell/main_form.h"
#include "shell/script_runner.h"

namespace fs = std::filesystem;

namespace {

// The first two context fields stay empty, so the data root is the one base supplied for resolving
// the stored path.
std::string folderOf(const char* storedPath) { return resolvePath(storedPath, PathContext{{}, {}, dataRoot()}); }
// Stored form of a real path: the workbench's bytes.
std::string stored(const std::string& real) { return utf8ToCp1252(real); }

}  // namespace

// tbModed_ must already exist, because the button is added to it without a check. A missing
// "Exportercomme1" or "Outils1" menu is tolerated: the command is still created but not put in
// that menu.
void TMainForm::buildMacroEntries() {
  // "Exporter comme" > "Macrostructure".
  QAction* exportMacro = act("exportercommemacro1", "Macrostructure", [this]() { exportercommemacro1Click(); });
  if (QMenu* exportMenu = menuBar()->findChild<QMenu*>(QStringLiteral("Exportercomme1")))
    exportMenu->addAction(exportMacro);
  // "Fichiers" > "Maintenance" > "Importer fichier DED".
  QAction* import = act("ImporterfichierDED1", "Importer fichier &DED", [this]() { ImporterfichierDED1Click(); });
  // Once every command has built its menus, so that "Maintenance" is made only once.
  QTimer::singleShot(0, this, [this, import]() {
    QMenu* files = menuBar()->findChild<QMenu*>(QStringLiteral("Fichiers1"));
    if (!files) return;
    // The lookup goes by object name, which is why a menu created below is given the name
    // "Maintenance1": any later search then finds it instead of adding a second one.
    QMenu* maintenance = files->findChild<QMenu*>(QStringLiteral("Maintenance1"));
    if (!maintenance) {
      maintenance = new QMenu(toQ("&Maintenance"), files);
      maintenance->setObjectName(QStringLiteral("Maintenance1"));
      files->insertMenu(action("Quitter1"), maintenance);
    }
    maintenance->addAction(import);
  });
  QAction* editor = act("Editeurmodulesddis1", "Editeur modules dédiés", [this]() { Editeurmodulesddis1Click(); });
  if (QMenu* tools = menuBar()->findChild<QMenu*>(QStringLiteral("Outils1"))) tools->addAction(editor);
  // The dedicated-modules button: its presses are seen by placementEvent.
  QAction* dedies = act("bDedies", "Modules dédiés", [this]() { bDediesClick(false); });
  dedies->setToolTip(toQ("Modules dédiés\r\rClic droit pour choisir un autre fichier"));
  // A negative value marks this button as no structure button: placementEvent then opens the
  // dedicated-modules window, and showStructurePreview shows no picture for it.
  dedies->setData(-1);
  tbModed_->addAction(dedies);

  // The label belongs to the window itself and to no layout, so showStructurePreview can place it
  // freely over the page.
  previsPanel_ = new QLabel(this);
  previsPanel_->setObjectName(QStringLiteral("PrevisPanel"));
  previsPanel_->setFrameStyle(QFrame::Box);
  previsPanel_->setStyleSheet(QStringLiteral("background: white"));
  previsPanel_->hide();

  // PendingDropDuty asks this once the module has been dropped. The member is tested directly, as
  // calling dediesForm() here would create the window just to learn that nothing was chosen.
  dedicatedChoiceHook = [this]() -> std::optional<TDedicatedChoice> {
    if (!dediesForm_) return std::nullopt;
    const std::optional<TDedDrop> drop = dediesForm_->Chosen();
    if (!drop) return std::nullopt;
    return TDedicatedChoice{drop->title, drop->code, drop->kind};
  };
  dedicatedUnselectHook = [this]() {
    if (dediesForm_) dediesForm_->UnSelect();
  };
}

void TMainForm::showStructurePreview(QToolButton* button, bool show) {
  if (!previsPanel_) return;
  const QAction* a = button ? button->defaultAction() : nullptr;
  if (!show || !Config.Previsu || !a || a->data().toInt() < 0) {
    previsPanel_->hide();
    return;
  }
  // Pictures are numbered from 256 by structure code: code 6 shows 262.gif and code 20 shows
  // 276.gif.
  const std::string file = folderOf("Structures\\") + std::to_string(256 + a->data().toInt()) + ".gif";
  const QPixmap picture(QString::fromStdString(file));
  // A missing or unreadable file gives a null pixmap. The panel is hidden then, or the picture of
  // the previous button would stay on screen.
  if (picture.isNull()) {
    previsPanel_->hide();
    return;
  }
  previsPanel_->setPixmap(picture);
  previsPanel_->resize(picture.width() + 8, picture.height() + 8);
  const QWidget* centre = centralWidget();
  // The panel's position is relative to the main window, so the central widget's corner is mapped
  // into the window's coordinates first.
  const QPoint at = centre ? centre->mapTo(this, QPoint(0, 0)) : QPoint(0, 0);
  previsPanel_->move(at + (activeTab() ? QPoint(8, 28) : QPoint(0, 0)));
  previsPanel_->raise();
  previsPanel_->show();
}

// Returns the head of the new structure, or null when no page is current, no identifier could be
// had or the window ended with anything but 1.
TFigure* TMainForm::MacroDialog(uint8_t mode, int32_t x, int32_t y) {
  if (!CurrentBox) return nullptr;
  TOBox& box = *CurrentBox;
  // The flag is cleared so that a nonzero value after NewMacroId can only come from that call. On
  // success the earlier value is put back; on failure the new one is left for the caller to see.
  const uint8_t savedAbort = AbortFlag;
  AbortFlag = 0;
  const char id = NewMacroId(box, false);
  const bool full = AbortFlag != 0;
  AbortFlag = full ? AbortFlag : savedAbort;
  if (full) return nullptr;
  if (!macroForm_) macroForm_ = new TMacroForm(dataRoot(), this);
  // Set at each opening because the window is kept and reused while the hook may have changed
  // since.
  macroForm_->beforeShow = macroDialogHook;
  const int result = macroForm_->Go(box, mode, 0, x, y, id);
  refreshView();
  return result == 1 ? macroForm_->Head() : nullptr;
}

// Returns an empty string when the choice is given up. The names serve scripted runs only, joined
// with a bar after each, as in "A|B|"; otherwise the macrostructure window is opened in mode 6 and
// gives the name.
std::string TMainForm::chooseAssociatedStructure(TOBox& box, char id, const std::vector<std::string>& names) {
  if (ScriptedMessages()) {
    std::string choices;
    for (const std::string& n : names) choices += n + "|";
    return askChoice("Choisir la structure, puis Ok", choices, "Associer la structure");
  }
  if (!macroForm_) macroForm_ = new TMacroForm(dataRoot(), this);
  macroForm_->beforeShow = macroDialogHook;
  return macroForm_->Go(box, 6, 0, 0, 0, id) == 1 ? macroForm_->ChosenName() : std::string();
}

void TMainForm::exportercommemacro1Click() {
  TTab* tab = activeTab();
  if (!tab || !CurrentBox) return;
  TOBox& box = *CurrentBox;
  const char* word = nullptr;
  // The search ends at the first start module that is a main program or a sub-program; a start
  // module of another nature does not prevent the export.
  for (int i = 0; i < box.ModuleCount() && !word; ++i) {
    const TFigure* m = box.Module(i);
    if (m->Typ != ftStart) continue;
    const uint8_t nature = m->Kind & kKindNatureMask;
    if (nature == snMainProgram) word = "programme principal";
    else if (nature == snSubProgram) word = "sous-programme";
  }
  if (word) {
    ShowMsg(std::string("Une macrostructure ne peut contenir de ") + word + "\r\rImpossible de continuer...", 3);
    return;
  }
  if (box.ModuleCount() == 0) return;
  // The move is one undo step of its own.
  PushUndo(box);
  // Brings the drawing's top left corner to (10, 10): with Left 250 and Top 40 the modules move by
  // -240 and -30. Nothing here moves them back after SaveAs, so the undo step is the way back.
  const TExtent extent = box.GetExtent(0);
  box.MoveModules(10 - extent.Left, 10 - extent.Top, true, -1, true);
  refreshView();
  SaveAs(true);
}

// Created at first use and then kept. The callbacks therefore read CurrentBox and the active tab
// when they are called, since the page may differ from the one open at creation.
TDediesForm* TMainForm::dediesForm() {
  if (!dediesForm_) {
    dediesForm_ = new TDediesForm(dataRoot(), this);
    dediesForm_->testModules = []() { return !SecureMode; };
    dediesForm_->autoLinks = []() { return CurrentBox && CurrentBox->AutoLinks; };
    dediesForm_->manualLinks = [this]() {
      // Triggering the action runs the same path as the user's click, so button and page agree. It
      // is skipped when already checked, because a second trigger would switch it off again.
      if (QAction* manual = action("bLiensManu")) {
        if (!manual->isChecked()) manual->trigger();
      } else if (CurrentBox) {
        CurrentBox->AutoLinks = false;
      }
    };
    dediesForm_->askBank = [this](const std::string& folder) {
      const std::string chosen =
          askOpenPath("Modules dédiés", stored(folder), toQ("Modules dédiés (*.ded);;Tous fichiers (*)"));
      // An empty answer is passed on as it is, so that giving up is not turned into a resolved
      // path.
      return chosen.empty() ? std::string() : resolvePath(chosen);
    };
    dediesForm_->beginDrop = [this](const TDedDrop& drop) {
      TTab* tab = activeTab();
      if (!tab || !tab->view || !CurrentBox) return false;
      TOBox& box = *CurrentBox;
      // Given up while it follows the pointer (Escape, a right click, a refused drop), the
      // module leaves the window free for the next choice.
      const auto abandoned = [this, &box]() {
        // Only a drop of this kind that is still pending is cleared; one already completed, or
        // another window's, is left alone.
        if (box.PendingDrop != '1') return;
        box.PendingDrop = 0;
        box.PendingModule = nullptr;
        if (dediesForm_) dediesForm_->UnSelect();
      };
      // The module is filled in only after placing has begun, as it is then read from
      // DroppedModule.
      if (!tab->view->editor().BeginPlacing(drop.type, abandoned)) return false;
      TFigure* m = box.DroppedModule;
      if (!m) return false;
      m->Title = drop.title;
      m->Text = drop.code;
      m->Hint = drop.code;
      if (!drop.subProgram.empty()) {
        m->Kind = 2;
        // A module with a sub-program carries its name followed by the return type: "Lire" gives
        // "Lire void".
        m->Symbol = drop.subProgram + " void";
      }
      box.PendingModule = m;
      // The mark '1' with PendingModule makes PendingDropDuty complete the module once the editor
      // has left its placing mode.
      box.PendingDrop = '1';
      // Keys such as Escape must reach the page while the module follows the pointer.
      tab->view->viewport()->setFocus();
      activateWindow();
      return true;
    };
    dediesForm_->closed = [this]() {
      // A module still following the pointer goes with the window.
      if (!CurrentBox) return;
      TOBox& box = *CurrentBox;
      TTab* tab = activeTab();
      if (box.PendingDrop == '1') {
        // Cleared first: the window that closes is not shown again for a next choice.
        box.PendingDrop = 0;
        box.PendingModule = nullptr;
        // If cancelling calls the abandon callback, it finds PendingDrop already 0 and returns
        // without calling UnSelect.
        if (tab && tab->view && tab->view->editor().mode() == TSurfaceEditor::Mode::Placing)
          tab->view->editor().CancelGesture();
      }
      refreshView();
    };
  }
  return dediesForm_;
}

void TMainForm::bDediesClick(bool rightButton) {
  if (!activeTab()) {
    ShowMsg("Ouvrir d'abord un algorigramme", 2);
    return;
  }
  TDediesForm* form = dediesForm();
  // A bank holds one controller's modules: after a change of toolchain the bank is chosen
  // again, as it is on a right click.
  const std::string toolchain = Config.ToolchainIni.str();
  if (rightButton || toolchain != dediesToolchain_) form->Forget();
  // Remembered before the window opens, so the next left click under the same toolchain keeps the
  // bank.
  dediesToolchain_ = toolchain;
  form->Go();
}

TDeditForm* TMainForm::deditForm() {
  if (!deditForm_) {
    // dedFile_ holds the real path while Config.DedFile keeps the stored form; fileChanged
    // converts it back, so dedFile_ must be up to date when that is called.
    dedFile_ = Config.DedFile.empty() ? std::string() : resolvePath(Config.DedFile.str());
    deditForm_ = new TDeditForm(dataRoot(), dedFile_, this);
    // Gives the editor a window of its own although the main form remains its parent and owner.
    deditForm_->setWindowFlag(Qt::Window);
    deditForm_->fileChanged = [this]() { Config.DedFile.assign(stored(dedFile_)); };
    deditForm_->askOpen = [this](const std::string& folder) {
      const std::string chosen = askOpenPath("Ouvrir", stored(folder),
                                             toQ("définition de modules dédiés (*.ded);;tous fichiers (*)"));
      return chosen.empty() ? std::string() : resolvePath(chosen);
    };
    deditForm_->askSave = [this](const std::string& proposed) {
      const std::string chosen = askSavePath("Enregistrer sous", stored(proposed), toQ("Fichiers DED (*.ded)"));
      return chosen.empty() ? std::string() : resolvePath(chosen);
    };
  }
  return deditForm_;
}

void TMainForm::Editeurmodulesddis1Click() { deditForm()->Go(); }

void TMainForm::ImporterfichierDED1Click() {
  std::vector<std::string> files;
  // A scripted run answers with a single stored path, which is resolved; the file dialog can
  // return several real paths. Both end up as real paths in the same list.
  if (ScriptedMessages()) {
    const std::string one = askOpenPath("Importer", stored(dataRoot()), {});
    if (!one.empty()) files.push_back(resolvePath(one));
  } else {
    for (const QString& f : QFileDialog::getOpenFileNames(this, toQ("Importer"), QString(),
                                                          toQ("Fichiers pour modules dédiés (*.ded);;Tous fichiers (*)")))
      files.push_back(f.toStdString());
  }
  if (files.empty()) return;
  const std::string folder = Config.Folders[4].str();
  int copied = 0;
  // Each path is converted to its stored form for the copy, while the folder comes from the
  // configuration and is passed unchanged. A failed copy does not stop the others: three files
  // with one failure report 2.
  for (const std::string& f : files)
    if (ShellCopy(stored(f), folder)) ++copied;
  ShowMsg(std::to_string(copied) + " fichier(s) copié(s) dans\r" + folder, 0);
}
