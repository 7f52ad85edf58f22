// Template arguments that are themselves instances of two-argument templates: the commas
// inside them belong to the argument, in class templates, their members and parameters.
#include <stdio.h>
template<class A, class B> struct Pr { A a; B b; };
template<class K, class V> class Map {
public:
  K keys[4]; V vals[4]; int n;
  Map() : n(0) {}
  void put(const K& k, const V& v) { keys[n] = k; vals[n] = v; ++n; }
  V at(int i) const { return vals[i]; }
  K key(int i) { K copy = keys[i]; return copy; }
};
template<class T> class List {
public:
  T items[4]; int n;
  List() : n(0) {}
  void add(const T& x) { items[n++] = x; }
  T get(int i) { return items[i]; }
};
template<class T> T first(const Pr<T,char>& p, int skip) { return p.a + skip; }
int main() {
  Map<Pr<int,char>, double> m;
  List<Pr<int,char> > l;
  Map<int, Pr<short,Pr<int,char> > > deep;
  Pr<int,char> x; x.a = 3; x.b = 'z';
  Pr<short,Pr<int,char> > y; y.a = 5; y.b = x;
  m.put(x, 2.5);
  deep.put(9, y);
  l.add(x);
  printf("%d %c %g %d\n", m.key(0).a, m.key(0).b, m.at(0), m.n);
  printf("%d %d %c\n", deep.at(0).a, deep.at(0).b.a, deep.at(0).b.b);
  printf("%d\n", first(x, 10));
  printf("%d %d %c\n", l.n, l.get(0).a, l.get(0).b);
  return 0;
}
