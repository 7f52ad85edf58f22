// A static data member of class type of a class template is built only for the instances
// that use it (by name, through an object's member function), each once: those a function
// names (a member function in its class too) with the globals, after that function's
// definition, before main runs; an explicit specialisation defines it for its own instance
// alone, and an explicit instantiation, of the class or of the member, builds it. They go
// in the reverse order.
#include <stdio.h>
struct Counter {
  int id;
  Counter(int i) : id(i) { printf("Counter %d built\n", i); }
  ~Counter() { printf("Counter %d gone\n", id); }
};
template<class T> struct Reg { static Counter c; static int n; int get() { return c.id; } };
template<class T> Counter Reg<T>::c(sizeof(T));
template<class T> int Reg<T>::n = 3;
template<> Counter Reg<char>::c(100);
template struct Reg<long>;
template Counter Reg<float>::c;
template<class T> struct Pair { static Counter a, b; };
template<class T> Counter Pair<T>::a(200 + sizeof(T));
template<class T> Counter Pair<T>::b(300 + sizeof(T));
namespace N { struct P { char k[3]; }; }
struct App { int run() { return Reg<N::P>::c.id; } };
int main() {
  Reg<short> viaobject;
  int third = viaobject.get();
  printf("main %d\n", App().run());
  Reg<double> unused;
  Pair<char> none;
  (void)unused;
  (void)none;
  // Reg<bool>::c in a comment or "Pair<char>::a" in a string is no use.
  (void)/* Reg<bool>::c */ 0;
  printf("%d %d %d %d\n", 2 * Reg<int>::c.id, Pair<int>::b.id, third, Reg<double>::n + Reg<char>::c.id);
  return 0;
}
struct Late { Late() { printf("late global\n"); } } late;
