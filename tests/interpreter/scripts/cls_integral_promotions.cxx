#include <stdio.h>
// Small integral types promote to int: f(int) is chosen over f(unsigned) and over
// f(unsigned long) for unsigned char, unsigned short and bool, as for char and short.
void f(int x) { printf("f int %d\n", x); }
void f(unsigned x) { printf("f unsigned %u\n", x); }
void g(int x) { printf("g int %d\n", x); }
void g(unsigned long x) { printf("g ulong %lu\n", x); }
int main() {
  unsigned char uc = 200; unsigned short us = 60000; bool b = true; short s = -3; char c = 'A';
  f(uc); f(us); f(b); f(s); f(c); f(7u);
  g(uc); g(us); g(b);
  return 0;
}
