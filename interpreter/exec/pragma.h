// The "#pragma" handler: built-in pragma words (includes, switches, security and
// optimisation levels, conditionals, messages, the automatic compilation of a marked
// block), and the pragma words that host programs add with callbacks.
#pragma once

#include <string>

extern "C" {
using G__pragmacallback = void (*)(char*);
G__pragmacallback G__addpragma(const char* name, G__pragmacallback callback);
}
// Reads and runs one pragma (the reader stands just after "#pragma"); 1 after "endif" and
// after a refused "compile", else 0. The reader is left at the start of the next line.
int G__handlepragma();
int G__runuserpragma(const char* word, char* argument);
// Reads an on/off argument up to ';' or the line end: "on", "ON" or nothing give 1, "off"
// or "OFF" 0, any other text is evaluated. Returns the character that ended it.
int G__readonoffarg(int* out);
// Ends the block of a "compile" pragma when the file that opened it has been loaded.
void G__compilepragmablock(int filenum);
// Closes the block of a file whose load failed, without building it.
void G__dropcompileblock(int filenum);
// 1 when the file name was given to the "preprocess" pragma.
int G__ispreprocesskey(const char* name);
// Forgets the "preprocess" names from the count on, and every user pragma (end of session).
int G__preprocesskeycount();
void G__freepreprocesskeysupto(int count);
void G__freeuserpragmas();

// Switches the pragmas set.
extern int G__pragmapreprocessor;  // included files go through the external preprocessor
extern int G__pragmaccomment;      // member comments are kept
extern int G__masknewdelete;       // new/delete mask for the dictionaries
extern int G__knrflag;             // old-style headers
extern int G__autocompileswitch;   // the "compile" pragma is obeyed
