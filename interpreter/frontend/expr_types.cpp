// Typing without evaluating: the type of an operand that is not computed (the arm of ?: not
// taken, the right side of a decided && or ||, the operand of sizeof), whether a text in
// parentheses is a type (a cast), and the size of a type named by its words.
#include "frontend/expr.h"

#include <cctype>
#include <string>
#include <vector>

#include "exec/functable.h"
#include "exec/objects.h"
#include "frontend/expr_internal.h"
#include "frontend/state.h"
#include "storage/arrayrows.h"
#include "storage/declare.h"
#include "storage/typewords.h"
#include "storage/varaccess.h"
#include "storage/variables.h"
#include "storage/templates.h"

using namespace expr_internal;

namespace expr_internal {

// ---- Types of operands that are not computed (the arm of ?: not taken, the right side of
// a decided && or ||): each gives a value of its type with no storage behind it, found
// without reading memory or calling anything.

G__value typeOnly(const G__value& v) {
  G__value r = v;
  r.obj.i = 0;
  if (G__isfloatingletter(v.type) && v.obj.reftype.reftype == 0 && v.type != 'n') r.obj.d = 0;
  r.obj.reftype.reftype = v.obj.reftype.reftype;
  r.ref = 0;
  return r;
}

G__value typedZero(int letter, int reftype, int tagnum, int typenum) {
  G__value v = G__nullvalue;
  v.type = letter;
  v.obj.i = 0;
  v.obj.reftype.reftype = reftype;
  v.tagnum = tagnum;
  v.typenum = typenum;
  return v;
}

// What *v or v[i] designates, from the pointer's type alone.
G__value derefTypeOnly(const G__value& v) {
  const bool pointer = G__isupperletter(v.type) && v.type != 'Z' && v.type != 'P' && v.type != 'T' && v.type != 'X';
  if (!pointer) return G__makeint('i', 0);
  if (!G__isrowpointervalue(v) && v.obj.reftype.reftype < 2 && v.type != 'U') {
    switch (v.type) {
      case 'B': case 'C': case 'D': case 'F': case 'G': case 'H': case 'I': case 'K': case 'L':
      case 'N': case 'R': case 'S':
        break;
      default:
        return G__makeint('i', 0);
    }
  }
  const int saved = G__compileonly;
  G__compileonly = 1;  // the dereference gives its type and reads nothing
  const G__value r = G__derefvalue(v);
  G__compileonly = saved;
  return typeOnly(r);
}

// The operand of unary -, + or ~ by type alone: integers below int are promoted.
G__value promotedTypeOnly(const G__value& v) {
  if (isArithmeticValue(v) && !G__isfloatingletter(v.type) && rankOf(v.type) == 1) return G__makeint('i', 0);
  return typeOnly(v);
}

// The member a chain names ("m", "in.tag", "grid[1]", "rows[0].tag") in an object, or in
// the object a pointer designates, from the classes alone. A chain ending on an array
// gives the pointer the array stands for, and *arraybytes the array's own size (0 when
// the chain ends on no array).
G__value memberTypeOnly(const G__value& v, const std::string& chain, bool arrow, long* arraybytes = nullptr) {
  if (arraybytes) *arraybytes = 0;
  G__value object = v;
  G__lvalue lv;
  const char* t = chain.c_str();
  size_t p = 0;
  for (;;) {
    const bool isobject = arrow ? object.type == 'U' && object.obj.reftype.reftype == 0 : object.type == 'u';
    if (!isobject || object.tagnum < 0) return G__makeint('i', 0);
    while (t[p] == ' ' || t[p] == '\t') ++p;
    const size_t name = p;
    while (isIdentChar(static_cast<unsigned char>(t[p]))) ++p;
    int index = 0;
    long offset = 0;
    G__vartable* table =
        G__findclassmember(object.tagnum, chain.substr(name, p - name).c_str(), &index, &offset, 0);
    if (!table) return G__makeint('i', 0);
    lv.letter = table->type[index];
    lv.reftype = table->reftype[index];
    lv.tagnum = table->tagnum[index];
    lv.typenum = table->typenum[index];
    lv.dims = table->dimcount[index] ? G__getbounds(table, index) : std::vector<int>();
    for (;;) {
      while (t[p] == ' ' || t[p] == '\t') ++p;
      if (t[p] != '[') break;
      // An index: one bound less, or what the pointer designates.
      const size_t close = G__groupend(t, p);
      if (!close) return G__makeint('i', 0);
      p = close;
      if (!lv.dims.empty()) {
        lv.dims.erase(lv.dims.begin());
        continue;
      }
      const G__value element = derefTypeOnly(typedZero(lv.letter, lv.reftype, lv.tagnum, lv.typenum));
      lv.letter = element.type;
      lv.reftype = element.obj.reftype.reftype;
      lv.tagnum = element.tagnum;
      lv.typenum = element.typenum;
    }
    // An array stands for a pointer to its first element.
    object = lv.dims.empty() ? typedZero(lv.letter, lv.reftype, lv.tagnum, lv.typenum) : typeOnly(G__decayarray(lv));
    if (t[p] == '.') {
      arrow = false;
      ++p;
    } else if (t[p] == '-' && t[p + 1] == '>') {
      arrow = true;
      p += 2;
    } else {
      break;
    }
  }
  if (arraybytes && !lv.dims.empty()) *arraybytes = G__sizeoflvalue(lv);
  return object;
}

}  // namespace expr_internal

namespace {

// The return type every function of that name in the tables shares: 1 with it in *out, 0
// when none has that name, -1 when they differ.
int sharedReturnType(const std::vector<G__functable*>& chains, const std::string& name, G__value* out) {
  bool seen = false;
  int letter = 0, reftype = 0, tagnum = -1, typenum = -1;
  for (G__functable* chain : chains)
    for (G__functable* t = chain; t; t = t->next)
      for (int i = 0; i < t->funccount; ++i) {
        if (!t->name[i] || name != t->name[i]) continue;
        const int l = t->rettype[i], r = G__paramlevel(t->retreftype[i]);
        if (seen && (l != letter || r != reftype || t->rettagnum[i] != tagnum)) return -1;
        seen = true;
        letter = l;
        reftype = r;
        tagnum = t->rettagnum[i];
        typenum = t->rettypenum[i];
      }
  if (!seen) return 0;
  if (letter == 'y' || letter == 0) return -1;
  *out = typedZero(letter, reftype, tagnum, typenum);
  return 1;
}

// The member function tables of a class and of its bases.
std::vector<G__functable*> memberTables(int tag) {
  std::vector<G__functable*> chains{G__classes.memfunc[tag]};
  if (const G__baseclasstable* bases = G__classes.baseclass[tag])
    for (int k = 0; k < bases->count; ++k) chains.push_back(G__classes.memfunc[bases->basetagnum[k]]);
  return chains;
}

}  // namespace

namespace expr_internal {

// The value of a call by name: the return type, when every function of that name (of the
// running member function's class first, then global ones) returns the same one; an int
// otherwise.
G__value callTypeOnly(const std::string& name) {
  // "T(args)": a conversion or a construction gives an object of that type.
  G__typedesc type;
  const int silent = G__errorsilent;
  G__errorsilent = 1;
  const bool named = G__parsetypetext(name.c_str(), &type);
  G__errorsilent = silent;
  if (named && type.letter) return typedZero(type.letter, type.reftype, type.tagnum, type.typenum);
  if (name.find(':') != std::string::npos) return G__makeint('i', 0);
  G__value r = G__makeint('i', 0);
  if (G__inmemberfunc && G__memberfunctag >= 0 && G__memberfunctag < G__classes.alltag) {
    const int found = sharedReturnType(memberTables(G__memberfunctag), name, &r);
    if (found) return found > 0 ? r : G__makeint('i', 0);
  }
  return sharedReturnType({&G__globalfuncs}, name, &r) > 0 ? r : G__makeint('i', 0);
}

// The value of a call to a member function by name on an object of the class (or through a
// pointer to one): its return type, when every function of that name in the class and its
// bases returns the same one; an int otherwise.
G__value memberCallTypeOnly(const G__value& v, const std::string& member, bool arrow) {
  const bool object = arrow ? v.type == 'U' && v.obj.reftype.reftype == 0 : v.type == 'u';
  G__value r = G__makeint('i', 0);
  if (!object || v.tagnum < 0 || v.tagnum >= G__classes.alltag || member.find(':') != std::string::npos) return r;
  return sharedReturnType(memberTables(v.tagnum), member, &r) > 0 ? r : G__makeint('i', 0);
}

// A value of a class type (not an enumeration): its operators are functions of the script.
bool isClassTyped(const G__value& v) {
  return v.type == 'u' && v.tagnum >= 0 && v.tagnum < G__classes.alltag && G__classes.type[v.tagnum] != 'e';
}

// The address of what a value designates, by type alone.
G__value addressTypeOnly(const G__value& v) {
  G__value r = typeOnly(v);
  if (G__isupperletter(v.type)) {
    r.obj.reftype.reftype = v.obj.reftype.reftype >= 2 ? v.obj.reftype.reftype + 1 : 2;
  } else {
    r.type = std::toupper(v.type);
    r.obj.reftype.reftype = 0;
  }
  return r;
}

// Only names, blanks, marks and "(*)" make a type text; its first name is no variable.
bool looksLikeTypeText(const std::string& t) {
  for (char ch : t)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == ' ' || ch == '*' || ch == '&' ||
          ch == '(' || ch == ')' || ch == ',' || ch == ':' || ch == '<' || ch == '>'))
      return false;
  size_t b = t.find_first_not_of(" ");
  if (b == std::string::npos || !isIdentStart(static_cast<unsigned char>(t[b]))) return false;  // "(int(*)(int))p"
  size_t e = b;
  for (;;) {
    while (e < t.size() && (std::isalnum(static_cast<unsigned char>(t[e])) || t[e] == '_')) ++e;
    // The type's name follows its cv-qualifiers: "(const Box<int> *)p".
    const std::string word = t.substr(b, e - b);
    const size_t next = t.find_first_not_of(" ", e);
    if ((word != "const" && word != "volatile") || next == std::string::npos ||
        !isIdentStart(static_cast<unsigned char>(t[next])))
      break;
    b = e = next;
  }
  const std::string first = t.substr(b, e - b);
  // The name with its qualifiers: "N::Box" of "(N::Box<int>*)p".
  size_t q = e;
  while (q + 2 < t.size() && t[q] == ':' && t[q + 1] == ':' && isIdentStart(static_cast<unsigned char>(t[q + 2]))) {
    q += 2;
    while (q < t.size() && (std::isalnum(static_cast<unsigned char>(t[q])) || t[q] == '_')) ++q;
  }
  const std::string qualified = t.substr(b, q - b);
  // "(A<int>*)p": angle brackets only as a template's arguments.
  if (t.find_first_of("<>") != std::string::npos && !G__istemplatename(qualified.c_str())) return false;
  int index = 0;
  return first.empty() || !G__searchvariable(first.c_str(), G__namehash(first.c_str()), &index);
}

}  // namespace expr_internal

int G__sizeoftypename(const char* text) {
  std::vector<std::string> words;
  int stars = 0;
  std::string w;
  for (const char* p = text;; ++p) {
    if (isIdentChar(static_cast<unsigned char>(*p))) {
      w.push_back(*p);
      continue;
    }
    if (!w.empty()) words.push_back(w);
    w.clear();
    if (*p == '*') ++stars;
    if (!*p) break;
  }
  G__typespec spec = G__typefromwords(words);
  if (!spec.letter) return -1;
  return stars ? static_cast<int>(sizeof(void*)) : G__sizeofletter(spec.letter);
}
