// Source files are read once into memory: the readers take their characters, and the
// callers that remember and restore reading positions take their offsets, from that copy
// instead of the file, so that moving back to a loop's body costs no system call. A stream
// without a copy (the macro file, which is written while it is read; a temporary text) is
// read through the C library as before. Positions are byte offsets in both cases.
#pragma once

#include <cstdio>

// Reads the whole stream into memory; its reading position stays where the stream was.
// Nothing happens for a stream that already has its copy or cannot be read.
void G__attachsourcetext(FILE* stream);
// Forgets the copy of a stream that is about to be closed.
void G__detachsourcetext(FILE* stream);
// Closes a source stream and forgets its copy.
void G__closesourcestream(FILE* stream);

int G__srcgetc(FILE* stream);
// Steps back over the character just read.
void G__srcungetc(int c, FILE* stream);
long G__srctell(FILE* stream);
void G__srcseek(FILE* stream, long position);

// The in-memory text of a stream and its length; null when the stream has no copy.
const char* G__srctextof(FILE* stream, long* length);
