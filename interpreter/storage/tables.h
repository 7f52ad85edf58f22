// The tables of declarations: classes (G__tagtable), typedefs (G__typetable), variables
// in blocks of ten (G__vartable), base-class lists (G__baseclasstable), comment positions,
// friend lists and the stored position of every table (G__dictposition).
#pragma once

#include <cstdint>
#include <cstdio>

#include "frontend/value.h"

struct G__functable;
struct G__param;
struct G__funcmacroentry;
struct G__classtemplate;
struct G__functemplate;
struct G__conststring;
struct G__includepath;
struct G__preprocesskey;

constexpr int G__MAXSTRUCT = 4000;   // classes, structs, unions, enums, namespaces
constexpr int G__MAXTYPEDEF = 8000;  // typedefs
constexpr int G__MEMDEPTH = 10;      // slots in one variable or function block
constexpr int G__MAXVARDIM = 10;     // words of one bounds row
constexpr int G__MAXBASE = 30;       // bases of one class, direct and indirect
constexpr int G__MACROFILENUM = 2000;// file number of positions in the macro file

// Position of a declaration's trailing comment.
struct G__commentpos {
  long filepos = 0;   // stream position of the comment's first non-blank character; or, with
                      // file number -2, the address of a text given by a dictionary
  int filenum = -1;   // -1 none, -2 text, 2000 macro file, else source-file index
};

// A node of a friend-class list.
struct G__friendtag {
  short tagnum;
  G__friendtag* next;
};

// Variable storage kinds.
enum : short {
  G__AUTO_STORAGE = -1,      // storage owned by the table
  G__STATIC_STORAGE = -2,    // static local, static member, namespace member
  G__PRERUNSTATIC = -3,      // static of a function body met during pre-run
  G__OUTSIDE_STORAGE = -4,   // address given from outside; never released here
  G__BRACEARRAY_STORAGE = -5,// automatic array of class objects built from a brace list
  G__REFMEMBER_STORAGE = -6  // reference member: the object holds the referred address
};

// One block of a variable table: the global chain, a function's locals, or a class's
// members. Slots never move; a variable is (block, index).
// Bit of a data member's constflags: declared mutable, writable in a const object.
constexpr int G__MUTABLEMEMBER = 0x10;

struct G__vartable {
  long address[G__MEMDEPTH];             // storage address, or member offset; 0 none
  int count;                             // slots in use
  char* name[G__MEMDEPTH];               // owned copies; deleted: first char 0
  int hash[G__MEMDEPTH];                 // sum of signed chars; 0 hides the slot
  int bounds[G__MEMDEPTH + 1][G__MAXVARDIM];  // array shape, one row per slot (+ spare)
  short dimcount[G__MEMDEPTH];           // array dimensions, 0 scalar
  signed char bitwidth[G__MEMDEPTH];     // bit-field width, 0 none
  int filenum[G__MEMDEPTH];              // declaring source file
  int line[G__MEMDEPTH];                 // declaring line
  char type[G__MEMDEPTH];                // type letter
  char constflags[G__MEMDEPTH];          // 1 const, 2 dynamic const, 4 const pointer, G__MUTABLEMEMBER
  short tagnum[G__MEMDEPTH];             // class tag, -1 none
  short typenum[G__MEMDEPTH];            // typedef, -1 none
  short storage[G__MEMDEPTH];            // storage kind (above), or file-static file number
  char reftype[G__MEMDEPTH];             // pointer level / reference kind
  G__vartable* next;                     // next block, null in the last
  char access[G__MEMDEPTH];              // 1 public, 2 protected, 4 private
  G__functable* ifunc;                   // local tables: block of the running function
  int ifn;                               // local tables: its index
  G__vartable* prevlocal;                // local tables: the caller's locals
  int callerfile;                        // local tables: caller's file number
  short callerline;                      // local tables: caller's line
  long callerobject;                     // local tables: caller's G__structoffset
  int scopetag;                          // owning class; -1 global; locals: G__curtagnum
  int callermember;                      // local tables: caller's G__inmemberfunc
  G__param* callargs;                    // local tables: the call's arguments
  G__vartable* scopeblock;               // local tables: block where the innermost open
  int scopecount;                        //   block's variables begin (null: the whole table)
  signed char linkmode[G__MEMDEPTH];     // link mode (G__globalcomp)
  G__commentpos comment[G__MEMDEPTH];    // trailing comments
};

// Base-class list of one class (also the file scope's using-namespace list).
struct G__baseclasstable {
  int count = 0;
  short basetagnum[G__MAXBASE] = {};
  long baseoffset[G__MAXBASE] = {};  // byte offset, or a routine for a compiled virtual base
  char baseaccess[G__MAXBASE] = {};  // 1 public, 2 protected, 4 private, 8 not accessible
  char property[G__MAXBASE] = {};    // bit 1 direct, bit 2 virtual
};

// The class table: parallel arrays indexed by tag number.
struct G__tagtable {
  char type[G__MAXSTRUCT];             // 'c' 's' 'u' 'e' 'n'; 0 no kind yet
  char* name[G__MAXSTRUCT];            // unqualified, owned
  int namelength[G__MAXSTRUCT];
  int size[G__MAXSTRUCT];              // object size, 0 until the body is read
  G__vartable* memvar[G__MAXSTRUCT];   // member variables
  G__functable* memfunc[G__MAXSTRUCT]; // member functions
  G__baseclasstable* baseclass[G__MAXSTRUCT];
  int voffset[G__MAXSTRUCT];           // offset of "G__virtualinfo", -1 none
  signed char globalcomp[G__MAXSTRUCT];// link mode
  signed char iscompiled[G__MAXSTRUCT];// 0 interpreted, -1 compiled C++, -2 compiled C
  char isabstract[G__MAXSTRUCT];       // pure virtual functions not overridden
  char protectedaccess[G__MAXSTRUCT];
  int line[G__MAXSTRUCT];              // line of the body, -1
  short filenum[G__MAXSTRUCT];         // file of the body, -1
  short parent[G__MAXSTRUCT];          // enclosing class or namespace, -1 global
  unsigned char funcs[G__MAXSTRUCT];   // special members declared (bits)
  char istypedefed[G__MAXSTRUCT];
  char istrace[G__MAXSTRUCT];
  char isbreak[G__MAXSTRUCT];
  int alltag;                          // entries in use
  G__friendtag* friendtag[G__MAXSTRUCT];
  G__commentpos comment[G__MAXSTRUCT];
  void (*memvarsetup[G__MAXSTRUCT])();  // pending compiled member set-up
  void (*memfuncsetup[G__MAXSTRUCT])();
  char frameworkflag[G__MAXSTRUCT];
  void* extrainfo[G__MAXSTRUCT];       // reflection's record, owned by that subsystem
  char hasctor[G__MAXSTRUCT];
  int defaulttypedef[G__MAXSTRUCT];
  long userparam[G__MAXSTRUCT];
};

// The typedef table: parallel arrays indexed by typedef number.
struct G__typetable {
  char type[G__MAXTYPEDEF];            // type letter
  char* name[G__MAXTYPEDEF];           // unqualified, owned
  int namelength[G__MAXTYPEDEF];
  short tagnum[G__MAXTYPEDEF];
  char reftype[G__MAXTYPEDEF];
  char globalcomp[G__MAXTYPEDEF];
  int nindex[G__MAXTYPEDEF];           // array bounds
  int* index[G__MAXTYPEDEF];           // owned bounds, outermost first
  short parent[G__MAXTYPEDEF];         // -1 global, -2 function body, else tag
  char iscompiled[G__MAXTYPEDEF];
  G__commentpos comment[G__MAXTYPEDEF];
  int filenum[G__MAXTYPEDEF];
  int line[G__MAXTYPEDEF];
  int alltype;                         // entries in use
  char isconst[G__MAXTYPEDEF];
};

// A stored position of every table; nothing here owns memory.
struct G__dictposition {
  G__vartable* varblock = nullptr;     // last block of the global variable chain
  int varcount = 0;                    // entries in that block
  int tagcount = 0;                    // entries of the class table
  G__conststring* conststringhead = nullptr;
  int typedefcount = 0;                // entries of the typedef table
  G__functable* funcblock = nullptr;   // last block of the global function table
  int funccount = 0;                   // entries in that block
  G__includepath* ipathnode = nullptr; // last node of the include-path list
  int librarycount = 0;                // loaded dictionary libraries
  G__preprocesskey* preprocesskeynode = nullptr;
  int filecount = 0;                   // source-file table entries
  G__funcmacroentry* funcmacronode = nullptr;
  G__classtemplate* classtemplatenode = nullptr;
  G__functemplate* functemplatenode = nullptr;
  int ipathcount = 0;                  // entries of the include-path list
  int preprocesskeycount = 0;          // names given to the "preprocess" pragma
  long textmacroserial = 0;            // text macros defined so far
  int classtemplatecount = 0;          // class templates
  int functemplatecount = 0;           // function templates
};

extern G__tagtable G__classes;
extern G__typetable G__typedefs;
extern G__vartable G__globalvars;   // first block of the global variable chain
extern G__baseclasstable G__usinglist;

// ---- Services of the tables (storage/) --------------------------------------------------
int G__namehash(const char* name);  // sum of the characters as signed bytes
// Heap copy helpers used by every table owning a name.
char* G__dupname(const char* text);
void G__freename(char*& text);

G__vartable* G__newvartable();      // a zeroed block (ifn etc. -1 where meaningful)
void G__deletevartable(G__vartable* table);

void G__storedictposition(G__dictposition* pos);
void G__freetags(int downto);
void G__freetypedefs(int downto);
void G__freeconststrings();
// Calls visit for each constant string of the pool, newest first.
void G__visitconststrings(void (*visit)(const char* text, size_t length, void* data), void* data);
int G__search_typename_exact(const char* name, int parent);  // -1 when not found

// Creation serials of class and typedef entries (0: no entry). A number reused after a
// roll-back gets a new serial, so a reflection object positioned on the removed entry
// sees that it is gone.
extern unsigned long G__tagserial[G__MAXSTRUCT];
extern unsigned long G__typeserial[G__MAXTYPEDEF];
unsigned long G__newserial();
// Releases the reflection record of a class (its extra-information slot).
void G__freeclassextrainfo(int tagnum);
