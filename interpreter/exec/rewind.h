// The rewind point (the dictionary and input position stored before each debugger
// command, text execution and pause, rolled back to after a recoverable security
// violation), the undo ring of the debugger's loads and blocks, and the recovery after a
// command (G__security_recover).
#pragma once

#include <cstdio>

#include "storage/tables.h"

extern "C" {
void G__storerewindposition();
void G__rewinddictionary();
int G__security_recover(FILE* stream);
}
// 1 when a stored position can still be rolled back to.
int G__checkdictposition(const G__dictposition& position);
int G__clearfilebusy(int filenum);
// 1 once a fatal error was recovered from at a command: the process then ends as a failed
// run whatever is done after it.
int G__fatalerrorseen();

void G__undopush();
void G__undodrop();
void G__undoclear();
// The debugger's "undo" and "rewind".
int G__undocommand();
