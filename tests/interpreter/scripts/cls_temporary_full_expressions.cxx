#include <stdio.h>
// Temporaries end with their full expression: the condition of if, for, while and do
// (before the body runs), the increment of a for, the expression of a return, and a chain
// of calls on temporaries.
struct T {
  int v;
  T(int v) : v(v) { printf("T(%d)\n", v); }
  T(const T& o) : v(o.v) { printf("T(copy %d)\n", v); }
  ~T() { printf("~T(%d)\n", v); }
  int get() const { return v; }
  T plus(int k) const { return T(v + k); }
};
struct Counted {
  static int live;
  Counted() { ++live; }
  ~Counted() { --live; }
  int one() const { return 1; }
};
int Counted::live = 0;
int twice(const T& t) { return t.v * 2; }
int f(int k) { return twice(T(k)) + 1; }
int main() {
  if (T(1).get()) printf("if body\n");
  for (int i = 0; i < T(2).get(); ++i) printf("loop %d\n", i);
  int n = T(3).plus(1).plus(1).get();
  printf("n=%d\n", n);
  printf("f=%d\n", f(6));
  int w = 0;
  while (T(7).get() > w) {
    printf("while %d\n", w);
    w += 4;
  }
  do {
    printf("do\n");
  } while (T(8).get() < 0);
  int most = 0, sum = 0;
  for (int i = 0; i < 100 && Counted().one(); i += Counted().one()) {
    sum += Counted().one();
    if (Counted::live > most) most = Counted::live;
  }
  printf("%d %d %d\n", sum, most, Counted::live);
  printf("end\n");
  return 0;
}
