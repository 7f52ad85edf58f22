#include <stdio.h>
// A try block inside a loop or a function keeps that code interpreted: each throw finds
// the handler of the try that encloses it, whatever pass of the loop it comes from.
int checked(int v) {
  if (v % 3 == 2) throw v;
  return v * 10;
}
int guarded(int v) {
  int r = 0;
  try {
    r = checked(v);
  } catch (int e) {
    r = -e;
  }
  return r;
}
int main2();
int main() {
  int i, s = 0, caught = 0;
  for (i = 0; i < 9; i++) {
    try {
      s += checked(i);
    } catch (int e) {
      caught += e;
    }
    try {
      if (i == 7) throw 1.5;
    } catch (double d) {
      caught += 100;
    }
  }
  printf("%d %d\n", s, caught);
  s = 0;
  for (i = 0; i < 6; i++) s += guarded(i);
  printf("%d\n", s);
  return main2();
}
// A throw from a function called by a compiled loop leaves the loop for the enclosing try.
int loopthrows(int limit) {
  int i, s = 0;
  try {
    for (i = 0; i < 100; i++) s += checked(i % 2 ? i : limit);
  } catch (int e) {
    return s * 1000 + e;
  }
  return s;
}
int main2() {
  printf("%d %d\n", loopthrows(3), loopthrows(5));
  return 0;
}
