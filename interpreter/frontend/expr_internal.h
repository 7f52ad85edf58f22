// Shared declarations of the expression evaluator's files (expr*.cpp): the name and number
// helpers they use, and the typing of operands that are not computed. The reader itself is
// declared in expr_parser.h. Nothing outside these files includes it: the interpreter sees
// frontend/expr.h.
#pragma once

#include <string>

#include "frontend/value.h"

namespace expr_internal {

// ---- Names (expr_primary.cpp)

bool isIdentStart(int c);
bool isIdentChar(int c);

// ---- Numbers and operators on values (expr_operations.cpp)

// Integer rank of a letter for the usual conversions.
int rankOf(int t);
// The letter two numbers are brought to by the usual arithmetic conversions.
int commonLetter(int l, int r);
// A number that takes part in the usual arithmetic conversions.
bool isArithmeticValue(const G__value& v);
// Wraps an integer result to its letter's width without host overflow.
long wrap(int letter, unsigned long bits);
bool isPointer(const G__value& v);
// The result of a comparison or a logical operator: a bool in C++, an int in C.
G__value truthValue(bool truth);

// ---- Types of operands that are not computed (expr_types.cpp)

G__value typeOnly(const G__value& v);
G__value typedZero(int letter, int reftype, int tagnum, int typenum);
G__value derefTypeOnly(const G__value& v);
G__value promotedTypeOnly(const G__value& v);
G__value memberTypeOnly(const G__value& v, const std::string& chain, bool arrow, long* arraybytes);
G__value callTypeOnly(const std::string& name);
G__value memberCallTypeOnly(const G__value& v, const std::string& member, bool arrow);
bool isClassTyped(const G__value& v);
G__value addressTypeOnly(const G__value& v);
// Only names, blanks, marks and "(*)" make a type text; its first name is no variable.
bool looksLikeTypeText(const std::string& t);

}  // namespace expr_internal
