#pragma once

// The C converter: turns a C text into a flowchart. A single-pass, character-level scanner,
// not a C parser: each simple statement becomes a sequence module, each if a decision with
// one module per branch (a macrostructure), each loop an iteration begin, one body module
// and an iteration end, each switch one module. Bodies of loops and branches are not
// analysed further. String and character literals are copied whole: a brace, ";" or
// keyword inside one never changes the structure.
//
// Headless: the window gives the editor text and the document, and shows the report lines
// (log and gutter marks) and the flags that enable its buttons.

#include <cstdint>
#include <string>
#include <vector>

#include "codegen/converter_support.h"

class TOBox;
class TFigure;

class TC2A {
 public:
  // Log colours (0x00BBGGRR).
  static constexpr uint32_t kRed = 0x0000FF;
  static constexpr uint32_t kOrange = 0x0070E0;
  static constexpr uint32_t kBlue = 0xFF0000;
  static constexpr uint32_t kGreen = 0x008000;

  std::string FunctionName = "main";  // the target function
  bool ErrorFlag = false;             // set by an error; every loop stops
  bool BuildEnabled = false;          // "Contruire algo." may be pressed
  bool RouteEnabled = false;          // the flowchart may be routed
  bool ClearMarks = false;            // the editor's gutter marks are to be cleared
  bool ErrorPanelTall = false;        // advice and warnings are dropped while set
  std::vector<TConvMessage> Log;      // the log lines since Ouvre

  // Starts a conversion: target "main", log emptied, building disabled.
  void Ouvre();
  // Normalises the editor text in place: comments removed, a text without the target
  // function wrapped in a function named after pageFile's base name (or preceded by an
  // empty main function when it defines functions), blank lines removed, re-indented.
  void PrepareTexte(std::string& editorText, const std::string& pageFile);
  // Builds the flowchart of editorText into box; true when it was built. On an error the
  // document keeps its previous content and the log says where the text went wrong.
  bool ConstruitAlgo(TOBox& box, const std::string& editorText);

  // Short title of a statement: words run together, limit characters, ".." when cut.
  std::string Abrege(const std::string& text, int limit) const;

  // Sub-flowcharts. After a build the window offers them; parentFile is the real path
  // under which the document is saved (empty: not saved, nothing is converted).
  // Converts the code of one sequence module into a flowchart of its own, saved in the
  // binary form beside the parent as "<base>.<id>.alm" with the code as its program text;
  // the module becomes a call of it. Not in batch, the user is asked first; an existing
  // file is replaced only when the user agrees. True when the sub-flowchart was kept.
  bool SequenceEnSousAlgo(TOBox& box, TFigure* module, bool batch, const std::string& parentFile);
  // Offers every sequence module whose code holds a control keyword (at most 51) and,
  // on Yes, converts each. Returns how many were converted.
  int SequencesEnSousAlgos(TOBox& box, const std::string& processName, const std::string& parentFile);
  std::vector<std::string> SubFlowcharts;  // real paths of the files written

 private:
  enum class Found { Nothing, Semicolon, Close, Break, Continue, Case, Default, Do, Else, For, If, Switch, While };

  void Initialise(TOBox& box, const std::string& editorText);
  void ConstruitFonction(bool main, size_t headerPos, size_t limit);
  void AnalyseInstructions();
  Found Scrute();
  bool Suit(const std::string& token) const;
  std::string ExtraitParentheses();
  std::string ExtraitBloc();
  TFigure* EmetSequence(const std::string& title, bool link, uint8_t look, bool force = false);
  void EmetTest(const std::string& condition);
  void Join(TFigure* target);
  void TermineFonction();
  void Signale(const std::string& message, uint8_t type, bool withLine);
  void Journalise(const std::string& text, uint32_t colour);
  TFigure* NewModule(uint8_t type);
  void PlaceCase(TFigure& module);
  size_t SkipLiteral(size_t i) const;

  TOBox* box_ = nullptr;
  std::string text_;   // the prepared text
  size_t pos_ = 0;     // scan position
  size_t limit_ = 0;   // end of the current function's text
  int depth_ = 0;      // brace depth, 1 inside a function body
  char forLetter_ = 'A', switchLetter_ = 'A', whileLetter_ = 'A', doLetter_ = 'A';
  bool doPending_ = false;
  int column_ = 0, baseColumn_ = 0, widthState_ = 2, row_ = 0;
  TFigure* decision_ = nullptr;  // the pending decision
  TFigure* yesEnd_ = nullptr;
  TFigure* noEnd_ = nullptr;
  bool joinPending_ = false;
  std::string acc_;  // statement text gathered since the last module
  std::string name_; // current function
  TFigure* start_ = nullptr;
  TFigure* end_ = nullptr;
  TFigure* last_ = nullptr;
  bool ifMode_ = false;
  char macroId_ = 0;
  int returnMode_ = 0;
  bool subMode_ = false;  // converting a module's code: its end is the end of the text
};
