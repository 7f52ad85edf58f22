#include <stdio.h>
/* Element targets indexed with an increment, given the value of a script function's
   call: the loops compile, the counter moved after the call as the interpreter does it,
   also when the callee writes the counter through its address (taken through a macro). */
#define ADDR(x) (&(x))
struct item { char tag[12]; double w; };
double weight(int i) { return (i % 17) * 0.25 + 1.0; }
int g, calls;
int *seen, *seen2;
int twice(int v) { calls++; return 2 * v; }
int bump(int v) { *seen += 10; return v; }
int bump2(int v) { *seen2 += 1; return v; }
int main(void) {
  struct item items[40];
  int a[40], b[40] = {0};
  int n = 0, z = 0;
  seen2 = ADDR(z);
  double sum = 0;
  for (int r = 0; r < 10; r++) {
    int k = 0, m = 0;
    for (int j = 0; j < 3; j++) {
      items[k++].w = weight(r + j);
      a[k++] = twice(j) + r;
      a[--k] += twice(k);
      k++;
    }
    for (int j = 0; j < k; j += 2) sum += items[j].w + a[j + 1];
    items[n++].w = weight(r);
    a[g++] = twice(r);
    seen = &m;
    b[m++] = bump(r + 1);
    b[m++] = bump(r + 2);
    b[z++] = bump2(r + 3);
    b[z] = bump2(r + 4);
    sum += m + z;
  }
  printf("%d %d %d %.2f %g %d\n", n, g, calls, sum, items[3].w, a[5]);
  return 0;
}
