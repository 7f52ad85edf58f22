/*
 * Interpreted main() around the same calls.inc, with twice() defined in the script.
 */
#include <stdio.h>
int twice(int v) { return v * 2; }
int main() {
#include "calls.inc"
  return 0;
}
