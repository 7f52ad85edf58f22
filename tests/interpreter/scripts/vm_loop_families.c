#include <stdio.h>
/* Loops over pointers, struct members, bit fields, switch and goto: each runs its first
   pass interpreted and the rest compiled where the compiler can. */
struct point { int x; double y; };
struct flags { unsigned lo : 3; int mid : 5; unsigned hi : 12; };
struct point pts[6];
struct flags fl[4];
int data[16];
int main() {
  int i, j, n = 0, s = 0;
  int *p, *q;
  char text[] = "compiled loops";
  char *c;
  struct point *pp;
  /* pointer: walk, compare, difference, store through */
  for (i = 0; i < 16; i++) data[i] = i * 3 - 7;
  for (p = data, q = data + 15; p < q; p++, q--) { s += *p * *q; *p = *q - 1; }
  printf("pointer %d %d %d %ld\n", s, data[0], data[7], (long)(q - data));
  n = 0;
  for (c = text; *c; c++) if (*c == 'o' || *c == 'l') n++;
  printf("chars %d %s\n", n, text + 9);
  /* struct members, through the array and through a pointer */
  for (i = 0; i < 6; i++) { pts[i].x = i * i; pts[i].y = i / 4.0; }
  s = 0;
  for (pp = pts; pp < pts + 6; pp++) { s += pp->x; pp->y += pp->x; }
  printf("member %d %.2f %.2f\n", s, pts[5].y, pts[2].y);
  /* bit fields: wrap to their width */
  for (i = 0; i < 4; i++) { fl[i].lo = i * 3; fl[i].mid = i * 9 - 15; fl[i].hi = 4000 + i * 50; }
  for (i = 0; i < 4; i++) { fl[i].lo += 5; fl[i].hi++; }
  printf("bits %u %d %u %u %d %u\n", fl[1].lo, fl[1].mid, fl[1].hi, fl[3].lo, fl[3].mid, fl[3].hi);
  /* switch inside a loop: fall-through, default in the middle, break, continue */
  s = 0;
  for (i = 0; i < 12; i++) {
    switch (i % 5) {
      case 0: s += 1;
      case 1: s += 10; break;
      default: s += 100;
      case 3: s += 1000; break;
      case 4: continue;
    }
    s++;
  }
  printf("switch %d\n", s);
  /* goto inside the loop (backwards and forwards), then out of two loops */
  n = 0;
  for (i = 0; i < 10; i++) {
    j = 0;
  again:
    j++;
    if (j < i) goto again;
    if (i % 2) goto skip;
    n += j;
  skip:
    n++;
  }
  printf("goto-in %d\n", n);
  for (i = 0; i < 10; i++)
    for (j = 0; j < 10; j++)
      if (i * j == 42) goto found;
  printf("not found\n");
found:
  printf("goto-out %d %d\n", i, j);
  return 0;
}
