#include <stdio.h>
/* Local arrays of structures in functions compiled whole: members of elements read and
   written, an element copied whole both ways, the address of an element kept while the
   call runs, sizeof. With -v, a function left to the interpreter is named. */
typedef struct { char nom[12]; int note; } Etudiant;
struct pt { int x, y; };
int best(int r) {
  Etudiant t[3];
  for (int i = 0; i < 3; i++) {
    t[i].note = (i * 7 + r) % 20;
    t[i].nom[0] = 'A' + i;
  }
  int b = 0;
  for (int i = 1; i < 3; i++)
    if (t[i].note > t[b].note) b = i;
  return t[b].nom[0] * 100 + t[b].note;
}
long walk(int r) {
  struct pt p[4];
  struct pt q;
  for (int i = 0; i < 4; i++) { p[i].x = i + r; p[i].y = i * i; }
  q = p[r % 4];
  p[0] = q;
  struct pt *last = &p[3];
  return p[0].x + q.y + last->y + (long)sizeof(p);
}
int main() {
  long s = 0;
  for (int r = 0; r < 500; r++) s += best(r) + walk(r);
  printf("%ld\n", s);
  return 0;
}
