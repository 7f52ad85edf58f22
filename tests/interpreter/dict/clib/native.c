/*
 * Natively compiled main() whose body is calls.inc, shared with script.c.
 */
#include <stdio.h>
#include "geo.h"
static int twice(int v) { return v * 2; }
int main(void) {
#include "calls.inc"
  return 0;
}
