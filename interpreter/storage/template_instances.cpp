// Template instantiation: a template's text read back and its parameters substituted,
// partial specialisations matched and chosen, class templates filed and instantiated, and
// function templates filed, their arguments deduced and their instances made.
#include "storage/templates.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "exec/bytecode.h"
#include "exec/functable.h"
#include "exec/objects.h"
#include "exec/p2f.h"
#include "frontend/diagnostics.h"
#include "frontend/endsession.h"
#include "frontend/executor.h"
#include "frontend/loader.h"
#include "frontend/srcfile.h"
#include "frontend/srctext.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/tables.h"
#include "storage/typedefs.h"
#include "storage/typewords.h"
#include "storage/templates_internal.h"

using namespace templates_internal;

namespace {

constexpr int kMaxNesting = 48;           // instantiations inside instantiations
constexpr int kMaxInstances = 512;        // instances of one template
constexpr size_t kMaxInstanceName = 400;  // characters of an instance name
constexpr size_t kMaxTemplateText = 1 << 22;

// ---- Reading template text ------------------------------------------------------------------

// Whether a text read so far ends with an operator function's name ("operator=",
// "operator+=", "operator=="...), less the '=' just read.
bool endsWithOperatorWord(const std::string& text) {
  size_t end = text.size();
  if (end && text[end - 1] == '=') --end;
  while (end && std::strchr("=!<>+-*/%^&|~ \t", text[end - 1])) --end;
  return end >= 8 && text.compare(end - 8, 8, "operator") == 0 &&
         (end == 8 || !isNameChar(static_cast<unsigned char>(text[end - 9])));
}

}  // namespace

namespace templates_internal {

// Reads a template's text from its source: a class through the ';' after its body, a
// function through the '}' of its body (or a declaration through its ';'). The stream's
// position is left as it was.
bool readTemplateText(const G__templatesource& src, bool isclass, std::string* out) {
  if (!src.stream) return false;
  const long saved = G__srctell(src.stream);
  G__srcseek(src.stream, src.position);
  int depth = 0;
  int parens = 0;            // parentheses met outside braces
  bool initialiser = false;  // an '=' before any brace or parenthesis: a data member's value
  int quote = 0;
  bool bodyclosed = false;
  bool ok = false;
  int prev = 0;
  for (;;) {
    const int c = G__srcgetc(src.stream);
    if (c == EOF || c == 0) break;
    out->push_back(static_cast<char>(c));
    if (out->size() > kMaxTemplateText) break;
    if (quote) {
      if (c == '\\') {
        const int d = G__srcgetc(src.stream);
        if (d == EOF) break;
        out->push_back(static_cast<char>(d));
      } else if (c == quote || c == '\n') {
        quote = 0;
      }
      prev = c;
      continue;
    }
    if (prev == '/' && c == '/') {
      int d;
      while ((d = G__srcgetc(src.stream)) != EOF && d != '\n') out->push_back(static_cast<char>(d));
      if (d == '\n') out->push_back('\n');
      prev = 0;
      continue;
    }
    if (prev == '/' && c == '*') {
      int d, last = 0;
      while ((d = G__srcgetc(src.stream)) != EOF) {
        out->push_back(static_cast<char>(d));
        if (last == '*' && d == '/') break;
        last = d;
      }
      prev = 0;
      continue;
    }
    prev = c;
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(' && depth == 0) {
      ++parens;
    } else if (c == '=' && depth == 0 && parens == 0 && !isclass && !initialiser) {
      // Before any parenthesis, and outside a nested template head: a data member's value.
      initialiser = !endsWithOperatorWord(*out) && out->compare(0, 8, "template") != 0;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth == 0) {
        bodyclosed = true;
        // A function's text ends with its body; a static member's brace list with its ';'.
        if (!isclass && !initialiser) {
          ok = true;
          break;
        }
      }
    } else if (c == ';' && depth == 0) {
      ok = true;
      break;
    }
  }
  (void)bodyclosed;
  G__srcseek(src.stream, saved);
  return ok;
}

size_t skipBlanksIn(const std::string& t, size_t p) {
  while (p < t.size() && isBlank(static_cast<unsigned char>(t[p]))) ++p;
  return p;
}

}  // namespace templates_internal

namespace {

bool isFundamentalText(const std::string& a) {
  return valueKind(a) != 0 || a == "void" || a == "long long" || a == "unsigned long long";
}

}  // namespace

namespace templates_internal {

// Copies a template's text with the arguments in place of the parameters. Line ends and
// the lines of comments are kept, so the copy has the template's line structure.
std::string substituteText(const std::string& text, const Substitution& s) {
  std::string out;
  out.reserve(text.size() + 64);
  size_t i = 0;
  std::string lastword;  // the last name written, while nothing else followed it
  char lastsig = 0;      // last character written that is not a blank
  bool renamed = false;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < text.size() && text[j] != static_cast<char>(c) && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
      j = std::min(j + 1, text.size());
      out += text.substr(i, j - i);
      i = j;
      lastsig = static_cast<char>(c);
      lastword.clear();
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      size_t j = text.find('\n', i);
      if (j == std::string::npos) j = text.size();
      out += text.substr(i, j - i);
      i = j;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      // A block comment leaves its line ends, so later lines keep their numbers.
      size_t j = text.find("*/", i + 2);
      j = j == std::string::npos ? text.size() : j + 2;
      out.push_back(' ');
      for (size_t k = i; k < j; ++k)
        if (text[k] == '\n') out.push_back('\n');
      i = j;
      continue;
    }
    if (isNameStart(c) && !(i > 0 && isNameChar(static_cast<unsigned char>(text[i - 1])))) {
      size_t j = i;
      while (j < text.size() && isNameChar(static_cast<unsigned char>(text[j]))) ++j;
      const std::string w = text.substr(i, j - i);
      const size_t next = skipBlanksIn(text, j);
      const char nc = next < text.size() ? text[next] : 0;
      if (w == "typename" && isNameStart(static_cast<unsigned char>(nc))) {
        // "typename C::value_type": with C given, the qualified name is a type as it stands,
        // in a parameter list, a typedef or a data member alike; the word goes.
        size_t e = next;
        while (e < text.size() && isNameChar(static_cast<unsigned char>(text[e]))) ++e;
        if (e < text.size() && text[e] == '<') e = G__templateargsend(text, e);
        if (e != std::string::npos && text.compare(skipBlanksIn(text, e), 2, "::") == 0) {
          out.push_back(' ');
          i = next;
          continue;
        }
      }
      const int k = paramIndex(*s.params, w);
      std::string written = w;
      if (k >= 0 && static_cast<size_t>(k) < s.args->size()) {
        const std::string& a = (*s.args)[static_cast<size_t>(k)];
        written = a;
        if (lastword == "const" && !a.empty() && a.back() == '*') {
          // "const T" with a pointer T: the pointer itself is const.
          const size_t at = out.rfind("const");
          if (at != std::string::npos) out.erase(at);
          written = a + " const";
        } else if (nc == '(' && lastword != "new" && lastword != "operator" && lastsig != '~' &&
                   (a.back() == '*' || a.find(' ') != std::string::npos) && a.find('<') == std::string::npos) {
          // "T(x)" with T = "char*": a cast.
          written = "(" + a + ")";
        }
        if (nc == '(' && next + 1 < text.size() && skipBlanksIn(text, next + 1) < text.size() &&
            text[skipBlanksIn(text, next + 1)] == ')' && isFundamentalText(a) && lastword != "new" &&
            lastword != "operator") {
          // "T()" of a fundamental type: its zero.
          written = "((" + a + ")0)";
          i = skipBlanksIn(text, next + 1) + 1;
          out += written;
          lastsig = ')';
          lastword.clear();
          continue;
        }
      } else if (!renamed && w == "operator" && s.funcname.size() > 8 && s.funcname.compare(0, 8, "operator") == 0 &&
                 text.compare(next, s.funcname.size() - 8, s.funcname, 8, std::string::npos) == 0 &&
                 skipBlanksIn(text, next + s.funcname.size() - 8) < text.size() &&
                 text[skipBlanksIn(text, next + s.funcname.size() - 8)] == '(') {
        // An operator function template's own name "operator<<(": the instance's name.
        out += s.funcinstance;
        renamed = true;
        i = next + s.funcname.size() - 8;
        lastsig = s.funcinstance.back();
        lastword.clear();
        continue;
      } else if (!s.funcname.empty() && !renamed && w == s.funcname && nc == '(' && lastsig != '.' &&
                 !(lastsig == '>' && out.size() >= 2 && out.compare(out.find_last_not_of(" \t\r\n") - 1, 2, "->") == 0)) {
        written = s.funcinstance;
        renamed = true;
      } else if (!s.funcname.empty() && !renamed && w == s.funcname && nc == '<') {
        // An explicit specialisation's own name "f<int>(": the canonical instance name.
        const size_t end = G__templateargsend(text, next);
        if (end != std::string::npos && skipBlanksIn(text, end) < text.size() && text[skipBlanksIn(text, end)] == '(') {
          out += s.funcinstance;
          renamed = true;
          i = end;
          lastsig = '>';
          lastword.clear();
          continue;
        }
      } else if (!s.classname.empty() && w == s.classname && nc != '<') {
        // The class's own name: a constructor or destructor name stays as it is; any other
        // use names the instance.
        const bool ctorname = nc == '(' && (lastsig == 0 || lastsig == ';' || lastsig == '{' || lastsig == '}' ||
                                            lastsig == '~' || lastsig == ':' || lastword == "explicit" ||
                                            lastword == "inline" || lastword == "virtual");
        if (!ctorname) written = s.instancename;
      }
      out += written;
      lastword = (written == w) ? w : std::string();
      lastsig = written.empty() ? lastsig : written.back();
      i = j;
      continue;
    }
    out.push_back(static_cast<char>(c));
    if (!isBlank(c)) {
      lastsig = static_cast<char>(c);
      lastword.clear();
    }
    ++i;
  }
  return out;
}

}  // namespace templates_internal

namespace {

// The words of the interpreter's state that reading an instance changes.
struct ReadGuard {
  G__filecursor cursor = G__ifile;
  long position = G__ifile.stream ? G__srctell(G__ifile.stream) : 0;
  int loadingpass = G__loadingpass, skipexec = G__skipexec, curtagnum = G__curtagnum;
  int definingtag = G__definingtag, deftagnum = G__deftagnum, defstructmember = G__defstructmember;
  char curtypeletter = G__curtypeletter;
  int curtypenum = G__curtypenum, curreftype = G__curreftype;
  short curconst = G__curconst, staticalloc = G__staticalloc, cppmode = G__cppmode;
  G__vartable* plocal = G__plocal;
  G__functable* pifunc = G__pifunc;
  int curfuncindex = G__curfuncindex, funcpage = G__funcpage, declaring = G__declaring;
  int wholefunccompile = G__wholefunccompile, compileonly = G__compileonly;
  int memberfunctag = G__memberfunctag, inmemberfunc = G__inmemberfunc;
  long memberfuncoffset = G__memberfuncoffset, structoffset = G__structoffset;
  int curaccess = G__curaccess, enterinblock = G__enterinblock, seekmode = G__seekmode;
  int securitymask = G__securitymask, debugmode = G__debugmode, friendtagnum = G__friendtagnum;
  int calldepth = G__calldepth;
  ~ReadGuard() {
    G__calldepth = calldepth;
    G__ifile = cursor;
    if (G__ifile.stream) G__srcseek(G__ifile.stream, position);
    G__loadingpass = loadingpass;
    G__skipexec = skipexec;
    G__curtagnum = curtagnum;
    G__definingtag = definingtag;
    G__deftagnum = deftagnum;
    G__defstructmember = defstructmember;
    G__curtypeletter = curtypeletter;
    G__curtypenum = curtypenum;
    G__curreftype = curreftype;
    G__curconst = curconst;
    G__staticalloc = staticalloc;
    G__cppmode = cppmode;
    G__plocal = plocal;
    G__pifunc = pifunc;
    G__curfuncindex = curfuncindex;
    G__funcpage = funcpage;
    G__declaring = declaring;
    G__wholefunccompile = wholefunccompile;
    G__compileonly = compileonly;
    G__memberfunctag = memberfunctag;
    G__inmemberfunc = inmemberfunc;
    G__memberfuncoffset = memberfuncoffset;
    G__structoffset = structoffset;
    G__curaccess = curaccess;
    G__enterinblock = enterinblock;
    G__seekmode = seekmode;
    G__securitymask = securitymask;
    G__debugmode = debugmode;
    G__friendtagnum = friendtagnum;
  }
};

}  // namespace

namespace templates_internal {

// Writes an instance text into the instance file and reads it back as the template's own
// source: its file, its line. scope: the class or namespace that receives the definitions.
void readInstance(const std::string& instancename, const std::string& text, const G__templatesource& src,
                  int scope) {
  // The reading position first: the instance file may be the input being read.
  ReadGuard guard;
  if (!instancefile) instancefile = std::tmpfile();
  if (!instancefile) {
    G__genericerror("Erreur: fichier des instances de modèles impossible à créer");
    return;
  }
  std::fseek(instancefile, 0, SEEK_END);
  std::fprintf(instancefile, "// template %s  File:%s Line:%d\n", instancename.c_str(),
               G__stripfilename(src.filename.c_str()).c_str(), src.line);
  const long start = std::ftell(instancefile);
  std::fwrite(text.data(), 1, text.size(), instancefile);
  std::fputs("\n", instancefile);
  std::fflush(instancefile);
  if (G__showsource) G__fprinterr(G__errstream, "\n!!!Instantiating template %s\n", instancename.c_str());

  G__stopbytecodecompile();
  G__ifile.stream = instancefile;
  G__ifile.line = src.line;
  G__ifile.fileindex = static_cast<short>(src.filenum);
  G__ifile.name = src.filename;
  G__srcseek(instancefile, start);
  G__loadingpass = 1;
  G__skipexec = 0;
  G__curtagnum = -1;
  G__definingtag = scope;
  G__deftagnum = scope;
  G__defstructmember = scope >= 0 ? 1 : 0;
  G__curtypeletter = 'p';
  G__curreftype = 0;
  G__curconst = 0;
  G__staticalloc = 0;
  G__cppmode = 1;
  G__plocal = nullptr;
  G__pifunc = &G__globalfuncs;
  G__curfuncindex = -1;
  G__funcpage = 0;
  G__declaring = 0;
  G__wholefunccompile = 0;
  G__compileonly = 0;
  G__memberfunctag = -1;
  G__inmemberfunc = 0;
  G__memberfuncoffset = 0;
  G__structoffset = 0;
  G__curaccess = 1;
  G__enterinblock = 0;
  G__seekmode = 0;
  G__debugmode = 0;
  // The statements of the instance end their own temporaries, not those of the expression
  // that asked for the instance (a temporary argument of the call being made).
  ++G__calldepth;
  if (src.filenum >= 0 && src.filenum < G__MAXFILE) G__securitymask = G__srcfile[src.filenum].securitymask;
  const int skipmarks = G__skiplinemarks;
  G__value result = G__nullvalue;
  G__exec_statement(&result);
  G__skiplinemarks = skipmarks;
  if (G__showsource) G__fprinterr(G__errstream, "\n!Complete instantiating template %s\n", instancename.c_str());
}

// Where the members of a class template defined outside it are read: its namespace, whose
// names they use unqualified ("template<class T> Pt Shape<T>::origin").
int memberScope(const G__classtemplate& ct) {
  return ct.parent >= 0 && G__classes.type[ct.parent] == 'n' ? ct.parent : -1;
}

namespace {

// A static data member of class type of an instance, its definition read at its first use.
struct WaitingStatic {
  int tag;
  std::string member;
  std::string text;  // the definition, its parameters substituted
  G__templatesource source;
  int scope;
};
std::vector<WaitingStatic> waitingstatics;

// Whether the instance's member of that name is a static data member of class type.
bool staticObjectMember(int tag, const std::string& member) {
  int index = 0;
  const G__vartable* v = member.empty() ? nullptr : G__findmember(tag, member.c_str(), &index);
  if (!v || v->storage[index] != G__STATIC_STORAGE || v->type[index] != 'u' || v->reftype[index] != 0) return false;
  const int type = v->tagnum[index];
  return type >= 0 && type < G__classes.alltag && G__classes.type[type] != 'e';
}

}  // namespace

// A member defined outside the class template, read for one instance. A static data member
// of class type is built only for the instances that use it, as its constructor may show.
void defineInstanceMember(const G__classtemplate& ct, const G__templatememberdef& def,
                          const std::vector<std::string>& useargs, int tag) {
  std::string text;
  if (!readTemplateText(def.source, false, &text)) return;
  Substitution ms;
  ms.params = &def.params;
  ms.args = &useargs;
  ms.classname = ct.name;
  ms.instancename = G__classes.name[tag];
  text = substituteText(text, ms);
  if (staticObjectMember(tag, def.member)) {
    waitingstatics.push_back({tag, def.member, std::move(text), def.source, memberScope(ct)});
    return;
  }
  readInstance(ms.instancename, text, def.source, memberScope(ct));
}

// Takes the waiting definitions of an instance's static members (all when member is empty)
// out of the list, reading them when build is set.
void takeWaitingStatics(int tag, const std::string& member, bool build) {
  for (size_t k = 0; k < waitingstatics.size();) {
    if (waitingstatics[k].tag != tag || (!member.empty() && waitingstatics[k].member != member)) {
      ++k;
      continue;
    }
    // Out of the list first: the constructor may name the member again.
    const WaitingStatic w = std::move(waitingstatics[k]);
    waitingstatics.erase(waitingstatics.begin() + static_cast<long>(k));
    if (build) readInstance(G__classes.name[w.tag], w.text, w.source, w.scope);
  }
}

void forgetWaitingStatics(int tagcount) {
  waitingstatics.erase(std::remove_if(waitingstatics.begin(), waitingstatics.end(),
                                      [&](const WaitingStatic& w) { return w.tag >= tagcount; }),
                       waitingstatics.end());
}

}  // namespace templates_internal

void G__usetemplatestatic(int tag, const char* member) {
  if (!waitingstatics.empty() && !G__skipexec) takeWaitingStatics(tag, member, true);
}

namespace {

// Past a name starting at p.
size_t nameEndIn(const std::string& t, size_t p) {
  while (p < t.size() && isNameChar(static_cast<unsigned char>(t[p]))) ++p;
  return p;
}

// Whether each name of a template argument list is known here (a fundamental type word or
// typedef, a complete class, a template), so that the instance may be made now.
bool argumentsKnown(const std::string& list) {
  for (size_t i = 0; i < list.size();) {
    if (!isNameStart(static_cast<unsigned char>(list[i]))) {
      ++i;
      continue;
    }
    // A qualified name is one name: "N::P".
    size_t j = nameEndIn(list, i);
    while (list.compare(j, 2, "::") == 0 && j + 2 < list.size() && isNameStart(static_cast<unsigned char>(list[j + 2])))
      j = nameEndIn(list, j + 2);
    const std::string w = list.substr(i, j - i);
    i = j;
    if (G__isfundamentaltypeword(w) || G__istemplatename(w.c_str())) continue;
    const int tag = G__lookuptagname(w.c_str(), 2);
    if (tag < 0 || G__classes.size[tag] == 0) return false;
  }
  return true;
}

}  // namespace

void G__buildnamedtemplatestatics(FILE* stream, long from, long to) {
  if (classtemplates.empty()) return;
  long length = 0;
  const char* all = G__srctextof(stream, &length);
  if (!all || from < 0 || to > length || from >= to) return;
  const std::string body(all + from, static_cast<size_t>(to - from));
  for (size_t i = 0; i < body.size();) {
    const char c = body[i];
    if (c == '/' && i + 1 < body.size() && (body[i + 1] == '/' || body[i + 1] == '*')) {
      const size_t end = body[i + 1] == '/' ? body.find('\n', i) : body.find("*/", i + 2);
      i = end == std::string::npos ? body.size() : end + 2;
      continue;
    }
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < body.size() && body[j] != c && body[j] != '\n') j += body[j] == '\\' ? 2 : 1;
      i = j + 1;
      continue;
    }
    if (!isNameStart(static_cast<unsigned char>(c)) || (i > 0 && isNameChar(static_cast<unsigned char>(body[i - 1])))) {
      ++i;
      continue;
    }
    // "Name<args>::member" of a class template with a data member defined outside it.
    const size_t e = nameEndIn(body, i);
    const std::string name = body.substr(i, e - i);
    const size_t lt = skipBlanksIn(body, e);
    i = e;
    const G__classtemplate* ct = lt < body.size() && body[lt] == '<' ? findClassTemplate(name) : nullptr;
    if (!ct || ct->memberdefs.empty()) continue;
    const size_t gt = G__templateargsend(body, lt);
    if (gt == std::string::npos) continue;
    const size_t colons = skipBlanksIn(body, gt);
    if (body.compare(colons, 2, "::") != 0) continue;
    const size_t m = skipBlanksIn(body, colons + 2);
    const std::string member = body.substr(m, nameEndIn(body, m) - m);
    bool defined = false;
    for (const auto& def : ct->memberdefs) defined = defined || (!member.empty() && def.member == member);
    // Instances whose arguments are not all known here are made, and their statics built, at
    // their first use.
    if (!defined || !argumentsKnown(body.substr(lt + 1, gt - lt - 2))) continue;
    const int tag = G__instantiateclasstemplate((name + body.substr(lt, gt - lt)).c_str());
    if (tag >= 0) G__usetemplatestatic(tag, member.c_str());
  }
}

namespace {

// Guards one instantiation against runaway recursion; false after the report.
struct NestingGuard {
  NestingGuard(const std::string& name, size_t count) {
    const std::string shown = name.size() > 80 ? name.substr(0, 80) + "..." : name;
    if (nesting >= kMaxNesting)
      G__fprinterr(G__errstream, "Limitation: instanciation récursive de modèle arrêtée après %d niveaux: %s",
                   kMaxNesting, shown.c_str());
    else if (count >= static_cast<size_t>(kMaxInstances))
      G__fprinterr(G__errstream, "Limitation: plus de %d instances d'un même modèle: %s", kMaxInstances,
                   shown.c_str());
    else if (name.size() > kMaxInstanceName)
      G__fprinterr(G__errstream, "Limitation: nom d'instance de modèle de plus de %d caractères: %s",
                   static_cast<int>(kMaxInstanceName), shown.c_str());
    else {
      ++nesting;
      return;
    }
    G__genericerror(nullptr);
    // Every enclosing instance is incomplete: the run cannot go on sensibly.
    G__exitsession(1);
  }
  ~NestingGuard() { --nesting; }
};

// ---- Partial specialisations ----------------------------------------------------------------

// Matches an argument against a specialisation's pattern ("T*", "const T", "T&", "int"),
// binding the specialisation's parameters; the score counts the marks the pattern asks for.
bool matchPattern(std::string pattern, std::string arg, const std::vector<G__templateparam>& params,
                  std::vector<std::string>* bound, int* score, size_t fixed = 0) {
  pattern = G__compacttemplatename(pattern);
  arg = G__compacttemplatename(arg);
  for (;;) {
    if (pattern.compare(0, 6, "const ") == 0) {
      if (arg.compare(0, 6, "const ") != 0) return false;
      pattern = pattern.substr(6);
      arg = arg.substr(6);
      ++*score;
      continue;
    }
    if (!pattern.empty() && (pattern.back() == '*' || pattern.back() == '&')) {
      if (arg.empty() || arg.back() != pattern.back()) return false;
      pattern.pop_back();
      arg.pop_back();
      pattern = trim(pattern);
      arg = trim(arg);
      ++*score;
      continue;
    }
    break;
  }
  const int k = paramIndex(params, pattern);
  if (k >= 0 && static_cast<size_t>(k) < fixed) return true;  // given explicitly: a conversion
  if (k >= 0) {
    std::string& b = (*bound)[static_cast<size_t>(k)];
    if (!b.empty() && b != arg) return false;
    b = arg;
    return true;
  }
  std::string pname, aname;
  std::vector<std::string> pargs, aargs;
  if (splitTemplateId(pattern, &pname, &pargs) && splitTemplateId(arg, &aname, &aargs)) {
    if (pname != aname || pargs.size() > aargs.size()) return false;
    for (size_t i = 0; i < pargs.size(); ++i)
      if (!matchPattern(pargs[i], aargs[i], params, bound, score, fixed)) return false;
    return true;
  }
  if (normalizeType(pattern) != arg) return false;
  *score += 10;
  return true;
}

}  // namespace

namespace templates_internal {

// ---- Class templates ------------------------------------------------------------------------

// The partial specialisation whose pattern the arguments match best, with its own arguments
// in *useargs; -1 and the arguments themselves for the primary template.
int chooseSpecialization(const G__classtemplate& ct, const std::vector<std::string>& args,
                         std::vector<std::string>* useargs) {
  *useargs = args;
  int best = 0, chosen = -1;
  for (size_t k = 0; k < ct.specializations.size(); ++k) {
    const auto& sp = ct.specializations[k];
    std::vector<std::string> bound(sp.params.size());
    int score = 1;
    bool ok = sp.pattern.size() == args.size();
    for (size_t i = 0; ok && i < args.size(); ++i) ok = matchPattern(sp.pattern[i], args[i], sp.params, &bound, &score);
    if (ok && score > best) {
      best = score;
      chosen = static_cast<int>(k);
      *useargs = bound;
    }
  }
  return chosen;
}

// The partial specialisation that a member definition's class name ("A<U*>", read with the
// definition's own parameters) writes out, whatever it names its parameters; -1 for the
// primary template ("A<T>").
int specializationNamed(const G__classtemplate& ct, const std::string& classname,
                        const std::vector<G__templateparam>& params) {
  std::string name;
  std::vector<std::string> args;
  if (!splitTemplateId(G__compacttemplatename(classname), &name, &args)) return -1;
  // Each parameter becomes "$k", its place in its own list.
  auto placed = [](const std::string& text, const std::vector<G__templateparam>& own) {
    std::vector<std::string> places;
    for (size_t k = 0; k < own.size(); ++k) places.push_back("$" + std::to_string(k));
    Substitution s;
    s.params = &own;
    s.args = &places;
    return G__compacttemplatename(substituteText(text, s));
  };
  for (size_t k = 0; k < ct.specializations.size(); ++k) {
    const auto& sp = ct.specializations[k];
    bool same = sp.pattern.size() == args.size() && sp.params.size() == params.size();
    for (size_t i = 0; same && i < args.size(); ++i) same = placed(sp.pattern[i], sp.params) == placed(args[i], params);
    if (same) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace templates_internal

namespace {

// A template argument that is a pointer to a function ("void(*)(int)") cannot stand where
// its parameter is written before a name ("F f" would read "void(*)(int) f"): the instance's
// text names it by a typedef of its own, declared at file scope on first need.
std::string pointerToFunctionName(const std::string& arg, const G__templatesource& src) {
  const size_t at = arg.find("(*)");
  if (at == std::string::npos || arg.find('<') != std::string::npos) return arg;
  char name[40];
  std::snprintf(name, sizeof name, "G__p2f%zx", std::hash<std::string>{}(arg));
  if (G__search_typename_exact(name, -1) < 0)
    readInstance(name, "typedef " + arg.substr(0, at + 2) + name + arg.substr(at + 2) + ";", src, -1);
  return name;
}

// The tag of an instance in its template's scope, or -1. A name looked up in a namespace
// may also find a class of the file scope: an instance of a template of the same name
// declared there is another class.
int instanceTag(const std::string& scopedid, const std::string& id, int scope) {
  const int tag = G__lookuptagname(scopedid.c_str(), 2);
  if (tag < 0 || G__classes.parent[tag] == scope) return tag;
  for (int t = 0; t < G__classes.alltag; ++t)
    if (G__classes.parent[t] == scope && G__classes.name[t] && id == G__classes.name[t]) return t;
  return -1;
}

}  // namespace

int G__instantiateclasstemplate(const char* text) {
  if (classtemplates.empty()) return -1;
  std::string name;
  std::vector<std::string> args;
  const std::string written = G__compacttemplatename(text);
  if (!splitTemplateId(written, &name, &args)) return -1;
  G__classtemplate* ct = findClassTemplate(name);
  if (!ct) return -1;
  if (!ct->source.stream) {
    G__fprinterr(G__errstream, "Limitation: Impossible d'identifier le prototype %s", written.c_str());
    G__genericerror(nullptr);
    return -1;
  }
  if (!completeArguments(ct->params, &args, written)) return -1;
  const std::string id = joinId(ct->name, args);
  // The instance lives in the template's scope.
  const std::string scopedid =
      ct->parent >= 0 && ct->parent < G__classes.alltag ? G__fulltagname(ct->parent, 1) + "::" + id : id;
  int tag = instanceTag(scopedid, id, ct->parent);
  // An instance named while its template was only declared gets its body with the definition.
  if (tag >= 0 && (G__classes.size[tag] != 0 || ct->isforward)) return tag;
  for (const std::string& p : inprogress)
    if (p == id) return tag;  // its own name while its body is read
  NestingGuard guard(id, ct->instances.size());
  std::vector<std::string> useargs;
  const int chosen = chooseSpecialization(*ct, args, &useargs);
  const G__templatesource* src = chosen < 0 ? &ct->source : &ct->specializations[chosen].source;
  const std::vector<G__templateparam>* params = chosen < 0 ? &ct->params : &ct->specializations[chosen].params;
  std::string body;
  if (ct->isforward || !readTemplateText(*src, true, &body)) {
    // Declared only: the class is declared, its body comes with the definition.
    const int saveddef = G__definingtag, saveddeftag = G__deftagnum;
    G__definingtag = G__deftagnum = ct->parent;
    tag = G__search_tagname(id.c_str(), 'c');
    G__definingtag = saveddef;
    G__deftagnum = saveddeftag;
    if (tag >= 0 && std::find(ct->instances.begin(), ct->instances.end(), tag) == ct->instances.end())
      ct->instances.push_back(tag);
    return tag;
  }
  std::vector<std::string> usewritten;
  for (const std::string& a : useargs) usewritten.push_back(pointerToFunctionName(a, *src));
  Substitution s;
  s.params = params;
  s.args = &usewritten;
  s.classname = ct->name;
  s.instancename = id;
  // "class A" (or "class A<T*>" of a specialisation) becomes "class A<int>".
  {
    size_t p = skipBlanksIn(body, 0);
    size_t q = p;
    while (q < body.size() && isNameChar(static_cast<unsigned char>(body[q]))) ++q;
    q = skipBlanksIn(body, q);
    size_t r = q;
    while (r < body.size() && isNameChar(static_cast<unsigned char>(body[r]))) ++r;
    size_t after = r;
    const size_t lt = skipBlanksIn(body, r);
    if (lt < body.size() && body[lt] == '<') {
      const size_t end = G__templateargsend(body, lt);
      if (end != std::string::npos) after = end;
    }
    std::string head = body.substr(0, q) + "\x01";
    std::string rest = substituteText(body.substr(after), s);
    body = head + rest;
  }
  std::string copy = body;
  const size_t mark = copy.find('\x01');
  copy.replace(mark, 1, id);
  inprogress.push_back(id);
  readInstance(id, copy, *src, ct->parent);
  tag = instanceTag(scopedid, id, ct->parent);
  if (tag >= 0) {
    if (std::find(ct->instances.begin(), ct->instances.end(), tag) == ct->instances.end()) ct->instances.push_back(tag);
    // The members defined outside the class body.
    for (const auto& def : ct->memberdefs)
      if (def.specialization == chosen) defineInstanceMember(*ct, def, useargs, tag);
  }
  inprogress.pop_back();
  return tag;
}

namespace templates_internal {

// "template<...> class A ...": files a class template or a partial specialisation.
void fileClassTemplate(const std::string& head, std::vector<G__templateparam> params, const G__templatesource& src,
                       bool declaration) {
  size_t p = 0;
  while (p < head.size() && isNameChar(static_cast<unsigned char>(head[p]))) ++p;  // class or struct
  p = skipBlanksIn(head, p);
  size_t q = p;
  while (q < head.size() && isNameChar(static_cast<unsigned char>(head[q]))) ++q;
  const std::string name = head.substr(p, q - p);
  if (name.empty()) {
    G__genericerror("Erreur de syntaxe dans la définition du modèle de classe");
    return;
  }
  const size_t lt = skipBlanksIn(head, q);
  // A template of this name in another scope is another template.
  G__classtemplate* ct = lt < head.size() && head[lt] == '<' ? findClassTemplate(name)
                                                             : classTemplateIn(name, G__currentscope());
  if (lt < head.size() && head[lt] == '<') {
    const size_t end = G__templateargsend(head, lt);
    if (!ct || end == std::string::npos) {
      G__fprinterr(G__errstream, "Erreur: pas de prototype %s", name.c_str());
      G__genericerror(nullptr);
      return;
    }
    G__classtemplate::Specialization sp;
    sp.source = src;
    sp.params = std::move(params);
    sp.pattern = splitTop(head.substr(lt + 1, end - lt - 2));
    ct->specializations.push_back(std::move(sp));
    return;
  }
  if (ct && !ct->isforward) {
    if (!declaration && G__loglevel > 1) {
      G__fprinterr(G__errstream, "Attention Prototype de modèle %s dupliqué", name.c_str());
      G__printlinenum();
    }
    return;
  }
  if (!ct) {
    classtemplates.push_back(std::make_unique<G__classtemplate>());
    ct = classtemplates.back().get();
    ct->name = name;
    ct->parent = G__currentscope();
    ct->params = std::move(params);
  } else {
    // A declaration met before: the definition's names count; defaults are merged.
    for (size_t i = 0; i < params.size() && i < ct->params.size(); ++i) {
      if (params[i].hasdefault && ct->params[i].hasdefault) {
        G__genericerror("Erreur: Redéfinition de prototype de paramètre par default");
      } else if (!params[i].hasdefault && ct->params[i].hasdefault) {
        params[i].defaultarg = ct->params[i].defaultarg;
        params[i].hasdefault = true;
      }
    }
    ct->params = std::move(params);
  }
  ct->source = src;
  ct->isforward = declaration;
  if (!declaration && !ct->instances.empty()) {
    // Instances named before the definition get their bodies now.
    const std::vector<int> early = ct->instances;
    for (int tag : early)
      if (G__classes.size[tag] == 0 && G__classes.name[tag]) G__instantiateclasstemplate(G__classes.name[tag]);
  }
}

}  // namespace templates_internal

namespace {

// ---- Function templates ---------------------------------------------------------------------

// The type text of one function parameter ("const T& a = 3" gives "const T&").
std::string parameterType(const std::string& decl, bool* hasdefault) {
  std::string t = decl;
  *hasdefault = false;
  int depth = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '<' || t[i] == '(') ++depth;
    else if (t[i] == '>' || t[i] == ')') --depth;
    else if (t[i] == '=' && depth == 0) {
      *hasdefault = true;
      t = trim(t.substr(0, i));
      break;
    }
  }
  // An array parameter ("T a[]", "T a[4]", "T m[][3]") is a pointer to its element: T is
  // deduced from the element, and a row of a 2-D array is seen as its first element, as the
  // argument of a 2-D array is.
  t = trim(t);
  size_t e = t.size();
  bool array = false;
  while (e > 0 && t[e - 1] == ']') {
    const size_t open = t.rfind('[', e - 1);
    if (open == std::string::npos) break;
    e = open;
    while (e > 0 && isBlank(static_cast<unsigned char>(t[e - 1]))) --e;
    array = true;
  }
  t = trim(t.substr(0, e));
  // "T (*f)(T)": a pointer to function, without its name.
  if (const size_t star = t.find("(*"); star != std::string::npos) {
    size_t close = star + 2;
    while (close < t.size() && (isNameChar(static_cast<unsigned char>(t[close])) || isBlank(static_cast<unsigned char>(t[close]))))
      ++close;
    if (close < t.size() && t[close] == ')') return G__compacttemplatename(t.substr(0, star + 2) + t.substr(close));
  }
  size_t b = t.size();
  while (b > 0 && isNameChar(static_cast<unsigned char>(t[b - 1]))) --b;
  const std::string last = t.substr(b);
  const std::string before = trim(t.substr(0, b));
  if (!last.empty() && !before.empty() && before != "const" && before != "unsigned" && before != "signed" &&
      before != "long" && before != "short" && last != "int" && last != "char" && last != "long" &&
      last != "short" && last != "double" && last != "const")
    t = before;
  return G__compacttemplatename(array ? t + "*" : t);
}

// The type text that a call argument gives for deduction.
std::string argumentType(const G__value& v) {
  if (v.type == 'u' && v.tagnum >= 0) return G__fulltagname(v.tagnum, 1);
  G__functable* f = nullptr;
  int i = -1;
  if (G__isupperletter(v.type) && v.obj.reftype.reftype == 0 && G__isinterpretedp2f(G__int(v), &f, &i)) {
    // A function's name: "int(*)(int)", what a parameter "T (*f)(T)" is matched with.
    auto typeText = [](int letter, int tag, int typenum, int reftype, int isconst) {
      std::string t = G__type2string(letter, tag, typenum, reftype, isconst);
      for (const char* lead : {"class ", "struct ", "union "})
        if (t.compare(0, std::strlen(lead), lead) == 0) t = t.substr(std::strlen(lead));
      return t;
    };
    std::string t = typeText(f->rettype[i], f->rettagnum[i], f->rettypenum[i], f->retreftype[i], 0) + "(*)(";
    for (int k = 0; k < f->paramcount[i] && k < G__MAXFUNCPARA; ++k)
      t += (k ? "," : "") + typeText(f->paramtype[i][k], f->paramtagnum[i][k], f->paramtypenum[i][k],
                                    f->paramreftype[i][k], f->paramconst[i][k]);
    return G__compacttemplatename(t + ")");
  }
  int reftype = G__isupperletter(v.type) ? v.obj.reftype.reftype : 0;
  if (reftype == 1) reftype = 0;
  // Typedefs are seen through, but long long and signed char keep their own names.
  std::string t = G__type2string(v.type, v.tagnum, G__integertypedef(v.typenum), reftype, 0);
  for (const char* lead : {"class ", "struct ", "union "})
    if (t.compare(0, std::strlen(lead), lead) == 0) t = t.substr(std::strlen(lead));
  if (v.type == 'p') return "int";
  if (v.type == 'P') return "double";
  // A pointer to const keeps the const: "const char*" deduces T as "const char*", and so
  // does a string literal.
  const G__memblock* block = v.type == 'C' && v.obj.i ? G__findblock(v.obj.i) : nullptr;
  if (G__ispointervalue(v) && ((v.isconst & 1) || (block && block->kind == G__BLOCK_LITERAL))) t = "const " + t;
  return G__compacttemplatename(t);
}

// Deduces template arguments from one parameter type and the type of its argument; *marks
// grows by the marks and fixed types the parameter's pattern asks for (how specialised it is).
bool deduce(std::string ptype, const std::string& atype, int argtag, const G__functemplate& ft,
            std::vector<std::string>* bound, size_t fixed, int* marks) {
  ptype = G__compacttemplatename(ptype);
  // Top-level const and references do not take part.
  if (ptype.compare(0, 6, "const ") == 0) ptype = ptype.substr(6);
  if (!ptype.empty() && ptype.back() == '&') ptype = trim(ptype.substr(0, ptype.size() - 1));
  if (ptype.size() > 6 && ptype.compare(ptype.size() - 6, 6, " const") == 0) ptype = trim(ptype.substr(0, ptype.size() - 6));
  if (ptype.compare(0, 9, "typename ") == 0) ptype = ptype.substr(9);
  std::string arg = atype;
  // A name inside a class that depends on a parameter ("A<T>::t", "Box<T>::In", "T::type")
  // deduces nothing: the argument is converted to it once the others are known.
  if (const size_t colons = ptype.rfind("::"); colons != std::string::npos && colons > 0) {
    const std::string scope = ptype.substr(0, colons);
    for (size_t b = 0; b < scope.size();) {
      if (!isNameStart(static_cast<unsigned char>(scope[b]))) {
        ++b;
        continue;
      }
      size_t e = b;
      while (e < scope.size() && isNameChar(static_cast<unsigned char>(scope[e]))) ++e;
      if (paramIndex(ft.params, scope.substr(b, e - b)) >= 0) return true;
      b = e;
    }
  }
  // "T(*)(T)" given "int(*)(int)": the return type and each parameter's type.
  if (const size_t star = ptype.find("(*)("); star != std::string::npos && ptype.back() == ')') {
    const size_t astar = arg.find("(*)(");
    if (astar == std::string::npos || arg.back() != ')') return false;
    const auto inside = [](const std::string& t, size_t at) { return splitTop(t.substr(at + 4, t.size() - at - 5)); };
    const std::vector<std::string> pparams = inside(ptype, star), aparams = inside(arg, astar);
    if (pparams.size() != aparams.size() ||
        !matchPattern(ptype.substr(0, star), arg.substr(0, astar), ft.params, bound, marks, fixed))
      return false;
    for (size_t k = 0; k < pparams.size(); ++k)
      if (!matchPattern(pparams[k], aparams[k], ft.params, bound, marks, fixed)) return false;
    return true;
  }
  std::string pname;
  std::vector<std::string> pargs;
  if (splitTemplateId(ptype, &pname, &pargs)) {
    // "Vec<T>": the argument's class or one of its bases must be an instance of Vec.
    std::vector<int> tags;
    if (argtag >= 0) {
      tags.push_back(argtag);
      const G__baseclasstable* list = G__classes.baseclass[argtag];
      for (int k = 0; list && k < list->count; ++k) tags.push_back(list->basetagnum[k]);
    }
    const int named = paramIndex(ft.params, pname);
    const bool templateparam = named >= 0 && ft.params[static_cast<size_t>(named)].kind == 't';
    for (int tag : tags) {
      std::vector<std::string> trial = *bound;
      int score = 0;
      std::string pattern = ptype;
      if (templateparam) {
        // "C<int>" with C a template template parameter: C is the argument's template.
        std::string iname;
        std::vector<std::string> iargs;
        if (!splitTemplateId(G__fulltagname(tag, 1), &iname, &iargs) || iargs.size() != pargs.size()) continue;
        std::string& slot = trial[static_cast<size_t>(named)];
        if (!slot.empty() && slot != iname) continue;
        slot = iname;
        pattern = joinId(iname, pargs);
      }
      if (matchPattern(pattern, G__fulltagname(tag, 1), ft.params, &trial, &score, fixed)) {
        *bound = trial;
        *marks += score + 1;
        return true;
      }
    }
    return false;
  }
  if (paramIndex(ft.params, ptype) >= 0 || ptype.find('*') != std::string::npos)
    return matchPattern(ptype, arg, ft.params, bound, marks, fixed);
  // A parameter that names no template parameter takes the argument by conversion.
  for (const auto& p : ft.params)
    if (ptype.find(p.name) != std::string::npos) {
      int score = 0;
      const bool ok = matchPattern(ptype, arg, ft.params, bound, &score, fixed);
      if (ok) *marks += score;
      if (ok) return true;
      break;
    }
  return true;
}

// Whether an ordinary function of the name takes the arguments with their exact types.
bool exactOrdinary(const char* name, const G__param* args) {
  const int hash = G__namehash(name);
  for (G__functable* t = &G__globalfuncs; t; t = t->next)
    for (int i = 0; i < t->funccount; ++i) {
      if (t->hash[i] != hash || !t->name[i] || std::strcmp(t->name[i], name) != 0) continue;
      bool exact = true;
      for (int k = 0; k < args->paran && exact; ++k) {
        const G__value& a = args->para[k];
        const int letter = t->paramtype[i][k];
        if (k >= G__MAXFUNCPARA || !letter) {
          exact = false;
          break;
        }
        const int atype = a.type == 'p' ? 'i' : a.type == 'P' ? 'd' : a.type;
        exact = letter == atype && (letter != 'u' || t->paramtagnum[i][k] == a.tagnum);
      }
      if (exact && (args->paran >= G__MAXFUNCPARA || !t->paramtype[i][args->paran] ||
                    t->paramdefault[i][args->paran]))
        return true;
    }
  return false;
}

}  // namespace

namespace templates_internal {

bool functionExists(const std::string& name, int owner = -1) {
  const int hash = G__namehash(name.c_str());
  for (G__functable* t = owner >= 0 ? G__classes.memfunc[owner] : &G__globalfuncs; t; t = t->next)
    for (int i = 0; i < t->funccount; ++i)
      if (t->hash[i] == hash && t->name[i] && name == t->name[i]) return true;
  return false;
}

}  // namespace templates_internal

namespace {

// Makes the instance function of a function template for complete arguments.
bool instantiateFunction(G__functemplate* ft, const std::vector<std::string>& args, std::string* instname,
                         int owner) {
  // A pointer to a function goes by its typedef in the text and in the instance's name,
  // which the reader takes as a name ("f<G__p2f...>", not "f<void(*)(int)>").
  std::vector<std::string> written;
  for (const std::string& a : args) written.push_back(pointerToFunctionName(a, ft->source));
  *instname = joinId(ft->name, written);
  // Two templates of one name may give instances of one name ("f(T)" and "f(T*)"): these
  // are overloads of each other, so one made by another template is no reason to stop.
  auto made = [&](const G__functemplate* t) {
    return std::find(t->instances.begin(), t->instances.end(), *instname) != t->instances.end();
  };
  bool another = false;
  for (const auto& other : functemplates)
    if (other.get() != ft && other->name == ft->name && made(other.get())) another = true;
  if (functionExists(*instname, owner) && (!another || made(ft))) return true;
  NestingGuard guard(*instname, ft->instances.size());
  std::string text;
  if (!readTemplateText(ft->source, false, &text)) {
    G__fprinterr(G__errstream, "Erreur: texte du modèle %s illisible", ft->name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  Substitution s;
  s.params = &ft->params;
  s.args = &written;
  s.funcname = ft->name;
  // A member template's instance is defined as a member of its class.
  s.funcinstance = owner >= 0 && !ft->outside ? G__fulltagname(owner, 1) + "::" + *instname : *instname;
  readInstance(*instname, substituteText(text, s), ft->source, -1);
  ft->instances.push_back(*instname);
  if (functionExists(*instname, owner)) return true;
  G__fprinterr(G__errstream, "Erreur interne: appel de fonction modèle %s en erreur", instname->c_str());
  G__genericerror(nullptr);
  return false;
}

}  // namespace

namespace templates_internal {

void fileFunctionTemplate(const std::string& name, const std::string& paramtext, std::vector<G__templateparam> params,
                          const G__templatesource& src) {
  functemplates.push_back(std::make_unique<G__functemplate>());
  G__functemplate* ft = functemplates.back().get();
  ft->name = name;
  ft->parent = G__currentscope();
  ft->source = src;
  ft->params = std::move(params);
  const std::vector<std::string> items = splitTop(paramtext);
  if (items.size() > static_cast<size_t>(G__MAXFUNCPARA)) {
    G__fprinterr(G__errstream, "Limitation: plus de %d paramètres pour le modèle %s", G__MAXFUNCPARA, name.c_str());
    G__genericerror(nullptr);
    functemplates.pop_back();
    return;
  }
  for (const std::string& item : items) {
    if (item.empty() || item == "void") continue;
    bool hasdefault = false;
    ft->paramtypes.push_back(parameterType(item, &hasdefault));
    ft->hasdefault.push_back(hasdefault);
  }
}

// The definition outside its class of a member function template declared in the class
// (its text already names the class); false when the class declares no such template.
bool defineMemberTemplate(int owner, const std::string& name, const std::string& paramtext,
                          std::vector<G__templateparam> params, const G__templatesource& src) {
  std::vector<std::string> items;
  for (const std::string& item : splitTop(paramtext))
    if (!item.empty() && item != "void") items.push_back(item);
  for (auto& holder : functemplates) {
    G__functemplate* ft = holder.get();
    if (ft->name != name || ft->parent != owner || ft->paramtypes.size() != items.size() ||
        ft->params.size() != params.size())
      continue;
    ft->source = src;
    ft->params = std::move(params);
    ft->outside = true;
    for (size_t k = 0; k < items.size(); ++k) {
      bool hasdefault = false;
      ft->paramtypes[k] = parameterType(items[k], &hasdefault);
      if (hasdefault) ft->hasdefault[k] = true;
    }
    return true;
  }
  return false;
}

// An explicit specialisation of a function template: the arguments from its own name or,
// without them, deduced from its parameter types.
void fileFunctionSpecialization(const std::string& head, const std::string& name, const std::string& explicitargs,
                                const std::string& paramtext, const G__templatesource& src) {
  (void)head;
  G__functemplate* ft = G__searchfunctemplate(name.c_str());
  if (!ft) {
    G__fprinterr(G__errstream, "Erreur: pas de prototype %s", name.c_str());
    G__genericerror(nullptr);
    return;
  }
  std::vector<std::string> args;
  if (!explicitargs.empty()) {
    args = splitTop(explicitargs.substr(1, explicitargs.size() - 2));
    if (args.size() == 1 && args[0].empty()) args.clear();
  }
  if (args.size() < ft->params.size()) {
    std::vector<std::string> bound(ft->params.size());
    for (size_t i = 0; i < args.size(); ++i) bound[i] = normalizeType(args[i]);
    const std::vector<std::string> items = splitTop(paramtext);
    for (size_t i = 0; i < items.size() && i < ft->paramtypes.size(); ++i) {
      bool d = false;
      std::string ptype = ft->paramtypes[i];
      std::string atype = normalizeType(parameterType(items[i], &d));
      int score = 0;
      if (!matchPattern(ptype, atype, ft->params, &bound, &score)) {
        // "const T&" against "const char* const&": strip the marks on both sides.
        for (const char* lead : {"const "})
          if (ptype.compare(0, 6, lead) == 0 && atype.compare(0, 6, lead) == 0) {
            ptype = ptype.substr(6);
            atype = atype.substr(6);
          }
        matchPattern(ptype, atype, ft->params, &bound, &score);
      }
    }
    args.clear();
    for (const std::string& b : bound) {
      if (b.empty()) break;
      args.push_back(b);
    }
  }
  if (!completeArguments(ft->params, &args, name)) return;
  const std::string instname = joinId(ft->name, args);
  std::string text;
  if (!readTemplateText(src, false, &text)) return;
  std::vector<G__templateparam> none;
  std::vector<std::string> noargs;
  Substitution s;
  s.params = &none;
  s.args = &noargs;
  s.funcname = ft->name;
  s.funcinstance = instname;
  readInstance(instname, substituteText(text, s), src, -1);
  ft->instances.push_back(instname);
}

}  // namespace templates_internal

namespace {

// Splits "f<int>" into "f" and its explicit arguments; false for a malformed list.
bool splitCallName(const char* name, std::string* bare, std::vector<std::string>* given) {
  *bare = name;
  given->clear();
  const size_t lt = bare->find('<');
  if (lt == std::string::npos || lt == 0 || bare->compare(0, 8, "operator") == 0) return true;
  if (G__templateargsend(*bare, lt) != bare->size()) return false;
  const std::string explicitargs = bare->substr(lt);
  *bare = trim(bare->substr(0, lt));
  *given = splitTop(explicitargs.substr(1, explicitargs.size() - 2));
  if (given->size() == 1 && (*given)[0].empty()) given->clear();
  return true;
}

// The complete template arguments of a call: the explicit ones, then those deduced from
// the call's arguments, then the defaults. False when the template does not take the call.
// *marks tells how specialised the template's parameters are for the call (see deduce).
bool deduceCall(const G__functemplate& ft, const std::vector<std::string>& given, const G__param* args,
                std::vector<std::string>* complete, int* marks) {
  *marks = 0;
  if (given.size() > ft.params.size()) return false;
  const size_t nparams = ft.paramtypes.size();
  if (static_cast<size_t>(args->paran) > nparams) return false;
  if (static_cast<size_t>(args->paran) < nparams && !ft.hasdefault[static_cast<size_t>(args->paran)]) return false;
  std::vector<std::string> bound(ft.params.size());
  for (size_t i = 0; i < given.size(); ++i)
    bound[i] = ft.params[i].kind == 'u' || ft.params[i].kind == 't' ? normalizeType(given[i])
                                                                     : valueArgument(given[i], ft.params[i].kind);
  for (int k = 0; k < args->paran; ++k) {
    const G__value& a = args->para[k];
    if (!deduce(ft.paramtypes[static_cast<size_t>(k)], argumentType(a), a.type == 'u' ? a.tagnum : -1, ft, &bound,
                given.size(), marks))
      return false;
  }
  complete->clear();
  for (size_t i = 0; i < bound.size() && !bound[i].empty(); ++i) complete->push_back(bound[i]);
  // Parameters neither given nor deduced must have defaults.
  for (size_t i = complete->size(); i < ft.params.size(); ++i)
    if (!ft.params[i].hasdefault) return false;
  return completeArguments(ft.params, complete, ft.name);
}

}  // namespace

int G__callfunctemplate(G__value* result, const char* name, G__param* args) {
  if (functemplates.empty()) return 0;
  std::string bare;
  std::vector<std::string> given;
  if (!splitCallName(name, &bare, &given) || !G__searchfunctemplate(bare.c_str())) return 0;
  // An ordinary function that takes the arguments exactly is preferred.
  if (bare == name && exactOrdinary(bare.c_str(), args)) return 0;
  // Of the templates that take the call, the most specialised one ("f(T*)" before "f(T)"
  // for a pointer); the first declared among equals.
  G__functemplate* ft = nullptr;
  std::vector<std::string> complete;
  int best = -1;
  for (auto& holder : functemplates) {
    G__functemplate* candidate = holder.get();
    // Member templates are called through their objects.
    if (candidate->name != bare || (candidate->parent >= 0 && G__classes.type[candidate->parent] != 'n')) continue;
    std::vector<std::string> arguments;
    int marks = 0;
    if (!deduceCall(*candidate, given, args, &arguments, &marks) || marks <= best) continue;
    ft = candidate;
    complete = arguments;
    best = marks;
  }
  if (ft) {
    std::string instname;
    if (!instantiateFunction(ft, complete, &instname, -1)) {
      *result = G__nullvalue;
      return 1;
    }
    const int inmemberfunc = G__inmemberfunc;
    G__inmemberfunc = 0;
    char buffer[G__LONGLINE];
    std::snprintf(buffer, sizeof buffer, "%s", instname.c_str());
    const int handled = G__runinterpretedfunction(result, buffer, args, G__namehash(buffer), &G__globalfuncs, 1,
                                                  G__CALL_PLAIN);
    G__inmemberfunc = inmemberfunc;
    if (!handled) {
      G__fprinterr(G__errstream, "Erreur interne: appel de fonction modèle %s en erreur", instname.c_str());
      G__genericerror(nullptr);
      *result = G__nullvalue;
    }
    return 1;
  }
  return 0;
}

std::string G__instantiatefunctemplate(const char* text, int scope) {
  std::string bare;
  std::vector<std::string> given;
  if (!text || !splitCallName(text, &bare, &given) || given.empty()) return std::string();
  for (auto& holder : functemplates) {
    G__functemplate* ft = holder.get();
    if (ft->name != bare || (ft->parent >= 0 && G__classes.type[ft->parent] != 'n') || given.size() > ft->params.size())
      continue;
    if (scope >= 0 && ft->parent != scope) continue;
    // Only the arguments written: there is no call to deduce the others from.
    std::vector<std::string> complete;
    for (size_t i = 0; i < given.size(); ++i)
      complete.push_back(ft->params[i].kind == 'u' || ft->params[i].kind == 't' ? normalizeType(given[i])
                                                                               : valueArgument(given[i], ft->params[i].kind));
    bool defaults = true;
    for (size_t i = complete.size(); i < ft->params.size(); ++i)
      if (!ft->params[i].hasdefault) defaults = false;
    if (!defaults || !completeArguments(ft->params, &complete, ft->name)) continue;
    std::string instname;
    // Asked for in its namespace, the instance is a function of that namespace.
    if (instantiateFunction(ft, complete, &instname, scope >= 0 ? scope : -1)) return instname;
    return std::string();
  }
  return std::string();
}

int G__callmembertemplate(G__value* result, long object, int tagnum, const char* name, G__param* args) {
  if (functemplates.empty() || tagnum < 0) return 0;
  std::string bare;
  std::vector<std::string> given;
  if (!splitCallName(name, &bare, &given)) return 0;
  std::vector<int> owners{tagnum};
  const G__baseclasstable* list = G__classes.baseclass[tagnum];
  for (int k = 0; list && k < list->count; ++k) owners.push_back(list->basetagnum[k]);
  for (int owner : owners)
    for (auto& holder : functemplates) {
      G__functemplate* ft = holder.get();
      if (ft->name != bare || ft->parent != owner) continue;
      std::vector<std::string> complete;
      int marks = 0;
      if (!deduceCall(*ft, given, args, &complete, &marks)) continue;
      std::string instname;
      if (!instantiateFunction(ft, complete, &instname, owner)) {
        *result = G__nullvalue;
        return 1;
      }
      return G__callmember(result, object, tagnum, instname.c_str(), args, true);
    }
  return 0;
}
