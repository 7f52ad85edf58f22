// A static member named through a pointer to an object (of the heap or not) is the class's
// own storage, not a part of the object: read, written and its members reached.
#include <stdio.h>
struct Counter { int id; Counter(int i) : id(i) {} };
struct Q { char tag; static Counter c; static int n; };
Counter Q::c(7);
int Q::n = 1;
template<class T> struct Reg { T t; static Counter c; };
template<class T> Counter Reg<T>::c(sizeof(T));
int main() {
  Q* q = new Q;
  q->n += 4;
  q->c.id *= 3;
  Reg<float> r;
  Reg<float>* p = &r;
  Reg<double>* h = new Reg<double>;
  printf("%d %d %d %d %d\n", q->c.id, q->n, Q::n, p->c.id, h->c.id);
  delete q;
  delete h;
  return 0;
}
