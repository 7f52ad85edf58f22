/*
 * Includes a range of standard headers, stdio.h twice, then prints sizes, limits and constants
 * that several of them supply.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <math.h>
#include <ctype.h>
#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <stdbool.h>
#include <assert.h>
#include <errno.h>
#include <time.h>
#include <signal.h>
#include <float.h>
#include <stdio.h>
int main() {
  size_t n = sizeof(long);
  /* An 8-bit unsigned type keeps 300 modulo 256, so 44 is printed. */
  uint8_t small = 300;
  int64_t wide = INT64_MAX;
  bool yes = true;
  printf("%lu %d %ld %d\n", n, small, wide, yes);
  printf("%d %d %u %d %ld\n", INT_MIN, INT_MAX, UINT_MAX, CHAR_BIT, CLOCKS_PER_SEC);
  printf("%d %d %d %d %d %d\n", SIGINT, SIGSEGV, SIGUSR1, ERANGE, EXIT_FAILURE, SEEK_END);
  printf("%.6f %g\n", M_PI, DBL_EPSILON);
  return 0;
}
