// Console and stream wrappers: every output and input of the interpreter goes through
// these (consoles exist only on other systems, so opening and releasing one does nothing
// here beyond the flags), plus the shell runner and the masked signal installer.
#pragma once

#include <cstdio>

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
