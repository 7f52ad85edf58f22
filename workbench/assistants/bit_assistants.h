#pragma once

// The texts of the bit test and bit assignment assistants: a C expression testing chosen
// bits of an 8-bit variable, and a C statement clearing, setting or complementing them.

#include <cstdint>
#include <string>

// Number formats of both assistants: 0 decimal, 1 "0x" + 2 hex digits, 2 "0b" + 8 digits.
struct TBitTest {
  std::string variable;  // the list entry: its first word is the variable
  uint8_t mask = 0;      // the bits chosen
  int state = 1;         // the chosen bits are at 1 (1) or at 0 (0)
  bool isTrue = true;    // " vraie" (==) or "fausse" (!=)
  bool noBrackets = false;
  int format = 1;
};
// The compared value shown as "Masque: ..." (the mask for state 1, its complement for 0).
uint8_t BitTestMask(const TBitTest& t);
// Empty without a variable or without a chosen bit.
std::string BitTestText(const TBitTest& t);

struct TBitAssign {
  std::string variable;
  uint8_t mask = 0;
  int state = 0;            // 0 "affectés de 0", 1 "affectés de 1", 2 "complémentés"
  bool others = false;      // "Autres bits à 1/0": the whole value is written
  bool selfAssign = false;  // "Auto-affectation": "V op= L;"
  int format = 1;
};
// The caption of the "other bits" box for the state.
std::string BitAssignOthersCaption(int state);
// Empty without a variable or without a chosen bit; otherwise the statement and its
// comment, e.g. "PORTB &= 0x0F; // 0000XXXX".
std::string BitAssignText(const TBitAssign& a);
