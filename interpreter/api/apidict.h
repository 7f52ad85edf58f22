// The dictionaries built into the interpreter, started by pragma words.
#pragma once

// The reflection interface ("#pragma setertti").
void G__cpp_setupG__API();
// The stream library ("#pragma setstream").
void G__cpp_setupG__stream();
// Runs the built-in dictionary a pragma word names; false when the word names none.
bool G__builtindictionarypragma(const char* word);
