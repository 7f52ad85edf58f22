/* Shapes of course code that kept whole functions interpreted: a local pointer to a function
   chosen at run time, a clean-up label reached by goto past a loop, a local pointer to rows
   of a grid, a stack structure declared in a loop of main and pushed onto by its incremented
   member, and a choice between functions passed as an argument. */
#include <stdio.h>
#include <stdlib.h>
#define W 16
#define H 12
typedef int (*op_t)(int, int);
static int add(int a, int b) { return a + b; }
static int sub(int a, int b) { return a - b; }
static int mix(int a, int b) { return (a ^ (b << 2)) & 0xffff; }
static int apply(op_t f, int a, int b) { return f(a, b); }
static int grid[2][H][W];
static int step(int k, int a) {
  int (*f)(int, int) = k & 1 ? add : sub;
  op_t g = mix;
  if (k % 3 == 0) g = f;
  return f(a, k) + g(k, a);
}
static int blur(int k) {
  int (*src)[W] = grid[k & 1], (*dst)[W] = grid[(k + 1) & 1];
  for (int y = 1; y < H - 1; y++)
    for (int x = 1; x < W - 1; x++) dst[y][x] = (src[y - 1][x] + src[y + 1][x] + src[y][x - 1] + src[y][x + 1] + k) & 255;
  return dst[H / 2][W / 2];
}
static int checksum(int k) {
  int *a = malloc(16 * sizeof *a), r = -1;
  if (!a) goto out;
  for (int i = 0; i < 16; i++) a[i] = i * k;
  if (k % 7 == 0) goto out;
  r = a[15] ^ a[3];
out:
  free(a);
  return r;
}
struct stack { int items[16]; int top; };
int main(void) {
  long s = 0;
  for (int k = 0; k < 400000; k++) s += step(k, (int)(s & 1023));
  for (int k = 0; k < 3000; k++) s += blur(k);
  for (int k = 0; k < 200000; k++) s += checksum(k);
  for (int k = 0; k < 200000; k++) {
    struct stack st;
    st.top = 0;
    for (int i = 0; i < 8; i++) st.items[st.top++] = i * k;
    while (st.top > 1) {
      int b = st.items[--st.top], a = st.items[--st.top];
      st.items[st.top++] = apply(k & 1 ? add : mix, a, b);
    }
    s += st.items[0];
  }
  printf("%ld\n", s);
  return 0;
}
