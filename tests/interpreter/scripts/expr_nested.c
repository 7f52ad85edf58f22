/* Control statements nested in each other: return from a switch inside a loop, directives and
   comments inside loop bodies and between '}' and else. */
#include <stdio.h>
#define DEBUG 1
int classify(int v) {
  int k;
  for (k = 0; k < 10; k++) {
    switch (v + k) {
      case 5:
        return k * 100;
      case 12:
        return -1;
      default:
        if (k > 7) return 999;
    }
  }
  return 0;
}
int main() {
  int i = 0, n = 0;
  while (i < 5) {
#if DEBUG
    n += 10;
#else
    n += 1;
#endif
    /* comment */ i++;   // trailing
  }
  if (n > 100) {
    printf("big\n");
  } /* between */
  else // here
  {
    printf("small %d\n", n);
  }
  printf("%d %d %d\n", classify(2), classify(12), classify(-20));
  for (i = 0; i < 3; i++) {
    int j = 0;
    while (1) {
      if (++j > i) break;
    }
    printf("%d:%d ", i, j);
  }
  printf("\n");
  return 0;
}
