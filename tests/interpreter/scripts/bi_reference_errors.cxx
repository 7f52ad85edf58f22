/*
 * Passes a short variable to a function that takes an int reference.
 */
#include <stdio.h>
void inc(int& n) { n++; }
int main() {
  short s = 1;
  printf("before\n");
  inc(s);
  printf("after %d\n", s);
  return 0;
}
