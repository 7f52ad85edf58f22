// The debugger: the derived debug condition, the pause with its prompt loop, the hooks of
// the character reader (end of file, break lines, source echo) and of the statement
// executor (the pause before a statement, step over, skip), break points, and the view
// of the debugger (the position and the frame that its commands look at).
#pragma once

#include <cstdio>
#include <string>

#include "frontend/signals.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "frontend/value.h"

struct G__vartable;

// The frame a command works in: locals, object, class, member-function flag.
struct G__debugcontext {
  G__vartable* local = nullptr;
  long structoffset = 0;
  int tagnum = -1;
  int inmemberfunc = 0;
};

// Debugger words that live beside the interpreter's state record.
struct G__debuggerstate {
  int tracealls = 0;          // trace every source ("T", "trace" without class)
  int steptraceflag = 0;      // the start-up's step-trace request
  int stopatreturn = 0;       // "e": stop when the running function returns
  int wholefunc = 0;          // "WHOLEFUNC": non-zero, functions are not compiled whole
  int stopdepth = -1;         // "e": the call depth at which to stop; -1 none
  int displaymode = 0;        // list the source lines at every pause
  int leavepause = 0;         // a command resumes execution
  int inputmode = 0;          // bit 0: statement mode
  int inputmodelock = 0;
  int initialised = 0;        // G__init_process_cmd ran
  int returnallowed = 0;      // the "r" command is expected
  G__value returnvalueslot{}; // the value "r" stores
  std::string lastcommand;    // the last command line of the prompt loop
  FILE* statementfile = nullptr;  // collects a statement block in braces
  G__filecursor viewcursor;   // the position the commands look at
  G__debugcontext viewcontext;
  long echofrom = 0;          // source characters before this position are not echoed again
  FILE* echostream = nullptr; // the input that position belongs to
  int* conditionstep = nullptr;   // step over asked at a control statement's header
  int stepdepth = -1;         // after a step over: calls deeper than this do not pause
  FILE* lookaheadstream = nullptr;  // where a look-ahead gave its text back (echoed already)
  long lookaheadat = -1;
};
extern G__debuggerstate G__dbg;

int G__setdebugcond();
// Trace and break as the class's flags ask (the debugger's "trace" and "break" with class
// names), for the member functions of tagnum (-1: outside any class); flag: the pause
// condition is recomputed too.
int G__setclassdebugcond(int tagnum, int flag);
int G__pause();
// The pause of an error that stops the run (a failed assertion, a call nested too deep).
// The prompt opens only when its commands come from a terminal or a replay file: standard
// input from a file or a pipe is the program's data, not commands, so the run then ends
// there as a failed run (the host program of an embedded interpreter gets return state 4).
int G__pauseonerror();
// False while a pause is being entered (before it reads its first command): an error there
// does not pause again.
bool G__errorpauseallowed();
int G__init_process_cmd();
int G__process_cmd(const char* line, char* prompt, int* depth, int* err, G__value* result);

// Executor hooks. G__echostatementstart marks the start of a statement for the echo;
// G__statementpause runs before a statement whose first character c was just read: it
// polls the interrupt key and pauses when the debug condition asks. Its guard, kept for
// the statement, undoes a skip and resumes stepping after a step over. Result above 1:
// the statement and its block are abandoned.
struct G__statementguard {
  int stepover = 0;   // the statement runs without pauses; stepping resumes after it
  int skipped = 0;    // the statement is read without running
  int savedskip = 0;
  G__statementguard() = default;
  G__statementguard(const G__statementguard&) = delete;
  G__statementguard& operator=(const G__statementguard&) = delete;
  ~G__statementguard();
};
inline bool G__statementhookwanted() {
  return G__debugmode || G__signalpending() || G__scriptsignalpending || G__dbg.stopdepth >= 0;
}
void G__echostatementstart();
// A look-ahead (the search for "else") gave its text back: the statement that starts
// there was echoed already and is not echoed twice.
void G__lookaheadundone();
int G__statementpause(int c, G__statementguard* guard);
void G__forcestep(int* mark);
// A step over asked at the header of if, while, for or switch covers its condition only:
// the control statement takes the request when it starts and stepping resumes once the
// condition has been evaluated, so the statements of its body pause again.
int* G__takeconditionstep();
void G__conditionevaluated(int* step);

void G__eofreached();
void G__breakatline();
// A function is entered on its header line, which the reader does not cross: a break point
// or one-shot stop there stops at the function's first statement (a function written on
// one line has no other).
void G__breakatentry(int fileindex, int line);
void G__echosourcechar(int c);
void G__decechoskip();
void G__storelasterror();
void G__p2f_void_void(void (*routine)());
int G__setbreakpoint(const char* linetext, const char* filetext);
// Resolves a location text against the view: file number, line, grade (0 not found,
// 1 clamped, 2 exact). With body set, a function names the first line of its body.
int G__locateline(const char* text, int* filenum, int* line, bool body = false);

// Installs the view context as the current one and gives back the real one, which the
// caller keeps and puts back: a command may pause again inside (a break point in a called
// function), and the nested pause has a real context of its own.
G__debugcontext G__installviewcontext();
void G__restorerealcontext(const G__debugcontext& real);
// The base name of a file as the position line shows it: after its last '/' or '\'.
std::string G__positionname(const std::string& name);
