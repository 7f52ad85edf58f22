#include <stdio.h>
#include <stdlib.h>
/* ++ and -- on members reached through pointers inside expressions, in functions compiled
   whole: a stack pushed and popped (p->t[p->top++] = x, p->t[--p->top]), a ring buffer,
   counters of every integer width (wrapping as stored), members of elements of
   an array reached through a pointer; nodes made with malloc(sizeof(Node)). With -v, a
   function left to the interpreter is named. */
#define MAXP 8
typedef struct { int t[MAXP]; int top; } Stack;
struct ring { char data[4]; unsigned char head, tail; };
struct counts { signed char c; short s; unsigned u; long l; };
void push(Stack *p, int x) { p->t[p->top++] = x; }
int pop(Stack *p) { return p->t[--p->top]; }
void put(struct ring *r, char c) { r->data[r->tail++ % 4] = c; }
char take(struct ring *r) { return r->data[r->head++ % 4]; }
long bump(struct counts *q) {
  long before = q->c++ + q->s-- + q->u++;
  return before + ++q->l + --q->c;
}
int cells(struct counts *a, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i].s++ + ++a[i].s;
  return s;
}
typedef struct node { int v; struct node *next; } Node;
Node *prepend(Node *h, int v) {
  Node *n = malloc(sizeof(Node));
  n->v = v;
  n->next = h;
  return n;
}
int main() {
  Stack st;
  st.top = 0;
  long s = 0;
  for (int r = 0; r < 20; r++) {
    for (int i = 0; i < MAXP; i++) push(&st, i * r);
    while (st.top > 0) s += pop(&st) * st.top;
  }
  struct ring rg = {{0}, 250, 250};
  for (int i = 0; i < 12; i++) {
    put(&rg, (char)('a' + i));
    s += take(&rg);
  }
  struct counts q = {126, -32767, 4294967294u, 0};
  for (int i = 0; i < 3; i++) s += bump(&q);
  struct counts *arr = calloc(3, sizeof(struct counts));
  for (int i = 0; i < 4; i++) s += cells(arr, 3);
  Node *h = NULL;
  for (int i = 0; i < 5; i++) h = prepend(h, i);
  while (h) {
    Node *n = h->next;
    s += h->v;
    free(h);
    h = n;
  }
  printf("%ld %d %d %u %ld %d %d\n", s, q.c, q.s, q.u, q.l, rg.head, arr[2].s);
  free(arr);
  return 0;
}
