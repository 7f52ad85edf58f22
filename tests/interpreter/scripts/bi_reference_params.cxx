/*
 * Functions taking references change variables, an array's elements, a pointer and a structure
 * belonging to main, which prints the results after the calls.
 */
#include <stdio.h>

struct Point {
  int x;
  int y;
};

void swap(int& a, int& b) {
  int t = a;
  a = b;
  b = t;
}

void scale(double& d, int factor) { d = d * factor; }
void bump(char& c) { c++; }
void reset(int*& p, int* to) { p = to; }
void move(Point& pt, int dx) {
  pt.x += dx;
  pt.y -= dx;
}
int twice(const int& v) { return v * 2; }
int count(int& n) { return ++n; }

int main() {
  int a = 1, b = 2;
  swap(a, b);
  printf("swap: %d %d\n", a, b);

  int arr[3] = {10, 20, 30};
  swap(arr[0], arr[2]);
  printf("array: %d %d %d\n", arr[0], arr[1], arr[2]);

  double d = 1.5;
  scale(d, 4);
  printf("double: %g\n", d);

  char c = 'a';
  bump(c);
  printf("char: %c\n", c);

  int x = 7, y = 9;
  int* p = &x;
  // The pointer itself is passed by reference, so p moves from x to y and *p becomes 9.
  reset(p, &y);
  printf("pointer: %d\n", *p);

  Point pt = {1, 2};
  move(pt, 5);
  printf("struct: %d %d\n", pt.x, pt.y);

  int* q = &a;
  // The first swap left a = 2 and b = 1; *q is a, so this one brings back 1 and 2.
  swap(*q, b);
  printf("through pointer: %d %d\n", a, b);

  printf("const ref: %d %d\n", twice(21), twice(a));

  int n = 0;
  int i;
  for (i = 0; i < 3; i++) count(n);
  printf("count: %d\n", n);
  return 0;
}
