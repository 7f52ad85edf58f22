#include <stdio.h>
/* Index checks after a call of the same statement: the statement is compiled, each call is
   made once, and a check that fails after the call reports as the interpreter does. */
#define SHIFT 1
int table[8] = {3, 1, 4, 1, 5, 9, 2, 6};
int grid[3][4];
int out[8];
int seed = 1, calls = 0;
int step(void) { calls++; seed = (seed * 5 + 3) % 16; return seed; }
int say(int v) { printf("say %d\n", v); return v; }
int main() {
  int j, sum = 0;
  for (j = 0; j < 8; j++) out[j] = table[step() >> SHIFT];
  for (j = 0; j < 8; j++) sum += out[j];
  printf("%d %d\n", sum, calls);
  for (j = 0; j < 12; j++) grid[j % 3][step() % 4] += j + table[step() % 8];
  for (j = 0; j < 12; j++) sum += grid[j % 3][step() % 4] * (j + 1);
  printf("%d %d\n", sum, calls);
  /* The target's index comes first in the compiled code, the value's call first in the
     interpreter: the statement stays interpreted, in the interpreter's order. */
  for (j = 0; j < 4; j++) out[say(j) + 4] = say(10 + j) + table[j];
  for (j = 0; j < 3; j++) out[j] = say(j) + table [ j * 4 - SHIFT + 1 ];
  printf("not reached\n");
  return 0;
}
