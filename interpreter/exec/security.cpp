// Security levels and the violation reporter.
#include "exec/security.h"

#include <cstdlib>
#include <cstring>

#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"

namespace {

constexpr int kLockBit = 0x10000000;  // the level can no longer be changed
constexpr int kGrowBit = 0x20000000;  // a new level is added to the mask

// The bits the reporter names, in the order it names them, with their class: 1 the
// violation can be undone by rolling the dictionary back, 2 it ends the run.
const struct {
  long bit;
  const char* message;
  int kind;
} kViolations[] = {
    {0x8, "Assignment to pointer from different type protected", 1},
    {0x10, "Pointeur protégé", 1},
    {0x20, "Transtypage de pointeur protégé", 1},
    {0x40, "goto interdit ici", 1},
    {0x100, "Ibexe de tableau de pointeur interdit ici", 1},
    {0x1000, "Transtypage protégé", 1},
    {0x100000, "Affectation de mémoire protégée", 1},
    {0x10000, "Pointeur de fichier interdit", 1},
    {0x20000, "Impossible de créer un pointeur", 2},
    {0x80000, "Impossible d'affecter par un pointeur", 1},
    {0x40000, "Impossible de référencer par un pointeur", 1},
    {0x200000, "Impossible d'utiliser un pointeur de fichier", 2},
};

void lockedWarning() {
  G__fprinterr(G__errstream, "Attention Niveau de sécurité verrouillé.");
  if (G__loglevel > 1) G__printlinenum();
  else G__fprinterr(G__errstream, "\n");
}

}  // namespace

int G__parsesecuritylevel(const char* text) {
  if (!text || !*text) {
    G__fprinterr(G__errstream, "Erreur: Code de sécurité inconnu %s", text ? text : "");
    G__genericerror(nullptr);
    return G__securitymask;
  }
  int result;
  if (text[0] >= '0' && text[0] <= '9') {
    result = static_cast<int>(G__int(G__evalexprtext(text)));
  } else {
    static const int masks[] = {7, 255, 4095, 0xFFFF, 0xFFFFF, 0xFFFFFF, 0xFFFFFF};
    const char last = text[std::strlen(text) - 1];
    if (last < '0' || last > '6') {
      G__fprinterr(G__errstream, "Erreur: Code de sécurité inconnu %s", text);
      G__genericerror(nullptr);
      return G__securitymask;
    }
    if (last > '3' && G__loglevel > 1)
      G__fprinterr(G__errstream, "Attention niveau de sécutité %d expérimental, Haut risque\n", last - '0');
    result = masks[last - '0'];
  }
  if ((G__securitymask & kLockBit) && result != G__securitymask) {
    lockedWarning();
    return G__securitymask;
  }
  if (G__securitymask & kGrowBit) {
    if ((result | G__securitymask) != G__securitymask) lockedWarning();
    result |= G__securitymask;
  }
  // A level set while a file is read becomes that file's own, locked for the rest of it:
  // its functions run under it.
  const int f = G__ifile.fileindex;
  if (G__loadingpass && f >= 0 && f < G__nfile) {
    G__srcfileentry& e = G__srcfile[f];
    if (!(e.securitymask & kLockBit) || (e.securitymask & ~kLockBit) == result)
      e.securitymask = result | kLockBit;
    else if (G__loglevel > 1)
      lockedWarning();
  }
  return result;
}

int G__reportsecurityviolation(long bits) {
  if (bits == 0x7FFFFFFF) {
    G__securityerror |= 2;
    G__returnstate = 4;
    return 1;
  }
  if (bits & (4 | 0x400000)) return 1;
  if (bits & 2) {
    G__genericerror("Limitation: Statement too long");
    G__securityerror |= 2;
    G__returnstate = 4;
  }
  if (bits & 1) {
    G__genericerror("Function nesting too deep");
    G__securityerror |= 2;
    G__returnstate = 4;
  }
  // The mode line introduces the violations named below (or the pause of bit 0x40000000).
  long named = 0x40000000;
  for (const auto& v : kViolations) named |= v.bit;
  if (bits & named)
    G__fprinterr(G__errstream, "Security mode 0x%lx:0x%lx ", static_cast<long>(G__securitymask), bits);
  for (const auto& v : kViolations) {
    if (!(bits & v.bit)) continue;
    G__genericerror(v.message);
    G__securityerror |= v.kind;
  }
  return 1;
}

bool G__securityrefuses(long bit) { return (G__securitymask & bit) && G__reportsecurityviolation(bit); }
