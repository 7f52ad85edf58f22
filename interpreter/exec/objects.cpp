// Class objects of C++ scripts: class bodies, layout with bases, members through the
// bases, construction and destruction, member calls with virtual dispatch, temporaries.
#include "exec/objects.h"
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

namespace {

bool isNameStart(int c) { return c != EOF && (std::isalpha(c) || c == '_' || c == '$' || c >= 0x80); }
bool isNameChar(int c) { return c != EOF && (std::isalnum(c) || c == '_' || c == '$' || c >= 0x80); }

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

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

// What the class table does not hold: the data size (without tail padding) and whether the
// class is laid out as plain data, which decides whether a derived class may use its tail.
struct BaseSpec {
  int tag;
  int access;
  bool isvirtual = false;
  long offset = 0;  // a non-virtual base: its offset in the class
};
struct ClassExtra {
  bool laidout = false;  // read by the class reader (else a plain structure of the declarations)
  long dsize = 0;
  bool plain = true;
  std::vector<BaseSpec> direct;     // the direct bases as declared
  std::vector<int> vbases;          // every virtual base, in construction order
  std::vector<long> vbaseoffset;    // their offsets in a whole object of the class
  std::vector<int> root;            // per base-list entry: the virtual base holding it, -1 none
};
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

// Bytes a class takes as a part of another object: without tail padding nor virtual bases.
long partSize(int tag) {
  const ClassExtra& e = extra(tag);
  return e.plain || !e.laidout ? G__classes.size[tag] : e.dsize;
}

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

// "friend class B" lets B's member functions see the class's non-public members;
// "friend int f(...)" lets the function f see them.
std::vector<std::vector<std::string>>& friendFunctions() {
  static std::vector<std::vector<std::string>> table;
  return table;
}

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

namespace {

struct WholeObject {
  long top;
  int tag;
};
std::vector<WholeObject>& wholeObjects() {
  static std::vector<WholeObject> list;
  return list;
}
// Parts with virtual bases built or destroyed as bases of another object: their own
// virtual bases are the whole object's business.
std::vector<std::pair<int, long>>& baseParts() {
  static std::vector<std::pair<int, long>> list;
  return list;
}

bool isBasePart(int tag, long address) {
  for (const auto& p : baseParts())
    if (p.first == tag && p.second == address) return true;
  return false;
}

// Marks a part with virtual bases as a base part while it lives in scope.
struct BasePartMark {
  bool marked;
  BasePartMark(int tag, long address) : marked(hasVirtualBases(tag)) {
    if (marked) baseParts().emplace_back(tag, address);
  }
  ~BasePartMark() {
    if (marked) baseParts().pop_back();
  }
  BasePartMark(const BasePartMark&) = delete;
  BasePartMark& operator=(const BasePartMark&) = delete;
};

// A whole object with virtual bases under construction or destruction while it lives in
// scope (a base part is not one).
struct WholeObjectMark {
  bool marked;
  WholeObjectMark(int tag, long address) : marked(hasVirtualBases(tag) && address && !isBasePart(tag, address)) {
    if (marked) wholeObjects().push_back({address, tag});
  }
  ~WholeObjectMark() {
    if (marked) wholeObjects().pop_back();
  }
  WholeObjectMark(const WholeObjectMark&) = delete;
  WholeObjectMark& operator=(const WholeObjectMark&) = delete;
};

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

// Offset from the part of class tag at address to the part of its base-list entry k.
long entryOffset(int tag, int k, long address) {
  const G__baseclasstable* list = G__classes.baseclass[tag];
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

}  // namespace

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

// ---- Construction and destruction -------------------------------------------------------

namespace {

// Writes the class of the whole object into its hidden word and into that of every
// polymorphic base part, so that a call through any base pointer finds the object's class.
void setDynamicTag(int tag, long address) {
  if (!validTag(tag) || !address) return;
  // Only storage of the block registry is written: a wild address is left alone.
  if (G__blockroom(address) < partSize(tag)) return;
  // Every part is found before any word changes: a virtual base is found through them.
  const G__baseclasstable* list = G__classes.baseclass[tag];
  std::vector<std::pair<long, long>> words;  // (word address, distance from the object)
  if (G__classes.voffset[tag] >= 0) words.emplace_back(address + G__classes.voffset[tag], 0);
  for (int k = 0; k < list->count; ++k) {
    const int base = list->basetagnum[k];
    if (!validTag(base) || G__classes.voffset[base] < 0) continue;
    const long offset = entryOffset(tag, k, address);
    words.emplace_back(address + offset + G__classes.voffset[base], offset);
  }
  for (const auto& w : words) writeHiddenWord(w.first, tag, w.second);
}

// The class of the whole object whose part of class tag lies at address.
int dynamicTag(int tag, long address) {
  int value = -1;
  long distance = 0;
  if (!readHiddenWord(tag, address, &value, &distance)) return tag;
  if (value == tag || G__baseoffset(value, tag) >= 0) return value;
  return tag;
}

// The address of the whole object whose part of class tag lies at address.
long wholeAddress(int tag, long address) {
  int value = -1;
  long distance = 0;
  if (!readHiddenWord(tag, address, &value, &distance)) return address;
  return address - distance;
}

// A function slot of the class's own table named name; false when none.
bool findNamed(int tag, const char* name, G__functable** block, int* index) {
  const int hash = G__namehash(name);
  for (G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i)
      if (b->hash[i] == hash && b->name[i] && std::strcmp(b->name[i], name) == 0) {
        *block = b;
        *index = i;
        return true;
      }
  return false;
}

int runOn(G__value* result, G__functable* t, int i, long object, G__param* args) {
  const long saved = G__structoffset;
  G__structoffset = object;
  const int r = G__runfunctionslot(result, t, i, args);
  G__structoffset = saved;
  return r;
}

struct MemberSlot {
  G__vartable* table;
  int index;
};

std::vector<MemberSlot> dataMembers(int tag) {
  std::vector<MemberSlot> out;
  for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->storage[i] != G__STATIC_STORAGE && v->name[i]) out.push_back({v, i});
  return out;
}

long elementCount(const G__vartable* v, int i) {
  long n = 1;
  for (int d : G__getbounds(v, i)) n *= d > 0 ? d : 1;
  return n;
}

bool isReferenceMember(const G__vartable* v, int i) { return v->storage[i] == G__REFMEMBER_STORAGE; }

bool isObjectMember(const G__vartable* v, int i) {
  return v->type[i] == 'u' && v->reftype[i] == 0 && isClassTag(v->tagnum[i]) && !isReferenceMember(v, i);
}

// Binds a reference member of the object at address to what the text designates.
bool bindReferenceMember(const G__vartable* v, int i, long address, const std::string* text);
}  // namespace

bool G__bindreferencemember(const G__vartable* table, int index, long object, const char* text) {
  const std::string t = text;
  return bindReferenceMember(table, index, object, &t);
}

namespace {
bool bindReferenceMember(const G__vartable* v, int i, long address, const std::string* text) {
  const char* name = v->name[i];
  if (!text) {
    G__fprinterr(G__errstream, "Erreur: Pas d'initialisation pour la référence %s", name);
    G__genericerror(nullptr);
    return false;
  }
  const G__value value = G__getexpr(text->c_str());
  if (G__returnstate >= 2 || value.type == 0) return false;
  const int letter = v->type[i];
  long target = 0;
  if (letter == 'u' && value.type == 'u' && value.obj.i) {
    const long offset = G__baseoffset(value.tagnum, v->tagnum[i], nullptr, false, value.obj.i);
    if (offset >= 0) target = value.obj.i + offset;
  } else if (value.type == letter && value.ref &&
             (!G__isupperletter(letter) || value.obj.reftype.reftype == v->reftype[i] ||
              (value.obj.reftype.reftype <= 1 && v->reftype[i] <= 1))) {
    target = value.ref;
  }
  if (!target) {
    G__fprinterr(G__errstream, "Erreur: la référence %s demande un objet de type %s", name,
                 G__type2string(letter, v->tagnum[i], v->typenum[i], v->reftype[i], 0).c_str());
    G__genericerror(nullptr);
    return false;
  }
  std::memcpy(reinterpret_cast<void*>(address + v->address[i]), &target, sizeof target);
  return true;
}

// The arguments of one initialiser-list entry.
bool evalArguments(const std::string& text, G__param* args) {
  args->paran = 0;
  if (trim(text).empty()) return true;
  return G__evalargumenttext(text.c_str(), args);
}

// The entries "name(args)" of a constructor's initialiser list.
std::vector<std::pair<std::string, std::string>> readInitList(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t p = 0;
  const size_t n = text.size();
  while (p < n) {
    while (p < n && (text[p] == ' ' || text[p] == ',' || text[p] == ':')) ++p;
    if (p >= n) break;
    size_t q = p;
    while (q < n && text[q] != '(' && text[q] != '{') ++q;
    std::string name = trim(text.substr(p, q - p));
    if (q >= n) break;
    const size_t end = G__groupend(text.c_str(), q);
    if (!end) break;
    out.emplace_back(name, text.substr(q + 1, end - q - 2));
    p = end;
  }
  return out;
}

const std::string* initFor(const std::vector<std::pair<std::string, std::string>>& list, const char* name) {
  for (const auto& e : list)
    if (e.first == name) return &e.second;
  return nullptr;
}

// Builds a base part (a part with virtual bases leaves them to the whole object).
bool buildBasePart(int base, long at, const std::vector<std::pair<std::string, std::string>>& list) {
  G__param args;
  // The base is named by its class name, or by its full template-id ("Base<T>(v)" read as
  // "Base<int>(v)"), possibly with blanks inside.
  const std::string* text = initFor(list, className(base));
  if (!text) {
    std::string full;
    for (char ch : G__fulltagname(base, 1))
      if (ch != ' ') full.push_back(ch);
    for (const auto& e : list) {
      std::string written;
      for (char ch : e.first)
        if (ch != ' ') written.push_back(ch);
      if (written == full || written == std::string(G__classes.name[base] ? G__classes.name[base] : "")) text = &e.second;
    }
  }
  if (text)
    if (!evalArguments(*text, &args) || G__returnstate >= 2) return false;
  BasePartMark mark(base, at);
  return G__constructobject(base, at, &args) && G__returnstate < 2;
}

void destroyBasePart(int base, long at) {
  BasePartMark mark(base, at);
  G__destroybuilt(base, at, 1);
}

bool buildParts(int tag, long address, const std::vector<std::pair<std::string, std::string>>& list) {
  // The parts built so far: a part that fails destroys them, last first, and only them.
  std::vector<std::pair<int, long>> built;
  size_t baseparts = 0;  // the first entries are base parts, the others members
  auto fail = [&] {
    for (size_t k = built.size(); k > 0; --k) {
      if (k <= baseparts) destroyBasePart(built[k - 1].first, built[k - 1].second);
      else G__destroybuilt(built[k - 1].first, built[k - 1].second, 1);
    }
    return false;
  };
  // The temporaries of an initialiser end once its part is built (the list exists only in
  // a constructor's own frame).
  auto endEntry = [&list] {
    if (!list.empty()) G__destroytemps(G__calldepth, true);
  };
  WholeObjectMark whole(tag, address);
  if (whole.marked) {
    // A whole object builds its virtual bases first, once each.
    const ClassExtra& e = extra(tag);
    const std::vector<int> vbases = e.vbases;
    const std::vector<long> offsets = e.vbaseoffset;
    for (size_t k = 0; k < vbases.size() && k < offsets.size(); ++k) {
      if (!buildBasePart(vbases[k], address + offsets[k], list)) return fail();
      built.emplace_back(vbases[k], address + offsets[k]);
      endEntry();
      baseparts = built.size();
    }
  }
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k) {
    if (!(bases->property[k] & 1) || (bases->property[k] & 2)) continue;
    const int base = bases->basetagnum[k];
    if (!buildBasePart(base, address + bases->baseoffset[k], list)) return fail();
    built.emplace_back(base, address + bases->baseoffset[k]);
    endEntry();
    baseparts = built.size();
  }
  for (const MemberSlot& m : dataMembers(tag)) {
    G__vartable* v = m.table;
    const int i = m.index;
    const long at = address + v->address[i];
    const std::string* text = initFor(list, v->name[i]);
    if (isReferenceMember(v, i)) {
      if (!bindReferenceMember(v, i, address, text)) return fail();
      continue;
    }
    if (isObjectMember(v, i)) {
      const long count = elementCount(v, i);
      for (long k = 0; k < count; ++k) {
        G__param args;
        const long element = at + k * G__classes.size[v->tagnum[i]];
        if (text && k == 0 && (!evalArguments(*text, &args) || G__returnstate >= 2)) return fail();
        if (!G__constructobject(v->tagnum[i], element, &args) || G__returnstate >= 2) return fail();
        built.emplace_back(v->tagnum[i], element);
      }
      if (text) endEntry();
      continue;
    }
    if (!text || v->bitwidth[i]) continue;
    G__value value = G__getexpr(text->c_str());
    if (G__returnstate >= 2) return fail();
    if (value.type == 0) continue;
    if (v->dimcount[i]) {
      G__genericerror("Erreur: Mauvais type dans l'initialisation");
      return false;
    }
    G__writestorage(v->type[i], v->reftype[i], at, G__convertvaluetype(value, v->type[i], v->reftype[i]));
    endEntry();
  }
  setDynamicTag(tag, address);
  return true;
}

bool needsBuilding(int tag) {
  if (!isClassTag(tag)) return false;
  if (G__classes.voffset[tag] >= 0 || G__classes.hasctor[tag]) return true;
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k)
    if ((bases->property[k] & 1) && needsBuilding(bases->basetagnum[k])) return true;
  for (const MemberSlot& m : dataMembers(tag))
    if (isObjectMember(m.table, m.index) && needsBuilding(m.table->tagnum[m.index])) return true;
  return false;
}

std::string argumentTypes(const G__param* args) {
  std::string out;
  for (int k = 0; k < args->paran; ++k) {
    if (k) out += ",";
    const G__value& a = args->para[k];
    out += G__type2string(a.type, a.tagnum, a.typenum, G__isfloatingletter(a.type) ? 0 : a.obj.reftype.reftype, 0);
  }
  return out;
}

// ---- Implicit copy constructor and copy assignment ---------------------------------------

// A function whose first parameter is an object or a reference of the class and whose other
// parameters have defaults: a copy constructor, or a copy assignment for "operator=".
bool isCopySignature(const G__functable* t, int i, int tag) {
  if (t->paramcount[i] < 1 || t->paramtype[i][0] != 'u' || t->paramtagnum[i][0] != tag) return false;
  for (int p = 1; p < t->paramcount[i]; ++p)
    if (!t->paramdefault[i][p]) return false;
  return true;
}

// Whether the class itself declares the copy operation (its name, or "operator=").
bool declaresCopy(int tag, const char* name) {
  const int hash = G__namehash(name);
  for (G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i)
      if (b->hash[i] == hash && b->name[i] && std::strcmp(b->name[i], name) == 0 && isCopySignature(b, i, tag))
        return true;
  return false;
}

const char* copyName(int tag, bool assign) { return assign ? "operator=" : className(tag); }

// Whether copying the class part by part differs from copying its bytes: a copy operation
// declared by the class, a base or a member, or a hidden word that names the class.
bool copyNeedsParts(int tag, bool assign) {
  if (!isClassTag(tag)) return false;
  if (G__classes.voffset[tag] >= 0 || declaresCopy(tag, copyName(tag, assign))) return true;
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k)
    if ((bases->property[k] & 1) && copyNeedsParts(bases->basetagnum[k], assign)) return true;
  for (const MemberSlot& m : dataMembers(tag)) {
    if (assign && isReferenceMember(m.table, m.index)) return true;
    if (isObjectMember(m.table, m.index) && copyNeedsParts(m.table->tagnum[m.index], assign)) return true;
  }
  return false;
}

G__param* objectArgument(G__param* args, int tag, long address) {
  args->paran = 1;
  G__value& v = args->para[0];
  v = G__nullvalue;
  v.type = 'u';
  v.tagnum = tag;
  v.typenum = -1;
  v.obj.i = address;
  v.ref = address;
  std::snprintf(args->parameter[0], G__ONELINE, "@");
  return args;
}

bool copyConstructParts(int tag, long to, long from);

// Copy-constructs one object: its own copy constructor, else part by part.
bool copyConstruct(int tag, long to, long from) {
  if (declaresCopy(tag, className(tag))) {
    G__param args;
    return G__constructobject(tag, to, objectArgument(&args, tag, from));
  }
  return copyConstructParts(tag, to, from);
}

// The implicit copy constructor: the bytes, then the bases and the members in declaration
// order through their own copy constructors. A part that fails destroys the parts already
// copied, last first.
bool copyConstructParts(int tag, long to, long from) {
  // A part with virtual bases holds them elsewhere: only its own bytes are copied here.
  const bool vbased = hasVirtualBases(tag);
  if (to != from)
    std::memmove(reinterpret_cast<void*>(to), reinterpret_cast<const void*>(from),
                 static_cast<size_t>(vbased ? partSize(tag) : G__classes.size[tag]));
  if (!copyNeedsParts(tag, false)) return true;
  std::vector<std::pair<int, long>> built;
  size_t baseparts = 0;  // the first entries are base parts, the others members
  auto fail = [&] {
    for (size_t k = built.size(); k > 0; --k) {
      if (k <= baseparts) destroyBasePart(built[k - 1].first, built[k - 1].second);
      else G__destroybuilt(built[k - 1].first, built[k - 1].second, 1);
    }
    return false;
  };
  auto copyBase = [&](int base, long at, long source) {
    if (at != source)
      std::memmove(reinterpret_cast<void*>(at), reinterpret_cast<const void*>(source),
                   static_cast<size_t>(partSize(base)));
    BasePartMark mark(base, at);
    if (copyNeedsParts(base, false) && (!copyConstruct(base, at, source) || G__returnstate >= 2)) return false;
    built.emplace_back(base, at);
    baseparts = built.size();
    return true;
  };
  WholeObjectMark whole(tag, to);
  if (whole.marked) {
    const std::vector<int> vbases = extra(tag).vbases;
    const std::vector<long> offsets = extra(tag).vbaseoffset;
    for (size_t k = 0; k < vbases.size() && k < offsets.size(); ++k) {
      const long source = G__baseoffset(tag, vbases[k], nullptr, false, from);
      if (source < 0 || !copyBase(vbases[k], to + offsets[k], from + source)) return fail();
    }
  }
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k) {
    if (!(bases->property[k] & 1) || (bases->property[k] & 2)) continue;
    const long offset = bases->baseoffset[k];
    if (!copyBase(bases->basetagnum[k], to + offset, from + offset)) return fail();
  }
  for (const MemberSlot& m : dataMembers(tag)) {
    if (!isObjectMember(m.table, m.index)) continue;
    const int member = m.table->tagnum[m.index];
    const long size = G__classes.size[member];
    const long count = elementCount(m.table, m.index);
    for (long e = 0; e < count; ++e) {
      const long at = m.table->address[m.index] + e * size;
      if (copyNeedsParts(member, false) && (!copyConstruct(member, to + at, from + at) || G__returnstate >= 2))
        return fail();
      built.emplace_back(member, to + at);
    }
  }
  setDynamicTag(tag, to);
  return true;
}

// The implicit copy assignment: bases, then members in declaration order, each through
// its own copy assignment when it has one; the hidden words keep naming the target's class.
bool assignParts(int tag, long to, long from) {
  if (declaresCopy(tag, "operator=")) {
    G__param args;
    G__value result;
    G__callmember(&result, to, tag, "operator=", objectArgument(&args, tag, from), false);
    return G__returnstate < 2;
  }
  if (to == from) return true;
  if (!copyNeedsParts(tag, true)) {
    std::memmove(reinterpret_cast<void*>(to), reinterpret_cast<const void*>(from),
                 static_cast<size_t>(G__classes.size[tag]));
    return true;
  }
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k)
    if ((bases->property[k] & 1) &&
        !assignParts(bases->basetagnum[k], to + entryOffset(tag, k, to), from + entryOffset(tag, k, from)))
      return false;
  for (const MemberSlot& m : dataMembers(tag)) {
    G__vartable* v = m.table;
    const int i = m.index;
    const long at = v->address[i];
    if (isReferenceMember(v, i)) {
      // A reference is never re-bound: the class has no implicit copy assignment.
      G__fprinterr(G__errstream, "Erreur: Pas d'affectation implicite pour %s, qui a le membre référence %s",
                   className(tag), v->name[i]);
      G__genericerror(nullptr);
      return false;
    }
    if (isObjectMember(v, i)) {
      const long size = G__classes.size[v->tagnum[i]];
      for (long e = 0; e < elementCount(v, i); ++e)
        if (!assignParts(v->tagnum[i], to + at + e * size, from + at + e * size)) return false;
      continue;
    }
    const long unit = G__elementsize(v->type[i], v->reftype[i], v->tagnum[i], v->typenum[i]);
    const long bytes = v->bitwidth[i] ? unit : unit * elementCount(v, i);
    if (bytes > 0)
      std::memmove(reinterpret_cast<void*>(to + at), reinterpret_cast<const void*>(from + at),
                   static_cast<size_t>(bytes));
  }
  return true;
}

}  // namespace

namespace {
// Objects whose constructor built the members and bases and now runs its body.
std::vector<std::pair<int, long>>& builtPrologues() {
  static std::vector<std::pair<int, long>> list;
  return list;
}

// Whether the constructor that just ran on the object had built its parts; forgets it.
bool takeBuiltPrologue(int tagnum, long address) {
  auto& list = builtPrologues();
  for (size_t k = list.size(); k > 0; --k)
    if (list[k - 1].first == tagnum && list[k - 1].second == address) {
      list.erase(list.begin() + static_cast<long>(k - 1));
      return true;
    }
  return false;
}

void destroyParts(int tagnum, long address);
}  // namespace

bool G__needsconstruction(int tagnum) { return needsBuilding(tagnum); }

bool G__constructorprologue(int tagnum, long address) {
  char text[G__LONGLINE];
  // The blank after "new" stays: ": p(new double[n])".
  if (G__fgetstream_new(text, sizeof text, "{") != '{') return false;
  if (!isClassTag(tagnum) || !address) return true;
  if (!buildParts(tagnum, address, readInitList(text))) return false;
  builtPrologues().emplace_back(tagnum, address);
  return true;
}

bool G__constructobject(int tagnum, long address, G__param* args) {
  if (!isClassTag(tagnum) || !address || G__skipexec) return true;
  const char* name = className(tagnum);
  if (G__classes.hasctor[tagnum]) {
    G__functable* t = nullptr;
    int i = -1;
    const int chosen = G__choosefunction(name, args, G__classes.memfunc[tagnum], &t, &i, G__CALL_CONSTRUCTOR);
    if (chosen < 0) return false;
    if (chosen > 0) {
      G__value result;
      runOn(&result, t, i, address, args);
      if (takeBuiltPrologue(tagnum, address) && G__returnstate == G__EXCEPTIONSTATE) {
        // A body that threw: its members and bases were built, the object was not.
        const G__value exception = G__exceptionvalue;
        G__returnstate = 0;
        destroyParts(tagnum, address);
        if (G__returnstate == 0) {
          G__returnstate = G__EXCEPTIONSTATE;
          G__exceptionvalue = exception;
        }
      }
      return G__returnstate < 2;
    }
  }
  if (args->paran == 0) {
    if (G__classes.hasctor[tagnum]) {
      G__fprinterr(G__errstream, "Erreur: pas de constructeur par défaut pour %s", name);
      G__genericerror(nullptr);
      return false;
    }
    return buildParts(tagnum, address, {});
  }
  const G__value& a = args->para[0];
  // An object reached through a null pointer (*p): reported as any read through it is.
  if (args->paran == 1 && a.type == 'u' && !a.obj.i && a.tagnum >= 0)
    return G__checkaccess(0, G__classes.size[tagnum], G__READACCESS) != 0;
  if (args->paran == 1 && a.type == 'u' && a.obj.i) {
    // The implicit copy constructor, from an object of the class or of a derived class,
    // which must lie in a live block (not one already freed).
    const long offset = G__baseoffset(a.tagnum, tagnum, nullptr, false, a.obj.i);
    if (offset >= 0) {
      if (!G__checkaccess(a.obj.i + offset, G__classes.size[tagnum], G__READACCESS)) return false;
      return copyConstructParts(tagnum, address, a.obj.i + offset);
    }
  }
  G__fprinterr(G__errstream, "Erreur: pas de constructeur %s(%s)", name, argumentTypes(args).c_str());
  G__genericerror(nullptr);
  return false;
}

bool G__needsdestruction(int tagnum) {
  if (!isClassTag(tagnum)) return false;
  G__functable* t = nullptr;
  int i = 0;
  if (findNamed(tagnum, (std::string("~") + className(tagnum)).c_str(), &t, &i)) return true;
  const G__baseclasstable* bases = G__classes.baseclass[tagnum];
  for (int k = 0; k < bases->count; ++k)
    if ((bases->property[k] & 1) && G__needsdestruction(bases->basetagnum[k])) return true;
  for (const MemberSlot& m : dataMembers(tagnum))
    if (isObjectMember(m.table, m.index) && G__needsdestruction(m.table->tagnum[m.index])) return true;
  return false;
}

namespace {
// The members, last first, then the direct bases, last first.
void destroyParts(int tagnum, long address) {
  std::vector<MemberSlot> members = dataMembers(tagnum);
  for (size_t k = members.size(); k > 0; --k) {
    const MemberSlot& m = members[k - 1];
    if (isObjectMember(m.table, m.index))
      G__destructarray(m.table->tagnum[m.index], address + m.table->address[m.index], elementCount(m.table, m.index));
  }
  const G__baseclasstable* bases = G__classes.baseclass[tagnum];
  for (int k = bases->count - 1; k >= 0; --k)
    if ((bases->property[k] & 1) && !(bases->property[k] & 2)) {
      BasePartMark mark(bases->basetagnum[k], address + bases->baseoffset[k]);
      G__destructobject(bases->basetagnum[k], address + bases->baseoffset[k]);
    }
  if (!hasVirtualBases(tagnum) || isBasePart(tagnum, address)) return;
  // A whole object destroys its virtual bases last, in the reverse order of their building.
  const std::vector<int> vbases = extra(tagnum).vbases;
  const std::vector<long> offsets = extra(tagnum).vbaseoffset;
  for (size_t k = vbases.size() < offsets.size() ? vbases.size() : offsets.size(); k > 0; --k) {
    BasePartMark mark(vbases[k - 1], address + offsets[k - 1]);
    G__destructobject(vbases[k - 1], address + offsets[k - 1]);
  }
}
}  // namespace

void G__destructobject(int tagnum, long address) {
  if (!isClassTag(tagnum) || !address || G__returnstate == 4 || G__returnstate >= 5) return;
  const int savedstate = G__returnstate;
  const G__value savedexception = G__exceptionvalue;
  if (savedstate == G__EXCEPTIONSTATE) G__returnstate = 0;
  WholeObjectMark whole(tagnum, address);
  setDynamicTag(tagnum, address);
  G__functable* t = nullptr;
  int i = 0;
  if (findNamed(tagnum, (std::string("~") + className(tagnum)).c_str(), &t, &i)) {
    G__value result;
    G__param none;
    runOn(&result, t, i, address, &none);
  }
  if (G__returnstate == G__EXCEPTIONSTATE && savedstate == G__EXCEPTIONSTATE) {
    // A second exception while one unwinds ends the program.
    G__fprinterr(G__errstream, "Erreur: exception levée par le destructeur de %s pendant la propagation d'une exception",
                 className(tagnum));
    G__genericerror(nullptr);
    G__returnstate = 4;
    return;
  }
  const int state = G__returnstate;
  if (state == G__EXCEPTIONSTATE) G__returnstate = 0;  // the members and bases still go
  // A compiled class's destructor already destroyed its members and bases.
  if (G__classes.iscompiled[tagnum] != -1) destroyParts(tagnum, address);
  if (state == G__EXCEPTIONSTATE && G__returnstate == 0) G__returnstate = state;
  if (savedstate == G__EXCEPTIONSTATE && G__returnstate == 0) {
    G__returnstate = savedstate;
    G__exceptionvalue = savedexception;
  }
}

void G__destroybuilt(int tagnum, long address, long count) {
  const int state = G__returnstate;
  const G__value exception = G__exceptionvalue;
  if (state == G__EXCEPTIONSTATE) G__returnstate = 0;
  G__destructarray(tagnum, address, count);
  if (G__returnstate == 0) {
    G__returnstate = state;
    G__exceptionvalue = exception;
  }
}

void G__destructarray(int tagnum, long address, long count) {
  if (!G__needsdestruction(tagnum)) return;
  const long size = G__classes.size[tagnum];
  for (long k = count; k > 0; --k) G__destructobject(tagnum, address + (k - 1) * size);
}

bool G__initobjectfrom(int tagnum, long address, const G__value& value) {
  if (value.type == 'u' && value.tagnum == tagnum && value.obj.i && G__istempobject(value.obj.i)) {
    // A temporary of the same class becomes the object itself.
    std::memmove(reinterpret_cast<void*>(address), reinterpret_cast<const void*>(value.obj.i),
                 static_cast<size_t>(G__classes.size[tagnum]));
    G__taketempobject(value.obj.i, -1);
    return true;
  }
  G__param args;
  args.paran = 1;
  args.para[0] = value;
  std::snprintf(args.parameter[0], G__ONELINE, "@");
  return G__constructobject(tagnum, address, &args);
}

int G__assignobject(long address, int tagnum, const G__value& value) {
  const long offset =
      value.type == 'u' && value.obj.i ? G__baseoffset(value.tagnum, tagnum, nullptr, false, value.obj.i) : -1;
  if (hasFunctionNamed(tagnum, "operator=") && (offset < 0 || declaresCopy(tagnum, "operator="))) {
    G__value result;
    G__param args;
    args.paran = 1;
    args.para[0] = value;
    std::snprintf(args.parameter[0], G__ONELINE, "@");
    G__callmember(&result, address, tagnum, "operator=", &args, false);
    return G__returnstate < 2 ? 1 : 0;
  }
  if (value.type == 'u' && !value.obj.i && value.tagnum >= 0)
    return G__checkaccess(0, G__classes.size[tagnum], G__READACCESS);
  // An object of the class or of a derived class: the implicit copy assignment.
  if (offset >= 0 && (!G__checkaccess(value.obj.i + offset, G__classes.size[tagnum], G__READACCESS) ||
                      !G__checkaccess(address, G__classes.size[tagnum], G__WRITEACCESS)))
    return 0;
  if (offset >= 0) return assignParts(tagnum, address, value.obj.i + offset) ? 1 : 0;
  if (G__hasconstructor(tagnum)) {
    // Another type: a temporary built by a converting constructor, then assigned.
    const long temp = G__newtempobject(tagnum);
    if (!G__initobjectfrom(tagnum, temp, value)) return 0;
    return assignParts(tagnum, address, temp) ? 1 : 0;
  }
  G__assignerror(className(tagnum), &value);
  return 0;
}

// ---- Member calls ---------------------------------------------------------------------

namespace {

// A virtual function called on the part of class owner at *self: the override of the
// object's dynamic class, with *self moved to the part of the class that defines it.
void dispatchVirtual(int owner, G__functable** t, int* i, long* self) {
  if (!(*t)->isvirtual[*i] || !*self || G__classes.voffset[owner] < 0) return;
  const int dyn = dynamicTag(owner, *self);
  if (dyn == owner) return;
  const long complete = wholeAddress(owner, *self);
  G__functable* ot = nullptr;
  int oi = 0;
  if (findSameFunction(dyn, *t, *i, &ot, &oi)) {
    *t = ot;
    *i = oi;
    *self = complete;
    return;
  }
  const G__baseclasstable* list = G__classes.baseclass[dyn];
  for (int k = 0; k < list->count; ++k) {
    // Only a class on the way from the owner to the whole object overrides the owner's.
    const int base = list->basetagnum[k];
    if (base != owner && G__baseoffset(base, owner) < 0) continue;
    if (findSameFunction(base, *t, *i, &ot, &oi)) {
      *t = ot;
      *i = oi;
      *self = complete + entryOffset(dyn, k, complete);
      return;
    }
  }
}

// Whether the running code may call a non-public member of the class.
bool mayAccess(int owner, int access) {
  if (access == 1) return true;
  const int here = G__memberfunctag;
  if (here >= 0) {
    if (here == owner) return true;
    if (access == 2 && G__baseoffset(here, owner) >= 0) return true;
    for (G__friendtag* f = G__classes.friendtag[owner]; f; f = f->next)
      if (f->tagnum == here) return true;
  }
  if (G__plocal && G__plocal->ifunc && G__plocal->ifn >= 0 && static_cast<size_t>(owner) < friendFunctions().size()) {
    const char* running = G__plocal->ifunc->name[G__plocal->ifn];
    for (const std::string& f : friendFunctions()[static_cast<size_t>(owner)])
      if (running && (f == running || (std::strncmp(running, f.c_str(), f.size()) == 0 && running[f.size()] == '<' &&
                                       isNameStart(static_cast<unsigned char>(running[f.size() + 1])))))
        return true;  // the function, or an instance of a function template of that name
  }
  return false;
}

}  // namespace

bool G__mayaccessmember(int owner, int access) { return !isClassTag(owner) || mayAccess(owner, access); }

int G__callmember(G__value* result, long object, int tagnum, const char* name, G__param* args, bool virtualcall,
                  int objectconst) {
  *result = G__nullvalue;
  if (!isClassTag(tagnum)) return 0;
  int owner = -1;
  long offset = 0;
  if (hasFunctionNamed(tagnum, name)) {
    owner = tagnum;
  } else {
    const G__baseclasstable* list = G__classes.baseclass[tagnum];
    for (int k = 0; k < list->count; ++k)
      if (hasFunctionNamed(list->basetagnum[k], name)) {
        owner = list->basetagnum[k];
        offset = entryOffset(tagnum, k, object);
        break;
      }
  }
  // Functions of a base brought in by a using declaration compete with the class's own.
  if (owner == tagnum) {
    const auto declared = usingDeclarations().find(tagnum);
    if (declared != usingDeclarations().end()) {
      unsigned best = G__bestrating(name, args, G__classes.memfunc[tagnum]);
      for (const auto& [base, used] : declared->second) {
        const long part = used == name ? G__baseoffset(tagnum, base, nullptr, false, object) : -1;
        if (part < 0 || !hasFunctionNamed(base, name)) continue;
        const unsigned rating = G__bestrating(name, args, G__classes.memfunc[base]);
        if (rating < best) {
          best = rating;
          owner = base;
          offset = part;
        }
      }
    }
  }
  // A member function template: its instance for these arguments.
  if (owner < 0) return G__callmembertemplate(result, object, tagnum, name, args);
  // A constructor is never called on an existing object by its name.
  if (std::strcmp(name, className(owner)) == 0) return 0;
  G__functable* t = nullptr;
  int i = -1;
  if (objectconst < 0) {
    const bool inconst = G__plocal && G__plocal->ifunc && G__plocal->ifn >= 0 &&
                         (G__plocal->ifunc->constflags[G__plocal->ifn] & G__CONSTFUNC);
    objectconst = object && object == G__memberfuncoffset && inconst ? 1 : 0;
  }
  const int chosen = G__choosefunction(name, args, G__classes.memfunc[owner], &t, &i, G__CALL_MEMBER, objectconst);
  if (chosen < 0) return 1;
  if (chosen == 0) {
    G__fprinterr(G__errstream, "Erreur: %s::%s(%s) non défini", className(owner), name, argumentTypes(args).c_str());
    G__genericerror(nullptr);
    return 1;
  }
  if (!mayAccess(owner, t->access[i])) {
    G__fprinterr(G__errstream, "Erreur: Impossible d'appeler une fonction private ou protected");
    G__genericerror(nullptr);
    G__fprinterr(G__errstream, "  %s::%s()\n", className(owner), name);
    return 1;
  }
  long self = object ? object + offset : 0;
  G__functable* const named = t;
  const int namedindex = i;
  if (virtualcall) dispatchVirtual(owner, &t, &i, &self);
  std::unique_ptr<G__param> withdefaults;
  if ((t != named || i != namedindex) && args->paran < named->paramcount[namedindex]) {
    // Default arguments are those of the function the call names, not of its override.
    withdefaults = std::make_unique<G__param>(*args);
    for (int p = args->paran; p < named->paramcount[namedindex] && p < G__MAXFUNCPARA; ++p) {
      G__value* d = named->paramdefault[namedindex][p];
      if (!d || d == G__DEFAULTMARK) break;
      G__value v = *d;
      if (d->type == 9 && named->paramdefaulttext[namedindex][p]) v = G__getexpr(named->paramdefaulttext[namedindex][p]);
      if (v.type == 0) break;
      withdefaults->para[p] = v;
      std::snprintf(withdefaults->parameter[p], G__ONELINE, "@");
      withdefaults->paran = p + 1;
    }
    args = withdefaults.get();
  }
  if (!t->entryref[i]->impl) {
    G__fprinterr(G__errstream, t->ispurevirtual[i] ? "Erreur: appel de la fonction virtuelle pure %s::%s()"
                                                   : "Erreur: %s::%s() En-tête déclarée mais non définie",
                 className(t->tagnum), name);
    G__genericerror(nullptr);
    return 1;
  }
  if (t->isstatic[i]) self = 0;
  runOn(result, t, i, self, args);
  return 1;
}

void G__virtualoverride(G__functable** block, int* index, long* object) {
  if (isClassTag((*block)->tagnum)) dispatchVirtual((*block)->tagnum, block, index, object);
}

int G__callnamespacefunction(G__value* result, int ns, const char* name, G__param* args) {
  if (!validTag(ns) || G__classes.type[ns] != 'n' || !hasFunctionNamed(ns, name)) return 0;
  std::vector<char> buffer(name, name + std::strlen(name) + 1);
  const int hash = G__namehash(name);
  for (int level = 1; level <= 4; ++level)
    if (G__runinterpretedfunction(result, buffer.data(), args, hash, G__classes.memfunc[ns], level, G__CALL_PLAIN))
      return 1;
  return 0;
}

namespace {

// A class name called: a temporary object built with the arguments.
int temporaryOf(G__value* result, int tag, G__param* args) {
  *result = G__nullvalue;
  if (!G__instantiable(tag)) return 1;
  const long address = G__newtempobject(tag);
  if (!address) return 1;
  if (!G__constructobject(tag, address, args)) return 1;
  result->type = 'u';
  result->tagnum = tag;
  result->typenum = -1;
  result->obj.i = address;
  result->ref = address;
  return 1;
}

}  // namespace

int G__callinclassscope(G__value* result, const char* name, G__param* args) {
  const std::string text = name;
  const size_t at = text.rfind("::");
  if (at != std::string::npos && at > 0) {
    const std::string scope = text.substr(0, at), member = text.substr(at + 2);
    const int tag = G__lookuptagname(scope.c_str(), 1);
    if (validTag(tag) && G__classes.type[tag] == 'n') {
      // A function of the namespace, a class of it ("throw k::Error()"), else a function
      // of the file scope of that name.
      if (G__callnamespacefunction(result, tag, member.c_str(), args)) return 1;
      if (G__returnstate >= 2) return 1;
      std::vector<char> full(text.begin(), text.end());
      full.push_back('\0');
      const int cls = G__lookuptagname(full.data(), 1);
      if (isClassTag(cls) && G__classes.size[cls] > 0) return temporaryOf(result, cls, args);
      int found = 0;
      G__evalcallwithargs(result, member.c_str(), args, &found, 0);
      return found;
    }
    if (!isClassTag(tag)) return 0;
    if (member == className(tag)) {
      // "A::A(...)" names the constructor: a temporary.
      return G__callinclassscope(result, scope.c_str(), args);
    }
    // Base::f() from a member function runs that class's function on this object.
    long object = 0;
    if (G__memberfunctag >= 0 && G__memberfuncoffset) {
      const long offset = G__baseoffset(G__memberfunctag, tag, nullptr, false, G__memberfuncoffset);
      if (offset >= 0) object = G__memberfuncoffset + offset;
    }
    return G__callmember(result, object, tag, member.c_str(), args, false);
  }
  if (G__memberfunctag >= 0) {
    if (G__callmember(result, G__memberfuncoffset, G__memberfunctag, name, args, true)) return 1;
  }
  const int tag = G__lookuptagname(name, 1);
  if (isClassTag(tag) && G__classes.size[tag] > 0) return temporaryOf(result, tag, args);
  return 0;
}

// ---- Temporary objects ------------------------------------------------------------------

namespace {

// Storage of a temporary: a registered block, freed into the registry's quarantine.
struct BlockRelease {
  void operator()(unsigned char* p) const { G__freeblock(reinterpret_cast<long>(p)); }
};

struct TempObject {
  int depth;          // call depth of the frame that owns it
  bool statement;     // made by the statement now running at that depth
  bool named;         // the storage of a parameter: never moved from
  int tagnum;
  std::unique_ptr<unsigned char[], BlockRelease> bytes;
};

std::vector<TempObject>& temps() {
  static std::vector<TempObject> list;
  return list;
}

}  // namespace

long G__newtempobject(int tagnum, bool named) {
  const long size = isClassTag(tagnum) && G__classes.size[tagnum] > 0 ? G__classes.size[tagnum] : 1;
  const long address = G__allocblock(size, G__BLOCK_VARIABLE);
  if (!address) {
    G__mallocerror(className(tagnum));
    return 0;
  }
  TempObject t{G__calldepth, true, named, tagnum,
               std::unique_ptr<unsigned char[], BlockRelease>(reinterpret_cast<unsigned char*>(address))};
  temps().push_back(std::move(t));
  return address;
}

bool G__istempobject(long address) {
  for (const TempObject& t : temps())
    if (reinterpret_cast<long>(t.bytes.get()) == address) return !t.named;
  return false;
}

void G__taketempobject(long address, int newdepth) {
  auto& list = temps();
  for (size_t k = 0; k < list.size(); ++k)
    if (reinterpret_cast<long>(list[k].bytes.get()) == address) {
      if (newdepth < 0) {
        list.erase(list.begin() + static_cast<long>(k));  // its bytes were moved: no destructor
      } else {
        list[k].depth = newdepth;
      }
      return;
    }
}

void G__marktempstatement() {
  for (TempObject& t : temps())
    if (t.depth == G__calldepth) t.statement = false;
}

void G__destroytemps(int depth, bool statementonly) {
  // Newest first; a destructor may make temporaries of its own, so the list is re-read.
  for (;;) {
    auto& list = temps();
    size_t k = list.size();
    while (k > 0 && !(list[k - 1].depth > depth || (statementonly && list[k - 1].depth == depth && list[k - 1].statement)))
      --k;
    if (k == 0) return;
    TempObject t = std::move(list[k - 1]);
    list.erase(list.begin() + static_cast<long>(k - 1));
    if (G__showsource)
      G__fprinterr(G__errstream, "!!!Destroy temp object (%s)0x%lx createlevel=%d destroylevel=%d\n", className(t.tagnum),
                   reinterpret_cast<long>(t.bytes.get()), t.depth, depth);
    // A return in progress does not stop the destructor's body: the state is put back after.
    const int state = G__returnstate;
    if (state == 1) G__returnstate = 0;
    G__destructobject(t.tagnum, reinterpret_cast<long>(t.bytes.get()));
    if (state == 1 && G__returnstate == 0) G__returnstate = state;
    if (G__showsource && temps().empty()) G__fprinterr(G__errstream, "!!!No more temp object\n");
  }
}

void G__display_tempobject(const char* heading) {
  G__fprinterr(G__errstream, "\n%s ", heading ? heading : "");
  const auto& list = temps();
  for (size_t k = list.size(); k > 0; --k) {
    const TempObject& t = list[k - 1];
    G__fprinterr(G__errstream, "%d:(%s)0x%lx ", t.depth, G__type2string('u', t.tagnum, -1, 0, 0).c_str(),
                 reinterpret_cast<long>(t.bytes.get()));
  }
  // The bottom of the list, which holds no object.
  G__fprinterr(G__errstream, "0:(NULL)0x0 \n");
}

void G__showtempobjects(FILE* out) {
  G__fprintf(out, "!Affichage de la pile d'objet temporaire\n");
  G__fprintf(out, "current tempobj stack level = %d\n", G__calldepth);
  // Newest first; the number is the object's place in the list, the oldest being 1.
  const auto& list = temps();
  for (size_t k = list.size(); k > 0; --k) {
    const TempObject& t = list[k - 1];
    char text[G__ONELINE];
    std::snprintf(text, sizeof text, "(%s)0x%lx", G__type2string('u', t.tagnum, -1, 0, 0).c_str(),
                  reinterpret_cast<long>(t.bytes.get()));
    G__fprintf(out, "level%-3d %2d %s\n", t.depth, static_cast<int>(k), text);
  }
}

// ---- new and delete -------------------------------------------------------------------

namespace {

// A block that new made (kind G__BLOCK_NEW in the block registry): only these are ever
// released by delete.
const G__memblock* findBlock(long address) {
  const G__memblock* b = G__liveblockat(address);
  return b && b->kind == G__BLOCK_NEW ? b : nullptr;
}

// Whether delete clears the pointer it was given: only under the allocation tracking.
bool nullsDeletedPointer() { return (G__securitymask & 0x80) != 0; }

G__value nullPointer(const G__typedesc& type) {
  G__value v = G__nullvalue;
  v.type = G__upperletter(type.letter);
  v.tagnum = type.tagnum;
  v.typenum = -1;
  return v;
}

// Objects whose storage a script's own operator new gave: their operator delete gives it
// back (the storage is not a block of new).
struct UserAllocation {
  int tagnum;
  long count;
  bool array;
};
std::map<long, UserAllocation>& userAllocations() {
  static std::map<long, UserAllocation> all;
  return all;
}

// Whether the script defines a global function of that name.
bool scriptGlobalFunction(const char* name) {
  const int hash = G__namehash(name);
  for (G__functable* t = &G__globalfuncs; t; t = t->next)
    for (int i = 0; i < t->funccount; ++i)
      if (t->hash[i] == hash && t->name[i] && std::strcmp(t->name[i], name) == 0 && t->entryref[i] &&
          t->entryref[i]->filenum >= 0)
        return true;
  return false;
}

// The class (itself or a base) whose member of that name a new or delete of the class calls;
// -1 for none.
int memberOperatorOwner(int tag, const char* name) {
  if (!isClassTag(tag)) return -1;
  if (hasFunctionNamed(tag, name)) return tag;
  const G__baseclasstable* list = G__classes.baseclass[tag];
  for (int k = 0; k < list->count; ++k)
    if (hasFunctionNamed(list->basetagnum[k], name)) return list->basetagnum[k];
  return -1;
}

// Calls the script's operator new or delete that applies (the class's own, else the global
// one); false when the script defines none.
bool callUserOperator(int tag, const char* name, const G__value& argument, G__value* result) {
  G__param args;
  args.paran = 1;
  args.para[0] = argument;
  *result = G__nullvalue;
  if (memberOperatorOwner(tag, name) >= 0) return G__callmember(result, 0, tag, name, &args, false, 0) != 0;
  if (!scriptGlobalFunction(name)) return false;
  int found = 0;
  G__evalcallwithargs(result, name, &args, &found, G__CALL_PLAIN);
  return found != 0;
}

}  // namespace

G__value G__newoperator(const char* text) {
  if (G__securityrefuses(0x100000)) return G__nullvalue;
  std::string t = trim(text);
  // "new (address) type": the object is built in storage the script gives.
  long placement = 0;
  const bool placed = !t.empty() && t[0] == '(';
  if (placed) {
    const size_t end = G__groupend(t.c_str(), 0);
    if (!end) {
      G__syntaxerror(t.c_str());
      return G__nullvalue;
    }
    const G__value where = G__getexpr(t.substr(1, end - 2).c_str());
    if (G__returnstate >= 2 || where.type == 0) return G__nullvalue;
    if (!G__isupperletter(where.type) || G__int(where) == 0) {
      G__fprinterr(G__errstream, "Erreur: new avec placement demande une adresse: %s", t.substr(0, end).c_str());
      G__genericerror(nullptr);
      return G__nullvalue;
    }
    placement = G__int(where);
    t = trim(t.substr(end));
  }
  // The type up to '(' or '[' at depth 0.
  size_t p = 0;
  while (p < t.size() && t[p] != '(' && t[p] != '[') {
    const size_t end = t[p] == '<' ? G__templateargsend(t, p) : std::string::npos;
    p = end != std::string::npos ? end : p + 1;
  }
  const std::string typetext = trim(t.substr(0, p));
  G__typedesc type;
  if (typetext.empty() || !G__parsetypetext(typetext.c_str(), &type) || type.reference) {
    G__fprinterr(G__errstream, "Erreur: Type %s non défini Fichier:%s Ligne:%d\n", typetext.c_str(),
                 G__stripfilename(G__ifile.name.c_str()).c_str(), G__ifile.line);
    G__securityerror = 1;
    G__aborttest();
    return G__nullvalue;
  }
  bool array = false;
  bool zeroed = false;
  long count = 1;
  std::string inittext;
  bool hasinit = false;
  if (p < t.size() && t[p] == '[') {
    const size_t end = G__groupend(t.c_str(), p);
    if (!end) {
      G__syntaxerror(t.c_str());
      return G__nullvalue;
    }
    G__value n = G__getexpr(t.substr(p + 1, end - p - 2).c_str());
    if (n.type == 0 || G__isfloatingvalue(n) || G__isupperletter(n.type)) {
      G__fprinterr(G__errstream, "Erreur: Mauvaise dimension de tableau %s", t.c_str());
      G__genericerror(nullptr);
      return G__nullvalue;
    }
    count = G__int(n);
    array = true;
    p = end;
    // "new int[n]()": the elements are value-initialised (zero, or default-constructed).
    const size_t open = t.find_first_not_of(" \t", p);
    if (open != std::string::npos && t[open] == '(') {
      const size_t close = t.find_first_not_of(" \t", open + 1);
      if (close != std::string::npos && t[close] == ')') {
        p = close + 1;
        zeroed = true;
      }
    }
  } else if (p < t.size() && t[p] == '(') {
    const size_t end = G__groupend(t.c_str(), p);
    if (!end) {
      G__syntaxerror(t.c_str());
      return G__nullvalue;
    }
    inittext = t.substr(p + 1, end - p - 2);
    hasinit = true;
    p = end;
  }
  if (trim(t.substr(p)).size()) {
    G__syntaxerror(t.c_str());
    return G__nullvalue;
  }
  const bool object = type.letter == 'u' && type.reftype == 0 && isClassTag(type.tagnum);
  if (object && !G__instantiable(type.tagnum)) return G__nullvalue;
  const long size = G__elementsize(type.letter, type.reftype, type.tagnum, type.typenum);
  if (size <= 0 || (type.letter == 'y' && type.reftype == 0)) {
    G__fprinterr(G__errstream, "Erreur: Type %s non défini Fichier:%s Ligne:%d\n", typetext.c_str(),
                 G__stripfilename(G__ifile.name.c_str()).c_str(), G__ifile.line);
    G__securityerror = 1;
    G__aborttest();
    return G__nullvalue;
  }
  if (count < 0 || count > (1L << 31) / size) {
    G__fprinterr(G__errstream, "Erreur: allocation mémoire pour %s %s taille=%ld pinc=%ld Fichier:%s Ligne:%d\n",
                 typetext.c_str(), "new", size, count, G__stripfilename(G__ifile.name.c_str()).c_str(), G__ifile.line);
    G__securityerror = 1;
    G__aborttest();
    return G__nullvalue;
  }
  if (placed && G__writableroom(placement) < size * count) {
    // Only storage of the script that holds the whole object may take it.
    G__fprinterr(G__errstream, "Erreur: new avec placement: %ld octets demandés à 0x%lx, %ld disponibles", size * count,
                 placement, G__writableroom(placement) < 0 ? 0L : G__writableroom(placement));
    G__genericerror(nullptr);
    return G__nullvalue;
  }
  // The script's own operator new, when it defines one, gives the storage.
  bool user = false;
  long address = 0;
  if (!placed && !G__skipexec && !G__compileonly) {
    G__value given = G__nullvalue;
    user = callUserOperator(object ? type.tagnum : -1, array ? "operator new[]" : "operator new",
                            G__makeint('k', count > 0 ? size * count : 0), &given);
    if (user) {
      if (G__returnstate >= 2) return G__nullvalue;
      address = G__int(given);
      if (!address) return nullPointer(type);
      if (G__writableroom(address) < size * count) {
        G__fprinterr(G__errstream, "Erreur: operator new a donné %ld octets à 0x%lx, %ld demandés",
                     G__writableroom(address) < 0 ? 0L : G__writableroom(address), address, size * count);
        G__genericerror(nullptr);
        return G__nullvalue;
      }
    }
  }
  if (!user) address = placed ? placement : G__allocblock(count > 0 ? size * count : 0, G__BLOCK_NEW);
  if (!address) {
    G__mallocerror(typetext.c_str());
    return G__nullvalue;
  }
  if (user) {
    userAllocations()[address] = UserAllocation{object ? type.tagnum : -1, count, array};
  } else if (!placed) {
    G__setobjectinfo(address, count, object ? type.tagnum : -1, array);
  }
  // Storage of the script is released by its owner, never here.
  auto release = [&] {
    if (user) {
      userAllocations().erase(address);
      G__value ignored;
      callUserOperator(object ? type.tagnum : -1, array ? "operator delete[]" : "operator delete",
                       G__makeint('Y', address), &ignored);
    } else if (!placed) {
      G__freeblock(address);
    }
  };
  G__value result = nullPointer(type);
  result.obj.i = address;
  result.obj.reftype.reftype = type.reftype;
  if (G__skipexec) return result;
  if (zeroed && placed) std::memset(reinterpret_cast<void*>(address), 0, static_cast<size_t>(size * count));
  if (object) {
    G__param args;
    if (hasinit && !evalArguments(inittext, &args)) {
      release();
      return G__nullvalue;
    }
    for (long k = 0; k < count; ++k) {
      if (!G__constructobject(type.tagnum, address + k * size, &args) || G__returnstate >= 2) {
        // A constructor that failed: the elements already built go, then the storage.
        G__destroybuilt(type.tagnum, address, k);
        release();
        return G__nullvalue;
      }
    }
  } else if (hasinit && !trim(inittext).empty()) {
    G__value v = G__getexpr(inittext.c_str());
    if (v.type == 0) {
      release();
      return G__nullvalue;
    }
    G__writestorage(type.letter, type.reftype, address, G__convertvaluetype(v, type.letter, type.reftype));
  }
  if (G__tracking() && !placed && !user) G__addalloctable(address, result.type, object ? type.tagnum : -1);
  return result;
}

int G__deleteoperator(const char* text, bool array) {
  if (G__securityrefuses(0x100000)) return 0;
  const std::string operand = trim(text);
  G__value v = G__getexpr(operand.c_str());
  if (G__returnstate >= 2) return 0;
  if (v.type == 0 || !G__isupperletter(v.type)) {
    G__fprinterr(G__errstream, "Erreur: %s Impossible d'effacer ", operand.c_str());
    G__genericerror(nullptr);
    return 0;
  }
  long address = v.obj.i;
  if (address == 0 || G__skipexec) return 0;
  const bool object = v.type == 'U' && v.obj.reftype.reftype == 0 && isClassTag(v.tagnum);
  int tag = object ? v.tagnum : -1;
  if (object && !array) {
    // A base pointer into a derived object: the whole object goes.
    const int dyn = dynamicTag(tag, address);
    if (dyn != tag) {
      address = wholeAddress(tag, address);
      tag = dyn;
    }
  }
  auto userMade = userAllocations().find(address);
  if (userMade != userAllocations().end()) {
    // Storage of the script's operator new: the object is destroyed here and the storage
    // given back through the script's operator delete.
    const UserAllocation made = userMade->second;
    if (array != made.array) {
      G__fprinterr(G__errstream, array ? "Erreur: delete[] sur mauvais objet 0x%lx"
                                       : "Erreur: delete sur le tableau 0x%lx alloué par new[] (delete[] attendu)",
                   address);
      G__genericerror(nullptr);
      return 0;
    }
    userAllocations().erase(userMade);
    if (made.tagnum >= 0) {
      if (array) G__destructarray(made.tagnum, address, made.count);
      else G__destructobject(tag, address);
    }
    // Without an operator delete of the script, the storage stays with whoever gave it.
    G__value ignored;
    callUserOperator(made.tagnum >= 0 && !array ? tag : made.tagnum, array ? "operator delete[]" : "operator delete",
                     G__makeint('Y', address), &ignored);
    if (nullsDeletedPointer() && v.ref && !G__skipexec && G__accesschainlength(operand.c_str()) == operand.size() &&
        operand.find('[') == std::string::npos)
      G__letvariable(operand.c_str(), G__makeint('i', 0));
    return 0;
  }
  const G__memblock* block = findBlock(address);
  if (!block) {
    G__fprinterr(G__errstream, "Erreur: Impossible de libérer 0x%lx, pas alloué.", address);
    G__genericerror(nullptr);
    return 0;
  }
  if (array && !block->array) {
    G__fprinterr(G__errstream, "Erreur: delete[] sur mauvais objet 0x%lx", address);
    G__genericerror(nullptr);
    return 0;
  }
  if (!array && block->array) {
    G__fprinterr(G__errstream, "Erreur: delete sur le tableau 0x%lx alloué par new[] (delete[] attendu)", address);
    G__genericerror(nullptr);
    return 0;
  }
  const G__memblock taken = *block;
  // The tracked pointers that still refer to the object become null.
  if (G__tracking() && G__istrackedalloc(address)) G__delalloctable(address);
  if (taken.tagnum >= 0) {
    if (array) G__destructarray(taken.tagnum, address, taken.count);
    else G__destructobject(tag, address);
  }
  G__freeblock(address);
  // Under the allocation tracking, the deleted pointer variable no longer points anywhere;
  // otherwise it keeps its value, as compiled C++ leaves it.
  if (!nullsDeletedPointer()) return 0;
  if (v.ref && !G__skipexec && G__accesschainlength(operand.c_str()) == operand.size() &&
      operand.find('[') == std::string::npos) {
    G__value zero = G__makeint('i', 0);
    G__letvariable(operand.c_str(), zero);
  } else if (v.ref && !G__skipexec && G__checkaccess(v.ref, static_cast<long>(sizeof(long)), G__WRITEACCESS)) {
    // An element ("delete v[i]", also through an operator[]): its storage is cleared.
    *reinterpret_cast<long*>(v.ref) = 0;
  }
  return 0;
}

namespace {
std::vector<std::pair<G__functable*, int>>& memberFunctions();
}  // namespace

void G__freenewblocks() {
  G__resetalloctable();
  builtPrologues().clear();
  memberFunctions().clear();
  G__freeblocksof(G__BLOCK_NEW);
  userAllocations().clear();
  temps().clear();
  friendFunctions().clear();
  extras().clear();
}

// ---- Exceptions -------------------------------------------------------------------------

namespace {

// The storage of a thrown class object (owned here until its handler ends).
long exceptionStorage = 0;
// Where the pending exception was thrown.
std::string throwfile;
int throwline = 0;

void dropException() {
  if (G__exceptionvalue.type == 'u' && exceptionStorage) {
    const long address = exceptionStorage;
    exceptionStorage = 0;
    G__destructobject(G__exceptionvalue.tagnum, address);
    G__freeblock(address);
  }
  G__exceptionvalue = G__nullvalue;
}

// Skips "(...) { ... }" of a catch clause.
void skipClause() {
  G__fignorestream(")");
  if (G__fgetspace() == '{') G__fignorestream("}");
}

// Reads the next word when it is "catch" followed by '('; otherwise the input is unchanged.
bool nextIsCatch() {
  const G__readposition at = G__storereadposition();
  int c = G__fgetspace();
  std::string word;
  while (isNameChar(c)) {
    word.push_back(static_cast<char>(c));
    c = G__fgetc();
  }
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = G__fgetspace();
  if (word == "catch" && c == '(') return true;
  G__restorereadposition(at);
  return false;
}

// Whether a catch clause of this type takes the thrown value; offset receives the base
// part's offset for a class.
bool catches(const G__typedesc& type, const G__value& thrown, long* offset) {
  *offset = 0;
  if (type.letter == 'u' && isClassTag(type.tagnum)) {
    if (thrown.type != 'u') return false;
    const long o = G__baseoffset(thrown.tagnum, type.tagnum, nullptr, true, thrown.obj.i);
    if (o < 0) return false;
    *offset = o;
    return true;
  }
  if (type.letter == 'U' && isClassTag(type.tagnum)) {
    if (thrown.type != 'U' || thrown.obj.reftype.reftype != type.reftype) return false;
    const long o = G__baseoffset(thrown.tagnum, type.tagnum, nullptr, true, type.reftype ? 0 : thrown.obj.i);
    if (o < 0) return false;
    *offset = o;
    return true;
  }
  if (thrown.type == 'u') return false;
  if (G__isupperletter(type.letter)) return thrown.type == type.letter && thrown.obj.reftype.reftype == type.reftype;
  return thrown.type == type.letter && thrown.tagnum == type.tagnum;
}

// Declares the handler's parameter in the running frame.
bool bindCatchParameter(const G__typedesc& type, const std::string& name, const G__value& thrown, long offset) {
  if (name.empty()) return true;
  G__vartable* table = G__plocal ? G__plocal : &G__globalvars;
  int index = 0;
  G__vartable* v = G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), table, &index);
  // A variable of an enclosing block of the same name is hidden, never reused.
  if (v && G__plocal && !G__ininnermostscope(table, v, index)) v = nullptr;
  if (type.reference && (type.letter == 'u' || thrown.ref)) {
    const long address = type.letter == 'u' ? thrown.obj.i + offset : thrown.ref;
    if (v) {
      if (v->storage[index] == G__AUTO_STORAGE) {
        if (v->type[index] == 'u' && v->reftype[index] == 0) G__destructobject(v->tagnum[index], v->address[index]);
        G__freeblock(v->address[index]);
      }
      v->address[index] = address;
      v->storage[index] = G__OUTSIDE_STORAGE;
      v->type[index] = static_cast<char>(type.letter);
      v->tagnum[index] = static_cast<short>(type.tagnum);
      v->reftype[index] = static_cast<char>(type.reftype);
      return true;
    }
    G__newvarslot(table, name.c_str(), type.letter, type.reftype, type.tagnum, type.typenum, type.isconst, address,
                  G__OUTSIDE_STORAGE, &index);
    return true;
  }
  const long size = G__elementsize(type.letter, type.reftype, type.tagnum, type.typenum);
  if (v && v->storage[index] == G__AUTO_STORAGE && v->type[index] == type.letter && v->tagnum[index] == type.tagnum) {
    if (type.letter == 'u') G__destructobject(type.tagnum, v->address[index]);
    std::memset(reinterpret_cast<void*>(v->address[index]), 0, static_cast<size_t>(size));
  } else {
    const long storage = G__allocblock(size > 0 ? size : 1, G__BLOCK_VARIABLE);
    if (!storage) return false;
    v = G__newvarslot(table, name.c_str(), type.letter, type.reftype, type.tagnum, type.typenum, type.isconst,
                      storage, G__AUTO_STORAGE, &index);
  }
  if (type.letter == 'u') {
    G__value base = thrown;
    base.obj.i += offset;
    base.ref = base.obj.i;
    base.tagnum = type.tagnum;
    return G__initobjectfrom(type.tagnum, v->address[index], base);
  }
  G__value value = thrown;
  if (type.letter == 'U' && type.reftype == 0 && value.obj.i) {
    // A pointer caught as a pointer to one of its bases points at that base's part.
    value.obj.i += offset;
    value.tagnum = type.tagnum;
  }
  G__storevar(v, index, G__convertvaluetype(value, type.letter, type.reftype));
  return true;
}

}  // namespace

int G__throwstatement(const char* expression) {
  const std::string text = trim(expression);
  if (text.empty()) {
    G__limitationerror("Exception handling");
    return 1;
  }
  G__value v = G__getexpr(text.c_str());
  if (G__returnstate >= 2 || v.type == 0) return 0;
  return G__throwvalue(v);
}

int G__throwvalue(G__value v) {
  // A value thrown from a handler: the one being handled goes once the new one is copied.
  const G__value previous = G__exceptionvalue;
  const long previousstorage = exceptionStorage;
  exceptionStorage = 0;
  if (v.type == 'u' && isClassTag(v.tagnum)) {
    const long size = G__classes.size[v.tagnum];
    const long storage = G__allocblock(size > 0 ? size : 1, G__BLOCK_VARIABLE);
    if (!storage) {
      G__mallocerror(className(v.tagnum));
      return 0;
    }
    if (!G__initobjectfrom(v.tagnum, storage, v)) {
      G__freeblock(storage);
      exceptionStorage = previousstorage;
      return 0;
    }
    exceptionStorage = storage;
    v.obj.i = exceptionStorage;
    v.ref = exceptionStorage;
  } else {
    v.ref = 0;
  }
  G__destroytemps(G__calldepth, true);
  if (previous.type == 'u' && previousstorage) {
    G__destructobject(previous.tagnum, previousstorage);
    G__freeblock(previousstorage);
  }
  G__exceptionvalue = v;
  throwfile = G__ifile.name;
  throwline = G__ifile.line;
  G__returnstate = G__EXCEPTIONSTATE;
  return 0;
}

// A break, continue or goto marker that leaves the try statement as it stands.
bool isJumpMark(const G__value& v) { return G__isbreakmark(v) || G__iscontinuemark(v) || G__isgotomark(v); }

G__value G__trystatement(G__value* result) {
  if (G__fgetspace() != '{') {
    G__syntaxerror("try");
    return G__nullvalue;
  }
  G__pushback('{');
  const G__readposition block = G__storereadposition();
  G__value r = G__nullvalue;
  const G__value v = G__exec_statement(&r);
  if (G__returnstate == G__EXCEPTIONSTATE) {
    // The block stopped where it threw: the clauses follow its end.
    G__restorereadposition(block);
    G__fgetspace();
    G__fignorestream("}");
  }
  if (G__returnstate != G__EXCEPTIONSTATE) {
    if (G__returnstate == 1) *result = v;
    if (G__returnstate) return G__returnstate == 1 ? v : G__nullvalue;
    if (isJumpMark(v)) return v;
    while (nextIsCatch()) skipClause();
    return G__nullvalue;
  }
  // The thrown value looks for its handler among the clauses that follow.
  G__returnstate = 0;
  bool handled = false;
  G__value jump = G__nullvalue;  // a break, continue or goto that left the handler
  while (nextIsCatch()) {
    if (handled || G__returnstate || isJumpMark(jump)) {
      skipClause();
      continue;
    }
    char decl[G__LONGLINE];
    if (G__fgetstream_spaces(decl, sizeof decl, ")") != ')') return G__nullvalue;
    std::string d = trim(decl);
    bool any = d == "...";
    G__typedesc type;
    std::string name;
    if (!any) {
      if (!G__parsetypetext(d.c_str(), &type)) {
        size_t e = d.size();
        while (e > 0 && isNameChar(static_cast<unsigned char>(d[e - 1]))) --e;
        name = d.substr(e);
        if (!G__parsetypetext(d.substr(0, e).c_str(), &type)) {
          G__fprinterr(G__errstream, "Erreur: type inconnu dans catch(%s)", d.c_str());
          G__genericerror(nullptr);
          if (G__fgetspace() == '{') G__fignorestream("}");
          continue;
        }
      }
    }
    long offset = 0;
    if (!any && !catches(type, G__exceptionvalue, &offset)) {
      if (G__fgetspace() == '{') G__fignorestream("}");
      continue;
    }
    handled = true;
    const G__value thrown = G__exceptionvalue;
    // The handler's parameter lives in a scope of its own, which ends with the handler.
    struct HandlerScope {
      G__scopemark enclosing = G__openscope();
      bool open = true;
      void close() {
        if (open) G__closescope(enclosing);
        open = false;
      }
      ~HandlerScope() { close(); }
    } scope;
    if (!any && !bindCatchParameter(type, name, thrown, offset)) break;
    if (G__fgetspace() != '{') {
      G__syntaxerror("catch");
      break;
    }
    G__pushback('{');
    // The object now belongs to the handler: an exception thrown and caught inside the
    // handler leaves it alone; it ends with the handler, however the handler ends.
    const long handledstorage = exceptionStorage;
    exceptionStorage = 0;
    G__exceptionvalue = G__nullvalue;
    G__value hr = G__nullvalue;
    const G__value hv = G__exec_statement(&hr);
    if (G__returnstate == 1) *result = hv;
    if (G__returnstate == 0 && isJumpMark(hv)) jump = hv;
    scope.close();
    if (thrown.type == 'u' && handledstorage) {
      const int state = G__returnstate;
      const G__value flying = G__exceptionvalue;
      const long flyingstorage = exceptionStorage;
      G__returnstate = 0;
      G__destructobject(thrown.tagnum, handledstorage);
      G__freeblock(handledstorage);
      if (G__returnstate == 0) {
        G__returnstate = state;
        G__exceptionvalue = flying;
        exceptionStorage = flyingstorage;
      }
    }
  }
  if (!handled && G__returnstate == 0) G__returnstate = G__EXCEPTIONSTATE;  // on to an enclosing try
  if (G__returnstate) return G__returnstate == 1 ? *result : G__nullvalue;
  return jump;
}

int G__skipcatchclause() {
  skipClause();
  return 0;
}

void G__uncaughtexception() {
  const G__value& v = G__exceptionvalue;
  G__fprinterr(G__errstream, "Erreur: exception non interceptée de type %s",
               G__type2string(v.type, v.tagnum, v.typenum, v.type == 'u' ? 0 : v.obj.reftype.reftype, 0).c_str());
  const G__filecursor here = G__ifile;
  G__ifile.name = throwfile;
  G__ifile.line = throwline;
  G__genericerror(nullptr);
  G__ifile = here;
  G__returnstate = 0;
  dropException();
  G__returnstate = 4;
}

// ---- Operators on objects ---------------------------------------------------------------

G__value G__objectoperator(const G__value& object, const char* name, G__value* values, int count) {
  G__param args;
  args.paran = count;
  for (int k = 0; k < count; ++k) {
    args.para[k] = values[k];
    std::snprintf(args.parameter[k], G__ONELINE, "@");
  }
  G__value result = G__nullvalue;
  if (!G__callmember(&result, object.obj.i, object.tagnum, name, &args, true, object.isconst & 1)) {
    G__fprinterr(G__errstream, "Erreur: %s non defini pour %s", name, G__fulltagname(object.tagnum, 1).c_str());
    G__genericerror(nullptr);
    return G__nullvalue;
  }
  return result;
}

namespace {

// The one conversion operator of the class (or of a base) to a type that is not a class,
// by name; empty when it has none or more than one.
std::string builtinConversion(int tag) {
  std::string found;
  auto scan = [&found](int t) {
    for (G__functable* b = G__classes.memfunc[t]; b; b = b->next)
      for (int i = 0; i < b->funccount; ++i) {
        const char* name = b->name[i];
        if (!name || std::strncmp(name, "operator ", 9) != 0 || b->paramcount[i] != 0 || b->rettype[i] == 'u')
          continue;
        if (found.empty()) found = name;
        else if (found != name) return false;
      }
    return true;
  };
  if (!scan(tag)) return std::string();
  const G__baseclasstable* list = G__classes.baseclass[tag];
  for (int k = 0; k < list->count; ++k)
    if (!scan(list->basetagnum[k])) return std::string();
  return found;
}

// Whether a member function of that name of the class (or of the first base that has one)
// takes the arguments; true too when only a member template may, for the call to decide.
bool memberTakes(int tag, const char* name, G__param* args) {
  int owner = hasFunctionNamed(tag, name) ? tag : -1;
  const G__baseclasstable* list = G__classes.baseclass[tag];
  for (int k = 0; k < list->count && owner < 0; ++k)
    if (hasFunctionNamed(list->basetagnum[k], name)) owner = list->basetagnum[k];
  return owner < 0 || G__viablefunctions(name, args, G__classes.memfunc[owner]) > 0;
}

// A class operand of a built-in operator: the value of its conversion operator. True when
// the operand is not an object or was converted.
bool toBuiltinOperand(G__value* v) {
  if (v->type != 'u' || !isClassTag(v->tagnum)) return true;
  const std::string name = builtinConversion(v->tagnum);
  if (name.empty() || !v->obj.i) return false;
  G__param none;
  none.paran = 0;
  G__value converted = G__nullvalue;
  if (!G__callmember(&converted, v->obj.i, v->tagnum, name.c_str(), &none, true, v->isconst & 1) ||
      converted.type == 0 || G__returnstate)
    return false;
  *v = converted;
  return true;
}

}  // namespace

int G__callnonmemberoperator(G__value* result, const char* name, G__param* args) {
  std::vector<char> fname(name, name + std::strlen(name) + 1);
  if (G__runinterpretedfunction(result, fname.data(), args, G__namehash(name), &G__globalfuncs, 4, G__CALL_PLAIN))
    return 1;
  if (G__returnstate >= 2) return 0;
  // An operator function template ("template <class T> ostream& operator<<(ostream&, const Stack<T>&)").
  if (G__callfunctemplate(result, name, args)) return 1;
  if (G__returnstate >= 2) return 0;
  // Operator functions of the namespaces around the running code, of the operands'
  // classes, and of using directives.
  std::vector<int> scopes;
  for (int ns = G__namespacecontext(), guard = 0; ns >= 0 && guard < 64; ns = G__enclosingnamespace(ns), ++guard)
    scopes.push_back(ns);
  for (int k = args->paran - 1; k >= 0; --k)
    if (validTag(args->para[k].tagnum))
      for (int ns = G__enclosingnamespace(args->para[k].tagnum), guard = 0; ns >= 0 && guard < 64;
           ns = G__enclosingnamespace(ns), ++guard)
        scopes.push_back(ns);
  for (int k = 0; k < G__usingnamespacecount(); ++k)
    if (G__usingnamespace(k) >= 0) scopes.push_back(G__usingnamespace(k));
  for (size_t k = 0; k < scopes.size(); ++k) {
    if (std::find(scopes.begin(), scopes.begin() + static_cast<long>(k), scopes[k]) != scopes.begin() + static_cast<long>(k))
      continue;
    if (G__callnamespacefunction(result, scopes[k], name, args)) return 1;
    if (G__returnstate >= 2) return 0;
  }
  return 0;
}

bool G__arrowoperator(G__value* v) {
  for (int depth = 0; v->type == 'u' && isClassTag(v->tagnum) && v->obj.i; ++depth) {
    if (!hasFunctionNamed(v->tagnum, "operator->")) {
      bool inherited = false;
      const G__baseclasstable* list = G__classes.baseclass[v->tagnum];
      for (int k = 0; k < list->count && !inherited; ++k) inherited = hasFunctionNamed(list->basetagnum[k], "operator->");
      if (!inherited) return true;
    }
    if (depth >= 64) {
      G__genericerror("Erreur: operator-> sans fin");
      return false;
    }
    G__param none;
    none.paran = 0;
    G__value next = G__nullvalue;
    if (!G__callmember(&next, v->obj.i, v->tagnum, "operator->", &none, true, v->isconst & 1) || next.type == 0 ||
        G__returnstate)
      return false;
    *v = next;
  }
  return true;
}

bool G__tobuiltinvalue(G__value* v) { return toBuiltinOperand(v) && !(v->type == 'u' && isClassTag(v->tagnum)); }

G__value G__overloadoperator(int op, G__value left, G__value right) {
  const std::string name = std::string("operator") + G__operatorname(op);
  G__value result = G__nullvalue;
  G__param args;
  args.paran = 1;
  args.para[0] = right;
  std::snprintf(args.parameter[0], G__ONELINE, "@");
  const bool leftobject = left.type == 'u' && isClassTag(left.tagnum) && left.obj.i;
  if (leftobject && memberTakes(left.tagnum, name.c_str(), &args) && G__callmember(&result, left.obj.i, left.tagnum, name.c_str(), &args, true, left.isconst & 1))
    return result;
  args.paran = 2;
  args.para[0] = left;
  args.para[1] = right;
  std::snprintf(args.parameter[1], G__ONELINE, "@");
  if (G__callnonmemberoperator(&result, name.c_str(), &args)) return result;
  // No operator function: the built-in operator on the objects' conversions ("m + 1.5"
  // with an operator double()).
  G__value l = left, r = right;
  if (!G__returnstate && toBuiltinOperand(&l) && toBuiltinOperand(&r) && !(l.type == 'u' && isClassTag(l.tagnum)) &&
      !(r.type == 'u' && isClassTag(r.tagnum)))
    return G__evalbinaryop(l, op, r);
  if (G__returnstate) return G__nullvalue;
  if (leftobject)
    G__fprinterr(G__errstream, "Erreur: %s non defini pour %s", name.c_str(), G__fulltagname(left.tagnum, 1).c_str());
  else
    G__fprinterr(G__errstream, "Erreur: %s non defini", name.c_str());
  G__genericerror(nullptr);
  return G__nullvalue;
}

// ---- Pointers to members ----------------------------------------------------------------
// A pointer to a data member holds the member's offset in its class plus 1 (0 is the null
// pointer); a pointer to a member function holds the number of the function in a table of
// the functions whose address was taken (0 null), in 16 bytes as the host compiler's.

namespace {

std::vector<std::pair<G__functable*, int>>& memberFunctions() {
  static std::vector<std::pair<G__functable*, int>> table;
  return table;
}

long memberFunctionNumber(G__functable* t, int i) {
  auto& table = memberFunctions();
  for (size_t k = 0; k < table.size(); ++k)
    if (table[k].first == t && table[k].second == i) return static_cast<long>(k) + 1;
  table.emplace_back(t, i);
  return static_cast<long>(table.size());
}

// The data member at that offset of the class (its own, or of a base part): its slot.
G__vartable* memberAtOffset(int tag, long offset, int* index) {
  for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->name[i] && v->storage[i] != G__STATIC_STORAGE && v->address[i] == offset && !v->bitwidth[i]) {
        *index = i;
        return v;
      }
  const G__baseclasstable* bases = G__classes.baseclass[tag];
  for (int k = 0; k < bases->count; ++k)
    if (bases->property[k] & 1)
      if (G__vartable* v = memberAtOffset(bases->basetagnum[k], offset - bases->baseoffset[k], index)) return v;
  return nullptr;
}

bool memberPointerObject(const G__value& object, bool arrow, long* address) {
  const bool ok = arrow ? object.type == 'U' && object.obj.reftype.reftype == 0 : object.type == 'u';
  if (!ok || !isClassTag(object.tagnum)) {
    G__genericerror(arrow ? "Erreur: ->* sur une valeur qui n'est pas un pointeur d'objet"
                          : "Erreur: .* sur une valeur qui n'est pas un objet");
    return false;
  }
  *address = object.obj.i;
  if (!*address) {
    G__referenceerror(arrow ? "->*" : ".*");
    return false;
  }
  return true;
}

}  // namespace

bool G__memberpointerof(const char* text, size_t* used, G__value* result) {
  size_t p = 0;
  size_t last = std::string::npos;
  while (isNameStart(static_cast<unsigned char>(text[p]))) {
    while (isNameChar(static_cast<unsigned char>(text[p]))) ++p;
    if (text[p] == ':' && text[p + 1] == ':' && isNameStart(static_cast<unsigned char>(text[p + 2]))) {
      last = p;
      p += 2;
      continue;
    }
    break;
  }
  if (last == std::string::npos) return false;
  size_t after = p;
  while (text[after] == ' ' || text[after] == '\t') ++after;
  if (text[after] == '(' || text[after] == '[' || text[after] == '.' || (text[after] == '-' && text[after + 1] == '>'))
    return false;
  const std::string scope(text, last), member(text + last + 2, p - last - 2);
  const int tag = G__lookuptagname(scope.c_str(), 1);
  if (!isClassTag(tag)) return false;
  *result = G__nullvalue;
  result->tagnum = tag;
  result->typenum = -1;
  int index = 0;
  long offset = 0;
  if (G__vartable* v = G__findclassmember(tag, member.c_str(), &index, &offset)) {
    if (v->storage[index] == G__STATIC_STORAGE || isReferenceMember(v, index)) return false;
    result->type = 'j';
    result->obj.i = offset + v->address[index] + 1;
    *used = p;
    return true;
  }
  int owner = hasFunctionNamed(tag, member.c_str()) ? tag : -1;
  const G__baseclasstable* list = G__classes.baseclass[tag];
  for (int k = 0; k < list->count && owner < 0; ++k)
    if (hasFunctionNamed(list->basetagnum[k], member.c_str())) owner = list->basetagnum[k];
  G__functable* t = nullptr;
  int i = 0;
  if (owner < 0 || !findNamed(owner, member.c_str(), &t, &i) || t->isstatic[i]) return false;
  result->type = 'a';
  result->obj.i = memberFunctionNumber(t, i);
  *used = p;
  return true;
}

G__value G__memberpointerapply(const G__value& object, const G__value& pointer, bool arrow) {
  long address = 0;
  if (!memberPointerObject(object, arrow, &address)) return G__nullvalue;
  if ((pointer.type != 'j' && pointer.type != 'a') || !isClassTag(pointer.tagnum)) {
    G__genericerror("Erreur: .* ou ->* demande un pointeur sur membre");
    return G__nullvalue;
  }
  if (pointer.obj.i == 0) {
    G__genericerror("Erreur: pointeur sur membre nul");
    return G__nullvalue;
  }
  // The part of the pointer's class inside the object.
  const long part = G__baseoffset(object.tagnum, pointer.tagnum);
  if (part < 0) {
    G__fprinterr(G__errstream, "Erreur: pointeur sur membre de %s appliqué à un objet de %s", className(pointer.tagnum),
                 className(object.tagnum));
    G__genericerror(nullptr);
    return G__nullvalue;
  }
  address += part;
  if (pointer.type == 'a') {
    G__value bound = pointer;
    bound.ref = address;
    bound.obj.reftype.reftype = -1;  // bound to that object: only a call may follow
    return bound;
  }
  int index = 0;
  const long offset = pointer.obj.i - 1;
  G__vartable* v = memberAtOffset(pointer.tagnum, offset, &index);
  if (!v) {
    G__genericerror("Erreur: pointeur sur membre sans membre");
    return G__nullvalue;
  }
  G__value r = G__readstorage(v->type[index], v->reftype[index], address + offset);
  r.tagnum = v->tagnum[index];
  r.typenum = v->typenum[index];
  r.ref = address + offset;
  r.isconst = static_cast<char>((object.isconst & 1) | (v->constflags[index] & 1));
  return r;
}

int G__callboundmember(G__value* result, const G__value& bound, G__param* args) {
  *result = G__nullvalue;
  if (bound.type != 'a' || bound.obj.reftype.reftype != -1) return 0;
  const auto& table = memberFunctions();
  if (bound.obj.i < 1 || static_cast<size_t>(bound.obj.i) > table.size()) return 0;
  G__functable* t = table[static_cast<size_t>(bound.obj.i - 1)].first;
  int i = table[static_cast<size_t>(bound.obj.i - 1)].second;
  const int owner = t->tagnum;
  long self = bound.ref + G__baseoffset(bound.tagnum, owner, nullptr, false, bound.ref);
  dispatchVirtual(owner, &t, &i, &self);
  if (!t->entryref[i]->impl) {
    G__fprinterr(G__errstream, "Erreur: %s::%s() En-tête déclarée mais non définie", className(t->tagnum), t->name[i]);
    G__genericerror(nullptr);
    return 1;
  }
  runOn(result, t, i, self, args);
  return 1;
}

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

// ---- Conversion operators ---------------------------------------------------------------

G__value G__convertobject(const G__value& object, int letter, int reftype, int tagnum) {
  G__value result = G__nullvalue;
  if (object.type != 'u' || !isClassTag(object.tagnum) || !object.obj.i) return result;
  G__param none;
  std::string name = "operator " + G__type2string(letter, tagnum, -1, reftype, 0);
  if (G__callmember(&result, object.obj.i, object.tagnum, name.c_str(), &none, true)) return result;
  // "operator const char*()" for a char* wanted, and the class's one conversion otherwise.
  const std::string constname = "operator const " + G__type2string(letter, tagnum, -1, reftype, 0);
  if (G__hasmemberfunction(object.tagnum, constname.c_str()) &&
      G__callmember(&result, object.obj.i, object.tagnum, constname.c_str(), &none, true))
    return result;
  // A conversion whose name spells the type otherwise (a nested class by its short name,
  // a member typedef), found by its result type.
  {
    std::string bytype = conversionNamedByType(object.tagnum, letter, tagnum, reftype);
    const G__baseclasstable* list = G__classes.baseclass[object.tagnum];
    for (int k = 0; k < list->count && bytype.empty(); ++k)
      bytype = conversionNamedByType(list->basetagnum[k], letter, tagnum, reftype);
    if (!bytype.empty() && G__callmember(&result, object.obj.i, object.tagnum, bytype.c_str(), &none, true))
      return result;
  }
  if (tagnum < 0) {
    G__value v = object;
    if (G__tobuiltinvalue(&v)) return v;
    if (G__returnstate >= 2) return G__nullvalue;
  }
  // A conversion to another arithmetic type, then the usual conversion.
  static const char* const names[] = {"operator int", "operator bool", "operator long", "operator double",
                                      "operator char", "operator unsigned int", "operator float"};
  if (!G__isupperletter(letter))
    for (const char* n : names)
      if (G__callmember(&result, object.obj.i, object.tagnum, n, &none, true)) return result;
  G__fprinterr(G__errstream, "Erreur: pas de conversion de %s vers %s", className(object.tagnum),
               G__type2string(letter, tagnum, -1, reftype, 0).c_str());
  G__genericerror(nullptr);
  return G__nullvalue;
}

bool G__isclassobject(const G__value& v) { return v.type == 'u' && isClassTag(v.tagnum) && v.obj.i; }

bool G__hasmemberfunction(int tagnum, const char* name) {
  if (!isClassTag(tagnum)) return false;
  if (hasFunctionNamed(tagnum, name)) return true;
  const G__baseclasstable* list = G__classes.baseclass[tagnum];
  for (int k = 0; k < list->count; ++k)
    if (hasFunctionNamed(list->basetagnum[k], name)) return true;
  return false;
}

int G__classtruthvalue(const G__value& object) {
  G__value result = G__nullvalue;
  G__param none;
  // A conversion the class declares decides, as in C++; a stream's operator void* is true
  // while neither failbit nor badbit is set, so a read that met the end of the input but
  // still delivered its value (eofbit alone) leaves it true.
  static const char* const names[] = {"operator int", "operator bool", "operator long", "operator short",
                                      "operator char*", "operator const char*", "operator void*"};
  for (const char* n : names)
    if (G__callmember(&result, object.obj.i, object.tagnum, n, &none, true))
      return G__isfloatingvalue(result) ? G__double(result) != 0 : G__int(result) != 0;
  // A stream-like class without a conversion: true while fail() is false, else while
  // rdstate() is 0.
  if (G__callmember(&result, object.obj.i, object.tagnum, "fail", &none, true)) return G__int(result) == 0;
  if (G__callmember(&result, object.obj.i, object.tagnum, "rdstate", &none, true)) return G__int(result) == 0;
  G__genericerror("Limitation: flus d'entrée/sortie non supporté ici");
  return 0;
}
