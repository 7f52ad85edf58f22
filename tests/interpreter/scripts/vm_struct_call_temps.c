/* Structures passed by value to, and returned from, a function the interpreter runs,
   called from a compiled loop: the objects the interpreter makes for them end with each
   call, so that none from an earlier pass is still alive. */
#include <stdio.h>

struct pair {
  int a, b;
};

static struct pair shown(struct pair p, int k) {
  struct pair r;
  if (k == 2) G__display_tempobject("au troisième appel");
  r.a = p.b + k;
  r.b = p.a * 2;
  return r;
}

int main(void) {
  struct pair p = {1, 2};
  int k, sum = 0;
  for (k = 0; k < 4; k++) {
    p = shown(p, k);
    sum += p.a - p.b;
  }
  printf("%d %d %d\n", p.a, p.b, sum);
  return 0;
}
