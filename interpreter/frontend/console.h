// Console and stream wrappers: every output and input of the interpreter goes through
// these (consoles exist only on other systems, so opening and releasing one does nothing
// here beyond the flags), plus the shell runner and the masked signal installer.
// Writes to the standard output and error streams keep the merged order of the two (the
// output is flushed before anything goes to the error stream) and remember whether the
// last line written is still open, so that an event line (one beginning with '!') always
// starts on a line of its own.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

#define G__PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))

extern "C" {
int G__setautoconsole(int value);
int G__AllocConsole();
int G__FreeConsole();
int G__fprintf(FILE* stream, const char* format, ...) G__PRINTF_LIKE(2, 3);
int G__setmasksignal(int value);
}
int G__consolefputc(int c, FILE* stream);
int G__consolefputs(const char* text, FILE* stream);
char* G__consolefgets(char* buffer, int size, FILE* stream);
int G__runshellcommand(const char* command);
int G__setsignalhandler(int signal, void (*handler)(int));

// The formatting wrapper behind G__fprintf and the diagnostics: applies the console rule,
// the flush-before-error rule and the event-line rule, and tracks the open line.
int G__consolevprintf(FILE* stream, const char* format, va_list ap);
// Raw bytes through the same rules (printf of scripts).
size_t G__consolewrite(FILE* stream, const char* data, size_t size);
// True for the streams that reach the console: the run time's and the default ones.
bool G__isconsolestream(FILE* stream);
// Ends the open console line, if any, with a line feed on the given stream.
void G__closeconsoleline(FILE* stream);

// printf into a string, whatever its length (listings and value texts).
std::string G__format(const char* format, ...) G__PRINTF_LIKE(1, 2);
