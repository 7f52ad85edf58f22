// The dictionaries built into the interpreter, started by pragma words.
#pragma once

// The reflection interface ("#pragma setertti").
void G__cpp_setupG__API();
// The stream library ("#pragma setstream").
void G__cpp_setupG__stream();
// The debugger's output redirections: cout (cerr) writes to the end of the file until it
// is restored; a new redirection ends the previous one; restoring without one does nothing.
void G__redirectcout(const char* filename);
void G__restorecout();
void G__redirectcerr(const char* filename);
void G__restorecerr();
// Runs the built-in dictionary a pragma word names; false when the word names none.
bool G__builtindictionarypragma(const char* word);
