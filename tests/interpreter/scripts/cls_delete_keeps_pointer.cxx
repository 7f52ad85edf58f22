// delete releases the object and leaves the pointer as it was (only the allocation
// tracking of the security level clears it): a plain object, a class object, an array.
#include <stdio.h>
struct T { int a; ~T() { printf("~T "); } };
int main() {
  int* p = new int(5);
  int* keep = p;
  delete p;
  printf("%d ", p == keep);
  T* t = new T;
  delete t;
  printf("%d ", t != 0);
  T* arr = new T[2];
  delete[] arr;
  printf("%d\n", arr != 0);
  return 0;
}
