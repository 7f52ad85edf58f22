#include <stdio.h>
/* A function left to the interpreter (a statement macro) fails while a compiled function
   calls it: its report is the interpreter's, and the run ends there. */
#define CLAMP(x) { if (x < 0) x = 0; }

int table[4] = {1, 2, 3, 4};
int pick(int k) {
  CLAMP(k);
  return table[k];
}
int sum(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += pick(i);
  return s;
}

int main(void) {
  for (int n = 2; n < 7; n += 2) printf("%d\n", sum(n));
  return 0;
}
