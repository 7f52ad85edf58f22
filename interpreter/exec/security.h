// Script security levels: the mask parser and the violation reporter.
#pragma once

int G__parsesecuritylevel(const char* text);
int G__reportsecurityviolation(long bits);

// Tests one bit of the mask before a risky operation: when the bit is set the violation is
// reported and the caller abandons the operation (true).
bool G__securityrefuses(long bit);

// The bits that guard pointer operations, casts and memory functions. Compiled code makes
// none of these checks, so a mask holding any of them keeps the code interpreted.
constexpr long G__COMPILEDUNCHECKED = 0x8 | 0x10 | 0x20 | 0x100 | 0x1000 | 0x20000 | 0x40000 | 0x80000 | 0x100000 | 0x200000;
inline bool G__securitykeepsinterpreted(long mask) { return (mask & G__COMPILEDUNCHECKED) != 0; }
