// Macros kept as text: function-like macros and object-like macros whose body is not a
// constant (a constant body becomes a macro constant, a type body a typedef). Their uses are
// substituted as text in the expression being evaluated, so a body such as "porta |= 1"
// acts where it is used; a use that stands as a statement runs its expansion as a block read
// from the macro file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/value.h"

struct G__textmacro {
  bool function = false;            // written with a parameter list
  std::vector<std::string> params;  // parameter names
  std::string body;                 // body text, comments removed, lines joined
};

// Enters (or replaces) a macro.
void G__definetextmacro(const std::string& name, const G__textmacro& macro);
// The macro of that name, or null.
const G__textmacro* G__findtextmacro(const std::string& name);
// Notes the body of a macro constant (kept as a variable), for the expansion of macro
// arguments: "XSTR(V)" with "#define V 3" gives "3".
void G__noteconstantmacro(const std::string& name, const std::string& body);
// The body noted for a macro constant, or an empty text.
std::string G__constantmacrobody(const std::string& name);
// Removes a macro; 1 when there was one.
int G__undeftextmacro(const std::string& name);
// Forgets every macro and closes the macro file (end of session).
void G__freetextmacros();
// The number of definitions made so far, and the roll-back of the macros defined since.
long G__textmacroserial();
void G__freetextmacrosfrom(long serial);
// The debugger's listing of the macros kept as text (all, or the one of that name).
void G__listmacros(FILE* out, const char* name);

// The text with every macro use substituted (a function-like macro only where '(' follows
// its name); the operand of "defined" is left alone. Text inside literals is kept as it is.
std::string G__expandmacros(const std::string& text);
// 1 when some identifier of the text names a macro of this table.
int G__usesmacros(const std::string& text);
// 1 when the expansion of the text is a for, while, if or switch header without its body.
int G__macroneedsbody(const std::string& text);
// Points the input (G__ifile) at the expansion of a statement, written to the macro file as
// one line that ends with ";}": read as the inside of a block. The caller keeps the input and
// its position to go back to. False when the macro file cannot be made.
bool G__readmacrostatement(const std::string& expanded);
// Runs a statement whose text uses macros: expressions are evaluated, anything else (a block,
// a keyword statement) is written to the macro file and run from there.
G__value G__execmacrostatement(const std::string& text, G__value* result);
