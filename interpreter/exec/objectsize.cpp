// Sizes of known storage, from the block registry.
#include "exec/objectsize.h"

#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "storage/blocks.h"

long G__writablesize(long address) {
  const long room = G__writableroom(address);
  return room < 0 ? 0 : room;
}

int G__checkwritesize(const char* name, int index, long address, long needed) {
  // The count is the library's size_t: a negative value is a huge size, never room enough.
  const unsigned long want = static_cast<unsigned long>(needed);
  if (want == 0) return 0;
  const long room = G__writableroom(address);
  if (room >= 0 && static_cast<unsigned long>(room) >= want) return 0;
  if (room < 0) {
    const G__memblock* b = G__findblock(address);
    if (b && b->live && (b->kind == G__BLOCK_LITERAL || b->kind == G__BLOCK_HOST))
      G__fprinterr(G__errstream, "Erreur: %s param[%d] : écriture dans un objet constant", name, index);
    else if (b && !b->live)
      G__fprinterr(G__errstream, "Erreur: %s param[%d] : bloc déjà libéré", name, index);
    else
      G__fprinterr(G__errstream, "Erreur: %s param[%d] : écriture hors de tout objet", name, index);
  } else {
    G__fprinterr(G__errstream, "Erreur: %s param[%d] : %lu octets écrits dans un objet de %ld octets", name, index,
                 want, room);
  }
  G__genericerror(nullptr);
  return 1;
}
