// The dictionary source generator. With option -c the interpreter reads the headers named
// on its command line without running anything, then writes from its tables a source file
// and a header: one interface routine per linked function, one data-member and one
// member-function routine per linked class, the global variables and functions, the
// linked-class records, and the setup entry points a library loader calls. Stub functions
// (+STUB ... -STUB) let compiled code call functions that a script defines.
//
// The files are written under temporary names in the target folder and renamed at the end,
// so that a failed run leaves no dictionary file and removes nothing it did not make.
#include "api/dictgen.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "api/dictlink.h"
#include "api/setup.h"
#include "exec/functable.h"
#include "frontend/diagnostics.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/comments.h"
#include "storage/declare.h"
#include "storage/templates.h"
#include "storage/typedefs.h"
#include "storage/variables.h"

namespace {

int level = 0;                   // -1 C++, -2 C; another level writes only the heads
bool asked = false;              // option -c was read
std::string defaultName;         // -z: names the interface routines when -N gave none
std::vector<std::string> environment;  // G__add_macro / G__add_ipath calls made while generating
std::string sourceAtStart, dictAtStart;  // -n and -N as they stood when -c was read
std::set<int> stubFiles;         // files read between +STUB and -STUB
bool inStubs = false;
int stubFirstTag = 0;            // first class read after +STUB
int stubFirstVar = 0;            // first global variable read after +STUB

bool cxx() { return level != -2; }
bool validTag(int t) { return t >= 0 && t < G__classes.alltag; }

// A file the dictionary describes: read from the command line or included by such a file,
// not a system header.
bool userFile(int f) {
  return f >= 0 && f < G__nfile && f < G__MAXFILE && G__srcfile[f].name && !G__srcfile[f].name->empty() &&
         G__srcfile[f].kind != 0x10 && G__srcfile[f].libraryresult < 0;
}

// Text in a C string literal: every character that could end or change the literal escaped.
std::string literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The trailing comment of a member of class tag as a literal, or "(char*)NULL".
std::string memberComment(const G__commentpos* pos, int tag) {
  char buf[G__COMMENTROOM];
  G__getcommenttext(buf, pos, tag);
  return buf[0] ? literal(buf) : std::string("(char*)NULL");
}

// The C/C++ text of a class (an unnamed class is known by its typedef name).
std::string className(int tag) {
  if (!validTag(tag)) return "void";
  std::string name = G__fulltagname(tag, 1);
  if (!name.empty() && name[0] == '$') name = name.substr(1);
  if (!cxx() && G__classes.name[tag][0] != '$') {
    const char kind = G__classes.type[tag];
    name = std::string(kind == 'u' ? "union " : kind == 'e' ? "enum " : "struct ") + name;
  }
  return name;
}

// The type text of a value or parameter; typedefs are kept where they name the same type.
std::string typeText(int letter, int tag, int typenum, int reftype, int isconst) {
  if (G__lowerletter(letter) == 'q' && typenum >= 0 && typenum < G__typedefs.alltype) {
    // A pointer to a function: its typedef is the signature or a user's name for it,
    // written from the file scope when a class or namespace declared it.
    const int parent = G__typedefs.parent[typenum];
    return (isconst & 1 ? "const " : "") + (validTag(parent) ? G__fulltagname(parent, 1) + "::" : std::string()) +
           G__typedefs.name[typenum];
  }
  if (G__lowerletter(letter) == 'q') return "void*";
  bool usetypedef = typenum >= 0 && typenum < G__typedefs.alltype && G__typedefs.type[typenum] == letter &&
                    G__typedefs.reftype[typenum] == (G__isupperletter(letter) ? reftype : 0) &&
                    G__typedefs.nindex[typenum] == 0;
  std::string s;
  if (usetypedef) {
    s = (isconst & 1 ? "const " : "") + G__type2string(letter, tag, typenum, 0, 0);
    if (G__isupperletter(letter)) s = (isconst & 1 ? "const " : "") + std::string(G__typedefs.name[typenum]);
    if (!G__isupperletter(letter) && reftype == 1) s += "&";
    return s;
  }
  const int lower = G__lowerletter(letter);
  std::string base;
  if (validTag(tag) && (lower == 'u' || lower == 'i')) base = className(tag);
  else {
    switch (lower) {
      case 'b': base = "unsigned char"; break;
      case 'c': base = G__integerkind(typenum) == 'c' ? "signed char" : "char"; break;
      case 'd': base = "double"; break;
      case 'n': base = "long double"; break;
      case 'e': base = "FILE"; break;
      case 'f': base = "float"; break;
      case 'g': base = cxx() ? "bool" : "_Bool"; break;
      case 'h': base = "unsigned int"; break;
      case 'i': base = "int"; break;
      case 'k': base = G__longlongkind(typenum) ? "unsigned long long" : "unsigned long"; break;
      case 'l': base = G__longlongkind(typenum) ? "long long" : "long"; break;
      case 'r': base = "unsigned short"; break;
      case 's': base = "short"; break;
      case 'y': base = "void"; break;
      default: base = "long"; break;
    }
  }
  s = (isconst & 1 ? "const " : "") + base;
  if (G__isupperletter(letter)) {
    const int level = G__paramlevel(reftype);
    s.append(static_cast<size_t>(level >= 2 ? level : 1), '*');
    if (isconst & 4) s += " const";
    if (reftype >= G__PARAREF) s += "&";
  } else if (reftype == 1) {
    s += "&";
  }
  return s;
}

// The typedef argument of a setup call: the 64-bit integer typedefs by name, else none.
std::string longlongTypedef(int typenum) {
  const int kind = G__longlongkind(typenum);
  if (!kind) return "-1";
  return kind == 'k' ? "G__defined_typename(\"unsigned long long\")" : "G__defined_typename(\"long long\")";
}

// The letter a value of this type is handed to the interpreter with.
int valueLetter(int letter, int tag) {
  if (validTag(tag) && G__classes.type[tag] != 'e' && G__lowerletter(letter) == 'u') return letter;
  if (validTag(tag) && G__classes.type[tag] == 'e') return G__isupperletter(letter) ? 'I' : 'i';
  return letter;
}

// Reference converter for a fundamental letter.
const char* refConverter(int letter) {
  switch (letter) {
    case 'c': return "G__Charref";
    case 's': return "G__Shortref";
    case 'i': return "G__Intref";
    case 'l': return "G__Longref";
    case 'b': return "G__UCharref";
    case 'r': return "G__UShortref";
    case 'h': return "G__UIntref";
    case 'k': return "G__ULongref";
    case 'f': return "G__Floatref";
    case 'd': return "G__Doubleref";
    case 'g': return "G__Boolref";
    default: return nullptr;
  }
}

// The argument expression of parameter k of a slot.
std::string argument(G__functable* t, int i, int k) {
  const int letter = t->paramtype[i][k];
  const int tag = t->paramtagnum[i][k];
  const int reftype = t->paramreftype[i][k];
  const int isconst = t->paramconst[i][k];
  const std::string para = "libp->para[" + std::to_string(k) + "]";
  const std::string type = typeText(letter, tag, t->paramtypenum[i][k], 0, isconst);
  const int lower = G__lowerletter(letter);
  if (lower == 'q') return "(" + typeText(letter, tag, t->paramtypenum[i][k], 0, 0) + ")G__p2fcallback(&" + para + ")";
  if (G__isupperletter(letter) && G__isparamreference(reftype)) {
    // A reference to a pointer: the caller's pointer variable, or the value's own word.
    const std::string pointer = typeText(letter, tag, t->paramtypenum[i][k], G__paramlevel(reftype), isconst);
    return "(" + para + ".ref ? *(" + pointer + "*)" + para + ".ref : *(" + pointer + "*)(&" + para + ".obj.i))";
  }
  if (G__isupperletter(letter)) return "(" + typeText(letter, tag, t->paramtypenum[i][k], reftype, isconst) + ")G__int(" + para + ")";
  if (letter == 'u' && validTag(tag) && G__classes.type[tag] != 'e') return "*(" + type + "*)G__int(" + para + ")";
  if (reftype == 1 && !(isconst & 1)) {
    const char* conv = refConverter(letter);
    if (conv) return "*" + std::string(conv) + "(&" + para + ")";
    return "*(" + type + "*)" + para + ".ref";
  }
  if (G__isfloatingletter(lower)) return "(" + type + ")G__double(" + para + ")";
  if (letter == 'i' && validTag(tag)) return "(" + className(tag) + ")G__int(" + para + ")";
  return "(" + type + ")G__int(" + para + ")";
}

// Statements that call `call` and store its result of the slot's return type in result7.
std::string storeResult(G__functable* t, int i, const std::string& call, const std::string& tagexpr) {
  const int letter = t->rettype[i];
  const int tag = t->rettagnum[i];
  const int reftype = t->retreftype[i];
  const int lower = G__lowerletter(letter);
  const std::string type = typeText(letter, tag, t->rettypenum[i], reftype, t->constflags[i] & 1);
  std::ostringstream o;
  if (letter == 'y' || (letter == 'q' && t->rettypenum[i] < 0)) {
    o << "      " << call << ";\n      G__setnull(result7);\n";
  } else if (G__isupperletter(letter) && G__isparamreference(reftype)) {
    // A reference to a pointer: its value, and the pointer variable as its storage.
    const int level = G__paramlevel(reftype);
    o << "      {\n        " << typeText(letter, tag, t->rettypenum[i], level, t->constflags[i] & 1) << "& obj = " << call
      << ";\n        G__letint(result7, " << valueLetter(letter, tag) << ", (long)obj);\n        result7->ref = (long)(&obj);\n";
    if (validTag(tag)) o << "        result7->tagnum = " << tagexpr << ";\n";
    if (level >= 2) o << "        result7->obj.reftype.reftype = " << level << ";\n";
    o << "      }\n";
  } else if (G__isupperletter(letter) || lower == 'q') {
    o << "      G__letint(result7, " << valueLetter(letter == 'Q' || letter == 'q' ? 'Y' : letter, tag) << ", (long)" << call << ");\n";
    if (validTag(tag)) o << "      result7->tagnum = " << tagexpr << ";\n";
    if (reftype >= 2) o << "      result7->obj.reftype.reftype = " << reftype << ";\n";
  } else if (letter == 'u' && validTag(tag) && G__classes.type[tag] != 'e') {
    const std::string cls = className(tag);
    if (reftype == 1) {
      o << "      {\n        " << type << " obj = " << call << ";\n"
        << "        G__letint(result7, 'u', (long)(&obj));\n        result7->ref = (long)(&obj);\n"
        << "        result7->tagnum = " << tagexpr << ";\n      }\n";
    } else if (cxx()) {
      o << "      ::new((G__dict_tag*)G__alloc_tempobject_result(result7, " << tagexpr << ", -1)) " << cls << "(" << call << ");\n";
    } else {
      o << "      {\n        " << cls << " obj = " << call << ";\n"
        << "        memcpy(G__alloc_tempobject_result(result7, " << tagexpr << ", -1), &obj, sizeof(obj));\n      }\n";
    }
  } else if (reftype == 1) {
    const bool floating = G__isfloatingletter(lower);
    o << "      {\n        " << type << " obj = " << call << ";\n        result7->ref = (long)(&obj);\n"
      << (floating ? "        G__letdouble(result7, " : "        G__letint(result7, ") << valueLetter(letter, tag)
      << (floating ? ", (double)obj);\n" : ", (long)obj);\n") << "        result7->ref = (long)(&obj);\n      }\n";
  } else if (G__isfloatingletter(lower)) {
    o << "      G__letdouble(result7, " << letter << ", (double)" << call << ");\n";
  } else {
    o << "      G__letint(result7, " << valueLetter(letter, tag) << ", (long)" << call << ");\n";
    if (letter == 'i' && validTag(tag)) o << "      result7->tagnum = " << tagexpr << ";\n";
  }
  return o.str();
}

int defaultsOf(G__functable* t, int i) {
  int n = 0;
  for (int k = t->paramcount[i] - 1; k >= 0 && t->paramdefault[i][k]; --k) ++n;
  return n;
}

// The six-token parameter signature of a slot.
std::string signature(G__functable* t, int i) {
  std::string s;
  for (int k = 0; k < t->paramcount[i]; ++k) {
    if (k) s += ' ';
    const int tag = t->paramtagnum[i][k];
    s += static_cast<char>(t->paramtype[i][k]);
    s += ' ';
    s += validTag(tag) ? "'" + G__fulltagname(tag, 1) + "'" : "-";
    s += ' ';
    const int td = t->paramtypenum[i][k];
    if (const int kind = G__integerkind(td))  // the 64-bit integers and signed char by their names, quoted for the blank
      s += kind == 'k' ? "'unsigned long long'" : kind == 'l' ? "'long long'" : "'signed char'";
    else
      s += td >= 0 && td < G__typedefs.alltype && std::strchr(G__typedefs.name[td], ' ') == nullptr &&
                   std::strchr(G__typedefs.name[td], '\'') == nullptr
               ? std::string(G__typedefs.name[td])
               : "-";
    s += ' ' + std::to_string(t->paramconst[i][k] * 10 + t->paramreftype[i][k]) + ' ';
    std::string def = "-";
    if (t->paramdefault[i][k]) {
      // The default's own text, its blanks, quotes and backslashes escaped for the reader.
      std::string text = t->paramdefaulttext[i][k] ? t->paramdefaulttext[i][k] : "";
      text.erase(0, text.find_first_not_of(" \t"));
      text.erase(text.find_last_not_of(" \t") + 1);
      if (text.empty()) text = "0";
      def.clear();
      for (const char* c = text.c_str(); *c; ++c) {
        if (*c == ' ' || *c == '\'' || *c == '"' || *c == '\\') def += '\\';
        def += *c;
      }
    }
    s += def + ' ';
    s += t->paramname[i][k] && *t->paramname[i][k] ? t->paramname[i][k] : "-";
  }
  return s;
}

// A protected member of a class linked with "class+protected" or "class+private", or a
// private member of one linked with "class+private": the dictionary reaches it through the
// class's access class, derived from it.
bool throughAccessClass(int tag, int access) {
  if (!cxx() || !validTag(tag) || G__classes.type[tag] == 'n' || G__classes.type[tag] == 'e' ||
      G__classes.globalcomp[tag] != -1 || !G__classes.name[tag] || G__classes.name[tag][0] == '$')
    return false;
  const int word = G__protectedaccessword(tag);
  return (access == 2 && word >= 1) || (access == 4 && word == 2);
}

// A function declared without a body in the interpreted sources (its body is the script's).
bool bodiless(const G__functable* t, int i) {
  const G__funcentry* e = t->entryref[i];
  return e && !e->impl && e->line == -1 && t->hash[i] != 0;
}

// A member function compiled code calls while its body stays interpreted.
bool stubMember(const G__functable* t, int i) {
  return (t->globalcomp[i] == 5 || t->globalcomp[i] == 6) && bodiless(t, i) && !t->ispurevirtual[i];
}

// The instance of a function template that "#pragma link C++ function f<...>" asked for.
bool templateInstance(const G__functable* t, int i) {
  const char* name = t->name[i];
  const bool free = t->tagnum < 0 || (validTag(t->tagnum) && G__classes.type[t->tagnum] == 'n');  // "ns::f<...>" too
  return name && free && t->globalcomp[i] == -6 && std::strchr(name, '<') && std::strncmp(name, "operator", 8) != 0;
}

bool usableName(const char* name) {
  return name && *name && !std::strchr(name, '<') && std::strncmp(name, "G__", 3) != 0 && std::strcmp(name, "main") != 0 &&
         std::strcmp(name, "operator") != 0;  // an operator whose symbol was not kept
}

struct Generator {
  std::string dict;       // mapped dictionary name: the entry points' suffix
  std::string sourceName, headerName;
  std::string tagClass;   // placement tag class
  std::ostringstream src, hdr;
  std::vector<int> classes;             // linked classes
  std::set<int> referenced;             // classes with a record
  std::vector<std::pair<G__functable*, int>> globals;  // global functions
  std::vector<std::pair<G__vartable*, int>> variables;
  std::vector<std::pair<G__functable*, int>> stubs;
  bool failed = false;

  std::string record(int tag) {
    referenced.insert(tag);
    return "G__" + dict + "LN_" + G__mapcppname(G__fulltagname(tag, 1)) + (G__classes.name[tag][0] == '$' ? std::to_string(tag) : "");
  }
  std::string tagExpr(int tag) { return "G__get_linked_tagnum(&" + record(tag) + ")"; }
  // The name in interface-routine names: the dictionary name, else the -z name.
  std::string routineStem() const { return dict.empty() ? defaultName : dict; }
  std::string ifaceName(G__functable* t, int i) {
    const std::string name = routineStem();
    if (t->tagnum >= 0) return "G__" + name + "_" + std::to_string(t->tagnum) + "_" + std::to_string(i) + "_" + std::to_string(t->page);
    return "G__" + name + "__" + std::to_string(i) + "_" + std::to_string(t->page);
  }

  // The head of an interface routine: old-style parameter declarations in a C dictionary.
  std::string routineHead(const std::string& name) const {
    if (!cxx())
      return "static int " + name + "(result7,funcname,libp,hash)\nG__value *result7;\nchar *funcname;\n" +
             "struct G__param *libp;\nint hash;\n {\n";
    return "static int " + name + "(G__value *result7,G__CONST char *funcname,struct G__param *libp,int hash) {\n";
  }

  // Linked as a whole (-1 C++, -2 C), or only for its functions marked -6 (6).
  static bool linkedClass(int tag) {
    const int m = G__classes.globalcomp[tag];
    return m == -1 || m == -2 || m == 6;
  }
  static bool nestedInClass(int tag) {
    const int p = G__classes.parent[tag];
    return p >= 0 && p < G__classes.alltag && G__classes.type[p] != 'n';
  }

  void collect() {
    const G__linkswitches& sw = G__linkswitchesnow();
    for (int tag = 0; tag < G__classes.alltag; ++tag) {
      const char kind = G__classes.type[tag];
      // A namespace is written for its functions (C++ only); it has no size.
      if (kind != 'c' && kind != 's' && kind != 'u' && kind != 'e' && !(kind == 'n' && cxx())) continue;
      if (!G__classes.name[tag] || (kind != 'n' && G__classes.size[tag] <= 0)) continue;
      // A class not linked that owns functions marked -6 is linked for those functions only.
      if (G__classes.globalcomp[tag] == 0 && cxx())
        for (G__functable* t = G__classes.memfunc[tag]; t; t = t->next)
          for (int i = 0; i < t->funccount; ++i)
            if (t->globalcomp[i] == -6) G__classes.globalcomp[tag] = 6;
      if (!linkedClass(tag)) continue;
      if (kind != 'e' && !cxx() && G__classes.parent[tag] >= 0) continue;
      if (cxx() && nestedInClass(tag) && !sw.nestedclass) continue;
      classes.push_back(tag);
    }
    for (G__functable* t = &G__globalfuncs; t; t = t->next)
      for (int i = 0; i < t->funccount; ++i) {
        const G__funcentry* e = t->entryref[i];
        if (!e || !(usableName(t->name[i]) || templateInstance(t, i))) continue;
        const int mode = t->globalcomp[i];
        if (stubFiles.count(e->filenum) || mode == 5 || mode == 6) stubs.emplace_back(t, i);
        else if (mode < 0) globals.emplace_back(t, i);
      }
    for (G__vartable* v = &G__globalvars; v; v = v->next)
      for (int i = 0; i < v->count; ++i)
        if (v->name[i] && *v->name[i] && v->linkmode[i] < 0 && usableName(v->name[i]) &&
            !std::strchr(v->name[i], '\\') && v->type[i] != 'P' && v->type[i] != 'T' && v->type[i] != 'm' && !v->bitwidth[i])
          variables.emplace_back(v, i);
  }

  // The interface routine of one slot.
  void writeRoutine(G__functable* t, int i) {
    const int owner = t->tagnum;
    const std::string cls = validTag(owner) ? className(owner) : "";
    const bool member = validTag(owner) && G__classes.type[owner] != 'n';
    const std::string name = t->name[i];
    const bool ctor = member && name == G__ctorname(G__classes.name[owner]);
    const bool dtor = member && name[0] == '~';
    // A protected or private member is called through the access class.
    const bool viaPR = member && t->access[i] != 1 && throughAccessClass(owner, t->access[i]);
    const std::string target = viaPR ? record(owner) + "_PR" : cls;
    const std::string callname = viaPR ? "G__PT_" + G__mapcppname(name) : name;
    src << routineHead(ifaceName(t, i));
    const int n = t->paramcount[i];
    const int ndef = defaultsOf(t, i);
    std::string callee;
    if (!member) callee = (validTag(owner) ? cls + "::" : std::string(cxx() ? "::" : "")) + name;
    else if (t->isstatic[i]) callee = target + "::" + callname;
    else if (t->constflags[i] & G__CONSTFUNC) callee = "((const " + target + "*)(G__getstructoffset()))->" + callname;
    else callee = "((" + target + "*)(G__getstructoffset()))->" + callname;
    if (dtor) {
      src << "   if (G__getstructoffset()) ((" << cls << "*)(G__getstructoffset()))->~" << G__ctorname(G__classes.name[owner])
          << "();\n   G__setnull(result7);\n";
    } else if (t->protokind[i] == 2 && !member) {
      std::string letters;
      for (int k = 0; k < n; ++k) letters += static_cast<char>(t->paramtype[i][k]);
      src << "   G__callvariadic(result7, (void*)" << callee << ", " << static_cast<int>(t->rettype[i]) << ", " << literal(letters)
          << ", libp);\n";
      if (validTag(t->rettagnum[i])) src << "   result7->tagnum = " << tagExpr(t->rettagnum[i]) << ";\n";
    } else {
      src << "   switch (libp->paran) {\n";
      for (int m = n; m >= n - ndef; --m) {
        std::string args;
        for (int k = 0; k < m; ++k) args += (k ? ", " : "") + argument(t, i, k);
        src << "   case " << m << ":\n";
        if (ctor) {
          src << "    {\n      " << cls << "* p;\n      long gvp = G__getgvp();\n"
              << "      if (gvp == G__PVOID || gvp == 0) p = new " << target << "(" << args << ");\n"
              << "      else p = ::new((G__dict_tag*)gvp) " << target << "(" << args << ");\n"
              << "      G__letint(result7, 'u', (long)p);\n      result7->ref = (long)p;\n"
              << "      result7->tagnum = " << tagExpr(owner) << ";\n    }\n";
        } else {
          src << storeResult(t, i, callee + "(" + args + ")", validTag(t->rettagnum[i]) ? tagExpr(t->rettagnum[i]) : "-1");
        }
        src << "      break;\n";
      }
      src << "   }\n";
    }
    src << "   return(1 || funcname || hash || result7 || libp) ;\n}\n\n";
  }

  // One G__memfunc_setup line.
  std::string setupLine(G__functable* t, int i, const std::string& routine) {
    const int owner = t->tagnum;
    const bool member = validTag(owner) && G__classes.type[owner] != 'n';
    const std::string name = t->name[i];
    const bool ctor = member && name == G__ctorname(G__classes.name[owner]);
    int letter = ctor ? 'u' : t->rettype[i];
    int tag = ctor ? owner : t->rettagnum[i];
    if (letter == 'q' && t->rettypenum[i] < 0) letter = 'y';
    int flags = 1 | (t->isstatic[i] ? 2 : 0) | (t->isexplicit[i] ? 4 : 0) | (t->protokind[i] == 2 ? 8 : 0);
    std::ostringstream o;
    o << "   G__memfunc_setup(" << literal(name) << ", " << G__namehash(name.c_str()) << ", " << routine << ", "
      << letter << ", " << (validTag(tag) ? tagExpr(tag) : "-1") << ", " << longlongTypedef(ctor ? -1 : t->rettypenum[i])
      << ", " << (ctor ? 0 : t->retreftype[i]) << ", "
      << t->paramcount[i] << ", " << flags << ", " << static_cast<int>(t->access[i] ? t->access[i] : 1) << ", "
      << static_cast<int>(t->constflags[i]) << ", " << literal(signature(t, i)) << ", "
      << (validTag(owner) ? memberComment(&t->comment[i], owner) : std::string("(char*)NULL")) << ", (void*)NULL, "
      << (t->ispurevirtual[i] ? 3 : t->isvirtual[i] ? 1 : 0) << ");\n";
    return o.str();
  }

  bool writable(G__functable* t, int i) {
    if (!t->name[i] || (std::strchr(t->name[i], '<') && !templateInstance(t, i))) return false;
    if (!G__dictallmembers && t->access[i] != 1 && !throughAccessClass(t->tagnum, t->access[i])) return false;
    for (int k = 0; k < t->paramcount[i]; ++k) {
      const int letter = t->paramtype[i][k];
      if (letter == 'a' || letter == 'A') return false;
      if (G__lowerletter(letter) == 'u' && !validTag(t->paramtagnum[i][k])) return false;
    }
    return !(t->rettype[i] == 'a' || t->rettype[i] == 'A');
  }

  void writeClass(int tag) {
    const std::string cls = className(tag);
    const std::string mapped = G__mapcppname(G__fulltagname(tag, 1)) + (G__classes.name[tag][0] == '$' ? std::to_string(tag) : "");
    const char kind = G__classes.type[tag];
    if (kind == 'e') return;
    // Data members.
    std::ostringstream mv;
    mv << "static void G__setup_memvar" << mapped << "(void) {\n   G__tag_memvar_setup(" << tagExpr(tag) << ");\n";
    const bool space = kind == 'n';
    if (space) mv << "   {\n";
    else mv << "   { " << cls << " *p; p = (" << cls << "*)0x1000; if (p) { }\n";
    const bool onlymarked = G__classes.globalcomp[tag] == 6;
    for (G__vartable* v = onlymarked || space ? nullptr : G__classes.memvar[tag]; v; v = v->next)
      for (int i = 0; i < v->count; ++i) {
        if (!v->name[i] || !*v->name[i] || v->bitwidth[i] || std::strncmp(v->name[i], "G__", 3) == 0) continue;
        const bool offsetPR = v->access[i] == 2 && throughAccessClass(tag, 2);
        if (!G__dictallmembers && v->access[i] != 1 && !offsetPR && !throughAccessClass(tag, v->access[i])) continue;
        if (v->storage[i] == G__REFMEMBER_STORAGE || (!G__isupperletter(v->type[i]) && v->reftype[i] == 1)) continue;
        const bool isstatic = v->storage[i] == G__STATIC_STORAGE;
        std::string decl = v->name[i];
        for (int d : G__getbounds(v, i)) decl += "[" + std::to_string(d) + "]";
        std::string address;
        if (isstatic && (v->constflags[i] & 1) && !G__isupperletter(v->type[i]) && G__isintegralletter(v->type[i]) &&
            v->address[i]) {
          // A static constant without storage of its own: the interpreter keeps its value.
          address = "(void*)G__PVOID";
          decl += "=" + std::to_string(G__int(G__varvalue(v, i)));
        } else if (offsetPR) {
          // Its offset, or a static member's address, from the access class.
          address = "(void*)((" + record(tag) + "_PR*)p)->G__OS_" + std::string(v->name[i]) + "()";
          decl += "=";
        } else if (v->access[i] != 1) {
          // A private member, or one written only because all members were asked for.
          address = "(void*)NULL";
          decl += "=";
        } else if (isstatic) {
          address = "(void*)(&" + cls + "::" + v->name[i] + ")";
          decl += "=";
        } else {
          address = "(void*)((long)(&p->" + std::string(v->name[i]) + ")-(long)(p))";
          decl += "=";
        }
        const int vtag = v->tagnum[i];
        mv << "   G__memvar_setup(" << address << ", " << static_cast<int>(v->type[i]) << ", "
           << static_cast<int>(v->reftype[i]) << ", " << static_cast<int>(v->constflags[i]) << ", "
           << (validTag(vtag) ? tagExpr(vtag) : "-1") << ", " << longlongTypedef(v->typenum[i]) << ", "
           << (isstatic ? -2 : -1) << ", "
           << static_cast<int>(v->access[i]) << ", " << literal(decl) << ", 0, " << memberComment(&v->comment[i], tag) << ");\n";
      }
    mv << "   }\n   G__tag_memvar_reset();\n}\n\n";
    src << mv.str();
    if (!cxx() || G__linkswitchesnow().memfuncoff) return;
    // Member functions: one interface routine per slot, then the setup routine.
    std::ostringstream mf;
    mf << "static void G__setup_memfunc" << mapped << "(void) {\n   G__tag_memfunc_setup(" << tagExpr(tag) << ");\n";
    bool hasdtor = false, hascopy = false, hasctor = false;
    for (G__functable* t = G__classes.memfunc[tag]; t; t = t->next)
      for (int i = 0; i < t->funccount; ++i) {
        if (!t->name[i]) continue;
        const bool ctor = std::strcmp(t->name[i], G__ctorname(G__classes.name[tag])) == 0;
        if (ctor) {
          hasctor = true;
          if (t->paramcount[i] == 1 && t->paramtagnum[i][0] == tag && t->paramreftype[i][0] == 1) hascopy = true;
        }
        if (t->name[i][0] == '~') hasdtor = true;
        if (!writable(t, i)) continue;
        if (ctor && G__classes.isabstract[tag]) continue;
        if (onlymarked && t->globalcomp[i] != -6) continue;
        if (t->access[i] != 1 && (!throughAccessClass(tag, t->access[i]) || t->name[i][0] == '~')) {
          // Written only because all members were asked for, or a destructor the access
          // class cannot reach: known to the interpreter, not callable.
          mf << setupLine(t, i, "(G__InterfaceMethod)NULL");
          continue;
        }
        if (stubMember(t, i) && !ctor && t->name[i][0] != '~') {
          // Its body is the script's: the compiled definition is the stub written below, and
          // the interpreter runs the body the script gives.
          mf << setupLine(t, i, "(G__InterfaceMethod)NULL");
          continue;
        }
        writeRoutine(t, i);
        mf << setupLine(t, i, "(G__InterfaceMethod)" + ifaceName(t, i));
      }
    // Implicit members the compiler gives the class (not for a class linked for some
    // functions only, nor for a namespace).
    if (onlymarked || space) {
      mf << "   G__tag_memfunc_reset();\n}\n\n";
      src << mf.str();
      return;
    }
    // Implicit members the compiler gives the class.
    const std::string base = "G__" + routineStem() + "_" + std::to_string(tag);
    const std::string tagx = tagExpr(tag);
    const std::string plain = G__ctorname(G__classes.name[tag]);
    if (!hasctor && !G__classes.isabstract[tag]) {
      src << "static int " << base << "_implicitctor(G__value* result7, G__CONST char* funcname, struct G__param* libp, int hash) {\n"
          << "   G__dict_construct<" << cls << ">(result7, " << tagx << ");\n"
          << "   return(1 || funcname || hash || result7 || libp) ;\n}\n\n";
      mf << "   G__memfunc_setup(" << literal(plain) << ", 0, " << base << "_implicitctor, 117, " << tagx
         << ", -1, 0, 0, 1, 1, 0, \"\", (char*)NULL, (void*)NULL, 0);\n";
    }
    if (!hascopy && !G__classes.isabstract[tag]) {
      src << "static int " << base << "_implicitcopy(G__value* result7, G__CONST char* funcname, struct G__param* libp, int hash) {\n"
          << "   G__dict_copy<" << cls << ">(result7, " << tagx << ", (const " << cls << "*)G__int(libp->para[0]));\n"
          << "   return(1 || funcname || hash || result7 || libp) ;\n}\n\n";
      mf << "   G__memfunc_setup(" << literal(plain) << ", 0, " << base << "_implicitcopy, 117, " << tagx
         << ", -1, 0, 1, 1, 1, 0, " << literal("u '" + G__fulltagname(tag, 1) + "' - 11 - -")
         << ", (char*)NULL, (void*)NULL, 0);\n";
    }
    if (!hasdtor) {
      src << "static int " << base << "_implicitdtor(G__value* result7, G__CONST char* funcname, struct G__param* libp, int hash) {\n"
          << "   G__dict_destroy<" << cls << ">((" << cls << "*)G__getstructoffset());\n   G__setnull(result7);\n"
          << "   return(1 || funcname || hash || result7 || libp) ;\n}\n\n";
      mf << "   G__memfunc_setup(" << literal("~" + plain) << ", 0, " << base << "_implicitdtor, 121, -1, -1, 0, 0, 1, 1, 0, \"\", (char*)NULL, (void*)NULL, 0);\n";
    }
    mf << "   G__tag_memfunc_reset();\n}\n\n";
    src << mf.str();
  }

  // Member functions of linked classes marked as stubs; a constructor or a destructor cannot
  // be one.
  void writeMemberStubs() {
    src << "\n/*********************************************************\n* Member function Stub\n"
        << "*********************************************************/\n";
    for (int tag : classes) {
      const int mode = G__classes.globalcomp[tag];
      if ((mode != -1 && mode != -2) || G__classes.type[tag] == 'e' || !G__classes.name[tag] ||
          !*G__classes.name[tag] || G__classes.name[tag][0] == '$')
        continue;
      const std::string cls = className(tag);
      src << "\n/* " << cls << " */\n";
      for (G__functable* t = G__classes.memfunc[tag]; t; t = t->next)
        for (int i = 0; i < t->funccount; ++i) {
          if (!t->name[i] || !stubMember(t, i)) continue;
          if (std::strcmp(t->name[i], G__ctorname(G__classes.name[tag])) == 0)
            G__fprinterr(G__errstream, "Limitation: Impossible de compiler le constructeur STUB, classe %s\n", cls.c_str());
          else if (t->name[i][0] == '~')
            G__fprinterr(G__errstream, "Limitation: Impossible de compiler le destructeur STUB, classe %s\n", cls.c_str());
          else
            writeStub(t, i);
        }
    }
  }

  // Functions of +STUB files: defined here, their bodies run the script's function. A member
  // function's stub runs it on the object it was called on.
  void writeStub(G__functable* t, int i) {
    const std::string name = t->name[i];
    const int n = t->paramcount[i];
    const int owner = t->tagnum;
    const bool member = validTag(owner) && G__classes.type[owner] != 'n';
    std::string head = typeText(t->rettype[i] == 'q' ? 'y' : t->rettype[i], t->rettagnum[i], t->rettypenum[i],
                                t->retreftype[i], t->constflags[i] & 1) +
                       " " + (member ? className(owner) + "::" : std::string()) + name + "(";
    std::string format = name + "(", values, storage;
    for (int k = 0; k < n; ++k) {
      const int letter = t->paramtype[i][k];
      const int tag = t->paramtagnum[i][k];
      const std::string pname = "G__a" + std::to_string(k);
      const std::string type = typeText(letter, tag, t->paramtypenum[i][k], t->paramreftype[i][k], t->paramconst[i][k]);
      head += (k ? ", " : "") + type + " " + pname;
      const std::string bare =
          typeText(letter, tag, t->paramtypenum[i][k], G__isupperletter(letter) ? G__paramlevel(t->paramreftype[i][k]) : 0, 0);
      if (k) format += ",";
      const int lower = G__lowerletter(letter);
      if (!G__isupperletter(letter) && t->paramreftype[i][k] == 1) {
        format += "*(" + bare + "*)(%ld)";
        values += ",(long)(&" + pname + ")";
      } else if (!G__isupperletter(letter) && G__isfloatingletter(lower)) {
        format += "(" + bare + ")%.17g";
        values += ",(double)" + pname;
      } else if (letter == 'u') {
        format += "*(" + bare + "*)(%ld)";
        values += ",(long)&" + pname;
      } else {
        format += "(" + bare + ")(%ld)";
        values += ",(long)" + pname;
        if (letter == 'C') storage += "  G__setcompiledstorage(" + pname + ", -1);\n";
        else if (G__isupperletter(letter) && lower != 'y' && lower != 'q' && t->paramreftype[i][k] <= 1)
          storage += "  G__setcompiledstorage(" + pname + ", (long)sizeof(*" + pname + "));\n";
      }
    }
    if (n == 0) head += cxx() ? "" : "void";
    head += ")";
    if (member && (t->constflags[i] & G__CONSTFUNC)) head += " const";
    format += ")";
    const std::string env = member ? "(void*)this," + tagExpr(owner) : std::string("(void*)NULL,-1");
    src << "\n/* " << name << " */\n" << head << " {\n  G__value buf;\n  struct G__StoreEnv storeenv;\n"
        << "  char funccall[G__LONGLINE];\n" << storage << "  G__stubstoreenv(&storeenv," << env << ");\n"
        << "  snprintf(funccall,sizeof(funccall)," << literal(format) << values << ");\n"
        << "  buf=G__calc(funccall);\n  G__stubrestoreenv(&storeenv);\n";
    const int letter = t->rettype[i];
    const int lower = G__lowerletter(letter);
    const std::string rtype = typeText(letter, t->rettagnum[i], t->rettypenum[i], t->retreftype[i], t->constflags[i] & 1);
    if (letter == 'y' || letter == 'q') src << "  (void)buf;\n";
    else if (!G__isupperletter(letter) && t->retreftype[i] == 1)
      src << "  return(*(" << typeText(letter, t->rettagnum[i], t->rettypenum[i], 0, t->constflags[i] & 1) << "*)buf.ref);\n";
    else if (G__isupperletter(letter)) src << "  return((" << rtype << ")G__int(buf));\n";
    else if (letter == 'u') src << "  return(*(" << rtype << "*)G__int(buf));\n";
    else if (G__isfloatingletter(lower)) src << "  return((" << rtype << ")G__double(buf));\n";
    else src << "  return((" << rtype << ")G__int(buf));\n";
    src << "}\n";
  }

  // Classes derived from the linked classes whose protected (and private) members were asked
  // for: their members forward to those members, which the dictionary cannot name itself.
  // The forwarding templates take any arguments, so default arguments and overloads are the
  // class's own.
  void writeAccessClasses() {
    bool banner = false;
    for (int tag : classes) {
      if (!G__protectedaccessword(tag) || !throughAccessClass(tag, 2)) continue;
      if (!banner) hdr << "\n/* STUB derived class for protected member access */\n";
      banner = true;
      const std::string cls = className(tag);
      const std::string pr = record(tag) + "_PR";
      hdr << "class " << pr << " : public " << cls << " {\n public:\n";
      bool ctor = false;
      std::set<std::string> plain, constant, statics, mixed;
      for (G__functable* t = G__classes.memfunc[tag]; t; t = t->next)
        for (int i = 0; i < t->funccount; ++i) {
          if (!t->name[i] || t->access[i] == 1 || !throughAccessClass(tag, t->access[i]) || t->name[i][0] == '~') continue;
          const std::string name = t->name[i];
          if (name == G__ctorname(G__classes.name[tag])) ctor = true;
          else if (t->isstatic[i]) statics.insert(name);
          else if (t->constflags[i] & G__CONSTFUNC) constant.insert(name);
          else plain.insert(name);
        }
      if (ctor)
        hdr << "  template <class... G__A> " << pr << "(G__A&&... G__a) : " << cls << "(static_cast<G__A&&>(G__a)...) { }\n";
      auto forward = [&](const std::string& name, const char* head, const char* tail, const std::string& callee) {
        hdr << "  template <class... G__A> " << head << "decltype(auto) G__PT_" << G__mapcppname(name)
            << "(G__A&&... G__a)" << tail << " { return " << callee << "(static_cast<G__A&&>(G__a)...); }\n";
      };
      for (const std::string& name : statics)
        if (!plain.count(name) && !constant.count(name)) forward(name, "static ", "", cls + "::" + name);
        else plain.insert(name);
      for (const std::string& name : plain) forward(name, "", "", "this->" + name);
      for (const std::string& name : constant) forward(name, "", " const", "this->" + name);
      for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
        for (int i = 0; i < v->count; ++i) {
          if (!v->name[i] || !*v->name[i] || v->access[i] != 2 || v->bitwidth[i] || std::strncmp(v->name[i], "G__", 3) == 0) continue;
          if (v->storage[i] == G__STATIC_STORAGE)
            hdr << "  static long G__OS_" << v->name[i] << "(){return((long)(&" << cls << "::" << v->name[i] << "));}\n";
          else
            hdr << "  long G__OS_" << v->name[i] << "(){return((long)(&" << v->name[i] << ")-(long)this);}\n";
        }
      hdr << "};\n";
    }
  }

  // "#define PrivateAccess_X friend class ..._PR;" for each class whose private members were
  // asked for: the class's own header says PrivateAccess(X) to befriend its access class.
  std::string privateAccessFile() {
    std::string text = "#ifdef PrivateAccess\n#undef PrivateAccess\n#endif\n#define PrivateAccess(name) PrivateAccess_##name\n";
    for (int tag : classes) {
      if (G__classes.type[tag] == 'e' || !G__classes.name[tag] || G__classes.name[tag][0] == '$') continue;
      const std::string macro = "PrivateAccess_" + G__mapcppname(G__fulltagname(tag, 1));
      if (G__protectedaccessword(tag) == 2) text += "#define " + macro + "  friend class " + record(tag) + "_PR;\n";
      else text += "#define " + macro + " \n";
    }
    return text;
  }

  // The header's head: the guard, the interface header, the entry points' declarations and
  // the sources read.
  void writeHeaderHead() {
    const char* setup = cxx() ? "cpp" : "c";
    hdr << "/********************************************************************\n* " << headerName
        << "\n********************************************************************/\n"
        << "#ifdef __VESK__\n#error " << headerName << "/C seulement pour compilation. Abandon.\n#endif\n"
        << "#include <stddef.h>\n#include <stdio.h>\n#include <stdlib.h>\n#include <math.h>\n#include <string.h>\n";
    if (cxx()) hdr << "#include <new>\n#include <type_traits>\n";
    const char* threaded = cxx() ? "G__MULTITHREADLIBVESKCPP" : "G__MULTITHREADLIBVESKC";
    if (G__multithreaddict) hdr << "#define " << threaded << "\n";
    hdr << "#define G__ANSIHEADER\n#define G__DICTIONARY\n#include \"G__ci.h\"\n";
    if (G__multithreaddict) hdr << "#undef " << threaded << "\n";
    if (cxx()) hdr << "extern \"C\" {\n";
    hdr << "extern G__DLLEXPORT int G__" << setup << "_dllrev" << dict << "(void);\n";
    for (const char* entry : {"set_%s_environment", "%s_setup_tagtable", "%s_setup_inheritance", "%s_setup_typetable",
                              "%s_setup_memvar", "%s_setup_global", "%s_setup_memfunc", "%s_setup_func", "%s_setup"}) {
      char buf[64];
      std::snprintf(buf, sizeof buf, entry, setup);
      hdr << "extern G__DLLEXPORT void G__" << buf << dict << "(void);\n";
    }
    if (G__multithreaddict) {
      // The entry point that receives the interpreter's interface table (defined by G__ci.h).
      hdr << "extern G__DLLEXPORT void G__Set" << (cxx() ? "Cpp" : "C") << "VeskApiPointers G__P((\n";
      for (int n = 0; n < G__CI_TABLE_SIZE; ++n) hdr << (n ? ",\n" : "") << "\tvoid*";
      hdr << "));\n";
    }
    if (cxx()) hdr << "}\n";
    hdr << "\n";
    for (int f = 0; f < G__nfile; ++f)
      if (userFile(f) && G__srcfile[f].includer < 0) hdr << "#include " << literal(*G__srcfile[f].name) << "\n";
    for (int f : stubFiles)
      if (f >= 0 && f < G__nfile && G__srcfile[f].name && G__srcfile[f].includer < 0 && !userFile(f))
        hdr << "#include " << literal(*G__srcfile[f].name) << "\n";
  }

  void write() {
    const char* setup = cxx() ? "cpp" : "c";
    const std::string ext = cxx() ? "extern \"C\" " : "";
    writeHeaderHead();
    if (cxx()) {
      writeAccessClasses();
      for (int tag : classes)
        if (G__classes.type[tag] != 'e' && std::strchr(G__classes.name[tag], '<'))
          hdr << "typedef " << className(tag) << " G__" << G__mapcppname(G__fulltagname(tag, 1)) << ";\n";
      hdr << "\n/* Objects built in storage the interpreter gives. */\n"
          << "class G__dict_tag {};\n"
          << "inline void* operator new(size_t size, G__dict_tag* p) { (void)size; return (void*)p; }\n"
          << "inline void operator delete(void* p, G__dict_tag* q) { (void)p; (void)q; }\n"
          << "template <class T> void G__dict_construct(G__value* result7, int tagnum) {\n"
          << "  if constexpr (std::is_default_constructible_v<T>) {\n"
          << "    long gvp = G__getgvp();\n"
          << "    T* p = (gvp == G__PVOID || gvp == 0) ? new T() : ::new((G__dict_tag*)gvp) T();\n"
          << "    G__letint(result7, 'u', (long)p);\n    result7->ref = (long)p;\n    result7->tagnum = tagnum;\n"
          << "  } else { G__setnull(result7); (void)tagnum; }\n}\n"
          << "template <class T> void G__dict_copy(G__value* result7, int tagnum, const T* from) {\n"
          << "  if constexpr (std::is_copy_constructible_v<T>) {\n"
          << "    long gvp = G__getgvp();\n"
          << "    T* p = (gvp == G__PVOID || gvp == 0) ? new T(*from) : ::new((G__dict_tag*)gvp) T(*from);\n"
          << "    G__letint(result7, 'u', (long)p);\n    result7->ref = (long)p;\n    result7->tagnum = tagnum;\n"
          << "  } else { G__setnull(result7); (void)tagnum; (void)from; }\n}\n"
          << "template <class T> void G__dict_destroy(T* p) {\n"
          << "  if constexpr (std::is_destructible_v<T>) { if (p) p->~T(); } else { (void)p; }\n}\n";
    }
    // Source.
    src << "/********************************************************\n* " << sourceName
        << "\n********************************************************/\n#include " << literal(headerName) << "\n\n";
    src << ext << "int G__" << setup << "_dllrev" << dict << "(void) { return(" << G__SETUP_REVISION << "); }\n\n";
    // Linked-class records are declared first: every routine refers to them.
    std::ostringstream body;
    std::swap(src, body);
    for (int tag : classes) writeClass(tag);
    for (auto [t, i] : globals)
      if (writable(t, i)) writeRoutine(t, i);
    if (cxx() && !G__linkswitchesnow().memfuncoff) writeMemberStubs();
    for (auto [t, i] : stubs) writeStub(t, i);
    // Tag table.
    std::ostringstream tt;
    tt << ext << "void G__" << setup << "_setup_tagtable" << dict << "(void) {\n";
    for (int tag : classes) {
      const char kind = G__classes.type[tag];
      const std::string mapped = G__mapcppname(G__fulltagname(tag, 1)) + (G__classes.name[tag][0] == '$' ? std::to_string(tag) : "");
      // The framework flags of "#pragma link" go in the third byte.
      const int property = (cxx() && kind != 'e' && kind != 'n' ? 0x8700 : 0) | (static_cast<unsigned char>(G__classes.frameworkflag[tag]) << 16);
      tt << "   G__tagtable_setup(" << tagExpr(tag) << ", " << (kind == 'n' ? std::string("0") : "sizeof(" + className(tag) + ")")
         << ", " << level << ", " << property
         << ", (char*)NULL, " << (kind == 'e' ? "NULL" : "G__setup_memvar" + mapped) << ", "
         << (kind == 'e' || !cxx() || G__linkswitchesnow().memfuncoff ? "NULL" : "G__setup_memfunc" + mapped) << ");\n";
    }
    tt << "}\n\n";
    // Offset routines of the virtual bases: where such a base lies depends on the whole
    // object, so the compiler finds it in each object handed over.
    auto offsetRoutine = [&](int tag, int base, int k) {
      return "G__2vbo_" + G__mapcppname(G__fulltagname(tag, 1)) + "_" + G__mapcppname(G__fulltagname(base, 1)) + "_" +
             std::to_string(k);
    };
    if (cxx())
      for (int tag : classes) {
        const G__baseclasstable* b = G__classes.baseclass[tag];
        for (int k = 0; b && k < b->count; ++k) {
          const int base = b->basetagnum[k];
          if (!validTag(base) || !(b->property[k] & 2)) continue;
          tt << "static long " << offsetRoutine(tag, base, k) << "(long pobject) {\n  " << className(tag)
             << " *G__Lderived=(" << className(tag) << "*)pobject;\n  " << className(base)
             << " *G__Lbase=(" << className(base) << "*)G__Lderived;\n  return((long)G__Lbase-(long)G__Lderived);\n}\n\n";
        }
      }
    // Inheritance.
    tt << ext << "void G__" << setup << "_setup_inheritance" << dict << "(void) {\n";
    if (cxx())
      for (int tag : classes) {
        const G__baseclasstable* b = G__classes.baseclass[tag];
        if (!b || b->count == 0) continue;
        tt << "   if (0 == G__getnumbaseclass(" << tagExpr(tag) << ")) {\n";
        // Non-virtual bases are measured on a dummy address (virtual ones have routines).
        bool plain = false;
        for (int k = 0; k < b->count; ++k) plain = plain || (validTag(b->basetagnum[k]) && !(b->property[k] & 2));
        if (plain)
          tt << "     " << className(tag) << " *G__Lderived; G__Lderived = (" << className(tag) << "*)0x1000;\n";
        for (int k = 0; k < b->count; ++k) {
          const int base = b->basetagnum[k];
          if (!validTag(base)) continue;
          if (b->property[k] & 2) {
            tt << "     G__inheritance_setup(" << tagExpr(tag) << ", " << tagExpr(base) << ", (long)"
               << offsetRoutine(tag, base, k) << ", " << static_cast<int>(b->baseaccess[k] & 7 ? b->baseaccess[k] & 7 : 1)
               << ", " << static_cast<int>(b->property[k]) << ");\n";
            continue;
          }
          tt << "     { " << className(base) << " *G__Lpbase = (" << className(base) << "*)G__Lderived;\n"
             << "       G__inheritance_setup(" << tagExpr(tag) << ", " << tagExpr(base)
             << ", (long)G__Lpbase - (long)G__Lderived, " << static_cast<int>(b->baseaccess[k] & 7 ? b->baseaccess[k] & 7 : 1)
             << ", " << static_cast<int>(b->property[k]) << "); }\n";
        }
        tt << "   }\n";
      }
    tt << "}\n\n";
    // Typedefs of the user's files naming linked classes or fundamental types.
    tt << ext << "void G__" << setup << "_setup_typetable" << dict << "(void) {\n";
    for (int n = 0; n < G__typedefs.alltype; ++n) {
      if (G__typedefs.globalcomp[n] >= 0 || !G__typedefs.name[n]) continue;
      // A typedef of a namespace is written with its namespace, one of a class only when
      // nested typedefs are asked for; the enclosing scope must be in the dictionary.
      const int parent = G__typedefs.parent[n];
      if (parent != -1) {
        if (!validTag(parent) || std::find(classes.begin(), classes.end(), parent) == classes.end()) continue;
        if (G__classes.type[parent] != 'n' && !G__linkswitchesnow().nestedtypedef) continue;
      }
      const std::string tname = G__typedefs.name[n];
      if (tname.find_first_of(" ()*<") != std::string::npos || G__typedefs.nindex[n]) continue;
      const int tag = G__typedefs.tagnum[n];
      if (tag >= 0 && std::find(classes.begin(), classes.end(), tag) == classes.end()) continue;
      tt << "   G__search_typename2(" << literal(tname) << ", " << static_cast<int>(G__typedefs.type[n]) << ", "
         << (tag >= 0 ? tagExpr(tag) : "-1") << ", " << static_cast<int>(G__typedefs.reftype[n]) << ", "
         << (parent != -1 ? tagExpr(parent) : "-1") << ");\n"
         << "   G__setnewtype(" << level << ", NULL, 0);\n";
    }
    tt << "}\n\n";
    tt << ext << "void G__" << setup << "_setup_memvar" << dict << "(void) {\n}\n\n";
    tt << ext << "void G__" << setup << "_setup_memfunc" << dict << "(void) {\n}\n\n";
    // Globals.
    tt << ext << "void G__" << setup << "_setup_global" << dict << "(void) {\n   G__resetplocal();\n";
    for (auto [v, i] : variables) {
      std::string decl = v->name[i];
      for (int d : G__getbounds(v, i)) decl += "[" + std::to_string(d) + "]";
      const int vtag = v->tagnum[i];
      std::string address = "(void*)(&" + std::string(v->name[i]) + ")";
      int letter = v->type[i];
      int macro = 0;
      const bool enumconst = validTag(vtag) && G__classes.type[vtag] == 'e' && (v->constflags[i] & 1);
      if (letter == 'p' || letter == 'x' || enumconst) {
        address = "(void*)G__PVOID";
        decl += "=" + std::to_string(G__int(G__varvalue(v, i)));
        macro = letter == 'p' || letter == 'x';
        if (letter == 'x') letter = 'p';
      } else {
        decl += "=";
      }
      tt << "   G__memvar_setup(" << address << ", " << letter << ", " << static_cast<int>(v->reftype[i]) << ", "
         << static_cast<int>(v->constflags[i]) << ", " << (validTag(vtag) ? tagExpr(vtag) : "-1") << ", "
         << longlongTypedef(v->typenum[i]) << ", -1, 1, " << literal(decl) << ", " << macro << ", (char*)NULL);\n";
    }
    tt << "   G__resetglobalenv();\n}\n\n";
    // Functions.
    tt << ext << "void G__" << setup << "_setup_func" << dict << "(void) {\n   G__lastifuncposition();\n";
    for (auto [t, i] : globals)
      if (writable(t, i)) tt << setupLine(t, i, "(G__InterfaceMethod)" + ifaceName(t, i));
    tt << "   G__resetifuncposition();\n";
    if (!G__extrasetupcall().empty()) tt << "  " << G__extrasetupcall() << "();\n";
    tt << "}\n\n";
    // Records, reset and environment.
    std::ostringstream rec;
    for (int tag : referenced)
      rec << "G__linked_taginfo " << record(tag) << " = { " << literal(G__fulltagname(tag, 1)) << " , "
          << static_cast<int>(G__classes.type[tag] ? G__classes.type[tag] : 'c') << " , -1 };\n";
    rec << "\n" << ext << "void G__" << setup << "_reset_tagtable" << dict << "(void) {\n";
    for (int tag : referenced) rec << "  " << record(tag) << ".tagnum = -1 ;\n";
    rec << "}\n\n" << ext << "void G__set_" << setup << "_environment" << dict << "(void) {\n";
    for (const std::string& call : environment) rec << call;
    for (int f = 0; f < G__nfile; ++f)
      if (userFile(f) && G__srcfile[f].includer < 0)
        rec << "  G__add_compiledheader(" << literal(*G__srcfile[f].name) << ");\n";
    rec << "  G__" << setup << "_reset_tagtable" << dict << "();\n}\n\n";
    std::swap(src, body);
    src << rec.str() << body.str() << tt.str();
    // Setup routine.
    src << ext << "void G__" << setup << "_setup" << dict << "(void) {\n"
        << "  G__check_setup_version(" << G__SETUP_REVISION << ", \"G__" << setup << "_setup" << dict << "()\");\n"
        << "  G__set_" << setup << "_environment" << dict << "();\n"
        << "  G__" << setup << "_setup_tagtable" << dict << "();\n"
        << "  G__" << setup << "_setup_inheritance" << dict << "();\n"
        << "  G__" << setup << "_setup_typetable" << dict << "();\n"
        << "  G__" << setup << "_setup_memvar" << dict << "();\n"
        << "  G__" << setup << "_setup_memfunc" << dict << "();\n"
        << "  G__" << setup << "_setup_global" << dict << "();\n"
        << "  G__" << setup << "_setup_func" << dict << "();\n";
    if (cxx()) src << "  G__getsizep2memfunc();\n";
    src << "  return;\n}\n";
  }
};

// Writes text to a temporary file in the folder of target; its name, or empty after a report.
std::string writeTemporary(const std::string& target, const std::string& text) {
  const size_t slash = target.rfind('/');
  std::string pattern = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".tavrin-dict-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    G__fprinterr(G__errstream, "Erreur d'ouverture de %s\n", target.c_str());
    return std::string();
  }
  FILE* fp = fdopen(fd, "w");
  bool ok = fp && std::fwrite(text.data(), 1, text.size(), fp) == text.size();
  if (fp) ok = std::fclose(fp) == 0 && ok;
  else close(fd);
  if (!ok) {
    std::remove(name.data());
    G__fprinterr(G__errstream, "Erreur d'ouverture de %s\n", target.c_str());
    return std::string();
  }
  return name.data();
}

}  // namespace

std::string G__mapcppname(const std::string& text) {
  static const char* const codes[][2] = {
      {"+", "pL"}, {"-", "mI"}, {"*", "mU"}, {"/", "dI"}, {"&", "aN"}, {"%", "pE"}, {"|", "oR"}, {"^", "hA"},
      {">", "gR"}, {"<", "lE"}, {"=", "eQ"}, {"~", "wA"}, {".", "dO"}, {"(", "oP"}, {")", "cP"}, {"[", "oB"},
      {"]", "cB"}, {"!", "nO"}, {",", "cO"}, {"$", "dA"}, {" ", "sP"}, {":", "cL"}, {"\"", "dQ"}, {"@", "aT"},
      {"'", "sQ"}, {"\\", "fI"}};
  std::string out;
  for (char c : text) {
    bool mapped = false;
    for (const auto& code : codes)
      if (code[0][0] == c) {
        out += code[1];
        mapped = true;
        break;
      }
    if (!mapped) out += c;
  }
  return out;
}

void G__begindictionary(const char* leveltext) {
  int n = std::atoi(leveltext ? leveltext : "0");
  int defaultlink = 1;
  if (n < -9 || n > 9) {
    defaultlink = std::abs(n % 10);
    n /= 10;
  }
  level = n;
  asked = true;
  // The names are those given before -c; later -n and -N only draw a warning.
  sourceAtStart = G__linkname;
  dictAtStart = G__dllname;
  G__linklevelasked = n;
  G__globalcomp = n;
  G__linklevelgiven = 1;
  G__defaultlink = defaultlink;
}

void G__setstubfiles(bool on) {
  if (on && !inStubs) {
    stubFirstTag = G__classes.alltag;
    stubFirstVar = 0;
    for (G__vartable* v = &G__globalvars; v; v = v->next) stubFirstVar += v->count;
  } else if (!on && inStubs) {
    // Variables of the stub files are the script's: not in the dictionary.
    int index = 0;
    for (G__vartable* v = &G__globalvars; v; v = v->next)
      for (int i = 0; i < v->count; ++i, ++index) {
        if (index < stubFirstVar || !v->name[i] || v->type[i] == 'p') continue;
        if (G__loglevel >= 2)
          G__fprinterr(G__errstream, "Attention variable globale %s specifiée dans un autre fichier. Ignorée\n", v->name[i]);
        v->linkmode[i] = 0;
      }
    // Member functions declared without a body in the classes of the stub files.
    const int mode = G__globalcomp == -2 ? 6 : G__globalcomp == -1 ? 5 : 0;
    for (int tag = stubFirstTag; mode && tag < G__classes.alltag; ++tag)
      for (G__functable* t = G__classes.memfunc[tag]; t; t = t->next)
        for (int i = 0; i < t->funccount; ++i)
          if (t->name[i] && bodiless(t, i) && !t->ispurevirtual[i]) t->globalcomp[i] = static_cast<char>(mode);
  }
  inStubs = on;
}

void G__noteenvironmentcall(const char* function, const char* argument) {
  if (!asked || !function || !argument) return;
  environment.push_back("  " + std::string(function) + "(" + literal(argument) + ");\n");
}

void G__setdefaultdictname(const char* name) { defaultName = G__mapcppname(name ? name : ""); }

namespace {
// The dictionary's source and header names, and their common stem.
void dictionaryNames(std::string* sourceName, std::string* headerName, std::string* stem) {
  std::string source = sourceAtStart;
  if (source.empty()) source = level == -1 ? "G__cpplink.C" : "G__clink.c";
  const size_t slash = source.rfind('/');
  const size_t dot = source.rfind('.');
  std::string base = source, ext = level == -1 ? "C" : "c";
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    base = source.substr(0, dot);
    ext = source.substr(dot + 1);
  }
  if (level == -2) ext = "c";
  *sourceName = base + "." + ext;
  *headerName = base + ".h";
  *stem = base;
}
}  // namespace

void G__abandondictionary() {
  G__fprinterr(G__errstream, "Erreur de construction de la liste des sources\n");
  std::string source, header, base;
  dictionaryNames(&source, &header, &base);
  // The files are written only at the end of a good run: none of them is left, and a file
  // already there under such a name (not this run's) is not touched.
  G__fprinterr(G__errstream, "!!!Removing %s %s !!!\n", source.c_str(), header.c_str());
}

int G__writedictionary() {
  Generator g;
  g.dict = G__mapcppname(dictAtStart);
  std::string base;
  dictionaryNames(&g.sourceName, &g.headerName, &base);
  g.collect();
  g.write();
  if (level == -1 && !G__extraincludes().empty()) {
    // Headers of "#pragma extra_include" come before everything else of the header.
    std::string head = "\n/* Includes added by #pragma extra_include */\n";
    for (const std::string& name : G__extraincludes()) head += "#include \"" + name + "\"\n";
    const std::string rest = g.hdr.str();
    g.hdr.str(head + rest + "\n");
  }
  // The header is included by name from the source's own folder.
  const std::string headerShown = g.headerName.substr(g.headerName.rfind('/') == std::string::npos ? 0 : g.headerName.rfind('/') + 1);
  std::string srctext = g.src.str();
  const std::string wrongInclude = "#include " + literal(g.headerName);
  const size_t at = srctext.find(wrongInclude);
  if (at != std::string::npos) srctext.replace(at, wrongInclude.size(), "#include " + literal(headerShown));
  const std::string tmpHeader = writeTemporary(g.headerName, g.hdr.str());
  if (tmpHeader.empty()) return 2;
  const std::string tmpSource = writeTemporary(g.sourceName, srctext);
  if (tmpSource.empty()) {
    std::remove(tmpHeader.c_str());
    return 2;
  }
  if (std::rename(tmpHeader.c_str(), g.headerName.c_str()) != 0) {
    std::remove(tmpHeader.c_str());
    std::remove(tmpSource.c_str());
    G__fprinterr(G__errstream, "Erreur d'ouverture de %s\n", g.headerName.c_str());
    return 2;
  }
  if (std::rename(tmpSource.c_str(), g.sourceName.c_str()) != 0) {
    std::remove(tmpSource.c_str());
    std::remove(g.headerName.c_str());
    G__fprinterr(G__errstream, "Erreur d'ouverture de %s\n", g.sourceName.c_str());
    return 2;
  }
  if (level == -1 && G__linkswitchesnow().privateaccess) {
    // The private-access file: named like the header, "P.h" in place of ".h".
    const std::string privateName = base + "P.h";
    const std::string tmpPrivate = writeTemporary(privateName, g.privateAccessFile());
    if (tmpPrivate.empty() || std::rename(tmpPrivate.c_str(), privateName.c_str()) != 0) {
      if (!tmpPrivate.empty()) std::remove(tmpPrivate.c_str());
      std::remove(g.headerName.c_str());
      std::remove(g.sourceName.c_str());
      G__fprinterr(G__errstream, "Erreur d'ouverture de %s\n", privateName.c_str());
      return 2;
    }
  }
  return 0;
}

bool G__generatingdictionary() { return asked && (level == -1 || level == -2); }

int G__writedictionaryheads() {
  Generator g;
  g.dict = G__mapcppname(dictAtStart);
  std::string source = sourceAtStart.empty() ? std::string("G__cpplink.cxx") : sourceAtStart;
  const size_t slash = source.rfind('/');
  const size_t dot = source.rfind('.');
  std::string base = source, ext = "C";
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    base = source.substr(0, dot);
    ext = source.substr(dot + 1);
  }
  g.sourceName = base + "." + ext;
  g.headerName = base + ".h";
  // The source's head opens the environment routine, which holds the calls recorded while
  // the sources were read; no section follows it at this level.
  const std::string headerShown = g.headerName.substr(slash == std::string::npos ? 0 : slash + 1);
  std::ostringstream src;
  src << "/********************************************************\n* " << g.sourceName
      << "\n********************************************************/\n#include " << literal(headerShown) << "\n\n"
      << "#ifdef G__MEMTEST\n#undef malloc\n#undef free\n#endif\n\n"
      << "extern \"C\" void G__cpp_reset_tagtable" << g.dict << "();\n\n"
      << "extern \"C\" void G__set_cpp_environment" << g.dict << "() {\n";
  for (const std::string& call : environment) src << call;
  // A negative level also writes the header's head, and records each source read.
  if (level < 0) {
    for (int f = 0; f < G__nfile; ++f)
      if (userFile(f) && G__srcfile[f].includer < 0)
        src << "  G__add_compiledheader(" << literal(*G__srcfile[f].name) << ");\n";
    g.writeHeaderHead();
    const std::string tmpHeader = writeTemporary(g.headerName, g.hdr.str());
    if (tmpHeader.empty()) return 2;
    if (std::rename(tmpHeader.c_str(), g.headerName.c_str()) != 0) {
      std::remove(tmpHeader.c_str());
      G__fprinterr(G__errstream, "Erreur d'ouverture de %s\n", g.headerName.c_str());
      return 2;
    }
  }
  const std::string tmpSource = writeTemporary(g.sourceName, src.str());
  if (tmpSource.empty()) return 2;
  if (std::rename(tmpSource.c_str(), g.sourceName.c_str()) != 0) {
    std::remove(tmpSource.c_str());
    G__fprinterr(G__errstream, "Erreur d'ouverture de %s\n", g.sourceName.c_str());
    return 2;
  }
  return 0;
}

// The stub files are those loaded while +STUB is in force; the session tells the generator
// which file it is about to load.
void G__notestubfile(int fileindex) {
  if (inStubs) stubFiles.insert(fileindex);
}
