// Shared declarations of the expression evaluator's files (expr.cpp, expr_types.cpp): the
// name and number helpers both use, and the typing of operands that are not computed.
// Nothing outside these files includes it: the interpreter sees frontend/expr.h.
#pragma once

#include <string>

#include "frontend/value.h"

namespace expr_internal {

// ---- Names and numbers (expr.cpp)

bool isIdentStart(int c);
bool isIdentChar(int c);
// Integer rank of a letter for the usual conversions.
int rankOf(int t);
// A number that takes part in the usual arithmetic conversions.
bool isArithmeticValue(const G__value& v);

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
