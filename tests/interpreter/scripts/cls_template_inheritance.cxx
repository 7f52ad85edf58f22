#include <stdio.h>
// Class templates with static members, a template derived from a template base built
// through Base<T>(v) and overriding its virtual function, and an abstract base.
template <class T> struct Counter { static int made; Counter() { ++made; } static int count() { return made; } };
template <class T> int Counter<T>::made = 0;
template <class T> class Base { protected: T value; public: Base(T v) : value(v) {} virtual ~Base() {} virtual T twice() const { return value * 2; } T get() const { return value; } };
template <class T> class Derived : public Base<T> { public: Derived(T v) : Base<T>(v) {} T twice() const { return this->value * 3; } };
struct Shape { virtual ~Shape() {} virtual int sides() const = 0; };
struct Tri : Shape { int sides() const { return 3; } };
struct Quad : Shape { int sides() const { return 4; } };
int total(Shape** s, int n) { int t = 0; for (int i = 0; i < n; ++i) t += s[i]->sides(); return t; }
int main() {
  Counter<int> a, b; Counter<double> c;
  printf("%d %d\n", Counter<int>::count(), Counter<double>::made);
  Derived<int> d(5);
  Base<int>* bp = &d;
  printf("%d %d\n", bp->twice(), bp->get());
  Tri t; Quad q; Tri t2;
  Shape* all[] = {&t, &q, &t2};
  printf("%d\n", total(all, 3));
  return 0;
}
