#include <stdio.h>
/* A compiled function whose index check fails: its statement is evaluated by the
   interpreter, with the function's locals, so the report and what follows are the same. */
int data[10];
int total(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) s += data[i];
  return s;
}
int main() {
  int k;
  for (k = 0; k < 10; k++) data[k] = k * k;
  for (k = 0; k < 14; k += 4) printf("total %d %d\n", k, total(k));
  printf("not reached\n");
  return 0;
}
