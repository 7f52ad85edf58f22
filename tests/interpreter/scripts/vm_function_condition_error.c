#include <stdio.h>
/* The check fails in a loop's condition inside a compiled function. */
int data[8] = {4, 8, 15, 16, 23, 42, 7, 9};
int find(int v) {
  int i = 0;
  while (data[i] != v) i++;
  return i;
}
int main() {
  printf("find %d %d\n", find(15), find(9));
  printf("find %d\n", find(99));
  printf("not reached\n");
  return 0;
}
