// Pointer-to-function declarators.
#include "frontend/p2fdecl.h"

#include <cstdio>

#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/tables.h"
#include "storage/typedefs.h"

namespace {

// Parses declarators of pointers to functions and to member functions, and gives each signature a
// typedef. G__readp2fdeclarator collects the declarator and its parameter list from the input as
// one text and hands it to G__parsep2fdeclarator, which finds the kind, name, bounds and
// signature. The return type comes from the current type globals, which are replaced by the
// pointer's type once the signature is built. For a kind that is not such a pointer, the input
// goes back to where it started.
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The text of the group opened at text[open] ('('), without its brackets; end past it.
bool group(const std::string& text, size_t open, std::string* inner, size_t* end) {
  // text[open] must be '('. Without a matching ')' the result is false, and inner and end keep
  // their values.
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) {
      *inner = text.substr(open + 1, i - open - 1);
      *end = i + 1;
      return true;
    }
  }
  return false;
}

int findOrMakeTypedef(const std::string& name, int letter) {
  // Looking up the exact name first lets equal signatures share one typedef.
  int n = G__search_typename_exact(name.c_str(), -1);
  if (n < 0) n = G__newtypedef(name.c_str(), letter, 0, 0);
  return n;
}

}  // namespace

G__p2fdeclarator G__parsep2fdeclarator(const std::string& text, bool returnspointer, size_t* used) {
  G__p2fdeclarator d;
  *used = 0;
  std::string inner;
  size_t end = 0;
  if (text.empty() || text[0] != '(' || !group(text, 0, &inner, &end)) return d;
  std::string decl = trim(inner);
  const size_t member = decl.find("::*");
  if (decl.empty() || (decl[0] != '*' && member == std::string::npos)) return d;
  std::string classpart;
  if (member != std::string::npos) {
    // For "(A::*f)(int)", decl is "A::*f" and member is 1: classpart becomes "A::" and decl
    // becomes "f".
    classpart = trim(decl.substr(0, member + 2));
    decl = decl.substr(member + 3);
  } else {
    decl = decl.substr(1);
  }
  // A declarator with parameters of its own: "(*f(int))(double)".
  const size_t ownparams = decl.find('(');
  if (ownparams != std::string::npos) {
    // For "(*f(int))(double)" the name is f and *used is 4, just past "(*f(", so that the caller
    // can read f's own parameters.
    d.kind = 1;
    d.name = trim(decl.substr(0, ownparams));
    *used = 1 + inner.find('(') + 1;
    return d;
  }
  // Array bounds: "(*table[3])(int)".
  size_t bracket = decl.find('[');
  d.name = trim(decl.substr(0, bracket));
  while (bracket != std::string::npos) {
    const size_t close = decl.find(']', bracket);
    if (close == std::string::npos) break;
    // Each bound is evaluated as an expression right here: "table[3][4]" gives dims 3 and 4.
    const G__value v = G__getexpr(decl.substr(bracket + 1, close - bracket - 1).c_str());
    d.dims.push_back(static_cast<int>(G__int(v)));
    bracket = decl.find('[', close);
  }
  d.kind = classpart.empty() ? 0 : 2;
  size_t p = end;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  std::string params;
  size_t paramsend = p;
  // Without a complete list, group leaves params empty and paramsend at p.
  if (p < text.size() && text[p] == '(') group(text, p, &params, &paramsend);
  *used = paramsend;
  d.letter = d.kind == 0 ? 'Q' : 'a';
  // An array of pointers gets no signature typedef, and the current type globals stay those of the
  // return type.
  if (!d.dims.empty()) return d;
  const std::string ret = G__type2string(G__curtypeletter, G__curtagnum, G__curtypenum, G__curreftype, G__curconst);
  char sig[G__ONELINE];
  // With return type text "int", a plain pointer gives "int (*)(int)" and a member of A gives "int
  // (A::*)(int)".
  std::snprintf(sig, sizeof sig, returnspointer ? "%s *(%s*)(" : "%s (%s*)(", ret.c_str(), classpart.c_str());
  d.signature = std::string(sig) + params + ")";
  if (d.signature.size() >= G__ONELINE) d.signature.resize(G__ONELINE - 1);
  int typenum = findOrMakeTypedef(d.signature, d.letter);
  // A second typedef stands for the member pointer, named after the number of the first: 12 gives
  // "G__p2mf12".
  if (d.kind == 2 && typenum >= 0) typenum = findOrMakeTypedef("G__p2mf" + std::to_string(typenum), 'a');
  d.typenum = typenum;
  // These may change only now, as G__type2string above reads the return type from them.
  G__curtagnum = -1;
  G__curtypenum = typenum;
  G__curtypeletter = static_cast<char>(d.letter);
  if (G__verbose && G__loglevel > 2) {
    G__fprinterr(G__errstream, "Note: un pointeur sur cette fonction existe");
    G__printlinenum();
  }
  return d;
}

int G__readp2fdeclarator(std::string* name, int* letter, bool returnspointer) {
  const G__readposition start = G__storereadposition();
  const short showsource = G__showsource;
  // Echo is off because the same characters may be read twice.
  G__showsource = 0;
  // The declarator and the parameter list, read as one text.
  char decl[G__LONGLINE];
  char params[G__LONGLINE];
  int c = G__fgetstream_spaces(decl, sizeof decl, ")");
  std::string text = "(" + std::string(decl) + ")";
  if (c == ')') {
    const G__readposition afterdecl = G__storereadposition();
    if (G__fgetspace() == '(' && G__fgetstream_spaces(params, sizeof params, ")") == ')') {
      text += "(" + std::string(params) + ")";
    } else {
      // No complete parameter list follows, so what was read in looking for it is given back.
      G__restorereadposition(afterdecl);
    }
  }
  size_t used = 0;
  G__p2fdeclarator d = G__parsep2fdeclarator(text, returnspointer, &used);
  G__showsource = showsource;
  if (d.kind == 3 || d.kind == 1) {
    G__restorereadposition(start);
    // From the start position, the first '(' is the declarator's own; the input ends just after
    // it.
    if (d.kind == 1) G__fignorestream("(");
    *name = d.name;
    return d.kind;
  }
  *name = d.name;
  *letter = d.letter;
  return d.kind;
}
