// Signals. Handlers only note what happened or end the process.
#include "frontend/signals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "exec/debugger.h"
#include "exec/scriptutil.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/endsession.h"
#include "frontend/listing.h"
#include "frontend/state.h"

volatile std::sig_atomic_t G__interruptcount = 0;
volatile std::sig_atomic_t G__scriptsignalpending = 0;

namespace {

[[noreturn]] void fatal(int signal, const char* message) {
  // A fault inside the report takes the default action.
  static volatile std::sig_atomic_t reporting = 0;
  if (reporting) {
    std::signal(signal, SIG_DFL);
    raise(signal);
    _exit(128 + signal);
  }
  reporting = 1;
  FILE* err = G__errstream ? G__errstream : stderr;
  G__closeconsoleline(err);
  G__fprinterr(err, "signal(%d) ", signal);
  G__fprinterr(err, "%s", message);
  G__printlinenum();
  if (G__outstream) std::fflush(G__outstream);
  std::fflush(err);
  _exit(1);
}

void install(int signal, void (*handler)(int), int flags) {
  if (G__signalmask) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// The fault guard: a fault signal that the script takes (sent by raise or kill, never a
// real fault) returns; anything else is reported by the handler the -E options chose.
void (*guardreport[NSIG])(int) = {};

void faultGuard(int signal, siginfo_t* info, void*) {
  if (info && info->si_code <= 0 && G__scripttakessignal(signal)) return;
  if (signal > 0 && signal < NSIG && guardreport[signal]) guardreport[signal](signal);
  std::signal(signal, SIG_DFL);
}

void installGuard(int signal, void (*report)(int)) {
  if (G__signalmask) return;
  guardreport[signal] = report;
  struct sigaction action {};
  action.sa_sigaction = faultGuard;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void G__breakkey(int) {
  G__listcontinue = 0;
  G__interruptcount = G__interruptcount + 1;
}

void G__fpehandler(int signal) { fatal(signal, "Erreur: Exception en virgule flottante"); }

void G__segvhandler(int signal) { fatal(signal, "Erreur de segmentation mémoire"); }

void G__caughtsignal(int signal) {
  G__fprinterr(G__errstream, "Erreur: //////////caught signal(%d)\n", signal);
  if (G__errstream) std::fflush(G__errstream);
  _exit(1);
}

void G__installsignalhandlers() {
  // No restart: an interrupt must end a blocked read of a debugger command.
  install(SIGINT, G__breakkey, 0);
  // A fault inside the fault report takes the default action.
  if (G__catchoptioncount == 0) {
    installGuard(SIGFPE, G__fpehandler);
    installGuard(SIGSEGV, G__segvhandler);
    installGuard(SIGBUS, G__segvhandler);
  } else if (G__catchoptioncount >= 2) {
    installGuard(SIGFPE, G__caughtsignal);
    installGuard(SIGSEGV, G__caughtsignal);
    installGuard(SIGBUS, G__caughtsignal);
  }
}

namespace {
bool unansweredInterrupt = false;
}  // namespace

bool G__interruptunanswered() { return unansweredInterrupt; }
void G__interruptanswered() { unansweredInterrupt = false; }

void G__pollinterrupt() {
  if (!G__interruptcount) return;
  G__interruptcount = 0;
  unansweredInterrupt = true;
  G__echomask = 0;
  if (G__loadingpass) {
    G__fprinterr(G__errstream, "\n!!! Pause at prerun. signal(%d)\n", SIGINT);
    G__pause();
    return;
  }
  G__stepflag = 1;
  G__setdebugcond();
}

void G__loopinterruptcheck() {
  if (G__scriptsignalpending) G__pollsignals();
  if (G__interruptcount >= 2) G__pollloopinterrupt();
}

void G__pollloopinterrupt() {
  G__interruptcount = 0;
  unansweredInterrupt = true;
  G__fprinterr(G__errstream, "\n!Break dans un bloc compilé. signal(%d)\n", SIGINT);
  G__pause();
  if (G__returnstate > 1) G__fprinterr(G__errstream, "! break ignoré\n! Utiliser qqq pour fin immediate\n");
}

void G__handlesignalatprompt() {
  G__interruptcount = 0;
  G__fprintf(G__outstream, "\n!!! Process killed by interrupt. signal(%d)\n", SIGINT);
  G__exitsession(1);
}
