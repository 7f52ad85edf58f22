/*
 * Runs calls.inc without shapes.h: the loaded dictionary supplies the declarations.
 */
#include <stdio.h>
int main() {
#include "calls.inc"
  return 0;
}
