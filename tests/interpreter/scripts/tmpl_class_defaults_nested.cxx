// Class templates with default arguments, value parameters, static members defined
// outside the class, and nested template arguments written with "> >"; a spelling that
// leaves a default out names the same instance as the full one.
#include <stdio.h>

template<class T> class Vec {
public:
  T v[3];
  int n;
  Vec() { n = 0; }
  void add(T x) { v[n++] = x; }
  T sum() const { T s = 0; for (int i = 0; i < n; ++i) s += v[i]; return s; }
};

template<class A, class B = int> class Pair {
public:
  A first;
  B second;
  static int count;
  Pair() { ++count; }
};
template<class A, class B> int Pair<A, B>::count = 0;

template<class T, int N = 4> class Buf {
public:
  T a[N];
  int cap() const { return N; }
};

int main() {
  Pair<Vec<int> > p;
  p.first.add(3);
  p.first.add(4);
  p.second = 7;
  printf("%d %d\n", p.first.sum(), p.second);
  Pair<Vec<int>, int> q;
  Pair<Vec<int> >* alias = &q;
  alias->second = 9;
  printf("%d %d\n", Pair<Vec<int> >::count, q.second);
  Pair<double> d;
  d.first = 1.5;
  printf("%g %d\n", d.first, Pair<double, int>::count);
  Buf<char> b;
  Buf<int, 2> c;
  Buf<int, 1 + 1> same;
  printf("%d %d %d %d %d\n", b.cap(), c.cap(), same.cap(), (int)sizeof(b), (int)sizeof(c));
  Pair<Pair<int>, Vec<double> > nest;
  nest.second.add(0.25);
  nest.second.add(0.5);
  nest.first.first = 2;
  printf("%g %d %d\n", nest.second.sum(), nest.first.first, Pair<int>::count);
  return 0;
}
