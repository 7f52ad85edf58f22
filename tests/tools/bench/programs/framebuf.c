/* Small functions with local storage whose address is taken: a number written into a
   local buffer by a helper, a point structure filled through its address. */
#include <stdio.h>

struct point { int x, y; };

static int put(char *buf, unsigned v) {
  char tmp[12];
  int n = 0, k = 0;
  do { tmp[n++] = (char)('0' + v % 10); v /= 10; } while (v);
  while (n) buf[k++] = tmp[--n];
  buf[k] = 0;
  return k;
}

static int digitsum(unsigned v) {
  char buf[16];
  int n = put(buf, v), s = 0;
  for (int i = 0; i < n; i++) s += buf[i] - '0';
  return s;
}

static void place(struct point *p, int i) {
  p->x = i % 7;
  p->y = i % 11;
}

static int manhattan(int i) {
  struct point p;
  place(&p, i);
  return p.x + p.y;
}

int main(void) {
  long total = 0;
  for (unsigned i = 0; i < 600000; i++) total += digitsum(i * 2654435761u) + manhattan((int)i);
  printf("%ld\n", total);
  return 0;
}
