/*
 * Two pointers hold the same object, which is deleted through p and then through alias.
 */
#include <stdio.h>
class T { public: T() { printf("T\n"); } ~T() { printf("~T\n"); } };
int main() {
  T* p = new T;
  T* alias = p;
  delete p;
  printf("p is %s\n", p == 0 ? "null" : "set");
  delete alias;
  printf("never\n");
  return 0;
}
