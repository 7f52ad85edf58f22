#include <stdio.h>
/* Local structures with an array member given brace values: in braces of their own, the
   braces left out, fewer values than elements (the rest zero), a text for a char array.
   The functions compile whole. */
typedef struct { int data[4]; int top; } Stack;
struct rec { char name[8]; int key; };
int sum(const Stack *s) { int t = 0; for (int i = 0; i < 4; i++) t += s->data[i] * (i + 1); return t * 10 + s->top; }
int build(int k) {
  Stack a = {{0}, 0};
  Stack b = {{k, 2}, 3};
  Stack c = {1, 2, 3, 4, k};
  Stack d = {5, 6};
  a.data[a.top++] = 9;
  return sum(&a) + sum(&b) * 100 + sum(&c) * 10000 + sum(&d) * 1000000;
}
int named(int k) {
  struct rec r = {"amy", 0};
  r.key = k;
  return r.name[1] + r.key;
}
int main(void) {
  printf("%d %d\n", build(7), named(3));
  return 0;
}
