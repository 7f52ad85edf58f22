// The statement executor.
#include "frontend/executor.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "exec/bigstack.h"
#include "exec/functable.h"
#include "exec/objects.h"
#include "exec/bytecode.h"
#include "exec/debugger.h"
#include "exec/security.h"
#include "frontend/control.h"
#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/expr.h"
#include "frontend/macros.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/templates.h"
#include "storage/typedefs.h"
#include "storage/typewords.h"
#include "storage/variables.h"

namespace {

bool isIdentChar(int c) { return c != EOF && (std::isalnum(c) || c == '_' || c == '$' || c >= 0x80); }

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

// After a template's name: appends its argument list "<...>" to the word when one follows,
// else leaves the reading position where it was.
void appendTemplateArgs(std::string& word) {
  const G__readposition afterword = G__storereadposition();
  std::string args;
  if (G__fgetnonblank() == '<') {
    G__pushback('<');
    if (G__readtemplateargs(&args)) {
      word += args;
      return;
    }
  }
  G__restorereadposition(afterword);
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
  int c = G__fgetstream_spaces(rest, sizeof rest, ";}");
  if (c == '}') {
    // The block ends before the statement does: "{ x++ }". Reported, skipped or not, so
    // that the block's end is never taken into the statement.
    G__pushback(c);
    G__missingsemicolonerror((start + (start.empty() ? "" : " ") + rest).c_str());
    G__returnstate = 4;
    return false;
  }
  if (c != ';') return false;
  *out = start.empty() ? rest : start + (rest[0] && start.back() != ' ' ? " " : "") + rest;
  if (out->size() >= G__LONGLINE) {
    G__genericerror("Limitation: Statement too long");
    G__securityerror = 2;
    return false;
  }
  return true;
}

// A parameter list that begins with a type word ("int a", "const char* s", "struct P p").
bool startsWithType(const char* params) {
  const char* p = params;
  while (*p == ' ' || *p == '\t') ++p;
  const char* e = p;
  while (isIdentChar(static_cast<unsigned char>(*e))) ++e;
  const std::string word(p, e);
  return !word.empty() && (G__isfundamentaltypeword(word) || word == "struct" || word == "union" ||
                           word == "enum" || G__lookuptagname(word.c_str(), 2) >= 0);
}

G__value evalStatement(const std::string& text) {
  if (G__skipexec) return G__nullvalue;
  return G__getexpr(text.c_str());
}

// Declares the variables of a declaration whose type words were read; returns at ';'.
// A declarator followed by '(' at file scope is a function header.
void declare(const std::vector<std::string>& typewords, bool isstatic) {
  if (G__skipexec) {
    G__fignorestream(";");
    return;
  }
  G__typespec spec = G__typefromwords(typewords);
  if (!spec.letter) {
    G__syntaxerror(typewords.back().c_str());
    G__fignorestream(";");
    return;
  }
  for (;;) {
    int stars = 0;
    int isconstpointer = 0;
    int c = G__fgetnonblank();
    while (c == '*' || c == '&') {
      if (c == '&') {
        G__limitationerror("référence");
        G__fignorestream(";");
        return;
      }
      ++stars;
      c = G__fgetnonblank();
      if (isIdentChar(c)) {
        std::string w = readWord(c);
        if (w == "const") {
          isconstpointer = 4;
          c = G__fgetnonblank();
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
    c = G__fgetnonblank();
    if (c == '(') {
      if (G__plocal) {
        // A prototype inside a function body declares nothing new here.
        G__fignorestream(";");
        return;
      }
      G__setdeclarationwords(letter, spec.typenum, -1, reftype, spec.isconst | isconstpointer, isstatic);
      std::string header = name + "(";
      char buf[G__LONGLINE];
      std::snprintf(buf, sizeof buf, "%s", header.c_str());
      G__parsefunctionheader(buf);
      G__resetdeclarationwords();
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
    G__vartable* block = G__plocal ? G__findlocalvar(name.c_str(), G__namehash(name.c_str()), table, &index)
                                   : G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), table, &index);
    if (block && G__plocal && !G__ininnermostscope(table, block, index)) block = nullptr;  // hides the outer one
    if (block && !G__plocal && G__loadingpass) {
      // A second declaration of a global keeps the first variable.
    } else if (block && G__plocal && block->type[index] == letter && block->reftype[index] == reftype) {
      // The same declaration read again (a loop body, a sibling block): the variable is
      // kept and initialised again.
    } else if (block && G__plocal) {
      G__fprinterr(G__errstream, "Erreur: %s déjà déclarée", name.c_str());
      G__genericerror(nullptr);
      G__fignorestream(";");
      return;
    } else {
      G__setdeclarationwords(letter, spec.typenum, -1, reftype, spec.isconst | isconstpointer, isstatic);
      block = G__addvariable(name.c_str(), table, &index);
      G__resetdeclarationwords();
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
  // Statements nested in statements recurse here: the host stack bounds the nesting.
  if (G__stackleft() < G__STACKRESERVE) {
    G__fprinterr(G__errstream, "Limitation: Imbrication des instructions trop profonde");
    G__genericerror(nullptr);
    G__returnstate = 4;
    return G__nullvalue;
  }
  int depth = G__enterinblock;
  G__enterinblock = 0;
  const G__readposition start = G__storereadposition();
  const int startdepth = depth;
  G__value last = G__nullvalue;
  // The blocks opened by this call, innermost last, each with the scope it closes back to;
  // however the call ends, their variables go.
  struct OpenScopes {
    struct Open {
      int depth;
      G__scopemark mark;
      G__readposition at;  // just after its '{'
    };
    std::vector<Open> marks;
    void closeAbove(int d) {
      while (!marks.empty() && marks.back().depth > d) {
        G__closescope(marks.back().mark);
        marks.pop_back();
      }
    }
    // Whether the blocks a label stands in, given by where each starts, are all open now.
    bool holdsPath(const std::vector<G__readposition>& path) const {
      if (path.size() > marks.size()) return false;
      for (size_t k = 0; k < path.size(); ++k)
        if (path[k].filepos != marks[k].at.filepos) return false;
      return true;
    }
    ~OpenScopes() { closeAbove(-1); }
  } scopes;
  // What a control statement's value means for this block: 1 return it, 0 go on.
  auto controlEnds = [&](G__value& v) -> bool {
    if (G__returnstate) {
      if (G__returnstate >= 2) v = G__nullvalue;
      else *result = v;
      return true;
    }
    if (G__isgotomark(v)) {
      G__readposition after;
      std::vector<G__readposition> path;
      const int found = G__searchgotolabel(nullptr, start, startdepth, &after, &path);
      if (!found) return true;
      if (!G__compileonly && scopes.holdsPath(path)) {
        // The label stands in blocks still open (the block of the goto or one around it):
        // the blocks inside the label's end, the variables declared before it live on, and
        // the run goes on just after the label.
        scopes.closeAbove(found);
        depth = found;
        G__gotolabel.clear();
        G__restorereadposition(after);
        return false;
      }
      // The label is in this block: read it again from its start without running anything
      // up to the label, so that each statement around the label carries on from there.
      scopes.closeAbove(-1);
      G__restorereadposition(start);
      depth = startdepth;
      G__seekmode = 1;
      G__skipexec = 1;
      return false;
    }
    if (G__isbreakmark(v) || G__iscontinuemark(v)) return true;
    if (depth == 0) {
      *result = v;
      return true;
    }
    return false;
  };
  for (;;) {
    if (G__returnstate >= 2) return G__nullvalue;
    if (G__returnstate == 1) return *result;
    if (G__showsource) G__echostatementstart();
    int c = G__fgetnonblank();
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
      scopes.marks.push_back({depth, G__openscope(), G__storereadposition()});
      continue;
    }
    if (c == '}') {
      scopes.closeAbove(depth - 1);
      if (--depth <= 0) {
        if (depth < 0) G__syntaxerror("}");
        *result = last;
        return last;
      }
      continue;
    }
    if (c == ';') {
      if (depth == 0) {
        // An empty statement that is a whole body (a loop waiting on its condition) is a
        // statement of its own for the debugger: each pass of the loop is a step that
        // gives the prompt back. Only a debugger stop asks it: an interrupt of a free run
        // is met by the loop itself.
        G__statementguard pauseguard;
        if (G__debugmode && G__statementpause(c, &pauseguard) > 1) return G__nullvalue;
        *result = last;
        return last;
      }
      continue;
    }
    // The debugger's pause before the statement (step, break points, interrupt key).
    G__statementguard pauseguard;
    if (G__statementhookwanted() && G__statementpause(c, &pauseguard) > 1) return G__nullvalue;
    std::string statement;
    if (isIdentChar(c) && !std::isdigit(c)) {
      std::string word = readWord(c);
      if (word == "return") {
        std::string text;
        if (!readStatementText("", &text)) return G__nullvalue;
        if (!G__skipexec) {
          G__returnstatement(result, text.c_str());
          if (G__returnstate >= 2) return G__nullvalue;
          return *result;
        }
        if (depth == 0) return G__nullvalue;
        continue;
      }
      if (word == "if" || word == "while" || word == "for" || word == "switch" || word == "do") {
        G__value v = G__nullvalue;
        if (word == "do") {
          v = G__dostatement(result);
        } else if (G__fgetnonblank() != '(') {
          G__syntaxerror(word.c_str());
          G__fignorestream(";");
          if (depth == 0) return G__nullvalue;
          continue;
        } else if (word == "if") {
          v = G__ifstatement(result);
        } else if (word == "while") {
          v = G__whilestatement(result);
        } else if (word == "for") {
          v = G__forstatement(result);
        } else {
          v = G__switchstatement(result);
        }
        if (controlEnds(v)) return v;
        continue;
      }
      if (word == "break" || word == "continue") {
        if (G__fgetnonblank() != ';') {
          G__missingsemicolonerror(word.c_str());
          G__fignorestream(";");
        }
        if (!G__skipexec) return word == "break" ? G__breakmark : G__continuemark;
        if (depth == 0) return G__nullvalue;
        continue;
      }
      if (word == "goto") {
        char label[G__ONELINE];
        if (G__fgetstream(label, sizeof label, ";") != ';') return G__nullvalue;
        if (!G__skipexec) {
          if ((G__securitymask & 0x40) && G__reportsecurityviolation(0x40)) return G__nullvalue;
          if (G__wholefunccompile) {
            G__addbytecodegoto(label);
          } else if (G__bytecodecompiling) {
            if (G__verbose) {
              G__fprinterr(G__errstream, "bytecode compile aborted by goto statement");
              G__printlinenum();
            }
            G__stopbytecodecompile();
          }
          G__gotolabel = label;
          G__value v = G__gotomark;
          if (controlEnds(v)) return v;
          continue;
        }
        if (depth == 0) return G__nullvalue;
        continue;
      }
      if (word == "case") {
        // The label's expression, "::" kept inside it.
        std::string text;
        for (;;) {
          char part[G__ONELINE];
          int stop = G__fgetstream_spaces(part, sizeof part, ":");
          if (stop != ':') return G__nullvalue;
          text += part;
          int d = G__fgetc();
          if (d != ':') {
            G__pushback(d);
            break;
          }
          text += "::";
        }
        if (G__seekmode == 2) {
          G__skipexec = 0;
          const G__value label = G__getexpr(text.c_str());
          if (G__returnstate >= 2) return G__nullvalue;
          if (G__int(G__evalbinaryop(G__seekcasevalue, 'E', label))) G__seekmode = 0;  // runs from here
          else G__skipexec = 1;
        }
        continue;
      }
      if (word == "default") {
        if (G__fgetnonblank() != ':') {
          G__syntaxerror("default");
          G__fignorestream(";");
          continue;
        }
        if (G__seekmode == 3) {
          G__seekmode = 0;
          G__skipexec = 0;
        }
        continue;
      }
      if (word == "else") {
        G__syntaxerror("else");
        continue;
      }
      if (const G__textmacro* macro = G__findtextmacro(word)) {
        // A macro used as a statement: its expansion runs in place. A function-like macro
        // call may stand without ';' when its body is a whole statement.
        std::string text;
        const G__readposition afterword = G__storereadposition();
        if (macro->function && G__fgetnonblank() == '(') {
          char args[G__LONGLINE];
          if (G__fgetstream_spaces(args, sizeof args, ")") != ')') return G__nullvalue;
          text = word + "(" + args + ")";
          const G__readposition aftercall = G__storereadposition();
          const int next = G__fgetnonblank();
          if (next != ';') {
            G__restorereadposition(aftercall);
            if (!(isIdentChar(next) || next == '{' || next == '}' || next == '#' || next == EOF)) {
              std::string rest;
              if (!readStatementText("", &rest)) return G__nullvalue;
              text += " " + rest;
            } else if ((isIdentChar(next) || next == '{') && G__macroneedsbody(text)) {
              // A macro that expands to a loop or if header takes the statement after it.
              std::string body;
              if (G__fgetnonblank() == '{') {
                char block[G__LONGLINE];
                if (G__fgetstream_spaces(block, sizeof block, "}") != '}') return G__nullvalue;
                body = std::string("{") + block + "}";
              } else {
                G__restorereadposition(aftercall);
                if (!readStatementText("", &body)) return G__nullvalue;
                body += ";";
              }
              text += " " + body;
            }
          }
        } else {
          G__restorereadposition(afterword);
          if (!readStatementText(word, &text)) return G__nullvalue;
        }
        if (!G__skipexec) {
          G__value v = G__execmacrostatement(text, result);
          if (G__returnstate || G__isgotomark(v) || G__isbreakmark(v) || G__iscontinuemark(v)) {
            if (controlEnds(v)) return v;
            continue;
          }
          last = v;
        }
        if (depth == 0) {
          *result = last;
          return last;
        }
        continue;
      }
      {
        // A label: a word followed by one ':' (not "::").
        const G__readposition afterword = G__storereadposition();
        if (G__fgetnonblank() == ':') {
          int d = G__fgetc();
          if (d != ':') {
            G__pushback(d);
            G__addbytecodelabel(word.c_str());
            if (G__seekmode == 1 && G__gotolabel == word) {
              G__seekmode = 0;
              G__skipexec = 0;
              G__gotolabel.clear();
            }
            continue;
          }
        }
        G__restorereadposition(afterword);
      }
      if (!G__plocal && !G__skipexec) {
        // At file scope, "name(parameters) {" defines a function returning int, and
        // "name(int a);" declares one: a parameter list that starts with a type is no call.
        const G__readposition afterword = G__storereadposition();
        char params[G__LONGLINE];
        int after = 0;
        if (G__fgetnonblank() == '(' && G__fgetstream_spaces(params, sizeof params, ")") == ')' &&
            ((after = G__fgetnonblank()) == '{' || (after == ';' && startsWithType(params)))) {
          G__restorereadposition(afterword);
          G__fignorestream("(");
          G__setdeclarationwords('i', -1, -1, 0, 0, 0);
          char header[G__ONELINE];
          std::snprintf(header, sizeof header, "%s(", word.c_str());
          G__parsefunctionheader(header);
          G__resetdeclarationwords();
          if (depth == 0) return G__nullvalue;
          continue;
        }
        G__restorereadposition(afterword);
      }
      if (G__cppmode && word == "template") {
        G__declaretemplate();
        if (G__returnstate >= 2) return G__nullvalue;
        if (depth == 0) return G__nullvalue;
        continue;
      }
      if (G__cppmode && word == "typename") {
        // "typename A<T>::type f(": the type's name is the statement's first word.
        const int d = G__fgetnonblank();
        if (isIdentChar(d) && !std::isdigit(d)) word = readWord(d);
        else G__pushback(d);
      }
      if (G__cppmode && G__istemplatename(word.c_str())) {
        // "A<int> x;", "A<T>::f(": the template-id is one word.
        appendTemplateArgs(word);
      }
      if (word == "typedef") {
        G__typedefstatement();
        if (depth == 0) return G__nullvalue;
        continue;
      }
      // C++ classes with member functions, and constructors defined outside their class
      // (exec/objects.h).
      if (G__classdefinition(word.c_str()) || G__memberdefinition(word.c_str())) {
        if (G__returnstate >= 2) return G__nullvalue;
        if (depth == 0) return G__nullvalue;
        continue;
      }
      if (G__cppmode && (word == "namespace" || word == "using")) {
        if (word == "namespace") G__namespacestatement();
        else G__usingstatement();
        if (G__returnstate >= 2) return G__nullvalue;
        if (depth == 0) return G__nullvalue;
        continue;
      }
      if (G__cppmode) {
        // "N::C x;", "A::B::C x;": a qualified first word.
        for (;;) {
          const G__readposition afterword = G__storereadposition();
          int d = G__fgetc();
          if (d == ':' && G__fgetc() == ':') {
            d = G__fgetc();
            if (isIdentChar(d) && !std::isdigit(d)) {
              word += "::" + readWord(d);
              // "lib::Box<int> b;", "lib::Box<int>::type t;", "lib::Box<int>::n = 1;": a qualified
              // template-id.
              if (G__istemplatename(word.c_str())) appendTemplateArgs(word);
              continue;
            }
          }
          G__restorereadposition(afterword);
          break;
        }
      }
      if (G__cppmode && word == "new") {
        // An expression statement that starts with new: "new T(4);".
        std::string text;
        if (!readStatementText("new", &text)) return G__nullvalue;
        if (!G__skipexec) G__getexpr(text.c_str());
        G__destroytemps(G__calldepth, true);
        if (G__returnstate >= 2) return G__nullvalue;
        if (depth == 0) return G__nullvalue;
        continue;
      }
      if (G__cppmode && (word == "try" || word == "throw" || word == "delete" || word == "catch")) {
        if (word == "try") {
          G__value v = G__trystatement(result);
          if (G__isgotomark(v) || G__isbreakmark(v) || G__iscontinuemark(v)) {
            if (controlEnds(v)) return v;
            continue;
          }
        } else if (word == "catch") {
          G__skipcatchclause();
        } else {
          std::string text;
          if (!readStatementText("", &text)) return G__nullvalue;
          if (!G__skipexec) {
            if (word == "throw") {
              G__throwstatement(text.c_str());
            } else {
              const size_t open = text.find_first_not_of(' ');
              const bool array = open != std::string::npos && text[open] == '[';
              if (array) text = text.substr(text.find(']', open) + 1);
              G__deleteoperator(text.c_str(), array);
              G__destroytemps(G__calldepth, true);
            }
          }
        }
        if (G__returnstate) {
          if (G__returnstate >= 2) return G__nullvalue;
          return *result;
        }
        if (depth == 0) return G__nullvalue;
        continue;
      }
      // Declarations of every type (storage/declare.h).
      if (G__declarationstatement(word.c_str())) {
        G__destroytemps(G__calldepth, true);
        if (G__returnstate >= 2) return G__nullvalue;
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
        c = G__fgetnonblank();
        word = isIdentChar(c) ? readWord(c) : std::string();
      }
      if (G__isfundamentaltypeword(word)) {
        std::vector<std::string> typewords{word};
        for (;;) {
          c = G__fgetnonblank();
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
    G__destroytemps(G__calldepth, true);  // the temporaries of the full expression
    if (depth == 0) {
      *result = last;
      return last;
    }
  }
}
