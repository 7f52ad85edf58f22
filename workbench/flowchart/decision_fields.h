#pragma once

// What the decision module dialog checks and writes, without the window: the example
// conditions of each language, the single-line test, the form questions on a condition,
// the label a condition gives, the combination with a bit-test expression, and the
// validation and writing of the dialog's fields. Texts are Windows-1252.

#include <string>
#include <vector>

class TFigure;
class TOBox;

// "langage Basic", "langage C", "langage Pascal", "Ini" for 'i'; empty for another letter.
std::string LanguageName(char lang);

// The example conditions of language lang, one per line (CR-separated); the text before an
// entry's first "(" is the usable condition. Empty for a letter other than b, c and p.
std::string AideOperateurs(char lang);

// Deletes the trailing lines that are blank after trimming; true when exactly one line is
// left.
bool CondSimple(std::vector<std::string>& lines);

// Writes what the sequence and decision dialogs share: the assembler and lock flags, the
// comment, the title and the symbol.
void WriteSharedFields(TFigure& module, bool assembler, bool locked, const std::string& comment,
                       const std::string& title, const std::string& symbol);

// The reasons of the form questions a condition raises, in the order they are asked: a
// ";", unbalanced parentheses, and in C an assignment "=" where a comparison is meant
// (only the condition's first "=" is looked at).
std::vector<std::string> ConditionReasons(const std::string& condition, char lang);
// The question asked for one reason.
std::string ConditionQuestion(const std::string& reason);

// The label an empty label takes from a single-line condition: in C a condition of one
// word is completed with "=0" after "!" and ">0" otherwise; then ExprToName.
std::string ConditionLabel(const std::string& condition, char lang);

// The single line that joins the old condition and a new expression with op ("&&", "||"):
// "(" + old + ") " + op + " (" + expression + ")", each without one enclosing pair of
// parentheses.
std::string CombineConditions(const std::string& old, const std::string& expression,
                              const std::string& op);

// The dialog's fields.
struct TDecisionFields {
  std::vector<std::string> condition;  // the editor's lines
  std::string title;                   // CR LF between lines
  std::string comment;
  std::string symbol;
  bool assembler = false;
  bool lock = false;
};

// The fields a decision module opens with (a title beginning with "Test" shows empty).
TDecisionFields LoadDecision(const TFigure& module);

// The checks of validation. Refusals show their warning and return false; a form question
// answered Yes returns false too (the user corrects). May fill an empty title or comment
// and tidies trailing blank lines of the condition. True when the fields may be written.
bool ValidateDecision(TDecisionFields& fields, char lang);

// Writes validated fields: one undo snapshot, the title fitted, the module's Kind bits,
// texts and the document's modified flag; repaints. lockConfirmed: the lock asked was
// confirmed.
void WriteDecision(TOBox& box, TFigure& module, const TDecisionFields& fields, bool lockConfirmed);

// Lines of a title as a memo shows them (a final line break adds no line).
int TitleLineCount(const std::string& title);
// The refusal of a title of more than two lines.
std::string TitleTooLongMessage(int lines);
