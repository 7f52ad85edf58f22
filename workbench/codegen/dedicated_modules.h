#pragma once

// Dedicated modules: ready-made flowchart modules for one piece of hardware, kept in banks
// of modules (".ded" text files, one element a line). A line beginning with ";" is a
// comment; a line beginning with another character than a blank is a group title (a
// device); a line beginning with a blank is a module header, optionally "?codes title -
// description", followed by its code lines and, up to the next empty line, its help.
// This reader builds the bank's tree and the lists that the sub-program call check needs;
// the tree window and the DED editor show what it builds.

#include <cstdint>
#include <string>
#include <vector>

// Tree pictures of the modules (the tree window draws one icon per picture).
enum TDedPicture : int {
  dpSequence = 1,
  dpCall = 2,
  dpInput = 3,
  dpAction = 4,
  dpConfiguration = 5,
  dpTest = 8,
  dpGroup = 9,
  dpStart = 10,
  dpSequenceB = 11,
  dpSequenceE = 12,
  dpEnd = 13,
};

struct TDedModule {
  std::string header;           // the header line's text, trimmed (codes word included)
  std::string title;            // text after the codes word; " - " (first) separates the description
  char type = 0;                // type code letter (lower case), 0 without one
  int picture = dpSequence;
  int headerLine = 0;           // index of the header line (0 = first line)
  int codeLines = 1;            // number of code lines
  std::vector<std::string> code;  // the code lines, trimmed (fewer at the end of the file)
  std::vector<std::string> help;  // the help lines
  bool cut = false;             // a sub-program start ("r"), drawn as cut
  std::string name;             // sub-program declared ("r") or called ("s")
  // The node's data as the tree keeps it: code lines in the high word, header index low.
  int32_t Data() const { return (codeLines << 16) | (headerLine & 0xFFFF); }
  // The title the dropped module gets: " - " becomes a line break.
  std::string ModuleTitle() const;
  // The code lines joined with CR LF.
  std::string CodeText() const;
};

struct TDedGroup {
  std::string title;
  int line = 0;  // index of the title line
  std::vector<TDedModule> modules;
};

struct TDedCall {
  std::string name;
  int line = 0;  // number (from 1) of the code line that calls
};

struct TDedTree {
  std::string rootText;            // the bank's base name
  std::vector<TDedGroup> groups;   // a module before any group title goes in a group without title
  std::vector<std::string> subPrograms;  // declared: "line number" TAB "name", one an entry
  std::vector<TDedCall> calls;     // the called names ("s" modules), in reading order
  std::string error;               // the first error, empty when none
  int errorLine = -1;              // index of the line in error, -1 when none
  int adviceLine = -1;             // index of the first "r" header named from its description
};

// Builds the tree of a bank from its lines. Test modules ("t") are listed only with all
// or testModules (the main window's expert mode). Every line is read, to the end of the
// file; the reading stops at the first error (an unknown code, a sub-program start
// without a name), the tree being built up to that line. Returns the index of the line in
// error, -1 when there is none.
int ConstruitTV(TDedTree& tree, const std::vector<std::string>& lines, bool all, bool testModules = false);

// The lines of a bank file (CR LF, LF or CR ends a line). False with a French message
// naming the file in error when it cannot be read.
bool ReadDedFile(const std::string& realPath, std::vector<std::string>& lines, std::string& error);

// The syntax check of the DED editor: texts of 250 characters or fewer are not checked.
struct TDedSyntax {
  bool checked = false;
  int errorLine = -1;    // index of the line in error
  std::string message;   // "Erreur :\r" + the error text, empty when none
};
TDedSyntax DedSyntaxCheck(TDedTree& tree, const std::string& text);

// The sub-program call check: every called name that no "r" module declares, with the
// line that calls it (all of them, in reading order).
std::vector<TDedCall> DedMissingCalls(const TDedTree& tree);
// The advice added to the check's success message when a sub-program was named from its
// description, empty otherwise.
std::string DedCallAdvice(const TDedTree& tree);

// The module that a drop of selected modules creates: a test ("t"), a start ("d", "r": a
// sub-program start named subProgram), an end ("f") or a sequence. One module gives its
// title and picture; several sequences give their group's title. The code is the selection's
// code lines.
struct TDedDrop {
  uint8_t type = 1;     // flowchart module type (ftSequence ...)
  std::string title;
  std::string code;
  int kind = dpSequence;  // picture of the module: the look the completed module takes
  std::string subProgram;
};
// Several modules can be dropped together only when all are plain sequences (no start,
// end, test, "b", "e" or "s" module).
bool DedGroupable(const std::vector<const TDedModule*>& selection);
TDedDrop DedDropOf(const std::vector<const TDedModule*>& selection, const std::string& groupTitle);
