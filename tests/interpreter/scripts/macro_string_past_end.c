/* A macro standing for a string literal is checked as the literal: reading past its end stops. */
#include <stdio.h>
#define STR "hello"
int main(void) {
  int i, sum = 0;
  for (i = 0; i < 8; i++) sum += STR[i];
  printf("%d\n", sum);
  return 0;
}
