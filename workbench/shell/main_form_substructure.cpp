// The main window's sub-flowcharts and sub-structures: a module's code made into a
// flowchart of its own, every complex sequence of a page likewise, an external structure
// associated to a module, and a flowchart named by a generated line opened.

#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

#include <filesystem>

#include "codegen/c_to_flowchart.h"
#include "codegen/macro_insert.h"
#include "codegen/sub_structure.h"
#include "common/common_services.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/macro.h"
#include "flowchart/placement.h"
#include "flowchart/structure_check.h"
#include "platform/codec.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"
#include "shell/c2a_panel.h"
#include "shell/file_list.h"
#include "shell/edi_launch.h"
#include "shell/main_form.h"

void TMainForm::OpenSubFlowcharts(const std::vector<std::string>& realFiles, TTab* parent) {
  for (const std::string& file : realFiles) {
    const std::string stored = toStoredPath(file);
    // A page showing an older state of the file goes first.
    if (DejaCharge(FileBaseName(stored)) && activeTab() != parent) Fermer1Click();
    ChargeSource(stored);
  }
  if (const int index = classeur_->indexOf(parent); index >= 0) classeur_->setCurrentIndex(index);
  refreshView();
}

bool TMainForm::saCreer1Click(TFigure* module) {
  TTab* tab = activeTab();
  if (!tab || !module || !SecuSaveExt()) return false;
  TC2A& c2a = c2aPanel_->converter();
  c2a.SubFlowcharts.clear();
  c2a.ErrorFlag = false;
  const bool kept = c2a.SequenceEnSousAlgo(tab->box(), module, false, resolvePath(tab->Hint));
  if (kept) {
    tab->Tag = 1;
    filesListStale_ = true;
    OpenSubFlowcharts(c2a.SubFlowcharts, tab);
  } else if (c2a.ErrorFlag) {
    for (auto it = c2a.Log.rbegin(); it != c2a.Log.rend(); ++it)
      if (it->type == 2) {
        Rem(it->text, 0x0000FF);
        break;
      }
  }
  refreshView();
  return kept;
}

void TMainForm::saOuvrir1Click(TFigure* module) {
  TTab* tab = activeTab();
  if (!tab || !module || FileStem(module->File).empty()) return;
  std::string file = module->File;
  if (storedFolder(file).empty()) file = storedFolder(tab->Hint) + file;
  ChargeSource(file);
  refreshView();
}

int TMainForm::Crersousalgorigrammes1Click() {
  TTab* tab = activeTab();
  if (!tab) return 0;
  TC2A& c2a = c2aPanel_->converter();
  c2a.SubFlowcharts.clear();
  c2a.ErrorFlag = false;
  // Saved under a name first: the sub-flowcharts are named after the page's file.
  const std::string process = pageCaption(classeur_->currentIndex());
  int converted = 0;
  if (!tab->Hint.empty() || SecuSaveExt())
    converted = c2a.SequencesEnSousAlgos(tab->box(), process, resolvePath(tab->Hint));
  if (converted > 0) {
    tab->Tag = 1;
    filesListStale_ = true;
    OpenSubFlowcharts(c2a.SubFlowcharts, tab);
  }
  return converted;
}

void TMainForm::MacExterne(bool insertMode, bool dropMode, uint8_t kind) {
  TTab* tab = activeTab();
  if (!tab || !CurrentBox || !SecuSaveExt()) return;
  TOBox& box = *CurrentBox;
  // The id names the sub-structure's file: it must not be the id of another module's file.
  AbortFlag = 0;
  const char id = NewMacroId(box, true);
  if (AbortFlag) return;
  const std::vector<std::string> names = StructureNames(dataRoot(), true);
  if (names.empty()) {
    ShowMsg("Aucune structure n'a été trouvée dans \"" + utf8ToCp1252(dataRoot()) + "Structures/\"", 2);
    return;
  }
  const std::string chosen = chooseAssociatedStructure(box, id, names);
  if (chosen.empty()) return;
  const std::string stored = SubStructurePath(tab->Hint, id);
  const std::string file = resolvePath(stored);
  std::error_code ec;
  const bool existed = std::filesystem::exists(file, ec);
  if (existed && !ShowMsg("Le fichier \"" + storedFileName(stored) + "\" existe déjà.\rLe remplacer ?", 1))
    return;
  if (!MakeSubStructure(dataRoot(), chosen, id, box, file)) {
    ShowMsg("La sous structure ne peut pas être enregistrée dans le fichier:\r" + stored, 3);
    return;
  }
  filesListStale_ = true;
  // Each way of placing the module takes its own undo snapshot: one Ctrl+Z takes it back.
  TFigure* module = nullptr;
  std::string message;
  if (insertMode) {
    if (CheckInsertion(box, kind, false, message)) module = box.CurrentModule;
  } else if (!dropMode && InsertAtPoint(box, kind)) {
    module = box.CurrentModule;
  }
  // Else the module follows the pointer until it is dropped; a placement given up takes
  // the file it would have called away with it (the letter stays free).
  const auto removeNewFile = [file, existed] {
    std::error_code ignored;
    if (!existed) std::filesystem::remove(file, ignored);
  };
  if (!module && !insertMode && tab->view && tab->view->editor().BeginPlacing(kind, removeNewFile))
    module = box.DroppedModule;
  if (!module) removeNewFile();
  if (module) {
    module->Look = flCall;
    module->File = storedFileName(stored);
    module->Title = "Sous structure\r\n" + std::string(1, id);
    box.Pbx().Modified = true;
    tab->Tag = 1;
  }
  refreshView();
}

std::string TMainForm::ExternFileName(const std::string& name) const {
  TTab* tab = activeTab();
  if (!tab || tab->Hint.empty()) return {};
  // Up to the first "." of the file's name: a dot in a folder name does not count.
  std::string file = MainFlowchartStem(tab->Hint);
  if (!name.empty()) file += "." + name;
  return file + ".alm";
}

void TMainForm::OuvreSourceExterne(const std::string& name) {
  // The name comes from a program line: a plain file name beside the page's file only.
  if (!SafeFlowchartName(name)) return;
  TTab* tab = activeTab();
  const std::string file = ExternFileName(name);
  if (!tab || file.empty()) return;
  if (!ChargeSource(file) && !DejaCharge(FileBaseName(file))) return;
  // A page just opened has no program yet: it is routed to show its lines.
  if (edAlgo_->text().size() < 100) bRouteClick(0, false);
}
