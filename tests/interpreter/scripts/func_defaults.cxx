// Default arguments: in the definition, in an earlier prototype, computed from globals and
// calls, on pointer parameters, and a definition whose parameter names differ from the
// prototype's.
#include <stdio.h>

int base = 100;
int offset() { return 7; }

int scale(int x, int by = 10, int add = 1) { return x * by + add; }
double mix(double a, double w = 0.25) { return a * w; }
const char* name(const char* s = "anonyme") { return s; }
int from_global(int x = base + 1) { return x; }
int from_call(int x = offset() * 2) { return x; }

int area(int w, int h = 3);
int area(int width, int height) { return width * height; }

int main() {
  printf("%d %d %d\n", scale(2), scale(2, 3), scale(2, 3, 4));
  printf("%g %g\n", mix(8), mix(8, 0.5));
  printf("%s %s\n", name(), name("Zoé"));
  printf("%d %d\n", from_global(), from_global(5));
  printf("%d %d\n", from_call(), from_call(1));
  printf("%d %d\n", area(4), area(4, 5));
  return 0;
}
