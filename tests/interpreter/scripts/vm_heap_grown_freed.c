#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Large blocks in memory of their own. A vector grown by realloc, doubling from a null
   pointer, grows where it lies once it takes 128 KB: a pointer kept to it before its last growths
   reads it while it lives, the values kept and the ints gained zero. A large block freed
   leaves the quarantine once 4 MB more were freed (in blocks too large to take its memory),
   and its memory, written all over, is served to the next block that fits, zeroed, and zeroed
   again where realloc grows that block in place. A read through the pointer kept to the
   vector after its free is refused as a read of a freed block of its last size. */
/* Where the interpreter runs with its sanitizers (SMALL_RUN), fewer values (still past 128 KB)
   and every seventh int of those gained, of the vector and of the memory served again read. */
#ifdef SMALL_RUN
#define PUSHES 33000
#define STEP 7
#else
#define PUSHES 40000
#define STEP 1
#endif
struct vec { int *d; int len, cap; };
static long push(struct vec *v, int x) {
  long bad = 0;
  if (v->len == v->cap) {
    int had = v->cap;
    v->cap = v->cap ? v->cap * 2 : 4;
    v->d = realloc(v->d, v->cap * sizeof *v->d);
    for (int i = had; i < v->cap; i += STEP) bad += v->d[i] != 0;
  }
  v->d[v->len++] = x;
  return bad;
}
static long nonzero(const int *p, long n) {
  long bad = 0;
  for (long i = 0; i < n; i += STEP) bad += p[i] != 0;
  return bad;
}
int main(void) {
  long sum = 0, bad = 0, moves = 0;
  struct vec v = {NULL, 0, 0};
  int *kept = NULL, *at = NULL;
  for (int i = 0; i < PUSHES; i++) {
    bad += push(&v, i);
    if (v.d != at) moves++, at = v.d;
    if (i == 16384) kept = v.d;
  }
  for (int i = 0; i < v.len; i += STEP) sum += v.d[i];
  printf("%ld %ld %ld %d\n", sum, bad, moves, kept[16384]);

  int *old = malloc(300000);
  memset(old, 0xab, 300000);
  free(old);
  for (int k = 0; k < 3; k++) free(malloc(2 << 20));
  int *again = malloc(300000);
  long zero = nonzero(again, 300000 / 4);
  memset(again, 0xcd, 300000);
  printf("%d ", again == old);
  again = realloc(again, 600000);
  printf("%ld %ld %d\n", zero, nonzero(again + 75000, 75000), again[74999] == (int)0xcdcdcdcd);
  free(again);
  fflush(stdout);
  free(v.d);
  sum += kept[10];
  printf("not reached\n");
  return 0;
}
