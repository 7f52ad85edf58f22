// Preprocessor directives met while reading without an external preprocessor: include,
// define of constants, undef, the conditionals, line markers, error and pragma lines, and
// block comments.
#pragma once

int G__skipcomment();
int G__handlehashinstream();
int G__handleif();
int G__handleifdef(int ifdef);
void G__skipifblock(int k);
void G__handleundef();
int G__handledefine();
int G__isdefinedmacro(const char* name);
// Runs the directive whose word (after '#') was read with its stop character; 0 when the
// word is no directive of ours.
int G__execdirective(const char* word, int stop);
