// Texts that bound routines hand to scripts.
#include "api/binder.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "exec/functable.h"
#include "storage/blocks.h"

namespace G__bind {

bool hasCompiledGlobal(const char* name) {
  const int hash = G__namehash(name);
  for (G__functable* t = &G__globalfuncs; t; t = t->next)
    for (int i = 0; i < t->funccount; ++i)
      if (t->hash[i] == hash && t->name[i] && std::strcmp(t->name[i], name) == 0 && t->entryref[i] &&
          t->entryref[i]->filenum == -1 && t->entryref[i]->impl)
        return true;
  return false;
}

long scriptText(const char* text) {
  // One block per distinct text, kept for the rest of the run: a script may hold several
  // results of the same routine at once (two names in one printf) and keep them.
  if (!text) return 0;
  static std::unordered_map<std::string, long> kept;
  auto found = kept.find(text);
  if (found != kept.end() && G__liveblockat(found->second)) return found->second;
  const size_t length = std::strlen(text);
  const long block = G__allocblock(static_cast<long>(length) + 1, G__BLOCK_HOST);
  if (!block) return 0;
  std::memcpy(reinterpret_cast<void*>(block), text, length + 1);
  kept[text] = block;
  return block;
}

}  // namespace G__bind
