#pragma once

// The expression evaluator window's text: the instructions, and for one expression the
// result block (value, 16-bit integer part in decimal, hexadecimal, binary and ASCII, and
// the value's two 32-bit float codings).

#include <string>
#include <vector>

// The instructions the result memo starts with (CR LF separated).
std::string EvaluatorInstructions();

struct TEvaluation {
  int errorPos = 0;                 // 1-based position of a syntax error, 0 when evaluated
  double value = 0;
  std::vector<std::string> lines;   // the block after the separator ("Erreur ..." on error)
};
TEvaluation EvaluateBlock(const std::string& expression);
// The 16-bit integer part of v: truncated towards zero, as a signed value and as the
// unsigned value modulo 65536; false when v is not finite (both then 0).
bool SixteenBitPart(double v, long long& integerPart, unsigned& unsignedPart);
