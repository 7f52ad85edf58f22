#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* A block resized through a table of sizes: small ones within their slot and out of it,
   large ones within their room and out of it, shrinking and growing again. The bytes kept
   are checked after each call, then every byte is written and the last one read. */
/* Where the interpreter runs with its sanitizers (SMALL_RUN), every seventh byte and the last
   one are written, every seventh byte checked. */
#ifdef SMALL_RUN
#define STEP 7
#else
#define STEP 1
#endif
static const long sizes[] = {5, 9, 12, 3, 40, 33, 900, 1000, 1500, 1600, 20000, 21000, 16000, 11000,
                             30000, 4000, 100, 7, 70000, 50000, 90000, 1};
int main(void) {
  unsigned char *p = NULL;
  long have = 0, bad = 0, sum = 0;
  for (int k = 0; k < (int)(sizeof sizes / sizeof *sizes); k++) {
    long n = sizes[k];
    p = realloc(p, n);
    if (!p) return 1;
    long kept = have < n ? have : n;
    for (long i = 0; i < kept; i += STEP) bad += p[i] != (unsigned char)(i * 7 + 1);
    for (long i = (kept + STEP - 1) / STEP * STEP; i < n; i += STEP) p[i] = (unsigned char)(i * 7 + 1);
    p[n - 1] = (unsigned char)((n - 1) * 7 + 1);
    sum += p[n - 1];
    have = n;
  }
  printf("%ld %ld\n", bad, sum);
  free(p);
  /* a vector of structures grown one at a time and popped back */
  struct pt { int x; double y; } *v = NULL;
  long n = 0;
  for (int r = 0; r < 3000; r++) {
    v = realloc(v, (n + 1) * sizeof *v);
    v[n].x = r, v[n].y = r / 2.0;
    n++;
  }
  while (n > 10) {
    n--;
    sum += v[n].x;
    v = realloc(v, n * sizeof *v);
  }
  for (long i = 0; i < n; i++) sum += v[i].x + (long)v[i].y;
  printf("%ld %ld\n", n, sum);
  free(v);
  return 0;
}
