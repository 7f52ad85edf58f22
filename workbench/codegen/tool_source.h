#pragma once

// The block and keyword tokens of the target language, and the line services that the
// router and the editors apply to program text: comment removal, indentation, comment
// alignment, blank lines, empty and one-statement blocks, negation of a condition.
//
// Every scan of program text here skips string and character literals (a "//" inside a
// string is not a comment): C has "..." and '...' with backslash escapes, Pascal '...'
// with '' inside, Basic and French text "..." with "" inside. A literal never runs past
// the end of its line.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFigure;

// The line-comment marker of the current language, set at every routing.
extern std::string CommentMarker;

class TToolSource {
 public:
  // The tokens of language letter lang ('b', 'c' or 'p'; any other letter leaves them empty).
  explicit TToolSource(char lang);
  // Replaces ToolSource by a new instance for LangChar.
  static void Create();

  std::string BlockBegin;         // opens a block
  std::string BlockEnd;           // closes a block
  std::string BlockEndStatement;  // closes a block that ends a statement
  std::string StatementEnd;       // ends a statement
  std::string RoutineEnd;         // ends a sub-program and the C main function
  std::string RepeatHead;         // head of a loop tested at its end
  std::string WhileDo;            // after the condition of a loop tested at its head
  std::string WhileHead;          // head of a loop tested at its head
  std::string RepeatTail;         // tail of a loop tested at its end
  std::string EndlessTail;        // tail of an endless loop
  std::string WhileEnd;           // end of a loop tested at its head
  std::string LoopExit;           // leaves a loop
  std::string IfHead;             // head of a test
  std::string IfThen;             // after the condition of a test
  std::string IfElse;             // alternative
  std::string IfEnd;              // end of a test
  std::string Negation;           // negation operator
  std::string JumpTo;             // jump to a label
  TFigure* MainModule = nullptr;  // start module of the main program being routed

  // ---- Services that need no instance (the language is LangChar) ----

  // The text without its "/* */" and "//" comments; the line end after a "//" comment stays.
  static std::string SansCommentaires(const std::string& text);
  // Inserts add just before the blanks and ";" that precede the line's comment, or
  // appends it to a line without comment.
  static void AjouteAvantCommentaire(const std::string& add, std::string& line);
  // Deletes the n characters that end just before the blanks and ";" preceding the line's
  // comment; without comment, the last n characters of the right-trimmed line.
  static void RetireAvantCommentaire(int n, std::string& line);
  // Only letters, digits, "_", blanks, "!" and parentheses.
  static bool ConditionSimple(const std::string& text);
  // Upper-cases the first letter of the keywords if, then, else, endif, repeat, until,
  // while, endwhile and for where they stand as lower-case whole words.
  static std::string MajusculesMotsCles(const std::string& text);
  // Re-indents a CR LF text by 2 for the current language.
  static std::string IndenteTexte(const std::string& text);
  // Re-indents lines by step for language lang ('b', 'c', 'f', 'p', or '?' for LangChar).
  // Returns the largest 1-based column of CommentMarker in the lines (0 when none).
  static int Indente(std::vector<std::string>& lines, int step, char lang);
  // From firstLine on, moves each line's comment to column (1-based); a column below 2
  // removes the comments instead.
  static void AligneCommentaires(std::vector<std::string>& lines, uint8_t column, int firstLine);
  // From firstLine up to the last line (kept): drops blank lines; a "²" line becomes empty.
  static void SupprimeLignesVides(std::vector<std::string>& lines, int firstLine);
  // "//" comment lines shown as block comments (C "/* */", Pascal "(* *)").
  static void CommentairesVisibles(std::vector<std::string>& lines);
  // Lines trimmed; block comment lines back to "//" comments.
  static void CommentairesCaches(std::vector<std::string>& lines);
  // From firstLine: drops full-line comments and runs of blank lines (lists of more than
  // 3 lines; the last line stays).
  static void SupprimeCommentaires(std::vector<std::string>& lines, int firstLine);

  // ---- Services that use the tokens ----

  // The negated condition or test line; its comment stays as it is. Basic: comparison
  // operators inverted and And/Or exchanged. C and Pascal: the first parenthesised group
  // is the condition; a negation of the whole group is taken away, otherwise the group is
  // negated ("(x)" gives "(!(x))" in C, "Not(x)" in Pascal; "If(x) Then" "If Not(x) Then").
  std::string Contraire(const std::string& line) const;
  // Removes empty blocks after a loop head, a test (then its "else" goes and the test is
  // negated) or an "else".
  void SupprimeBlocsVides(std::vector<std::string>& lines) const;
  // Removes the delimiters of blocks that hold a single statement under a control head.
  void SupprimeBlocsSimples(std::vector<std::string>& lines) const;

 private:
  char lang_;
};

// The instance of the last routing.
extern std::unique_ptr<TToolSource> ToolSource;
