// The typedef statement for fundamental types and pointers to them, and entering a typedef
// in the typedef table.
#pragma once

#include <vector>

// Enters a typedef; its number, or -1 after a report (table full).
int G__newtypedef(const char* name, int letter, int reftype, int isconst);
// The same with the class it names and its array bounds. A name already typedefed at file
// scope keeps its first definition.
int G__newtypedefex(const char* name, int letter, int reftype, int isconst, int tagnum, const std::vector<int>& dims);
// A typedef of a class or namespace body (parent >= 0): its own entry, seen from that scope
// and through "Scope::name"; for parent -1 as G__newtypedefex.
int G__newtypedefin(int parent, const char* name, int letter, int reftype, int isconst, int tagnum,
                    const std::vector<int>& dims);

// long long and unsigned long long are held as the host's long and unsigned long (the
// letters 'l' and 'k', the same width) and told apart from them by their typedefs: these
// are made on first need and carried as the typedef number of values, variables and
// parameters. The typedef of the kind of letter ('l' or 'k', either case).
int G__longlongtypedef(int letter);
// The typedef named "long long", "unsigned long long" or "signed char", else -1.
int G__longlongtypedefnamed(const char* name);
// 'l' or 'k' when the typedef names long long or unsigned long long (or a typedef of one,
// a pointer to one), else 0.
int G__longlongkind(int typenum);
// signed char is held as char (the letter 'c') and told apart from it the same way, by a
// typedef made on first need.
int G__signedchartypedef();
// The integer type a typedef tells apart from the one of its letter: 'l' or 'k' as
// G__longlongkind, 'c' for signed char, else 0. Types of one letter are the same type
// only when this is the same too.
int G__integerkind(int typenum);
// The typedef of that integer type itself (of long long for a typedef of it), or -1.
int G__integertypedef(int typenum);
// A typedef made from the type of typedef `from` names the same integer type.
void G__marklonglongtypedef(int typenum, int from);
// A typedef of a pointer to a function names the signature's typedef ("int (*)(int,int)"),
// which G__signaturetypedef gives for it (any other typedef gives itself).
void G__marksignaturetypedef(int typenum, int signature);
int G__signaturetypedef(int typenum);
