/* Pointers one past the end of their object, made every usual way (and one moved back there
   from beyond), are plain addresses: their bytes are those of the address, as another pointer
   to it has them. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <stdint.h>
int g[5];
struct S { int head; char name[6]; int tail[3]; } s;
void show(const char *what, const void *p, uintptr_t address) {
  uintptr_t bits;
  const void *q = (const void *)address;
  memcpy(&bits, &p, sizeof bits);
  printf("%-12s %s %s\n", what, bits == address ? "plain" : "tagged", memcmp(&p, &q, sizeof p) ? "differ" : "same");
}
int main(void) {
  int a[4], i, *p;
  char *h = malloc(10), *big = malloc(5000);
  const char *lit = "abc";
  show("local", a + 4, (uintptr_t)a + 16);
  show("global", g + 5, (uintptr_t)g + 20);
  show("heap", h + 10, (uintptr_t)h + 10);
  show("large heap", big + 5000, (uintptr_t)big + 5000);
  show("member", s.name + 6, (uintptr_t)s.name + 6);
  show("structure", &s + 1, (uintptr_t)&s + sizeof s);
  show("literal", lit + 4, (uintptr_t)lit + 4);
  for (p = a; p != a + 4; p++) *p = 1;
  show("loop", p, (uintptr_t)a + 16);
  for (i = 0, p = g; i < 5; i++) p++;
  show("steps", p, (uintptr_t)g + 20);
  p = &a[3];
  p += 1;
  show("+=", p, (uintptr_t)a + 16);
  p = a + 5;
  p--;
  show("back to it", p, (uintptr_t)a + 16);
  h = realloc(h, 20);
  show("resized", h + 20, (uintptr_t)h + 20);
  free(h);
  free(big);
  return 0;
}
