// A class that holds typedefs and a nested plain structure, union and enumeration typed by
// them: the nested bodies keep their blanks, so "intv a;" declares a member.
#include <stdio.h>

class C {
public:
  typedef int intv;
  typedef unsigned char byte;
  struct S { intv a; byte b[2]; struct { intv z; } in; };
  union U { intv i; byte c; };
  enum E { ONE = 1, TWO };
  intv get() { return s.a + s.b[1] + s.in.z; }
  S s;
};

int main() {
  C c;
  c.s.a = 7;
  c.s.b[1] = 200;
  c.s.in.z = 3;
  C::U u;
  u.i = 0x141;
  printf("%d %d %d %d\n", c.get(), (int)sizeof(C::S), (int)u.c, (int)C::TWO);
  return 0;
}
