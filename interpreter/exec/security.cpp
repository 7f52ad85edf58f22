// Security levels and the violation reporter.
#include "exec/security.h"

#include <cstdlib>
#include <cstring>

#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/state.h"

int G__parsesecuritylevel(const char* text) {
  if (!text || !*text) return G__securitymask;
  if (text[0] >= '0' && text[0] <= '9') return static_cast<int>(G__int(G__getexpr(text)));
  static const int masks[] = {7, 255, 4095, 0xFFFF, 0xFFFFF, 0xFFFFFF, 0xFFFFFF};
  const char last = text[std::strlen(text) - 1];
  if (last < '0' || last > '6') {
    G__fprinterr(G__errstream, "Erreur: Code de sécurité inconnu %s", text);
    G__genericerror(nullptr);
    return G__securitymask;
  }
  if (last > '3' && G__loglevel > 1)
    G__fprinterr(G__errstream, "Attention niveau de sécutité %d expérimental, Haut risque\n", last - '0');
  return masks[last - '0'];
}

int G__reportsecurityviolation(long bits) {
  if (bits == 0x7FFFFFFF) {
    G__securityerror = 2;
    G__returnstate = 4;
    return 1;
  }
  if (bits == 4 || bits == 0x400000) return 1;
  if (bits & 2) {
    G__genericerror("Limitation: Statement too long");
    G__securityerror = 2;
    G__returnstate = 4;
  }
  if (bits & 1) {
    G__genericerror("Function nesting too deep");
    G__securityerror = 2;
    G__returnstate = 4;
  }
  if (bits & 0x40000000) {
    G__fprinterr(G__errstream, "Security mode 0x%lx:0x%lx ", static_cast<long>(G__securitymask), bits);
  }
  return 1;
}
