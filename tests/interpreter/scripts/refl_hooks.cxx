// Names the script does not declare, resolved by its own hook functions: values with their
// types, then an object whose members and functions are reached through the name. A hook
// that is not a function is refused.
#pragma setertti
#include <stdio.h>
#include <string.h>

class Counter {
 public:
  int n;
  Counter() { n = 10; }
  int bump(int by) { n += by; return n; }
};
Counter shared;

void value(char* item, G__TypeInfo* t, long* l, double* d, void* p1, void* p2) {
  if (strcmp(item, "answer") == 0) {
    t->Init("int");
    *l = 42;
  } else if (strcmp(item, "ratio") == 0) {
    t->Init("double");
    *d = 0.25;
  }
}

void* object(char* item, G__ClassInfo* c, void* p1, void* p2) {
  if (strcmp(item, "counter") != 0) return 0;
  c->Init("Counter");
  return &shared;
}

int main() {
  G__InitGetSpecialValue(value);
  printf("%d %g\n", answer + 1, ratio * 2);
  G__InitGetSpecialObject(object);
  int before = counter->n;
  printf("%d %d\n", before, counter->bump(5));
  printf("%d\n", shared.n);
  G__InitGetSpecialValue((G__pMethodSpecialValue)12345);
  printf("non atteint\n");
  return 0;
}
