#include <stdio.h>
/* A small bytecode interpreter: its loop reads instructions through a pointer and
   dispatches with a switch whose labels are #define'd. */
#define PUSH 0
#define ADD 1
#define SUB 2
#define JNZ 3
#define DUP 4
#define SWAP 5
#define HALT 6
int program[] = { PUSH, 0, PUSH, 2000, DUP, JNZ, 9, HALT, 0,
                  SWAP, PUSH, 3, ADD, SWAP, PUSH, 1, SUB, DUP, JNZ, 9, HALT };
long run(int *code) {
  long stack[16];
  int sp = 0;
  int *ip = code;
  long steps = 0;
  for (;;) {
    int op = *ip++;
    steps++;
    switch (op) {
      case PUSH: stack[sp++] = *ip++; break;
      case ADD: sp--; stack[sp - 1] += stack[sp]; break;
      case SUB: sp--; stack[sp - 1] -= stack[sp]; break;
      case DUP: stack[sp] = stack[sp - 1]; sp++; break;
      case SWAP: { long t = stack[sp - 1]; stack[sp - 1] = stack[sp - 2]; stack[sp - 2] = t; break; }
      case JNZ: { int to = *ip++; if (stack[--sp]) ip = code + to; break; }
      case HALT: return stack[sp - 2] * 1000 + steps % 1000;
    }
  }
}
int main() {
  long r = 0;
  for (int i = 0; i < 1600; i++) r += run(program);
  printf("%ld\n", r);
  return 0;
}
