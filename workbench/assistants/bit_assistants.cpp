/*
 * Builds the C text of a bit test and of a bit assignment. Both builders take the first word of
 * the list entry as the variable, reduce the chosen bits and the state to one 8-bit constant, and
 * write it with ByteToText in the requested format. Nothing is kept between calls; an empty string
 * means there is nothing to insert.
 */
#include "assistants/bit_assistants.h"

#include "common/common_services.h"
#include "common/numbers.h"

namespace {

std::string binaryDigits(uint8_t v) {
  std::string s;
  for (int i = 7; i >= 0; --i) s += (v >> i) & 1 ? '1' : '0';
  return s;
}

}  // namespace

uint8_t BitTestMask(const TBitTest& t) { return t.state == 1 ? t.mask : static_cast<uint8_t>(~t.mask); }

std::string BitTestText(const TBitTest& t) {
  const std::string v = NthWord(1, t.variable, 0);
  // No bit chosen is no test (with state 0 the complement would give a test always true).
  if (v.empty() || t.mask == 0) return {};
  const uint8_t l = BitTestMask(t);
  if (l == 0) return {};
  const std::string f = ByteToText(t.format, l);
  const std::string cmp = t.isTrue ? " == " : " != ";
  // ORing with the complement leaves it unchanged just when the chosen bits are 0: mask 0x0C gives
  // 0xF3, and v | 0xF3 equals 0xF3 only with bits 2 and 3 clear.
  const std::string op = t.state == 1 ? "&" : "|";
  // Without the outer pair the mask keeps its own: "&" and "|" bind looser than "==".
  if (t.noBrackets) return " (" + v + " " + op + " " + f + ")" + cmp + f;
  return "(( " + v + " " + op + " " + f + " )" + cmp + f + " )";
}

std::string BitAssignOthersCaption(int state) {
  return state == 0 ? "Autres bits à 1" : state == 1 ? "Autres bits à 0" : "Autres bits";
}

std::string BitAssignText(const TBitAssign& a) {
  const std::string v = NthWord(1, a.variable, 0);
  if (v.empty() || a.mask == 0) return {};
  uint8_t l = a.mask;
  char op = '^';
  if (a.state == 0) {
    l = static_cast<uint8_t>(~a.mask);
    op = '&';
  } else if (a.state == 1) {
    op = '|';
  }
  // Complementing depends on the old value, so a whole-value write is ruled out for state 2.
  const bool others = a.others && a.state != 2;
  const std::string f = ByteToText(a.format, l);
  std::string digits = binaryDigits(l);
  std::string statement;
  if (others) {
    statement = v + " = " + f + ";";
    for (char& c : digits)
      if (c == '1') c = 'X';
  } else {
    statement = a.selfAssign ? v + " " + op + "= " + f + ";" : v + " = " + v + " " + op + " " + f + ";";
    // X marks a bit the statement leaves alone: with the constant 0x0F, "^" gives XXXX____, "&"
    // gives 0000XXXX and "|" gives XXXX1111.
    for (char& c : digits) {
      if (op == '^') c = c == '0' ? 'X' : '_';
      else if (op == '&') c = c == '1' ? 'X' : c;
      else c = c == '0' ? 'X' : c;
    }
  }
  return statement + " // " + digits;
}
