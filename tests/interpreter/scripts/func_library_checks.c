/* Arguments that the C library bridge refuses: null texts, wrong pointer types, values out
   of range, wrong counts, and writes past the end of a known block. The security mask is
   0 (see the .args file), so each refusal is reported and the run goes on. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <math.h>

int main() {
  char* small = (char*)malloc(4);
  unsigned char* bytes = (unsigned char*)malloc(4);
  bytes[0] = 0;
  strlen(NULL);
  strlen(bytes);
  acos(1.5);
  printf("acos(1)=%g\n", acos(1.0));
  exp(709.5);
  log(-1.0);
  printf("log(0) refused: %d\n", log(0.0) > 0);
  strtol("12", NULL, 37);
  printf("base 36: %ld\n", strtol("z", NULL, 36));
  fmod(5.0, 0.0);
  printf("fmod(5, 0.5)=%g\n", fmod(5.0, 0.5));
  cos(1.0, 2.0);
  sqrt();
  strcpy(small, "too long");
  printf("fits: %s\n", strcpy(small, "abc"));
  sprintf(small, "%d", 12345);
  memset(small, 'x', 5);
  memcpy(bytes, small, 4);
  fgets(small, 32768, stdin);
  free(small);
  free(bytes);
  printf("done\n");
  return 0;
}
