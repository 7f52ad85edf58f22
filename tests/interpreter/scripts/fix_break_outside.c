/* break and continue leave the nearest loop or switch; one outside any of them is
   reported and stops the run. */
#include <stdio.h>

int kind(int c) {
  int r = 0;
  switch (c) {
    case 1: r = 10; break;
    case 2: { r = 20; break; }
    default: r = 30;
  }
  return r;
}

int oddsum(int n) {
  int s = 0, i;
  for (i = 0; i < n; i++) {
    switch (i % 2) {
      case 0: continue;
      default: break;
    }
    s += i;
  }
  return s;
}

int early(int n) {
  if (n > 2)
    break;
  return n;
}

int main() {
  printf("%d %d %d %d\n", kind(1), kind(2), kind(3), oddsum(7));
  printf("%d\n", early(1));
  printf("%d\n", early(5));
  printf("not reached\n");
  return 0;
}
