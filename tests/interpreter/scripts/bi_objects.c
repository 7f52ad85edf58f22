/*
 * Copies one Rec into another with G__storeobject, passes the source to G__scanobject, then tries
 * a store between objects of different classes. G__do_scanobject prints one line for the member it
 * is given.
 */
#include <stdio.h>

struct Inner {
  short s;
  double d;
};

struct Rec {
  char c;
  int n;
  long big;
  float f;
  int arr[3];
  struct Inner in;
  char* text;
};

struct Other {
  int n;
};

void G__do_scanobject(void* p, char* name, int type, char* tagname, char* tdname) {
  printf("member %s type %c class %s", name, type, tagname ? tagname : "-");
  if (type == 'i') printf(" value %d", *(int*)p);
  /* Type 'u' is read as struct Inner, the one structure type among the members of Rec. */
  if (type == 'u') printf(" first %d", ((struct Inner*)p)->s);
  printf("\n");
}

int main() {
  struct Rec a, b;
  struct Other o;
  char other[] = "keep";
  int r;
  b.c = 'x';
  b.n = -5;
  b.big = 1234567890123L;
  b.f = 2.5;
  b.arr[0] = 1;
  b.arr[1] = 2;
  b.arr[2] = 3;
  b.in.s = 7;
  b.in.d = 0.25;
  b.text = "source";
  /* With a.text set to "keep" beforehand, the print below shows whether the store changed it. */
  a.text = other;
  r = G__storeobject(&a, &b);
  printf("store: %d %c %d %ld %g %d %d %d %d %g %s\n", r, a.c, a.n, a.big, a.f, a.arr[0], a.arr[1], a.arr[2],
         a.in.s, a.in.d, a.text);
  r = G__scanobject(&b);
  printf("scan: %d\n", r);
  /* Objects of two classes: reported, nothing copied, the run ends. */
  a.n = 99;
  r = G__storeobject(&a, &o);
  printf("not reached %d\n", r);
  return 0;
}
