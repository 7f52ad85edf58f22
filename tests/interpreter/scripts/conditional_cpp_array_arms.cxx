// In C++ a conditional whose arms are arrays of one type (const aside) is an array of that
// type, which sizeof measures whole: named arrays, members (through a cast pointer too),
// rows, nested conditionals, in parentheses. Arrays of other sizes, or an arm that is a
// pointer, give a pointer.
#include <stdio.h>
struct R { char name[12]; int v[3]; };
struct S { char other[12]; };
char ga[10], gb[10], gc[12];
int ia[10], ib[10];
const char ka[10] = "x";
char m2[2][5], m3[2][5];
int main() {
  int c = 1;
  char a[10], b[10];
  R r, q;
  S s;
  void* p = &q;
  R* rp = &r;
  printf("%d %d %d\n", (int)sizeof(c ? a : b), (int)sizeof(c ? r.name : ((R*)p)->name), (int)sizeof(c ? a : gc));
  printf("%d %d %d %d\n", (int)sizeof(c ? ga : gb), (int)sizeof(c ? ia : ib), (int)sizeof(c ? r.v : rp->v),
         (int)sizeof(c ? a : (char*)b));
  printf("%d %d %d %d\n", (int)sizeof(c ? ka : a), (int)sizeof(c ? m2[0] : m3[1]), (int)sizeof(c ? m2 : m3),
         (int)sizeof(c ? r.name : s.other));
  printf("%d %d\n", (int)sizeof(0 ? a : c ? gb : ga), (int)sizeof((c ? a : b)));
  return 0;
}
