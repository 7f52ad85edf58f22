// What the rest of the interpreter uses of compiled-code linkage and dictionary
// generation: macros and include paths given from outside, library loading, the version
// listing, and the option hooks of dictionary generation.
#pragma once

#include <cstdio>
#include <string>

extern "C" {
int G__add_macro(const char* macro);
int G__add_ipath(const char* path);
int G__loaddictionarydll(const char* path);
}
void G__definecompilermacro();
void G__printversioninfo(FILE* stream);
void G__setextrasetupcall(const char* name);
// The function option -B names (empty: none): the dictionary's function setup calls it last.
const std::string& G__extrasetupcall();
void G__setdefaultlinkname(const char* name);
void G__ignoreoptionw(int n);
void G__ignoreoptiony(const char* text);
