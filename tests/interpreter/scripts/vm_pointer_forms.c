/*
 * Links, scales, sorts and rewrites global arrays through pointers, printing after each stage. The
 * stages depend on their order: scale changes the points only after their sums are printed, and
 * bubble must sort vals before largest searches it. The pointer largest returns is then written
 * through and stepped back by way of qq.
 */
#include <stdio.h>
#include <stdlib.h>
/* Pointers and structures in loops and in functions compiled whole: each prints what the
   interpreter prints. */
struct pt { int x; double y; struct pt *next; char tag; };
struct box { struct pt corner; long area; };
struct pt pts[5];
struct box boxes[3];
int vals[8] = {4, 8, 15, 16, 23, 42, 7, 1};
char word[] = "pointeurs et structures";

void bubble(int t[], int n, int *swaps) {
  int i, j, tmp;
  for (i = 0; i < n - 1; i++)
    for (j = 0; j < n - 1 - i; j++)
      if (t[j] > t[j + 1]) {
        tmp = t[j];
        t[j] = t[j + 1];
        t[j + 1] = tmp;
        (*swaps)++;
      }
}

int *largest(int *t, int n) {
  int *best = t, *p;
  for (p = t + 1; p < t + n; p++)
    if (*p > *best) best = p;
  return best;
}

long chain(struct pt *p) {
  long s = 0;
  while (p) {
    s += p->x * 10 + (*p).tag;
    p = p->next;
  }
  return s;
}

void scale(struct pt *p, int n, double k) {
  int i;
  for (i = 0; i < n; i++) {
    /* With main's points and k of 2.0, y goes from i / 2.0 to 2i and x from 3i to 4i. */
    p[i].y = p[i].y * k + i;
    p[i].x += i;
  }
}

int count(const char *s, char c) {
  int n = 0;
  while (*s) {
    if (*s == c) n++;
    s++;
  }
  return n;
}

int main() {
  int i, swaps = 0, n = 0;
  int *q, **qq;
  char *c;
  long total = 0;
  struct pt *p, *head = 0;
  struct box *b;
  void *v;
  for (i = 0; i < 5; i++) {
    pts[i].x = i * 3;
    pts[i].y = i / 2.0;
    pts[i].tag = 'a' + i;
    pts[i].next = i < 4 ? &pts[i + 1] : 0;
  }
  for (p = pts; p != 0; p = p->next) total += p->x + p->tag;
  printf("walk %ld %ld\n", total, chain(pts));
  scale(pts, 5, 2.0);
  for (p = &pts[4]; p >= pts; p--) printf("%d:%.1f ", p->x, (*p).y);
  printf("\n");
  bubble(vals, 8, &swaps);
  for (q = vals; q < vals + 8; q++) printf("%d ", *q);
  printf("swaps %d\n", swaps);
  /* Only the first six sorted values, 1 4 7 8 15 16, are searched, so this finds 16 at index 5 and
     not 42. */
  q = largest(vals, 6);
  printf("largest %d at %ld\n", *q, (long)(q - vals));
  qq = &q;
  /* Adds 0, 1 and 2 to vals[5], vals[4] and vals[3], leaving q at vals[2], which holds 7. */
  for (i = 0; i < 3; i++) { **qq += i; (*qq)--; }
  printf("qq %d %d %d\n", vals[5], vals[4], *q);
  for (c = word; *c; c++) if (*c == 'e' || *c == 't') n++;
  printf("chars %d %d %s\n", n, count(word, 'u'), word + 10);
  for (i = 0; i < 3; i++) {
    b = &boxes[i];
    b->corner.x = i + 1;
    b->corner.y = b->corner.x * 1.5;
    /* The cast drops the fraction before multiplying: for i of 2, 3 * 4 gives 12. */
    b->area = b->corner.x * (long)b->corner.y;
    head = &b->corner;
    head->tag = 'A' + i;
  }
  for (i = 0, total = 0; i < 3; i++) total += boxes[i].area + boxes[i].corner.tag;
  printf("boxes %ld %c\n", total, head->tag);
  v = vals;
  q = v;
  /* Going upwards, each step reads q[i + 1] before it is overwritten: 1 4 7 becomes 3 3 7. */
  for (i = 0; i < 2; i++) q[i] = q[i + 1] - q[i];
  printf("void %d %d\n", vals[0], vals[1]);
  return 0;
}
