// The debugger's listings of the dictionary: interpreted functions, classes, typedefs,
// the types one file declared, and the constant strings.
#pragma once

#include <cstdio>

struct G__functable;

// Functions whose access is in the mask (1 public, 2 protected, 4 private) and whose name
// equals name (all when null or empty), of the table (the global one when null). 1 when
// the user stopped the listing at the pager.
int G__listfunctions(FILE* out, int accessmask, const char* name, G__functable* table);
// Classes (one or all); detail 1 adds members.
int G__listclasses(FILE* out, const char* name, int detail);
int G__listtypedefs(FILE* out, const char* name);
int G__listnewtypes(FILE* out, const char* filename);
int G__liststringconstants(FILE* out);
