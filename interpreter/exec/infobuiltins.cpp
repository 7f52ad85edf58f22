// The information built-ins: scripts walk the class table, the variable tables and the
// function tables through G__get_classinfo, G__get_variableinfo and G__get_functioninfo.
// Texts come back in a temporary object of the script's class "G__string_buf", cut to its
// size; the iterator words are the script's own and are checked before each use.
#include "exec/infobuiltins.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "api/dictsetup.h"
#include "exec/clibrary.h"
#include "exec/functable.h"
#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/comments.h"
#include "storage/declare.h"
#include "frontend/expr.h"
#include "storage/tables.h"

namespace {

// Only the kinds 'c' and 's' pass; a tag outside the table is refused before the table is read, so
// callers may hand in a script's number unchecked.
bool classOrStruct(int tag) {
  return tag >= 0 && tag < G__classes.alltag && (G__classes.type[tag] == 'c' || G__classes.type[tag] == 's');
}

// Null when the argument is missing or G__checktext refuses it. The pointer leads into the
// script's own memory: nothing is copied here.
const char* textArgument(const G__param* args, int i) {
  if (i >= args->paran || G__checktext(G__int(args->para[i]), "G__get_info", i) < 0) return nullptr;
  return reinterpret_cast<const char*>(args->para[i].obj.i);
}

// A text result: a new temporary "G__string_buf" holding the text, cut to the class's
// size; 0 after a report when the script has no such class.
long stringBuffer(const std::string& text) {
  int tag = -1;
  // The first class of that name with a size above 0 is taken. The size test matters below, where
  // room - 1 would wrap around for a size of 0.
  for (int t = 0; t < G__classes.alltag; ++t)
    if (G__classes.name[t] && std::strcmp(G__classes.name[t], "G__string_buf") == 0 && G__classes.size[t] > 0) {
      tag = t;
      break;
    }
  if (tag < 0) {
    G__genericerror("Erreur: classe G__string_buf non déclarée");
    return 0;
  }
  const long address = G__newtempobject(tag);
  if (!address) return 0;
  const size_t room = static_cast<size_t>(G__classes.size[tag]);
  // One byte is kept for the closing zero: with a class of 256 bytes, a text of 300 characters is
  // cut to 255 and the zero goes to index 255.
  const size_t n = std::min(text.size(), room - 1);
  std::memcpy(reinterpret_cast<char*>(address), text.data(), n);
  reinterpret_cast<char*>(address)[n] = 0;
  return address;
}

// The comment recorded for a declaration of scope tagnum, for the "title" keys.
std::string commentText(const G__commentpos& pos, int tagnum) {
  char buf[G__COMMENTROOM];
  // The text is turned into a std::string on return, so it outlives the local buffer.
  return G__getcommenttext(buf, &pos, tagnum);
}

// Answers one key about a class. "next" comes before the tag check because a walk starts from -1,
// which is no class; for the other keys a tag that is no class or struct gives 0.
long classInfo(const char* key, long tag) {
  if (std::strcmp(key, "next") == 0) {
    // The search starts just after the tag given: -1 starts at 0, 4 starts at 5, and anything
    // below -1 also starts at 0. Classes nested in another (parent other than -1) are passed over.
    for (long t = tag < -1 ? 0 : tag + 1; t < G__classes.alltag; ++t)
      if (classOrStruct(static_cast<int>(t)) && G__classes.parent[t] == -1) return t;
    return -1;
  }
  if (!classOrStruct(static_cast<int>(tag))) return 0;
  const int t = static_cast<int>(tag);
  if (std::strcmp(key, "type") == 0) return 'u';
  if (std::strcmp(key, "size") == 0) return G__classes.size[t];
  if (std::strcmp(key, "baseclass") == 0) {
    const G__baseclasstable* bases = G__classes.baseclass[t];
    // A class without bases answers 0, not an empty text.
    if (!bases || bases->count == 0) return 0;
    // The list holds the indirect bases too: only the direct ones are named.
    std::string text;
    for (int i = 0; i < bases->count; ++i) {
      // Bit 0 of the property marks a direct base.
      if (!(bases->property[i] & 1)) continue;
      // The comma depends on the text so far, not on i, since the first entries of the list may
      // have been skipped as indirect.
      if (!text.empty()) text += ",";
      text += G__accessname(bases->baseaccess[i] & 7) + G__fulltagname(bases->basetagnum[i], 1);
    }
    return stringBuffer(text);
  }
  if (std::strcmp(key, "title") == 0) return stringBuffer(commentText(G__classes.comment[t], t));
  if (std::strcmp(key, "isabstract") == 0) return G__classes.isabstract[t];
  return 0;
}

// The iterator of a variable or function walk: two words of the script, a block pointer
// and an index. Each must be writable storage of the size its type says.
struct Iterator {
  // The block word must be a long, as it holds an address. Of index and index32 exactly one is set
  // once iterator() has succeeded, and the accessors rely on that.
  long* block = nullptr;
  long* index = nullptr;
  int* index32 = nullptr;
  long getindex() const { return index ? *index : *index32; }
  void setindex(long v) const {
    if (index) *index = v;
    else *index32 = static_cast<int>(v);
  }
};

// Fills *it from arguments 1 and 2, or reports and returns false with *it untouched. Demanding
// four arguments here is also what lets walk() read para[3] afterwards.
bool iterator(const char* name, const G__param* args, Iterator* it) {
  if (args->paran < 4) {
    G__paramcountwarning(name, 4, args->paran);
    return false;
  }
  const G__value& b = args->para[1];
  const G__value& i = args->para[2];
  const bool wideblock = b.type == 'L' || b.type == 'K' || (b.type == 'Y' && b.obj.i);
  // A void pointer counts as the address of a long, so it needs room for a whole long; only 'I'
  // and 'H' select the int form.
  const bool wideindex = i.type == 'L' || i.type == 'K' || i.type == 'Y';
  const bool intindex = i.type == 'I' || i.type == 'H';
  if (!wideblock || (!wideindex && !intindex) || G__writableroom(G__int(b)) < static_cast<long>(sizeof(long)) ||
      G__writableroom(G__int(i)) < static_cast<long>(wideindex ? sizeof(long) : sizeof(int))) {
    G__fprinterr(G__errstream, "Erreur: %s : les paramètres 2 et 3 doivent être des adresses de long", name);
    // The message has just been written with the function's name in it, so no text is passed here.
    G__genericerror(nullptr);
    return false;
  }
  it->block = reinterpret_cast<long*>(b.obj.i);
  if (wideindex) it->index = reinterpret_cast<long*>(i.obj.i);
  else it->index32 = reinterpret_cast<int*>(i.obj.i);
  return true;
}

// The first block of the chain asked for, after a compiled class's pending set-up.
G__vartable* firstVarBlock(long tag) {
  // -1 stands for the global scope; any other tag outside the class table gives null, which walk()
  // treats as an empty chain.
  if (tag == -1) return &G__globalvars;
  if (tag < 0 || tag >= G__classes.alltag) return nullptr;
  // The set-up must come before memvar is read, since it may be what fills the table.
  G__runmemvarsetup(static_cast<int>(tag));
  return G__classes.memvar[tag];
}

// The counterpart of firstVarBlock for functions, with the same meaning of tag and the same order
// of set-up and read.
G__functable* firstFuncBlock(long tag) {
  if (tag == -1) return &G__globalfuncs;
  if (tag < 0 || tag >= G__classes.alltag) return nullptr;
  G__runmemfuncsetup(static_cast<int>(tag));
  return G__classes.memfunc[tag];
}

// The block word as the script holds it, only when it is a block of that chain.
template <typename Block>
Block* blockOf(Block* first, long word) {
  // The script's word is only compared with the addresses of the chain and never followed, so a
  // stale or invented value ends as null instead of being read.
  for (Block* b = first; b; b = b->next)
    if (reinterpret_cast<long>(b) == word) return b;
  return nullptr;
}

// The null returned becomes the 0 that the "title" keys give for a global.
const char* titleOutsideClass() {
  G__genericerror("Erreur: titre pour membre de classe ou structure seulement");
  return nullptr;
}

// The common walk: "new", the range check and "next"; any other key is answered by item
// with the block and index. Block is G__vartable or G__functable.
template <typename Block, typename Count, typename Item>
long walk(const char* name, const G__param* args, Block* (*first)(long), Count count, Item item) {
  // The key and the iterator are checked before anything is written: when either is refused, the
  // script's two words keep their values.
  const char* key = textArgument(args, 0);
  Iterator it;
  if (!key || !iterator(name, args, &it)) return 0;
  const long tag = G__int(args->para[3]);
  Block* head = first(tag);
  if (std::strcmp(key, "new") == 0) {
    *it.block = reinterpret_cast<long>(head);
    // After "new" the iterator already stands on entry 0 of the first block, so a script reads
    // that entry before its first "next". An unknown scope stores a null block.
    it.setindex(0);
    return 0;
  }
  // The block is looked for in the chain of the tag given now, so an iterator begun on one class
  // is not accepted with the tag of another.
  Block* block = blockOf(head, *it.block);
  long index = it.getindex();
  // An iterator that designates no entry is reset to 0 and 0, and the answer is 0 whatever the
  // key. This also covers an empty first block, where index 0 is not below a count of 0.
  if (!block || index < 0 || index >= count(block)) {
    *it.block = 0;
    it.setindex(0);
    return 0;
  }
  if (std::strcmp(key, "next") == 0) {
    // Past the last entry the walk moves to the following block: with 3 entries, index 2 becomes
    // index 0 of the next block.
    if (++index >= count(block)) {
      block = block->next;
      index = 0;
    }
    // A following block that is missing or has no entries ends the walk: both words become 0 and
    // so does the result.
    const bool names = block && index < count(block);
    *it.block = names ? reinterpret_cast<long>(block) : 0;
    it.setindex(names ? index : 0);
    return names ? 1 : 0;
  }
  return item(key, block, static_cast<int>(index), tag);
}

// Answers a key for entry i, which walk() has already checked against the block's count. The name
// goes out through G__hosttext, the type and title as temporary buffers, and an unknown key gives
// 0.
long variableItem(const char* key, G__vartable* v, int i, long tag) {
  if (std::strcmp(key, "name") == 0) return v->name[i] ? G__hosttext(v->name[i]) : 0;
  if (std::strcmp(key, "type") == 0)
    return stringBuffer(G__type2string(v->type[i], v->tagnum[i], v->typenum[i], v->reftype[i], 0));
  if (std::strcmp(key, "offset") == 0) return v->address[i];
  if (std::strcmp(key, "title") == 0) {
    if (tag == -1) return reinterpret_cast<long>(titleOutsideClass());
    return stringBuffer(commentText(v->comment[i], static_cast<int>(tag)));
  }
  return 0;
}

long functionItem(const char* key, G__functable* f, int i, long tag) {
  if (std::strcmp(key, "name") == 0) return f->name[i] ? G__hosttext(f->name[i]) : 0;
  if (std::strcmp(key, "type") == 0)
    return stringBuffer(G__type2string(f->rettype[i], f->rettagnum[i], f->rettypenum[i], f->retreftype[i], 0));
  if (std::strcmp(key, "arglist") == 0) {
    std::string text;
    // A negative parameter count is taken as no parameters; "arglist" then gives an empty text,
    // not 0.
    const int count = f->paramcount[i] < 0 ? 0 : f->paramcount[i];
    for (int p = 0; p < count && p < G__MAXFUNCPARA; ++p) {
      if (p) text += ",";
      text += G__type2string(f->paramtype[i][p], f->paramtagnum[i][p], f->paramtypenum[i][p],
                             f->paramreftype[i][p], 0);
      // A default value is shown by a bare "=" after its type, without the value: the list for
      // (int, double = 1.5) ends in "=".
      if (f->paramdefault[i][p]) text += "=";
    }
    return stringBuffer(text);
  }
  if (std::strcmp(key, "title") == 0) {
    if (tag == -1) return reinterpret_cast<long>(titleOutsideClass());
    return stringBuffer(commentText(f->comment[i], static_cast<int>(tag)));
  }
  return 0;
}

// The seven words of the script's "type_info" object: its own class, the type letter,
// tag, typedef, pointer kind, size and const flags.
long typeIdentity(const char* textin) {
  const int infotag = G__lookuptagname("type_info", 1);
  // The object is written below as seven raw ints, so a script class smaller than that is refused
  // before anything is built.
  if (infotag < 0 || G__classes.size[infotag] < static_cast<int>(7 * sizeof(int))) {
    G__genericerror("Erreur: classe type_info non définie. <typeinfo.h> doit être incluse");
    return 0;
  }
  std::string text = textin;
  int stars = 0;
  bool reference = false;
  // Trailing stars, '&' and blanks are taken off first and counted apart: "int **" leaves "int"
  // with stars 2. What remains is tried as a type, then as an expression.
  while (!text.empty() && (text.back() == '*' || text.back() == '&' || text.back() == ' ')) {
    if (text.back() == '*') ++stars;
    if (text.back() == '&') reference = true;
    text.pop_back();
  }
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  int letter = 0, tag = -1, typenum = -1, levels = 0, isconst = 0;
  long size = -1;
  G__typedesc type;
  if (G__parsetypetext(text.c_str(), &type)) {
    letter = type.letter;
    tag = type.tagnum;
    typenum = type.typenum;
    isconst = type.isconst;
    // An upper-case letter is a pointer already, for instance through a typedef: a reftype of 2 or
    // more is its number of stars, a lower one means a single star. The stars taken off the text
    // are added later.
    levels = G__isupperletter(letter) ? (type.reftype >= 2 ? type.reftype : 1) : 0;
    if (tag >= 0 && G__classes.type[tag] == 'n') {
      G__genericerror("Erreur: impossible d'utiliser sizeof ici");
      letter = 0;
    }
  } else {
    const G__value v = G__evalexprtext(text.c_str());
    // The text is neither a type nor an expression with a value: no object is made.
    if (!v.type) return 0;
    letter = v.type;
    tag = v.tagnum;
    typenum = v.typenum;
    isconst = v.isconst;
    levels = G__isupperletter(letter) ? (v.obj.reftype.reftype >= 2 ? v.obj.reftype.reftype : 1) : 0;
    // A polymorphic object is of its whole object's class.
    if (letter == 'u' && tag >= 0) tag = G__dynamictag(tag, v.obj.i);
  }
  // The size is first worked out for the type without its stars. It stays -1 where none of the
  // cases applies, as for 'y'.
  const int base = G__lowerletter(letter);
  if (base == 'u' && tag >= 0) size = G__classes.size[tag];
  else if (base == 'i' && tag >= 0) size = sizeof(int);  // an enumeration
  else if (base && base != 'y' && base != 'e') size = G__sizeoftypetext(G__type2string(base, -1, -1, 0, 0).c_str());
  levels += stars;
  // Pointer kind: 0 for a plain value or one star, 1 for a reference, and the number of stars from
  // two up. For "int **" the levels are 2, the letter becomes 'I' and the kind 2.
  int kind = 0;
  if (reference) {
    kind = 1;
    if (levels) letter = G__upperletter(base);
  } else if (levels == 0) {
    letter = base;
  } else {
    letter = G__upperletter(base);
    kind = levels >= 2 ? levels : 0;
  }
  if (levels && !reference) size = sizeof(void*);
  const long address = G__newtempobject(infotag);
  if (!address) return 0;
  // The order is fixed: G__callinfobuiltin reads the first word back as the class of the result.
  const int words[7] = {infotag, letter, tag, typenum, kind, static_cast<int>(size), isconst};
  std::memcpy(reinterpret_cast<void*>(address), words, sizeof words);
  return address;
}

}  // namespace

long G__typeidobject(const char* text) { return typeIdentity(text); }

namespace {

// Name completion: the names that begin with the text's last word, after a "::", "." or
// "->" among the members of that class, else among every global name.
struct Completion {
  // The matches of the last search, kept between calls of G__search_next_member; next is the index
  // of the one to hand out.
  std::vector<std::string> names;
  size_t next = 0;
} completion;

std::vector<std::string> completions(const std::string& text) {
  std::vector<std::string> out;
  // The separator furthest to the right decides: in "a.b::c" the "::" at 3 wins over the '.' at 1,
  // leaving "c" to complete.
  const size_t dot = text.rfind('.'), arrow = text.rfind("->"), colons = text.rfind("::");
  size_t sep = std::string::npos, seplen = 0;
  for (const auto& [at, len] : {std::pair<size_t, size_t>{dot, 1}, {arrow, 2}, {colons, 2}})
    if (at != std::string::npos && (sep == std::string::npos || at > sep)) {
      sep = at;
      seplen = len;
    }
  // Entries without a name are passed over. An empty prefix matches every named entry, so "obj."
  // lists all the members.
  auto matches = [](const char* name, const std::string& prefix) {
    return name && *name && std::strncmp(name, prefix.c_str(), prefix.size()) == 0;
  };
  if (sep == std::string::npos) {
    if (text.empty()) return out;
    // Functions get a "(" after their name, variables and types do not. Names are gathered table
    // by table and duplicates are not removed.
    for (int i = 0; const char* n = G__clibraryname(i); ++i)
      if (matches(n, text)) out.push_back(std::string(n) + "(");
    for (G__functable* f = &G__globalfuncs; f; f = f->next)
      for (int i = 0; i < f->funccount; ++i)
        if (f->hash[i] && matches(f->name[i], text)) out.push_back(std::string(f->name[i]) + "(");
    for (G__vartable* v = &G__globalvars; v; v = v->next)
      for (int i = 0; i < v->count; ++i)
        if (v->hash[i] && matches(v->name[i], text)) out.push_back(v->name[i]);
    for (G__vartable* v = G__plocal; v; v = v->next)
      for (int i = 0; i < v->count; ++i)
        if (v->hash[i] && matches(v->name[i], text)) out.push_back(v->name[i]);
    for (int t = 0; t < G__classes.alltag; ++t)
      if (matches(G__classes.name[t], text)) out.push_back(G__classes.name[t]);
    for (int t = 0; t < G__typedefs.alltype; ++t)
      if (matches(G__typedefs.name[t], text)) out.push_back(G__typedefs.name[t]);
    return out;
  }
  // The head, separator included, is put back before each match, so a result replaces the whole
  // text: "obj.fo" can give "obj.foo(".
  const std::string prefix = text.substr(sep + seplen), head = text.substr(0, sep + seplen);
  const bool scoped = text.compare(sep, 2, "::") == 0;
  int scope = -1;
  if (scoped) {
    // Finds where the name just before the "::" starts: in "A::B::x" the last separator is at 4,
    // the one before it at 1, so from is 3 and "B" is looked up. The test of sep keeps sep - 1
    // from wrapping when the text begins with "::".
    size_t from = 0;
    for (const char* s : {".", "->", "::"}) {
      const size_t at = sep ? text.rfind(s, sep - 1) : std::string::npos;
      if (at != std::string::npos && at + std::strlen(s) > from) from = at + std::strlen(s);
    }
    scope = G__lookuptagname(text.substr(from, sep - from).c_str(), 0);
  } else {
    // Before "." or "->" stands an expression, whose value gives the class.
    const G__value v = G__evalexprtext(text.substr(0, sep).c_str());
    scope = v.tagnum;
  }
  if (scope < 0 || scope >= G__classes.alltag) return out;
  // Both set-ups run before the member chains are read, as for the iterator walks.
  G__runmemvarsetup(scope);
  G__runmemfuncsetup(scope);
  for (G__vartable* v = G__classes.memvar[scope]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->hash[i] && matches(v->name[i], prefix)) out.push_back(head + v->name[i]);
  for (G__functable* f = G__classes.memfunc[scope]; f; f = f->next)
    for (int i = 0; i < f->funccount; ++i)
      if (f->hash[i] && matches(f->name[i], prefix)) out.push_back(head + f->name[i] + "(");
  // The enclosing class is compared only after "::".
  for (int t = 0; t < G__classes.alltag; ++t)
    if ((!scoped || G__classes.parent[t] == scope) && matches(G__classes.name[t], prefix))
      out.push_back(head + G__classes.name[t]);
  for (int t = 0; t < G__typedefs.alltype; ++t)
    if ((!scoped || G__typedefs.parent[t] == scope) && matches(G__typedefs.name[t], prefix))
      out.push_back(head + G__typedefs.name[t]);
  return out;
}

}  // namespace

// Returns 1 as soon as the name is one of these functions, even when the arguments were refused
// and the result was left as the caller had it; 0 lets the caller look elsewhere.
int G__callinfobuiltin(G__value* result, const char* funcname, G__param* args) {
  if (std::strcmp(funcname, "G__get_classinfo") == 0) {
    if (args->paran != 2) {
      G__paramcountwarning(funcname, 2, args->paran);
      return 1;
    }
    const char* key = textArgument(args, 0);
    if (key) G__letint(result, 'l', classInfo(key, G__int(args->para[1])));
    return 1;
  }
  if (std::strcmp(funcname, "G__typeid") == 0) {
    if (args->paran != 1) {
      G__paramcountwarning(funcname, 1, args->paran);
      return 1;
    }
    const char* text = textArgument(args, 0);
    if (!text) return 1;
    const std::string kept = text;
    if (const long object = typeIdentity(kept.c_str())) {
      G__letint(result, 'u', object);
      // The first word of the object is the tag of type_info itself; with ref set below, the
      // result designates the temporary as an object of that class.
      result->tagnum = *reinterpret_cast<const int*>(object);
      result->typenum = -1;
      result->ref = object;
    }
    return 1;
  }
  if (std::strcmp(funcname, "G__search_next_member") == 0) {
    if (args->paran != 2) {
      G__paramcountwarning(funcname, 2, args->paran);
      return 1;
    }
    // A second argument of 0 starts a new search from the text; any other value goes on with the
    // kept list, and the text is then not looked at.
    if (G__int(args->para[1]) == 0) {
      const char* text = textArgument(args, 0);
      if (!text) return 1;
      completion.names = completions(text);
      completion.next = 0;
    }
    // Each match is a new text of the script's own heap (it may free it).
    if (completion.next < completion.names.size()) {
      const std::string& name = completion.names[completion.next++];
      const long text = G__allocblock(static_cast<long>(name.size()) + 1, G__BLOCK_HEAP);
      // When no block could be had, the script gets a null pointer, though this match has already
      // been passed.
      if (text) std::memcpy(reinterpret_cast<char*>(text), name.c_str(), name.size() + 1);
      G__letint(result, 'C', text);
    } else {
      // A null pointer tells the script that the list is finished. With the list emptied, further
      // calls give null again until a new search starts.
      completion.names.clear();
      G__letint(result, 'C', 0);
    }
    return 1;
  }
  if (std::strcmp(funcname, "G__get_variableinfo") == 0) {
    // The same walk serves variables and functions; only the chain, the count field and the
    // answers to the keys differ.
    const long r = walk(funcname, args, firstVarBlock, [](G__vartable* b) { return static_cast<long>(b->count); },
                        variableItem);
    G__letint(result, 'l', r);
    return 1;
  }
  if (std::strcmp(funcname, "G__get_functioninfo") == 0) {
    const long r = walk(funcname, args, firstFuncBlock,
                        [](G__functable* b) { return static_cast<long>(b->funccount); }, functionItem);
    G__letint(result, 'l', r);
    return 1;
  }
  return 0;
}
