/* The library's own writes into a FILE are refused too (memset, fread into it). */
#include <stdio.h>
#include <string.h>
int main() {
  FILE *f = fopen("x.txt", "w");
  memset(f, 0, 216);
  return 0;
}
