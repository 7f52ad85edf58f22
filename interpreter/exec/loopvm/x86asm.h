// A minimal x86-64 assembler for the forms native code uses.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace vmcode {

enum Reg {
  RAX = 0, RCX = 1, RDX = 2, RBX = 3, RSP = 4, RBP = 5, RSI = 6, RDI = 7,
  R8 = 8, R9 = 9, R10 = 10, R11 = 11, R12 = 12, R13 = 13, R14 = 14, R15 = 15
};
// Condition codes of jcc and setcc.
enum Cond { CO = 0, CB = 2, CAE = 3, CE = 4, CNE = 5, CBE = 6, CA = 7, CP = 0xa, CL = 0xc, CGE = 0xd, CLE = 0xe, CG = 0xf };

inline bool fits32(long v) { return v >= INT_MIN && v <= INT_MAX; }

// A minimal assembler for the forms the translation uses. Memory operands are always a base
// register and a 32-bit displacement.
class Asm {
 public:
  std::vector<uint8_t> code;
  size_t size() const { return code.size(); }
  void byte(int b) { code.push_back(static_cast<uint8_t>(b)); }
  void imm32(long v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) byte(static_cast<int>((u >> (8 * k)) & 0xff));
  }
  void imm64(long v) {
    const uint64_t u = static_cast<uint64_t>(v);
    for (int k = 0; k < 8; ++k) byte(static_cast<int>((u >> (8 * k)) & 0xff));
  }
  void rex(bool w, int reg, int rm, bool force = false) {
    const int r = 0x40 | (w ? 8 : 0) | ((reg >> 3) << 2) | (rm >> 3);
    if (r != 0x40 || force) byte(r);
  }
  // [prefix] [rex] opcode bytes, modrm for reg and [base + disp].
  void mem(int prefix, bool w, std::initializer_list<int> op, int reg, int base, long disp) {
    if (prefix) byte(prefix);
    rex(w, reg, base);
    for (int o : op) byte(o);
    byte(0x80 | ((reg & 7) << 3) | (base & 7));
    if ((base & 7) == 4) byte(0x24);
    imm32(disp);
  }
  // Whether an address can stand as an absolute operand (its 32 bits are sign-extended).
  static bool absolute(const volatile void* at) {
    const auto a = reinterpret_cast<uintptr_t>(at);
    return a < (uintptr_t{1} << 31);
  }
  // [prefix] [rex] opcode bytes, modrm for reg and the absolute address at (absolute(at)).
  void memAbs(int prefix, bool w, std::initializer_list<int> op, int reg, const volatile void* at) {
    if (prefix) byte(prefix);
    rex(w, reg, 0);
    for (int o : op) byte(o);
    byte(0x04 | ((reg & 7) << 3));  // mod 00, rm 100: a SIB byte follows
    byte(0x25);                      // no base, no index: disp32 alone
    imm32(static_cast<long>(reinterpret_cast<uintptr_t>(at)));
  }
  void push(int r) {
    if (r >= 8) byte(0x41);
    byte(0x50 | (r & 7));
  }
  void pop(int r) {
    if (r >= 8) byte(0x41);
    byte(0x58 | (r & 7));
  }
  // [prefix] [rex] opcode bytes, modrm for reg and register rm.
  void rr(int prefix, bool w, std::initializer_list<int> op, int reg, int rm) {
    if (prefix) byte(prefix);
    rex(w, reg, rm);
    for (int o : op) byte(o);
    byte(0xc0 | ((reg & 7) << 3) | (rm & 7));
  }

  void load(int r, int base, long disp) { mem(0, true, {0x8b}, r, base, disp); }
  void store(int base, long disp, int r) { mem(0, true, {0x89}, r, base, disp); }
  void movImm(int r, long v) {
    if (fits32(v)) {
      rr(0, true, {0xc7}, 0, r);
      imm32(v);
    } else {
      rex(true, 0, r);
      byte(0xb8 | (r & 7));
      imm64(v);
    }
  }
  void storeImm(int base, long disp, long v) {  // v fits 32 bits
    mem(0, true, {0xc7}, 0, base, disp);
    imm32(v);
  }
  // The value of kind at [base + disp] into r, as the machine reads it.
  void loadKind(int kind, int r, int base, long disp) {
    switch (kind) {
      case 'c': mem(0, true, {0x0f, 0xbe}, r, base, disp); break;
      case 'b': mem(0, false, {0x0f, 0xb6}, r, base, disp); break;
      case 'g':
        mem(0, false, {0x0f, 0xb6}, r, base, disp);
        truth(r);
        break;
      case 's': mem(0, true, {0x0f, 0xbf}, r, base, disp); break;
      case 'r': mem(0, false, {0x0f, 0xb7}, r, base, disp); break;
      case 'i': mem(0, true, {0x63}, r, base, disp); break;
      case 'h': mem(0, false, {0x8b}, r, base, disp); break;
      default: load(r, base, disp); break;
    }
  }
  // r (RAX or RCX) stored at [base + disp] at the width of kind.
  void storeKind(int kind, int base, long disp, int r) {
    switch (kind) {
      case 'c': mem(0, false, {0x88}, r, base, disp); break;
      case 'g':
        truth(r);
        mem(0, false, {0x88}, r, base, disp);
        break;
      case 's': mem(0x66, false, {0x89}, r, base, disp); break;
      case 'i': mem(0, false, {0x89}, r, base, disp); break;
      default: store(base, disp, r); break;
    }
  }
  // r converted in place as a store into kind converts it.
  void convert(int kind, int r) {
    switch (kind) {
      case 'c': rr(0, true, {0x0f, 0xbe}, r, r); break;
      case 'b': rr(0, false, {0x0f, 0xb6}, r, r); break;
      case 'g': truth(r); break;
      case 's': rr(0, true, {0x0f, 0xbf}, r, r); break;
      case 'r': rr(0, false, {0x0f, 0xb7}, r, r); break;
      case 'i': rr(0, true, {0x63}, r, r); break;
      case 'h': rr(0, false, {0x89}, r, r); break;
      default: break;
    }
  }
  // r becomes 1 when it was not 0, else 0 (r is RAX or RCX).
  void truth(int r) {
    rr(0, true, {0x85}, r, r);       // test r, r
    rr(0, false, {0x0f, 0x95}, 0, r);  // setne r8
    rr(0, false, {0x0f, 0xb6}, r, r);  // movzx r32, r8
  }
  void alu(int op, int r, int base, long disp) { mem(0, true, {op}, r, base, disp); }  // r op= [m]
  void aluRR(int op, int dst, int src) { rr(0, true, {op}, src, dst); }
  void imulImm(int r, long v) {
    rr(0, true, {0x69}, r, r);
    imm32(v);
  }
  void addImm(int r, long v) {
    rr(0, true, {0x81}, 0, r);
    imm32(v);
  }
  void cmpImm(int r, long v) {
    rr(0, true, {0x81}, 7, r);
    imm32(v);
  }
  // Scalar doubles: movsd xmm, [base + disp]; movsd [base + disp], xmm; sd-op xmm, [m] and
  // xmm, xmm (op: 0x58 add, 0x59 mul, 0x5c sub, 0x5e div, 0x51 sqrt).
  void loadsd(int x, int base, long disp) { mem(0xf2, false, {0x0f, 0x10}, x, base, disp); }
  void storesd(int base, long disp, int x) { mem(0xf2, false, {0x0f, 0x11}, x, base, disp); }
  void opsd(int op, int x, int base, long disp) { mem(0xf2, false, {0x0f, op}, x, base, disp); }
  void opsdRR(int op, int dst, int src) { rr(0xf2, false, {0x0f, op}, dst, src); }
  void cvtsd2ss(int dst, int src) { opsdRR(0x5a, dst, src); }
  void cvtss2sd(int dst, int src) { rr(0xf3, false, {0x0f, 0x5a}, dst, src); }
  void movapd(int dst, int src) { rr(0x66, false, {0x0f, 0x28}, dst, src); }
  void xorpd(int dst, int src) { rr(0x66, false, {0x0f, 0x57}, dst, src); }
  void ucomisd(int a, int b) { rr(0x66, false, {0x0f, 0x2e}, a, b); }
  void setcc(int cc) {
    rr(0, false, {0x0f, 0x90 | cc}, 0, RAX);  // setcc al
    rr(0, false, {0x0f, 0xb6}, RAX, RAX);     // movzx eax, al
  }
  void call(const void* f) {
    movImm(RAX, reinterpret_cast<long>(f));
    byte(0xff);
    byte(0xd0);
  }
  // A jump whose 32-bit offset is filled in later: the offset's position.
  size_t jcc(int cc) {
    byte(0x0f);
    byte(0x80 | cc);
    imm32(0);
    return size() - 4;
  }
  size_t jmp() {
    byte(0xe9);
    imm32(0);
    return size() - 4;
  }
  void patch(size_t at, size_t target) {
    const long rel = static_cast<long>(target) - static_cast<long>(at + 4);
    const uint32_t u = static_cast<uint32_t>(rel);
    std::memcpy(&code[at], &u, 4);
  }
};

}  // namespace vmcode
