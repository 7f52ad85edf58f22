// Declarations: the statement is read as text, its type specifier and declarators are
// parsed, and variables, members, enumerators and typedefs are entered with their storage.
#include "storage/declare.h"
#include "frontend/srctext.h"
#include "exec/security.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "exec/functable.h"
#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/expr.h"
#include "frontend/loader.h"
#include "frontend/reader.h"
#include "frontend/reader_position.h"
#include "frontend/macros.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/arrayrows.h"
#include "storage/classes.h"
#include "storage/templates.h"
#include "storage/typedefs.h"
#include "storage/typewords.h"
#include "storage/varaccess.h"
#include "storage/variables.h"
#include "storage/blocks.h"

namespace {

constexpr int kOpenBound = -1;
constexpr int kOpenLargest = 0x7FFFFFFF;
unsigned G__padcounter = 0;  // names of unnamed bit fields, for the whole run

bool isNameStart(int c) { return std::isalpha(c) || c == '_' || c == '$' || c >= 0x80; }
bool isNameChar(int c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

size_t skipBlanks(const std::string& t, size_t p) {
  while (p < t.size() && (t[p] == ' ' || t[p] == '\t' || t[p] == '\n' || t[p] == '\r')) ++p;
  return p;
}

std::string trim(const std::string& s) {
  size_t a = skipBlanks(s, 0);
  size_t b = s.size();
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

std::string readName(const std::string& t, size_t* p) {
  size_t q = *p;
  if (q >= t.size() || !isNameStart(static_cast<unsigned char>(t[q]))) return std::string();
  while (q < t.size() && (isNameChar(static_cast<unsigned char>(t[q])) ||
                          (t[q] == ':' && q + 1 < t.size() && t[q + 1] == ':'))) {
    q += t[q] == ':' ? 2 : 1;
  }
  // A template-id names one type: "Pair<Vec<int> >", "A<int>::B".
  while (q < t.size() && G__istemplatename(t.substr(*p, q - *p).c_str())) {
    size_t lt = q;
    while (lt < t.size() && t[lt] == ' ') ++lt;
    const size_t end = lt < t.size() && t[lt] == '<' ? G__templateargsend(t, lt) : std::string::npos;
    if (end == std::string::npos) break;
    q = end;
    // "A<int>::B::f": the names of nested scopes and the member after the instance.
    const size_t instance = q;
    while (q + 2 < t.size() && t[q] == ':' && t[q + 1] == ':' && isNameStart(static_cast<unsigned char>(t[q + 2]))) {
      q += 2;
      while (q < t.size() && isNameChar(static_cast<unsigned char>(t[q]))) ++q;
    }
    if (q != instance) continue;  // "A<int>::f<double>": a member template's instance
    break;
  }
  std::string w = t.substr(*p, q - *p);
  *p = q;
  return w;
}

// Position after the bracketed group opening at p; npos when unbalanced.
size_t groupEnd(const std::string& t, size_t p) {
  const size_t end = p < t.size() ? G__groupend(t.c_str(), p) : 0;
  return end ? end : std::string::npos;
}

// Whether the '<' at p follows the name of a class or function template ("A<", "ns::A <").
bool followsTemplateName(const std::string& t, size_t p) {
  size_t e = p;
  while (e > 0 && (t[e - 1] == ' ' || t[e - 1] == '\t')) --e;
  size_t b = e;
  while (b > 0 && (std::isalnum(static_cast<unsigned char>(t[b - 1])) || t[b - 1] == '_' || t[b - 1] == ':')) --b;
  return b < e && G__istemplatename(t.substr(b, e - b).c_str());
}

// Splits at the separator outside brackets, template argument lists and quotes.
std::vector<std::string> splitTop(const std::string& t, char separator) {
  std::vector<std::string> parts;
  int depth = 0;
  int quote = 0;
  size_t start = 0;
  for (size_t p = 0; p < t.size(); ++p) {
    const char c = t[p];
    if (quote) {
      if (c == '\\') ++p;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') --depth;
    else if (c == '<' && followsTemplateName(t, p)) {
      // "Two<int, double>(3, 0.5)": the commas of a template's arguments separate nothing.
      const size_t end = G__templateargsend(t, p);
      if (end != std::string::npos) p = end - 1;
    } else if (c == separator && depth == 0) {
      parts.push_back(t.substr(start, p - start));
      start = p + 1;
    }
  }
  parts.push_back(t.substr(start));
  return parts;
}

bool isFundamentalWord(const std::string& w) {
  static const char* const words[] = {"signed", "unsigned", "short", "long", "int",  "char",
                                      "float",  "double",   "void",  "bool", "FILE"};
  for (const char* k : words)
    if (w == k) return true;
  return false;
}

bool isQualifierWord(const std::string& w) {
  return w == "const" || w == "volatile" || w == "register" || w == "auto" || w == "inline" || w == "static" ||
         w == "extern" || (G__cppmode && w == "mutable");
}

bool isTagWord(const std::string& w) { return w == "struct" || w == "union" || w == "enum" || w == "class"; }

// ---- Reading the statement ------------------------------------------------------------

// Reads the rest of a declaration after its first word, blanks kept as one, comments
// dropped: up to ';' at depth 0 (returned), or up to the '{' of a function body after ')'
// (returned), or a '}' at depth 0 (pushed back and returned).
int readRest(std::string* out) {
  int depth = 0;
  int quote = 0;
  int initdepth = 0;
  long counted = 0;
  // A class, structure, union or enumeration body is held to the statement limit member by
  // member: the count starts again after each ';' and brace inside it. The whole text has
  // a hard limit of its own.
  bool inbody = false;
  constexpr size_t kWholeLimit = 1 << 20;
  bool blank = false;
  auto lastNonBlank = [&]() -> char {
    for (size_t k = out->size(); k > 0; --k)
      if ((*out)[k - 1] != ' ') return (*out)[k - 1];
    return 0;
  };
  for (;;) {
    int c = G__fgetc();
    if (c == EOF) return EOF;
    if (quote) {
      out->push_back(static_cast<char>(c));
      if (c == '\\') {
        int d = G__fgetc();
        if (d == EOF) return EOF;
        out->push_back(static_cast<char>(d));
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (c == '/') {
      int d = G__fgetc();
      if (d == '*') {
        if (G__skipcomment() < 0) return EOF;
        blank = true;
        continue;
      }
      if (d == '/') {
        if (G__skipline() == EOF) return EOF;
        blank = true;
        continue;
      }
      G__pushback(d);
    }
    if (c == '\\' && G__splicedline()) continue;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      blank = true;
      continue;
    }
    if (blank && !out->empty()) out->push_back(' ');
    blank = false;
    if (c == '"' || c == '\'') quote = c;
    if (depth == 0) {
      if (c == ';') return ';';
      if (c == '}') {
        G__pushback(c);
        return '}';
      }
      if (c == '{' && (lastNonBlank() == ')' || lastNonBlank() == ']')) return '{';
      if (c == '{') {
        // "int A::f() const {": a body after the qualifiers of a member function.
        std::string tail = *out;
        while (!tail.empty() && tail.back() == ' ') tail.pop_back();
        for (const char* q : {"const", "volatile"})
          if (tail.size() > std::strlen(q) && tail.compare(tail.size() - std::strlen(q), std::strlen(q), q) == 0) {
            tail.resize(tail.size() - std::strlen(q));
            while (!tail.empty() && tail.back() == ' ') tail.pop_back();
          }
        if (!tail.empty() && tail.back() == ')' && tail.size() < out->size()) return '{';
      }
    }
    // Brace lists may be long; the rest of the statement is held to the statement limit.
    if (c == '{' && (initdepth > 0 || lastNonBlank() == '=')) ++initdepth;
    else if (c == '}' && initdepth > 0) --initdepth;
    else if (c == '{' && depth == 0) inbody = true;
    if (inbody && depth > 0 && initdepth == 0 && (c == ';' || c == '{' || c == '}')) counted = 0;
    if (out->size() >= kWholeLimit || (initdepth == 0 && ++counted >= G__LONGLINE)) {
      G__genericerror("Limitation: Statement too long");
      G__securityerror = 2;
      G__fignorestream(";");
      return EOF;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') --depth;
    out->push_back(static_cast<char>(c));
  }
}

// ---- Type specifiers ------------------------------------------------------------------

struct Spec {
  int letter = 0;
  int reftype = 0;
  int tagnum = -1;
  int typenum = -1;
  int isconst = 0;
  bool isstatic = false;
  bool isextern = false;
  bool ismutable = false;  // a data member written even in a const object
  std::vector<int> dims;  // from an array typedef
  bool tagonly = false;   // "struct S" with nothing else (a declaration of the tag)
  bool unnamedbody = false;  // "union { ... }": a body without a name
};

struct Context;
bool defineBody(int tagnum, int kind, const std::string& body);

bool variableNamed(const std::string& w) {
  int index = 0;
  const int hash = G__namehash(w.c_str());
  if (G__plocal && G__findlocalvar(w.c_str(), hash, G__plocal, &index)) return true;
  return G__findvarbyhash(w.c_str(), hash, &G__globalvars, &index) != nullptr;
}

// Where an unnamed structure's declaration lies (its file, the place read in it, the body's
// place in the declaration and the structure being defined): empty for a text not read from
// a file.
std::string unnamedPlace(size_t at) {
  if (!G__ifile.stream || G__ifile.fileindex < 0) return std::string();
  return std::to_string(G__ifile.fileindex) + ":" + std::to_string(G__storereadposition().filepos) + ":" +
         std::to_string(at) + ":" + std::to_string(G__definingtag);
}

// The tags made for unnamed structures, by their place: a function's body that runs such a
// declaration again declares the same type, not a new one on each run.
std::unordered_map<std::string, int>& unnamedTags() {
  static auto* tags = new std::unordered_map<std::string, int>;
  return *tags;
}

// struct/union/enum [name] [{ body }]
bool parseTagged(const std::string& kindword, const std::string& t, size_t* p, Spec* s) {
  const int kind = kindword == "struct" ? 's' : kindword == "union" ? 'u' : kindword == "class" ? 'c' : 'e';
  *p = skipBlanks(t, *p);
  std::string name = readName(t, p);
  if (name.size() >= static_cast<size_t>(G__MAXCLASSNAME)) {
    G__fprinterr(G__errstream, "Limitation: nom de classe trop long. < %d SVP", G__MAXCLASSNAME);
    G__genericerror(nullptr);
    return false;
  }
  *p = skipBlanks(t, *p);
  const bool body = *p < t.size() && t[*p] == '{';
  if (name.empty() && !body) {
    G__genericerror("Erreur de syntaxe dans la definition de classe ou structure");
    return false;
  }
  s->unnamedbody = name.empty() && body;
  const std::string place = s->unnamedbody ? unnamedPlace(*p) : std::string();
  int tag = -1;
  if (!place.empty()) {
    // Still the tag made there when no unloading took it back.
    const auto it = unnamedTags().find(place);
    if (it != unnamedTags().end() && it->second < G__classes.alltag && G__classes.type[it->second] == kind &&
        G__classes.name[it->second] && !G__classes.name[it->second][0])
      tag = it->second;
  }
  if (name.empty()) name = "G__NONAME" + std::to_string(G__classes.alltag);
  const bool declaring = body || skipBlanks(t, *p) >= t.size();
  if (tag < 0) tag = G__search_tagname(name.c_str(), declaring ? std::toupper(kind) : kind);
  if (tag < 0) return false;
  if (!place.empty()) unnamedTags()[place] = tag;
  if (G__classes.type[tag] != kind) {
    G__fprinterr(G__errstream, "Erreur: %s déjà déclaré avec un type différent", name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  s->letter = kind == 'e' ? 'i' : 'u';
  s->tagnum = tag;
  s->tagonly = !body && skipBlanks(t, *p) >= t.size();
  if (body) {
    const size_t end = groupEnd(t, *p);
    if (end == std::string::npos) {
      G__genericerror("Erreur de syntaxe dans la definition de classe ou structure");
      return false;
    }
    std::string inner = t.substr(*p + 1, end - *p - 2);
    *p = end;
    // A class already defined keeps its first body.
    if (G__classes.size[tag] == 0 && !defineBody(tag, kind, inner)) return false;
  }
  return true;
}

bool parseSpec(const std::string& t, size_t* p, Spec* s) {
  std::vector<std::string> words;
  bool typed = false;  // a typedef or tag gave the type
  for (;;) {
    size_t q = skipBlanks(t, *p);
    size_t r = q;
    std::string w = readName(t, &r);
    if (w.empty()) break;
    if (isQualifierWord(w)) {
      if (w == "const") s->isconst |= 1;
      else if (w == "static") s->isstatic = true;
      else if (w == "extern") s->isextern = true;
      else if (w == "mutable") s->ismutable = true;
      *p = r;
      continue;
    }
    if (isFundamentalWord(w) && !typed) {
      words.push_back(w);
      *p = r;
      continue;
    }
    if (isTagWord(w) && !typed && words.empty()) {
      *p = r;
      if (!parseTagged(w, t, p, s)) return false;
      typed = true;
      continue;
    }
    if (!typed && words.empty()) {
      const int typenum = G__search_typename_exact(w.c_str(), -1);
      if (typenum >= 0) {
        s->letter = G__typedefs.type[typenum];
        s->reftype = G__typedefs.reftype[typenum];
        s->tagnum = G__typedefs.tagnum[typenum];
        s->typenum = typenum;
        s->isconst |= G__typedefs.isconst[typenum];
        for (int k = 0; k < G__typedefs.nindex[typenum]; ++k) s->dims.push_back(G__typedefs.index[typenum][k]);
        typed = true;
        *p = r;
        continue;
      }
      int tag = G__lookuptagname(w.c_str(), 1);
      if (tag < 0 && G__undeftypefile && G__definingtag >= 0 && !variableNamed(w)) {
        // A member of a type the list of undefined types (-u) declares.
        const char next = t[skipBlanks(t, r)];
        if (next == '*' || next == '&' || isNameStart(static_cast<unsigned char>(next))) tag = G__listundefinedtype(w.c_str());
      }
      if (tag >= 0 && G__classes.type[tag] != 'n' && !variableNamed(w)) {
        s->letter = G__classes.type[tag] == 'e' ? 'i' : 'u';
        s->tagnum = tag;
        typed = true;
        *p = r;
        continue;
      }
    }
    break;  // the declarator's name
  }
  if (!words.empty()) {
    G__typespec f = G__typefromwords(words);
    if (!f.letter) {
      std::string all;
      for (const std::string& w : words) all += (all.empty() ? "" : " ") + w;
      G__syntaxerror(all.c_str());
      return false;
    }
    s->letter = f.letter;
    s->typenum = f.typenum;
    s->isconst |= f.isconst;
  } else if (!typed) {
    if (!s->isconst && !s->isstatic && !s->isextern) return false;
    s->letter = 'i';  // "static x;" and "const x = 1;" are ints
  }
  return true;
}

// ---- Declarators ----------------------------------------------------------------------

struct Declarator {
  int stars = 0;
  int constpointer = 0;  // 4 when "* const" qualifies the variable itself
  bool reference = false;
  std::string name;
  std::vector<int> dims;
  int width = -2;        // bit-field width; -2 none
  bool hasinit = false;
  bool brace = false;
  std::string init;
  bool call = false;     // name followed by '(' (function or constructor-style value)
  std::string calltext;
  bool funcptr = false;  // "(*name)(params)": a pointer to a function (dims: an array of them)
  int innerstars = 0;    // stars inside the parentheses
  std::string params;    // the pointed function's parameter text
  std::vector<int> rowdims;  // "(*name)[n]": a pointer to arrays of these bounds
  int memberclass = -1;  // "Class::*": a pointer to a member of that class
};

// Evaluates a bound or width as an integer; false after a report.
bool evalInteger(const std::string& text, long* out) {
  G__value v = G__getexpr(text.c_str());
  if (v.type == 0 || G__isfloatingvalue(v) || G__isupperletter(v.type)) {
    if (G__returnstate < 2) {
      G__fprinterr(G__errstream, "Erreur: Mauvaise dimension de tableau %s", text.c_str());
      G__genericerror(nullptr);
    }
    return false;
  }
  *out = G__int(v);
  return true;
}

// A bound in brackets at t[*p]; *p moves past it.
bool readBound(const std::string& t, size_t* p, const std::string& name, std::vector<int>* dims) {
  const size_t end = groupEnd(t, *p);
  if (end == std::string::npos) {
    G__syntaxerror(t.c_str());
    return false;
  }
  long n = 0;
  if (!evalInteger(trim(t.substr(*p + 1, end - *p - 2)), &n)) return false;
  if (n <= 0 || n > INT_MAX) {
    G__fprinterr(G__errstream, "Erreur: Dimension de tableau incorrecte %s[%ld]", name.c_str(), n);
    G__genericerror(nullptr);
    return false;
  }
  dims->push_back(static_cast<int>(n));
  *p = skipBlanks(t, end);
  return true;
}

// Skips the pointer part of a declarator at t[p]: its stars and the const or volatile
// words between them. Adds the stars to *stars; returns the position of what follows.
size_t skipPointerPrefix(const std::string& t, size_t p, int* stars) {
  for (;;) {
    p = skipBlanks(t, p);
    if (p < t.size() && t[p] == '*') {
      ++*stars;
      ++p;
      continue;
    }
    size_t r = p;
    const std::string w = readName(t, &r);
    if (w != "const" && w != "volatile") return p;
    p = r;
  }
}

// "Class::*" at t[p] (the class possibly qualified): the position after it, with the
// class's tag; npos when the text is not that.
size_t memberPointerPrefix(const std::string& t, size_t p, int* tag) {
  p = skipBlanks(t, p);
  size_t q = p;
  std::string name = readName(t, &q);
  if (name.size() < 2 || name.compare(name.size() - 2, 2, "::") != 0) {
    q = skipBlanks(t, q);
    if (name.empty() || t.compare(q, 2, "::") != 0) return std::string::npos;
    q += 2;
    name += "::";
  }
  const size_t star = skipBlanks(t, q);
  if (star >= t.size() || t[star] != '*') return std::string::npos;
  *tag = G__lookuptagname(name.substr(0, name.size() - 2).c_str(), 1);
  return *tag >= 0 ? star + 1 : std::string::npos;
}

// A declarator in parentheses at t[*p]: "(*name)(params)", "(*name[n])(params)",
// "(**name)(params)", or a name in parentheses. *p moves past it and its parameter list.
bool parseParenthesised(const std::string& t, size_t* p, Declarator* d) {
  const size_t end = groupEnd(t, *p);
  if (end == std::string::npos) {
    G__syntaxerror(t.c_str());
    return false;
  }
  const std::string inner = t.substr(*p + 1, end - *p - 2);
  size_t q = 0;
  int innerstars = 0;
  q = skipPointerPrefix(inner, q, &innerstars);
  if (innerstars == 0) {
    const size_t after = memberPointerPrefix(inner, q, &d->memberclass);
    if (after != std::string::npos) {
      q = skipPointerPrefix(inner, after, &innerstars);
      ++innerstars;
    }
  }
  d->name = readName(inner, &q);
  q = skipBlanks(inner, q);
  while (q < inner.size() && inner[q] == '[')
    if (!readBound(inner, &q, d->name, &d->dims)) return false;
  if (d->name.empty() || skipBlanks(inner, q) < inner.size()) {
    // "(*f(int))(double)" declares a function: only a function header may do that.
    G__limitationerror(("déclarateur (" + inner + ")").c_str());
    return false;
  }
  *p = skipBlanks(t, end);
  if (*p < t.size() && t[*p] == '(') {
    const size_t close = groupEnd(t, *p);
    if (close == std::string::npos) {
      G__syntaxerror(t.c_str());
      return false;
    }
    if (innerstars == 0) {
      G__limitationerror(("déclaration de fonction (" + inner + ")").c_str());
      return false;
    }
    d->params = trim(t.substr(*p + 1, close - *p - 2));
    d->funcptr = true;
    d->innerstars = innerstars;
    *p = skipBlanks(t, close);
    for (size_t r = *p; d->memberclass >= 0; r = *p) {
      // "(Class::*f)() const": a pointer to a const member function.
      const std::string w = readName(t, &r);
      if (w != "const" && w != "volatile") break;
      *p = skipBlanks(t, r);
    }
    return true;
  }
  if (*p < t.size() && t[*p] == '[' && innerstars && d->memberclass < 0) {
    // A pointer to arrays: the bounds after the parentheses are the rows'.
    while (*p < t.size() && t[*p] == '[')
      if (!readBound(t, p, d->name, &d->rowdims)) return false;
    d->innerstars = innerstars;
    return true;
  }
  d->stars += innerstars;
  return true;
}

bool parseDeclarator(const std::string& t, size_t* p, Declarator* d, bool member) {
  for (;;) {
    *p = skipBlanks(t, *p);
    if (*p >= t.size()) break;
    if (t[*p] == '*') {
      ++d->stars;
      d->constpointer = 0;
      ++*p;
      continue;
    }
    if (t[*p] == '&') {
      d->reference = true;
      ++*p;
      continue;
    }
    size_t r = *p;
    std::string w = readName(t, &r);
    if (w == "const" || w == "volatile") {
      if (w == "const" && d->stars) d->constpointer = 4;
      *p = r;
      continue;
    }
    const size_t member = G__cppmode ? memberPointerPrefix(t, *p, &d->memberclass) : std::string::npos;
    if (member != std::string::npos) {
      *p = member;
      continue;
    }
    break;
  }
  if (*p < t.size() && t[*p] == '(') {
    if (!parseParenthesised(t, p, d)) return false;
  } else {
    d->name = readName(t, p);
  }
  if (d->name.size() >= static_cast<size_t>(G__ONELINE)) {
    G__fprinterr(G__errstream, "Limitation: Nom de variable trop long %.40s...", d->name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  if (d->name.find("::") != std::string::npos && member) {
    G__limitationerror(d->name.c_str());
    return false;
  }
  *p = skipBlanks(t, *p);
  if (*p < t.size() && t[*p] == '(') {
    const size_t end = groupEnd(t, *p);
    if (end == std::string::npos) {
      G__syntaxerror(t.c_str());
      return false;
    }
    d->call = true;
    d->calltext = t.substr(*p + 1, end - *p - 2);
    *p = skipBlanks(t, end);
  }
  while (*p < t.size() && t[*p] == '[') {
    const size_t end = groupEnd(t, *p);
    if (end == std::string::npos) {
      G__syntaxerror(t.c_str());
      return false;
    }
    std::string bound = trim(t.substr(*p + 1, end - *p - 2));
    *p = skipBlanks(t, end);
    if (d->dims.size() >= static_cast<size_t>(G__MAXARRAYDIM)) {
      G__fprinterr(G__errstream, "Limitation: Plus de %d dimensions pour le tableau %s", G__MAXARRAYDIM, d->name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    if (bound.empty()) {
      if (!d->dims.empty()) {
        G__fprinterr(G__errstream, "Erreur: Seule la première dimension de %s peut être omise", d->name.c_str());
        G__genericerror(nullptr);
        return false;
      }
      d->dims.push_back(kOpenBound);
      continue;
    }
    long n = 0;
    if (!evalInteger(bound, &n)) return false;
    if (n <= 0 || n > INT_MAX) {
      G__fprinterr(G__errstream, "Erreur: Dimension de tableau incorrecte %s[%ld]", d->name.c_str(), n);
      G__genericerror(nullptr);
      return false;
    }
    // The bounds table counts elements in an int: the whole array must fit in one.
    long total = n;
    for (int k : d->dims) total *= k > 0 ? k : 1;  // each factor was checked the same way
    if (total > INT_MAX) {
      G__fprinterr(G__errstream, "Limitation: Tableau %s trop grand", d->name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    d->dims.push_back(static_cast<int>(n));
  }
  if (*p < t.size() && t[*p] == ':') {
    size_t end = *p + 1;
    int depth = 0;
    while (end < t.size() && !(depth == 0 && (t[end] == ',' || t[end] == '='))) {
      if (t[end] == '(') ++depth;
      else if (t[end] == ')') --depth;
      ++end;
    }
    std::string width = trim(t.substr(*p + 1, end - *p - 1));
    *p = end;
    long n = 0;
    if (!evalInteger(width, &n)) return false;
    if (!member) {
      G__fprinterr(G__errstream, "Erreur: Champ de bits %s hors d'une structure", d->name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    d->width = static_cast<int>(n < 0 ? -1 : (n > 1000 ? 1000 : n));
    if (n < 0) d->width = -3;
  }
  *p = skipBlanks(t, *p);
  if (*p < t.size() && t[*p] == '=') {
    d->hasinit = true;
    *p = skipBlanks(t, *p + 1);
    if (*p < t.size() && t[*p] == '{') {
      const size_t end = groupEnd(t, *p);
      if (end == std::string::npos) {
        G__syntaxerror(t.c_str());
        return false;
      }
      d->brace = true;
      d->init = t.substr(*p + 1, end - *p - 2);
      *p = end;
    } else {
      std::vector<std::string> parts = splitTop(t.substr(*p), ',');
      d->init = trim(parts.front());
      *p += parts.front().size();
    }
  }
  *p = skipBlanks(t, *p);
  if (*p < t.size() && t[*p] != ',') {
    G__syntaxerror(t.substr(*p).c_str());
    return false;
  }
  return true;
}

// ---- Slots and storage ----------------------------------------------------------------

struct SlotType {
  int letter = 0, reftype = 0, tagnum = -1, typenum = -1, isconst = 0;
  std::vector<int> dims;
};

G__vartable* newSlot(G__vartable* chain, const std::string& name, const SlotType& st, long address, short storage,
                     int* index) {
  G__vartable* v = G__newvarslot(chain, name.c_str(), st.letter, st.reftype, st.tagnum, st.typenum, st.isconst,
                                 address, storage, index);
  G__setbounds(v, *index, st.dims);
  return v;
}

long elementCount(const std::vector<int>& dims) {
  long n = 1;
  for (int d : dims) n *= d < 0 ? 0 : d;
  return n;
}

// Zero-filled storage; 0 after a report.
long allocate(long bytes, const std::string& name) {
  if (bytes <= 0) bytes = 1;
  if (bytes > (1L << 31)) {
    G__fprinterr(G__errstream, "Limitation: Tableau %s trop grand (%ld octets)", name.c_str(), bytes);
    G__genericerror(nullptr);
    return 0;
  }
  const long p = G__allocblock(bytes, G__BLOCK_VARIABLE);
  if (!p) {
    G__mallocerror(name.c_str());
    return 0;
  }
  return p;
}

G__lvalue slotLvalue(G__vartable* v, int i, long object) {
  G__lvalue lv;
  lv.table = v;
  lv.slot = i;
  lv.address = object + v->address[i];
  lv.letter = v->type[i];
  lv.reftype = v->reftype[i];
  lv.tagnum = v->tagnum[i];
  lv.typenum = v->typenum[i];
  lv.isconst = v->constflags[i];
  if (v->dimcount[i]) lv.dims = G__getbounds(v, i);
  lv.bitwidth = v->bitwidth[i];
  lv.bitoffset = v->bitwidth[i] ? v->bounds[i][9] : 0;
  lv.name = v->name[i] ? v->name[i] : "";
  return lv;
}

// ---- Brace initialisers ---------------------------------------------------------------

void overflowError(const std::string& name, long index, long maximum) {
  G__fprinterr(G__errstream, "Erreur: Indice hors intervalle dans l'initialisation *(%s+%ld), jusqu'à %ld ", name.c_str(),
               index, maximum);
  G__genericerror(nullptr);
}

std::vector<std::string> listItems(const std::string& inner) {
  std::vector<std::string> items;
  if (trim(inner).empty()) return items;
  for (const std::string& part : splitTop(inner, ',')) items.push_back(trim(part));
  if (!items.empty() && items.back().empty()) items.pop_back();
  return items;
}

bool isAggregate(const G__lvalue& lv) { return !lv.dims.empty() || (lv.letter == 'u' && !lv.bitwidth); }
bool isCharArray(const G__lvalue& lv) { return lv.dims.size() == 1 && (lv.letter == 'c' || lv.letter == 'b'); }

// Data members in declaration order (static members and unnamed bit fields left out).
std::vector<std::pair<G__vartable*, int>> dataMembers(int tagnum) {
  std::vector<std::pair<G__vartable*, int>> out;
  if (tagnum < 0) return out;
  for (G__vartable* v = G__classes.memvar[tagnum]; v; v = v->next)
    for (int i = 0; i < v->count; ++i) {
      if (v->storage[i] == G__STATIC_STORAGE || v->storage[i] == G__OUTSIDE_STORAGE || !v->name[i] ||
          std::strncmp(v->name[i], "G__pad", 6) == 0)
        continue;  // members of an anonymous union are filled through the union itself
      out.emplace_back(v, i);
    }
  return out;
}

bool fillAggregate(const G__lvalue& lv, const std::vector<std::string>& items, size_t* i, bool write, long* count);

// Copies a string literal into a char array of the given bound (the terminator only when
// it fits).
bool copyString(const G__lvalue& lv, const std::string& item, bool write) {
  G__value v = G__getexpr(item.c_str());
  if (v.type != 'C') {
    G__assignerror(lv.name.c_str(), &v);
    return false;
  }
  if (!write) return true;
  const char* s = reinterpret_cast<const char*>(v.obj.i);
  const size_t length = s ? std::strlen(s) + 1 : 0;
  const size_t bound = static_cast<size_t>(lv.dims.front());
  std::memcpy(reinterpret_cast<void*>(lv.address), s, length < bound ? length : bound);
  return true;
}

// An object of a class that has constructors (or bases or a hidden word): built, not filled.
bool isBuiltObject(const G__lvalue& lv) {
  return lv.letter == 'u' && lv.reftype == 0 && !lv.bitwidth && G__needsconstruction(lv.tagnum);
}

// Builds the objects an initialiser list leaves out with their default constructor.
bool buildDefaults(const G__lvalue& lv, long first) {
  if (!isBuiltObject(lv)) return true;
  const long count = elementCount(lv.dims), size = G__classes.size[lv.tagnum];
  G__param none;
  for (long k = first; k < count; ++k)
    if (!G__constructobject(lv.tagnum, lv.address + k * size, &none) || G__returnstate >= 2) return false;
  return true;
}

// One item of a list builds an object: "{args}" are constructor arguments, any other item a
// value that initialises it (a temporary of the class becomes the object).
bool buildFromItem(const G__lvalue& lv, const std::string& item) {
  if (G__skipexec) return true;
  if (!item.empty() && item[0] == '{') {
    auto args = std::make_unique<G__param>();
    return G__evalargumenttext(item.substr(1, item.size() - 2).c_str(), args.get()) &&
           G__constructobject(lv.tagnum, lv.address, args.get()) && G__returnstate < 2;
  }
  const G__value v = G__getexpr(item.c_str());
  return v.type != 0 && G__initobjectfrom(lv.tagnum, lv.address, v) && G__returnstate < 2;
}

bool fillElement(const G__lvalue& lv, const std::vector<std::string>& items, size_t* i, bool write) {
  const std::string& item = items[*i];
  if (!item.empty() && (item[0] == '.' || item[0] == '[')) {
    G__limitationerror("initialisation désignée");
    return false;
  }
  if (lv.dims.empty() && isBuiltObject(lv)) {
    if (write && !buildFromItem(lv, item)) return false;
    ++*i;
    return true;
  }
  if (isAggregate(lv)) {
    if (!item.empty() && item[0] == '{') {
      std::vector<std::string> sub = listItems(item.substr(1, item.size() - 2));
      size_t j = 0;
      if (!fillAggregate(lv, sub, &j, write, nullptr)) return false;
      if (j < sub.size()) {
        const long bound = !lv.dims.empty() ? lv.dims.front() : static_cast<long>(dataMembers(lv.tagnum).size());
        overflowError(lv.name, bound, bound - 1);
        return false;
      }
      ++*i;
      return true;
    }
    if (isCharArray(lv) && !item.empty() && item[0] == '"') {
      if (!copyString(lv, item, write)) return false;
      ++*i;
      return true;
    }
    if (lv.letter == 'u' && lv.dims.empty()) {
      // An expression of the structure's type initialises it whole.
      size_t r = 0;
      (void)r;
    }
    return fillAggregate(lv, items, i, write, nullptr);
  }
  std::string text = item;
  while (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = trim(text.substr(1, text.size() - 2));
  if (write) {
    G__value v = G__getexpr(text.c_str());
    if (v.type == 0) {
      if (G__returnstate < 2 && !G__securityerror) G__syntaxerror(text.c_str());
      return false;
    }
    G__storelvalue(lv, v, 1);
  }
  ++*i;
  return true;
}

bool fillAggregate(const G__lvalue& lv, const std::vector<std::string>& items, size_t* i, bool write, long* count) {
  if (!lv.dims.empty()) {
    const int bound = lv.dims.front();
    G__lvalue element = lv;
    element.dims.erase(element.dims.begin());
    const long stride = G__sizeoflvalue(element);
    long k = 0;
    for (; (bound < 0 || k < bound) && *i < items.size(); ++k) {
      element.address = lv.address + k * stride;
      if (!fillElement(element, items, i, write)) return false;
      if (count) *count = k + 1;
    }
    if (write && bound > 0 && isBuiltObject(element)) {
      G__lvalue rest = lv;
      rest.address = lv.address + k * stride;
      rest.dims.front() = static_cast<int>(bound - k);
      if (!buildDefaults(rest, 0)) return false;
    }
    return true;
  }
  for (const auto& m : dataMembers(lv.tagnum)) {
    if (*i >= items.size()) {
      if (write && !buildDefaults(slotLvalue(m.first, m.second, lv.address), 0)) return false;
      continue;
    }
    if (m.first->storage[m.second] == G__REFMEMBER_STORAGE) {
      // A reference member is bound to what its item designates.
      if (write && !G__bindreferencemember(m.first, m.second, lv.address, items[*i].c_str())) return false;
      ++*i;
      continue;
    }
    G__lvalue element = slotLvalue(m.first, m.second, lv.address);
    element.isconst |= lv.isconst;
    element.name = lv.name + "." + element.name;
    if (!fillElement(element, items, i, write)) return false;
    if (G__classes.type[lv.tagnum] == 'u') break;  // a union takes its first member
  }
  return true;
}

// Fills storage from the text inside a brace list; open first bounds were sized before.
bool fillBraces(const G__lvalue& lv, const std::string& inner) {
  std::vector<std::string> items = listItems(inner);
  size_t i = 0;
  if (!isAggregate(lv)) {
    if (items.size() > 1) {
      overflowError(lv.name, 1, 0);
      return false;
    }
    return items.empty() || fillElement(lv, items, &i, true);
  }
  if (!fillAggregate(lv, items, &i, true, nullptr)) return false;
  if (i < items.size()) {
    const long bound = !lv.dims.empty() ? lv.dims.front() : static_cast<long>(dataMembers(lv.tagnum).size());
    overflowError(lv.name, bound, bound - 1);
    return false;
  }
  return true;
}

// Number of elements an open first bound takes from a brace list.
long countElements(const G__lvalue& lv, const std::string& inner) {
  std::vector<std::string> items = listItems(inner);
  size_t i = 0;
  long count = 0;
  if (!fillAggregate(lv, items, &i, false, &count)) return -1;
  return count;
}

// ---- Declaring ------------------------------------------------------------------------

struct Context {
  bool member = false;
  int tagnum = -1;
  G__memberlayout* layout = nullptr;
  bool istypedef = false;
};

// The typedef named after a function pointer's signature, "int (*)(int,int)".
int signatureTypedef(const Spec& s, const Declarator& d) {
  int letter = s.letter, reftype = s.reftype;
  G__addpointerlevels(&letter, &reftype, d.stars);
  const std::string ret = G__type2string(letter, s.tagnum, d.stars ? -1 : s.typenum, reftype, s.isconst & 1);
  const std::string signature = ret + " (*)(" + d.params + ")";
  const int n = G__search_typename_exact(signature.c_str(), -1);
  return n >= 0 ? n : G__newtypedef(signature.c_str(), 'Q', 0, 0);
}

SlotType typeOf(const Spec& s, const Declarator& d) {
  SlotType st;
  if (d.memberclass >= 0) {
    // Pointers to members: 'a' for a member function, 'j' for a data member.
    st.letter = d.funcptr ? 'a' : 'j';
    st.tagnum = d.memberclass;
    st.dims = d.dims;
    return st;
  }
  if (d.funcptr) {
    // Pointers to functions are held as 'Q' values named by their signature's typedef.
    st.letter = 'Q';
    st.reftype = d.innerstars >= 2 ? d.innerstars : 0;
    st.typenum = d.innerstars == 1 ? signatureTypedef(s, d) : -1;
    st.isconst = d.constpointer;
    st.dims = d.dims;
    return st;
  }
  st.letter = s.letter;
  st.reftype = s.reftype;
  G__addpointerlevels(&st.letter, &st.reftype, d.stars);
  st.tagnum = s.tagnum;
  // A pointer keeps the typedef of long long (signed char), which tells it from a pointer to
  // long (char).
  st.typenum = (d.stars == 0 && s.dims.empty()) || G__integerkind(s.typenum) ? s.typenum : -1;
  if (d.stars) st.isconst = (s.isconst & 1) | d.constpointer;
  else st.isconst = s.isconst & 1;
  st.dims = d.dims;
  if (!d.rowdims.empty()) {
    // "(*name)[n]": a pointer to rows of the element type written before it.
    std::vector<int> rows = d.rowdims;
    rows.insert(rows.end(), s.dims.begin(), s.dims.end());
    st.typenum = G__rowtypedef(st.letter, st.reftype, st.tagnum, rows);
    G__addpointerlevels(&st.letter, &st.reftype, d.innerstars);
    st.isconst = s.isconst & 1;
  } else if (d.stars && !s.dims.empty()) {
    st.typenum = s.typenum;  // a pointer to an array typedef points to rows
  } else {
    st.dims.insert(st.dims.end(), s.dims.begin(), s.dims.end());
  }
  return st;
}

bool sameType(const G__vartable* v, int i, const SlotType& st) {
  if (v->type[i] != st.letter || v->reftype[i] != st.reftype || v->tagnum[i] != st.tagnum) return false;
  std::vector<int> dims = v->dimcount[i] ? G__getbounds(v, i) : std::vector<int>();
  if (dims.size() != st.dims.size()) return false;
  for (size_t k = 0; k < dims.size(); ++k)
    if (dims[k] != st.dims[k] && !(k == 0 && (dims[k] == kOpenBound || st.dims[k] == kOpenBound))) return false;
  return true;
}

bool checkStorable(const SlotType& st, const std::string& name) {
  const bool pointer = G__isupperletter(st.letter) || st.reftype >= 2;
  if (pointer) return true;
  if (st.letter == 'y') {
    G__genericerror("Erreur: Une variable ne peut être du type void");
    return false;
  }
  if (st.letter == 'e') {
    G__genericerror("Limitation: Une variable de type FILE ne peut être déclarée qu'après la définition du type FILE");
    return false;
  }
  if (st.letter == 'u' && (st.tagnum < 0 || G__classes.size[st.tagnum] == 0)) {
    G__fprinterr(G__errstream, "Erreur: Type incomplet pour %s", name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  if (st.letter == 'u' && G__classes.isabstract[st.tagnum] > 0) {
    G__fprinterr(G__errstream, "Erreur: Object de classe abstraite '%s %s' declaré", G__classes.name[st.tagnum],
                 name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  return true;
}

// Sizes an open first bound from the initialiser; false after a report.
bool sizeOpenBound(SlotType* st, const Declarator& d) {
  if (st->dims.empty() || st->dims.front() != kOpenBound || !d.hasinit) return true;
  G__lvalue probe;
  probe.letter = st->letter;
  probe.reftype = st->reftype;
  probe.tagnum = st->tagnum;
  probe.dims = st->dims;
  probe.name = d.name;
  long count = -1;
  if (d.brace) {
    count = countElements(probe, d.init);
  } else if (st->dims.size() == 1 && (st->letter == 'c' || st->letter == 'b') && !d.init.empty() && d.init[0] == '"') {
    G__value v = G__getexpr(d.init.c_str());
    if (v.type == 'C' && v.obj.i) count = static_cast<long>(std::strlen(reinterpret_cast<const char*>(v.obj.i))) + 1;
  } else {
    G__fprinterr(G__errstream, "Erreur: mauvaise initialisation de tableau %s", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  if (count < 0) return false;
  if (count == 0) count = 1;
  st->dims.front() = static_cast<int>(count);
  return true;
}

// Runs the initialiser of a declared slot.
bool initialise(G__vartable* v, int i, const Declarator& d) {
  if (!d.hasinit || G__skipexec) return true;
  G__lvalue lv = slotLvalue(v, i, 0);
  if (lv.address == 0) return true;
  if (d.brace) {
    std::memset(reinterpret_cast<void*>(lv.address), 0, static_cast<size_t>(G__sizeoflvalue(lv)));
    return fillBraces(lv, d.init);
  }
  if (isCharArray(lv) && !d.init.empty() && d.init[0] == '"') return copyString(lv, d.init, true);
  if (!lv.dims.empty()) {
    G__fprinterr(G__errstream, "Erreur: mauvaise initialisation de tableau %s", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  G__value value = G__getexpr(d.init.c_str());
  if (value.type == 0) {
    if (G__returnstate < 2 && !G__securityerror) G__syntaxerror(d.init.c_str());
    return false;
  }
  if (lv.letter == 'u' && lv.reftype == 0 && lv.tagnum >= 0 && G__classes.type[lv.tagnum] != 'e')
    return G__initobjectfrom(lv.tagnum, lv.address, value) && G__returnstate < 2;
  if (value.type == 'C' && lv.letter == 'C' && lv.reftype == 0) {
    // A pointer initialised by a literal points at the pooled text; nothing owns it.
  }
  G__storelvalue(lv, value, 1);
  return G__returnstate < 2;
}

bool declareMember(const Spec& s, Declarator& d, Context& ctx) {
  SlotType st = typeOf(s, d);
  G__vartable* table = G__classes.memvar[ctx.tagnum];
  if (d.reference && (s.isstatic || d.width != -2 || !d.dims.empty())) {
    G__limitationerror("membre référence");
    return false;
  }
  if (d.reference) {
    // The object holds the referred address; the constructor's initialiser list binds it.
    int existing = 0;
    if (d.name.empty() || G__findmember(ctx.tagnum, d.name.c_str(), &existing)) {
      G__syntaxerror(d.name.c_str());
      return false;
    }
    const long offset = G__placemember(ctx.layout, sizeof(long), alignof(long));
    int index = 0;
    newSlot(table, d.name, st, offset, G__REFMEMBER_STORAGE, &index);
    return true;
  }
  if (d.hasinit && !s.isstatic) {
    G__fprinterr(G__errstream, "Erreur: Initialisation du membre %s dans la définition de la structure", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  if (d.width != -2) {
    // Bit fields: an integral type, a width within the type's bits, no zero-width name.
    const bool integral = !G__isupperletter(st.letter) && st.reftype == 0 && st.dims.empty() &&
                          G__isintegralletter(st.letter) && st.letter != 'p' && st.letter != 'x';
    const int unit = integral ? G__elementsize(st.letter, 0, -1, -1) : 0;
    if (!integral || d.width == -3 || d.width > unit * 8 || (d.width == 0 && !d.name.empty()) ||
        (st.letter == 'g' && d.width > 1)) {
      G__fprinterr(G__errstream, "Erreur: Largeur de champ de bits incorrecte pour %s", d.name.empty() ? "(sans nom)" : d.name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    int bitoffset = 0;
    const int savedalign = ctx.layout->maxalign;
    const long offset = G__placebitfield(ctx.layout, d.width, unit, &bitoffset);
    std::string name = d.name;
    if (name.empty()) {
      ctx.layout->maxalign = savedalign;  // unnamed fields do not align the structure
      char pad[32];
      std::snprintf(pad, sizeof pad, "G__pad%x", G__padcounter++);
      name = pad;
    }
    int index = 0;
    G__vartable* v = newSlot(table, name, st, offset, G__AUTO_STORAGE, &index);
    v->bitwidth[index] = static_cast<signed char>(d.width == 0 ? -1 : d.width);
    v->bounds[index][9] = bitoffset;
    return true;
  }
  if (d.name.empty()) return true;
  if (s.isstatic) {
    // A static member: storage of its own, shared by every object of the class.
    int index = 0;
    if (st.letter == 'u' && st.tagnum == ctx.tagnum) {
      // Of the class's own type ("static C inst;"): the class is not complete yet, so the
      // storage comes with the member's definition.
      newSlot(table, d.name, st, 0, G__STATIC_STORAGE, &index);
      return true;
    }
    if (!checkStorable(st, d.name)) return false;
    const long bytes = elementCount(st.dims) * G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum);
    const long address = allocate(bytes, d.name);
    if (!address) return false;
    G__vartable* v = newSlot(table, d.name, st, address, G__STATIC_STORAGE, &index);
    return initialise(v, index, d);
  }
  if (!checkStorable(st, d.name)) return false;
  if (!st.dims.empty() && st.dims.front() == kOpenBound) {
    G__fprinterr(G__errstream, "Erreur: Dimension manquante pour le membre %s", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  int existing = 0;
  if (G__findmember(ctx.tagnum, d.name.c_str(), &existing)) {
    G__fprinterr(G__errstream, "Erreur: membre %s déjà déclaré", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  const long size = elementCount(st.dims) * G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum);
  const long offset = G__placemember(ctx.layout, size, G__elementalign(st.letter, st.reftype, st.tagnum, st.typenum));
  int index = 0;
  G__vartable* v = newSlot(table, d.name, st, offset, G__AUTO_STORAGE, &index);
  if (s.ismutable) v->constflags[index] = static_cast<char>(v->constflags[index] | G__MUTABLEMEMBER);
  return true;
}

bool declareTypedef(const Spec& s, Declarator& d) {
  if (d.name.empty() || d.hasinit || d.width != -2 || d.reference || d.call) {
    G__syntaxerror(d.name.empty() ? "typedef" : d.name.c_str());
    return false;
  }
  SlotType st = typeOf(s, d);
  if (!st.dims.empty() && st.dims.front() == kOpenBound) {
    G__limitationerror("typedef de tableau sans dimension");
    return false;
  }
  if (G__isrowpointer(st.letter, st.reftype, st.typenum) || G__isrowpointerchain(st.letter, st.reftype, st.typenum)) {
    G__limitationerror(("typedef de pointeur sur tableau " + d.name).c_str());
    return false;
  }
  // A typedef of a class body, or of a namespace body, belongs to that scope.
  const int scope = G__cppmode && G__definingtag >= 0 && G__classes.type[G__deftagnum] != 'e' ? G__deftagnum
                                                                                                : G__namespacebody();
  const int n = G__newtypedefin(G__cppmode ? scope : -1, d.name.c_str(), st.letter, st.reftype, st.isconst, st.tagnum,
                                st.dims);
  if (n < 0) return false;
  if (G__integerkind(st.typenum)) G__marklonglongtypedef(n, st.typenum);
  if (st.tagnum >= 0 && st.tagnum < G__classes.alltag) {
    ++G__classes.istypedefed[st.tagnum];
    // An unnamed structure takes the name "$" and the typedef's name.
    if (G__classes.namelength[st.tagnum] == 0) {
      std::string tagname = "$" + d.name;
      G__freename(G__classes.name[st.tagnum]);
      G__classes.name[st.tagnum] = G__dupname(tagname.c_str());
      G__classes.namelength[st.tagnum] = static_cast<int>(tagname.size());
    }
  }
  return true;
}

bool isClassObject(const SlotType& st) {
  return st.letter == 'u' && st.reftype == 0 && st.tagnum >= 0 && G__classes.type[st.tagnum] != 'e';
}

// Builds the class objects of a new or re-entered variable: constructor arguments, an
// initialiser, or the default constructor for each element.
bool constructVariable(G__vartable* v, int index, const SlotType& st, const Declarator& d) {
  if (G__skipexec || !isClassObject(st) || v->address[index] == 0) return true;
  const long address = v->address[index];
  if (d.call) {
    auto args = std::make_unique<G__param>();
    if (!G__evalargumenttext(d.calltext.c_str(), args.get())) return false;
    return G__constructobject(st.tagnum, address, args.get());
  }
  if (d.hasinit) return true;  // the initialiser builds it
  const long count = elementCount(st.dims);
  const long size = G__classes.size[st.tagnum];
  G__param none;
  for (long k = 0; k < count; ++k)
    if (!G__constructobject(st.tagnum, address + k * size, &none) || G__returnstate >= 2) {
      G__destroybuilt(st.tagnum, address, k);  // the elements built so far, last first
      return false;
    }
  return true;
}

// A class object whose construction failed: the slot no longer owns an object, so the
// end of its block destroys nothing twice.
void abandonObject(G__vartable* v, int index, const SlotType& st) {
  if (!isClassObject(st)) return;
  v->type[index] = 'b';
  v->tagnum[index] = -1;
}

// A reference variable: its storage is the referred object's own.
bool declareReference(const SlotType& st, const Declarator& d) {
  if (!d.hasinit || d.brace) {
    G__fprinterr(G__errstream, "Erreur: Pas d'initialisation pour la référence %s", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  if (G__skipexec) return true;
  G__value value = G__getexpr(d.init.c_str());
  if (value.type == 0) return false;
  long address = value.ref;
  if (st.letter == 'u' && value.type == 'u') {
    address = value.obj.i;
    if (value.tagnum != st.tagnum) {
      const long offset = G__baseoffset(value.tagnum, st.tagnum, nullptr, false, value.obj.i);
      address = offset < 0 ? 0 : address + offset;
    }
  } else if (value.type != st.letter) {
    address = 0;
  }
  G__vartable* table = G__plocal ? G__plocal : &G__globalvars;
  if (st.letter == 'u' && value.type == 'u' && value.tagnum == st.tagnum && st.reftype == 0 && st.dims.empty() &&
      value.obj.i && G__istempobject(value.obj.i) && G__classes.size[st.tagnum] > 0) {
    // A temporary bound to a reference lives as long as the reference: its bytes become the
    // reference's own object, destroyed when the reference's scope ends.
    const long own = allocate(G__classes.size[st.tagnum], d.name);
    if (!own) return false;
    std::memmove(reinterpret_cast<void*>(own), reinterpret_cast<const void*>(value.obj.i),
                 static_cast<size_t>(G__classes.size[st.tagnum]));
    G__taketempobject(value.obj.i, -1);
    int index = 0;
    G__vartable* v = G__plocal ? G__findvarbyhash(d.name.c_str(), G__namehash(d.name.c_str()), table, &index) : nullptr;
    if (v) {
      if (v->storage[index] == G__AUTO_STORAGE) {
        if (v->type[index] == 'u' && v->reftype[index] == 0 && v->address[index]) G__destructobject(v->tagnum[index], v->address[index]);
        G__freeblock(v->address[index]);
      }
      v->address[index] = own;
      v->storage[index] = G__AUTO_STORAGE;
      return true;
    }
    newSlot(table, d.name, st, own, G__AUTO_STORAGE, &index);
    return true;
  }
  if (!address) {
    if (!(st.isconst & 1) || st.letter == 'u') {
      G__fprinterr(G__errstream, "Erreur: la référence %s demande un objet de type %s", d.name.c_str(),
                   G__type2string(st.letter, st.tagnum, st.typenum, st.reftype, 0).c_str());
      G__genericerror(nullptr);
      return false;
    }
    // A const reference to a value without storage holds a converted copy.
    const long copy = allocate(G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum), d.name);
    if (!copy) return false;
    int index = 0;
    G__vartable* v = newSlot(table, d.name, st, copy, G__AUTO_STORAGE, &index);
    G__storevar(v, index, G__convertvaluetype(value, st.letter, st.reftype));
    return true;
  }
  // A reference to storage already gone (a function's local returned by reference, a
  // freed block) would let the script write there unchecked.
  if (const G__memblock* b = G__findblock(address); b && !b->live) {
    G__fprinterr(G__errstream, "Erreur: la référence %s désigne %s", d.name.c_str(),
                 b->kind == G__BLOCK_VARIABLE ? "une variable qui n'existe plus" : "un bloc déjà libéré");
    G__genericerror(nullptr);
    return false;
  }
  int index = 0;
  G__vartable* v = G__findvarbyhash(d.name.c_str(), G__namehash(d.name.c_str()), table, &index);
  if (v && G__plocal) {
    if (v->storage[index] == G__AUTO_STORAGE) G__freeblock(v->address[index]);
    v->address[index] = address;
    v->storage[index] = G__OUTSIDE_STORAGE;
    return true;
  }
  newSlot(table, d.name, st, address, G__OUTSIDE_STORAGE, &index);
  return true;
}

// Slots of the global variable table.
long globalSlotCount() {
  long n = 0;
  for (const G__vartable* t = &G__globalvars; t; t = t->next) n += t->count;
  return n;
}

// A static member object just built is destroyed at the end of the run.
void recordStaticObject(int tag, const G__vartable* v, int index, const SlotType& st) {
  if (G__skipexec || !v->address[index] || v->address[index] == -1) return;
  G__staticobject o;
  o.tagnum = tag;
  o.serial = G__tagserial[tag];
  o.address = v->address[index];
  o.objecttag = st.tagnum;
  o.count = elementCount(st.dims);
  if (o.count <= 0) o.count = 1;
  o.globalsbefore = globalSlotCount();
  for (const G__staticobject& known : G__staticobjects())
    if (known.address == o.address) return;
  G__staticobjects().push_back(o);
}

// "int Class::member = value;": the definition of a static member gives its value.
bool defineStaticMember(const Spec& s, Declarator& d) {
  const size_t at = d.name.rfind("::");
  const int tag = G__lookuptagname(d.name.substr(0, at).c_str(), 0);
  if (tag < 0) return false;
  int index = 0;
  G__vartable* v = G__findmember(tag, d.name.substr(at + 2).c_str(), &index);
  if (!v || v->storage[index] != G__STATIC_STORAGE) {
    G__fprinterr(G__errstream, "Erreur: %s n'est pas un membre static", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  (void)s;
  SlotType st;
  st.letter = v->type[index];
  st.reftype = v->reftype[index];
  st.tagnum = v->tagnum[index];
  st.typenum = v->typenum[index];
  st.dims = v->dimcount[index] ? G__getbounds(v, index) : std::vector<int>();
  if (!v->address[index]) {
    // A member of its own class's type gets its storage here, the class now complete.
    if (!checkStorable(st, d.name)) return false;
    v->address[index] = allocate(elementCount(st.dims) * G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum),
                                 d.name);
    if (!v->address[index]) return false;
  }
  // The initial value is read in the class's scope: "int C::n = On;" names C::On.
  const int defining = G__definingtag, deftag = G__deftagnum;
  G__definingtag = G__deftagnum = tag;
  bool done;
  if (isClassObject(st) && !d.brace) {
    // An object member is built by its constructor: with the arguments given, from its
    // initialiser, or by the default constructor for each element.
    done = constructVariable(v, index, st, d) && (d.call || initialise(v, index, d));
  } else {
    if (d.call) {
      d.hasinit = true;
      d.init = d.calltext;
      d.call = false;
    }
    done = initialise(v, index, d);
  }
  G__definingtag = defining;
  G__deftagnum = deftag;
  if (done && isClassObject(st)) recordStaticObject(tag, v, index, st);
  return done;
}

bool declareVariable(const Spec& s, Declarator& d) {
  if (d.name.empty()) return true;
  if (d.name.find("::") != std::string::npos) return defineStaticMember(s, d);
  // A variable of a namespace body is a file-scope variable named after its namespace.
  if (!G__plocal && G__cppmode && G__namespacebody() >= 0) d.name = G__namespacename(G__namespacebody(), d.name.c_str());
  if (d.call && !(s.letter == 'u' && d.stars == 0 && d.dims.empty())) {
    // "int x(5)" initialises like "int x = 5".
    d.hasinit = true;
    d.init = d.calltext;
    d.call = false;
  }
  if (d.reference) return declareReference(typeOf(s, d), d);
  SlotType st = typeOf(s, d);
  if (!checkStorable(st, d.name)) return false;
  // The security level may forbid pointer variables, FILE pointers apart.
  if (G__isupperletter(st.letter) || st.reftype >= 2) {
    const bool filepointer = st.letter == 'E' && st.reftype == 0;
    if (G__securityrefuses(filepointer ? 0x200000 : 0x20000)) return false;
  }
  if (s.isextern && !d.hasinit) {
    // Declared elsewhere: an existing variable is used, else one is made. In a block the
    // name is the file-scope variable's, hiding a local of the same name around the block.
    int index = 0;
    const int hash = G__namehash(d.name.c_str());
    G__vartable* global = G__findvarbyhash(d.name.c_str(), hash, &G__globalvars, &index);
    if (global && G__plocal) {
      int local = 0;
      G__vartable* outer = G__findvarbyhash(d.name.c_str(), hash, G__plocal, &local);
      if (outer && !G__ininnermostscope(G__plocal, outer, local))
        newSlot(G__plocal, d.name, st, global->address[index], G__OUTSIDE_STORAGE, &local);
      return true;
    }
    if (global || G__findvarbyhash(d.name.c_str(), hash, G__plocal ? G__plocal : &G__globalvars, &index)) return true;
  }
  if (!sizeOpenBound(&st, d)) return false;
  const bool open = !st.dims.empty() && st.dims.front() == kOpenBound;
  const long bytes = elementCount(st.dims) * G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum);
  G__vartable* table = G__plocal ? G__plocal : &G__globalvars;
  const int hash = G__namehash(d.name.c_str());
  int index = 0;
  G__vartable* v = G__plocal ? G__findlocalvar(d.name.c_str(), hash, table, &index)
                             : G__findfilescopevar(d.name.c_str(), hash, s.isstatic, &index);
  if (v && G__plocal && !G__ininnermostscope(table, v, index)) v = nullptr;  // hides the outer one
  if (v) {
    if (!sameType(v, index, st)) {
      G__fprinterr(G__errstream, "Erreur: %s déjà déclaré avec un type différent", d.name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    if (v->storage[index] == G__STATIC_STORAGE && G__plocal) return true;  // a static local keeps its value
    if (isClassObject(st) && !G__skipexec && v->address[index]) {
      // Read again (a loop body): the object of the last pass goes before the new one.
      const long size = G__classes.size[st.tagnum];
      G__destructarray(st.tagnum, v->address[index], elementCount(st.dims));
      std::memset(reinterpret_cast<void*>(v->address[index]), 0, static_cast<size_t>(size * elementCount(st.dims)));
      if (!constructVariable(v, index, st, d) || !initialise(v, index, d)) {
        abandonObject(v, index, st);
        return false;
      }
      return true;
    }
    return initialise(v, index, d);
  }
  if (G__plocal && s.isstatic) {
    // Static local: global storage under the decorated name, made and initialised once.
    const std::string decorated = G__staticlocalname(d.name.c_str());
    int gi = 0;
    G__vartable* g = G__findvarbyhash(decorated.c_str(), G__namehash(decorated.c_str()), &G__globalvars, &gi);
    bool fresh = false;
    if (!g) {
      const long address = open ? 0 : allocate(bytes, d.name);
      if (!open && !address) return false;
      g = newSlot(&G__globalvars, decorated, st, address, G__PRERUNSTATIC, &gi);
      fresh = true;
    }
    SlotType local = st;
    local.dims = g->dimcount[gi] ? G__getbounds(g, gi) : std::vector<int>();
    G__vartable* lv = newSlot(G__plocal, d.name, local, g->address[gi], G__STATIC_STORAGE, &index);
    (void)lv;
    if (fresh && !constructVariable(g, gi, st, d)) return false;
    return fresh ? initialise(g, gi, d) : true;
  }
  long address = 0;
  if (!open) {
    address = allocate(bytes, d.name);
    if (!address) return false;
  }
  // A static at file scope belongs to its source file: the storage kind is the file's number.
  const int owner = !G__plocal && s.isstatic ? G__filestaticowner() : -1;
  v = newSlot(table, d.name, st, address, static_cast<short>(owner >= 0 ? owner : G__AUTO_STORAGE), &index);
  if (!constructVariable(v, index, st, d) || !initialise(v, index, d)) {
    abandonObject(v, index, st);
    return false;
  }
  return true;
}

// Copies one member of an anonymous union into the enclosing table at the given address
// or offset; the storage is the union's, never released through the copy.
void copyAnonymousMember(G__vartable* table, const G__vartable* v, int i, long address) {
  int index = 0;
  G__vartable* n = G__newvarslot(table, v->name[i], v->type[i], v->reftype[i], v->tagnum[i], v->typenum[i],
                                 v->constflags[i], address, G__OUTSIDE_STORAGE, &index);
  G__setbounds(n, index, v->dimcount[i] ? G__getbounds(v, i) : std::vector<int>());
  n->bitwidth[index] = v->bitwidth[i];
  if (v->bitwidth[i]) n->bounds[index][9] = v->bounds[i][9];
}

// The members of an anonymous union become names of the enclosing structure, function or
// file, sharing the storage of one hidden member or variable of the union's type.
bool addAnonymousUnion(const Spec& s, Context& ctx) {
  const int tag = s.tagnum;
  std::vector<std::pair<G__vartable*, int>> members;
  for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->name[i] && v->storage[i] != G__STATIC_STORAGE && std::strncmp(v->name[i], "G__pad", 6) != 0)
        members.emplace_back(v, i);
  if (members.empty()) return true;
  const std::string hidden = std::string("$anon_") + members.front().first->name[members.front().second];
  if (ctx.member) {
    for (const auto& m : members) {
      int existing = 0;
      if (G__findmember(ctx.tagnum, m.first->name[m.second], &existing)) {
        G__fprinterr(G__errstream, "Erreur: membre %s déjà déclaré", m.first->name[m.second]);
        G__genericerror(nullptr);
        return false;
      }
    }
    const long offset = G__placemember(ctx.layout, G__classes.size[tag], G__classalign(tag));
    G__vartable* table = G__classes.memvar[ctx.tagnum];
    SlotType st;
    st.letter = 'u';
    st.tagnum = tag;
    int index = 0;
    newSlot(table, hidden, st, offset, G__AUTO_STORAGE, &index);
    for (const auto& m : members) copyAnonymousMember(table, m.first, m.second, offset + m.first->address[m.second]);
    return true;
  }
  G__vartable* table = G__plocal ? G__plocal : &G__globalvars;
  const int hash = G__namehash(hidden.c_str());
  int index = 0;
  G__vartable* v = G__plocal ? G__findlocalvar(hidden.c_str(), hash, table, &index)
                             : G__findvarbyhash(hidden.c_str(), hash, table, &index);
  if (v && (!G__plocal || G__ininnermostscope(table, v, index))) return true;  // read again (a loop body)
  Spec union_ = s;
  union_.unnamedbody = false;
  Declarator d;
  d.name = hidden;
  if (!declareVariable(union_, d)) return false;
  v = G__plocal ? G__findlocalvar(hidden.c_str(), hash, table, &index)
                : G__findvarbyhash(hidden.c_str(), hash, table, &index);
  if (!v || !v->address[index]) return false;
  for (const auto& m : members) copyAnonymousMember(table, m.first, m.second, v->address[index] + m.first->address[m.second]);
  return true;
}

bool defineEnum(int tagnum, const std::string& body) {
  long value = -1;
  // In C++ the enumerators of a class body are static constants of the class.
  const int owner = G__definingtag;
  const bool member = G__cppmode && G__defstructmember && owner >= 0 && owner < G__classes.alltag &&
                      G__classes.type[owner] != 'n' && G__classes.type[owner] != 'e' && G__classes.memvar[owner];
  G__vartable* table = member ? G__classes.memvar[owner] : G__plocal ? G__plocal : &G__globalvars;
  for (const std::string& raw : splitTop(body, ',')) {
    std::string item = trim(raw);
    if (item.empty()) continue;
    size_t p = 0;
    std::string name = readName(item, &p);
    p = skipBlanks(item, p);
    if (name.empty() || (p < item.size() && item[p] != '=')) {
      G__syntaxerror(item.c_str());
      return false;
    }
    if (p < item.size()) {
      G__value v = G__getexpr(item.substr(p + 1).c_str());
      if (v.type == 0 || G__isfloatingvalue(v)) {
        G__syntaxerror(item.c_str());
        return false;
      }
      value = G__int(v);
    } else if (value == LONG_MAX) {
      G__fprinterr(G__errstream, "Erreur: constante entière trop grande");  // the next one has no value
      G__genericerror(nullptr);
      return false;
    } else {
      ++value;
    }
    SlotType st;
    st.letter = 'i';
    st.tagnum = tagnum;
    st.isconst = 1;
    int index = 0;
    G__vartable* v = member      ? G__findmember(owner, name.c_str(), &index)
                     : G__plocal ? G__findlocalvar(name.c_str(), G__namehash(name.c_str()), table, &index)
                                 : G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), table, &index);
    if (v && !member && G__plocal && !G__ininnermostscope(table, v, index)) v = nullptr;
    if (!v) {
      const long address = allocate(4, name);
      if (!address) return false;
      v = newSlot(table, name, st, address, member ? G__STATIC_STORAGE : G__AUTO_STORAGE, &index);
    }
    G__lvalue lv = slotLvalue(v, index, 0);
    G__storelvalue(lv, G__makeint('i', value), 1);
  }
  G__classes.size[tagnum] = 4;
  return true;
}

bool parseDeclarationText(const std::string& text, Context& ctx);

bool defineBody(int tagnum, int kind, const std::string& body) {
  G__classes.line[tagnum] = G__ifile.line;
  G__classes.filenum[tagnum] = G__ifile.fileindex;
  if (kind == 'e') return defineEnum(tagnum, body);
  G__memberlayout layout;
  layout.tagnum = tagnum;
  layout.isunion = kind == 'u';
  Context ctx;
  ctx.member = true;
  ctx.tagnum = tagnum;
  ctx.layout = &layout;
  const int saveddefining = G__definingtag, saveddef = G__deftagnum, savedmember = G__defstructmember;
  const int savedaccess = G__curaccess;
  G__curaccess = 1;  // a structure's members are public, also when it is declared in a class
  G__definingtag = tagnum;
  G__deftagnum = tagnum;
  G__defstructmember = 1;
  bool ok = true;
  for (const std::string& part : splitTop(body, ';')) {
    std::string statement = trim(part);
    if (statement.empty()) continue;
    if (!parseDeclarationText(statement, ctx)) {
      ok = false;
      break;
    }
  }
  G__definingtag = saveddefining;
  G__deftagnum = saveddef;
  G__defstructmember = savedmember;
  G__curaccess = savedaccess;
  G__finishlayout(&layout);
  return ok;
}

// A declaration without its ';': type specifier and declarators.
bool parseDeclarationText(const std::string& text, Context& ctx) {
  size_t p = 0;
  Spec s;
  if (!parseSpec(text, &p, &s)) {
    if (G__returnstate < 2 && !s.letter) G__syntaxerror(text.c_str());
    return false;
  }
  p = skipBlanks(text, p);
  if (p >= text.size()) {
    // "struct S {...};" or "struct S;". An anonymous union (or, inside a structure, an
    // anonymous structure) gives its members to the enclosing scope.
    if (s.unnamedbody && !ctx.istypedef && s.letter == 'u' && (ctx.member || G__classes.type[s.tagnum] == 'u'))
      return addAnonymousUnion(s, ctx);
    return true;
  }
  for (;;) {
    Declarator d;
    if (!parseDeclarator(text, &p, &d, ctx.member)) return false;
    if (d.call && (ctx.member || ctx.istypedef)) {
      G__limitationerror(("déclaration " + d.name + "(" + d.calltext + ")").c_str());
      return false;
    }
    bool ok;
    if (ctx.istypedef) ok = declareTypedef(s, d);
    else if (ctx.member) ok = declareMember(s, d, ctx);
    else ok = declareVariable(s, d);
    if (!ok || G__returnstate >= 2) return false;
    p = skipBlanks(text, p);
    if (p >= text.size()) return true;
    ++p;  // ','
  }
}

// The first declarator names a function: "type name(" not followed by a value.
// After "operator" at p: the operator's symbol up to its parameter list ("<<", "+=", "[]");
// empty for a form a function outside a class cannot take.
std::string operatorSymbol(const std::string& text, size_t* p) {
  size_t q = skipBlanks(text, *p);
  if (text.compare(q, 2, "[]") == 0) {
    *p = q + 2;
    return "[]";
  }
  // The allocation operators: "operator new", "operator delete[]".
  for (const char* word : {"new", "delete"}) {
    const size_t n = std::strlen(word);
    if (text.compare(q, n, word) == 0 && (q + n >= text.size() || !isNameChar(static_cast<unsigned char>(text[q + n])))) {
      size_t e = skipBlanks(text, q + n);
      std::string symbol = std::string(" ") + word;
      if (text.compare(e, 2, "[]") == 0) {
        symbol += "[]";
        e += 2;
      }
      *p = e;
      return symbol;
    }
  }
  size_t e = q;
  while (e < text.size() && std::strchr("+-*/%^&|~!=<>,", text[e])) ++e;
  if (e == q) return std::string();
  // The symbol is what the parameter list follows, or what a template-id follows in an
  // instance's name ("operator<<<int>(").
  for (size_t end = e; end > q; --end) {
    const size_t after = skipBlanks(text, end);
    if (after < text.size() && text[after] == '(') {
      *p = end;
      return text.substr(q, end - q);
    }
    if (end < text.size() && text[end] == '<') {
      const size_t close = G__templateargsend(text, end);
      if (close != std::string::npos && skipBlanks(text, close) < text.size() && text[skipBlanks(text, close)] == '(') {
        *p = close;
        return text.substr(q, close - q);
      }
    }
  }
  *p = e;
  return text.substr(q, e - q);
}

// Whether the word stands in the text before position end (not as part of a longer name).
bool hasWordBefore(const std::string& text, const char* word, size_t end) {
  const size_t n = std::strlen(word);
  for (size_t at = text.find(word); at != std::string::npos && at < end; at = text.find(word, at + 1))
    if ((at == 0 || !isNameChar(static_cast<unsigned char>(text[at - 1]))) &&
        (at + n >= text.size() || !isNameChar(static_cast<unsigned char>(text[at + n]))))
      return true;
  return false;
}

bool isFunctionHeader(const std::string& text, std::string* name, int* stars, bool* reference) {
  size_t p = 0;
  Spec s;
  const int savedtypes = G__typedefs.alltype;
  (void)savedtypes;
  p = 0;
  // Skip the specifier words without defining anything: a body stands in braces.
  for (;;) {
    p = skipBlanks(text, p);
    if (p < text.size() && text[p] == '{') {
      const size_t e = groupEnd(text, p);
      if (e == std::string::npos) return false;
      p = e;
      continue;
    }
    size_t r = p;
    std::string w = readName(text, &r);
    if (w.empty()) break;
    while (G__cppmode && text.compare(r, 2, "::") == 0) {
      // "std::ostream&", "N::C": a qualified type name.
      size_t after = r + 2;
      const std::string more = readName(text, &after);
      if (more.empty()) break;
      w += "::" + more;
      r = after;
    }
    bool type = isQualifierWord(w) || isFundamentalWord(w) || isTagWord(w) ||
                G__search_typename_exact(w.c_str(), -1) >= 0;
    if (!type && G__cppmode) {
      // A class name followed by a declarator names the result's type.
      const size_t q = skipBlanks(text, r);
      const int tag = G__lookuptagname(w.c_str(), 1);
      type = tag >= 0 && G__classes.type[tag] != 'n' && q < text.size() &&
             (isNameStart(static_cast<unsigned char>(text[q])) || text[q] == '*' || text[q] == '&');
    }
    if (!type) {
      // A tag name after struct/union/enum is part of the specifier.
      size_t back = p;
      while (back > 0 && text[back - 1] == ' ') --back;
      std::string before;
      size_t b = back;
      while (b > 0 && isNameChar(static_cast<unsigned char>(text[b - 1]))) --b;
      before = text.substr(b, back - b);
      if (!isTagWord(before)) break;
    }
    p = r;
  }
  *stars = 0;
  *reference = false;
  for (;;) {
    p = skipBlanks(text, p);
    if (p < text.size() && text[p] == '*') {
      ++*stars;
      ++p;
      continue;
    }
    if (G__cppmode && p < text.size() && text[p] == '&' && !*reference) {
      *reference = true;
      ++p;
      continue;
    }
    size_t r = p;
    if (readName(text, &r) == "const") {
      p = r;
      continue;
    }
    break;
  }
  *name = readName(text, &p);
  const bool member = name->size() > 10 && name->compare(name->size() - 10, 10, "::operator") == 0;
  if (G__cppmode && (*name == "operator" || member)) {
    // "T operator<<(ostream& os, const T& v)": an operator function; "V V::operator+(...)"
    // and "double& M::operator()(int i)": a member operator defined outside its class.
    const size_t q = skipBlanks(text, p);
    std::string symbol;
    if (member && text.compare(q, 2, "()") == 0 && skipBlanks(text, q + 2) < text.size() &&
        text[skipBlanks(text, q + 2)] == '(') {
      symbol = "()";
      p = q + 2;
    } else {
      symbol = operatorSymbol(text, &p);
    }
    if (symbol.empty()) return false;
    *name += symbol;
  }
  if (name->empty()) return false;
  p = skipBlanks(text, p);
  if (p >= text.size() || text[p] != '(') return false;
  const size_t q = skipBlanks(text, p + 1);
  if (q < text.size() && (std::isdigit(static_cast<unsigned char>(text[q])) || std::strchr("\"'.-+&(*!~", text[q])))
    return false;
  {
    // An operator word or a literal word begins a value, never a parameter: "T a(sizeof(double))".
    size_t r = q;
    const std::string first = readName(text, &r);
    for (const char* word : {"sizeof", "new", "this", "true", "false", "nullptr"})
      if (first == word) return false;
  }
  if (G__plocal && q < text.size() && text[q] != ')') {
    // Inside a body, "T x(a, b)" whose first argument is no type builds an object.
    size_t r = q;
    const std::string first = readName(text, &r);
    if (!first.empty() && !G__isdeclarationword(first.c_str())) return false;
  }
  return true;
}

// "type (*name(parameters))(pointed parameters)": a function returning a pointer to a
// function. Gives the name, the pointed function's parameter text and the specifier text.
bool isFunctionReturningPointer(const std::string& text, std::string* name, std::string* params, std::string* spec) {
  size_t open = text.find('(');
  if (open == std::string::npos) return false;
  size_t p = skipBlanks(text, open + 1);
  if (p >= text.size() || text[p] != '*') return false;
  p = skipBlanks(text, p + 1);
  *name = readName(text, &p);
  p = skipBlanks(text, p);
  if (name->empty() || p >= text.size() || text[p] != '(') return false;
  const size_t outer = groupEnd(text, open);
  if (outer == std::string::npos) return false;
  size_t q = skipBlanks(text, outer);
  if (q >= text.size() || text[q] != '(') return false;
  const size_t close = groupEnd(text, q);
  if (close == std::string::npos) return false;
  *params = trim(text.substr(q + 1, close - q - 2));
  *spec = text.substr(0, open);
  return true;
}

// "int (*f(void))[3]": a function returning a pointer to arrays.
bool isFunctionReturningRows(const std::string& text) {
  const size_t open = text.find('(');
  if (open == std::string::npos) return false;
  size_t p = skipBlanks(text, open + 1);
  if (p >= text.size() || text[p] != '*') return false;
  while (p < text.size() && (text[p] == '*' || text[p] == ' ')) ++p;
  if (readName(text, &p).empty()) return false;
  p = skipBlanks(text, p);
  if (p >= text.size() || text[p] != '(') return false;
  const size_t outer = groupEnd(text, open);
  if (outer == std::string::npos) return false;
  const size_t q = skipBlanks(text, outer);
  return q < text.size() && text[q] == '[';
}

}  // namespace

void G__setbounds(G__vartable* v, int i, const std::vector<int>& dims) {
  for (int k = 0; k < G__MAXVARDIM; ++k) v->bounds[i][k] = 0;
  const int n = static_cast<int>(dims.size());
  v->dimcount[i] = static_cast<short>(n);
  long stride = 1;
  for (int k = 1; k < n; ++k) stride *= dims[k];
  v->bounds[i][0] = static_cast<int>(stride);
  if (n == 0) {
    v->bounds[i][1] = 0;
  } else if (dims[0] == kOpenBound) {
    v->bounds[i][1] = kOpenLargest;
  } else {
    v->bounds[i][1] = static_cast<int>(stride * dims[0] - 1);
  }
  for (int k = 1; k < n && k + 1 < G__MAXVARDIM; ++k) v->bounds[i][k + 1] = dims[k];
  if (n + 1 < G__MAXVARDIM) v->bounds[i][n + 1] = 1;
}

std::vector<int> G__getbounds(const G__vartable* v, int i) {
  std::vector<int> dims;
  const int n = v->dimcount[i];
  if (n == 0) return dims;
  const int stride = v->bounds[i][0] > 0 ? v->bounds[i][0] : 1;
  dims.push_back(v->bounds[i][1] == kOpenLargest ? kOpenBound : (v->bounds[i][1] + 1) / stride);
  for (int k = 1; k < n && k + 1 < G__MAXVARDIM; ++k) dims.push_back(v->bounds[i][k + 1]);
  return dims;
}

std::vector<G__staticobject>& G__staticobjects() {
  static std::vector<G__staticobject> objects;
  return objects;
}

std::string G__staticlocalname(const char* name) {
  char buffer[G__ONELINE + 64];
  if (G__inmemberfunc && G__memberfunctag >= 0)
    std::snprintf(buffer, sizeof buffer, "%s\\%x\\%x\\%x", name, G__funcpage, G__curfuncindex, G__memberfunctag);
  else
    std::snprintf(buffer, sizeof buffer, "%s\\%x\\%x", name, G__funcpage, G__curfuncindex);
  return buffer;
}

void G__setdeclarationwords(int letter, int typenum, int tagnum, int reftype, int isconst, int isstatic) {
  G__curtypeletter = static_cast<char>(letter);
  G__curtypenum = typenum;
  G__curtagnum = tagnum;
  G__curreftype = reftype;
  G__curconst = static_cast<short>(isconst);
  G__staticalloc = isstatic ? 1 : 0;
}

void G__resetdeclarationwords() {
  G__curtypeletter = 'p';
  G__curtypenum = -1;
  G__curtagnum = -1;
  G__curreftype = 0;
  G__curconst = 0;
  G__staticalloc = 0;
}

int G__isdeclarationword(const char* word) {
  const std::string w = word;
  if (isFundamentalWord(w) || isTagWord(w) || w == "const" || w == "volatile" || w == "register" || w == "auto" ||
      w == "static" || w == "inline")
    return 1;
  // In a block, "extern int n;" declares the name of a file-scope variable there.
  if (w == "extern" && G__plocal) return 1;
  if (variableNamed(w)) return 0;
  if (G__search_typename_exact(w.c_str(), -1) >= 0) return 1;
  const int tag = G__lookuptagname(word, 1);
  return tag >= 0 && G__classes.type[tag] != 'n' ? 1 : 0;
}

namespace {

// Whether one declarator of a statement declares a function: a name followed by a
// parameter list (empty, "void", or starting with a type; in C, anything that does not
// start like a value).
bool isPrototypeDeclarator(const std::string& d) {
  size_t p = skipBlanks(d, 0);
  while (p < d.size() && (d[p] == '*' || d[p] == '&' || d[p] == ' ')) ++p;
  const std::string name = readName(d, &p);
  p = skipBlanks(d, p);
  if (name.empty() || p >= d.size() || d[p] != '(') return false;
  const size_t close = groupEnd(d, p);
  if (close == std::string::npos) return false;
  std::string inner = d.substr(p + 1, close - p - 2);
  const size_t a = inner.find_first_not_of(' ');
  inner = a == std::string::npos ? std::string() : inner.substr(a);
  if (inner.empty() || inner.compare(0, 4, "void") == 0 || inner.compare(0, 3, "...") == 0) return true;
  if (!G__cppmode) return !std::strchr("0123456789'\".-+*&", inner[0]);
  size_t w = 0;
  const std::string first = readName(inner, &w);
  return !first.empty() && (isQualifierWord(first) || isFundamentalWord(first) || isTagWord(first) ||
                            G__isknowntypename(first.c_str()) || G__search_typename_exact(first.c_str(), -1) >= 0 ||
                            (G__lookuptagname(first.c_str(), 1) >= 0 &&
                             G__classes.type[G__lookuptagname(first.c_str(), 1)] != 'n'));
}

// Whether a declaration whose first declarator is a variable declares a function after it.
bool hasPrototypeAfterVariable(const std::string& text) {
  size_t p = 0;
  Spec s;
  // Only the specifier's words are looked at: a body in it ("struct S {...} a, f();") is
  // left to the ordinary path.
  if (text.find('{') != std::string::npos) return false;
  if (!parseSpec(text, &p, &s)) return false;
  const std::vector<std::string> parts = splitTop(text.substr(p), ',');
  if (parts.size() < 2 || isPrototypeDeclarator(parts[0])) return false;
  for (size_t k = 1; k < parts.size(); ++k)
    if (isPrototypeDeclarator(parts[k])) return true;
  return false;
}

// The variables of a declaration that also declares functions, inside a function body:
// the declarators that are not prototypes are declared with the statement's specifier.
void declareVariablesBesidePrototypes(const std::string& text) {
  size_t p = 0;
  Spec s;
  if (!parseSpec(text, &p, &s)) return;
  std::string variables;
  for (const std::string& d : splitTop(text.substr(p), ','))
    if (!isPrototypeDeclarator(d)) variables += (variables.empty() ? "" : ",") + d;
  if (variables.empty()) return;
  Context ctx;
  parseDeclarationText(text.substr(0, p) + " " + variables, ctx);
}

}  // namespace

int G__listundefinedtype(const char* word) {
  const int tagnum = G__search_tagname(word, 'c');
  if (tagnum < 0) return -1;
  G__fprintf(G__undeftypefile, "class %s; /* %s %d */\n", word, G__stripfilename(G__ifile.name.c_str()).c_str(),
             G__ifile.line);
  G__fprintf(G__undeftypefile, "#pragma link off class %s;\n\n", word);
  std::fflush(G__undeftypefile);
  G__classes.globalcomp[tagnum] = 0;
  return tagnum;
}

// While the list of undefined types (-u) is open, an unknown name followed by a declarator
// at file or class scope is taken for a class declared elsewhere: it becomes a class of
// its own, and the list receives its declaration, left out of the dictionary.
static bool declareUndefinedType(const char* word) {
  if (!G__undeftypefile || !isNameStart(static_cast<unsigned char>(word[0]))) return false;
  for (const char* p = word; *p; ++p)
    if (!isNameChar(static_cast<unsigned char>(*p))) return false;
  if (G__curfuncindex != -1 && G__definingtag == -1) return false;
  if (variableNamed(word)) return false;
  const G__readposition start = G__storereadposition();
  const int c = G__fgetspace();
  G__restorereadposition(start);
  if (!(c == '*' || c == '&' || (c != EOF && isNameStart(c)))) return false;
  return G__listundefinedtype(word) >= 0;
}

int G__declarationstatement(const char* firstword) {
  if (!G__isdeclarationword(firstword) && !declareUndefinedType(firstword)) return 0;
  const std::string word = firstword;
  const bool keyword = isFundamentalWord(word) || isTagWord(word) || isQualifierWord(word);
  const G__readposition start = G__storereadposition();
  if (!keyword) {
    // A typedef or class name begins a declaration only when a declarator follows.
    int c = G__fgetspace();
    G__pushback(c);
    if (c == '(') {
      // "size_t (*f)(...)" declares a pointer to a function; "size_t(x)" converts.
      G__fgetc();
      c = G__fgetnonblank();
      G__restorereadposition(start);
      if (c != '*') return 0;
    } else if (!(c == '*' || c == '&' || (c != EOF && isNameStart(c)))) {
      return 0;
    }
  }
  std::string rest;
  const int stop = readRest(&rest);
  if (stop == EOF) {
    // The file ended inside the declaration (a list never closed, a literal never ended):
    // reported at the line where the declaration began.
    if (G__eofstate != 2 && !G__securityerror) {
      const int endline = G__ifile.line;
      G__ifile.line = start.line;
      G__unexpectedeof("G__declare");
      G__ifile.line = endline;
    }
    return 1;
  }
  const std::string written = word + " " + rest;
  // Macros inside the declaration ("int EMPTY x;", "CONST int k;", "int CONCAT(v, 1) = 7;")
  // are put in first: a macro call among the declarators is no function header.
  const std::string text = G__usesmacros(written) ? G__expandmacros(written) : written;
  if (!G__skipexec) {
    if (G__refuseconstructs(text)) return 1;
    // "= (type){...}": the brace after ')' opens a compound literal, not a function body.
    const size_t paren = text.find('(');
    const bool operatorfunction = G__cppmode && hasWordBefore(text, "operator", paren);
    if (stop == '{' && !operatorfunction && !splitTop(text, '=').empty() && splitTop(text, '=').size() > 1) {
      G__limitationerror("littéral composé (type){ ... }");
      return 1;
    }
  }
  std::string name;
  int stars = 0;
  bool reference = false;
  std::string pointedparams, spectext;
  if (!G__skipexec && isFunctionReturningRows(text)) {
    G__limitationerror("fonction renvoyant un pointeur sur tableau");
    if (stop == '{') G__fignorestream("}");
    return 1;
  }
  if (!G__plocal && !G__skipexec && isFunctionReturningPointer(text, &name, &pointedparams, &spectext)) {
    size_t p = 0;
    Spec s;
    if (!parseSpec(spectext, &p, &s)) {
      if (stop == '{') G__fignorestream("}");
      return 1;
    }
    Declarator d;
    d.funcptr = true;
    d.innerstars = 1;
    d.params = pointedparams;
    const SlotType st = typeOf(s, d);
    // The input goes to the '(' after the name: past the first '(' and the one after it.
    G__restorereadposition(start);
    if (G__fignorestream("(") != '(') return 1;
    const long outer = G__ifile.stream ? G__srctell(G__ifile.stream) : 0;
    if (G__fignorestream("(") != '(') return 1;
    G__setdeclarationwords(st.letter, st.typenum, -1, 0, 0, s.isstatic);
    char buffer[G__LONGLINE];
    std::snprintf(buffer, sizeof buffer, "%s(", name.c_str());
    G__parsefunctionheader(buffer);
    G__resetdeclarationwords();
    // A call reads the parameters again from just inside the outer parentheses, so that
    // its way to the body passes the pointed function's parameter list too.
    const int hash = G__namehash(name.c_str());
    for (G__functable* t = G__pifunc ? G__pifunc : &G__globalfuncs; t; t = t->next)
      for (int i = 0; i < t->funccount; ++i)
        if (t->hash[i] == hash && t->name[i] && name == t->name[i] && t->entryref[i]->impl &&
            t->entryref[i]->filenum == G__ifile.fileindex)
          t->entryref[i]->filepos = outer;
    return 1;
  }
  const bool header = isFunctionHeader(text, &name, &stars, &reference);
  if (stop == '{' || header) {
    if (name.empty()) {
      G__syntaxerror(text.c_str());
      if (stop == '{') G__fignorestream("}");
      return 1;
    }
    if (G__skipexec || G__plocal) {
      // A prototype inside a function body declares nothing new; a body is skipped. The
      // variables declared beside it ("int h(int), z = 2;") are declared.
      if (stop == '{') G__fignorestream("}");
      else if (!G__skipexec) declareVariablesBesidePrototypes(text);
      return 1;
    }
    size_t p = 0;
    Spec s;
    if (!parseSpec(text, &p, &s)) {
      if (stop == '{') G__fignorestream("}");
      return 1;
    }
    const std::string specifier = text.substr(0, p);
    G__restorereadposition(start);
    if (G__fignorestream("(") != '(') return 1;
    int letter = s.letter, reftype = s.reftype;
    G__addpointerlevels(&letter, &reftype, stars);
    reftype = G__refkind(reftype, reference);
    G__setdeclarationwords(letter, stars ? -1 : s.typenum, s.tagnum, reftype, s.isconst, s.isstatic);
    std::string header = name + "(";
    char buffer[G__LONGLINE];
    std::snprintf(buffer, sizeof buffer, "%s", header.c_str());
    G__parsefunctionheader(buffer);
    // "int f(int), g(double);": each further declarator declares a function of the same
    // specifier.
    while (G__ifile.stream && G__srctell(G__ifile.stream) > 0 && G__returnstate < 2) {
      G__srcseek(G__ifile.stream, G__srctell(G__ifile.stream) - 1);
      if (G__srcgetc(G__ifile.stream) != ',') break;
      int more = 0;
      int c = G__fgetspace();
      while (c == '*') {
        ++more;
        c = G__fgetspace();
      }
      G__pushback(c);
      char next[G__ONELINE];
      c = G__fgetname(next, sizeof next, "(;,");
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        c = G__fgetspace();
        if (c != '(') G__pushback(c), c = ' ';
      }
      if (c != '(' || !next[0]) {
        // A variable among the functions: it goes up to the next ',' or ';' outside
        // brackets, and is declared with the statement's specifier.
        std::string declarator = std::string(static_cast<size_t>(more), '*') + next;
        if (c != ',' && c != ';') {
          char tail[G__LONGLINE];
          c = G__fgetstream(tail, sizeof tail, ",;");
          declarator += std::string(" ") + tail;
        }
        G__resetdeclarationwords();
        if (!next[0]) {
          G__syntaxerror(declarator.c_str());
          if (c != ';') G__fignorestream(";");
          break;
        }
        Context ctx;
        parseDeclarationText(specifier + " " + declarator, ctx);
        if (c != ',') break;
        continue;
      }
      int nextletter = s.letter, nextreftype = s.reftype;
      G__addpointerlevels(&nextletter, &nextreftype, more);
      G__setdeclarationwords(nextletter, more ? -1 : s.typenum, s.tagnum, nextreftype, s.isconst, s.isstatic);
      std::snprintf(buffer, sizeof buffer, "%s(", next);
      G__parsefunctionheader(buffer);
    }
    G__resetdeclarationwords();
    return 1;
  }
  if (stop == '}') {
    G__missingsemicolonerror(written.c_str());
    return 1;
  }
  if (G__skipexec) return 1;
  if (stop == ';' && text.find('(') != std::string::npos && text.find(',') != std::string::npos &&
      hasPrototypeAfterVariable(text)) {
    // "char name[8], initial(const char*);": the prototypes after a variable declare
    // functions that their definitions or libraries give; the variables are declared.
    declareVariablesBesidePrototypes(text);
    return 1;
  }
  Context ctx;
  parseDeclarationText(text, ctx);
  return 1;
}

int G__typedefstatement() {
  std::string rest;
  const int stop = readRest(&rest);
  if (stop != ';') {
    G__missingsemicolonerror(("typedef " + rest).c_str());
    if (stop == '{') G__fignorestream("}");
    return 0;
  }
  if (G__plocal && G__skipexec) return 1;
  if (G__plocal) {
    G__fprinterr(G__errstream, "Limitation: 'typedef' sur fonction non autorisé");
    G__printlinenum();
  }
  Context ctx;
  ctx.istypedef = true;
  const int before = G__typedefs.alltype;
  if (!parseDeclarationText(G__usesmacros(rest) ? G__expandmacros(rest) : rest, ctx)) return 0;
  // With comments kept (+V), the typedef just entered takes the comment after it.
  if (G__keepcomments && G__typedefs.alltype > before) G__findtrailingcomment(&G__typedefs.comment[G__typedefs.alltype - 1]);
  return 1;
}

long G__sizeoftypetext(const char* text) {
  const std::string t = trim(text);
  size_t p = 0;
  std::string first = readName(t, &p);
  if (first.empty() || !G__isdeclarationword(first.c_str())) return -1;
  p = 0;
  Spec s;
  const int savederror = G__errorsilent;
  if (!parseSpec(t, &p, &s)) return -1;
  G__errorsilent = savederror;
  Declarator d;
  p = skipPointerPrefix(t, p, &d.stars);
  while (p < t.size() && t[p] == '[') {
    const size_t end = groupEnd(t, p);
    if (end == std::string::npos) return -1;
    long n = 0;
    if (!evalInteger(t.substr(p + 1, end - p - 2), &n) || n <= 0) return -2;
    d.dims.push_back(static_cast<int>(n));
    p = skipBlanks(t, end);
  }
  if (skipBlanks(t, p) < t.size()) return -1;
  SlotType st = typeOf(s, d);
  if (!G__isupperletter(st.letter) && st.reftype < 2 && (st.letter == 'y' || st.letter == 'e')) return -1;
  return elementCount(st.dims) * G__elementsize(st.letter, st.reftype, st.tagnum, st.typenum);
}

long G__sizeofdeclared(const char* text) {
  const std::string t = trim(text);
  if (t.empty()) return -1;
  int letter = 0, reftype = 0, tagnum = -1, typenum = -1;
  if (t.find("(*") != std::string::npos && G__rowpointertypetext(t.c_str(), &letter, &reftype, &tagnum, &typenum))
    return static_cast<long>(sizeof(void*));
  const long typesize = G__sizeoftypetext(t.c_str());
  if (typesize != -1) return typesize;
  if (t[0] == '"') {
    G__value v = G__getexpr(t.c_str());
    if (v.type == 'C' && v.obj.i) return static_cast<long>(std::strlen(reinterpret_cast<const char*>(v.obj.i))) + 1;
    return -1;
  }
  if (t[0] == '*')
    if (const long size = G__sizeofdereferenced(t.c_str())) return size;
  if (G__accesschainlength(t.c_str()) != t.size()) return -1;
  G__lvalue lv;
  const int resolved = G__resolveaccess(t.c_str(), &lv, 1);
  if (resolved == 0) return -1;
  if (resolved < 0) return -2;
  return G__sizeoflvalue(lv);
}

bool G__declaretext(const char* text) {
  Context ctx;
  return parseDeclarationText(text, ctx);
}

bool G__declaremembertext(const char* text, int tagnum, G__memberlayout* layout) {
  Context ctx;
  ctx.member = true;
  ctx.tagnum = tagnum;
  ctx.layout = layout;
  const std::string t = trim(text);
  if (t.compare(0, 8, "typedef ") == 0) {
    Context td;
    td.istypedef = true;
    return parseDeclarationText(t.substr(8), td);
  }
  return parseDeclarationText(t, ctx);
}

bool G__parsetypetext(const char* text, G__typedesc* out) {
  const std::string t = trim(text);
  size_t p = 0;
  Spec s;
  const int silent = G__errorsilent;
  G__errorsilent = 1;
  const bool ok = parseSpec(t, &p, &s);
  G__errorsilent = silent;
  if (!ok) return false;
  int stars = 0;
  bool reference = false;
  for (;;) {
    p = skipBlanks(t, p);
    if (p < t.size() && t[p] == '*') {
      ++stars;
      ++p;
      continue;
    }
    if (p < t.size() && t[p] == '&') {
      reference = true;
      ++p;
      continue;
    }
    size_t r = p;
    const std::string w = readName(t, &r);
    if (w == "const" || w == "volatile") {
      p = r;
      continue;
    }
    break;
  }
  if (skipBlanks(t, p) < t.size()) return false;
  out->letter = s.letter;
  out->reftype = s.reftype;
  G__addpointerlevels(&out->letter, &out->reftype, stars);
  out->tagnum = s.tagnum;
  out->typenum = stars ? -1 : s.typenum;
  out->isconst = s.isconst;
  out->reference = reference;
  out->isstatic = s.isstatic;
  return true;
}
