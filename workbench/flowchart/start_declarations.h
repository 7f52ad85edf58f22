#pragma once

// The variable declarations that start modules hold in their Text, one per line: a kind
// letter ("G" global, "L" local of the routine, "P" parameter of the routine), a blank and
// the declaration as the user writes it in the target language. Turned here into the
// declaration text of that language for the code generator, and into lists of the
// variables that a module sees for the dialogs.

#include <string>

class TFigure;
class TOBox;

// The language state the declarations are read for: the router and the dialogs fill it
// from the option record and the current language tokens.
struct TDeclLanguage {
  char lang = 'c';             // 'b' Basic, 'c' C, 'p' Pascal
  std::string commentMarker;   // line-comment marker of the language ("//", "''", ...)
  bool multiLineParam = false; // long parameter lists continue on a new line
};

// The declaration text of the lines of kind in start's Text: names of one type that follow
// each other joined with ",", every run ended by ";" (a parameter list has no final ";").
// continuation begins a parameter list's continuation line (after CR LF and "£").
// Empty for Basic.
std::string GetDeclLines(const TFigure& start, char kind, const std::string& continuation,
                         const TDeclLanguage& language);

// The start module module belongs to: the first upstream module of each module is
// followed up to 20 modules; nullptr when none is reached.
TFigure* OwnerStart(const TFigure& module);

// The variables module sees (nullptr: the main start module's), of kind kind1 or kind2
// (0: none), one per line; with namesOnly only the names, else each with its declaration,
// where it is declared and where it is visible. No ";" remains.
std::string VisibleVariables(const TOBox& box, const TFigure* module, char kind1, bool namesOnly,
                             char kind2, const TDeclLanguage& language);

// The globals and locals of every main program and sub-program, one start module after the
// other.
std::string ListVariables(const TOBox& box, bool namesOnly, const TDeclLanguage& language);

// The described globals of every start module, with each "," turned into a CR.
std::string AllDeclarations(const TOBox& box, const TDeclLanguage& language);

// The names that "#define" lines of the first plain main start module (Kind 0) define,
// each followed by a CR.
std::string DefineNames(const TOBox& box);
