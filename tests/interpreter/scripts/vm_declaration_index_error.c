#include <stdio.h>
/* A compiled function whose local's initial value fails its index check. */
int table[4] = {10, 20, 30, 40};
int pick(int i) {
  int k = i - 1, v = table[i];
  double d = table[k] * 0.5;
  return v + d;
}
int main() {
  int i, s = 0;
  for (i = 1; i < 4; i++) s += pick(i);
  printf("%d\n", s);
  printf("%d\n", pick(4));
  printf("not reached\n");
  return 0;
}
