/* One declaration may declare functions and variables together, at file scope and in a
   function body; each variable keeps the statement's type and its own initialiser. */
#include <stdio.h>

int f(void), x = 4, *px = &x, g(int), y;
static double half(double), scale = 0.5;
char name[8] = "abc", initial(const char*);

int f(void) { return 7; }
int g(int a) { return a + 1; }
double half(double v) { return v * scale; }
char initial(const char* s) { return s[0]; }

int main() {
  int h(int), z = 2, w[3] = {1, 2, 3};
  double twice(double), d = 1.25;
  printf("%d %d %d %d %d\n", f(), x, *px, g(1), y);
  printf("%g %g %s %c\n", half(3.0), scale, name, initial(name));
  printf("%d %d %d %g %g\n", h(5), z, w[2], twice(d), d);
  return 0;
}

int h(int a) { return a * 10; }
double twice(double v) { return 2 * v; }
