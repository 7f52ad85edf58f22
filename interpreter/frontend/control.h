// Control statements (if, switch with its labels, for, while, do, break, continue, return,
// goto) run by re-reading the current input, with the loop-compilation points in place: the
// break list of pending jumps and the emission hooks, which do nothing while no bytecode
// compilation is open.
#pragma once

#include <string>
#include <vector>

#include "frontend/reader_position.h"
#include "frontend/value.h"

// A goto into a nested statement and a switch reaching its label read the statements with
// the skip flag raised and G__seekmode set; the executor clears both at the label, and each
// control statement met on the way carries on from there as if it had been entered
// normally (a loop tests its condition again, an if skips its else branch).
// G__gotolabel (state) is the label a goto is looking for.

// Each runs the statement from just after its opening word ("if", "switch", "for", "while":
// the '(' already read; "do": nothing more read). Under G__skipexec they only read past it.
G__value G__ifstatement(G__value* result);
G__value G__switchstatement(G__value* result);
G__value G__whilestatement(G__value* result);
G__value G__forstatement(G__value* result);
G__value G__dostatement(G__value* result);
// Evaluates a return expression (empty: none) and sets the return state.
G__value G__returnstatement(G__value* result, const char* expression);
// Looks for "label:" in the block that starts at the given position with the given depth
// (0: one statement, 1: just after the '{'); the depth where it stands, 0 when not found.
// The input is left where it was; the label stays for the seek that follows. When asked,
// also gives the position just after the label and, for each '{' read from the start that
// is still open at the label, the position just after it (outermost first).
int G__searchgotolabel(const char* label, const G__readposition& start, int startdepth,
                       G__readposition* after = nullptr, std::vector<G__readposition>* blocks = nullptr);

// Checks how a function body ended (last: the executor's value for the body): a goto whose
// label was not found, or a break or continue outside any loop or switch, is reported.
void G__checkbodyend(const G__value& last, const char* funcname);

// Marker tests on values returned by the executor.
bool G__isbreakmark(const G__value& v);
// Whether an if or while condition declares a variable ("B* p = f()").
bool G__conditiondeclares(const std::string& condition);
bool G__iscontinuemark(const G__value& v);
bool G__isgotomark(const G__value& v);

// ---- Loop compilation ---------------------------------------------------------------
// Pending jump operands of compiled breaks (kind 1) and continues (kind 0), newest first.
struct G__breakentry {
  int operand;
  int kind;
};
using G__breaklist = std::vector<G__breakentry>;
G__breaklist G__takebreaklist();
void G__addbreakentry(int operand, int kind);
void G__discardbreaklist(G__breaklist saved);
void G__patchbreaklist(int breaktarget, int continuetarget, G__breaklist saved);

// Emission hooks of the executor and the evaluator. Each does nothing and answers -1 while
// no compilation is open; an emitted jump answers the index of its open operand.
bool G__loopcompileavailable();  // a loop may open a compilation
void G__emitlinemarker();
int G__emitjump(int opcode, int target);  // JMP, CNDJMP, CND1JMP
void G__setjumptarget(int operand, int target);
void G__emitreturnend();                  // RETURN at the current index, index kept
void G__emitreturnfunc(int hasvalue);     // RTN_FUNC
void G__emitpushcopy();                   // PUSHCPY
void G__emitbinaryop(int op);             // OP2_OPTIMIZED / OP2
void G__addbytecodegoto(const char* label);
void G__addbytecodelabel(const char* label);
