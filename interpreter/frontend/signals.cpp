// Fault signals. A fault never returns into the faulting code.
#include "frontend/signals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"

namespace {

[[noreturn]] void fatal(int signal, const char* message) {
  G__fprinterr(G__errstream, "signal(%d) ", signal);
  G__fprinterr(G__errstream, "%s", message);
  G__printlinenum();
  if (G__outstream) std::fflush(G__outstream);
  if (G__errstream) std::fflush(G__errstream);
  _exit(1);
}

}  // namespace

void G__fpehandler(int signal) { fatal(signal, "Erreur: Exception en virgule flottante"); }

void G__segvhandler(int signal) { fatal(signal, "Erreur de segmentation mémoire"); }

void G__caughtsignal(int signal) {
  G__fprinterr(G__errstream, "Erreur: //////////caught signal(%d)\n", signal);
  if (G__errstream) std::fflush(G__errstream);
  _exit(1);
}

void G__installsignalhandlers() {
  if (G__catchoptioncount == 0) {
    G__setsignalhandler(SIGFPE, G__fpehandler);
    G__setsignalhandler(SIGSEGV, G__segvhandler);
  } else if (G__catchoptioncount >= 2) {
    G__setsignalhandler(SIGFPE, G__caughtsignal);
    G__setsignalhandler(SIGSEGV, G__caughtsignal);
  }
}
