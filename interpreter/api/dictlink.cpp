// Link marks: "#pragma link" and "#pragma stub" change the link mode of named classes,
// functions, global variables and typedefs, or of whole groups, and set the generator's
// switches. The marks decide what a generated dictionary holds; in an ordinary run they
// are only table marks. "#pragma extra_include" records headers the dictionary's header
// includes first.
#include "api/dictlink.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "api/Api.h"
#include "exec/functable.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/loader.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/classes.h"
#include "storage/tables.h"
#include "storage/templates.h"

namespace {

G__linkswitches switches;
// Keyed by the class's index in G__classes. A class without an entry counts as 0.
std::map<int, int> protectedWords;    // class -> 1 protected, 2 private members reachable
std::vector<std::string> extraIncludes;
constexpr size_t kMaxExtraIncludes = 2000;

// Class lookups can give a negative index, so a tag is tested here before it is used to index the
// class tables.
bool validTag(int t) { return t >= 0 && t < G__classes.alltag; }

std::string trim(const std::string& s) {
  // A text of blanks alone returns here, so the substr below always starts at a real character.
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Splits the first blank-separated word off the text.
std::string takeWord(std::string* text) {
  // Trimming first means the word can't come out empty unless the text is blank. "class  Foo +"
  // gives "class" and leaves "Foo +"; a single word leaves an empty text.
  const std::string t = trim(*text);
  const size_t end = t.find_first_of(" \t");
  const std::string word = t.substr(0, end);
  *text = end == std::string::npos ? std::string() : trim(t.substr(end));
  return word;
}

bool startsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

// Notes about names nothing matched: only while a dictionary is generated, where they
// tell what the dictionary will lack.
void lineNote(const char* format, const std::string& name) {
  if (G__loglevel < 3 || G__linklevelasked == 0) return;
  G__fprinterr(G__errstream, format, name.c_str());
  G__printlinenum();
}

// A name with '*' selects by pattern: cut at its last '*', an entity matches when its name
// begins with the part before it, or, for a pattern beginning with '*', when its name holds
// the text between the first character and the cut.
bool matches(const std::string& pattern, const std::string& name) {
  // Callers pass a pattern that holds at least one '*', so the cut below is always found.
  if (pattern == "*") return true;
  const size_t cut = pattern.rfind('*');
  // "*Hit*" has its cut at 4 and searches for the 3 characters "Hit". For "*Hit" the cut is 0 and
  // the length wraps to the largest size_t, so substr takes the whole rest: the name needs to hold
  // "Hit", not to end with it.
  if (pattern[0] == '*') return name.find(pattern.substr(1, cut - 1)) != std::string::npos;
  // "Foo*" compares the first 3 characters. An earlier '*' is compared literally: "A*B*" matches
  // names beginning with "A*B".
  return name.compare(0, cut, pattern, 0, cut) == 0;
}

// A '*' followed by '>' belongs to a template argument; a name ending with '>' or '-' is
// a plain name.
bool isClassPattern(const std::string& name) {
  // The empty test comes first because back() needs a character. "vector<int*>" leaves here as a
  // plain name.
  if (name.empty() || name.back() == '>' || name.back() == '-') return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (name[i] == '*' && (i + 1 >= name.size() || name[i + 1] != '>')) return true;
  return false;
}

// Enumerators are held as global variables whose tagnum is the enum, so marking an enum has to
// mark those entries too. For a tag of another type this returns without doing anything.
void markEnumerators(int tag, int mode) {
  if (!validTag(tag) || G__classes.type[tag] != 'e') return;
  for (G__vartable* v = &G__globalvars; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->tagnum[i] == tag) v->linkmode[i] = static_cast<signed char>(mode);
}

// The protected word is overwritten on each call, so a caller that wants to keep it passes the
// present value back in. The framework flags change only with setflags; pattern and group marks
// leave them as they were.
void markClass(int tag, int mode, int protectedword, int frameworkflags, bool setflags) {
  G__classes.globalcomp[tag] = static_cast<signed char>(mode);
  protectedWords[tag] = protectedword;
  if (setflags) G__classes.frameworkflag[tag] = static_cast<char>(frameworkflags);
  markEnumerators(tag, mode);
}

std::string tagName(int tag) {
  std::string name = G__classes.name[tag] ? G__classes.name[tag] : "";
  // Some classes are stored with a leading '$'. It is dropped here so that a pattern such as
  // "Foo*" also reaches "$FooBar".
  if (!name.empty() && name[0] == '$') name.erase(0, 1);
  return name;
}

// #pragma link MODE class NAME;  (and struct, union, enum, namespace)
void linkClasses(const std::string& kind, std::string name, int mode) {
  int word = 0;
  if (kind.compare(0, 10, "class+prot") == 0) word = 1;
  if (kind.compare(0, 10, "class+priv") == 0) {
    word = 2;
    // Unlike the protected word, which belongs to one class, this switch is global and stays on
    // until G__resetlinkmarks.
    switches.privateaccess = 1;
  }
  // Up to three trailing option characters.
  int flags = 0;
  bool minus = false;
  // The characters are taken from the end in whatever order they stand, and blanks between them
  // are allowed. "Foo+-!" yields 2, then 1, then 4, so flags is 7 and the name "Foo". This must
  // come before the pattern test, which looks at the last character of the name.
  for (int k = 0; k < 3 && !name.empty(); ++k) {
    const char c = name.back();
    if (c == '-') minus = true, flags |= 1;
    else if (c == '!') flags |= 2;
    else if (c == '+') flags |= 4;
    else break;
    name.pop_back();
    name = trim(name);
  }
  // With both given, the bit of '-' is cleared again: the 7 of "Foo+-!" becomes 6.
  if ((flags & 4) && minus) {
    flags &= ~1;
    G__fprinterr(G__errstream, "option + mutual exclusive with -, + prevails\n");
  }
  if (isClassPattern(name)) {
    bool any = false;
    for (int tag = 0; tag < G__classes.alltag; ++tag)
      if (G__classes.name[tag] && matches(name, tagName(tag))) {
        // A pattern sets the mode and the protected word of each match; option characters were cut
        // from the name but do not reach the flags here.
        markClass(tag, mode, word, 0, false);
        any = true;
      }
    // Switching off a class that does not exist changes nothing, so mode 0 gives no note.
    if (!any && mode) lineNote("Note: lien demandé pour classe inconnue %s", name);
    return;
  }
  const int tag = G__lookuptagname(name.c_str(), 1);
  if (validTag(tag)) markClass(tag, mode, word, flags, true);
  else if (mode) lineNote("Note: lien demandé pour classe inconnue %s", name);
}

// A function whose second parameter is of a "G__VESK_" class is left unmarked.
bool excluded(G__functable* t, int i) {
  // The second parameter's entry may be read only when there are at least two parameters.
  if (t->paramcount[i] < 2) return false;
  const int tag = t->paramtagnum[i][1];
  return validTag(tag) && std::strncmp(G__classes.name[tag], "G__VESK_", 8) == 0;
}

// #pragma link MODE function NAME;  with NAME a name, a pattern, Class::name or name(types)
void linkFunctions(std::string name, int mode) {
  // For functions the C++ mode is kept as -6 instead of -1; linkAll and linkAllMembers make the
  // same change.
  if (mode == -1) mode = -6;
  // For "operator()" the second parenthesis holds the types.
  const size_t open = startsWith(name, "operator()") ? name.find('(', 10) : name.find('(');
  // This branch comes before the scope is split off, so "A::f(int)" is passed on with the function
  // name "A::f" and the types "int".
  if (open != std::string::npos) {
    // A name with its argument types marks the one overload of that signature.
    const size_t close = name.rfind(')');
    std::string fname = trim(name.substr(0, open));
    // Searching the closing parenthesis from the end keeps types with their own parentheses whole:
    // "f(void (*)(int))" gives "void (*)(int)". Without a closing one the types are empty.
    std::string params = close != std::string::npos && close > open ? name.substr(open + 1, close - open - 1) : "";
    // G__SetGlobalcomp is given writable, terminated character buffers, hence the copies.
    std::vector<char> f(fname.begin(), fname.end()), p(params.begin(), params.end());
    f.push_back('\0');
    p.push_back('\0');
    G__SetGlobalcomp(f.data(), p.data(), mode);
    return;
  }
  G__functable* table = &G__globalfuncs;
  // The last "::" outside template arguments ("ns::f<a::b>" is f<a::b> of ns).
  size_t scope = std::string::npos;
  // In "a::b::f" the last hit is at 4, giving the scope "a::b" and the name "f". In "ns::f<a::b>"
  // the second "::" lies at depth 1 and is passed over, so the scope stays at 2.
  for (size_t k = 0, depth = 0; k + 1 < name.size(); ++k) {
    // The test of depth before counting down matters for names like "operator->": a '>' with no
    // '<' before it would wrap the unsigned depth, and later "::" would be missed.
    if (name[k] == '<') ++depth;
    else if (name[k] == '>' && depth > 0) --depth;
    else if (depth == 0 && name[k] == ':' && name[k + 1] == ':') scope = k++;
  }
  if (scope != std::string::npos) {
    const std::string cls = name.substr(0, scope);
    const int tag = G__lookuptagname(cls.c_str(), 1);
    // An unknown scope is reported whatever the log level and mode, unlike an unknown function
    // name, which at most gets a note.
    if (!validTag(tag)) {
      G__fprinterr(G__errstream, "Erreur: %s non trouvé", cls.c_str());
      G__printlinenum();
      return;
    }
    table = G__classes.memfunc[tag];
    name = name.substr(scope + 2);
  }
  // In "operator*" the star is part of the name, so operators are compared as plain names.
  const bool pattern = name.find('*') != std::string::npos && !startsWith(name, "operator");
  bool any = false;
  // The search goes on after a hit: a name without argument types marks each overload that bears
  // it.
  for (G__functable* t = table; t; t = t->next)
    for (int i = 0; i < t->funccount; ++i) {
      if (!t->name[i] || excluded(t, i)) continue;
      if (pattern ? matches(name, t->name[i]) : name == t->name[i]) {
        t->globalcomp[i] = static_cast<char>(mode);
        any = true;
      }
    }
  const int scopetag = table == &G__globalfuncs ? -1 : table->tagnum;
  // Reached only when nothing matched, and only for global functions and namespaces (type 'n'); a
  // member template of a class is not instantiated from here.
  if (!any && (scopetag < 0 || G__classes.type[scopetag] == 'n') && name.find('<') != std::string::npos && !pattern) {
    // A function template's instance for the arguments written (in its namespace for
    // "ns::f<T>"): made, then marked.
    const std::string instance = G__instantiatefunctemplate(name.c_str(), scopetag);
    // The search starts over from the head of the list, since the instance was made after the
    // first pass. An empty instance name means nothing was made and skips the loop.
    table = scopetag < 0 ? &G__globalfuncs : G__classes.memfunc[scopetag];
    for (G__functable* t = table; !instance.empty() && t && !any; t = t->next)
      for (int i = 0; i < t->funccount && !any; ++i)
        if (t->name[i] && instance == t->name[i]) {
          t->globalcomp[i] = static_cast<char>(mode);
          any = true;
        }
  }
  if (!any && mode) lineNote("Note: lien demandé pour fonction inconnue %s", name);
}

// #pragma link MODE global NAME;
void linkGlobals(const std::string& name, int mode) {
  // A variable's name can't contain '*', so here a star always means a pattern, without the
  // template test that classes need.
  const bool pattern = name.find('*') != std::string::npos;
  bool any = false;
  for (G__vartable* v = &G__globalvars; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->name[i] && (pattern ? matches(name, v->name[i]) : name == v->name[i])) {
        v->linkmode[i] = static_cast<signed char>(mode);
        any = true;
      }
  if (!any && mode) lineNote("Note: lien demandé pour variable globale inconnue %s", name);
}

void markTypedef(int n, int mode) {
  G__typedefs.globalcomp[n] = static_cast<char>(mode);
  const int tag = G__typedefs.tagnum[n];
  // When the typedef stands for a class stored with a leading '$', the mark goes to that class as
  // well, so that the two stay in step.
  if (validTag(tag) && G__classes.name[tag] && G__classes.name[tag][0] == '$') G__classes.globalcomp[tag] = static_cast<signed char>(mode);
}

// #pragma link MODE typedef NAME;
void linkTypedefs(const std::string& name, int mode) {
  bool any = false;
  if (isClassPattern(name)) {
    for (int n = 0; n < G__typedefs.alltype; ++n)
      if (G__typedefs.name[n] && matches(name, G__typedefs.name[n])) {
        markTypedef(n, mode);
        any = true;
      }
  } else {
    const int n = G__search_typename_exact(name.c_str(), -1);
    if (n >= 0) {
      markTypedef(n, mode);
      any = true;
    }
  }
  if (!any && mode) lineNote("Note: lien demandé pour typedef inconnu %s", name);
}

// A file the user gave: not one of the interpreter's own headers, not a library.
bool userFile(int f) {
  // The order of the tests matters: the index is checked against both limits before the file table
  // is read, and the name pointer before the name.
  return f >= 0 && f < G__nfile && f < G__MAXFILE && G__srcfile[f].name && !G__srcfile[f].name->empty() &&
         G__srcfile[f].kind != 0x10 && G__srcfile[f].libraryresult < 0;
}

// #pragma link MODE all KIND;
void linkAll(const std::string& kind, int mode) {
  // Three letters decide the kind, and an unknown kind is ignored. Mode 0 clears the marks of the
  // whole table, whereas another mode reaches just the entities that come from user files.
  if (startsWith(kind, "cla")) {
    for (int tag = 0; tag < G__classes.alltag; ++tag)
      if (mode == 0) G__classes.globalcomp[tag] = 0;
      else if (!G__classes.iscompiled[tag] && userFile(G__classes.filenum[tag])) markClass(tag, mode, 0, 0, false);
  } else if (startsWith(kind, "fun")) {
    for (G__functable* t = &G__globalfuncs; t; t = t->next)
      for (int i = 0; i < t->funccount; ++i)
        if (mode == 0 || (t->entryref[i] && userFile(t->entryref[i]->filenum)))
          t->globalcomp[i] = static_cast<char>(mode == -1 ? -6 : mode);
  } else if (startsWith(kind, "glo")) {
    for (G__vartable* v = &G__globalvars; v; v = v->next)
      for (int i = 0; i < v->count; ++i)
        if (mode == 0 || userFile(v->filenum[i])) v->linkmode[i] = static_cast<signed char>(mode);
  } else if (startsWith(kind, "typ")) {
    for (int n = 0; n < G__typedefs.alltype; ++n)
      if (mode == 0 || userFile(G__typedefs.filenum[n])) markTypedef(n, mode);
  } else if (startsWith(kind, "met")) {
    // No function is marked for methods; "off" merely turns on the switch that leaves member
    // functions out.
    switches.memfuncoff = mode == 0;
  }
}

// #pragma link MODE all_datamembers SCOPE;  /  all_methods / all_functions
void linkAllMembers(bool functions, const std::string& scope, int mode) {
  if (functions && mode == -1) mode = -6;
  // Without a scope there is no table to mark: for methods the general switch is set, for data
  // members nothing happens.
  if (scope.empty()) {
    if (functions) switches.memfuncoff = mode == 0;
    return;
  }
  G__vartable* vars = &G__globalvars;
  G__functable* funcs = &G__globalfuncs;
  // The scope "::" keeps the global tables chosen above; another scope replaces both by the tables
  // of that class.
  if (scope != "::") {
    const int tag = G__lookuptagname(scope.c_str(), 1);
    if (!validTag(tag)) return;
    vars = G__classes.memvar[tag];
    funcs = G__classes.memfunc[tag];
  }
  // Members get a new access value along with the mark. This carries over to markNested, which
  // marks only members whose access is 1: those switched off here are passed over there.
  const char access = mode ? 1 : 4;
  if (functions) {
    for (G__functable* t = funcs; t; t = t->next)
      for (int i = 0; i < t->funccount; ++i) {
        t->globalcomp[i] = static_cast<char>(mode);
        t->access[i] = access;
      }
  } else {
    for (G__vartable* v = vars; v; v = v->next)
      for (int i = 0; i < v->count; ++i) {
        v->linkmode[i] = static_cast<signed char>(mode);
        v->access[i] = access;
      }
  }
}

// Both paths are made canonical first, so different spellings of one path agree, and letter case
// is ignored: "Foo.h" equals "foo.h". A path that can't be resolved matches nothing.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ea, eb;
  const std::string ca = std::filesystem::weakly_canonical(a, ea).string();
  const std::string cb = std::filesystem::weakly_canonical(b, eb).string();
  if (ea || eb || ca.size() != cb.size()) return false;
  // The casts are needed because tolower is undefined for negative char values, which non-ASCII
  // path characters can give.
  for (size_t i = 0; i < ca.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(ca[i])) != std::tolower(static_cast<unsigned char>(cb[i]))) return false;
  return true;
}

// Walks down the class tree by recursion: each call scans the class table for classes whose parent
// is the given scope, marks them and their members of access 1, then descends into each.
void markNested(int scope, int mode) {
  for (int tag = 0; tag < G__classes.alltag; ++tag) {
    if (G__classes.parent[tag] != scope) continue;
    // The protected word is kept. Bit 4 is added to the flags unless bit 1 is set, because those
    // two exclude each other: 2 becomes 6, while 3 stays 3.
    markClass(tag, mode, protectedWords[tag], G__classes.frameworkflag[tag] & 1 ? G__classes.frameworkflag[tag]
                                                                                : G__classes.frameworkflag[tag] | 4,
              true);
    for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
      for (int i = 0; i < v->count; ++i)
        if (v->access[i] == 1) v->linkmode[i] = static_cast<signed char>(mode);
    for (G__functable* t = G__classes.memfunc[tag]; t; t = t->next)
      for (int i = 0; i < t->funccount; ++i)
        if (t->access[i] == 1) t->globalcomp[i] = static_cast<char>(mode);
    markNested(tag, mode);
  }
}

// #pragma link MODE defined_in FILE;  /  defined_in class|struct|namespace NAME;
void linkDefinedIn(std::string rest, int mode) {
  std::string first = takeWord(&rest);
  const bool scopeform = first == "class" || first == "struct" || first == "namespace";
  // A path may contain blanks, so the word split off for the keyword test is joined to the rest
  // again: "my file.h" was cut into "my" and "file.h".
  std::string file = scopeform ? rest : trim(first + (rest.empty() ? "" : " " + rest));
  // The length test keeps size() - 2 from wrapping when the text is a lone quote.
  if (file.size() >= 2 && (file.front() == '"' || file.front() == '<')) file = file.substr(1, file.size() - 2);
  int matched = -1;
  if (!scopeform) {
    // There is no stop at the first hit, so the last matching entry of the file table counts.
    for (int f = 0; f < G__nfile && f < G__MAXFILE; ++f)
      if (G__srcfile[f].name && !G__srcfile[f].name->empty() && sameFile(file, *G__srcfile[f].name)) matched = f;
  }
  if (matched >= 0) {
    // One file index selects in four tables in turn: classes, global functions, global variables
    // and typedefs.
    for (int tag = 0; tag < G__classes.alltag; ++tag)
      if (G__classes.filenum[tag] == matched)
        markClass(tag, mode, protectedWords[tag],
                  G__classes.frameworkflag[tag] & 1 ? G__classes.frameworkflag[tag] : G__classes.frameworkflag[tag] | 4, true);
    for (G__functable* t = &G__globalfuncs; t; t = t->next)
      for (int i = 0; i < t->funccount; ++i)
        if (t->entryref[i] && t->entryref[i]->filenum == matched) t->globalcomp[i] = static_cast<char>(mode);
    for (G__vartable* v = &G__globalvars; v; v = v->next)
      for (int i = 0; i < v->count; ++i)
        if (v->filenum[i] == matched) v->linkmode[i] = static_cast<signed char>(mode);
    for (int n = 0; n < G__typedefs.alltype; ++n)
      if (G__typedefs.filenum[n] == matched) G__typedefs.globalcomp[n] = static_cast<char>(mode);
    return;
  }
  // Reached for the class, struct and namespace forms, and also when no loaded file matched: a
  // bare "defined_in Foo" is then tried as a class name.
  const int tag = G__lookuptagname(file.c_str(), 1);
  if (validTag(tag)) {
    // The named scope keeps its framework flags as they are; only the classes nested in it can
    // gain bit 4.
    markClass(tag, mode, protectedWords[tag], G__classes.frameworkflag[tag], true);
    markNested(tag, mode);
  } else if (mode) {
    G__fprinterr(G__errstream, "Attention: lien demandé pour fichier source inconnu %s", file.c_str());
    G__printlinenum();
  }
}

// #pragma link postproc FILE EXPRESSION;
void postprocess(std::string rest) {
  const std::string file = takeWord(&rest);
  const int level = G__globalcomp, asked = G__linklevelasked, prerun = G__loadingpass;
  // The three levels are zeroed so that the file is loaded and the expression evaluated as in an
  // ordinary run, not as input to the dictionary.
  G__globalcomp = 0;
  G__linklevelasked = 0;
  G__loadingpass = 0;
  // A failed load skips the expression but still falls through to the lines that restore the
  // levels; an early return here would leave generation switched off.
  if (G__loadfile(file.c_str()) >= 0) {
    // The expression may use what the file defines, so it has to run before the unload.
    if (!rest.empty()) G__calc(rest.c_str());
    G__unloadfile(file.c_str());
  }
  G__globalcomp = level;
  G__linklevelasked = asked;
  G__loadingpass = prerun;
}

}  // namespace

const G__linkswitches& G__linkswitchesnow() { return switches; }

int G__protectedaccessword(int tagnum) {
  // Uses find because operator[] would add an entry for each class merely asked about.
  const auto it = protectedWords.find(tagnum);
  return it == protectedWords.end() ? 0 : it->second;
}

// Takes the text word by word: mode, then kind of entity, then name. "C++ class Foo+" gives mode
// -1, the kind "class" and the name "Foo+", which goes to linkClasses. A kind of 2 turns C++ and C
// into the stub modes 5 and 6.
void G__pragmalink(int kind, const std::string& textin, bool ended) {
  std::string text = trim(textin);
  const std::string first = takeWord(&text);
  // This form and "default" have no mode word, so both are handled before the mode is read.
  if (first.compare(0, 5, "postp") == 0) {
    postprocess(text);
    return;
  }
  if (first.compare(0, 3, "def") == 0) {
    // #pragma link default on|off
    const std::string value = takeWord(&text);
    if (value == "on" || value == "ON") G__defaultlink = 1;
    else if (value == "off" || value == "OFF") G__defaultlink = 0;
    else G__defaultlink = static_cast<int>(G__int(G__calc(value.c_str())));
    return;
  }
  int mode = 0;
  if (first == "C++") mode = kind == 2 ? 5 : -1;
  else if (first == "C") mode = kind == 2 ? 6 : -2;
  else if (first == "MACRO") mode = -5;
  else if (first == "off" || first == "OFF") mode = 0;
  else {
    G__genericerror("Erreur: '#pragma link' mauvaise syntaxe");
    return;
  }
  const int generating = G__linklevelasked;
  // A mark for the other language is refused with a warning. In an ordinary run the level is 0 and
  // both languages pass; "off" and MACRO are not affected.
  if ((mode == -1 || mode == 5) && generating == -2) {
    G__fprinterr(G__errstream, "Attention: '#pragma link C++' ignoré. Utiliser '#pragma link C'");
    G__printlinenum();
    return;
  }
  if ((mode == -2 || mode == 6) && generating == -1) {
    G__fprinterr(G__errstream, "Attention: '#pragma link C' ignoré. Utiliser '#pragma link C++'");
    G__printlinenum();
    return;
  }
  if (text.empty()) return;  // the mode alone
  const std::string what = takeWord(&text);
  if (mode == -5 && what.compare(0, 3, "fun") != 0) {
    G__fprinterr(G__errstream, "Attention: #pragma link MACRO valide seulement pour fonction globale. Ignoré\n");
    G__printlinenum();
    return;
  }
  if (what.compare(0, 3, "nes") == 0) {
    // Both nested forms set the class switch; one beginning with "nestedt" sets the typedef switch
    // in addition.
    switches.nestedclass = mode;
    if (what.compare(0, 7, "nestedt") == 0) switches.nestedtypedef = mode;
    return;
  }
  if ((mode == 5 || mode == 6) && what.compare(0, 3, "fun") != 0) {
    G__fprinterr(G__errstream, "Attention: #pragma stub valide seulement pour fonction globale. Ignoré\n");
    G__printlinenum();
    return;
  }
  const std::string name = trim(text);
  const std::string k3 = what.substr(0, 3);
  // Mostly three letters decide, so "struct", "union", "enum" and "namespace" share the class
  // path. The "all_" forms must be tested before the bare "al", which would take them too.
  if (k3 == "cla" || k3 == "str" || k3 == "uni" || k3 == "enu" || k3 == "nam") linkClasses(what, name, mode);
  else if (k3 == "fun") linkFunctions(name, mode);
  else if (k3 == "glo") linkGlobals(name, mode);
  else if (what.compare(0, 5, "all_d") == 0) linkAllMembers(false, name, mode);
  else if (what.compare(0, 5, "all_m") == 0 || what.compare(0, 5, "all_f") == 0) linkAllMembers(true, name, mode);
  else if (k3 == "met") switches.memfuncoff = mode == 0;
  else if (k3 == "typ") linkTypedefs(name, mode);
  else if (k3 == "def") linkDefinedIn(name, mode);
  else if (what.compare(0, 2, "al") == 0) linkAll(name, mode);
  // Tested last, so the mark has already been made when the missing end of the statement is
  // reported.
  if (!ended) G__genericerror("Erreur de syntaxe: #pragma (lien)");
}

// Returns 1 when the header was recorded and 0 when it was refused. One delimiter is removed at
// each end, so "<a/b.h>" is stored as "a/b.h"; duplicates are kept.
int G__addextrainclude(const std::string& textin) {
  std::string name = trim(textin);
  if (!name.empty() && (name.front() == '"' || name.front() == '\'' || name.front() == '<')) name.erase(0, 1);
  if (!name.empty() && (name.back() == '"' || name.back() == '\'' || name.back() == '>')) name.pop_back();
  // The name is written into an include line of generated code.
  bool clean = !name.empty() && name.size() < 256;
  // A quote or a line break inside the name would end the generated include line too early, so
  // such names are refused, like other control characters.
  for (unsigned char c : name)
    if (c < 0x20 || c == '"' || c == 0x7f) clean = false;
  if (!clean || extraIncludes.size() >= kMaxExtraIncludes) return 0;
  extraIncludes.push_back(name);
  return 1;
}

const std::vector<std::string>& G__extraincludes() { return extraIncludes; }

// Clears only what this file holds. Marks already written into the class, function, variable and
// typedef tables stay, as does G__defaultlink.
void G__resetlinkmarks() {
  switches = G__linkswitches{};
  protectedWords.clear();
  extraIncludes.clear();
}
