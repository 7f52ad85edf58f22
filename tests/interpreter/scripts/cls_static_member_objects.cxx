// Static data members of class type are built by their constructors, however they are
// defined: without initialiser, with arguments, from a value, as arrays (also from a brace
// list); the same for the static members of a class template, and an object built from
// sizeof. A cast names a template of a namespace.
#include <stdio.h>

int built = 0;
struct P { int v; P() : v(7) { ++built; } P(int a) : v(a) { ++built; } };
struct Tr { int n; Tr(int k) : n(k) { ++built; } };

struct S { static P p; static P q; static Tr r; static P arr[2]; static P brace[2]; };
P S::p;
P S::q = P(3);
Tr S::r(5);
P S::arr[2];
P S::brace[2] = { P(1), P(2) };

template<class T> struct Tm { static T t; static T u; static T z; static T w[2]; static Tr k; static int i; };
template<class T> T Tm<T>::t;
template<class T> T Tm<T>::u = T(9);
template<class T> T Tm<T>::z = T();
template<class T> T Tm<T>::w[2] = { T(1), T(2) };
template<class T> Tr Tm<T>::k = Tr(6);
template<class T> int Tm<T>::i = T(4).v;

Tr fromsize(sizeof(double));

namespace N { template<class T> struct Box { T v; }; }

int main() {
  printf("%d %d %d %d %d %d %d\n", S::p.v, S::q.v, S::r.n, S::arr[0].v, S::arr[1].v, S::brace[0].v, S::brace[1].v);
  printf("%d %d %d %d %d %d %d\n", Tm<P>::t.v, Tm<P>::u.v, Tm<P>::z.v, Tm<P>::w[0].v, Tm<P>::w[1].v, Tm<P>::k.n,
         Tm<P>::i);
  printf("%d\n", fromsize.n);
  N::Box<int> b;
  b.v = 4;
  void* p = &b;
  N::Box<int>* bp = (N::Box<int>*)p;
  printf("%d %d\n", bp->v, ((N::Box<int>*)p)->v + 1);
  printf("built %d\n", built);
  return 0;
}
