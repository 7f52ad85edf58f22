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
// Sets the C or C++ mode from a file name's ending; false when the ending is not one of a
// source or header (such a file is never preprocessed).
bool G__setlanguagebyname(const char* name);
// Runs the external preprocessor over the file at path when it is on and the name is
// recognised: outname receives the output file (in the private temporary folder), or stays
// empty when the file is read as it is. 0, or -1 when the preprocessor failed (reported).
int G__runpreprocessor(std::string* outname, const char* name, const char* path);
// Opens a file and copies it into an anonymous temporary, rewound; null on failure.
FILE* G__copytotmpfile(const char* name);
int G__copyfile(FILE* to, FILE* from);
// Option -C: replaces the input of the entry by a temporary copy of the rest of it.
void G__copysourcetotmpfile(int index);
// A line marker naming a file: the file becomes the current one, with its own entry (made
// on first sight and sharing the preprocessed stream).
void G__linemarkerfile(const std::string& name);
// Removes the private temporary folder (and what is left in it) at the end of the process.
void G__removetmpdir();

using G__ignoreincludehook = int (*)(const char*, const char*);
using G__scriptcompilerhook = int (*)(const char*, const char*);
extern "C" {
G__ignoreincludehook G__set_ignoreinclude(G__ignoreincludehook hook);
G__scriptcompilerhook G__RegisterScriptCompiler(G__scriptcompilerhook hook);
}
// Stores the position for the partial unload after a file that added functions only.
void G__storesmartunloadposition(int index);
// The partial unload: the file's functions are hidden and its entries emptied while what
// later files defined stays.
void G__unloadfiletables(int index);
