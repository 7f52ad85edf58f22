#pragma once

// What the sequence module dialog checks and writes, without the window: the simple-module
// test, the level of a sub-flowchart file, the code checks of a C text, the sub-program
// call lines, the linked-file checks, and the validation and writing of the dialog's
// fields. Texts are Windows-1252; paths are stored paths.

#include <string>
#include <vector>

class TFigure;
class TOBox;

// A module whose File holds fewer than two "." in its file name: it is described by text
// (all pages of the dialog), not by another flowchart of its own.
bool IsSimpleModule(const std::string& file);

// The problems of a C program text, in the order they are asked: braces that do not
// balance, and (unless assembler) a missing ";" in a text of more than three characters
// that is not a do, while or switch statement and does not begin with a line break.
// Comments are not looked at.
std::vector<std::string> SequenceCodeProblems(const std::string& text, bool assembler);
// The question asked for one problem.
std::string ErrCodeQuestion(const std::string& problem);

// The line that calls sub-program name: "Gosub name" in Basic, "name();  // Appel fonction
// interne" in C, "name();" in Pascal.
std::string SubProgramCallLine(char lang, const std::string& name);
// The routine name a sub-program's source text declares on its second line: the last word
// before the first "(" in C, the second word in Pascal; empty in Basic.
std::string SourceRoutineName(char lang, const std::string& source);

// The refusal of a flowchart file whose level is not one more than the document's.
std::string LevelMessage(int chosenLevel, int currentLevel);
// The refusal of a linked flowchart whose header says it is a shared sub-program (mode 1:
// a process, mode 2: a sub-program); empty when it may be linked.
std::string LinkedHeaderRefusal(const std::string& headerText, const std::string& file, int mode);

// The file with its first "<ProjDir>\" replaced by the document folder and its first
// "<DirPlexoria>\" by the data root (both with their final separator).
std::string ReplaceFilePlaceholders(const std::string& file, const std::string& documentFolder,
                                    const std::string& dataRoot);

// The dialog's fields.
struct TSequenceFields {
  std::string title;    // CR LF between lines
  std::string symbol;   // label
  std::string comment;  // the module's Hint
  std::string text;     // program text
  std::string file;     // linked flowchart, as typed
  int mode = 0;         // 0 text, 1 other flowchart (shared process), 2 sub-program flowchart
  bool modeEnabled = true;
  int aspect = 0;       // Look / 2
  bool assembler = false;
  bool lock = false;
  bool builderFilled = false;  // an application builder wrote the text
};

// The fields a sequence module opens with: the mode from its File, the aspect from its
// Look (0 for a simple module unless keepAspect).
TSequenceFields LoadSequence(const TFigure& module, bool keepAspect);

// Where the sequence is validated.
struct TSequenceContext {
  char lang = 'c';
  std::string documentFolder;  // stored, with its final separator
  std::string dataRoot;        // stored, with its final separator
  bool codeChecks = true;      // false when validating from "Open" or after planting
};

// The checks of validation. Refusals show their warning and return false; a code question
// answered Yes returns false. May fill an empty comment or label. In modes 1 and 2 the
// linked flowchart must exist and must not be a shared sub-program. True when the fields
// may be written.
bool ValidateSequence(TSequenceFields& fields, const TFigure& module, const TSequenceContext& context);

// Writes validated fields: one undo snapshot, the title fitted, Look, Kind bits, texts
// (Basic and Pascal keywords capitalised), File, the modified flag; repaints.
void WriteSequence(TOBox& box, TFigure& module, const TSequenceFields& fields, char lang,
                   bool lockConfirmed);
