// The debugger console: the reading of one command line (with the automatic listing
// commands that follow a step), record and replay files of command lines, the pager (only
// on a terminal), and the listings that the debugger prints, above all the variable
// listing whose lines the simulation front end splits into words.
#pragma once

#include <csignal>
#include <cstdio>

struct G__vartable;

constexpr int G__COMMANDBUFSIZE = 1024;  // the command buffer of G__input
constexpr int G__MAXCOMMANDREAD = 1019;  // longest command line read, line end not counted
constexpr int G__MAXDUMPSTACK = 6;       // record/replay slots

// Set to 1 by each listing at its start; a listing stops when it finds it 0 (the
// interrupt handler clears it).
extern volatile std::sig_atomic_t G__listcontinue;

extern "C" {
const char* G__input(const char* prompt);
}
// Puts the last command line back to a given text (the debugger sets it between sessions).
void G__setinputbuffer(const char* text);
// True once the default input has reached its end (every later read gives "q").
bool G__inputended();

int G__pushdumpfile(FILE* stream, int mode);
int G__popdumpfile();
int G__recordline(const char* line);
const char* G__replayline(const char* prompt);
// The stream of slot 0 (null when none) and whether it replays.
FILE* G__dumpstreamtop();
int G__dumpmodetop();

// The pager: a null stream resets it. 1 when the user asked to stop the listing.
int G__pagerpause(FILE* stream, int count);
int G__pagedprint(FILE* stream, const char* text);
// Called when an output redirection ends; the pager stays as it is.
void G__enablepager();
// Prints the lines of a file (up to 1023 characters each) that contain a text, through
// the pager; 1 when the user stopped the listing.
int G__grepfile(FILE* out, const char* text, FILE* file);

int G__listvariables(FILE* stream, G__vartable* table, const char* name, const char* prefix, long base);
int G__showstack(FILE* stream);
int G__listsourcelines(FILE* stream, int line, int filenum);
// The source-file table, the include path and the trace coverage of every loaded file.
int G__listfiles(FILE* stream);
int G__listincludepath(FILE* stream);
int G__dumpcoverage(FILE* stream);
