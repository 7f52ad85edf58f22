// The interpreted-function table (G__functable, chained blocks of ten functions with their
// G__funcentry records), the argument list of a call (G__param, 40 values) and the
// compiled bytecode record of a function (G__bytecodefunc); with the services that find,
// enter, run and call functions.
#pragma once

#include <string>

#include <cstdio>

#include "frontend/value.h"
#include "storage/tables.h"

constexpr int G__MAXFUNCPARA = 40;   // parameters of one function, arguments of one call
constexpr int G__MAXCALLDEPTH = 128;
constexpr int G__PARAREFERENCE = 1;  // paramreftype of a reference parameter
// paramreftype of a reference to a pointer of two or more levels ("int**&"): this base
// plus the pointer level, as the level alone says "by value" and 1 leaves no room for it.
constexpr int G__PARAREF = 100;
// Whether a paramreftype is one of a reference parameter.
constexpr bool G__isparamreference(int reftype) { return reftype == G__PARAREFERENCE || reftype >= G__PARAREF; }
// The paramreftype (or retreftype) of a pointer level as values keep it, by reference or not.
constexpr int G__refkind(int level, bool reference) {
  return !reference ? level : level >= 2 ? G__PARAREF + level : G__PARAREFERENCE;
}
// The pointer level of a paramreftype as values and variables keep it (0 plain or one star,
// 2 and more), the reference left out.
constexpr int G__paramlevel(int reftype) {
  return reftype >= G__PARAREF ? reftype - G__PARAREF : reftype == G__PARAREFERENCE ? 0 : reftype;
}
constexpr int G__CONSTFUNC = 8;      // constflags bit of a const member function

struct G__bytecodefunc;

// Where a function lives.
struct G__funcentry {
  long filepos = 0;      // stream position just after the header's '('
  void* impl = nullptr;  // interpreted: FILE of the definition; compiled: interface routine;
                         // null: declared only
  int line = -1;         // header line; -1 declared only or compiled
  short filenum = -1;    // source file of the definition; -1 compiled
  short size = 0;        // lines of the definition; 0 until the body is read
  void* p2f = nullptr;   // value of the function's address
  G__bytecodefunc* bytecode = nullptr;
  int bytecodestatus = 1;// 1 not tried, 2 refused, 3 compiled, 4 compiled for cross-reference
  // Where the body starts (just after its '{'), found by the first call that read the
  // header from bodyfrom in bodystream without passing the end of a line; bodystream null
  // until then.
  void* bodystream = nullptr;
  long bodyfrom = 0;
  long bodypos = 0;
};

// One block of a function table.
struct G__functable {
  int funccount;
  char* name[G__MEMDEPTH];
  int hash[G__MEMDEPTH];
  G__funcentry entry[G__MEMDEPTH];
  G__funcentry* entryref[G__MEMDEPTH];
  char rettype[G__MEMDEPTH];
  short rettagnum[G__MEMDEPTH];
  short rettypenum[G__MEMDEPTH];
  char retreftype[G__MEMDEPTH];
  short paramcount[G__MEMDEPTH];       // old-style headers: the names given
  char constflags[G__MEMDEPTH];
  char isexplicit[G__MEMDEPTH];
  char paramreftype[G__MEMDEPTH][G__MAXFUNCPARA];
  char paramtype[G__MEMDEPTH][G__MAXFUNCPARA];
  char paramconst[G__MEMDEPTH][G__MAXFUNCPARA];
  short paramtagnum[G__MEMDEPTH][G__MAXFUNCPARA];
  short paramtypenum[G__MEMDEPTH][G__MAXFUNCPARA];
  G__value* paramdefault[G__MEMDEPTH][G__MAXFUNCPARA];  // null none; G__DEFAULTMARK given
  char* paramname[G__MEMDEPTH][G__MAXFUNCPARA];
  char* paramdefaulttext[G__MEMDEPTH][G__MAXFUNCPARA];
  char iscppfunc[G__MEMDEPTH];
  char protokind[G__MEMDEPTH];         // 0 old style, 1 prototype, 2 ends in "..."
  short busy[G__MEMDEPTH];             // activations running
  G__functable* next;
  short page;
  char access[G__MEMDEPTH];
  char isstatic[G__MEMDEPTH];
  int tagnum;                          // owning class, -1 global
  char isvirtual[G__MEMDEPTH];
  char ispurevirtual[G__MEMDEPTH];
  G__friendtag* friends[G__MEMDEPTH];
  char globalcomp[G__MEMDEPTH];
  G__commentpos comment[G__MEMDEPTH];
};

// Whether a default argument's text calls a function or changes something ("next()",
// "n++"): such a default is evaluated at each call that uses it, never once for all.
bool G__defaultisevaluatedpercall(const char* text);

// A default whose value is not held (a dictionary gave only its text).
inline G__value* const G__DEFAULTMARK = reinterpret_cast<G__value*>(-1L);

// The argument list of a call (G__param) is defined in the public header.
static_assert(G__MAXFUNCPARA == G__CI_MAXPARA && G__ONELINE == G__CI_PARATEXT);

// The compiled form of one function.
struct G__bytecodefunc {
  G__functable* ifunc = nullptr;
  int ifn = 0;
  G__vartable* var = nullptr;
  int varsize = 0;
  G__value* pstack = nullptr;
  int stacksize = 0;
  long* pinst = nullptr;
  int instsize = 0;
  char* asm_name = nullptr;
};

// Kinds of call.
enum G__callkind {
  G__CALL_PLAIN = 0,
  G__CALL_MEMBER = 1,
  G__TRY_MEMBER = 2,
  G__CALL_CONSTRUCTOR = 3,
  G__TRY_CONSTRUCTOR = 4,
  G__TRY_DESTRUCTOR = 5,
  G__CALL_STATIC = 6,
  G__TRY_IMPLICITCTOR = 7,
  G__TRY_OPERATOR = 8,
};

extern G__functable G__globalfuncs;  // first block of the global function table

G__functable* G__newfunctable(int tagnum, short page);
void G__clearfunctable(G__functable* table, int tagnum);
int G__freefunctiontable(G__functable* table);
// Releases what one slot owns and makes it read as never used.
void G__freefunctionslot(G__functable* table, int index);
void G__replacestring(char** slot, const char* text);
// An earlier function of the chain with the signature of slot index of block (any
// destructor for a destructor), or null; kept in an index, so its cost does not grow with
// the chain.
G__functable* G__findsamesignature(G__functable* block, int index, G__functable* chain,
                                   int* foundindex, int constmask);
// Whether the running code may call the function by its name: a static function at file
// scope is known only to its source file (the rule of file-static variables).
bool G__functionvisible(const G__functable* table, int index);
// Whether the function is a static one of the running source file (or of a file it
// includes): such a function hides a function of the same name of another file.
bool G__ownfilestatic(const G__functable* table, int index);
// The last block of a function table's chain.
G__functable* G__lastfunctionblock(G__functable* chain);

// Reads the rest of a function declaration or definition whose text so far ends in '('.
int G__parsefunctionheader(char* header);
int G__isknowntypename(const char* text);

// Finds and runs an interpreted function; 1 when handled.
int G__runinterpretedfunction(G__value* result, char* funcname, G__param* args, int hash,
                              G__functable* table, int matchlevel, int callkind);
// Converts a class argument for a parameter (type letter, class, paramreftype) that takes
// one of its bases: a pointer of one level, or an object by value or by reference, then
// designates the base part (a null pointer stays null). False when nothing moved.
bool G__tobaseargument(G__value* v, int letter, int tag, int reftype);
// Runs one function of a table with the arguments; G__structoffset is the object of a
// member function. 1 when it ran.
int G__runfunctionslot(G__value* result, G__functable* table, int index, G__param* args);
// Chooses among the functions of that name in the chain by overload resolution: 1 chosen,
// 0 none takes the arguments, -1 an ambiguity was reported. objectconst (0 or 1) is the
// constness of the object of a member call: a member function of the other constness
// rates one worse; -1 for no object.
int G__choosefunction(const char* name, G__param* args, G__functable* chain, G__functable** block, int* index,
                      int callkind, int objectconst = -1);
// The number of functions of that name in the chain that take the arguments; nothing is
// reported.
int G__viablefunctions(const char* name, G__param* args, G__functable* chain);
// How well the best function of that name in the chain takes the arguments: lower is
// better, UINT_MAX when none does. Nothing is reported.
unsigned G__bestrating(const char* name, G__param* args, G__functable* chain);
// Splits and evaluates an argument text ("1, x+2"); false after a report.
bool G__evalargumenttext(const char* text, G__param* args);
// Evaluates a call written as text ("name(args)"); found becomes 1 when a function ran.
G__value G__evalfunctioncall(G__value* result, const char* calltext, int* found, int mode);
// The trials of a call whose arguments are already evaluated; found is 1 when handled.
G__value G__evalcallwithargs(G__value* result, const char* funcname, G__param* args, int* found, int kind);
// Calls the function a pointer value designates ("(*fp)(1, 2)", "table[i](x)", a cast to
// a pointer to a function) with the text between the call's parentheses; reports a value
// that designates no function.
G__value G__callpointervalue(const G__value& pointer, const std::string& argtext);
// The built-in functions of scripts; 1 when the name was one of them.
int G__callbuiltin(G__value* result, const char* funcname, G__param* args, int hash);
// vprintf, vfprintf, vsprintf, vsnprintf: whether the name is one of them, and its call
// with the arguments the va_list designates in the list's place.
bool G__isvaformat(const char* name);
void G__vaformat(G__value* result, const char* name, G__param* args);
void G__freebytecodefunc(G__bytecodefunc* record);
