// Loop compilation: after its first pass has been interpreted, a for or while loop is read
// once more and translated into code for a small typed stack machine, which then runs the
// remaining passes without reading the source again.
//
// The translation works statement by statement. A statement or condition whose expression
// the compiler handles (integer and double scalars and arrays of the current function and
// of the file, arithmetic, comparisons, one assignment at its top) becomes machine code; any
// other expression statement or condition is kept as its text and handed to the expression
// evaluator each time it runs, so calls and everything else behave exactly as interpreted.
// Labels, goto, switch and nested loops are compiled; a goto to a label outside the loop
// ends the compiled run and the interpreter looks for the label. A loop holding anything
// the compiler cannot place (a directive, try, a declaration of anything but scalars) is
// not compiled at all and stays interpreted.
//
// Errors: before a compiled statement stores anything, its checks (array bounds, division
// by zero) run; when one fails the statement is evaluated from its text instead, so the
// report and what follows it are the interpreter's own.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frontend/value.h"

// What running a compiled loop ended with.
enum class G__loopexit {
  Done,     // the condition failed or a break left the loop; the input is still at the body
  Return,   // a return statement was reached: its text is in *returntext
  Goto,     // a goto to a label outside the loop was reached: the label is in *returntext
  Stopped,  // an evaluated text set the return state (error, exit)
  Resume,   // the debugger wants the statements: go on interpreting from the condition
  Declined, // the debugger wants the statements (a break point in the loop, stepping): nothing
            // ran; a later pass may run compiled once the debugger lets go
  None,     // no compiled code (compilation refused); nothing ran
};

// Compiles (or takes from the cache) the loop whose body starts at the current input
// position, with the given condition and increment texts, and runs it from its condition.
// The input position and line are left as they were.
// A do loop (doloop) is entered at its body, its condition tested after it.
G__loopexit G__runcompiledloop(const std::string& condition, const std::string& increment,
                               std::string* returntext, bool doloop = false);

struct G__functable;
struct G__param;

// Runs a function of the global table as compiled code when it can be compiled whole and
// nothing asks for its statements (debugger, break point in it); false when the
// interpreter must run it. Compiled functions call each other without the interpreter.
bool G__runcompiledfunction(G__value* result, G__functable* table, int index, G__param* args);

// A function of the global table with pointer parameters that native code calls many times
// in a row (the comparison function of qsort or bsearch). What G__runcompiledfunction
// looks up at each call is looked up once; each call checks what may change between two
// calls (debugger, break points, limits) as a call from compiled code does, or nothing
// but the interrupt and the signals while only code that hands nothing to the
// interpreter ran since, then stores the arguments and runs the code. Compiled code that
// is dropped meanwhile lives as long as the caller.
class G__compiledcaller {
 public:
  G__compiledcaller(G__functable* table, int index);
  ~G__compiledcaller();
  G__compiledcaller(const G__compiledcaller&) = delete;
  G__compiledcaller& operator=(const G__compiledcaller&) = delete;
  // Runs the function with these arguments (one per parameter), its value as G__int gives
  // it in *value; false when it cannot run compiled now: the interpreter must run the call.
  bool call(const long* args, long* value);

 private:
  struct Site;
  std::unique_ptr<Site> site_;
};

// A stream is being closed, the dictionary rolled back or a variable removed: forgets every
// compiled loop and function (a loop may call a function of that stream; code holds the
// addresses of variables and the layouts of classes). Null: whatever the cause.
void G__forgetcompiledloops(void* stream);

// Lists the compiled loops and functions, one line per instruction.
void G__listbytecode(FILE* out);

// Whether loops may be compiled now (optimisation level, no debugger activity).
bool G__loopcompilewanted();

// One slot of a compiled function's frame: a parameter or a local variable.
struct G__framevar {
  std::string name;
  int letter = 0;  // storage letter
};

// Compiles a function of the global table whole now, without running it, or finds the
// code compiled before: true, with the slots of its frame (parameters, then the locals in
// the order they are declared); false when it cannot be compiled.
bool G__compilefunctionnow(G__functable* table, int index, std::vector<G__framevar>* frame);
