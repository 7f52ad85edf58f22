/*
 * Converts numbers, then moves between a C object and its two base parts, checking addresses and
 * members after each cast.
 */
#include <stdio.h>
// The four C++ casts on numbers and on pointers across multiple inheritance.
struct A { int a; A() : a(1) {} virtual ~A() {} virtual const char* name() const { return "A"; } };
struct B { int b; B() : b(2) {} virtual ~B() {} };
struct C : A, B { int c; C() : c(3) {} const char* name() const { return "C"; } };
int main() {
  // 65 + 256 is 321, which keeps only its low 8 bits as a char: 65, the letter A.
  printf("%d %.2f %d\n", static_cast<int>(3.7), static_cast<double>(7) / 2, static_cast<char>(65 + 256) == 'A');
  C c;
  A* pa = &c;
  B* pb = static_cast<B*>(&c);
  printf("%s %d %d\n", pa->name(), pb->b, (int)(reinterpret_cast<char*>(pb) - reinterpret_cast<char*>(&c)));
  // The downcast takes off the offset that the upcast to B added, so back equals &c again.
  C* back = static_cast<C*>(pb);
  C* down = dynamic_cast<C*>(pa);
  printf("%d %d %d %d\n", back->c, (int)(back == &c), down->c, (int)(down == &c));
  const int k = 5;
  int* writable = const_cast<int*>(&k);
  printf("%d\n", *writable + 1);
  unsigned long bits = reinterpret_cast<unsigned long>(pb) - reinterpret_cast<unsigned long>(pa);
  printf("%lu\n", bits);
  return 0;
}
