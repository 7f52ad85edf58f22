// The dictionary source generator (option -c): after the headers named on the command line
// were read, writes a C++ or C source and header that register their classes, variables and
// functions with the setup interface when compiled into a library.
#pragma once

#include <string>

// Level from the text of option -c ("-1" C++, "-2" C; a second digit sets the default-link
// switch). Another level only names the files and marks what is read; the program runs.
void G__begindictionary(const char* leveltext);
// Whether option -c asked for a dictionary (level -1 or -2): the sources are read, not run.
bool G__generatingdictionary();
// Writes the dictionary files for the sources read; 0 on success. On failure no file of the
// dictionary is left and a message was printed.
int G__writedictionary();
// Reading the sources failed: says so, and that no file of the dictionary is written.
void G__abandondictionary();
// At a level other than -1 and -2: writes the source's head with its environment routine
// opened (and, for a negative level, the header's head and its includes); 0 on success, 2
// after a report.
int G__writedictionaryheads();
// Maps a C++ name into identifier characters (the generator's naming rule).
std::string G__mapcppname(const std::string& text);
// The name that option -z gives: used in interface-routine names when -N gave none.
void G__setdefaultdictname(const char* name);
// Records a call of G__add_macro or G__add_ipath made while a dictionary is generated: the
// dictionary's environment routine makes it again when the library is loaded.
void G__noteenvironmentcall(const char* function, const char* argument);
// The stub marks of +STUB / -STUB: files loaded between them hold functions that compiled
// code calls and that the script defines.
void G__setstubfiles(bool on);
// Records that a file read while +STUB is in force holds stub functions.
void G__notestubfile(int fileindex);
