// Class and function templates: the template statement with its parameter lists, argument
// lists and their normal form, the public services and the listing. Reading, filing and
// instantiating templates is in template_instances.cpp.
#include "storage/templates.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/console.h"
#include "frontend/expr.h"
#include "frontend/loader.h"
#include "frontend/reader.h"
#include "frontend/srcfile.h"
#include "frontend/srctext.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/classes.h"
#include "storage/tables.h"
#include "storage/typedefs.h"
#include "storage/templates_internal.h"

using namespace templates_internal;

namespace templates_internal {

// Templates are held by unique_ptr, so a G__classtemplate* handed out by a search stays valid
// while the vector grows; it dies when G__freetemplates or G__freetemplatesupto drops the entry.
// Order counts too: searches return the first match, and G__freetemplatesupto cuts from the end.
std::vector<std::unique_ptr<G__classtemplate>> classtemplates;
std::vector<std::unique_ptr<G__functemplate>> functemplates;
FILE* instancefile = nullptr;
int nesting = 0;
// G__declaretemplate pushes a canonical name here before readInstance and pops it straight after,
// so each push needs its pop on the same path.
std::vector<std::string> inprogress;  // instance names being read

// Bytes from 0x80 up count as letters, which lets multibyte characters stand in names. Callers
// cast to unsigned char first: a negative char would miss this test and is not a valid argument
// for isalpha.
bool isNameStart(int c) { return std::isalpha(c) || c == '_' || c == '$' || c >= 0x80; }
bool isNameChar(int c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }
bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string trim(const std::string& s) {
  // For blank or empty text the first loop brings a up to b, so the result is an empty string.
  size_t a = 0, b = s.size();
  while (a < b && isBlank(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && isBlank(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Splits at the commas outside brackets, template argument lists and literals.
std::vector<std::string> splitTop(const std::string& t) {
  // One depth counter serves every kind of bracket. "int, A<b,c>, ','" gives the three pieces
  // "int", "A<b,c>" and "','", since the comma in the list is at depth 1 and the last one lies in
  // a literal.
  std::vector<std::string> out;
  int depth = 0;
  int quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (quote) {
      // The character after a backslash is skipped, so an escaped quote does not end the literal.
      if (c == '\\') ++i;
      else if (c == quote) quote = 0;
      continue;
    }
    // A '>' lowers the depth just when something is open and it is not the end of "->"; otherwise
    // a comparison or a member access would push the depth off and hide later commas.
    if (c == '"' || c == '\'') quote = c;
    else if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
    else if (c == ')' || c == ']' || c == '}' || (c == '>' && depth > 0 && (i == 0 || t[i - 1] != '-'))) --depth;
    else if (c == ',' && depth == 0) {
      out.push_back(trim(t.substr(start, i - start)));
      start = i + 1;
    }
  }
  const std::string last = trim(t.substr(start));
  // Empty text gives an empty list, but "a," gives "a" and an empty piece, because after a comma
  // the last piece counts even when nothing is in it.
  if (!last.empty() || !out.empty()) out.push_back(last);
  return out;
}

}  // namespace templates_internal

namespace {

// Records where the input stands now, so that the text of a template can be read again from there.
// The caller must have the input at the first character wanted; without a stream the position is
// 0.
G__templatesource hereSource() {
  G__templatesource s;
  s.stream = G__ifile.stream;
  s.position = G__ifile.stream ? G__srctell(G__ifile.stream) : 0;
  s.line = G__ifile.line;
  s.filenum = G__ifile.fileindex;
  s.filename = G__ifile.name;
  return s;
}

}  // namespace

namespace templates_internal {

// ---- Formal parameter lists -------------------------------------------------------------

int valueKind(const std::string& words) {
  // The match is on the whole text, so the words must come with single blanks between them. The 0
  // for an unknown spelling is also used by normalizeType, to tell a name to be looked up from a
  // fundamental type.
  static const struct {
    const char* words;
    int kind;
  } table[] = {{"int", 'i'},           {"size_t", 'o'},         {"unsigned int", 'h'}, {"unsigned", 'h'},
               {"char", 'c'},          {"unsigned char", 'b'},  {"short", 's'},        {"unsigned short", 'r'},
               {"long", 'l'},          {"unsigned long", 'k'},  {"float", 'f'},        {"double", 'd'},
               {"bool", 'g'},          {"long int", 'l'},       {"short int", 's'},    {"signed char", 'c'}};
  for (const auto& e : table)
    if (words == e.words) return e.kind;
  return 0;
}

}  // namespace templates_internal

namespace {

// Reads a formal parameter list given as the text between '<' and '>'.
std::vector<G__templateparam> parseParams(const std::string& text) {
  // For each item the default is cut off first, then the kind and the name are taken from what
  // remains. "unsigned int N=4" gives default "4", name "N" and, from "unsigned int", kind 'h'.
  std::vector<G__templateparam> out;
  for (std::string item : splitTop(text)) {
    // "template<>" therefore gives an empty list, which G__declaretemplate takes as the mark of an
    // explicit specialisation.
    if (item.empty()) continue;
    G__templateparam p;
    // Looks for the '=' of this parameter itself. One inside brackets belongs to a nested list, as
    // in "template<class U=int> class C", and must not split the item there.
    const size_t eq = [&] {
      int depth = 0;
      for (size_t i = 0; i < item.size(); ++i) {
        if (item[i] == '<' || item[i] == '(') ++depth;
        else if (item[i] == '>' || item[i] == ')') --depth;
        else if (item[i] == '=' && depth == 0) return i;
      }
      return std::string::npos;
    }();
    if (eq != std::string::npos) {
      p.defaultarg = trim(item.substr(eq + 1));
      p.hasdefault = true;
      item = trim(item.substr(0, eq));
    }
    // What stands up to the last '>' is dropped: "template<class U> class C" leaves "class C", and
    // the name C is then found as for other parameters. The default is gone by now, so a '>' in it
    // cannot be mistaken for the end of the nested list.
    if (item.compare(0, 8, "template") == 0) {
      p.kind = 't';
      const size_t close = item.rfind('>');
      item = trim(close == std::string::npos ? item : item.substr(close + 1));
    }
    // The name: the last word; the words before it give the kind.
    size_t e = item.size();
    while (e > 0 && (item[e - 1] == '*' || isBlank(static_cast<unsigned char>(item[e - 1])))) --e;
    // Walks back over the last word. For "int N" b stops at 4, giving the name "N" and the words
    // "int".
    size_t b = e;
    while (b > 0 && isNameChar(static_cast<unsigned char>(item[b - 1]))) --b;
    p.name = item.substr(b, e - b);
    std::string words = trim(item.substr(0, b));
    if (p.kind != 't') {
      if (words.empty() || words == "class" || words == "typename" || words == "struct") {
        p.kind = 'u';
      } else {
        // "const int N": the const changes nothing here.
        if (words.compare(0, 6, "const ") == 0) words = trim(words.substr(6));
        // valueKind compares whole strings, so runs of blanks between the words are first reduced
        // to one.
        std::string compact;
        for (char c : words) {
          if (isBlank(static_cast<unsigned char>(c))) {
            if (!compact.empty() && compact.back() != ' ') compact.push_back(' ');
          } else {
            compact.push_back(c);
          }
        }
        p.kind = valueKind(trim(compact));
        if (!p.kind) {
          // A type that valueKind does not know, such as "long long", is handled as an int value;
          // the message appears just when G__showsource is set.
          p.kind = 'i';
          if (G__showsource) {
            G__fprinterr(G__errstream, "Limitation: type de paramètre du modèle incorrect '%s'", words.c_str());
            G__printlinenum();
          }
        }
      }
    }
    // An unnamed parameter gets a name from its position, "$param0" for the first, so that names
    // made up here differ within one list.
    if (p.name.empty()) p.name = "$param" + std::to_string(out.size());
    out.push_back(p);
  }
  return out;
}

}  // namespace

namespace templates_internal {

// Gives the position of the first parameter with that name, or -1. The same position selects the
// matching entry in an argument list.
int paramIndex(const std::vector<G__templateparam>& params, const std::string& name) {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace templates_internal

namespace {

// ---- Argument texts -----------------------------------------------------------------------

// Puts in the arguments of the earlier parameters in place of their names (a default
// argument that names an earlier parameter).
std::string substituteNames(const std::string& text, const std::vector<G__templateparam>& params,
                            const std::vector<std::string>& args) {
  // Works on whole words: with T and U as parameters and "int" as the one argument so far, "A<T>"
  // becomes "A<int>" while "Tree" stays as it is.
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (isNameStart(c)) {
      size_t j = i;
      while (j < text.size() && isNameChar(static_cast<unsigned char>(text[j]))) ++j;
      const std::string w = text.substr(i, j - i);
      const int k = paramIndex(params, w);
      // A parameter that has no argument yet keeps its name, because args may be shorter than
      // params while completeArguments is still appending defaults.
      out += (k >= 0 && static_cast<size_t>(k) < args.size()) ? args[static_cast<size_t>(k)] : w;
      i = j;
      continue;
    }
    // Literals are copied in one piece, so a parameter name inside quotes is left alone. If the
    // closing quote is missing, substr stops at the end of the text and the loop ends.
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < text.size() && text[j] != static_cast<char>(c)) j += text[j] == '\\' ? 2 : 1;
      out += text.substr(i, j + 1 - i);
      i = j + 1;
      continue;
    }
    out.push_back(static_cast<char>(c));
    ++i;
  }
  return out;
}

// Declared ahead because the calls form a ring: normalizeType calls this for a template-id, which
// calls completeArguments, which calls normalizeType for each type argument. Nested template-ids
// are brought to canonical form that way.
std::string canonicalTemplateId(const std::string& text, int* tag);

}  // namespace

namespace templates_internal {

// The canonical spelling of a type argument: blanks compacted, the fixed spellings of the
// fundamental types, typedefs replaced by what they name, template-ids in canonical form.
std::string normalizeType(const std::string& written) {
  // The text is taken apart into leading const, base, trailing const and marks, the base alone is
  // replaced, and the parts are joined again. "const  unsigned * &" compacts to "const
  // unsigned*&", splits into "const ", "unsigned" and "*&", and ends as "const unsigned int*&".
  // Instances are found by their spelling, so equal types must come out equal here.
  std::string t = G__compacttemplatename(trim(written));
  // "class X" and "X" name the same type, so the keyword must not reach the instance name.
  for (const char* lead : {"typename ", "class ", "struct "})
    if (t.compare(0, std::strlen(lead), lead) == 0) t = t.substr(std::strlen(lead));
  std::string prefix;
  while (t.compare(0, 6, "const ") == 0) {
    prefix += "const ";
    t = t.substr(6);
  }
  // The marks after the base type.
  size_t e = t.size();
  while (e > 0 && (t[e - 1] == '*' || t[e - 1] == '&' || t[e - 1] == ' ')) --e;
  std::string marks;
  for (size_t i = e; i < t.size(); ++i)
    if (t[i] != ' ') marks.push_back(t[i]);
  std::string base = trim(t.substr(0, e));
  std::string postconst;
  // A const after the base is set aside so that the spelling table and the lookups below see the
  // bare name; it goes back directly after the base.
  if (base.size() > 6 && base.compare(base.size() - 6, 6, " const") == 0) {
    postconst = " const";
    base = trim(base.substr(0, base.size() - 6));
  }
  // Must run before the lookups: a spelling such as "unsigned" would otherwise stay different from
  // "unsigned int", and A<unsigned> would not share its instance with A<unsigned int>.
  static const struct {
    const char* written;
    const char* canonical;
  } spellings[] = {{"unsigned", "unsigned int"},         {"short int", "short"},
                   {"long int", "long"},                 {"unsigned short int", "unsigned short"},
                   {"unsigned long int", "unsigned long"}, {"signed", "int"},
                   {"signed int", "int"},                {"signed short", "short"},
                   {"signed long", "long"},              {"long unsigned int", "unsigned long"},
                   {"long long int", "long long"},       {"unsigned long long int", "unsigned long long"}};
  for (const auto& s : spellings)
    if (base == s.written) base = s.canonical;
  if (base.compare(0, 2, "::") == 0 && base.size() > 2 && isNameStart(static_cast<unsigned char>(base[2]))) {
    // "::ns::Inner": names are written from the file scope.
    const int tag = base.find('<') == std::string::npos ? G__lookuptagname(base.c_str(), 2) : -1;
    base = tag >= 0 && G__classes.name[tag] ? G__fulltagname(tag, 1) : base.substr(2);
  }
  // "A<short int>" becomes "A<short>" here when A is a known class template; otherwise the
  // compacted text comes back.
  if (base.find('<') != std::string::npos && base.back() == '>') {
    int tag = -1;
    base = canonicalTemplateId(base, &tag);
  } else if (!base.empty() && isNameStart(static_cast<unsigned char>(base[0])) && base.find(' ') == std::string::npos &&
             valueKind(base) == 0 && base != "void") {
    // Reached for a single word that is neither a fundamental type nor void. The order is typedef
    // first, then class name; a name found as neither stays as written.
    const int typenum = G__search_typename_exact(base.c_str(), -1);
    const int signature = G__signaturetypedef(typenum);
    if (signature != typenum && G__typedefs.name[signature]) {
      // A pointer to a function: its signature, as a function's name gives it ("void(*)(int)").
      base = G__compacttemplatename(G__typedefs.name[signature]);
    } else if (typenum >= 0) {
      // A typedef of a class gives the class's full name. Names starting with '$' are not used as
      // spellings, so such a class goes through G__type2string like a fundamental type.
      const int tag = G__typedefs.tagnum[typenum];
      if (tag >= 0 && G__classes.name[tag] && G__classes.name[tag][0] != '$') {
        base = G__fulltagname(tag, 1);
      } else {
        std::string named = G__type2string(G__typedefs.type[typenum], tag, G__integertypedef(typenum),
                                           G__typedefs.reftype[typenum], 0);
        // Constness that comes from the typedef is added to the prefix, so it stands before the
        // base as if written there: with "typedef const int CI", "CI" gives "const int".
        if (G__typedefs.isconst[typenum] & 1) prefix += "const ";
        base = named;
      }
    } else {
      // A class named through "using namespace" or from inside its namespace: its full name.
      const int tag = G__lookuptagname(base.c_str(), 2);
      if (tag >= 0 && G__classes.name[tag] && G__classes.name[tag][0] != '$') base = G__fulltagname(tag, 1);
    }
  }
  return prefix + base + postconst + marks;
}

// The literal text of a value argument.
std::string valueArgument(const std::string& written, int kind) {
  // The argument is evaluated and written back as a literal, so different expressions of one value
  // share an instance: "2+3" and "5" both give "5" for an int parameter, "5l" for long, "5u" for
  // unsigned int, "5ul" for size_t and "true" for bool.
  const std::string text = trim(written);
  G__value v = G__getexpr(text.c_str());
  // Text without a value, such as a name still to be replaced, is kept as written apart from the
  // outer blanks.
  if (!v.type) return text;
  // The value's own type counts as well as the parameter's, so a floating value is written as such
  // for an integer parameter too. "%g" gives six significant digits and drops trailing zeros: 1.50
  // becomes "1.5".
  if (kind == 'f' || kind == 'd' || v.type == 'd' || v.type == 'f') {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", G__double(v));
    return buffer;
  }
  const long n = G__int(v);
  // The kind decides the spelling: bool becomes a word, unsigned kinds carry "u" or "ul", long
  // carries "l", and int, char and short are plain decimal numbers.
  if (kind == 'g') return n ? "true" : "false";
  if (kind == 'h' || kind == 'k' || kind == 'o' || kind == 'b' || kind == 'r')
    return std::to_string(static_cast<unsigned long>(n)) + (kind == 'k' || kind == 'o' ? "ul" : "u");
  return std::to_string(n) + (kind == 'l' ? "l" : "");
}

// Completes and normalises an argument list against a formal list: every argument in its
// canonical spelling, the defaults of the parameters not given appended. False after a
// report (too many, or a parameter without argument and default).
bool completeArguments(const std::vector<G__templateparam>& params, std::vector<std::string>* args,
                       const std::string& what) {
  // Changes args in place, and after a failure some entries may already be rewritten, so callers
  // give up the list when this returns false. For "class T, class U=A<T>" and the argument
  // "unsigned", the first loop makes "unsigned int" and the second appends "A<unsigned int>".
  if (args->size() > params.size()) {
    G__fprinterr(G__errstream, "Erreur: Trop de paramètres pour %s", what.c_str());
    G__genericerror(nullptr);
    return false;
  }
  // The given arguments are normalised before any default is built, because defaults copy them in
  // by text.
  for (size_t i = 0; i < args->size(); ++i) {
    std::string& a = (*args)[i];
    a = params[i].kind == 'u' || params[i].kind == 't' ? normalizeType(a) : valueArgument(a, params[i].kind);
  }
  // Each round appends one argument, so i stays equal to args->size() and the new entry lands at
  // the place of its parameter.
  for (size_t i = args->size(); i < params.size(); ++i) {
    if (!params[i].hasdefault) {
      G__fprinterr(G__errstream, "Erreur: Paramètre manquant %s pour %s", params[i].name.c_str(), what.c_str());
      G__genericerror(nullptr);
      return false;
    }
    // Holds the arguments up to i-1 at this point, so a default can refer to parameters before it,
    // including those that were themselves filled from defaults.
    const std::string d = substituteNames(params[i].defaultarg, params, *args);
    args->push_back(params[i].kind == 'u' || params[i].kind == 't' ? normalizeType(d) : valueArgument(d, params[i].kind));
  }
  return true;
}

// Must spell names the way G__compacttemplatename does, since the result is the key by which an
// instance is looked up. "B" with "int" and "A<int>" gives "B<int,A<int> >"; the blank keeps the
// two '>' apart. An empty list gives "B<>".
std::string joinId(const std::string& name, const std::vector<std::string>& args) {
  std::string out = name + "<";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? "," : "") + args[i];
  if (!args.empty() && !args.back().empty() && args.back().back() == '>') out += ' ';
  return out + ">";
}

// Splits "A<x,y>" into "A" and its argument texts; false when the text is no template-id.
bool splitTemplateId(const std::string& text, std::string* name, std::vector<std::string>* args) {
  // The list must reach to the end of the text, so "A<int>::f" and "A<int>*" are refused. On
  // false, name and args are left untouched. For "A<x,y>" open is 1 and end is 6, and the three
  // characters from 2 on are "x,y".
  const size_t open = text.find('<');
  if (open == std::string::npos || open == 0) return false;
  const size_t end = G__templateargsend(text, open);
  if (end != text.size()) return false;
  *name = trim(text.substr(0, open));
  *args = splitTop(text.substr(open + 1, end - open - 2));
  if (args->size() == 1 && (*args)[0].empty()) args->clear();
  return true;
}

// The class template of that name declared directly in a scope (-1: the file scope).
G__classtemplate* classTemplateIn(const std::string& atom, int scope) {
  // Compares the scope exactly and does not look at enclosing ones; findClassTemplate does the
  // walk outward. The pointer returned stays owned by classtemplates.
  for (auto& t : classtemplates)
    if (t->name == atom && t->parent == scope) return t.get();
  return nullptr;
}

// The class template a name denotes. Templates of one name in different scopes are
// different templates: "lib::Box" is the one of lib; a bare name is the one of the current
// scope or the nearest enclosing one. A name whose scope has no template of that name
// (a namespace opened by using, a qualifier not known as a class) takes the first
// template of that name.
G__classtemplate* findClassTemplate(const std::string& name) {
  std::string atom = name;
  // Three ranges share this variable: -2 for no qualifier, -1 for the file scope and 0 upward for
  // a class tag.
  int qualifier = -2;  // none
  const size_t scope = atom.rfind("::");
  // The qualifier is cut off just when the name holds no '<', because a "::" in a name with
  // arguments may belong to one of them.
  if (scope != std::string::npos && atom.find('<') == std::string::npos) {
    atom = name.substr(scope + 2);
    const std::string prefix = name.substr(0, scope);
    // "::Box" means the file scope, and so does "std::Box" while G__ignorestd is set.
    qualifier = prefix.empty() || (prefix == "std" && G__ignorestd) ? -1 : G__lookuptagname(prefix.c_str(), 2);
    if (qualifier < -1) qualifier = -2;
  }
  G__classtemplate* first = nullptr;
  int named = 0;
  for (auto& t : classtemplates)
    if (t->name == atom) {
      if (!first) first = t.get();
      ++named;
    }
  // With a single template of that name the scope is not checked at all, so a qualifier that does
  // not fit still finds it. With none, first is null.
  if (named <= 1) return first;
  if (qualifier >= -1) {
    if (G__classtemplate* ct = classTemplateIn(atom, qualifier)) return ct;
    return first;
  }
  // Walks from the current scope outward, so the innermost template wins. The limit on steps ends
  // the walk even if the parent links should form a ring.
  for (int s = G__currentscope(), steps = 0; s >= 0 && s < G__classes.alltag && steps < G__MAXSTRUCT;
       s = G__classes.parent[s], ++steps)
    if (G__classtemplate* ct = classTemplateIn(atom, s)) return ct;
  if (G__classtemplate* ct = classTemplateIn(atom, -1)) return ct;
  return first;
}

}  // namespace templates_internal

namespace {

// The canonical template-id of a text naming a class template instance; tag receives the
// instance's tag when it exists already.
std::string canonicalTemplateId(const std::string& text, int* tag) {
  *tag = -1;
  // Three outcomes: the compacted text when it is no template-id or the template is unknown, an
  // empty string when the argument list cannot be completed, and otherwise the canonical id. In
  // the first two tag stays -1.
  std::string name;
  std::vector<std::string> args;
  if (!splitTemplateId(G__compacttemplatename(text), &name, &args)) return G__compacttemplatename(text);
  G__classtemplate* ct = findClassTemplate(name);
  if (!ct) return G__compacttemplatename(text);
  if (!completeArguments(ct->params, &args, text)) return std::string();
  // Uses the template's own name, not the written one, so a qualifier disappears: "lib::Box<int>"
  // becomes "Box<int>".
  const std::string id = joinId(ct->name, args);
  *tag = G__lookuptagname(id.c_str(), 2);
  return id;
}

}  // namespace

// ---- Public services ----------------------------------------------------------------------

std::string G__compacttemplatename(const std::string& text) {
  // Keeps a blank just where leaving it out would join two words or two '>'. "A < unsigned  int ,
  // 3 >" gives "A<unsigned int,3>".
  std::string out;
  bool blank = false;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (isBlank(c)) {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) {
      const unsigned char p = static_cast<unsigned char>(out.back());
      if ((isNameChar(p) && isNameChar(c)) || (p == '>' && c == '>')) out.push_back(' ');
    }
    blank = false;
    // Separates ">>" written without a blank as well: "A<B<int>>" becomes "A<B<int> >". If the
    // step above already put a blank, the last character is no longer '>' and none is added.
    if (c == '>' && !out.empty() && out.back() == '>') out.push_back(' ');
    out.push_back(static_cast<char>(c));
  }
  return out;
}

// Returns the index just past the matching '>', or npos when the '<' opens no complete list. In
// "A<B<int>,3>::x" with open at 1 the result is 11, where "::x" begins.
size_t G__templateargsend(const std::string& text, size_t open) {
  if (open >= text.size() || text[open] != '<') return std::string::npos;
  int angle = 0, paren = 0;
  int quote = 0;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == '\\') ++i;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '(' || c == '[') ++paren;
    else if (c == ')' || c == ']') {
      // A closing bracket with no opening one since the '<' means the text around the '<' ends
      // here, as in "(a<b)": that is a comparison, not a list.
      if (--paren < 0) return std::string::npos;
    } else if (c == ';' || c == '{' || c == '}') {
      // No argument list goes past these characters, so "i<n;" is refused instead of being
      // searched for a later '>'.
      return std::string::npos;
    } else if (paren == 0 && c == '<') {
      // Inside parentheses '<' and '>' are taken as operators, which lets "A<(x>y)>" end at its
      // last character.
      ++angle;
    } else if (paren == 0 && c == '>' && !(i > 0 && text[i - 1] == '-')) {
      if (--angle == 0) return i + 1;
    }
  }
  return std::string::npos;
}

// Reads the list, brackets included, and leaves the input just past the closing '>'. When it
// returns false the input is back where it stood, so the caller can read the same text in another
// way.
bool G__readtemplateargs(std::string* out) {
  const G__readposition start = G__storereadposition();
  std::string text;
  int c = G__fgetc();
  if (c != '<') {
    G__restorereadposition(start);
    return false;
  }
  text.push_back('<');
  int angle = 1, paren = 0, quote = 0;
  while (angle > 0) {
    c = G__fgetc();
    // The length limit and the statement characters stop a '<' that was meant as a comparison from
    // swallowing the source after it. Inside a literal ';' and braces are ordinary text.
    if (c == EOF || text.size() > static_cast<size_t>(G__LONGLINE) ||
        (!quote && (c == ';' || c == '{' || c == '}'))) {
      G__restorereadposition(start);
      return false;
    }
    if (quote) {
      text.push_back(static_cast<char>(c));
      if (c == '\\') {
        c = G__fgetc();
        if (c == EOF) break;
        text.push_back(static_cast<char>(c));
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    // A comment becomes a blank, so the words on both sides stay apart; G__compacttemplatename
    // removes the blank later where it is not needed. If no comment follows, the character after
    // '/' goes back and the '/' is stored like any other.
    if (c == '/') {
      const int d = G__fgetc();
      if (d == '*') {
        G__skipcomment();
        text.push_back(' ');
        continue;
      }
      if (d == '/') {
        G__skipline();
        text.push_back(' ');
        continue;
      }
      G__pushback(d);
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '(' || c == '[') ++paren;
    else if (c == ')' || c == ']') --paren;
    else if (paren == 0 && c == '<') ++angle;
    else if (paren == 0 && c == '>' && text.back() != '-') --angle;
    // Stored after the tests above, which rely on text.back() still being the previous character
    // to recognise "->".
    text.push_back(static_cast<char>(c));
  }
  *out = G__compacttemplatename(text);
  return true;
}

// "A<int>" gives "A"; a name without '<' comes back as the same pointer. The shortened names are
// kept in a static set whose elements do not move when it grows, so the pointer stays valid and
// the caller must not free it.
const char* G__ctorname(const char* classname) {
  if (!classname || !std::strchr(classname, '<')) return classname;
  static std::unordered_set<std::string> names;
  std::string n(classname, std::strchr(classname, '<'));
  return names.insert(n).first->c_str();
}

// The null test comes first because instancefile is itself null while no such file is open, and a
// null stream must not match it.
int G__isinstancestream(const FILE* stream) { return stream && stream == instancefile ? 1 : 0; }

G__classtemplate* G__searchclasstemplate(const char* name) {
  // Text with one of these characters, or starting with a digit, is an expression or a number and
  // cannot name a class template.
  if (!name || !*name || std::strpbrk(name, ".-(") || std::isdigit(static_cast<unsigned char>(name[0]))) return nullptr;
  return findClassTemplate(name);
}

G__functemplate* G__searchfunctemplate(const char* name) {
  if (!name || !*name || std::strpbrk(name, ".-(")) return nullptr;
  // The qualifier is dropped and the scope plays no part: the first function template filed under
  // the last part of the name is returned.
  std::string atom = name;
  const size_t scope = atom.rfind("::");
  if (scope != std::string::npos) atom = atom.substr(scope + 2);
  for (auto& t : functemplates)
    if (t->name == atom) return t.get();
  return nullptr;
}

// Files an entry that has a name but no parameters and no source, taken from a text such as
// "ns::A<int>", which gives "A". That is enough for the searches and G__istemplatename to know the
// name as a template.
void G__declarecompiledtemplate(const char* text, bool function) {
  if (!text) return;
  const char* lt = std::strchr(text, '<');
  if (!lt || lt == text) return;
  std::string name(text, lt);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const size_t scope = name.rfind("::");
  if (scope != std::string::npos) name = name.substr(scope + 2);
  // For "operator<" the first '<' is part of the operator's name, not the start of arguments, so
  // such texts are left out.
  if (name.empty() || name.compare(0, 8, "operator") == 0) return;
  if (function) {
    // A name already known is not filed twice; the existing entry with its parameters and source
    // stays in force.
    if (G__searchfunctemplate(name.c_str())) return;
    functemplates.push_back(std::make_unique<G__functemplate>());
    functemplates.back()->name = name;
  } else {
    if (findClassTemplate(name)) return;
    classtemplates.push_back(std::make_unique<G__classtemplate>());
    classtemplates.back()->name = name;
  }
}

bool G__hasclasstemplatein(const std::string& name, int scope) { return classTemplateIn(name, scope) != nullptr; }

int G__istemplatename(const char* name) {
  // While no template is filed, the answer comes without looking at the name.
  if (classtemplates.empty() && functemplates.empty()) return 0;
  return G__searchclasstemplate(name) || G__searchfunctemplate(name) ? 1 : 0;
}

namespace {

// ---- The "template" statement ---------------------------------------------------------------

// Reads a declaration head from the current input up to '{' or ';' outside parentheses
// (comments dropped, blanks kept as one); returns the stop character or EOF.
int readHead(std::string* out) {
  // The stop character is consumed and not stored: for "void f(T a) {" the result is '{' and out
  // holds "void f(T a) ". Callers trim the end.
  int paren = 0;
  int quote = 0;
  for (;;) {
    int c = G__fgetc();
    if (c == EOF) return EOF;
    if (quote) {
      out->push_back(static_cast<char>(c));
      if (c == '\\') {
        const int d = G__fgetc();
        if (d == EOF) return EOF;
        out->push_back(static_cast<char>(d));
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (c == '/') {
      const int d = G__fgetc();
      if (d == '*') {
        if (G__skipcomment() < 0) return EOF;
        c = ' ';
      } else if (d == '/') {
        if (G__skipline() == EOF) return EOF;
        c = ' ';
      } else {
        G__pushback(d);
      }
    }
    if (isBlank(c)) {
      if (!out->empty() && out->back() != ' ') out->push_back(' ');
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    if (c == '(' || c == '[') ++paren;
    if (c == ')' || c == ']') --paren;
    // Inside brackets '{' and ';' do not end the head.
    if (paren <= 0 && (c == '{' || c == ';')) return c;
    // The limit is reported and then answered like the end of input, so callers need a single test
    // to give up.
    if (out->size() > static_cast<size_t>(G__LONGLINE) * 4) {
      G__genericerror("Limitation: Statement too long");
      return EOF;
    }
    out->push_back(static_cast<char>(c));
  }
}

// Skips a body whose '{' was read, then, for a class, the declarators up to ';'.
void skipBody(bool isclass) {
  G__fignorestream("}");
  // A class body may be followed by declarators, so reading goes on to the ';'. After a function
  // body that would swallow the next declaration.
  if (isclass) G__fignorestream(";");
}

// In a head read backwards, b just past a '>': the position of the '<' that opens that
// template argument list (nested lists skipped).
size_t openingAngle(const std::string& head, size_t b) {
  // For "V<P<T>>::f" with b at 7, just past the second '>', the depth rises to 2, falls to 1 at
  // the inner '<' and to 0 at index 1, which is returned. Without a matching '<' the result is 0.
  int depth = 0;
  while (b > 0) {
    --b;
    if (head[b] == '>') ++depth;
    else if (head[b] == '<' && --depth == 0) break;
  }
  return b;
}

// The declarator name of a function head: the name before the first '(' outside template
// argument lists, with its scope qualifiers and template arguments; "operator" names whole.
bool functionName(const std::string& head, std::string* name, size_t* open) {
  // Scans forward for the '(' that opens the parameters, then walks back over the name and its
  // qualifiers. "void A<T>::f(U)" gives the name "A<T>::f" and open 12. On true, open is the index
  // of that '('; on false, neither output should be used.
  int angle = 0;
  for (size_t i = 0; i < head.size(); ++i) {
    const char c = head[i];
    if (head.compare(i, 8, "operator") == 0 && (i == 0 || !isNameChar(static_cast<unsigned char>(head[i - 1])))) {
      // "operator()" and "operator<" belong to the name.
      size_t j = skipBlanksIn(head, i + 8);
      // In "operator()(int)" the first pair belongs to the name, so it is stepped over and the
      // second '(' becomes the start of the parameters.
      if (j + 1 < head.size() && head[j] == '(' && head[j + 1] == ')') j += 2;
      while (j < head.size() && head[j] != '(') ++j;
      if (j >= head.size()) return false;
      *open = j;
      // "V<T>::operator+": the qualifier belongs to the name.
      size_t b = i;
      // Goes back one qualifier per round, with its template arguments if it has any.
      while (b >= 2 && head[b - 1] == ':' && head[b - 2] == ':') {
        b -= 2;
        if (b > 0 && head[b - 1] == '>') b = openingAngle(head, b);
        while (b > 0 && isNameChar(static_cast<unsigned char>(head[b - 1]))) --b;
      }
      *name = trim(head.substr(b, j - b));
      return true;
    }
    // Angle depth keeps a '(' or '=' inside template arguments from being taken for the parameter
    // list or an initialiser.
    if (c == '<') ++angle;
    else if (c == '>' && angle > 0) --angle;
    else if (c == '=' && angle == 0) return false;  // "T A<T>::n = T(9)": a data member's value
    else if (c == '(' && angle == 0) {
      *open = i;
      // Blanks between the name and '(' are left out, so "f (T)" gives "f".
      size_t e = i;
      while (e > 0 && head[e - 1] == ' ') --e;
      size_t b = e;
      // "f<int>(": an explicit specialisation's own arguments.
      if (b > 0 && head[b - 1] == '>') b = openingAngle(head, b);
      // Each round takes one part of a qualified name, then a '~' for a destructor, and goes on
      // while a "::" stands in front.
      for (;;) {
        while (b > 0 && isNameChar(static_cast<unsigned char>(head[b - 1]))) --b;
        if (b > 0 && head[b - 1] == '~') --b;
        if (b >= 2 && head[b - 1] == ':' && head[b - 2] == ':') {
          b -= 2;
          // "A<T>::f": the qualifier's template arguments.
          if (b > 0 && head[b - 1] == '>') b = openingAngle(head, b);
          continue;
        }
        break;
      }
      *name = head.substr(b, e - b);
      return !name->empty();
    }
  }
  return false;
}

}  // namespace

// Called with the input just past the word "template". The statement is read first and then
// sorted: explicit instantiation, class specialisation, class template, member defined outside its
// class, function specialisation or function template. Every path returns 1, also after a report.
int G__declaretemplate() {
  // A template is kept as a position in a source stream to be read again later, which typed input
  // and temporary files do not offer.
  if (G__ifile.fileindex >= G__tempfilenum || !G__ifile.stream) {
    G__fprinterr(G__errstream, "Limitation: Un modèle ne peut être défini en ligne de commande\n");
    G__genericerror("Le définir dans le texte-source");
    G__fignorestream(";");
    return 1;
  }
  int c = G__fgetspace();
  if (c != '<') {
    // "template class A<int>;": an explicit instantiation.
    G__pushback(c);
    std::string head;
    if (readHead(&head) != ';') return 1;
    head = trim(head);
    // Tested after the head is read, so in skipped code the statement is still consumed and the
    // input stands behind it.
    if (G__skipexec) return 1;
    for (const char* lead : {"class ", "struct "})
      if (head.compare(0, std::strlen(lead), lead) == 0) {
        // Every member of the instance is defined, its static objects built.
        const int tag = G__instantiateclasstemplate(trim(head.substr(std::strlen(lead))).c_str());
        if (tag >= 0) takeWaitingStatics(tag, "", true);
        return 1;
      }
    // "template Counter Reg<short>::c;": one static data member of an instance.
    const size_t scope = head.rfind("::");
    // Requires the last "::" directly after a '>' and no parenthesis, which leaves out functions.
    // In "Counter Reg<short>::c" the walk back gives the instance "Reg<short>" and the member "c".
    if (scope != std::string::npos && scope > 0 && head[scope - 1] == '>' && head.find('(') == std::string::npos) {
      size_t b = openingAngle(head, scope);
      while (b > 0 && isNameChar(static_cast<unsigned char>(head[b - 1]))) --b;
      const int tag = G__instantiateclasstemplate(head.substr(b, scope - b).c_str());
      if (tag >= 0) takeWaitingStatics(tag, trim(head.substr(scope + 2)), true);
    }
    return 1;  // an explicit function instance is made at its first call
  }
  G__pushback(c);
  std::string paramtext;
  if (!G__readtemplateargs(&paramtext)) {
    G__syntaxerror("template");
    G__fignorestream(";");
    return 1;
  }
  // The text still has its outer brackets, which are cut off here; "<>" leaves an empty string and
  // so no parameters.
  std::vector<G__templateparam> params = parseParams(paramtext.substr(1, paramtext.size() - 2));
  // The text starts after the blanks that follow the parameter list.
  c = G__fgetspace();
  G__pushback(c);
  // Taken after the character is pushed back and before the head is read: a later reading must
  // start with the head's first character, not behind it.
  const G__templatesource src = hereSource();
  std::string head;
  const int stop = readHead(&head);
  if (stop == EOF) return 1;
  head = trim(head);
  // Repeats until a pass drops nothing, so the words may come in any order. Just this copy of the
  // head changes; the source position still covers them.
  for (;;) {
    bool dropped = false;
    for (const char* w : {"inline ", "static ", "export ", "typename "})
      if (head.compare(0, std::strlen(w), w) == 0) {
        head = trim(head.substr(std::strlen(w)));
        dropped = true;
      }
    if (!dropped) break;
  }
  const bool isclass = head.compare(0, 6, "class ") == 0 || head.compare(0, 7, "struct ") == 0 ||
                       head.compare(0, 6, "union ") == 0;
  // The body is passed over now, whether or not the code is being skipped, since its text is read
  // again from src when it is needed.
  if (stop == '{') skipBody(isclass);
  if (G__skipexec) return 1;
  if (isclass) {
    const bool declaration = stop == ';';
    if (params.empty() && !declaration) {
      // "template<> class A<int> {...};": the instance defined by its own text.
      size_t p = head.find(' ');
      const std::string id = G__compacttemplatename(trim(head.substr(p)));
      // The head may go on with a base list. It is cut at the end of the argument list rather than
      // at a ':', because the arguments may contain "::". "A<int>:public B" gives "A<int>".
      size_t colon = std::string::npos;
      {
        const size_t lt = id.find('<');
        const size_t end = lt == std::string::npos ? std::string::npos : G__templateargsend(id, lt);
        if (end != std::string::npos) colon = end;
      }
      const std::string written = colon == std::string::npos ? id : trim(id.substr(0, colon));
      std::string tname;
      std::vector<std::string> targs;
      // A specialisation needs its general template filed already: that one supplies the
      // parameters against which the arguments are completed.
      G__classtemplate* ct = splitTemplateId(written, &tname, &targs) ? findClassTemplate(tname) : nullptr;
      if (!ct) {
        G__fprinterr(G__errstream, "Erreur: pas de prototype %s", written.c_str());
        G__genericerror(nullptr);
        return 1;
      }
      if (!completeArguments(ct->params, &targs, written)) return 1;
      const std::string canonical = joinId(ct->name, targs);
      // An instance of that name exists already, so this definition is not read over it.
      if (G__lookuptagname(canonical.c_str(), 2) >= 0) return 1;
      std::string body;
      if (!readTemplateText(src, true, &body)) return 1;
      // The Substitution holds pointers to these two empty lists, so they must live until
      // substituteText has run.
      std::vector<G__templateparam> none;
      std::vector<std::string> noargs;
      Substitution s;
      s.params = &none;
      s.args = &noargs;
      s.classname = ct->name;
      s.instancename = canonical;
      // "class A<int>" in the head becomes the canonical name.
      const size_t at = body.find(tname);
      const size_t lt = at == std::string::npos ? std::string::npos : body.find('<', at);
      const size_t end = lt == std::string::npos ? std::string::npos : G__templateargsend(body, lt);
      if (end == std::string::npos) return 1;
      const std::string copy = body.substr(0, at) + canonical + substituteText(body.substr(end), s);
      inprogress.push_back(canonical);
      readInstance(canonical, copy, src, ct->parent);
      inprogress.pop_back();
      // The tag is looked up again because reading may have failed. Once it is in instances, the
      // listing shows it and members defined later outside the class reach it.
      const int tag = G__lookuptagname(canonical.c_str(), 2);
      if (tag >= 0) ct->instances.push_back(tag);
      return 1;
    }
    fileClassTemplate(head, std::move(params), src, declaration);
    return 1;
  }
  std::string name;
  size_t open = 0;
  const bool function = functionName(head, &name, &open);
  // A member of a class template defined outside its class: "A<T>::f(" or "A<T>::n = 0".
  std::string qualified = name;
  // For "T A<T>::n = T(9)" the value is cut off and the walk back from the end stops at the blank
  // before "A", which leaves "A<T>::n".
  if (!function) {
    // A static data member: the declarator before '=' or the end.
    std::string decl = head;
    const size_t eq = decl.find('=');
    if (eq != std::string::npos) decl = trim(decl.substr(0, eq));
    decl = G__compacttemplatename(decl);
    size_t b = decl.size();
    int angle = 0;
    // A blank, '*' or '&' ends the walk just outside angle brackets, so "Reg<unsigned int>::c" is
    // taken whole.
    while (b > 0 && (angle > 0 || (decl[b - 1] != ' ' && decl[b - 1] != '*' && decl[b - 1] != '&'))) {
      if (decl[b - 1] == '>') ++angle;
      else if (decl[b - 1] == '<') --angle;
      --b;
    }
    qualified = decl.substr(b);
  }
  const size_t scope = qualified.rfind("::");
  if (function && !params.empty() && scope != std::string::npos) {
    // A member function template defined outside its class: "template<class U> void B::f(U)",
    // or the text of "template<class T> template<class U> void A<T>::f(U)" read for A<int>.
    const int owner = G__lookuptagname(G__compacttemplatename(qualified.substr(0, scope)).c_str(), 2);
    // When the qualifier names an existing class, the template is offered to that class as its
    // member. If defineMemberTemplate declines, the cases below still get their turn.
    if (owner >= 0) {
      int depth = 0;
      size_t close = open;
      // Counts nested parentheses, so a parameter that is a function pointer does not end the list
      // early.
      for (; close < head.size(); ++close) {
        if (head[close] == '(') ++depth;
        else if (head[close] == ')' && --depth == 0) break;
      }
      const std::string paramtext = head.substr(open + 1, close > open ? close - open - 1 : 0);
      if (defineMemberTemplate(owner, trim(qualified.substr(scope + 2)), paramtext, params, src)) return 1;
    }
  }
  // A '<' before the last "::" shows that the qualifier has template arguments, so the owner is a
  // class template and not a plain class.
  if (scope != std::string::npos && qualified.find('<') != std::string::npos && qualified.find('<') < scope) {
    const std::string classname = trim(qualified.substr(0, qualified.find('<')));
    G__classtemplate* ct = findClassTemplate(classname);
    if (!ct) {
      G__fprinterr(G__errstream, "Erreur: Prototype de classe %s non défini", classname.c_str());
      G__genericerror(nullptr);
      return 1;
    }
    std::string member = qualified.substr(scope + 2);
    // Array bounds or an initialiser in parentheses are no part of the member's name: "n[3]" gives
    // "n".
    member = trim(member.substr(0, member.find_first_of("([")));
    if (params.empty() && stop == ';') {
      // "template<> Counter Reg<char>::c(100);": the static member of that one instance,
      // defined here by its own text, in place of the template's definition.
      const int tag = G__instantiateclasstemplate(qualified.substr(0, scope).c_str());
      if (tag < 0) return 1;
      takeWaitingStatics(tag, member, false);
      std::string text;
      if (readTemplateText(src, false, &text)) readInstance(G__classes.name[tag], text, src, memberScope(*ct));
      return 1;
    }
    G__templatememberdef def;
    def.source = src;
    // Must come before the move below, because the parameters are needed to tell which
    // specialisation the qualifier names.
    def.specialization = specializationNamed(*ct, qualified.substr(0, scope), params);
    def.params = std::move(params);
    // Just a definition that ends in ';' records its member name; one with a body leaves the field
    // at its default.
    if (stop == ';') def.member = member;
    ct->memberdefs.push_back(def);
    // Instances made already get the member now.
    for (int tag : ct->instances) {
      std::string tname;
      std::vector<std::string> targs, useargs;
      if (!G__classes.name[tag] || !splitTemplateId(G__classes.name[tag], &tname, &targs)) continue;
      if (chooseSpecialization(*ct, targs, &useargs) == def.specialization)
        defineInstanceMember(*ct, ct->memberdefs.back(), useargs, tag);
    }
    return 1;
  }
  if (!function) {
    G__syntaxerror(head.c_str());
    return 1;
  }
  // Index of the ')' that closes the parameter list, or the head's size when there is none.
  const size_t close = [&] {
    int depth = 0;
    for (size_t i = open; i < head.size(); ++i) {
      if (head[i] == '(') ++depth;
      else if (head[i] == ')' && --depth == 0) return i;
    }
    return head.size();
  }();
  const std::string paramlist = head.substr(open + 1, close > open ? close - open - 1 : 0);
  std::string explicitargs;
  const size_t lt = name.find('<');
  // "f<int>" is split into the name "f" and the arguments "<int>". Operators are left whole, since
  // the '<' in "operator<" is the operator itself.
  if (lt != std::string::npos && name.compare(0, 8, "operator") != 0) {
    explicitargs = name.substr(lt);
    name = trim(name.substr(0, lt));
  }
  if (params.empty()) {
    fileFunctionSpecialization(head, name, explicitargs, paramlist, src);
    return 1;
  }
  // A qualifier left at this point belongs to no owner that took the definition above, so it is
  // reported and not filed under the qualified name.
  if (name.find("::") != std::string::npos) {
    G__limitationerror("modèle de fonction membre défini hors de sa classe");
    return 1;
  }
  fileFunctionTemplate(name, paramlist, std::move(params), src);
  return 1;
}

// ---- Listing and end of session -------------------------------------------------------------

void G__listtemplates(FILE* out, const char* name) {
  // Writes a parameter list back as source text: a type T and a size_t N with default 3 give
  // "template<class T,size_t N=3>".
  auto paramText = [](const std::vector<G__templateparam>& params) {
    std::string t = "template<";
    for (size_t i = 0; i < params.size(); ++i) {
      const auto& p = params[i];
      if (i) t += ",";
      switch (p.kind) {
        case 'u': t += "class "; break;
        case 't': t += "template<class U> class "; break;
        // Kind 'o' is what valueKind gives for size_t, so it is spelled out here and does not go
        // through G__type2string.
        case 'o': t += "size_t "; break;
        default: t += G__type2string(p.kind, -1, -1, 0, 0) + " "; break;
      }
      t += p.name;
      if (p.hasdefault) t += "=" + p.defaultarg;
    }
    return t + ">";
  };
  // A null or blank name lists every template; otherwise the name must match exactly, without
  // qualifier or arguments.
  const std::string wanted = name ? trim(name) : std::string();
  for (const auto& ct : classtemplates) {
    if (!wanted.empty() && ct->name != wanted) continue;
    G__fprintf(out, "%-20s%5d %s class %s\n", G__stripfilename(ct->source.filename.c_str()).c_str(), ct->source.line,
               paramText(ct->params).c_str(), ct->name.c_str());
    // A tag whose class has no name is passed over in silence.
    for (int tag : ct->instances)
      if (G__classes.name[tag] && G__classes.name[tag][0]) G__fprintf(out, "      %s\n", G__classes.name[tag]);
  }
  for (const auto& ft : functemplates) {
    if (!wanted.empty() && ft->name != wanted) continue;
    std::string params;
    for (size_t i = 0; i < ft->paramtypes.size(); ++i) params += (i ? "," : "") + ft->paramtypes[i];
    G__fprintf(out, "%-20s%5d %s func %s(%s);\n", G__stripfilename(ft->source.filename.c_str()).c_str(),
               ft->source.line, paramText(ft->params).c_str(), ft->name.c_str(), params.c_str());
    for (const std::string& inst : ft->instances) G__fprintf(out, "      %s\n", inst.c_str());
  }
}

// Ends the session's template state: pointers from earlier searches are invalid afterwards.
// Setting instancefile to null keeps a second call from closing it again and makes
// G__isinstancestream answer 0.
void G__freetemplates() {
  forgetWaitingStatics(0);
  classtemplates.clear();
  functemplates.clear();
  inprogress.clear();
  nesting = 0;
  if (instancefile) std::fclose(instancefile);
  instancefile = nullptr;
}

// Take these counts before loading something and hand them to G__freetemplatesupto later to drop
// what was added since.
void G__templatecounts(int* classcount, int* funccount) {
  *classcount = static_cast<int>(classtemplates.size());
  *funccount = static_cast<int>(functemplates.size());
}

// Works by position, so it relies on new templates being appended at the end. A negative count, or
// one not below the present size, leaves that list as it is.
void G__freetemplatesupto(int classcount, int funccount) {
  if (classcount >= 0 && static_cast<size_t>(classcount) < classtemplates.size())
    classtemplates.resize(static_cast<size_t>(classcount));
  if (funccount >= 0 && static_cast<size_t>(funccount) < functemplates.size())
    functemplates.resize(static_cast<size_t>(funccount));
}

// For the case where classes from tagcount upward go away but the templates stay. With tagcount
// 40, instances 12, 39 and 41 become 12 and 39, so no stale tag is left to index the class table.
void G__prunetemplateinstances(int tagcount) {
  forgetWaitingStatics(tagcount);
  for (auto& ct : classtemplates)
    ct->instances.erase(std::remove_if(ct->instances.begin(), ct->instances.end(), [&](int tag) { return tag >= tagcount; }),
                        ct->instances.end());
  for (auto& ft : functemplates) {
    // If the owning class is itself among those removed, its tag must not be used any more, so the
    // check falls back to -1.
    const int owner = ft->parent >= 0 && ft->parent < tagcount ? ft->parent : -1;
    ft->instances.erase(std::remove_if(ft->instances.begin(), ft->instances.end(),
                                       [&](const std::string& name) { return !functionExists(name, owner); }),
                        ft->instances.end());
  }
}
