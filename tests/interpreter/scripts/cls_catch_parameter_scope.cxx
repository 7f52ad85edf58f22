// A handler's parameter ends with its handler: the name may be declared again after it,
// an enclosing variable of the same name is hidden and kept, and a class parameter is
// destroyed before the exception object.
#include <stdio.h>

struct Err {
  int code;
  Err(int c) : code(c) { printf("make %d\n", code); }
  Err(const Err& o) : code(o.code + 10) { printf("copy %d\n", code); }
  ~Err() { printf("drop %d\n", code); }
};

int twice(int k) {
  try {
    if (k > 0) throw k;
  } catch (int k) {
    return k * 2;
  }
  return -1;
}

int main() {
  int n = 5;
  try { throw 3; } catch (int e) { printf("caught %d\n", e); }
  double e = 1.5;
  printf("e is now %g\n", e);
  try { throw 7; } catch (int n) { printf("inner n %d\n", n); }
  printf("outer n %d\n", n);
  try { throw Err(1); } catch (Err err) { printf("handler sees %d\n", err.code); }
  const char* err = "free again";
  printf("%s\n", err);
  for (int i = 0; i < 2; i++) {
    try { throw i; } catch (int x) { printf("loop %d\n", x); }
  }
  int x = twice(4);
  printf("x %d\n", x);
  return 0;
}
