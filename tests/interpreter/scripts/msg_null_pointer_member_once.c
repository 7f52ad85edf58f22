/* A store through a null structure pointer is reported once: the statement stops at the
   first fault, and the store after the comma is not reported as well. */
#include <stdio.h>

struct light { int on; int level; };

static void set(struct light *p, int i) {
  p->on = 1, p->level = i;
}

int main(void) {
  struct light lamp = {0, 0}, *p = &lamp;
  for (int i = 0; i < 300; i++) {
    if (i == 250) p = NULL;
    set(p, i);
  }
  printf("%d %d\n", lamp.on, lamp.level);
  return 0;
}
