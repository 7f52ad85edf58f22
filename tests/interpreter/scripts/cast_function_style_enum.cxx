// Function-style conversions to an enumeration: its own name, a typedef of it, and names
// qualified by a namespace or a class. The cast to a pointer to a typedef'd structure keeps
// its members in C++ as in C.
#include <stdio.h>

enum Col { RED, GREEN, BLUE };
typedef enum { LOW = 1, HIGH = 5 } Lvl;
namespace N { enum Dir { UP = 3, DOWN }; }
struct K { enum M { X = 7, Y }; };
typedef struct { int age; } T;

int main() {
  int c = 2;
  double x = 1.9;
  Col d = Col(c);
  Lvl l = Lvl(5);
  N::Dir dd = N::Dir(4);
  K::M m = K::M(8);
  Col e = Col(x);
  printf("%d %d %d %d %d %d\n", (int)d, (int)l, (int)dd, (int)m, (int)e, d == BLUE);
  T t = {42};
  void* p = &t;
  printf("%d %d %d\n", ((T*)p)->age, (*(T*)p).age, ((T*)p)[0].age);
  return 0;
}
