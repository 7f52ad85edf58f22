/* Case labels inside nested statements of the switch body are reached (the unrolled copy
   loop, a label inside "if (0)", a label inside a for body), and a switch whose body is a
   single statement without braces runs it. */
#include <stdio.h>

void copy(int *to, int *from, int count) {
  int n = (count + 3) / 4;
  switch (count % 4) {
  case 0: do { *to++ = *from++;
  case 3:      *to++ = *from++;
  case 2:      *to++ = *from++;
  case 1:      *to++ = *from++;
          } while (--n > 0);
  }
}

int classify(int k) {
  int r = -200;
  switch (k) {
    case 1:
      r = 10;
      if (0) {
    case 2:
        r = 20;
      }
      r++;
      break;
    default:
      for (r = 0; r < 3; r++) {
    case 9:
        r += 100;
        switch (r) { case 1: r = 50; }
      }
  }
  return r;
}

int main() {
  int a[7] = {1, 2, 3, 4, 5, 6, 7}, b[7] = {0};
  int i;
  for (i = 1; i <= 7; i++) {
    int k;
    copy(b, a, i);
    for (k = 0; k < i; k++) printf("%d", b[k]);
    printf(" ");
  }
  printf("\n%d %d %d %d\n", classify(1), classify(2), classify(5), classify(9));
  switch (i) case 8: printf("single %d\n", i);
  switch (i) default: printf("default only\n");
  return 0;
}
