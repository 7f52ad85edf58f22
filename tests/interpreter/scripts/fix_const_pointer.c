/* A pointer to const may point elsewhere; only what it points to is read-only. */
#include <stdio.h>

typedef const char *text_t;
struct named { const char *name; };
const char *global_name = "g1";

/* Moves its own copy of the pointer, so the caller's is untouched: "xyz" prints yz. */
void show(const char *s) {
  s = s + 1;
  printf("%s\n", s);
}

int main() {
  const char *p = "a";
  char const *q = "q1";
  text_t t = "t1";
  const char *list[2] = {"l0", "l1"};
  const char **pp = &p;
  struct named n;
  int i;
  p = "b";
  q = p;
  t = "t2";
  list[0] = list[1];
  *pp = "c";
  n.name = "member";
  global_name = "g2";
  /* Leaves q at list[1], so q and list[0] both print l1. */
  for (i = 0; i < 2; i++) q = list[i];
  for (i = 0; i < 2; i++) {
    const char *inner = "i1";
    inner = "i2";
    printf("%s ", inner);
  }
  printf("%s %s %s %s %s %s\n", p, q, t, list[0], n.name, global_name);
  /* p was set to "c" through pp; one step reaches the terminator, so the brackets print empty. */
  p++;
  show("xyz");
  printf("[%s]\n", p);
  return 0;
}
