/* Forms of C source read at file scope and in bodies: an apostrophe in the text of a false
   #if block inside a function (the body is passed over before it runs), implicit-int
   prototypes before their definitions, and function-like macros among the declarators of
   one declaration, at file scope and in a body. */
#include <stdio.h>
#define CONCAT(a, b) a##b
#define NAME(n) v##n
#define LEVEL 2

struct P { int x; };
foo(int a);
bar(const char* s, struct P p);
twice(int);
int CONCAT(g, 1) = 5, CONCAT(g, 2) = 6;

int pick(void) {
  int r = 0;
#if 0
  don't { count this
#elif LEVEL > 1
  r = 2; /* it's here */
#else
  r = 1;
#endif
  return r;
}

int main(void) {
  struct P p = {5};
  int i = 3, CONCAT(var, 1) = 77, NAME(9) = 9;
#if 0
  don't do this
#endif
  printf("%d %d %d %d\n", foo(41), bar("abc", p), twice(4), pick());
  printf("%d %d %d %d %d\n", g1, g2, i, var1, v9);
  return 0;
}

foo(int a) { return a + 1; }
bar(const char* s, struct P p) { return s[1] + p.x; }
twice(int v) { return v * 2; }
