// Script services of the built-in dispatcher that keep state of their own: signal handlers
// written in the script, getopt and its variables, and comparison functions of the script
// handed to qsort and bsearch.
#pragma once

#include <cstdio>

#include "frontend/value.h"

struct G__param;

// signal(number, handler) of a script; result as the built-in gives it.
void G__scriptsignal(G__value* result, const G__param* args);
// Runs the script handlers of signals that came since the last poll.
void G__pollsignals();

// getopt(argc, argv, options) of a script, with the variables optind and optarg.
void G__scriptgetopt(G__value* result, const G__param* args);
int G__builtingetopt(int argc, char** argv, const char* options);

// qsort and bsearch with an interpreted comparison function.
void G__scriptqsort(G__value* result, const G__param* args);
void G__scriptbsearch(G__value* result, const G__param* args);

// Line and word utilities of scripts.
int G__split(char* line, char* string, int* argc, char** argv, long argvcapacity);
int G__readline(FILE* fp, char* line, char* argbuf, int* argn, char** arg, long argcapacity);
int G__cmparray(const short* array1, const short* array2, int num, short mask);
void G__setarray(short* array, int num, short mask, const char* mode);
// The script rows of these utilities ("G__split", "G__readline", "G__cmparray",
// "G__setarray", "G__dumpobject", "G__loadobject"); 1 when the name was one of them.
int G__callscriptutility(G__value* result, const char* name, const G__param* args);
