// Diagnostics: the formatted error output with its optional host callback, the common
// error path G__genericerror (file and line, last error, error flag, abort state), one
// function per kind of diagnostic, the argument checks of the C library of scripts and the
// encoding of constants as names.
#pragma once

#include <string>

#include <cstdio>

#include "frontend/console.h"
#include "frontend/value.h"

struct G__vartable;

constexpr int G__ERRORBUFSIZE = 1024;  // message buffer of the callback

extern "C" {
void G__set_errmsgcallback(void (*routine)(char*));
int G__fprinterr(FILE* stream, const char* format, ...) G__PRINTF_LIKE(2, 3);
int G__fputerr(int c);
int G__printlinenum();
int G__genericerror(const char* message);
int G__get_security_error();
int G__lasterror();
void G__reset_lasterror();
}

// Abort test made by the error functions after printing.
void G__aborttest();

int G__limitationerror(const char* what);
int G__mallocerror(const char* what);
int G__arrayindexerror(int slot, G__vartable* table, const char* name, int index);
int G__loopinternalerror(const char* text, long n);
int G__assignerror(const char* name, const G__value* value);
int G__referenceerror(const char* name);
// An access through a null pointer: names the pointer and what the access asked for.
int G__nullpointererror(const char* pointer, const char* access);
int G__undefinednameerror(const char* name);
int G__memberevalerror(const char* name);
int G__unexpectedeof(const char* readername);
int G__dllaccesserror(const char* library, const char* reason);
int G__getvariableerror(const char* text);
int G__referencetypeerror(const char* name);
int G__syntaxerror(const char* text);
int G__bracketerror(const char* text, const char* where);
int G__slasherror();
int G__reinitwarning(const char* name, const char* kind);
int G__missingsemicolonerror(const char* text);
int G__paramcountwarning(const char* name, int expected, int given);
int G__errordirective();
int G__unrecognizedtext(const char* text, int a, int b, int c);

int G__checkdoublerange(int i, double low, double high, G__value value, G__value* result, const char* name);
int G__checkintrange(int i, long low, long high, G__value value, G__value* result, const char* name);
int G__checktypepair(int i, int letter1, int letter2, G__value value, G__value* result, const char* name);
int G__checkpointerparam(int i, int letter, const G__value& value, G__value* result, const char* name);

// Constant values as identifier-like texts ("_$i01_-1_P5"); the buffer holds 64 bytes.
void G__encodeconstname(const G__value* value, char* buffer, size_t size);
void G__decodeconstname(G__value* value, const char* text);

// The extern statement: ignores plain extern declarations or runs a linkage block.
int G__handleextern(int* out1, int* out2, int flag);
// 1 while the statements of an extern "C" block are read (C++ code written for C linkage:
// __cplusplus stays defined there, so the block's closing "#ifdef __cplusplus }" is read).
int G__inexterncblock();

// The first construct of a text that the interpreter does not build (C99 and compiler
// extensions: restrict, __attribute__, wide literals, statement expressions,
// compound literals), named for the "Limitation" message; empty when there is none.
std::string G__refusedconstruct(const std::string& text);
// Reports the first such construct of the text as a limitation (the run stops); 1 when
// there was one.
int G__refuseconstructs(const std::string& text);

// Begins each entry point a host program calls to run or load something (G__calc,
// G__exec_text, G__load_text, G__loadfile, G__unloadfile, G__exec_tempfile, prepared
// calls). A call the host makes while nothing runs (no interpreted function, no file being
// read, not inside another such call) starts clear of what an earlier call left when it
// failed: the return state that abandons every statement and the pending error. The same
// calls made by a running script keep the script's state. A thrown value that the host's
// call leaves uncaught is reported when the call returns.
class G__hostcallguard {
 public:
  G__hostcallguard();
  ~G__hostcallguard();
  G__hostcallguard(const G__hostcallguard&) = delete;
  G__hostcallguard& operator=(const G__hostcallguard&) = delete;
};
