/* Anonymous unions (and an anonymous structure inside one) as structure members: their
   members are reached as members of the enclosing structure and share its storage; brace
   initialisers fill the union through its first member. */
#include <stdio.h>
struct Reg {
  char name[4];
  union {
    unsigned short word;
    struct { unsigned char lo, hi; };
  };
};
struct Val {
  int kind;
  union { int i; float f; char c[4]; };
  int after;
};
int main() {
  struct Val a = {1, 65, 9};
  struct Val b;
  struct Val t[2];
  struct Reg r = {"AX", 0x1234};
  int k;
  b = a;
  printf("%d %d %d %c\n", b.kind, b.i, b.after, b.c[0]);
  printf("%x %x %x %d\n", r.word, r.hi, r.lo, (int)sizeof r);
  r.hi = 0xAB;
  printf("%x\n", r.word);
  for (k = 0; k < 2; k++) { t[k].i = k * 10; t[k].after = k; }
  printf("%d %d %d\n", t[1].i, t[1].c[0], (t + 1)->after);
  return 0;
}
