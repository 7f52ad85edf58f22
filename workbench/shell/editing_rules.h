#pragma once

// Rules of the main window's editing commands that need no window: the keyword
// normalisation of a French algorithm being typed, the keyword menu of a C text page, the
// program skeletons of the placement buttons, the title simplification and the register
// list of the toolchain. Texts are Windows-1252.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class IniFile;
class TOBox;

// One replacement in a text: len bytes at pos become text.
struct TTextEdit {
  size_t pos = 0;
  size_t len = 0;
  std::string text;
};

// The replacements that give the keywords of a French algorithm their written form
// ("tantque" becomes "TantQue", "jusqua" becomes "Jusqu`à", "iterer" becomes "Itérer").
// Only whole words are rewritten, so identifiers that merely contain a keyword ("aussi",
// "position") keep their letters. In text order.
std::vector<TTextEdit> KeywordEdits(const std::string& text);
// The text with the edits (in text order) applied.
std::string ApplyEdits(const std::string& text, const std::vector<TTextEdit>& edits);
// Where a caret at offset caret stands once the edits are applied: it follows the text
// around it, and a caret inside or at the end of a rewritten word goes to that word's end.
size_t CaretAfterEdits(size_t caret, const std::vector<TTextEdit>& edits);

// The keywords of the program editor's keyword menu, in menu order.
const std::vector<std::string>& AlgorithmKeywords();
// The C word of a keyword of that menu for a C text page; none when C has no equivalent
// (the menu then says so).
std::optional<std::string> CKeywordFor(const std::string& keyword);

// Skeletons of the placement buttons, by language letter ('b', 'c', 'p').
// The iteration skeleton's question caption and its choices ("|" after each, "Aucune"
// last), and the code of choice 0, 1 or 2 (empty for another choice or language).
std::string IterationCaption(char language);
std::string IterationChoices(char language);
std::string IterationSkeleton(char language, int choice);
// The selector skeleton on the variable name.
std::string SelectorSkeleton(char language, const std::string& name);
// The code of a sub-program's start module (empty for a language that has none).
std::string SubProgramCode(char language, const std::string& name);

// Shortens every title but those of comments to its first word; a
// sequence whose first word is already taken gets the first free capital letter, a
// decision "C" and the smallest free number. Other kinds keep a duplicate.
void SimplifyTitles(TOBox& box);

// The toolchain's registers, one per line (CR separated): without documentation every
// word of the keys R0 to R10; documented ("Docum" = "1") each non-empty value of R0 to
// R100, or its first word only when asked.
std::string ReadRegisters(const IniFile& toolchain, bool& documented, bool firstWordOnly);

class TFigure;

// A module dropped by an application builder takes the code the builder prepared; its hint
// is that code without comments or leading line breaks.
void CompleteBuilderModule(TFigure& module, const std::string& title, const std::string& text);
// The application builder's entry whose module was abandoned while it followed the pointer
// (Escape) goes back to that builder's list. Returns the builder's kind to show again (1 AVR,
// 2 PIC), 0 when no entry was following the pointer. Lives with the builders' placing.
int ReturnAbandonedBuilderEntry();
// A module dropped from the dedicated-modules window takes the chosen title and code, and
// the aspect of the window's module kind (8 makes it a decision).
void CompleteDedicatedModule(TFigure& module, const std::string& title, const std::string& code, int kind);
// The interrupt vectors whose routine the page holds: word 3 of the symbol of each start
// module of an interrupt routine ("name void vector").
std::vector<std::string> InterruptVectorsOnPage(const TOBox& box);
