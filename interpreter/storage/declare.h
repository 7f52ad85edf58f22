// Declarations: declaration statements of every fundamental type, structures, unions,
// enumerations and typedef names, with pointers, arrays (several bounds, open first bound),
// bit fields in class bodies, initialisers and brace lists; class bodies laid out at host
// sizes; static locals kept under their decorated names; the typedef statement.
#pragma once

#include <string>
#include <vector>

#include "storage/tables.h"

struct G__memberlayout;

constexpr int G__MAXARRAYDIM = 9;       // bounds of one array
constexpr int G__MAXINDEXGROUPS = 10;   // index groups of one variable access

// Called by the statement executor with the first word of a statement; reads and carries
// out the whole statement when it is a declaration (1), or reads nothing further (0).
int G__declarationstatement(const char* firstword);
// Called after the word "typedef"; reads the statement through its ';'.
int G__typedefstatement();
// 1 when the word can begin a declaration here (a type word, "struct", a typedef or tag
// name that is not also a variable).
int G__isdeclarationword(const char* word);

// Sets the declaration words that the variable allocator and the function-header parser
// read (G__curtypeletter, G__curtypenum, G__curtagnum, G__curreftype, G__curconst,
// G__staticalloc) for one declarator; the reset puts them back to their resting values.
void G__setdeclarationwords(int letter, int typenum, int tagnum, int reftype, int isconst, int isstatic);
void G__resetdeclarationwords();

// Bounds row of a variable slot from its dimensions (first -1: open).
void G__setbounds(G__vartable* table, int slot, const std::vector<int>& dims);
// Dimensions of a variable slot (first -1 when open).
std::vector<int> G__getbounds(const G__vartable* table, int slot);

// Static data members of class type, in the order their definitions built them: each with
// the number of global variable slots that existed then, so that the end of the run
// destroys them among the globals in the reverse order of construction.
struct G__staticobject {
  int tagnum = -1;            // the class the member belongs to
  unsigned long serial = 0;   // that class's serial (G__tagserial): the class may be gone
  long address = 0;
  int objecttag = -1;         // the member's own class
  long count = 1;             // elements of an array member
  long globalsbefore = 0;     // global variable slots made before it was built
};
std::vector<G__staticobject>& G__staticobjects();

// The decorated name of a static local of the running function.
std::string G__staticlocalname(const char* name);

// Size of a type written as text ("int", "struct S *", "T[3]", "long double"); -1 when
// the text is no type.
long G__sizeoftypetext(const char* text);
// Size for sizeof of a type or of a variable access text; -1 when the text is neither
// (the caller evaluates it as an expression), -2 after a reported error, -3 for an access
// through a null pointer (the caller measures it by its type, nothing is reached).
long G__sizeofdeclared(const char* text);

// Declarations given as text without their ';': variables at the current scope, or the
// members of a class whose body is being read.
bool G__declaretext(const char* text);
bool G__declaremembertext(const char* text, int tagnum, G__memberlayout* layout);

// The type named by a type text ("const Point&", "unsigned long*"); false when none.
struct G__typedesc {
  int letter = 0, reftype = 0, tagnum = -1, typenum = -1, isconst = 0;
  bool reference = false;
  bool isstatic = false;
};
bool G__parsetypetext(const char* text, G__typedesc* out);

// Under option -u: the unknown type name becomes a class of its own, and the list of
// undefined types receives its declaration; its tag, -1 when the table is full.
int G__listundefinedtype(const char* word);
