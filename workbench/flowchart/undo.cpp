/*
 * Keeps a document's history as an array of full streams and carries modules through one clipboard
 * string. PushUndo stores the state before a change; Undo first stores the current state in its
 * slot, so that Redo can return to it, then steps back. UndoIndex is the position in that array
 * and RedoLimit the highest slot Redo may reach. Cut calls Clear only after a successful Copy, and
 * Paste parses the clipboard before it touches the document.
 */
#include "flowchart/undo.h"

#include <utility>

#include "common/common_services.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_stream.h"
#include "flowchart/undo_listener.h"

std::string FlowClipboard;

namespace {
std::function<void()>& undoStepListener() {
  static std::function<void()> listener;
  return listener;
}
}  // namespace

void SetUndoStepListener(std::function<void()> listener) { undoStepListener() = std::move(listener); }

void NotifyUndoStep() {
  // Calling an empty std::function throws, hence the test.
  if (undoStepListener()) undoStepListener()();
}

void PushUndo(TOBox& box) {
  box.Pbx().Modified = true;
  if (box.UndoIndex == 255) return;
  box.WriteStream(box.UndoStreams[box.UndoIndex], false);
  ++box.UndoIndex;
  box.UndoInsertY[box.UndoIndex] = static_cast<int16_t>(box.InsertPoint.y);
  // A new change drops the redo steps: with UndoIndex 3 and RedoLimit 5, a push gives 4 and 4, and
  // Redo has nothing left.
  box.RedoLimit = box.UndoIndex;
  NotifyUndoStep();
}

namespace {

// Puts a snapshot back in place of the content; a snapshot that does not read leaves the
// document as it was.
void restoreSnapshot(TOBox& box, const std::string& stream) {
  std::string why;
  std::optional<TFlowchartImage> image = ParseFlowchartStream(stream, false, why);
  if (!image) return;
  box.Clear(false, true);
  ApplyFlowchartImage(box, *image, false, nullptr);
}

}  // namespace

void TOBox::Undo() {
  if (UndoIndex == 0) {
    ShowMsg("Rien à defaire..", 2);
    return;
  }
  InsertPoint.y = static_cast<uint16_t>(UndoInsertY[UndoIndex]);
  // After one push UndoIndex is 1: the current state goes to slot 1 and slot 0 is restored, so
  // Redo can load slot 1.
  WriteStream(UndoStreams[UndoIndex], false);
  --UndoIndex;
  restoreSnapshot(*this, UndoStreams[UndoIndex]);
}

void TOBox::Redo() {
  if (UndoIndex >= RedoLimit) {
    ShowMsg("Rien à refaire..", 2);
    return;
  }
  ++UndoIndex;
  restoreSnapshot(*this, UndoStreams[UndoIndex]);
}

bool TOBox::Copy(bool refuseMembers) {
  if (SelectedCount(false) == 0) {
    ShowMsg("Aucun module n'est sélectionné\r\rImpossible de continuer...", 0);
    return false;
  }
  if (refuseMembers) {
    const int members = SelectedCount(true) - 1;
    if (members > 0) {
      ShowMsg("La sélection contient " + std::to_string(members) + " modules de macrostructure :\r" +
                  "Impossible de les copier..\r" + "Utiliser le bouton \"Macrostructure\"\r\r" +
                  "Abandon de la commande",
              2);
      return false;
    }
  }
  WriteStream(FlowClipboard, true);
  return true;
}

bool TOBox::Cut() {
  if (SelectedCount(false) == 0) {
    // Copy finds the same empty selection and shows the message.
    Copy(false);
    return false;
  }
  if (!Copy(true)) return false;
  Clear(true, true);
  return true;
}

void TOBox::Paste(std::optional<int32_t> x, std::optional<int32_t> y, bool skipCheck) {
  if (FlowClipboard.empty()) return;
  std::string why;
  std::optional<TFlowchartImage> image = ParseFlowchartStream(FlowClipboard, true, why);
  if (!image) return;
  if (pbx_.PasteAtPoint) {
    if (!ApplyFlowchartImage(*this, *image, true, &why)) {
      ShowMsg("Impossible de coller les modules:\r" + why, 2);
      return;
    }
    MoveModules(pbx_.DropRect.Left - 10, pbx_.DropRect.Top - 10);
    SetAllColor(DrawColor);
    return;
  }
  SetAllColor(DrawColor);
  if (!ApplyFlowchartImage(*this, *image, true, &why)) {
    ShowMsg("Impossible de coller les modules:\r" + why, 2);
    return;
  }
  // Measured after the modules are added. With extent.Right at 400, x = 500 is ignored and the
  // move goes to 450.
  const TExtent extent = GetExtent(3);
  if (x && y && *x <= extent.Right) MoveModules(*x, *y, false, -1, skipCheck);
  else MoveModules(extent.Right + 50, ModuleHeight, false, -1, skipCheck);
}
