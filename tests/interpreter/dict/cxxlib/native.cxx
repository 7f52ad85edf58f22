/*
 * Built with shapes.cxx, it prints the output expected of script.cxx.
 */
#include <stdio.h>
#include "shapes.h"
int main() {
#include "calls.inc"
  return 0;
}
