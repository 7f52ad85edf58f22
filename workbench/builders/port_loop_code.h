#pragma once

// The statements that the port and iteration dialog composes for the modules it completes:
// the port configuration, the port read and write, and the iteration begin and end, in
// the target language ('b' Basic, 'c' C, 'p' Pascal). Texts are Windows-1252.

#include <cstdint>
#include <string>

// Iteration forms (the dialog's first choice) and conditions (its second choice).
enum TIterationForm : uint8_t { itDecisionFirst = 0, itDecisionLast = 1, itCounted = 2 };
enum TIterationCond : uint8_t { icStayIf = 0, icLeaveIf = 1, icForever = 2 };

struct TIterationStatement {
  std::string text;      // the module's code
  std::string label;     // appended to the module's title on a new line
  std::string endTitle;  // for the end module placed automatically after a begin
  std::string endText;
};

// The statement of an iteration begin (begin) or end on condition cond (as typed).
TIterationStatement IterationStatement(char language, bool begin, TIterationForm form, TIterationCond test,
                                       const std::string& cond);

// A byte as two upper-case hexadecimal digits ("0F").
std::string HexByte(unsigned value);

// The pin directions of port letter for the toolchain's direction prefix (its register
// name; a prefix in lower case starting with "t" counts a set bit as an input): ddr is the
// value the direction arrows give, pin the arrow clicked last. onePin writes only that pin,
// else the whole port of pins pins. Empty when the prefix is empty. In C, a compiler without
// access to a register's bits by "." (the toolchain's [Ports] AccesBits is not ".") gets the
// pin set or cleared through a mask.
std::string PinDirectionStatement(char language, const std::string& prefix, char letter, int pins, uint8_t ddr,
                                  int pin, bool onePin, bool directBits = true);

// The ways a port is read or written.
enum TPortAccess : uint8_t { paWhole = 0, paAnd = 1, paOr = 2, paOneBit = 3 };

struct TPortStatementInput {
  char language = 'c';
  bool read = true;
  TPortAccess access = paWhole;
  std::string variable;    // variable (or constant for a write)
  std::string portWord;    // first word of the chosen port, "PortB"
  std::string prefix;      // the toolchain's Lecture (read) or Ecriture (write) value
  uint8_t mask = 0;        // the marked pins
  std::string singlePin;   // the one marked pin's name, "PB3"
  bool directBits = true;  // C: the compiler reaches a byte's bits by "." (else masks)
};

// The statement that reads or writes the port.
std::string PortStatement(const TPortStatementInput& in);

// True when the access makes the variable worth declaring (whole port, one bit, masked read)
// and the variable is a name; a constant is never offered.
bool PortStatementDeclares(const TPortStatementInput& in);
