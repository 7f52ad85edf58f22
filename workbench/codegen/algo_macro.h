#pragma once

// One control structure described as a short French algorithm: the user picks the kind of
// structure on a choice screen, fills the placeholders of its template by typing or from
// example lists, and gets a structure number; once the caller has inserted the matching
// macrostructure, the condition and actions become the titles of its members. The state
// of the dialog without its window, so that the window only shows it.

#include <cstdint>
#include <string>
#include <vector>

class TOBox;
class TFigure;

// Structure numbers handed to the caller.
enum TAlgoMacroResult : uint8_t {
  amAlternative = 0,      // alternative without an else action
  amAlternativeElse = 1,  // alternative with an else action
  amWhile = 6,            // while loop with an action
  amRepeat = 8,           // repeat loop with an action
  amWaiting = 12,         // while or repeat loop whose action line is empty
  amCancelled = 255,
};

class TAlgoMacro {
 public:
  std::vector<std::string> Lines;  // the memo, one entry per line
  int Structure = 0;               // 3 alternative, 4 while loop, 5 repeat loop; 0 choosing
  int Filling = -1;                // the line being filled
  bool OkEnabled = false;
  bool ExamplesEnabled = false;
  std::string ExamplesText = "    Exemples";
  std::vector<std::string> Examples;  // sentences of the example list
  std::string ExamplesMissing;        // the example file that could not be read, if any
  bool SubProgramEnabled = false;     // "A placer dans le sous-programme" may be checked
  bool SubProgram = false;
  std::string SubProgramName;
  uint8_t Result = amCancelled;

  // The dialog as it opens: the choice screen, nothing enabled.
  void Reset();
  // A click on line n of the memo. dataRoot: real folder holding "Doc/ExList/".
  void Click(int n, const std::string& dataRoot);
  // A sentence chosen in the example list goes after the line being filled.
  void ChooseExample(const std::string& sentence);
  // The text of line n was typed by the user.
  void SetLine(int n, const std::string& text);
  // The first line after line after (going round) that still holds a placeholder; -1
  // when none is left.
  int NextPlaceholder(int after) const;
  // OK: the structure number and, with the sub-program checked and no name, the name
  // taken from the template's first line.
  void Ok();
  void Cancel() { Result = amCancelled; }
  // The memo's text, CR LF between lines.
  std::string Text() const;

  // After the caller inserted the macrostructure: the members of the macrostructure of
  // current (or of the module its first output enters) get the condition and actions as
  // titles. A member that does not exist is skipped.
  void Caracterise(TOBox& box, TFigure* current) const;

 private:
  void FillExamples(const std::string& line, const std::string& dataRoot);
  bool NoPlaceholderLeft() const;
};
