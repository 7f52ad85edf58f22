#pragma once

// Entry of the module dialogs and what they need from the main window. A double click on a
// module opens its dialog through OpenModuleDialog; the main window installs the services
// (lexers, lock confirmation, its page and program editor) once at start-up. Unset
// services do nothing or answer "no".

#include <functional>
#include <string>
#include <vector>

class QWidget;
class QsciScintilla;
class TFigure;
class TOBox;

struct TModuleDialogServices {
  // Gives an editor the lexer of a language letter.
  std::function<void(QsciScintilla*, char)> chooseLexer;
  // Confirms the lock asked by a dialog's "locked" box. Unset: the lock is taken.
  std::function<bool()> confirmLock;
  // The active page's file (stored path; empty for an untitled page) and caption.
  std::function<std::string()> activePageFile;
  std::function<std::string()> activePageCaption;
  // The toolchain's registers, each with its description after the first word.
  std::function<std::vector<std::string>()> registers;
  // The program is in simulation mode (no interrupt routine can be chosen).
  std::function<bool()> simulationMode;
  // Loads a flowchart into a page of the main window.
  std::function<void(const std::string& file)> loadFlowchart;
  // Plants a new sub-program (it leaves the new name in the document's PendingTitle).
  std::function<void()> plantSubProgram;
  // Asks which interrupt a routine serves; empty when cancelled.
  std::function<std::string()> whichInterrupt;
  // The module changed: the main window's program text must be routed again.
  std::function<void()> notRouted;
  // The bit-test and bit-assignment assistants on a list of variables: the expression
  // built, empty when cancelled.
  std::function<std::string(const std::vector<std::string>&)> bitTest;
  std::function<std::string(const std::vector<std::string>&)> bitAssign;
  // The table generator for the start dialog's declarations editor (the table goes to its
  // top), and the declaration assistant beside dialog, appending to that editor; mainStart:
  // the module edited starts the main program.
  std::function<void(QsciScintilla* declarations, char lang)> tableGenerator;
  std::function<void(QsciScintilla* declarations, QWidget* dialog, bool mainStart)> addVariable;
  // The application builder of the toolchain's controller on a sequence's program text:
  // true when the chosen code replaced text.
  std::function<bool(std::string& text)> applicationBuilder;
};
TModuleDialogServices& ModuleDialogServices();

// Opens the dialog of module's type (start, sequence, decision or end) on it, modally.
// Nothing for a locked module (with the locked message), a comment or an annotation.
// True when the dialog validated a change.
bool OpenModuleDialog(TOBox& box, TFigure* module, QWidget* parent);

// Opens the arrow-head dialog on the document's hit link (HitModule, HitOutput).
void OpenArrowHeadDialog(TOBox& box, QWidget* parent);
