// Running a piece of source that is not a loaded program file: a file of statements, an
// open temporary stream (the debugger's statement blocks) or a text. The piece runs as a
// nested input with the current reading position and compile state kept around it; its
// table entry is taken from the top of the source-file table and named "(tmpfile)" when
// it is a stream without a name.
#pragma once

#include <cstdio>

#include "frontend/value.h"

extern "C" {
G__value G__exec_tempfile(const char* filename);
G__value G__exec_tempfile_fp(FILE* stream);
int G__gettempfilenum();
G__value G__exec_text(const char* text);
// G__exec_text, then the display text of its value into the buffer (at most `size` bytes
// with its terminating zero); returns the buffer.
char* G__exec_text_str(const char* text, char* buffer, long size);
// Loads a text as definitions, like a source file; its name in the source-file table, or
// null when it could not be loaded.
const char* G__load_text(const char* text);
}
