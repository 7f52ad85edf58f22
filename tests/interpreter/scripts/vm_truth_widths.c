#include <stdio.h>
#include <stdbool.h>
/* Truth values stored into bool (from wide integers and doubles), narrow values read
   through pointers, pointer differences, doubles as conditions and ints wrapping, in loops and in
   functions compiled whole: each prints what the interpreter prints. */
struct rec { int a, b, c; };
struct rec recs[9];
bool flags[6];
bool flag;
long wide[6] = {256, -1, 0, 4294967296L, 1, -4294967296L};
double reals[6] = {0.25, -0.0, 0.0, -1e-300, 3.5, -2.0};
unsigned char ubytes[4] = {200, 0, 255, 128};
short shorts[4] = {-5, 32767, -32768, 0};
unsigned short ushorts[4] = {65535, 3, 32768, 0};
unsigned int uints[4] = {4000000000u, 1, 2147483648u, 0};
struct pair { int n, m; } pr = {2147483641, -1};

/* Bool parameters take the truth of their arguments, from compiled code and from the
   interpreter (the first pass of the loop calling it). */
long truths(bool p, bool q, long v, double d) {
  long s = p * 100 + q * 10;
  int k;
  for (k = 0; k < 5; k++) flags[k] = v >> (8 * k);
  for (k = 0; k < 5; k++) s = s * 3 + flags[k];
  flag = d;
  s = s * 3 + flag;
  if (d) s += 7;
  while (d) d = 0;
  return s;
}

/* An int plus a constant wraps as an int. */
long wraps(int i) {
  long a = i + 3;
  i += 2;
  return a * 10 + i;
}

long narrow(unsigned char *b, short *s, unsigned short *r, unsigned int *h, bool *g, int k) {
  *g = k - 2;
  return *b * 1000003L + *s * 1009L + *r * 17L + *h + *g;
}

long spans(struct rec *p, struct rec *q, int *i, int *j, char *c, char *d) {
  return (q - p) * 1000000 + (j - i) * 1000 + (d - c);
}

int main() {
  int i;
  long s = 0;
  bool *bp;
  unsigned char *b;
  short *sp;
  unsigned short *r;
  unsigned int *h;
  struct rec *p, *q;
  for (i = 0; i < 6; i++) {
    flags[i] = wide[i];
    flag = reals[i];
    s = s * 5 + flags[i] * 2 + flag;
    bp = &flags[(i + 3) % 6];
    *bp = reals[i];
    s = s * 3 + *bp;
  }
  printf("bool loop %ld\n", s);
  s = 0;
  for (i = 0; i < 6; i++) {
    s = s * 7 + truths(wide[i], reals[i], wide[5 - i], reals[i]);
    s = s * 7 + truths(reals[i], wide[i], i, wide[i]);
  }
  printf("bool functions %ld\n", s);
  s = 0;
  for (i = 0; i < 4; i++) {
    b = ubytes + i;
    sp = shorts + i;
    r = ushorts + i;
    h = uints + i;
    s = s * 3 + *b + *sp + *r + *h;
    s += narrow(&ubytes[3 - i], &shorts[3 - i], &ushorts[3 - i], &uints[3 - i], &flags[i], i);
  }
  printf("narrow reads %ld\n", s);
  s = 0;
  for (i = 0; i < 4; i++) {
    pr.n++;
    pr.n += 2;
    s = s * 3 + pr.n + pr.m + wraps(pr.n);
  }
  printf("wraps %ld\n", s);
  s = 0;
  for (i = 0; i < 9; i++) {
    p = recs + i;
    q = recs + (8 - i);
    s = s * 3 + (q - p);
    s += spans(&recs[i], &recs[(i * 5) % 9], &recs[i].a, &recs[8 - i].c, (char *)&recs[i].b, (char *)&recs[0]);
    if (reals[i % 6]) s += 11;
  }
  printf("differences %ld\n", s);
  return 0;
}
