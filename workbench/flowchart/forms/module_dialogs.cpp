/*
 * Picks the dialog that fits a module's type and runs it modally, returning whether it was
 * accepted. Dialogs that edit program text first need a target language, read from the current
 * toolchain settings, and are refused with a message when there is none. The main window fills the
 * shared services object that the dialogs draw on.
 */
#include "flowchart/forms/module_dialogs.h"

#include "codegen/route_form.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "flowchart/box.h"
#include "flowchart/forms/desc_deb_form.h"
#include "flowchart/forms/desc_fin_form.h"
#include "flowchart/forms/desc_seq_form.h"
#include "flowchart/forms/desc_test_form.h"
#include "platform/path_resolver.h"

// The one object is created at the first call and returned by reference, so what the main window
// sets is seen by later callers.
TModuleDialogServices& ModuleDialogServices() {
  static TModuleDialogServices services;
  return services;
}

namespace {

// The target language of the current toolchain; 0 (with the message) when it has none.
char dialogLanguage() {
  // The setting is read again at each opening; an unknown one clears LangChar, so the language of
  // an earlier toolchain is not used by mistake. Without settings the last LangChar stands.
  if (FiliereIni) {
    const char letter = LanguageLetter(TRouteForm::CleIni(FiliereIni.get(), "Info", "LangageCible"));
    if (letter) LangChar = letter;
    else LangChar = 0;
  }
  if (LangChar == 'b' || LangChar == 'c' || LangChar == 'p') return LangChar;
  ShowMsg("Impossible d'éditer ce module\rcar le langage n'est pas défini", 2);
  return 0;
}

}  // namespace

bool OpenModuleDialog(TOBox& box, TFigure* module, QWidget* parent) {
  if (!module || CheckLocked(*module)) return false;
  // End modules come before the language test because their dialog takes no language.
  if (module->Typ == ftEnd) {
    TDescFinForm form(box, *module, parent);
    return form.exec() == QDialog::Accepted;
  }
  if (module->Typ != ftStart && module->Typ != ftSequence && module->Typ != ftDecision) return false;
  const char lang = dialogLanguage();
  if (!lang) return false;
  box.CurrentModule = module;
  if (module->Typ == ftDecision) {
    TDescTestForm form(box, *module, lang, parent);
    return form.exec() == QDialog::Accepted;
  }
  if (module->Typ == ftStart) {
    TDescDEBForm form(box, *module, lang, parent);
    return form.exec() == QDialog::Accepted;
  }
  // EditedFigure is set only while the sequence dialog runs and must be cleared before returning.
  EditedFigure = module;
  const std::string page = ModuleDialogServices().activePageFile ? ModuleDialogServices().activePageFile() : "";
  TDescSeqForm form(box, *module, lang, storedFolder(page), parent);
  const bool accepted = form.exec() == QDialog::Accepted;
  EditedFigure = nullptr;
  return accepted;
}

void OpenArrowHeadDialog(TOBox& box, QWidget* parent) {
  TFigure* module = box.HitModule;
  if (!module) return;
  const int output = box.HitOutput;
  if (output > 1 || !module->Link[static_cast<size_t>(output)]) {
    ShowMsg("Aucun lien n'a été trouvé", 2);
    return;
  }
  TDepFlecheForm form(box, *module, output, parent);
  form.exec();
}
