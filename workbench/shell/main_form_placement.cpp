// The main window's module placement beyond the module buttons: the completion of modules
// that windows dropped (done by the timer once the window has returned), the
// macrostructure, delay and external-structure buttons, the insertions in a link that call
// a sub-program, the link keys, the hook of a macrostructure's outputs and the wheel.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

#include "builders/forms/port_loop_form.h"
#include "codegen/forms/macro_form.h"
#include "codegen/macro_insert.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/figure_geometry.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/link_routing.h"
#include "flowchart/macro.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"
#include "platform/codec.h"
#include "platform/folders.h"
#include "shell/click_placement.h"
#include "shell/editing_rules.h"
#include "shell/main_form.h"
#include "shell/script_runner.h"

namespace {
constexpr uint32_t kPlacementHint = 0x008000;  // green status text
constexpr int32_t kLinkReach = 4;              // pixels around a link that a click still hits
}  // namespace

void TMainForm::PendingDropDuty() {
  TTab* tab = activeTab();
  if (!CurrentBox || !tab) return;
  TOBox& box = *CurrentBox;
  // A module still following the pointer is completed once dropped.
  if (tab->view && tab->view->editor().mode() == TSurfaceEditor::Mode::Placing) return;
  auto alive = [&box](const TFigure* m) { return m && box.Pbx().IndexOf(m) >= 0; };
  switch (box.PendingDrop) {
    case '0':
    case 'b': {
      // The dropped module is completed before the builder comes back, so that what is
      // placed next cannot take its place. A module abandoned while it followed the pointer
      // gives its entry back to the builder.
      int reopen = std::exchange(BuilderToReopen, 0);
      if (box.PendingDrop == '0') {
        if (alive(box.PendingModule)) {
          CompleteBuilderModule(*box.PendingModule, PendingModuleTitle, PendingModuleText);
          box.Pbx().Modified = true;
          refreshView();
        } else {
          reopen = ReturnAbandonedBuilderEntry();
        }
        box.PendingModule = nullptr;
      }
      box.PendingDrop = 0;
      if (reopen != 0 && builderHook) {
        builderResume_ = true;
        builderHook(reopen);
        builderResume_ = false;
      }
      break;
    }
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

// ---------------------------------------------------------------------------------------
// Macrostructure, delay and external-structure buttons

namespace {

// The macrostructure buttons: structure code of each (the structure files' kinds).
struct MacroButton {
  const char* name;
  uint8_t code;
};
const MacroButton kMacroButtons[] = {
    {"bmAltSimple", 0}, {"bmAltComp", 1}, {"bm1N", 6}, {"bm0N", 8}, {"bWaitCond", 12}, {"bmWaitNotCond", 13},
    {"bMacro", 20},  // the macrostructure window
};

// The events the placement commands watch on the whole application: presses on the
// macrostructure buttons, the next click when a macrostructure waits for its place, the
// link keys and the wheel over the page.
class PlacementEvents : public QObject {
 public:
  explicit PlacementEvents(TMainForm& main) : QObject(&main), main_(main) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return main_.placementEvent(watched, event); }

 private:
  TMainForm& main_;
};

}  // namespace

QString TMainForm::withPlacementHint(const std::string& text) {
  return toQ(text + "\r\rClic gauche pour placement auto.\rClic droit pour dépose manuelle");
}

void TMainForm::buildPlacementButtons() {
  addToolBarBreak();  // the structures and dedicated modules get a row of their own
  tbModed_ = addToolBar(toQ("Macrostructures"));
  tbModed_->setObjectName(QStringLiteral("tbModed"));
  for (const MacroButton& b : kMacroButtons) {
    const std::string file = b.code == 20 ? std::string("- Macro") : StructureNameOfCode(b.code);
    QAction* a = act(b.name, file.substr(file.find(' ') + 1), [this, code = b.code]() { bMacMouseDown(code, true); });
    a->setData(b.code);
    if (b.code != 20) a->setToolTip(withPlacementHint(fromQ(a->text())));
    tbModed_->addAction(a);
  }
  // The external structure and the delay stand in a bar of their own in this row, which has
  // room for them at the narrowest window the workbench opens with; the modules row is full.
  QToolBar* more = addToolBar(toQ("Modules"));
  more->setObjectName(QStringLiteral("tbFiguresMore"));
  QAction* ext = act("bMacExt", "Structure externe", [this]() { bFigMouseDown(21, true); });
  ext->setData(21);
  ext->setToolTip(withPlacementHint("Structure externe"));
  more->addAction(ext);
  QAction* delay = act("bTempo", "Temporisation", [this]() { bTempoClick(0); });
  delay->setToolTip(withPlacementHint("Temporisation"));
  more->addAction(delay);

  // The link menu's other insertions.
  if (QMenu* insert = linkMenu_->findChild<QMenu*>(QStringLiteral("Inserer1"))) {
    const struct {
      const char* name;
      const char* text;
      int kind;
    } kinds[] = {{"Appelsousprogramme1", "&Appel de sous-programme", 3},
                 {"Macrodanssousprogramme1", "&Macro dans un sous-programme", 5}};
    for (const auto& k : kinds) insert->addAction(act(k.name, k.text, [this, kind = k.kind]() { InsereFig(kind); }));
  }

  // The module menu's hook of a macrostructure's output.
  moduleMenu_->addSeparator();
  QAction* link = act("LierDepuis1", "Lier depuis macro", [this]() {
    if (!CurrentBox || CurrentBox->OutputHook <= '0') return;
    PushUndo(*CurrentBox);
    AutoLink(*CurrentBox, false, true);
    refreshView();
  });
  QAction* hook = act("ActiverAccrochage1", "&Activer accrochage sortie", [this]() {
    if (!CurrentBox || !CurrentBox->CurrentModule) return;
    const char id = StructChar(*CurrentBox->CurrentModule, 1);
    CurrentBox->OutputHook = action("ActiverAccrochage1")->isChecked() && id >= '1' ? id : '0';
  });
  hook->setCheckable(true);
  QAction* detach = act("Dcrochersortie1", "&Décrocher sortie", [this]() {
    if (!CurrentBox || !CurrentBox->CurrentModule) return;
    const char id = StructChar(*CurrentBox->CurrentModule, 1);
    if (id < '1') return;
    PushUndo(*CurrentBox);
    DetachMacro(*CurrentBox, id);
    refreshView();
  });
  for (QAction* a : {link, hook, detach}) moduleMenu_->addAction(a);
  connect(moduleMenu_, &QMenu::aboutToShow, this, [this, link, hook, detach]() {
    const TFigure* m = CurrentBox ? CurrentBox->CurrentModule : nullptr;
    const char pending = CurrentBox ? CurrentBox->OutputHook : '0';
    link->setEnabled(pending > '0');
    link->setText(toQ(pending > '0' ? "Lier depuis macro " + std::string(1, pending) : std::string("Lier depuis macro")));
    hook->setEnabled(m && !m->DownStream[0] && m->Typ != ftEnd);
    hook->setChecked(pending > '0');
    detach->setEnabled(m && StructChar(*m, 1) >= '1');
  });

  placementEvents_ = new PlacementEvents(*this);
  qApp->installEventFilter(placementEvents_);
}

void TMainForm::bMacMouseDown(uint8_t code, bool leftButton) {
  Rem("");
  SecuVide(true);
  if (Config.AutoVolet) setPaneWidth(10);
  if (!CurrentBox) return;
  CurrentBox->InsertMode = leftButton && CurrentBox->InsertPoint.x != 0;
  if (!CurrentBox->InsertMode) {
    // Placed by the next click on the page; a right click gives up.
    TTab* tab = activeTab();
    if (!tab || !tab->view) return;
    Rem("Cliquer sur la page ou sur un lien pour y placer la macrostructure", kPlacementHint);
    TClickPlacement::Await(*tab->view, [this, code](int32_t x, int32_t y) {
      Rem("");
      if (!CurrentBox) return;
      // A click on a link puts the structure into that link.
      const std::vector<TSegmentHit> hits = SegmentsNear(*CurrentBox, x, y, kLinkReach, true);
      TFigure* before = hits.empty() ? nullptr : hits.front().module;
      const int output = hits.empty() ? 0 : hits.front().output;
      DeposeMacro(code, x - (CurrentBox->ModuleWidth >> CurrentBox->Zoom) / 2, y, before, output, before != nullptr);
    }, [this]() { Rem(""); });
    return;
  }
  const int32_t half = CurrentBox->CurrentModule ? CurrentBox->CurrentModule->Width / 2 : 0;
  const int32_t y = CurrentBox->InsertPoint.y + (CurrentBox->AutoLinks ? 0 : 50);
  DeposeMacro(code, CurrentBox->InsertPoint.x - half, y, CurrentBox->CurrentModule);
}

bool TMainForm::DeposeMacro(uint8_t code, int32_t x, int32_t y, TFigure* before, int output, bool onLink) {
  if (!CurrentBox) return false;
  TOBox& box = *CurrentBox;
  const uint8_t undo = box.UndoIndex;
  TFigure* head = code == 20 ? MacroDialog(0, std::max(0, x), std::max(0, y))
                             : InsertStructure(box, dataRoot(), code, std::max(0, x), std::max(0, y));
  if (!head) {
    refreshView();
    return false;
  }
  const char id = StructChar(*head, 1);
  // A structure put in a new sub-program stands beside the flowchart, which stays as it was.
  const bool subProgram = code == 20 && macroForm_ && macroForm_->SubProgram();
  if (!subProgram) {
    // Under the current module and into its flow, clear of the other modules and links.
    PlaceStructureAfter(box, box.AutoLinks || onLink ? before : nullptr, id, output);
    // A macrostructure output hooked earlier joins the new structure.
    if (box.OutputHook > '0') {
      box.CurrentModule = head;
      AutoLink(box, false, true);
    }
    box.CurrentModule = head;
  }
  box.Pbx().Modified = true;
  bool kept = true;
  if (SecureMode) {
    box.SetAllColor(DrawColor);
    kept = Clean(box, true, "") != 4;
  }
  if (!kept && box.UndoIndex > undo) box.Undo();
  refreshView();
  return kept;
}

// ---------------------------------------------------------------------------------------
// Insertions in a link that call a sub-program

void TMainForm::InsereSousProgramme(int kind) {
  if (!CurrentBox) return;
  TOBox& box = *CurrentBox;
  if (ExternFile()) {
    ShowMsg("Impossible d'insérer un sous-programme\rdans une sous structure.", 2);
    return;
  }
  std::string name;
  uint8_t code = 0;
  if (kind == 5 && !ScriptedMessages()) {
    InsereMacroSousProgramme();
    return;
  }
  if (kind == 5) {
    // Scripted runs answer the window's two choices as questions.
    std::string choices;
    for (const std::string& n : StructureNames(dataRoot(), true))
      for (const MacroButton& b : kMacroButtons)
        if (StructureNameOfCode(b.code) == n) choices += n + "|";
    const std::string chosen = askChoice("Choisir la structure, puis Ok", choices, "Utiliser une macro-structure");
    if (chosen.empty()) return;
    for (const MacroButton& b : kMacroButtons)
      if (StructureNameOfCode(b.code) == chosen) code = b.code;
    const auto asked = askText("Dans le sous-programme", "MacroSousProg");
    if (!asked || TrimAll(*asked).empty()) return;
    name = TrimAll(*asked);
  }
  PushUndo(box);
  const uint8_t undo = box.UndoIndex;
  std::string message;
  TFigure* call = CheckInsertion(box, ftSequence, false, message) ? box.CurrentModule : nullptr;
  if (!call && kind == 5) call = box.HitModule;
  if (!call) {
    refreshView();
    return;
  }
  if (kind == 3) {
    bTempoClick(1);
    TFigure* start = box.DroppedModule;
    if (!start || start->Typ != ftStart) {
      // No name: the insertion goes too.
      while (box.UndoIndex >= undo && box.UndoIndex > 0) box.Undo();
      refreshView();
      return;
    }
    name = start->Title;
  } else if (!InsertStructure(box, dataRoot(), code, 0, 0, name, false)) {
    box.Undo();
    refreshView();
    return;
  }
  call->Look = flCall;
  call->Text = ExprToName(name) + "();";
  call->Title = "Appel de\r\n" + name;
  call->Hint = call->Text;
  box.Pbx().Modified = true;
  refreshView();
}

// The structure in a sub-program: the macrostructure window, in its sub-program mode, puts
// the chosen structure in a new sub-program beside the flowchart; then the call of that
// sub-program goes into the link under the pointer. One undo step takes both back.
void TMainForm::InsereMacroSousProgramme() {
  if (!CurrentBox) return;
  TOBox& box = *CurrentBox;
  const uint8_t undo = box.UndoIndex;
  if (!MacroDialog(2, 0, 0) || !macroForm_) return;
  const std::string name = macroForm_->SubProgramName();
  std::string message;
  TFigure* call = CheckInsertion(box, ftSequence, false, message) ? box.CurrentModule : nullptr;
  if (!call) {
    // Nowhere to put the call: a sub-program that nothing calls is not left behind, and no
    // module of the flowchart is turned into the call in its place.
    while (box.UndoIndex > undo) box.Undo();
    ShowMsg("Impossible d'insérer l'appel du sous-programme\r" + (message.empty() ? std::string("ici") : message), 2);
    refreshView();
    return;
  }
  // The insertion took a snapshot of its own after the structure's: both are one step.
  if (box.UndoIndex == undo + 2) {
    --box.UndoIndex;
    box.RedoLimit = box.UndoIndex;
  }
  call->Look = flCall;
  call->Text = ExprToName(name) + "();";
  call->Title = "Appel de\r\n" + name;
  call->Hint = call->Text;
  box.Pbx().Modified = true;
  refreshView();
}

// ---------------------------------------------------------------------------------------
// Events over the page

bool TMainForm::placementEvent(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this) return false;
  TTab* tab = activeTab();
  QWidget* page = tab && tab->view ? tab->view->viewport() : nullptr;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool left = mouse->button() == Qt::LeftButton;
      if (auto* button = qobject_cast<QToolButton*>(w); button && button->parentWidget() == tbModed_) {
        const QAction* a = button->defaultAction();
        showStructurePreview(button, false);
        if (a && a->isEnabled() && a->data().toInt() < 0 && (left || mouse->button() == Qt::RightButton)) {
          bDediesClick(!left);
          return true;
        }
        if (a && a->isEnabled() && (left || mouse->button() == Qt::RightButton)) {
          bMacMouseDown(static_cast<uint8_t>(a->data().toInt()), left);
          return true;
        }
      }
      break;
    }
    case QEvent::ContextMenu:
      // A right click on a structure button chooses "place at the next click": the tool
      // bars' own menu must not open and eat that click.
      if (auto* button = qobject_cast<QToolButton*>(w); button && button->parentWidget() == tbModed_) return true;
      break;
    case QEvent::MouseMove:
      if (w == page) wheelZoomed_ = false;
      break;
    case QEvent::Enter:
    case QEvent::Leave:
      if (auto* button = qobject_cast<QToolButton*>(w); button && button->parentWidget() == tbModed_)
        showStructurePreview(button, event->type() == QEvent::Enter);
      break;
    case QEvent::KeyPress:
      return linkKey(static_cast<QKeyEvent*>(event));
    case QEvent::Wheel:
      if (w == page) return FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
      break;
    default:
      break;
  }
  return false;
}

// With the pointer on a link where a module may go, S, P, X and M insert there: the link's
// keys come before the page's own letters.
bool TMainForm::linkKey(QKeyEvent* key) {
  TTab* tab = activeTab();
  if (!CurrentBox || !tab || !tab->view || textInputFocused()) return false;
  if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !CurrentBox->Pbx().InsertCursor) return false;
  if (tab->view->editor().mode() != TSurfaceEditor::Mode::Idle) return false;
  int kind = 0;
  switch (key->key()) {
    case Qt::Key_S: kind = 1; break;
    case Qt::Key_P: kind = 3; break;
    case Qt::Key_X: kind = 4; break;
    case Qt::Key_M: kind = 5; break;
    case Qt::Key_Insert:
      ShowMsg("Pour insérer des modules, frapper la touche\r  S pour une séquence\r  X pour une sous structure\r"
              "  P pour un sous-programme\r  M pour une macro dans un sous-programme",
              0);
      return true;
    case Qt::Key_Delete:
      Effacercelien1Click();
      return true;
    default:
      return false;
  }
  InsereFig(kind);
  tab->view->viewport()->setCursor(Qt::SizeAllCursor);
  return true;
}

// The wheel over the page: on a linked output it moves the link's arrow head along the
// link; elsewhere on the page it zooms one step, once per pointer move.
bool TMainForm::FormMouseWheel(int delta) {
  TTab* tab = activeTab();
  if (!CurrentBox || !tab || !tab->view || delta == 0) return false;
  TOBox& box = *CurrentBox;
  if (box.Color == FileSequenceFill) return false;  // the sub-flowchart view
  TSurfaceEditor& editor = tab->view->editor();
  if (editor.mode() != TSurfaceEditor::Mode::Idle) return false;
  const TSurfaceCursor cursor = editor.cursor();
  TFigure* m = editor.MouseModule() ? editor.MouseModule() : box.CurrentModule ? box.CurrentModule : box.HitModule;
  if (m && (cursor == TSurfaceCursor::LinkedDown || cursor == TSurfaceCursor::LinkedLeft ||
            cursor == TSurfaceCursor::LinkedRight)) {
    box.CurrentModule = m;
    const int output = cursor == TSurfaceCursor::LinkedDown ? 0 : 1;
    if (TLien* link = m->Link[static_cast<size_t>(output)].get()) {
      const int head = link->Head + (delta > 0 ? -2 : 2);
      if (head >= 2 && head <= link->PointsNumber - 2) {
        link->Head = static_cast<uint8_t>(head);
        box.Pbx().Modified = true;
        refreshView();
      }
    }
    return true;
  }
  if (cursor == TSurfaceCursor::Arrow && !wheelZoomed_) {
    const int zoom = box.Zoom + (delta > 0 ? -1 : 1);
    if (zoom >= 0 && zoom <= 4) SetZoom(box, static_cast<uint8_t>(zoom));
    wheelZoomed_ = true;
    refreshView();
    return true;
  }
  return false;
}
