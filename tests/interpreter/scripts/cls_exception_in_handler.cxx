#include <stdio.h>
// The object a handler caught lives until the handler ends: an exception thrown and caught
// inside the handler leaves it alone, and one thrown out of the handler ends it first.
struct Err {
  int code;
  Err(int c) : code(c) { printf("Err %d\n", code); }
  Err(const Err& o) : code(o.code) { printf("Err copy %d\n", code); }
  ~Err() { printf("~Err %d\n", code); }
};
int main() {
  try {
    throw Err(7);
  } catch (Err& e) {
    try {
      throw Err(8);
    } catch (Err& inner) {
      printf("inner %d outer %d\n", inner.code, e.code);
    }
    try {
      throw 5;
    } catch (int k) {
      printf("nested %d\n", k);
    }
    printf("still %d\n", e.code);
  }
  try {
    try {
      throw Err(1);
    } catch (const Err& e) {
      printf("handling %d\n", e.code);
      throw Err(e.code + 1);
    }
  } catch (Err& again) {
    printf("again %d\n", again.code);
  }
  printf("end\n");
  return 0;
}
