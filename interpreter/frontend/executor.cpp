// The statement executor.
#include "frontend/executor.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "exec/functable.h"
#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "storage/typedefs.h"
#include "storage/typewords.h"
#include "storage/variables.h"

namespace {

bool isIdentChar(int c) { return c != EOF && (std::isalnum(c) || c == '_' || c == '$' || c >= 0x80); }

// Next character that is not a blank or inside a comment; EOF at the end. '#' is returned.
int nextChar() {
  for (;;) {
    int c = G__fgetc();
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') continue;
    if (c == '/') {
      int d = G__fgetc();
      if (d == '*') {
        if (G__skipcomment() < 0) return EOF;
        continue;
      }
      if (d == '/') {
        if (G__skipline() == EOF) return EOF;
        continue;
      }
      G__pushback(d);
    }
    return c;
  }
}

// Reads an identifier that starts with c.
std::string readWord(int c) {
  std::string w;
  while (isIdentChar(c)) {
    if (w.size() < G__ONELINE - 1) w.push_back(static_cast<char>(c));
    c = G__fgetc();
  }
  G__pushback(c);
  if (w.size() >= G__ONELINE - 1) {
    G__fprinterr(G__errstream, "Limitation: Nom trop long %.40s...", w.c_str());
    G__genericerror(nullptr);
  }
  return w;
}

bool isControlWord(const std::string& w) {
  static const char* const words[] = {"if",    "else",   "for",      "while",    "do",       "switch", "case",
                                      "default", "goto", "break",    "continue", "try",      "catch",  "throw",
                                      "class", "struct", "union",    "enum",     "namespace", "template",
                                      "using", "new",    "delete",   "operator", "friend",   "virtual", "public",
                                      "private", "protected", "sizeof_never"};
  for (const char* k : words)
    if (w == k) return true;
  return false;
}

// Reads the rest of a statement up to ';' (blanks kept as one) after the given start.
bool readStatementText(const std::string& start, std::string* out) {
  char rest[G__LONGLINE];
  int c = G__fgetstream_spaces(rest, sizeof rest, ";");
  if (c != ';') return false;
  *out = start.empty() ? rest : start + (rest[0] && start.back() != ' ' ? " " : "") + rest;
  if (out->size() >= G__LONGLINE) {
    G__genericerror("Limitation: Statement too long");
    G__securityerror = 2;
    return false;
  }
  return true;
}

G__value evalStatement(const std::string& text) {
  if (G__skipexec) return G__nullvalue;
  return G__getexpr(text.c_str());
}

// typedef type-words [*...] name ;
void parseTypedef() {
  std::vector<std::string> words;
  std::string name;
  int stars = 0;
  for (;;) {
    int c = nextChar();
    if (c == EOF) return;
    if (c == '*') {
      ++stars;
      continue;
    }
    if (c == ';') break;
    if (!isIdentChar(c)) {
      G__limitationerror("typedef");
      G__fignorestream(";");
      return;
    }
    std::string w = readWord(c);
    if (!name.empty()) words.push_back(name);
    name = w;
  }
  if (name.empty() || words.empty() || words.front() == "struct" || words.front() == "union" || words.front() == "enum") {
    G__limitationerror("typedef");
    return;
  }
  G__typespec spec = G__typefromwords(words);
  if (!spec.letter) {
    G__limitationerror(("typedef " + name).c_str());
    return;
  }
  int letter = spec.letter, reftype = spec.reftype;
  G__addpointerlevels(&letter, &reftype, stars);
  G__newtypedef(name.c_str(), letter, reftype, spec.isconst);
}

// Declares the variables of a declaration whose type words were read; returns at ';'.
// A declarator followed by '(' at file scope is a function header.
void declare(const std::vector<std::string>& typewords, bool isstatic) {
  G__typespec spec = G__typefromwords(typewords);
  if (!spec.letter) {
    G__syntaxerror(typewords.back().c_str());
    G__fignorestream(";");
    return;
  }
  for (;;) {
    int stars = 0;
    int isconstpointer = 0;
    int c = nextChar();
    while (c == '*' || c == '&') {
      if (c == '&') {
        G__limitationerror("référence");
        G__fignorestream(";");
        return;
      }
      ++stars;
      c = nextChar();
      if (isIdentChar(c)) {
        std::string w = readWord(c);
        if (w == "const") {
          isconstpointer = 4;
          c = nextChar();
        } else {
          // Put the word back by reading it again from its start.
          for (size_t i = w.size(); i > 0; --i) G__pushback(w[i - 1]);
          c = G__fgetc();
        }
      }
    }
    if (!isIdentChar(c) || std::isdigit(c)) {
      G__syntaxerror("déclaration sans nom");
      G__fignorestream(";");
      return;
    }
    std::string name = readWord(c);
    int letter = spec.letter, reftype = spec.reftype;
    G__addpointerlevels(&letter, &reftype, stars);
    c = nextChar();
    if (c == '(') {
      if (G__plocal) {
        // A prototype inside a function body declares nothing new here.
        G__fignorestream(";");
        return;
      }
      G__curtypeletter = static_cast<char>(letter);
      G__curtypenum = spec.typenum;
      G__curtagnum = -1;
      G__curreftype = reftype;
      G__curconst = static_cast<short>(spec.isconst | isconstpointer);
      G__staticalloc = isstatic ? 1 : 0;
      std::string header = name + "(";
      char buf[G__LONGLINE];
      std::snprintf(buf, sizeof buf, "%s", header.c_str());
      G__parsefunctionheader(buf);
      G__curtypeletter = 'p';
      G__curtypenum = -1;
      G__curreftype = 0;
      G__curconst = 0;
      G__staticalloc = 0;
      return;
    }
    if (c == '[') {
      G__limitationerror("tableau");
      G__fignorestream(";");
      return;
    }
    if (spec.letter == 'y' && !G__isupperletter(letter)) {
      G__fprinterr(G__errstream, "Erreur: variable %s de type void", name.c_str());
      G__genericerror(nullptr);
      G__fignorestream(";");
      return;
    }
    int index = 0;
    G__vartable* table = G__plocal ? G__plocal : &G__globalvars;
    G__vartable* block = G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), table, &index);
    if (block && !G__plocal && G__loadingpass) {
      // A second declaration of a global keeps the first variable.
    } else if (block && G__plocal) {
      G__fprinterr(G__errstream, "Erreur: %s déjà déclarée", name.c_str());
      G__genericerror(nullptr);
      G__fignorestream(";");
      return;
    } else {
      G__curtypeletter = static_cast<char>(letter);
      G__curtypenum = spec.typenum;
      G__curtagnum = -1;
      G__curreftype = reftype;
      G__curconst = static_cast<short>(spec.isconst | isconstpointer);
      G__staticalloc = isstatic ? 1 : 0;
      block = G__addvariable(name.c_str(), table, &index);
      G__curtypeletter = 'p';
      G__curtypenum = -1;
      G__curreftype = 0;
      G__curconst = 0;
      G__staticalloc = 0;
      if (!block) {
        G__fignorestream(";");
        return;
      }
    }
    if (c == '=') {
      char init[G__LONGLINE];
      c = G__fgetstream_spaces(init, sizeof init, ",;");
      if (c == EOF) return;
      if (!G__skipexec) {
        G__value v = G__getexpr(init);
        if (G__returnstate >= 4) {
          if (c != ';') G__fignorestream(";");
          return;
        }
        if (v.type) G__storevar(block, index, G__convertvaluetype(v, letter, reftype));
      }
    }
    if (c == ';') return;
    if (c != ',') {
      G__missingsemicolonerror(name.c_str());
      G__fignorestream(";");
      return;
    }
  }
}

}  // namespace

G__value G__exec_statement(G__value* result) {
  int depth = G__enterinblock;
  G__enterinblock = 0;
  G__value last = G__nullvalue;
  for (;;) {
    if (G__returnstate >= 2) return G__nullvalue;
    if (G__returnstate == 1) return *result;
    int c = nextChar();
    if (c == EOF) {
      if (G__eofstate == 2) return G__nullvalue;
      G__unrecognizedtext("", depth, 0, 0);
      return G__nullvalue;
    }
    if (c == '#') {
      char word[G__ONELINE];
      int stop = G__fgetname(word, sizeof word, "\n\r");
      G__execdirective(word, stop);
      if (G__returnstate >= 4 || G__eofstate) return G__nullvalue;
      continue;
    }
    if (c == '{') {
      ++depth;
      continue;
    }
    if (c == '}') {
      if (--depth <= 0) {
        if (depth < 0) G__syntaxerror("}");
        *result = last;
        return last;
      }
      continue;
    }
    if (c == ';') {
      if (depth == 0) {
        *result = last;
        return last;
      }
      continue;
    }
    std::string statement;
    if (isIdentChar(c) && !std::isdigit(c)) {
      std::string word = readWord(c);
      if (word == "return") {
        std::string text;
        if (!readStatementText("", &text)) return G__nullvalue;
        if (!G__skipexec) {
          *result = text.empty() ? G__nullvalue : G__getexpr(text.c_str());
          if (G__returnstate < 2) G__returnstate = 1;
          return *result;
        }
        if (depth == 0) return G__nullvalue;
        continue;
      }
      if (word == "typedef") {
        parseTypedef();
        if (depth == 0) return G__nullvalue;
        continue;
      }
      if (word == "extern" || word == "EXTERN") {
        int a = 0, b = 0;
        G__handleextern(&a, &b, 0);
        if (depth == 0) return G__nullvalue;
        continue;
      }
      if (isControlWord(word)) {
        G__limitationerror(word.c_str());
        return G__nullvalue;
      }
      bool isstatic = false;
      if (word == "static" || word == "inline") {
        if (word == "static" && G__plocal) {
          G__limitationerror("static local");
          return G__nullvalue;
        }
        isstatic = word == "static";
        c = nextChar();
        word = isIdentChar(c) ? readWord(c) : std::string();
      }
      if (G__isfundamentaltypeword(word)) {
        std::vector<std::string> typewords{word};
        for (;;) {
          c = nextChar();
          if (!isIdentChar(c)) {
            G__pushback(c);
            break;
          }
          std::string next = readWord(c);
          if (!G__isfundamentaltypeword(next) || G__search_typename_exact(next.c_str(), -1) >= 0) {
            // The declarator's name: read it again in the declaration.
            for (size_t i = next.size(); i > 0; --i) G__pushback(next[i - 1]);
            break;
          }
          typewords.push_back(next);
        }
        declare(typewords, isstatic);
        if (depth == 0) return G__nullvalue;
        continue;
      }
      statement = word;
    } else {
      G__pushback(c);
    }
    std::string text;
    if (!readStatementText(statement, &text)) return G__nullvalue;
    last = evalStatement(text);
    if (depth == 0) {
      *result = last;
      return last;
    }
  }
}
