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
// An extern declaration of optind or optarg (in a function too) names getopt's state, made
// here before its first call when the name is one of them.
void G__declaregetoptstate(const char* name);

// qsort and bsearch with an interpreted comparison function.
void G__scriptqsort(G__value* result, const G__param* args);
void G__scriptbsearch(G__value* result, const G__param* args);

// Line and word utilities of scripts.
int G__split(char* line, char* string, int* argc, char** argv, long argvcapacity);
int G__readline(FILE* fp, char* line, char* argbuf, int* argn, char** arg, long argcapacity);
int G__cmparray(const short* array1, const short* array2, int num, short mask);
void G__setarray(short* array, int num, short mask, const char* mode);
// Copies the fundamental members of one structure object into another of the same class
// (embedded objects member by member; pointers are not copied): 0 done, 1 mismatch.
int G__storeobject(G__value* buf1, G__value* buf2);
// Calls the script's G__do_scanobject once per member of a structure object: 0 done, 1
// when the value is not a structure pointer.
int G__scanobject(G__value* buf1);
// Writes a data set for a plotting program into the file "G__graph"; 1 for mode 2, else 0.
int G__graph(const double* xdata, const double* ydata, int ndata, const char* title, int mode);
// Describes the type of an expression into the buffers (each may be null, each of
// G__ONELINE bytes); the result is the address of the object named.
long G__what_type(const char* name, char* type, char* tagname, char* type_name);
// Reads one line into the word buffers of "$read"; 1 when a line was read.
int G__readwordbuffers(FILE* fp);
// The script rows of these utilities ("G__split", "G__readline", "G__cmparray",
// "G__setarray", "G__dumpobject", "G__loadobject", "G__storeobject", "G__scanobject",
// "G__graph", "G__what_type", "$read", "$"); 1 when the name was one of them.
int G__callscriptutility(G__value* result, const char* name, const G__param* args);
