// Preprocessor directives read while interpreting.
#include "api/apidict.h"
#include "frontend/directives.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "exec/bytecode.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/loader.h"
#include "exec/pragma.h"
#include "frontend/macros.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "storage/typedefs.h"
#include "storage/typewords.h"
#include "storage/variables.h"

namespace {
// Typedefs made by #define, so that #undef can remove them.
std::map<std::string, int> macroTypedefs;
}  // namespace

int G__skipcomment() {
  int prev = 0;
  const int openline = G__ifile.line;
  for (;;) {
    int c = G__fgetc();
    if (c == EOF) {
      // Reported at the line where the comment opened.
      const int endline = G__ifile.line;
      G__ifile.line = openline;
      G__genericerror("Erreur: fin de fichier inattendue /* ...EOF");
      G__ifile.line = endline;
      if (G__keylogging) G__runshellcommand("key .vesk_key -l execute");
      G__eofstate = 2;
      return -1;
    }
    if (prev == '*' && c == '/') return 0;
    prev = c;
  }
}

// Removes comments from one line of directive text and trims its blanks.
static std::string stripComments(const std::string& line) {
  std::string out;
  int quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote) {
      out.push_back(c);
      if (c == '\\' && i + 1 < line.size()) out.push_back(line[++i]);
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
      size_t end = line.find("*/", i + 2);
      if (end == std::string::npos) break;
      i = end + 1;
      out.push_back(' ');
      continue;
    }
    out.push_back(c);
  }
  size_t b = out.find_first_not_of(" \t");
  size_t e = out.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : out.substr(b, e - b + 1);
}

// Evaluates a condition of #if or #elif: a name that denotes nothing reads as 0, silently.
static bool testCondition(const char* text) {
  const int savedcompile = G__compileonly, savedwhole = G__wholefunccompile, savedbc = G__bytecodecompiling;
  G__compileonly = 0;
  G__wholefunccompile = 0;
  G__stopbytecodecompile();
  G__silentnames = 2;
  G__value v = G__getexpr(text);
  G__silentnames = 0;
  G__compileonly = savedcompile;
  G__wholefunccompile = savedwhole;
  G__bytecodecompiling = savedbc;
  return G__isfloatingvalue(v) ? G__double(v) != 0 : G__int(v) != 0;
}

int G__isdefinedmacro(const char* name) {
  if (G__findtextmacro(name)) return 1;
  int index = 0;
  if (G__vartable* v = G__findvarbyhash(name, G__namehash(name), &G__globalvars, &index)) {
    const char t = v->type[index];
    if (t == 'p' || t == 'P' || t == 'T') return 1;
  }
  if (std::strcmp(name, "__VESK__") == 0) return 1;
  if (std::strcmp(name, "__VESK_INTERNAL_CPP__") == 0 && !G__useexternalcpp) return 1;
  if (std::strcmp(name, "__cplusplus") == 0 && (G__cppmode || G__inexterncblock())) return 1;
  return G__search_typename_exact(name, -1) >= 0 ? 1 : 0;
}

void G__skipifblock(int k) {
  int depth = 1;
  char line[G__LONGLINE];
  while (depth) {
    int end = G__fgetline(line, sizeof line);
    const char* p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '#') {
      ++p;
      while (*p == ' ' || *p == '\t') ++p;
      char word[16];
      int n = 0;
      while (std::isalpha(static_cast<unsigned char>(*p)) && n < 15) word[n++] = *p++;
      word[n] = 0;
      if (!std::strcmp(word, "if") || !std::strcmp(word, "ifdef") || !std::strcmp(word, "ifndef")) {
        ++depth;
      } else if (!std::strcmp(word, "endif")) {
        --depth;
      } else if (!std::strcmp(word, "else")) {
        if (depth == 1 && k == 0) depth = 0;
      } else if (!std::strcmp(word, "elif")) {
        if (depth == 1 && k == 0) {
          std::string condition = stripComments(p);
          if (testCondition(condition.c_str())) depth = 0;
        }
      }
    }
    if (end == EOF) break;
  }
}

static int afterTrueBranch() { return 1; }

int G__handleif() {
  // The line as written (continuations joined, comments removed): blanks are kept so that
  // "defined NAME" reads as the operator and its operand.
  char line[G__LONGLINE];
  int c = G__fgetline(line, sizeof line);
  if (c == EOF && G__eofstate == 2) return 1;
  const std::string condition = stripComments(line);
  if (testCondition(condition.c_str())) return afterTrueBranch();
  G__skipifblock(0);
  return 1;
}

int G__handleifdef(int ifdef) {
  char name[G__ONELINE];
  int c = G__fgetname(name, sizeof name, "\n\r");
  if (c != '\n' && c != '\r' && c != EOF) G__skipline();
  const bool defined = G__isdefinedmacro(name) != 0;
  if (defined == (ifdef != 0)) return afterTrueBranch();
  G__skipifblock(0);
  return 1;
}

void G__handleundef() {
  char name[G__ONELINE];
  int c = G__fgetname(name, sizeof name, "\n\r");
  if (c != '\n' && c != '\r' && c != EOF) G__skipline();
  G__undeftextmacro(name);
  auto made = macroTypedefs.find(name);
  if (made != macroTypedefs.end()) {
    const int n = made->second;
    if (n < G__typedefs.alltype && G__typedefs.name[n] && std::strcmp(G__typedefs.name[n], name) == 0)
      G__typedefs.name[n][0] = 0;
    macroTypedefs.erase(made);
  }
  const int hash = G__namehash(name);
  for (G__vartable* v = &G__globalvars; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->hash[i] == hash && (v->type[i] == 'p' || v->type[i] == 'P' || v->type[i] == 'T') &&
          std::strcmp(v->name[i], name) == 0) {
        v->hash[i] = 0;
        v->name[i][0] = 0;
      }
}

namespace {

bool isMacroConstant(const std::string& name) {
  int index = 0;
  if (G__vartable* v = G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), &G__globalvars, &index)) {
    const char t = v->type[index];
    return t == 'p' || t == 'P' || t == 'T';
  }
  return false;
}

// Splits a body into identifiers and checks them: 1 every identifier is a macro constant,
// a type word or sizeof and nothing is assigned (the body can be evaluated once now).
bool isConstantBody(const std::string& body) {
  int quote = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(body[i]);
    if (quote) {
      if (c == '\\') ++i;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (std::isdigit(c)) {
      while (i + 1 < body.size() && (std::isalnum(static_cast<unsigned char>(body[i + 1])) || body[i + 1] == '.')) ++i;
      continue;
    }
    if (std::isalpha(c) || c == '_' || c == '$') {
      size_t s = i;
      while (i + 1 < body.size() && (std::isalnum(static_cast<unsigned char>(body[i + 1])) || body[i + 1] == '_' || body[i + 1] == '$')) ++i;
      const std::string word = body.substr(s, i - s + 1);
      if (word == "sizeof" || G__isfundamentaltypeword(word) || isMacroConstant(word)) continue;
      return false;
    }
    if ((c == '+' || c == '-') && i + 1 < body.size() && body[i + 1] == c) return false;
    if (c == '=') {
      const char before = i ? body[i - 1] : 0;
      const char after = i + 1 < body.size() ? body[i + 1] : 0;
      if (after == '=') {
        ++i;
        continue;
      }
      if (before != '=' && before != '!' && before != '<' && before != '>') return false;
      if ((before == '<' || before == '>') && i >= 2 && body[i - 2] == before) return false;  // <<= >>=
    }
  }
  return true;
}

// Whether a body computes in long double: it has a floating literal with an L suffix or the
// type long double. A macro constant holds a double, so such a body is put in as text.
bool computesInLongDouble(const std::string& body) {
  std::string previous;
  for (size_t i = 0; i < body.size(); ++i) {
    auto wordChar = [&](size_t k) {
      const unsigned char c = static_cast<unsigned char>(body[k]);
      return std::isalnum(c) || c == '_' || c == '.';
    };
    if (!wordChar(i)) continue;
    const size_t start = i;
    const bool number = std::isdigit(static_cast<unsigned char>(body[i])) || body[i] == '.';
    while (i + 1 < body.size() &&
           (wordChar(i + 1) || (number && (body[i + 1] == '+' || body[i + 1] == '-') && (body[i] == 'e' || body[i] == 'E'))))
      ++i;
    const std::string word = body.substr(start, i - start + 1);
    if (number) {
      const bool hex = word.size() > 1 && (word[1] == 'x' || word[1] == 'X');
      if (!hex && word.find_first_of(".eE") != std::string::npos && (word.back() == 'l' || word.back() == 'L'))
        return true;
    } else if (word == "double" && previous == "long") {
      return true;
    }
    previous = word;
  }
  return false;
}

// A body that gives the same value whether it is evaluated now or put in as text where it is
// used: one literal, with a sign or not, or a whole text in parentheses. "2+3" is not one:
// N*2 must read as 2+3*2.
bool isSingleValue(const std::string& text) {
  size_t b = text.find_first_not_of(" \t");
  size_t e = text.find_last_not_of(" \t");
  if (b == std::string::npos) return false;
  const std::string t = text.substr(b, e - b + 1);
  if (t.front() == '(' && t.back() == ')') {
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '(') ++depth;
      else if (t[i] == ')' && --depth == 0) return i + 1 == t.size();
    }
    return false;
  }
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  if (i >= t.size()) return false;
  if (t[i] == '"' || t[i] == '\'') {
    const char quote = t[i];
    for (size_t k = i + 1; k < t.size(); ++k) {
      if (t[k] == '\\') ++k;
      else if (t[k] == quote) return k + 1 == t.size();
    }
    return false;
  }
  if (!std::isdigit(static_cast<unsigned char>(t[i])) && t[i] != '.') return false;  // a number
  for (size_t k = i; k < t.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(t[k]);
    if (std::isalnum(c) || c == '_' || c == '.') continue;
    if ((c == '+' || c == '-') && k > i && (t[k - 1] == 'e' || t[k - 1] == 'E')) continue;  // 1e-5
    return false;
  }
  return true;
}

// Whether a constant body's value has an unsigned type.
bool isUnsignedValue(const std::string& body) {
  G__vartable* savedlocal = G__plocal;
  G__plocal = nullptr;
  G__silentnames = 1;
  const G__value v = G__getexpr(body.c_str());
  G__silentnames = 0;
  G__plocal = savedlocal;
  return G__isunsignedletter(v.type);
}

// A body made of type words and stars names a type; its letter, else 0.
int typeBody(const std::string& body, G__typespec* spec, int* stars) {
  std::vector<std::string> words;
  *stars = 0;
  std::string w;
  for (size_t i = 0; i <= body.size(); ++i) {
    const char c = i < body.size() ? body[i] : ' ';
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      w.push_back(c);
      continue;
    }
    if (!w.empty()) {
      if (!G__isfundamentaltypeword(w) || isMacroConstant(w)) return 0;
      words.push_back(w);
      w.clear();
    }
    if (c == '*') ++*stars;
    else if (c != ' ' && c != '\t') return 0;
  }
  if (words.empty()) return 0;
  *spec = G__typefromwords(words);
  return spec->letter;
}

}  // namespace

// #define: a function-like macro or a body that is not a constant is kept as text; a body
// that names a type makes a typedef; a constant body is evaluated once and kept as a macro
// constant.
int G__handledefine() {
  char name[G__ONELINE];
  int c = G__fgetname(name, sizeof name, "(\n\r");
  const bool function = c == '(';
  G__textmacro macro;
  if (function) {
    char plist[G__LONGLINE];
    if (G__fgetstream(plist, sizeof plist, ")") != ')') return 1;
    std::string p;
    for (const char* q = plist;; ++q) {
      if (*q == ',' || *q == 0) {
        if (p == "..." || p.find("...") != std::string::npos) {
          G__limitationerror("macro à nombre variable d'arguments (__VA_ARGS__)");
          return 1;
        }
        if (!p.empty()) macro.params.push_back(p);
        p.clear();
        if (!*q) break;
        continue;
      }
      p.push_back(*q);
    }
    macro.function = true;
  }
  std::string body;
  if (c != '\n' && c != '\r' && c != EOF) {
    char rest[G__LONGLINE];
    G__fgetline(rest, sizeof rest);
    body = stripComments(rest);
  }
  // A new definition replaces any earlier one of any kind.
  G__undeftextmacro(name);
  if (function) {
    macro.body = body;
    G__definetextmacro(name, macro);
    return 1;
  }
  G__typespec spec;
  int stars = 0;
  if (!body.empty() && typeBody(body, &spec, &stars)) {
    int letter = spec.letter, reftype = spec.reftype;
    G__addpointerlevels(&letter, &reftype, stars);
    const int n = G__newtypedef(name, letter, reftype, spec.isconst);
    if (n >= 0) macroTypedefs[name] = n;
    return 1;
  }
  // An empty body or one that is more than a value is put in as text where it is used.
  if (body.find_first_not_of(" \t") == std::string::npos || !isConstantBody(body) || !isSingleValue(body) ||
      computesInLongDouble(body)) {
    macro.body = body;
    G__definetextmacro(name, macro);
    return 1;
  }
  // A macro constant holds a signed value: an unsigned one (a U suffix, a value past
  // LONG_MAX) is put in as text, where it keeps its type.
  if (isUnsignedValue(body)) {
    macro.body = body;
    G__definetextmacro(name, macro);
    return 1;
  }
  std::string text = std::string(name) + "=" + body;
  if (text.size() >= G__LONGLINE) {
    G__fprinterr(G__errstream, "Limitation: #define %s trop long", name);
    G__genericerror(nullptr);
    return 1;
  }
  G__vartable* savedlocal = G__plocal;
  const int savedtag = G__curtagnum, savedtype = G__curtypenum;
  const char savedletter = G__curtypeletter;
  G__plocal = nullptr;
  G__curtypeletter = 'p';
  G__definingmacro = 1;
  G__silentnames = 1;
  G__value v = G__getexpr(text.c_str());
  G__silentnames = 0;
  G__definingmacro = 0;
  G__plocal = savedlocal;
  G__curtagnum = savedtag;
  G__curtypenum = savedtype;
  G__curtypeletter = savedletter;
  if (v.type == 0 && G__returnstate < 4) {
    G__fprinterr(G__errstream, "Limitation: #define %s %s non supporté", name, body.c_str());
    G__printlinenum();
    G__aborttest();
  } else if (v.type != 0) {
    G__noteconstantmacro(name, body);
  }
  return 1;
}

static void lineMarker(const char* number, int stop) {
  // Lines are counted in an int and each gets a flag byte: a larger number is refused.
  constexpr long kLargestLine = 10000000;
  const long parsed = std::strtol(number, nullptr, 10);  // saturates on overflow
  if (parsed > kLargestLine) {
    if (stop == '\n') --G__ifile.line;  // the message names the marker's own line
    G__fprinterr(G__errstream, "Limitation: Numéro de ligne trop grand %s", number);
    G__genericerror(nullptr);
    if (stop == '\n') ++G__ifile.line;
    else if (stop != EOF) G__skipline();
    return;
  }
  int line = static_cast<int>(parsed);
  if (stop == '\n') {
    G__ifile.line = line;
    return;
  }
  if (stop == '\r' || stop == EOF) {
    if (stop == '\r') G__skipline();
    G__ifile.line = line;
    return;
  }
  // A file name in double quotes may follow (the external preprocessor's markers).
  char rest[G__LONGLINE];
  G__fgetline(rest, sizeof rest);
  const char* p = rest;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '"') {
    std::string name;
    for (++p; *p && *p != '"'; ++p) {
      if (*p == '\\' && p[1]) ++p;
      name.push_back(*p);
    }
    if (*p == '"' && !name.empty()) G__linemarkerfile(name);
  }
  G__ifile.line = line;
}

int G__handlehashinstream() {
  char word[G__ONELINE];
  int c = G__fgetname(word, sizeof word, "\n\r");
  if (std::isdigit(static_cast<unsigned char>(word[0]))) {
    lineMarker(word, c);
    return 0;
  }
  if (!std::strcmp(word, "else") || !std::strcmp(word, "elif")) {
    G__skipifblock(1);
  } else if (!std::strcmp(word, "if")) {
    G__handleif();
  } else if (!std::strcmp(word, "ifdef") || !std::strcmp(word, "ifndef")) {
    G__handleifdef(word[2] == 'd');
  } else if (c != '\n' && c != '\r' && c != EOF) {
    G__skipline();
  }
  return 0;
}

int G__execdirective(const char* word, int stop) {
  auto restOfLine = [stop] {
    if (stop != '\n' && stop != '\r' && stop != EOF) G__skipline();
  };
  if (std::isdigit(static_cast<unsigned char>(word[0]))) {
    lineMarker(word, stop);
  } else if (!std::strcmp(word, "include")) {
    if (stop == '\n' || stop == '\r') return 1;
    G__handleinclude();
  } else if (!std::strcmp(word, "define")) {
    if (stop == '\n' || stop == '\r') return 1;
    G__handledefine();
  } else if (!std::strcmp(word, "undef")) {
    G__handleundef();
  } else if (!std::strcmp(word, "if")) {
    G__handleif();
  } else if (!std::strcmp(word, "ifdef")) {
    G__handleifdef(1);
  } else if (!std::strcmp(word, "ifndef")) {
    G__handleifdef(0);
  } else if (!std::strcmp(word, "else") || !std::strcmp(word, "elif")) {
    restOfLine();
    G__skipifblock(1);
  } else if (!std::strcmp(word, "error")) {
    if (stop == '\n' || stop == '\r') {
      G__fprinterr(G__errstream, "#Erreur \n");
      G__aborttest();
      G__securityerror = 1;
    } else {
      G__errordirective();
    }
  } else if (!std::strcmp(word, "line")) {
    char number[G__ONELINE];
    int c = G__fgetname(number, sizeof number, "\n\r");
    lineMarker(number, c);
  } else if (!std::strcmp(word, "pragma") && (stop == ' ' || stop == '\t')) {
    G__handlepragma();
  } else {
    // #endif, #ident and unknown words: the rest of the line is passed over.
    restOfLine();
  }
  return 1;
}
