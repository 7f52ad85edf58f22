// Class objects of C++ scripts: class bodies with their member functions, bases and friends,
// the layout of objects with bases, members through the bases, and namespaces.
#include "exec/objects.h"
#include "exec/objects_internal.h"
#include "exec/security.h"

#include <algorithm>
#include <map>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exec/alloctrack.h"
#include "frontend/control.h"
#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/executor.h"
#include "frontend/loader.h"
#include "storage/varaccess.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/templates.h"
#include "storage/typedefs.h"
#include "storage/declare.h"
#include "storage/variables.h"

using namespace objects_internal;

namespace objects_internal {

bool isNameStart(int c) { return c != EOF && (std::isalpha(c) || c == '_' || c == '$' || c >= 0x80); }
bool isNameChar(int c) { return c != EOF && (std::isalnum(c) || c == '_' || c == '$' || c >= 0x80); }

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}
}  // namespace objects_internal
namespace {

// Whether the text holds the word (not as part of a longer name).
bool hasWord(const std::string& text, const char* word) {
  const size_t n = std::strlen(word);
  for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + 1)) {
    const bool before = p == 0 || !isNameChar(static_cast<unsigned char>(text[p - 1]));
    const bool after = p + n >= text.size() || !isNameChar(static_cast<unsigned char>(text[p + n]));
    if (before && after) return true;
  }
  return false;
}

// Removes a leading word; true when it was there.
bool takeWord(std::string* text, const char* word) {
  const size_t n = std::strlen(word);
  if (text->compare(0, n, word) != 0) return false;
  if (text->size() > n && isNameChar(static_cast<unsigned char>((*text)[n]))) return false;
  *text = trim(text->substr(n));
  return true;
}

// The layout of the class whose body is being read.
G__memberlayout* currentlayout = nullptr;

}  // namespace
namespace objects_internal {
std::vector<ClassExtra>& extras() {
  static std::vector<ClassExtra> table;
  return table;
}
ClassExtra& extra(int tag) {
  if (static_cast<size_t>(tag) >= extras().size()) extras().resize(static_cast<size_t>(tag) + 1);
  return extras()[static_cast<size_t>(tag)];
}

bool validTag(int tag) { return tag >= 0 && tag < G__classes.alltag; }
// The name of a class as its constructors are named ("Stack" for the instance "Stack<int>").
const char* className(int tag) { return validTag(tag) && G__classes.name[tag] ? G__ctorname(G__classes.name[tag]) : "?"; }

bool isClassTag(int tag) { return validTag(tag) && G__classes.type[tag] != 'e' && G__classes.type[tag] != 'n'; }
}  // namespace objects_internal
namespace {

// The last slot added to a function table chain.
bool lastSlot(G__functable* table, G__functable** block, int* index) {
  G__functable* found = nullptr;
  for (G__functable* b = table; b; b = b->next)
    if (b->funccount > 0) found = b;
  if (!found) return false;
  *block = found;
  *index = found->funccount - 1;
  return true;
}

int countFunctions(G__functable* table) {
  int n = 0;
  for (G__functable* b = table; b; b = b->next) n += b->funccount;
  return n;
}

int countVariables(G__vartable* table) {
  int n = 0;
  for (G__vartable* b = table; b; b = b->next) n += b->count;
  return n;
}

// With comments kept (+V), a member declared by the statement just read takes the comment
// that follows it on its line.
void recordMemberComment(int tag, int variablesbefore, int functionsbefore) {
  G__commentpos* pos = nullptr;
  G__functable* fblock = nullptr;
  int index = 0;
  if (countFunctions(G__classes.memfunc[tag]) > functionsbefore && lastSlot(G__classes.memfunc[tag], &fblock, &index)) {
    pos = &fblock->comment[index];
  } else if (countVariables(G__classes.memvar[tag]) > variablesbefore) {
    for (G__vartable* b = G__classes.memvar[tag]; b; b = b->next)
      if (b->count > 0) pos = &b->comment[b->count - 1];
  }
  if (pos) G__findtrailingcomment(pos);
}

bool sameParameters(const G__functable* a, int i, const G__functable* b, int j) {
  if (a->paramcount[i] != b->paramcount[j]) return false;
  for (int p = 0; p < a->paramcount[i]; ++p)
    if (a->paramtype[i][p] != b->paramtype[j][p] || a->paramtagnum[i][p] != b->paramtagnum[j][p] ||
        a->paramreftype[i][p] != b->paramreftype[j][p])
      return false;
  return true;
}

}  // namespace
namespace objects_internal {
// A function of the class (no bases) with the same name and parameters; false when none.
bool findSameFunction(int tag, const G__functable* f, int fi, G__functable** block, int* index) {
  for (G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i)
      if (b->hash[i] == f->hash[fi] && b->name[i] && std::strcmp(b->name[i], f->name[fi]) == 0 &&
          sameParameters(b, i, f, fi)) {
        *block = b;
        *index = i;
        return true;
      }
  return false;
}

// The "using Base::f;" declarations of each class: the base and the name.
std::map<int, std::vector<std::pair<int, std::string>>>& usingDeclarations() {
  static std::map<int, std::vector<std::pair<int, std::string>>> declared;
  return declared;
}

bool hasFunctionNamed(int tag, const char* name) {
  const int hash = G__namehash(name);
  for (G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i)
      if (b->hash[i] == hash && b->name[i] && std::strcmp(b->name[i], name) == 0) return true;
  return false;
}

// The name of the class's own conversion function whose result has that type, empty when
// it has none: its name spells the type as written where it was declared ("operator
// Text*" inside the class is the conversion to "S::Text*", "operator Real" with a member
// typedef of double the one to double).
std::string conversionNamedByType(int tag, int letter, int tagnum, int reftype) {
  for (G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i) {
      const char* name = b->name[i];
      if (!name || std::strncmp(name, "operator ", 9) != 0 || b->paramcount[i] != 0) continue;
      if (b->rettype[i] != letter || b->retreftype[i] != reftype) continue;
      if ((letter == 'u' || letter == 'U') && b->rettagnum[i] != tagnum) continue;
      return name;
    }
  return std::string();
}

// ---- Class bodies -------------------------------------------------------------------

bool hasVirtualBases(int tag) { return validTag(tag) && !extra(tag).vbases.empty(); }
}  // namespace objects_internal
namespace {

// Offset of a virtual base in a whole object of the class; -1 when it is not one of its
// virtual bases (0 while the class body is still being read).
long vbaseOffset(int cls, int vbase) {
  const ClassExtra& e = extra(cls);
  for (size_t k = 0; k < e.vbases.size(); ++k)
    if (e.vbases[k] == vbase) return k < e.vbaseoffset.size() ? e.vbaseoffset[k] : 0;
  return -1;
}

// Access of an entry of a base's list seen through an inheritance of the given access.
int inheritedAccess(int inheritance, int a) {
  return a >= 4 ? 8 : inheritance == 4 ? 4 : (inheritance == 2 && a == 1) ? 2 : a;
}

// The class's base list: each direct base followed by that base's own list. Entries whose
// place depends on the whole object (a virtual base, or what lies inside one) are marked
// virtual; their offsets are those of a whole object of the class.
void buildBaseList(int tag) {
  G__baseclasstable* list = G__classes.baseclass[tag];
  ClassExtra& e = extra(tag);
  list->count = 0;
  e.root.clear();
  for (const BaseSpec& d : e.direct) {
    const G__baseclasstable* from = G__classes.baseclass[d.tag];
    if (list->count + 1 + from->count > G__MAXBASE) {
      G__fprinterr(G__errstream, "Limitation: Plus de %d classes de base pour %s", G__MAXBASE, className(tag));
      G__genericerror(nullptr);
      return;
    }
    int c = list->count;
    const long offset = d.isvirtual ? vbaseOffset(tag, d.tag) : d.offset;
    list->basetagnum[c] = static_cast<short>(d.tag);
    list->baseoffset[c] = offset;
    list->baseaccess[c] = static_cast<char>(d.access);
    list->property[c] = static_cast<char>(1 | (d.isvirtual ? 2 : 0));
    e.root.push_back(d.isvirtual ? d.tag : -1);
    ++c;
    const std::vector<int> baseroots = extra(d.tag).root;
    for (int k = 0; k < from->count; ++k, ++c) {
      list->basetagnum[c] = from->basetagnum[k];
      list->baseaccess[c] = static_cast<char>(inheritedAccess(d.access, from->baseaccess[k]));
      const int inner = static_cast<size_t>(k) < baseroots.size() ? baseroots[static_cast<size_t>(k)] : -1;
      if (inner >= 0) {
        // Inside a virtual base of the base: where this class places that virtual base.
        list->baseoffset[c] = vbaseOffset(tag, inner) + from->baseoffset[k] - vbaseOffset(d.tag, inner);
        list->property[c] = 2;
        e.root.push_back(inner);
      } else {
        list->baseoffset[c] = offset + from->baseoffset[k];
        list->property[c] = static_cast<char>(d.isvirtual ? 2 : 0);
        e.root.push_back(d.isvirtual ? d.tag : -1);
      }
    }
    list->count = c;
  }
}

// The virtual bases of a class in the order a whole object builds them: depth first, left
// to right, a base's own virtual bases before it.
void collectVirtualBases(int cls, std::vector<int>* out) {
  const std::vector<BaseSpec> direct = extra(cls).direct;
  for (const BaseSpec& d : direct) {
    collectVirtualBases(d.tag, out);
    if (d.isvirtual && std::find(out->begin(), out->end(), d.tag) == out->end()) out->push_back(d.tag);
  }
}

// Reads "public A, private B"; false after a report.
bool readBases(const std::string& text, int kind, std::vector<BaseSpec>* out) {
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    std::string item = trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    int access = kind == 'c' ? 4 : 1;
    bool isvirtual = false;
    for (bool more = true; more;) {
      more = false;
      if (takeWord(&item, "public")) access = 1, more = true;
      else if (takeWord(&item, "protected")) access = 2, more = true;
      else if (takeWord(&item, "private")) access = 4, more = true;
      else if (takeWord(&item, "virtual")) isvirtual = true, more = true;
    }
    const int tag = G__lookuptagname(item.c_str(), 0);
    if (tag < 0) return false;
    if (!isClassTag(tag) || G__classes.size[tag] == 0) {
      G__fprinterr(G__errstream, "Erreur: classe de base %s incomplète", item.c_str());
      G__genericerror(nullptr);
      return false;
    }
    BaseSpec spec{tag, access};
    spec.isvirtual = isvirtual;
    out->push_back(spec);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

}  // namespace
namespace objects_internal {
// Bytes a class takes as a part of another object: without tail padding nor virtual bases.
long partSize(int tag) {
  const ClassExtra& e = extra(tag);
  return e.plain || !e.laidout ? G__classes.size[tag] : e.dsize;
}
}  // namespace objects_internal
namespace {

// Bytes of data of a class (0 for an empty class). A plain structure that the class reader
// did not lay out holds data when it has a data member.
long dataSize(int tag) {
  const ClassExtra& e = extra(tag);
  if (e.laidout) return e.dsize;
  for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->storage[i] != G__STATIC_STORAGE && v->name[i]) return G__classes.size[tag];
  return 0;
}

// Places the non-virtual bases (a polymorphic base first, as the host compiler does) and
// the hidden word of a polymorphic class, or of a class with virtual bases, that has no
// polymorphic non-virtual base. The virtual bases are placed after the members.
void layoutBases(int tag, const std::vector<BaseSpec>& bases, bool declaresvirtual, G__memberlayout* layout) {
  extra(tag).direct = bases;
  std::vector<int> vbases;
  collectVirtualBases(tag, &vbases);
  extra(tag).vbases = vbases;
  extra(tag).vbaseoffset.clear();
  int primary = -1;
  for (size_t k = 0; k < bases.size(); ++k)
    if (!bases[k].isvirtual && G__classes.voffset[bases[k].tag] >= 0) {
      primary = static_cast<int>(k);
      break;
    }
  if (primary < 0 && (declaresvirtual || !vbases.empty())) {
    G__classes.voffset[tag] = static_cast<int>(G__placemember(layout, 8, 8));
  }
  std::vector<size_t> order;
  if (primary >= 0) order.push_back(static_cast<size_t>(primary));
  for (size_t k = 0; k < bases.size(); ++k)
    if (static_cast<int>(k) != primary && !bases[k].isvirtual) order.push_back(k);
  bool atzero = false;
  for (size_t k : order) {
    const int base = bases[k].tag;
    long offset;
    if (dataSize(base) == 0 && !atzero) {
      offset = 0;  // an empty base takes no room
      atzero = true;
    } else {
      const long size = partSize(base);
      offset = G__placemember(layout, size > 0 ? size : 1, G__classalign(base));
      if (offset == 0) atzero = true;
    }
    extra(tag).direct[k].offset = offset;
    if (static_cast<int>(k) == primary) G__classes.voffset[tag] = static_cast<int>(offset + G__classes.voffset[base]);
  }
  buildBaseList(tag);
}

// Places the virtual bases after the members and gives the base list their offsets.
void layoutVirtualBases(int tag, G__memberlayout* layout) {
  if (extra(tag).vbases.empty()) return;
  const std::vector<int> vbases = extra(tag).vbases;
  std::vector<long> offsets;
  for (int vb : vbases) {
    const long size = partSize(vb);
    offsets.push_back(dataSize(vb) == 0 ? 0 : G__placemember(layout, size, G__classalign(vb)));
  }
  extra(tag).vbaseoffset = offsets;
  buildBaseList(tag);
}

// The type of a conversion function as its name spells it: blanks as one, none before a
// '*' or '&' ("const char *" is "const char*").
std::string conversionTypeText(const std::string& written) {
  std::string out;
  for (char ch : written) {
    const bool blank = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
      continue;
    }
    if ((ch == '*' || ch == '&') && !out.empty() && out.back() == ' ') out.pop_back();
    out.push_back(ch);
  }
  return trim(out);
}

// Parses one member function declaration or definition whose text was read from start.
bool declareMemberFunction(int tag, const std::string& rawtext, const G__readposition& start, int stop) {
  std::string text = rawtext;
  bool isvirtual = false, isstatic = false, isexplicit = false;
  for (bool more = true; more;) {
    more = false;
    if (takeWord(&text, "virtual")) isvirtual = more = true;
    else if (takeWord(&text, "static")) isstatic = more = true;
    else if (takeWord(&text, "inline")) more = true;
    else if (takeWord(&text, "explicit")) isexplicit = more = true;
  }
  // The parameter list: the first '(' at depth 0, after "operator()" the second.
  size_t open = text.find('(');
  if (open == std::string::npos) return false;
  int skips = 1;
  {
    std::string before = trim(text.substr(0, open));
    if (before.size() >= 8 && before.compare(before.size() - 8, 8, "operator") == 0) {
      const size_t close = text.find(')', open);
      open = close == std::string::npos ? std::string::npos : text.find('(', close);
      if (open == std::string::npos) return false;
      skips = 2;
    }
  }
  std::string head = trim(text.substr(0, open));
  // The function's name: "operator..." or the last name (with a '~').
  std::string name, rettext;
  const size_t op = head.rfind("operator");
  if (op != std::string::npos && (op == 0 || !isNameChar(static_cast<unsigned char>(head[op - 1]))) &&
      (op + 8 >= head.size() || !isNameChar(static_cast<unsigned char>(head[op + 8])) || head[op + 8] == ' ')) {
    std::string symbol = trim(head.substr(op + 8));
    rettext = trim(head.substr(0, op));
    std::string word = symbol;
    word.erase(std::remove(word.begin(), word.end(), ' '), word.end());
    if (word == "new" || word == "delete" || word == "new[]" || word == "delete[]") {
      // The allocation operators: their result type stands before "operator".
      name = "operator " + word;
    } else if (!symbol.empty() && isNameStart(static_cast<unsigned char>(symbol[0]))) {
      // A conversion operator: its type is its result.
      rettext = symbol;
      name = "operator " + conversionTypeText(symbol);
    } else {
      name = "operator" + symbol;
    }
  } else {
    size_t e = head.size();
    size_t b = e;
    while (b > 0 && isNameChar(static_cast<unsigned char>(head[b - 1]))) --b;
    if (b > 0 && head[b - 1] == '~') --b;
    name = head.substr(b, e - b);
    rettext = trim(head.substr(0, b));
  }
  const std::string classname = className(tag);
  const bool isctor = name == classname;
  const bool isdtor = name == "~" + classname;
  G__typedesc type;
  if (isctor || isdtor) {
    type.letter = 'y';
  } else if (rettext.empty() || !G__parsetypetext(rettext.c_str(), &type)) {
    G__fprinterr(G__errstream, "Erreur: type de retour inconnu pour %s::%s", classname.c_str(), name.c_str());
    G__genericerror(nullptr);
    if (stop == '{') G__fignorestream("}");
    return false;
  }
  // The input back just after the parameter list's '('.
  const G__readposition after = G__storereadposition();
  G__restorereadposition(start);
  if (G__fignorestream("(") != '(' || (skips == 2 && (G__fignorestream(")") != ')' || G__fignorestream("(") != '('))) {
    G__restorereadposition(after);
    return false;
  }
  const int before = countFunctions(G__classes.memfunc[tag]);
  G__functable* savedtable = G__pifunc;
  G__pifunc = G__classes.memfunc[tag];
  G__setdeclarationwords(type.letter, type.typenum, type.tagnum, G__refkind(type.reftype, type.reference),
                         type.isconst, isstatic);
  char header[G__LONGLINE];
  std::snprintf(header, sizeof header, "%s(", name.c_str());
  G__parsefunctionheader(header);
  G__resetdeclarationwords();
  G__pifunc = savedtable;
  G__functable* b = nullptr;
  int i = 0;
  if (countFunctions(G__classes.memfunc[tag]) == before || !lastSlot(G__classes.memfunc[tag], &b, &i)) return true;
  b->access[i] = static_cast<char>(G__curaccess);
  b->isstatic[i] = isstatic ? 1 : 0;
  b->isexplicit[i] = isexplicit ? 1 : 0;
  const size_t closing = text.rfind(')');
  const std::string tail = closing == std::string::npos ? std::string() : text.substr(closing + 1);
  const size_t equals = tail.find('=');
  const std::string value = equals == std::string::npos ? std::string() : trim(tail.substr(equals + 1));
  if (equals != std::string::npos && value != "default" && value != "delete") {
    // "= 0" makes the function pure virtual; any other value is refused.
    b->ispurevirtual[i] = 1;
    isvirtual = true;
    const G__value v = G__getexpr(value.c_str());
    if (G__returnstate >= 2 || G__securityerror) return false;
    if (!v.type || G__int(v) != 0) {
      G__genericerror("Erreur: Mauvaise initialisation de fonction virtuelle");
      return false;
    }
  }
  // A function with the name and parameters of a virtual function of a base is virtual.
  const G__baseclasstable* list = G__classes.baseclass[tag];
  for (int k = 0; k < list->count && !isvirtual; ++k) {
    G__functable* bb = nullptr;
    int bi = 0;
    if (findSameFunction(list->basetagnum[k], b, i, &bb, &bi) && bb->isvirtual[bi]) isvirtual = true;
    if (isdtor && hasFunctionNamed(list->basetagnum[k], (std::string("~") + className(list->basetagnum[k])).c_str())) {
      for (G__functable* d = G__classes.memfunc[list->basetagnum[k]]; d; d = d->next)
        for (int di = 0; di < d->funccount; ++di)
          if (d->name[di] && d->name[di][0] == '~' && d->isvirtual[di]) isvirtual = true;
    }
  }
  b->isvirtual[i] = isvirtual ? 1 : 0;
  if (isctor) G__classes.hasctor[tag] = 1;
  return true;
}

// The pure virtual functions that the class leaves without an override: its own, and those
// of its bases that neither it nor a class between overrides (destructors excepted).
void collectPure(int tag, std::vector<std::pair<G__functable*, int>>* out) {
  for (G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i)
      if (b->ispurevirtual[i]) out->emplace_back(b, i);
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k) {
    if (!(bases->property[k] & 1)) continue;
    std::vector<std::pair<G__functable*, int>> inherited;
    collectPure(bases->basetagnum[k], &inherited);
    for (const auto& f : inherited) {
      G__functable* own = nullptr;
      int index = 0;
      if (f.first->name[f.second][0] != '~' && !findSameFunction(tag, f.first, f.second, &own, &index))
        out->push_back(f);
    }
  }
}

// Reads the declarators after a class body up to ';' and declares them.
void declareAfterBody(int tag) {
  char rest[G__LONGLINE];
  if (G__fgetstream_spaces(rest, sizeof rest, ";") != ';') return;
  const std::string text = trim(rest);
  if (text.empty() || G__skipexec) return;
  G__declaretext((std::string(className(tag)) + " " + text).c_str());
}

}  // namespace
namespace objects_internal {
// "friend class B" lets B's member functions see the class's non-public members;
// "friend int f(...)" lets the function f see them.
std::vector<std::vector<std::string>>& friendFunctions() {
  static std::vector<std::vector<std::string>> table;
  return table;
}
}  // namespace objects_internal
namespace {

void recordFriend(int tag, std::string text) {
  if (takeWord(&text, "class") || takeWord(&text, "struct")) {
    // The friend class is named in the enclosing scope, not inside this class.
    const int defining = G__definingtag, deftag = G__deftagnum;
    G__definingtag = G__classes.parent[tag] >= 0 ? G__classes.parent[tag] : -1;
    G__deftagnum = G__definingtag;
    const int other = G__search_tagname(trim(text).c_str(), 'c');
    G__definingtag = defining;
    G__deftagnum = deftag;
    if (other < 0) return;
    auto* node = new G__friendtag{static_cast<short>(other), G__classes.friendtag[tag]};
    G__classes.friendtag[tag] = node;
    return;
  }
  const size_t open = text.find('(');
  if (open == std::string::npos) return;
  std::string head = trim(text.substr(0, open));
  std::string name;
  const size_t op = head.rfind("operator");
  if (op != std::string::npos && (op == 0 || !isNameChar(static_cast<unsigned char>(head[op - 1])))) {
    // "friend ostream& operator<<(...)": the operator function, its symbol without blanks.
    for (char ch : head.substr(op + 8))
      if (ch != ' ' && ch != '\t') name.push_back(ch);
    name = "operator" + name;
  } else {
    size_t b = head.size();
    while (b > 0 && isNameChar(static_cast<unsigned char>(head[b - 1]))) --b;
    name = head.substr(b);
  }
  if (static_cast<size_t>(tag) >= friendFunctions().size()) friendFunctions().resize(static_cast<size_t>(tag) + 1);
  friendFunctions()[static_cast<size_t>(tag)].push_back(name);
}

// Moves the input past the first word equal to keyword, passing the access labels before it.
bool passWord(const std::string& keyword) {
  for (int words = 0; words < 8; ++words) {
    int c = G__fgetspace();
    std::string w;
    while (isNameChar(c)) {
      w.push_back(static_cast<char>(c));
      c = G__fgetc();
    }
    if (w == keyword) {
      G__pushback(c);
      return true;
    }
    if (w.empty() && c != ':') return false;
  }
  return false;
}

// "friend T f(...) { ... }" inside a class body: the function is defined in the scope
// around the class, as if written after it.
void defineFriendFunction(const G__readposition& start) {
  G__restorereadposition(start);
  if (!passWord("friend")) {
    G__fignorestream("}");
    return;
  }
  int c = G__fgetspace();
  std::string word;
  while (isNameChar(c)) {
    word.push_back(static_cast<char>(c));
    c = G__fgetc();
  }
  if (c == '<' && !word.empty()) {
    // "friend V<int> operator*(...)": the return type is an instance of a class template.
    for (int depth = 0; c != EOF; c = G__fgetc()) {
      word.push_back(static_cast<char>(c));
      if (c == '<') ++depth;
      else if (c == '>' && --depth == 0) break;
    }
    word = G__compacttemplatename(word);
    c = G__fgetc();
  }
  G__pushback(c);
  const int defining = G__definingtag, deftag = G__deftagnum, member = G__defstructmember;
  G__functable* table = G__pifunc;
  const int ns = G__namespacebody();
  G__definingtag = G__deftagnum = -1;
  G__defstructmember = 0;
  G__pifunc = ns >= 0 ? G__classes.memfunc[ns] : &G__globalfuncs;
  if (word.empty() || !G__declarationstatement(word.c_str())) G__fignorestream("}");
  G__definingtag = defining;
  G__deftagnum = deftag;
  G__defstructmember = member;
  G__pifunc = table;
}

bool bodyNeedsClassReader(const std::string& body) {
  if (body.find('(') != std::string::npos || body.find('&') != std::string::npos) return true;
  static const char* const words[] = {"public", "private", "protected", "static", "virtual", "friend", "operator"};
  for (const char* w : words)
    if (hasWord(body, w)) return true;
  // A typedef in the body (read without its blanks: "typedefintnum;").
  for (size_t p = body.find("typedef"); p != std::string::npos; p = body.find("typedef", p + 1))
    if (p == 0 || !isNameChar(static_cast<unsigned char>(body[p - 1]))) return true;
  return false;
}

// Whether a body read without its blanks ("public:virtualvoidf();") declares a virtual
// function: the word starts after a character that cannot end a name.
bool declaresVirtual(const std::string& body) {
  for (size_t p = body.find("virtual"); p != std::string::npos; p = body.find("virtual", p + 1))
    if (p == 0 || !isNameChar(static_cast<unsigned char>(body[p - 1]))) return true;
  return false;
}

int defineClass(const char* keyword, int outer);


bool readClassBody(int tag, int kind) {
  const int savedaccess = G__curaccess;
  const int saveddefining = G__definingtag, saveddef = G__deftagnum, savedmember = G__defstructmember;
  G__curaccess = kind == 'c' ? 4 : 1;
  G__definingtag = tag;
  G__deftagnum = tag;
  G__defstructmember = 1;
  bool ok = true;
  std::vector<char> buffer(G__LONGLINE * 16);
  for (;;) {
    int c = G__fgetspace();
    if (c == EOF) {
      ok = false;
      break;
    }
    if (c == '}') break;
    if (c == ';') continue;
    G__pushback(c);
    G__readposition start = G__storereadposition();
    const int variablesbefore = countVariables(G__classes.memvar[tag]);
    const int functionsbefore = countFunctions(G__classes.memfunc[tag]);
    int stop = G__fgetstream_spaces(buffer.data(), buffer.size(), ";{}");
    if (stop == EOF) {
      ok = false;
      break;
    }
    std::string text = trim(buffer.data());
    // Access labels.
    for (;;) {
      int access = 0;
      std::string rest = text;
      if (takeWord(&rest, "public")) access = 1;
      else if (takeWord(&rest, "protected")) access = 2;
      else if (takeWord(&rest, "private")) access = 4;
      if (!access || rest.empty() || rest[0] != ':' || (rest.size() > 1 && rest[1] == ':')) break;
      G__curaccess = access;
      text = trim(rest.substr(1));
    }
    if (stop == '}') {
      if (!text.empty()) G__missingsemicolonerror(text.c_str());
      G__pushback('}');
      continue;
    }
    if (text.empty()) continue;
    if (text.compare(0, 8, "template") == 0 && hasWord(text, "friend")) {
      // "template <class U> friend ostream& operator<<(...)": every instance is a friend.
      const size_t at = text.find("friend");
      recordFriend(tag, text.substr(at + 6));
      if (stop == '{') G__fignorestream("}");
      continue;
    }
    if (text.compare(0, 8, "template") == 0 && (text.size() == 8 || !isNameChar(static_cast<unsigned char>(text[8])))) {
      // A member template: filed with the class as its scope, instantiated at its calls.
      G__restorereadposition(start);
      G__fignorestream("<");
      G__pushback('<');
      G__declaretemplate();
      continue;
    }
    if (takeWord(&text, "friend")) {
      recordFriend(tag, text);
      if (stop == '{') defineFriendFunction(start);
      if (G__returnstate >= 2) {
        ok = false;
        break;
      }
      continue;
    }
    if (hasWord(text, "using") && text.compare(0, 5, "using") == 0) {
      // "using Base::f;": the base's functions of that name join the class's own in
      // overload resolution.
      const std::string named = trim(text.substr(5));
      const size_t colon = named.rfind("::");
      if (colon != std::string::npos && colon > 0) {
        const int base = G__lookuptagname(trim(named.substr(0, colon)).c_str(), 1);
        if (base >= 0) usingDeclarations()[tag].emplace_back(base, trim(named.substr(colon + 2)));
      }
      continue;
    }
    const size_t paren = text.find('(');
    bool function = paren != std::string::npos && text.compare(0, 7, "typedef") != 0 &&
                    (text.find('=') > paren || hasWord(text.substr(0, paren), "operator"));
    if (function) {
      const size_t inside = text.find_first_not_of(" ", paren + 1);
      if (inside != std::string::npos && text[inside] == '*') function = false;  // a pointer to function
    }
    if (function) {
      if (!declareMemberFunction(tag, text, start, stop)) {
        if (G__returnstate >= 2 || G__securityerror) {
          ok = false;
          break;
        }
      }
      if (G__keepcomments) recordMemberComment(tag, variablesbefore, functionsbefore);
      continue;
    }
    if (stop == '{' && (hasWord(text, "class") || hasWord(text, "struct") || hasWord(text, "union"))) {
      // A nested class with member functions: read by the class reader, its declarators
      // become members of this class. A plain nested structure goes on below.
      std::string keyword = text;
      const size_t blank = keyword.find_first_of(" \t\n");
      if (blank != std::string::npos) keyword.resize(blank);
      if (keyword == "class" || keyword == "struct" || keyword == "union") {
        const G__readposition afterbrace = G__storereadposition();
        G__restorereadposition(start);
        const int done = passWord(keyword) ? defineClass(keyword.c_str(), tag) : 0;
        if (G__returnstate >= 2 || G__securityerror) {
          ok = false;
          break;
        }
        if (done) continue;
        G__restorereadposition(afterbrace);
      }
    }
    if (stop == '{') {
      // A nested type with a body: the whole declaration as text.
      std::vector<char> inner(G__LONGLINE * 16);
      if (G__fgetstream_spaces(inner.data(), inner.size(), "}") != '}') {
        ok = false;
        break;
      }
      char rest[G__LONGLINE];
      if (G__fgetstream_spaces(rest, sizeof rest, ";") != ';') {
        ok = false;
        break;
      }
      text += " {" + std::string(inner.data()) + "} " + rest;
    }
    if (!G__declaremembertext(text.c_str(), tag, currentlayout)) {
      ok = false;
      break;
    }
    if (G__keepcomments) recordMemberComment(tag, variablesbefore, functionsbefore);
  }
  G__curaccess = savedaccess;
  G__definingtag = saveddefining;
  G__deftagnum = saveddef;
  G__defstructmember = savedmember;
  return ok;
}

// Declares what follows a nested class body up to ';' as members of the enclosing class.
void declareMembersAfterBody(int tag, int outer) {
  char rest[G__LONGLINE];
  if (G__fgetstream_spaces(rest, sizeof rest, ";") != ';') return;
  const std::string text = trim(rest);
  if (text.empty() || tag < 0) return;
  G__declaremembertext((std::string(G__classes.name[tag]) + " " + text).c_str(), outer, currentlayout);
}

// A class definition after its keyword; outer is the class whose body holds it, or -1.
int defineClass(const char* keyword, int outer) {
  if (!G__cppmode) return 0;
  const std::string kw = keyword;
  const int kind = kw == "class" ? 'c' : kw == "struct" ? 's' : kw == "union" ? 'u' : 0;
  if (!kind) return 0;
  const G__readposition start = G__storereadposition();
  auto giveup = [&] {
    G__restorereadposition(start);
    return 0;
  };
  int c = G__fgetspace();
  std::string name;
  for (;;) {
    if (isNameChar(c)) {
      name.push_back(static_cast<char>(c));
      c = G__fgetc();
      continue;
    }
    if (c == ':') {
      const int d = G__fgetc();
      if (d == ':') {
        name += "::";
        c = G__fgetc();
        continue;
      }
      G__pushback(d);
    }
    if (c == '<' && !name.empty()) {
      // A template instance's own text: "class Stack<int> {".
      std::string args;
      G__pushback(c);
      if (!G__readtemplateargs(&args)) return giveup();
      name += args;
      c = G__fgetc();
      continue;
    }
    break;
  }
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return giveup();
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = G__fgetspace();
  std::string basetext;
  if (c == ':') {
    char bases[G__LONGLINE];
    if (G__fgetstream_spaces(bases, sizeof bases, "{;") != '{') return giveup();
    basetext = bases;
    c = '{';
  }
  if (c != '{') return giveup();
  auto afterBody = [outer](int t) {
    if (outer >= 0) declareMembersAfterBody(t, outer);
    else declareAfterBody(t);
  };
  const G__readposition body = G__storereadposition();
  std::vector<char> buffer(1 << 20);
  const int savederrors = G__errorsilent;
  G__errorsilent = 1;
  // A look over the whole body: the statement limit applies to the members, which the
  // class reader takes one by one below, not to the body.
  const auto savedmask = G__securitymask;
  G__securitymask &= ~0x02;
  const int stop = G__fgetstream(buffer.data(), buffer.size(), "}");
  G__securitymask = savedmask;
  G__errorsilent = savederrors;
  if (stop != '}') return giveup();
  const std::string bodytext = buffer.data();
  if (kind != 'c' && basetext.empty() && !bodyNeedsClassReader(bodytext)) return giveup();
  const int tag = G__search_tagname(name.c_str(), std::toupper(kind));
  if (tag < 0) {
    if (outer >= 0) declareMembersAfterBody(-1, outer);
    else declareAfterBody(-1);
    return 1;
  }
  if (G__classes.size[tag] != 0) {
    // Read again (a body that runs twice): the first definition stays.
    afterBody(tag);
    return 1;
  }
  G__classes.type[tag] = static_cast<char>(kind);
  G__classes.line[tag] = G__ifile.line;
  G__classes.filenum[tag] = static_cast<short>(G__ifile.fileindex);
  std::vector<BaseSpec> bases;
  if (!basetext.empty() && !readBases(basetext, kind, &bases)) {
    G__classes.size[tag] = 1;
    afterBody(tag);
    return 1;
  }
  G__memberlayout layout;
  layout.tagnum = tag;
  layout.isunion = kind == 'u';
  layoutBases(tag, bases, declaresVirtual(bodytext), &layout);
  G__restorereadposition(body);
  G__memberlayout* savedlayout = currentlayout;
  currentlayout = &layout;
  const bool ok = readClassBody(tag, kind);
  currentlayout = savedlayout;
  ClassExtra& e = extra(tag);
  e.laidout = true;
  e.dsize = (layout.bits + 7) / 8;
  e.plain = bases.empty() && G__classes.voffset[tag] < 0 && !G__classes.hasctor[tag] &&
            !hasFunctionNamed(tag, (std::string("~") + className(tag)).c_str());
  layoutVirtualBases(tag, &layout);
  G__finishlayout(&layout);
  std::vector<std::pair<G__functable*, int>> pure;
  collectPure(tag, &pure);
  G__classes.isabstract[tag] = static_cast<char>(pure.size() > 127 ? 127 : pure.size());
  if (!ok) return 1;
  afterBody(tag);
  return 1;
}

}  // namespace

int G__classdefinition(const char* keyword) { return defineClass(keyword, -1); }

int G__memberdefinition(const char* word) {
  // "Class::Class(" and "Class::~Class(": definitions of constructors and destructors.
  const G__readposition start = G__storereadposition();
  int c = G__fgetc();
  if (c != ':' || G__fgetc() != ':') {
    G__restorereadposition(start);
    return 0;
  }
  // "Outer::Inner::Inner(": the scope may be a nested class.
  std::string scope = word;
  std::string member;
  for (;;) {
    c = G__fgetspace();
    member.clear();
    if (c == '~') {
      member.push_back('~');
      c = G__fgetspace();
    }
    while (isNameChar(c)) {
      member.push_back(static_cast<char>(c));
      c = G__fgetc();
    }
    if (c == ' ' || c == '\t') c = G__fgetspace();
    if (c != ':' || member.empty() || member[0] == '~') break;
    if (G__fgetc() != ':') break;
    scope += "::" + member;
  }
  std::vector<char> scopename(scope.begin(), scope.end());
  scopename.push_back('\0');
  const int tag = G__lookuptagname(scopename.data(), 1);
  if (!isClassTag(tag)) {
    G__restorereadposition(start);
    return 0;
  }
  const std::string classname = className(tag);
  // "C::operator double() const {": a conversion function, named by its type.
  G__typedesc conversion;
  if (member == "operator" && c != '(' && c != EOF) {
    std::string type;
    for (; c != EOF && c != '(' && c != ';' && c != '{' && c != ')'; c = G__fgetc()) type.push_back(static_cast<char>(c));
    type = conversionTypeText(type);
    const int defining = G__definingtag, deftag = G__deftagnum;
    G__definingtag = G__deftagnum = tag;
    const bool known = c == '(' && !type.empty() && G__parsetypetext(type.c_str(), &conversion);
    G__definingtag = defining;
    G__deftagnum = deftag;
    if (!known) {
      G__restorereadposition(start);
      return 0;
    }
    member += " " + type;
    // Declared in the class under another spelling of the same type: that declaration.
    if (!hasFunctionNamed(tag, member.c_str())) {
      const std::string declared = conversionNamedByType(
          tag, conversion.letter, conversion.tagnum, G__refkind(conversion.reftype, conversion.reference));
      if (!declared.empty()) member = declared;
    }
  } else if (c != '(' || (member != classname && member != "~" + classname)) {
    G__restorereadposition(start);
    return 0;
  }
  if (G__skipexec || G__plocal) {
    G__fignorestream(")");
    G__fignorestream(";{");
    return 1;
  }
  if (member.compare(0, 9, "operator ") == 0)
    G__setdeclarationwords(conversion.letter, conversion.typenum, conversion.tagnum,
                           G__refkind(conversion.reftype, conversion.reference), conversion.isconst, 0);
  else
    G__setdeclarationwords('y', -1, -1, 0, 0, 0);
  char header[G__LONGLINE];
  std::snprintf(header, sizeof header, "%s::%s(", scope.c_str(), member.c_str());
  G__parsefunctionheader(header);
  G__resetdeclarationwords();
  return 1;
}

// ---- Members through the bases --------------------------------------------------------

// ---- Where the parts of an object lie ----------------------------------------------------
//
// The hidden word of a polymorphic part holds two ints: the class of the whole object (the
// class whose functions a virtual call runs) and the distance from that whole object to
// the part. A virtual base lies where the whole object's class placed it, so it is found
// through that word; while an object with virtual bases is being built or destroyed, its
// address and class are on a list, because the word then names the class whose
// constructor or destructor runs.

namespace objects_internal {

std::vector<WholeObject>& wholeObjects() {
  static std::vector<WholeObject> list;
  return list;
}
std::vector<std::pair<int, long>>& baseParts() {
  static std::vector<std::pair<int, long>> list;
  return list;
}

bool isBasePart(int tag, long address) {
  for (const auto& p : baseParts())
    if (p.first == tag && p.second == address) return true;
  return false;
}

// Reads the hidden word of the part of class tag at address; false when it has none.
bool readHiddenWord(int tag, long address, int* whole, long* distance) {
  if (!validTag(tag) || G__classes.voffset[tag] < 0 || !address) return false;
  const long at = address + G__classes.voffset[tag];
  // A wild pointer names no class: its storage is never read.
  if (G__blockroom(at) < static_cast<long>(2 * sizeof(int))) return false;
  int words[2];
  std::memcpy(words, reinterpret_cast<const void*>(at), sizeof words);
  if (!validTag(words[0])) return false;
  *whole = words[0];
  *distance = words[1];
  return true;
}

void writeHiddenWord(long at, int whole, long distance) {
  if (G__blockroom(at) < static_cast<long>(2 * sizeof(int))) return;
  const int words[2] = {whole, static_cast<int>(distance)};
  std::memcpy(reinterpret_cast<void*>(at), words, sizeof words);
}
}  // namespace objects_internal
namespace {

// The whole object holding the part of class tag at address: its address and class.
bool wholeObjectOf(int tag, long address, long* top, int* whole) {
  auto& list = wholeObjects();
  for (size_t k = list.size(); k > 0; --k) {
    const WholeObject& w = list[k - 1];
    if (address >= w.top && address < w.top + G__classes.size[w.tag] &&
        (w.tag == tag || G__baseoffset(w.tag, tag) >= 0)) {
      *top = w.top;
      *whole = w.tag;
      return true;
    }
  }
  long distance = 0;
  if (!readHiddenWord(tag, address, whole, &distance)) return false;
  *top = address - distance;
  return true;
}

}  // namespace
namespace objects_internal {
// Offset from the part of class tag at address to the part of its base-list entry k.
long entryOffset(int tag, int k, long address) {
  const G__baseclasstable* list = G__classes.baseclass[tag];
  if (const std::vector<int>& r = extra(tag).routines; std::find(r.begin(), r.end(), k) != r.end()) {
    // A compiled virtual base: the compiled code finds it in the object it is given; a
    // block already freed is not read (the access that follows reports it).
    const G__memblock* b = address ? G__findblock(address) : nullptr;
    if (!address || (b && !b->live)) return 0;
    return reinterpret_cast<long (*)(long)>(list->baseoffset[k])(address);
  }
  const std::vector<int>& roots = extra(tag).root;
  if (!(list->property[k] & 2) || !address || static_cast<size_t>(k) >= roots.size()) return list->baseoffset[k];
  const int root = roots[static_cast<size_t>(k)];
  long top = 0;
  int whole = -1;
  if (root < 0 || !wholeObjectOf(tag, address, &top, &whole) || (whole == tag && top == address))
    return list->baseoffset[k];
  const long there = vbaseOffset(whole, root);
  if (there < 0) return list->baseoffset[k];
  return top + there + list->baseoffset[k] - vbaseOffset(tag, root) - address;
}
}  // namespace objects_internal

int G__dynamictag(int tag, long address) {
  long top = 0;
  int whole = tag;
  return wholeObjectOf(tag, address, &top, &whole) ? whole : tag;
}

bool G__wholeobject(int tag, long address, int* whole, long* top) {
  return wholeObjectOf(tag, address, top, whole);
}

G__vartable* G__findclassmember(int tagnum, const char* name, int* index, long* offset, long object) {
  if (!validTag(tagnum)) return nullptr;
  *offset = 0;
  if (G__vartable* v = G__findmember(tagnum, name, index)) return v;
  const G__baseclasstable* list = G__classes.baseclass[tagnum];
  for (int k = 0; k < list->count; ++k)
    if (G__vartable* v = G__findmember(list->basetagnum[k], name, index)) {
      *offset = entryOffset(tagnum, k, object);
      return v;
    }
  return nullptr;
}

namespace {
// Derivation steps from derived down to base through the direct bases; -1 when none.
int baseSteps(int derived, int base) {
  if (derived == base) return 0;
  const G__baseclasstable* list = G__classes.baseclass[derived];
  int best = -1;
  for (int k = 0; k < list->count; ++k) {
    if (!(list->property[k] & 1)) continue;
    const int below = baseSteps(list->basetagnum[k], base);
    if (below >= 0 && (best < 0 || below + 1 < best)) best = below + 1;
  }
  return best;
}
}  // namespace

void G__setbaseoffsetroutine(int tagnum, int entry, bool routine) {
  if (!validTag(tagnum)) return;
  std::vector<int>& r = extra(tagnum).routines;
  r.erase(std::remove(r.begin(), r.end(), entry), r.end());
  if (routine) r.push_back(entry);
}

long G__baseoffset(int derived, int base, int* distance, bool publiconly, long object) {
  if (distance) *distance = 0;
  if (!validTag(derived) || !validTag(base)) return -1;
  if (derived == base) return 0;
  const G__baseclasstable* list = G__classes.baseclass[derived];
  for (int k = 0; k < list->count; ++k) {
    if (list->basetagnum[k] != base) continue;
    if (publiconly && list->baseaccess[k] != 1) continue;
    if (distance) *distance = baseSteps(derived, base);
    return entryOffset(derived, k, object);
  }
  return -1;
}

bool G__instantiable(int tagnum) {
  if (!isClassTag(tagnum) || G__classes.isabstract[tagnum] <= 0) return true;
  G__fprinterr(G__errstream, "Erreur: Impossible de créer un objet de la classe abstraite %s", className(tagnum));
  G__genericerror(nullptr);
  return false;
}

bool G__hasconstructor(int tagnum) { return validTag(tagnum) && hasFunctionNamed(tagnum, className(tagnum)); }

// ---- Namespaces -------------------------------------------------------------------------

namespace {
// "namespace alias = N;": the alias names N's scope, as a typedef names a class.
int namespaceAlias(const std::string& alias) {
  char target[G__ONELINE];
  if (G__fgetstream(target, sizeof target, ";") != ';') return 1;
  const std::string t = trim(target);
  const int tag = G__lookuptagname(t.c_str(), 0);
  if (tag < 0) return 1;
  if (G__classes.type[tag] != 'n') {
    G__fprinterr(G__errstream, "Erreur: %s n'est pas un namespace", t.c_str());
    G__genericerror(nullptr);
    return 1;
  }
  G__newtypedefin(G__namespacebody(), alias.c_str(), 'u', 0, 0, tag, {});
  return 1;
}
}  // namespace

int G__namespacestatement() {
  char name[G__ONELINE];
  const int stop = G__fgetstream(name, sizeof name, "{;=");
  if (stop == '=') return namespaceAlias(trim(name));
  if (stop != '{') return 1;
  const std::string n = trim(name);
  int tag = -1;
  // With std taken as the file scope, a "namespace std" body declares at file scope.
  if (!n.empty() && !(n == "std" && G__ignorestd)) {
    tag = G__search_tagname(n.c_str(), 'n');
    if (tag >= 0) G__classes.type[tag] = 'n';
  }
  // The body's functions go to the namespace's function table and its variables take the
  // namespace's name; an unnamed namespace's names are those of the file scope.
  G__functable* savedtable = G__pifunc;
  if (tag >= 0) {
    G__enternamespacebody(tag);
    G__pifunc = G__classes.memfunc[tag];
  }
  for (;;) {
    const int c = G__fgetnonblank();
    if (c == EOF || c == '}') break;
    if (c == '#') {
      // Every directive is run: "#include" in a body loads the file into the namespace.
      char word[G__ONELINE];
      const int stop = G__fgetname(word, sizeof word, "\n\r");
      G__execdirective(word, stop);
      if (G__returnstate >= 4 || G__eofstate) break;
      continue;
    }
    G__pushback(c);
    G__value r = G__nullvalue;
    G__exec_statement(&r);
    if (G__returnstate == 1) {
      // A return outside any function: reported, and the body goes on after it.
      G__returnstate = 0;
      G__fprinterr(G__errstream, "Erreur: return hors de toute fonction");
      G__genericerror(nullptr);
    }
    if (G__returnstate >= 2 || G__eofstate) break;
  }
  if (tag >= 0) {
    G__pifunc = savedtable;
    G__leavenamespacebody();
  }
  return 1;
}

int G__usingstatement() {
  // "using namespace N;" and "using N::name;": N's names are seen from the file scope.
  char text[G__ONELINE];
  if (G__fgetstream_spaces(text, sizeof text, ";") != ';') return 1;
  std::string t = trim(text);
  if (takeWord(&t, "namespace")) {
    t = trim(t);
  } else {
    const size_t at = t.rfind("::");
    if (at == std::string::npos || at == 0) return 1;
    t = trim(t.substr(0, at));
  }
  if (t.empty() || (t == "std" && G__ignorestd)) return 1;
  std::vector<char> buffer(t.begin(), t.end());
  buffer.push_back('\0');
  const int tag = G__lookuptagname(buffer.data(), 1);
  if (tag >= 0 && G__classes.type[tag] == 'n') G__addusingnamespace(tag);
  return 1;
}
