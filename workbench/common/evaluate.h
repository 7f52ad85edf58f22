#pragma once

// The arithmetic expression evaluator behind the code assistants and the evaluator window.
// Grammar (blanks skipped anywhere, letters upper-cased first):
//   expression = term { ("+" | "-") term }
//   term       = power { ("*" | "/") power }
//   power      = signed { "^" signed }            left to right, e^(ln|base| * exponent)
//   signed     = [ "-" ] factor
//   factor     = number | "$"hex | "%"binary | variable | "PI" | "(" expression ")"
//              | function factor                  23 names: ABS SQRT SQR SIN ... ARCCOTH
// Factors are held in single precision, operations in double precision.

#include <string_view>

// Evaluates text. errorPos is 0 on success, else the 1-based position (in the text after a
// leading "," or "." got its "0" and a leading "+" was dropped) where reading stopped: a
// character left over, an unknown name, a missing ")", or an arithmetic failure (division
// by zero, a value too large), in which case the failing operation counts as 0.
// varLetter (upper case; 0 for none) stands for varValue. A function applied outside its
// domain shows an error message and passes its argument on as its value.
double Evaluate(std::string_view text, int& errorPos, char varLetter, double varValue);
// Evaluates text with its first "," read as "." and no variable; 0 on any error.
double EvaluateConst(std::string_view text);
