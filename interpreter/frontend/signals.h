// Signals. The interrupt key (SIGINT) only notes itself: the executor polls the note at
// the next statement and enters the debugger; at the debugger's prompt it ends the
// program. Floating-point and segmentation faults are reported in French with the file
// and line, then the process ends: a fault never returns into the faulting code.
#pragma once

#include <csignal>

// Installs the interrupt handler and the fault handlers as the count of -E options asks
// (none, one, two or more).
void G__installsignalhandlers();
void G__breakkey(int signal);
void G__fpehandler(int signal);
void G__segvhandler(int signal);
void G__caughtsignal(int signal);

// The fault guard (SIGSEGV, SIGBUS, SIGFPE) stays installed whatever a script does with
// signal(): the script's choice is kept aside. For a fault signal sent by raise() or kill,
// 1 when the script takes it (its handler is noted to run at the next poll, or it ignores
// the signal); a real fault always ends the run. Safe to call from a signal handler.
int G__scripttakessignal(int signal);

// Interrupts noted and not yet taken.
extern volatile std::sig_atomic_t G__interruptcount;
inline bool G__signalpending() { return G__interruptcount != 0; }
// Takes a noted interrupt at a statement boundary: step mode on (the executor then
// pauses), or an immediate pause while files are being loaded.
void G__pollinterrupt();
// A second interrupt while the first is still waiting for a statement boundary (the script
// runs a loop whose body reaches none): the debugger pauses at once.
void G__pollloopinterrupt();
// Script signal handlers noted and not yet run: set from the signal, cleared by the poll
// that runs them.
extern volatile std::sig_atomic_t G__scriptsignalpending;
// At each pass of an interpreted loop: the script's signal handlers run, and a second
// interrupt pauses.
void G__loopinterruptcheck();
// A read of a debugger command was interrupted: the program ends with code 1.
[[noreturn]] void G__handlesignalatprompt();
// True from an interrupt that paused the run until the pause reads a command: a pause whose
// input ends before any command was given ends the interrupted run as a failure.
bool G__interruptunanswered();
void G__interruptanswered();
