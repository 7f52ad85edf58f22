// End of session: freeing every table, closing the source files and deleting the
// interpreter's own temporaries, closing streams opened by options, the end of a run with
// the atexit routine, and the exit of the process.
#pragma once

struct G__vartable;
struct G__functable;

extern "C" {
void G__scratch_all();
}
// Ends a run after main(): the atexit routine, then the end of the session. 1 when the
// routine or a global object's destructor reported an error.
int G__endofrun();
int G__callatexit();
[[noreturn]] void G__exitsession(int code);
void G__destroyvartable(G__vartable* table, int kind);
int G__closeallfiles();
int G__freevartablechain(G__vartable* table);
void G__errorsilenton();
void G__errorsilentoff();
