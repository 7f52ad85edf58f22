// The class table's services: finding or creating a class, structure, union, enumeration
// or namespace by name under the scope rules, the current scope, and the layout of data
// members at host sizes and alignments (x86-64 rules: natural alignment, bit fields packed
// into units of their declared type).
#pragma once

#include <string>

#include "storage/tables.h"

constexpr int G__MAXCLASSNAME = 1024;  // longest class name taken

// The tag of the name, created when needed (kind 'c' 's' 'u' 'e' 'n'; upper case: the
// caller declares the class, so an entry of another scope does not answer); -1 only when
// the table is full or the name is too long.
int G__search_tagname(const char* name, int kind);
// The tag of a possibly qualified name visible from the current scope, or -1. Level 0
// reports a name that is not found; 1 and 2 are silent.
int G__lookuptagname(const char* name, int noerror);
// The scope for unqualified names.
int G__currentscope();

// Namespaces. The functions of a namespace are in its function table; its variables are
// file-scope variables named with the namespace's full name ("geo::origin"), so that two
// namespaces may each have their own.
void G__enternamespacebody(int tag);
void G__leavenamespacebody();
// The namespace whose body is being read (-1 none).
int G__namespacebody();
// The innermost namespace of the running code: of the running function (through its
// class), else of the body being read; -1 for the file scope.
int G__namespacecontext();
// The enclosing namespace of a namespace (-1 for the file scope).
int G__enclosingnamespace(int ns);
// The name qualified by the namespace's full name.
std::string G__namespacename(int ns, const char* name);
// "using namespace N;": the namespace's names are seen from the file scope too.
void G__addusingnamespace(int tag);
// The namespaces named by using directives, in order (entries no longer valid skipped).
int G__usingnamespacecount();
int G__usingnamespace(int k);

// Size and alignment of one element of a type (letter, pointer level, tag, typedef).
int G__elementsize(int letter, int reftype, int tagnum, int typenum);
int G__elementalign(int letter, int reftype, int tagnum, int typenum);
// Alignment of a class: the largest alignment of its data members (1 when none).
int G__classalign(int tagnum);

// Member layout of a class body being read.
struct G__memberlayout {
  int tagnum = -1;
  long bits = 0;    // next free bit from the start of the object
  int maxalign = 1; // largest member alignment so far
  bool isunion = false;
};
// Places a member of the given size and alignment; returns its byte offset.
long G__placemember(G__memberlayout* layout, long size, int align);
// Places a bit field of the given width in units of unitsize bytes; returns the byte
// offset of its unit and sets the bit offset inside it. A width of 0 closes the unit.
long G__placebitfield(G__memberlayout* layout, int width, int unitsize, int* bitoffset);
// Fixes the class size at the end of its body.
void G__finishlayout(G__memberlayout* layout);

// Finds a data member of a class by name (no base classes); the block, or null.
G__vartable* G__findmember(int tagnum, const char* name, int* index);
