#include <stdio.h>
/* A zero divisor after a call (whose effect the statement keeps): the compiled function
   reports it as the interpreter does, once, and the run ends there. */
int calls = 0;
int counted(int k) {
  calls++;
  return k;
}
int share(int total, int parts) { return counted(total) % parts; }
unsigned bucket(unsigned h, unsigned n) { return counted(h) / n; }

int main(void) {
  for (int parts = 3; parts >= 0; parts--) printf("%d %u %d\n", share(10, parts), bucket(7, parts + 1), calls);
  return 0;
}
