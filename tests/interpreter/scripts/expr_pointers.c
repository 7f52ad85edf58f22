/*
 * Reads and changes variables through one and two levels of pointers, then walks a string by
 * pointer arithmetic. The printed values depend on statement order, because p is redirected
 * partway through main.
 */
#include <stdio.h>
/* Pointers to built-in types: address-of, dereference, stores through pointers, pointer
   arithmetic, differences and comparisons. */
int g = 40;

void bump(int* p, int by) { *p += by; }

void swap(double* x, double* y) {
  double t = *x;
  *x = *y;
  *y = t;
}

int main() {
  int x = 5, y = 9;
  int* p = &x;
  int* q = &y;
  int** pp = &p;
  char c = 'k';
  char* s = "interpreter";
  char* t;
  double d1 = 1.5, d2 = -2.5;
  long n;
  *p = 6;
  printf("%d %d %d\n", x, *p, **pp);
  **pp = 11;
  printf("%d\n", x);
  *pp = q;
  printf("%d\n", *p);
  bump(&g, 2);
  /* p was redirected to y through pp, so this makes y 109 and leaves x at 11. */
  bump(p, 100);
  printf("%d %d\n", g, y);
  swap(&d1, &d2);
  printf("%g %g\n", d1, d2);
  t = s + 5;
  printf("%c %c %c\n", *s, *t, *(s + 2));
  printf("%c %c\n", t[1], s[10]);
  n = t - s;
  printf("%ld\n", n);
  t++;
  t += 2;
  --t;
  /* From offset 5 the steps give 6, 8, then 7, which is the letter e. */
  printf("%c %ld\n", *t, (long)(t - s));
  printf("%d %d %d %d\n", t > s, t < s, s + 7 == t, s != t);
  printf("%d %d\n", p == q, p != 0);
  p = 0;
  printf("%d %d\n", p == 0, !p);
  printf("%c\n", *&c);
  {
    int v = 3;
    int* w = &v;
    (*w)++;
    *w *= 5;
    printf("%d\n", v);
  }
  return 0;
}
