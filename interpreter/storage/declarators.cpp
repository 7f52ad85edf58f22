// Reading declarations: the rest of a declaration statement read as text, its type
// specifier (with the bodies of the structures, unions and enumerations it defines), its
// declarators, and the headers that declare a function rather than a variable.
#include "storage/declare.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <unordered_map>

#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/reader_position.h"
#include "frontend/state.h"
#include "storage/classes.h"
#include "storage/templates.h"
#include "storage/typewords.h"
#include "storage/variables.h"
#include "storage/declare_internal.h"

using namespace declare_internal;

namespace declare_internal {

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

bool variableNamed(const std::string& w) {
  int index = 0;
  const int hash = G__namehash(w.c_str());
  if (G__plocal && G__findlocalvar(w.c_str(), hash, G__plocal, &index)) return true;
  return G__findvarbyhash(w.c_str(), hash, &G__globalvars, &index) != nullptr;
}

}  // namespace declare_internal

namespace {

// Where an unnamed structure's declaration lies (its file, the place read in it, the body's
// place in the declaration and the structure being defined) with its body's text: members
// of one structure are read from one place, so their unnamed types are told apart by their
// bodies. Empty for a text not read from a file.
std::string unnamedPlace(const std::string& t, size_t at) {
  if (!G__ifile.stream || G__ifile.fileindex < 0) return std::string();
  const size_t end = groupEnd(t, at);
  return std::to_string(G__ifile.fileindex) + ":" + std::to_string(G__storereadposition().filepos) + ":" +
         std::to_string(at) + ":" + std::to_string(G__definingtag) + ":" +
         (end == std::string::npos ? std::string() : t.substr(at, end - at));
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
  const std::string place = s->unnamedbody ? unnamedPlace(t, *p) : std::string();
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

}  // namespace

namespace declare_internal {

bool parseSpec(const std::string& t, size_t* p, Spec* s) {
  std::vector<std::string> words;
  bool typed = false;  // a typedef or tag gave the type
  for (;;) {
    size_t q = skipBlanks(t, *p);
    size_t r = q;
    std::string w = readName(t, &r);
    if (w.empty()) break;
    if (isQualifierWord(w)) {
      if (w == "const") {
        s->isconst |= 1;
        s->constword = true;
      }
      else if (w == "static") s->isstatic = true;
      else if (w == "extern") s->isextern = true;
      else if (w == "mutable") s->ismutable = true;
      *p = r;
      continue;
    }
    if (w == "typename" && G__cppmode && !typed && words.empty()) {
      // "typename A<int>::t": the qualified name after it is the type, as it stands.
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
        s->typedefconst = G__typedefs.isconst[typenum];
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

}  // namespace declare_internal

namespace {

// A bound in brackets at t[*p]; *p moves past it. open: the first bound may be left out
// ("(*ops[])(long)"), the initialiser then giving it.
bool readBound(const std::string& t, size_t* p, const std::string& name, std::vector<int>* dims, bool open = false) {
  const size_t end = groupEnd(t, *p);
  if (end == std::string::npos) {
    G__syntaxerror(t.c_str());
    return false;
  }
  const std::string bound = trim(t.substr(*p + 1, end - *p - 2));
  if (bound.empty() && open) {
    if (!dims->empty()) {
      G__fprinterr(G__errstream, "Erreur: Seule la première dimension de %s peut être omise", name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    dims->push_back(kOpenBound);
    *p = skipBlanks(t, end);
    return true;
  }
  long n = 0;
  if (!evalInteger(bound, &n)) return false;
  if (n <= 0 || n > INT_MAX) {
    G__fprinterr(G__errstream, "Erreur: Dimension de tableau incorrecte %s[%ld]", name.c_str(), n);
    G__genericerror(nullptr);
    return false;
  }
  dims->push_back(static_cast<int>(n));
  *p = skipBlanks(t, end);
  return true;
}

}  // namespace

namespace declare_internal {

// Skips the pointer part of a declarator at t[p]: its stars and the const or volatile
// words between them. Adds the stars to *stars; returns the position of what follows.
// *constpointer (when given) is 4 when "const" follows the last star: the declared
// pointer itself cannot be assigned.
size_t skipPointerPrefix(const std::string& t, size_t p, int* stars, int* constpointer) {
  for (;;) {
    p = skipBlanks(t, p);
    if (p < t.size() && t[p] == '*') {
      ++*stars;
      if (constpointer) *constpointer = 0;
      ++p;
      continue;
    }
    size_t r = p;
    const std::string w = readName(t, &r);
    if (w != "const" && w != "volatile") return p;
    if (w == "const" && constpointer && *stars) *constpointer = 4;
    p = r;
  }
}

}  // namespace declare_internal

namespace {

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
  int innerconst = 0;
  q = skipPointerPrefix(inner, q, &innerstars, &innerconst);
  if (innerstars == 0) {
    const size_t after = memberPointerPrefix(inner, q, &d->memberclass);
    if (after != std::string::npos) {
      q = skipPointerPrefix(inner, after, &innerstars, &innerconst);
      ++innerstars;
    }
  }
  q = skipBlanks(inner, q);
  if (q < inner.size() && inner[q] == '(' && innerstars && d->memberclass < 0) {
    // "(*(*name)(params))(resultparams)": a pointer to a function whose result is a
    // pointer to a function taking resultparams.
    Declarator pointed;
    if (!parseParenthesised(inner, &q, &pointed)) return false;
    *p = skipBlanks(t, end);
    if (!pointed.funcptr || pointed.resultstars || pointed.memberclass >= 0 || skipBlanks(inner, q) < inner.size() ||
        *p >= t.size() || t[*p] != '(') {
      G__limitationerror(("déclarateur (" + inner + ")").c_str());
      return false;
    }
    const size_t close = groupEnd(t, *p);
    if (close == std::string::npos) {
      G__syntaxerror(t.c_str());
      return false;
    }
    d->name = pointed.name;
    d->dims = pointed.dims;
    d->funcptr = true;
    d->innerstars = pointed.innerstars;
    d->constpointer = pointed.constpointer;
    d->params = pointed.params;
    d->resultstars = innerstars;
    d->resultparams = trim(t.substr(*p + 1, close - *p - 2));
    *p = skipBlanks(t, close);
    return true;
  }
  d->name = readName(inner, &q);
  q = skipBlanks(inner, q);
  while (q < inner.size() && inner[q] == '[')
    if (!readBound(inner, &q, d->name, &d->dims, true)) return false;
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
    d->constpointer = innerconst;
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
    d->constpointer = innerconst;
    return true;
  }
  d->stars += innerstars;
  if (innerstars) d->constpointer = innerconst;
  return true;
}

}  // namespace

namespace declare_internal {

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

}  // namespace declare_internal

namespace {

// ---- Function headers ---------------------------------------------------------------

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

}  // namespace

namespace {

// Whether the text at q begins with a type name followed by a parenthesis that holds a
// value, not a declarator: "Point(0, 0)", "Outer::In(x + 1)" build a temporary, so the
// list they begin passes arguments. "Point()", "Point(x)" and "Point(*p)" stay parameters,
// as C++ reads them.
bool startsWithFunctionalCast(const std::string& text, size_t q) {
  size_t r = q;
  std::string first = readName(text, &r);
  while (!first.empty() && text.compare(r, 2, "::") == 0) {
    size_t after = r + 2;
    const std::string more = readName(text, &after);
    if (more.empty()) break;
    first += "::" + more;
    r = after;
  }
  if (first.empty()) return false;
  const int tag = G__lookuptagname(first.c_str(), 1);
  const bool type = isFundamentalWord(first) || G__search_typename_exact(first.c_str(), -1) >= 0 ||
                    (tag >= 0 && G__classes.type[tag] != 'n');
  if (!type) return false;
  const size_t open = skipBlanks(text, r);
  if (open >= text.size() || text[open] != '(') return false;
  const size_t inside = skipBlanks(text, open + 1);
  if (inside >= text.size() || text[inside] == ')' || text[inside] == '*' || text[inside] == '&') return false;
  size_t e = inside;
  const std::string word = readName(text, &e);
  // A parenthesised name alone declares a parameter of that name.
  if (!word.empty() && !G__isdeclarationword(word.c_str()) && skipBlanks(text, e) < text.size() &&
      text[skipBlanks(text, e)] == ')')
    return false;
  // "int (int)", "Point (const Point&)": a parameter that is itself a function's type.
  if (!word.empty() && G__isdeclarationword(word.c_str())) return false;
  return true;
}

}  // namespace

namespace declare_internal {

// Whether the word stands in the text before position end (not as part of a longer name).
bool hasWordBefore(const std::string& text, const char* word, size_t end) {
  const size_t n = std::strlen(word);
  for (size_t at = text.find(word); at != std::string::npos && at < end; at = text.find(word, at + 1))
    if ((at == 0 || !isNameChar(static_cast<unsigned char>(text[at - 1]))) &&
        (at + n >= text.size() || !isNameChar(static_cast<unsigned char>(text[at + n]))))
      return true;
  return false;
}

// The first declarator names a function: "type name(" not followed by a value.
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
  if (G__cppmode) {
    // Any argument that is a value ("Circle c(Point(n), 3)") makes the list one of values.
    // (A list with template arguments is left alone: their commas do not part arguments.)
    const size_t close = groupEnd(text, p);
    const std::string list = close != std::string::npos ? text.substr(p + 1, close - p - 2) : std::string();
    if (list.find('<') == std::string::npos) {
      for (const std::string& arg : splitTop(list, ',')) {
        const size_t a = skipBlanks(arg, 0);
        if (arg.compare(a, 3, "...") == 0) continue;
        if (a < arg.size() && (std::isdigit(static_cast<unsigned char>(arg[a])) || std::strchr("\"'.-+!~&*", arg[a])))
          return false;
        if (startsWithFunctionalCast(arg, a)) return false;
        size_t r = a;
        const std::string first = readName(arg, &r);
        // A name that is no type: in a body, or a variable's name anywhere.
        if (!first.empty() && !G__isdeclarationword(first.c_str()) && (G__plocal || variableNamed(first))) return false;
      }
    }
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
// function (or to a pointer to one, with more stars). Gives the name, the pointed
// function's parameter text, the specifier text and the count of stars.
bool isFunctionReturningPointer(const std::string& text, std::string* name, std::string* params, std::string* spec,
                                int* stars) {
  size_t open = text.find('(');
  if (open == std::string::npos) return false;
  size_t p = skipBlanks(text, open + 1);
  if (p >= text.size() || text[p] != '*') return false;
  // "(*f(int))", "(**f(int))", "(*const *f(int))": the stars of the pointer returned.
  *stars = 0;
  p = skipPointerPrefix(text, p, stars);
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

}  // namespace declare_internal
