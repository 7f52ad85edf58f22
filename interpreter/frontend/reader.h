// The character reader G__fgetc (line counting, line flags, break-point hook, echo) and
// the token readers that read the current input, or a text, up to one of a set of stop
// characters met outside quotes at bracket depth 0, skipping comments and obeying '#'
// directives on the way. Only these readers move the input position.
#pragma once

#include <cstddef>

#include "frontend/reader_position.h"

int G__fgetc();
// Steps the input back over the character just read (the line count follows).
void G__pushback(int c);
// The next character that is not a blank or inside a comment, '#' included; EOF at the
// end of the input (an unterminated comment is reported).
int G__fgetnonblank();
// The same, obeying '#' directives on the way; the end of the input is reported.
int G__fgetspace();

// File readers: read into buffer (size bytes, terminated) up to a stop character; return
// it, or -1 at end of file or when the buffer limit stops them.
int G__fgetstream(char* buffer, size_t size, const char* endmark);
int G__fgetstream_new(char* buffer, size_t size, const char* endmark);
int G__fgetstream_spaces(char* buffer, size_t size, const char* endmark);
int G__fgetname(char* buffer, size_t size, const char* endmark);
int G__fignorestream(const char* endmark);

// Text readers: read from text at *position, which moves past the stop character.
int G__getstream(const char* text, int* position, char* buffer, size_t size, const char* endmark);
int G__getname(const char* text, int* position, char* buffer, size_t size, const char* endmark);
int G__ignorestream(const char* text, int* position, const char* endmark);

int G__skipline();
// After a backslash: 1 when a line end follows (read: the two lines are joined), else 0
// with nothing read.
int G__splicedline();
int G__fgetline(char* buffer, size_t size);
void G__findtrailingcomment(struct G__commentpos* position);
int G__ismultibytelead(int byte);
int G__istypeword(const char* word);
