// Macros and include paths from outside, and the option hooks of dictionary generation.
#include "api/setup.h"

#include <cstring>
#include <string>

#include "api/dictgen.h"
#include "exec/liblist.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/session.h"
#include "frontend/state.h"

namespace {
// Limits the collected "-D" text in characters, not the number of macros.
constexpr size_t kMacroTextLimit = 1024;
}

extern "C" int G__add_macro(const char* macro) {
  std::string text = macro ? macro : "";
  if (text.empty()) return 0;
  // A bare name is given the value 1: "FOO" is evaluated as "FOO=1", while "N=3" is taken as it
  // stands.
  std::string assignment = text.find('=') == std::string::npos ? text + "=1" : text;
  const short saved = G__definingmacro;
  const char savedletter = G__curtypeletter;
  // The assignment is evaluated in macro-defining mode with type letter 'p'. Both settings are put
  // back at once, or later expressions would be read in that mode too.
  G__definingmacro = 1;
  G__curtypeletter = 'p';
  G__getexpr(assignment.c_str());
  G__definingmacro = saved;
  G__curtypeletter = savedletter;
  // The closing blank is part of the search text, so "-DA " is not mistaken for the start of "-DAB
  // ".
  std::string piece = "-D" + text + " ";
  if (G__macrotext.find(piece) == std::string::npos) {
    // Only the text list is limited: the macro is already defined and is still noted below.
    if (G__macrotext.size() + piece.size() > kMacroTextLimit) G__fprinterr(G__errstream, "Warning too many macros in list\n");
    else G__macrotext += piece;
    G__noteenvironmentcall("G__add_macro", text.c_str());
  }
  return 0;
}

extern "C" int G__add_ipath(const char* pathin) {
  std::string path = pathin ? pathin : "";
  // Strips one pair of quotes; the length test keeps a lone quote from counting as both ends.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  if (path.empty()) return 0;
  // A path already listed is not added again, and the order of first addition is kept.
  for (const std::string& p : G__includepaths)
    if (p == path) return 0;
  G__includepaths.push_back(path);
  G__includepathtext += "-I" + path + " ";
  G__noteenvironmentcall("G__add_ipath", path.c_str());
  return 0;
}

// The compiler that built the interpreter, in place of the original compiler macro.
void G__definecompilermacro() {
  char text[256];
  std::snprintf(text, sizeof text, "G__GNUC=%ld", static_cast<long>(__GNUC__));
  G__add_macro(text);
  std::snprintf(text, sizeof text, "G__GNUC_MINOR=%ld", static_cast<long>(__GNUC_MINOR__));
  G__add_macro(text);
}

// The revision banner says nothing more than the list of library functions.
void G__printversioninfo(FILE* stream) { G__listlibfunctions(stream); }

namespace {
std::string& extraSetupCall() {
  // Built on first use, so it can be set during start-up before this file's globals exist.
  static std::string name;
  return name;
}
}  // namespace

void G__setextrasetupcall(const char* name) { extraSetupCall() = name ? name : ""; }
const std::string& G__extrasetupcall() { return extraSetupCall(); }
void G__setdefaultlinkname(const char* name) { G__setdefaultdictname(name); }
// The option is accepted and has no effect.
void G__ignoreoptionw(int n) { (void)n; }
void G__ignoreoptiony(const char* text) { (void)text; }
