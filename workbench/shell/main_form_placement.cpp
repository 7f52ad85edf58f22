// The main window's completion of modules that windows dropped on the flowchart, done by
// its timer once the window that dropped them has returned.

#include <QAction>

#include "codegen/forms/special_form.h"
#include "flowchart/box.h"
#include "flowchart/forms/flow_canvas.h"
#include "shell/editing_rules.h"
#include "shell/main_form.h"

void TMainForm::PendingDropDuty() {
  TTab* tab = activeTab();
  if (!CurrentBox || !tab) return;
  TOBox& box = *CurrentBox;
  // A module still following the pointer is completed once dropped.
  if (tab->view && tab->view->editor().mode() == TSurfaceEditor::Mode::Placing) return;
  auto alive = [&box](const TFigure* m) { return m && box.Pbx().IndexOf(m) >= 0; };
  switch (box.PendingDrop) {
    case '0':
    case 'b':
      if (BuilderToReopen != 0 && builderHook) builderHook(BuilderToReopen);
      BuilderToReopen = 0;
      if (box.PendingDrop == 'b') {
        box.PendingDrop = 0;
        return;
      }
      if (alive(box.PendingModule)) {
        CompleteBuilderModule(*box.PendingModule, PendingModuleTitle, PendingModuleText);
        box.PendingModule = nullptr;
        box.PendingDrop = 0;
        box.Pbx().Modified = true;
        refreshView();
      }
      break;
    case '1':
      if (alive(box.PendingModule) && dedicatedChoiceHook) {
        if (const auto chosen = dedicatedChoiceHook())
          CompleteDedicatedModule(*box.PendingModule, chosen->title, chosen->code, chosen->kind);
        box.PendingModule = nullptr;
        box.PendingDrop = 0;
        box.Pbx().Modified = true;
        refreshView();
        if (dedicatedUnselectHook) dedicatedUnselectHook();
      }
      break;
    case 'd':
    case 'e':
    case 'f':
    case 'i':
    case 's': {
      TSpecialForm dialog(this);
      if (specialDialogHook) specialDialogHook(dialog);
      dialog.Go(box, [this]() { refreshView(); });
      refreshView();
      break;
    }
    default:
      break;
  }
}
