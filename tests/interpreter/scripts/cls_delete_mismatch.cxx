/*
 * Makes one object with plain new and releases it with the array form, delete[].
 */
#include <stdio.h>
class T { public: T() { printf("T\n"); } ~T() { printf("~T\n"); } };
int main() {
  T* one = new T;
  delete[] one;
  printf("never\n");
  return 0;
}
