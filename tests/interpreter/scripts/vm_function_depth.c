#include <stdio.h>
/* Run compiled (-O4, also for the harness's -O0 run): a compiled recursion does not count
   toward the limit of 128 interpreted calls and gives the compiled program's result, also
   when a compiled function's argument is its own call's value; an endless one still stops
   with the depth message (once the compiled calls are nested as deep as they may be, even
   calls whose frames take no room, the calls go on interpreted until the limit). */
int down(int n) { if (n == 0) return 0; return down(n - 1) + 1; }
int ack(int m, int n) { if (m == 0) return n + 1; if (n == 0) return ack(m - 1, 1); return ack(m - 1, ack(m, n - 1)); }
int forever(void) { return forever() + 1; }
int main() {
  printf("shallow %d\n", down(100));
  printf("deep %d\n", down(20000));
  printf("ack %d\n", ack(2, 300));
  printf("forever %d\n", forever());
  printf("not reached\n");
  return 0;
}
