// new with a placement: the object is built in storage the script gives, nothing is
// allocated, and the storage stays the script's.
#include <stdio.h>
class T {
 public:
  int v;
  T() { v = 0; printf("T() "); }
  T(int x) { v = x; printf("T(%d) ", x); }
  ~T() { printf("~T(%d) ", v); }
};
double store[8];
int main() {
  T* t = new (store) T(5);
  printf("%d %d\n", t->v, (void*)t == (void*)store);
  t->~T();
  printf("\n");
  int* ip = new (store) int(42);
  printf("%d %d\n", *ip, (int)store[0] == 0);
  T* row = new (store + 1) T[3];
  printf("\n%d %d\n", row[2].v, (char*)&row[0] - (char*)store);
  char small[2];
  printf("small\n");
  T* wrong = new (small) T(9);
  printf("never %p\n", (void*)wrong);
  return 0;
}
