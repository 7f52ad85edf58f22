#include <iostream>
#include <stdio.h>
// An enumerator promotes to int: it picks f(int) over the conversions to long, unsigned
// or short, and prints as an int through the stream.
enum Color { Red, Green = 5, Blue };
struct Light {
  enum State { Off, On = 3 };
  State s;
};
void f(int x) { printf("f int %d\n", x); }
void f(long x) { printf("f long %ld\n", x); }
void h(unsigned x) { printf("h unsigned %u\n", x); }
void h(int x) { printf("h int %d\n", x); }
void k(short x) { printf("k short %d\n", x); }
void k(int x) { printf("k int %d\n", x); }
void e(Color c) { printf("e Color %d\n", (int)c); }
void e(int x) { printf("e int %d\n", x); }
int main() {
  Color c = Blue;
  f(Green);
  f(c);
  f(5L);
  h(Red);
  h(2u);
  k(c);
  e(c);
  e(Red);
  e(7);
  Light l;
  l.s = Light::On;
  f(l.s);
  f(Light::Off);
  std::cout << c << " " << Green << " " << l.s << std::endl;
  return 0;
}
