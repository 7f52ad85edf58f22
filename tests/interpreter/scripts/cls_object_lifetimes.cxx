#include <stdio.h>
// Lifetimes: objects at file scope built in order and destroyed in reverse after main, a
// static local object built at the first call, a mutable member written in a const object,
// arrays of objects from initialisers, and new T[n]() value-initialised.
struct Log { const char* n; Log(const char* n = "default") : n(n) { printf("+%s\n", n); } ~Log() { printf("-%s\n", n); } };
Log g1("global1");
Log g2("global2");
int counter() { static Log once("static"); static int n = 0; return ++n; }
struct Cache { mutable int hits; int v; Cache(int v) : hits(0), v(v) {} int get() const { ++hits; return v; } };
int main() {
  printf("main\n");
  counter(); counter();
  printf("%d\n", counter());
  const Cache c(5);
  c.get(); c.get();
  int got = c.get();
  printf("%d %d\n", got, c.hits);
  {
    Log arr[2] = {Log("x"), Log("y")};
  }
  int* p = new int[3]();
  Log* logs = new Log[1]();
  printf("%d %d\n", p[0], p[2]);
  delete[] p;
  delete[] logs;
  printf("end main\n");
  return 0;
}
