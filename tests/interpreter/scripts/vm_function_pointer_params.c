/* Functions given a pointer to a function as a parameter (a typedef of it, a typedef of
   that typedef, or written out) compile whole, and so do the calls that pass a function
   name, an element of an array of pointers or a local; a null pointer called is reported
   as interpreted. */
#include <stdio.h>
typedef int (*op_t)(int, int);
typedef op_t op2_t;
int add(int a, int b) { return a + b; }
int mul(int a, int b) { return a * b; }
int fold(op_t f, const int *v, int n) { int acc = v[0]; for (int i = 1; i < n; i++) acc = f(acc, v[i]) % 1009; return acc; }
int twice(op2_t f, int x) { return f(x, x); }
int apply2(int (*g)(int, int), int a) { return g(a, 1) + twice(g, a); }
int main(void) {
  int v[6] = {1, 2, 3, 4, 5, 6};
  op_t ops[2] = {add, mul};
  op_t f = mul;
  long t = 0;
  for (int k = 0; k < 1000; k++) t += fold(ops[k % 2], v, 6) + fold(add, v, 6) + twice(&mul, k) + apply2(f, k) + fold(f, v, 3);
  printf("%ld\n", t);
  f = 0;
  printf("%d\n", fold(f, v, 6));
  return 0;
}
