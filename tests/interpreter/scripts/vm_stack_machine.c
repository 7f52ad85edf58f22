#include <stdio.h>
/* A stack machine in compiled functions: pushes and pops through increments of the stack
   index and of the instruction pointer made inside indexes, a switch over the
   instructions, and loops left only by a return. Its last program overflows the stack. */
enum { PUSH, ADD, MUL, NEG, JNZ, DUP, DROP, SWAP, PRINT = 40, HALT = 1000 };
long run(int *code) {
  long stack[6];
  int sp = 0;
  int *ip = code;
  long steps = 0;
  for (;;) {
    int op = *ip++;
    steps++;
    switch (op) {
      case PUSH: stack[sp++] = *ip++; break;
      case ADD: sp--; stack[sp - 1] += stack[sp]; break;
      case MUL: { long b = stack[--sp]; stack[sp - 1] *= b; break; }
      case NEG: stack[sp - 1] = -stack[sp - 1]; break;
      case DUP: stack[sp] = stack[sp - 1]; sp++; break;
      case DROP: --sp; break;
      case SWAP: { long t = stack[sp - 1]; stack[sp - 1] = stack[sp - 2]; stack[sp - 2] = t; break; }
      case JNZ: { int to = *ip++; if (stack[--sp]) ip = code + to; break; }
      case PRINT: printf("top %ld depth %d steps %ld\n", stack[sp - 1], sp, steps); break;
      case HALT: return stack[sp - 1];
      default: printf("bad op %d\n", op); return -1;
    }
  }
}

/* Increments of a narrow variable and of an index, made after the checks of their
   statement: the values read are those before (k++, i++) or after (++k). */
long spread(long *out, int n) {
  unsigned char k;
  int i = 0;
  long v[8];
  for (k = 0; k < 8; k++) v[k] = 0;
  k = 250;
  while (1) {
    if (i == n) return v[0] + v[1] + v[2] + v[7];
    v[++k & 7] += i;
    out[i++] = k;
  }
}

/* Case values on both sides of zero, more than a few of them, taken by a long value
   (one 2^32 above a case is no case). */
int classify(long x) {
  switch (x) {
    case -2000000000: return 1;
    case -7: return 2;
    case 0: return 3;
    case 3: return 4;
    case 9: return 5;
    case 'A': return 6;
    case 70000: return 7;
    case 2000000000: return 8;
    default: return 0;
  }
}

/* Negations at each width: an unsigned int wraps at 32 bits, an unsigned long at 64. */
long negated(long x) {
  unsigned u = x;
  unsigned long k = x;
  long l = x;
  return -l + -u + -k % 1000;
}

int countdown[] = { PUSH, 5, PRINT, PUSH, -1, ADD, DUP, JNZ, 2, DROP, PUSH, 6, PUSH, 7, MUL,
                    NEG, PRINT, HALT };
int nested[] = { PUSH, 1, PUSH, 2, SWAP, PUSH, 3, PUSH, 4, PUSH, 5, PRINT, ADD, ADD, ADD, ADD, HALT };
int unknown[] = { PUSH, 1, 77 };
int overflow[] = { PUSH, 1, PUSH, 2, PUSH, 3, PRINT, PUSH, 4, PUSH, 5, PUSH, 6, PRINT, PUSH, 7, HALT };
int main() {
  long out[12];
  long values[] = { -2000000000, -7, 0, 3, 9, 65, 70000, 2000000000, 1, -1, 4294967299L };
  int i;
  printf("countdown %ld\n", run(countdown));
  printf("nested %ld\n", run(nested));
  printf("unknown %ld\n", run(unknown));
  printf("spread %ld:", spread(out, 12));
  for (i = 0; i < 12; i++) printf(" %ld", out[i]);
  printf("\n");
  for (i = 0; i < 11; i++) printf(" %d/%ld", classify(values[i]), negated(values[i]));
  printf("\n");
  printf("overflow %ld\n", run(overflow));
  return 0;
}
