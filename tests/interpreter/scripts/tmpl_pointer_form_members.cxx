// An instance of a template's own form for pointers (A<T*>) takes the members defined
// outside that form's body, whatever it names its parameters, and never the general
// template's: making A<int*> leaves A<int>::count as it was.
#include <stdio.h>

template<class T> struct A { static int count; A() { ++count; } };
template<class T> int A<T>::count = 0;
template<class T> struct A<T*> { int v; A() : v(77) {} };

template<class T> struct B { static int count; int get(); };
template<class T> int B<T>::count = 1;
template<class T> int B<T>::get() { return count + (int)sizeof(T); }
template<class T> struct B<T*> { static int count; int get(); };
template<class U> int B<U*>::count = 50;
template<class U> int B<U*>::get() { return count + (int)sizeof(U); }

int main() {
  A<int> a1, a2;
  printf("%d / ", A<int>::count);
  A<int*> p;
  printf("%d %d\n", A<int>::count, p.v);
  B<int> b;
  B<int>::count += 10;
  B<char*> c;
  B<double*> d;
  printf("%d %d %d %d\n", b.get(), c.get(), d.get(), B<int>::count);
  return 0;
}
