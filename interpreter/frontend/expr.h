// The expression evaluator: evaluates the text of an expression on values (literals,
// variables, calls, casts to fundamental types, the C operators on fundamental values and
// pointers), storing through assignments.
#pragma once

#include "frontend/value.h"

G__value G__getexpr(const char* expression);
// Evaluates a text and records whether it raised an error (G__lasterror).
G__value G__evalexprtext(const char* text);
// The value of an expression by type alone, nothing computed (as the operand of sizeof):
// *effects counts the calls, steps, stores and operator functions it would run. No type
// (0) when the text does not read as an expression. *arraybytes (when given) receives the
// size of the array the expression names when it ends on an array member reached through
// a value ("((struct rec *)a)->name"), which the value itself gives only as a pointer; 0
// otherwise.
G__value G__typeofexpression(const char* expression, int* effects, long* arraybytes = nullptr);
// Evaluates a condition: 1 when its value is not zero (an empty text is true).
int G__testcondition(const char* text);
// One binary operation on two values ('+', '-', '*', '/', '%', '<', 'l' (<=), '>',
// 'G' (>=), 'E' (==), 'N' (!=), '&', '|', '^', 'L' (<<), 'R' (>>), 'A' (&&), 'O' (||)).
G__value G__evalbinaryop(G__value left, int op, G__value right);
// The operator as written in C, for messages ("+=", "&&", ...); "(unknown operator)".
const char* G__operatorname(int op);
// Converts a value to a fundamental letter (and pointer level) as an assignment would.
G__value G__convertvaluetype(G__value value, int letter, int reftype);
// Size of a fundamental type named by text ("unsigned int", "char*", a typedef); -1 unknown.
int G__sizeoftypename(const char* text);
