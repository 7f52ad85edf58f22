// The source-file table and the loader: searching a file along the include paths and the
// system directory, loading it (its statements run through the executor), the include
// directive, the system directory, build settings and temporary file names.
#pragma once

#include <cstdio>
#include <string>

extern "C" {
int G__loadfile(const char* filename);
int G__loadfile_tmpfile(FILE* fp);
int G__unloadfile(const char* filename);
const char* G__getmakeinfo(const char* key);
const char* G__getmakeinfo1(const char* key);
char* G__tmpnam(char* buffer);
int G__SetUseVESKSYSDIR(int flag);
}
int G__handleinclude();
void G__setcopyflag(int flag);
int G__findsysdir();
int G__matchfilename(int index, const char* name);
std::string G__stripfilename(const char* name);
int G__checksourcestart(const char* name);
// Sets the C or C++ mode from a file name's ending.
void G__setlanguagebyname(const char* name);
// Removes the private temporary folder (and what is left in it) at the end of the process.
void G__removetmpdir();

using G__ignoreincludehook = int (*)(const char*, const char*);
using G__scriptcompilerhook = int (*)(const char*, const char*);
extern "C" {
G__ignoreincludehook G__set_ignoreinclude(G__ignoreincludehook hook);
G__scriptcompilerhook G__RegisterScriptCompiler(G__scriptcompilerhook hook);
}
