// The information built-ins: scripts walk the class table, the variable tables and the
// function tables through G__get_classinfo, G__get_variableinfo and G__get_functioninfo.
// Texts come back in a temporary object of the script's class "G__string_buf", cut to its
// size; the iterator words are the script's own and are checked before each use.
#include "exec/infobuiltins.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "api/dictsetup.h"
#include "exec/functable.h"
#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/tables.h"

namespace {

bool classOrStruct(int tag) {
  return tag >= 0 && tag < G__classes.alltag && (G__classes.type[tag] == 'c' || G__classes.type[tag] == 's');
}

const char* textArgument(const G__param* args, int i) {
  if (i >= args->paran || G__checktext(G__int(args->para[i]), "G__get_info", i) < 0) return nullptr;
  return reinterpret_cast<const char*>(args->para[i].obj.i);
}

// A text result: a new temporary "G__string_buf" holding the text, cut to the class's
// size; 0 after a report when the script has no such class.
long stringBuffer(const std::string& text) {
  int tag = -1;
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
  const size_t n = std::min(text.size(), room - 1);
  std::memcpy(reinterpret_cast<char*>(address), text.data(), n);
  reinterpret_cast<char*>(address)[n] = 0;
  return address;
}

// The comment recorded for a declaration, for the "title" keys: a text given by a
// dictionary, or the rest of the declaration's line in its source.
std::string commentText(const G__commentpos& pos, int tagnum) {
  if (pos.filenum == -1) return std::string();
  if (pos.filenum == -2) return pos.filepos ? reinterpret_cast<const char*>(pos.filepos) : "";
  (void)tagnum;
  return std::string();
}

long classInfo(const char* key, long tag) {
  if (std::strcmp(key, "next") == 0) {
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
    if (!bases || bases->count == 0) return 0;
    // The list holds the indirect bases too: only the direct ones are named.
    std::string text;
    for (int i = 0; i < bases->count; ++i) {
      if (!(bases->property[i] & 1)) continue;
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
  long* block = nullptr;
  long* index = nullptr;
  int* index32 = nullptr;
  long getindex() const { return index ? *index : *index32; }
  void setindex(long v) const {
    if (index) *index = v;
    else *index32 = static_cast<int>(v);
  }
};

bool iterator(const char* name, const G__param* args, Iterator* it) {
  if (args->paran < 4) {
    G__paramcountwarning(name, 4, args->paran);
    return false;
  }
  const G__value& b = args->para[1];
  const G__value& i = args->para[2];
  const bool wideblock = b.type == 'L' || b.type == 'K' || (b.type == 'Y' && b.obj.i);
  const bool wideindex = i.type == 'L' || i.type == 'K' || i.type == 'Y';
  const bool intindex = i.type == 'I' || i.type == 'H';
  if (!wideblock || (!wideindex && !intindex) || G__writableroom(G__int(b)) < static_cast<long>(sizeof(long)) ||
      G__writableroom(G__int(i)) < static_cast<long>(wideindex ? sizeof(long) : sizeof(int))) {
    G__fprinterr(G__errstream, "Erreur: %s : les paramètres 2 et 3 doivent être des adresses de long", name);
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
  if (tag == -1) return &G__globalvars;
  if (tag < 0 || tag >= G__classes.alltag) return nullptr;
  G__runmemvarsetup(static_cast<int>(tag));
  return G__classes.memvar[tag];
}

G__functable* firstFuncBlock(long tag) {
  if (tag == -1) return &G__globalfuncs;
  if (tag < 0 || tag >= G__classes.alltag) return nullptr;
  G__runmemfuncsetup(static_cast<int>(tag));
  return G__classes.memfunc[tag];
}

// The block word as the script holds it, only when it is a block of that chain.
template <typename Block>
Block* blockOf(Block* first, long word) {
  for (Block* b = first; b; b = b->next)
    if (reinterpret_cast<long>(b) == word) return b;
  return nullptr;
}

const char* titleOutsideClass() {
  G__genericerror("Erreur: titre pour membre de classe ou structure seulement");
  return nullptr;
}

// The common walk: "new", the range check and "next"; any other key is answered by item
// with the block and index. Block is G__vartable or G__functable.
template <typename Block, typename Count, typename Item>
long walk(const char* name, const G__param* args, Block* (*first)(long), Count count, Item item) {
  const char* key = textArgument(args, 0);
  Iterator it;
  if (!key || !iterator(name, args, &it)) return 0;
  const long tag = G__int(args->para[3]);
  Block* head = first(tag);
  if (std::strcmp(key, "new") == 0) {
    *it.block = reinterpret_cast<long>(head);
    it.setindex(0);
    return 0;
  }
  Block* block = blockOf(head, *it.block);
  long index = it.getindex();
  if (!block || index < 0 || index >= count(block)) {
    *it.block = 0;
    it.setindex(0);
    return 0;
  }
  if (std::strcmp(key, "next") == 0) {
    if (++index >= count(block)) {
      block = block->next;
      index = 0;
    }
    const bool names = block && index < count(block);
    *it.block = names ? reinterpret_cast<long>(block) : 0;
    it.setindex(names ? index : 0);
    return names ? 1 : 0;
  }
  return item(key, block, static_cast<int>(index), tag);
}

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
    const int count = f->paramcount[i] < 0 ? 0 : f->paramcount[i];
    for (int p = 0; p < count && p < G__MAXFUNCPARA; ++p) {
      if (p) text += ",";
      text += G__type2string(f->paramtype[i][p], f->paramtagnum[i][p], f->paramtypenum[i][p],
                             f->paramreftype[i][p], 0);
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

}  // namespace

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
  if (std::strcmp(funcname, "G__get_variableinfo") == 0) {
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
