/* Bit fields read and written by compiled functions and loops: signed, unsigned and bool
   fields of widths 1 to 31, a signed field in the top bits of its int, a 40-bit field of an
   unsigned long long; plain and compound assignments, ++ and --, the value of an assignment,
   fields of a local, through a pointer, in arrays of structures, in a global, in structures
   passed, returned and copied by value, in a union, in structures declared in loops, and
   fields of enumerations. */
#include <stdio.h>

struct fields {
  unsigned lo : 4;
  unsigned hi : 4;
  int s3 : 3;
  int s1 : 1;
  unsigned u1 : 1;
  _Bool ok : 1;
  int mid : 17;
  unsigned wide : 31;
  unsigned low20 : 20;
  int top12 : 12; /* bits 20 to 31: the sign bit of the unit */
  unsigned long long big : 40;
  unsigned long long rest : 24;
  signed char sc : 5;
  unsigned short us : 9;
};

struct fields g;
struct fields table[4];

/* The field named by which, in a local structure, set to v then read. */
long setLocal(int which, long v) {
  struct fields f;
  switch (which) {
    case 0: f.lo = v; return f.lo;
    case 1: f.hi = v; return f.hi;
    case 2: f.s3 = v; return f.s3;
    case 3: f.s1 = v; return f.s1;
    case 4: f.u1 = v; return f.u1;
    case 5: f.ok = v; return f.ok;
    case 6: f.mid = v; return f.mid;
    case 7: f.wide = v; return f.wide;
    case 8: f.top12 = v; return f.top12;
    case 9: f.big = v; return f.big;
    case 10: f.sc = v; return f.sc;
    case 11: f.us = v; return f.us;
  }
  return -99;
}

/* The value of the assignment itself, through a pointer. */
long assignValue(struct fields *p, int which, long v) {
  long x = 0;
  switch (which) {
    case 0: x = (p->lo = v); break;
    case 1: x = (p->hi = v); break;
    case 2: x = (p->s3 = v); break;
    case 3: x = (p->s1 = v); break;
    case 4: x = (p->u1 = v); break;
    case 5: x = (p->ok = v); break;
    case 6: x = (p->mid = v); break;
    case 7: x = (p->wide = v); break;
    case 8: x = (p->top12 = v); break;
    case 9: x = (p->big = v); break;
    case 10: x = (p->sc = v); break;
    case 11: x = (p->us = v); break;
  }
  return x;
}

/* Every field of the structure, and that its neighbours were left alone. */
void show(const char *label, struct fields *p) {
  printf("%s: lo=%u hi=%u s3=%d s1=%d u1=%u ok=%d mid=%d wide=%u low20=%u top12=%d big=%llu rest=%llu sc=%d us=%u\n",
         label, p->lo, p->hi, p->s3, p->s1, p->u1, p->ok, p->mid, p->wide, p->low20, p->top12,
         (unsigned long long)p->big, (unsigned long long)p->rest, p->sc, p->us);
}

/* Compound assignments through a pointer: each field's neighbours must keep their bits. */
int compound(struct fields *p, int v) {
  p->lo += v;
  p->hi -= v;
  p->s3 *= v + 1;
  p->mid ^= v * 1000;
  p->wide |= v << 27;
  p->low20 &= ~(v << 3);
  p->top12 <<= v % 3;
  p->us >>= 1;
  p->big += 0xfffffffffULL * v;
  p->rest %= 0x10000 + v;
  p->sc /= 2;
  p->ok ^= v & 1;
  p->u1 += v;
  return p->lo + p->hi + p->s3 + p->mid;
}

/* ++ and --, pre and post, across the ends of each field's range. */
void steps(struct fields *p) {
  int k;
  for (k = 0; k < 6; k++) {
    int a = p->lo++;
    int b = ++p->hi;
    int c = p->s3--;
    int d = --p->s1;
    int e = p->top12++;
    printf(" %d/%d/%d/%d/%d", a, b, c, d, e);
  }
  printf("\n");
}

/* Fields of the elements of arrays of structures: a global one and a local one. */
long arrays(int n) {
  struct fields loc[3];
  long sum = 0;
  int i;
  for (i = 0; i < 4; i++) {
    table[i].lo = i * 5;
    table[i].s3 = i - 5;
    table[i].mid = -i * 40000;
    table[i].ok = i & 1;
  }
  for (i = 0; i < 3; i++) {
    loc[i].hi = n + i;
    loc[i].sc = n * i - 20;
    loc[i].hi++;
    sum += loc[i].hi * 100 + loc[i].sc;
  }
  for (i = 0; i < 4; i++) sum += table[i].lo * 1000 + table[i].s3 * 10 + table[i].mid + table[i].ok;
  return sum;
}

/* A global's fields, assigned doubles: their integer parts, and a bool's truth. */
int global(double d) {
  g.mid = d;
  g.ok = d - 0.25;
  g.s3 = -d;
  return g.mid * 10 + g.ok + g.s3;
}

/* A brace initialiser of a local. */
int braces(int v) {
  struct fields f = {v, v + 1, v - 3};
  return f.lo * 100 + f.hi * 10 + f.s3 + f.mid;
}

/* Structures with bit fields passed and returned by value, copied whole, and a union. */
struct small {
  unsigned lo : 4;
  int s : 5;
  unsigned long long w : 40;
};
struct small smalls[3];
struct padded {
  unsigned a : 4;
  unsigned : 4; /* unnamed: takes no initial value */
  int b : 8;
  unsigned : 0;
  unsigned c : 3;
};
/* Fields of enumerations: unsigned without a negative constant, signed with one. */
enum colour { RED = 1, DEEP = 200 };
enum level { LOW = -1, HIGH = 3 };
struct tinted {
  enum colour c : 8;
  enum level l : 3;
};
int tint(int k) {
  struct tinted p;
  p.c = DEEP + k;
  p.l = k;
  return p.c * 10 + p.l;
}
union word {
  unsigned all;
  struct {
    unsigned a : 8;
    unsigned b : 24;
  } part;
};

int byValue(struct small x) {
  x.lo += 3;
  return x.lo * 100 + x.s;
}
struct small make(int v) {
  struct small r = {0};
  r.lo = v;
  r.s = -v;
  r.w = v * 1000003L;
  return r;
}
long returned(int v) { return make(v).lo + make(v).s * 10 + (long)make(v).w; }
long copied(int v) {
  struct small t;
  t = make(v);
  smalls[v % 3] = t;
  t.lo = 1;
  return smalls[v % 3].lo + t.lo + smalls[v % 3].s;
}
unsigned unionBits(unsigned v) {
  union word x;
  x.all = v;
  x.part.a += 1;
  x.part.b ^= 0x5a5a5a;
  return x.all;
}

int main(void) {
  static const long values[] = {0, 1, -1, 3, 4, 7, 8, 15, 16, 20, -8, -9, 255, 256, 2047, 2048, -2048, -2049,
                                65535, 65536, 131071, -65536, 2147483647L, -2147483647L - 1, 0x123456789aL,
                                -0x123456789aL, 0x7fffffffffffffffL};
  int which, k, n = sizeof values / sizeof values[0];
  struct fields f = {0};
  for (which = 0; which < 12; which++) {
    printf("field %d:", which);
    for (k = 0; k < n; k++) printf(" %ld", setLocal(which, values[k]));
    printf("\n  value:");
    for (k = 0; k < n; k++) printf(" %ld", assignValue(&f, which, values[k]));
    printf("\n");
  }
  show("after", &f);
  f.low20 = 0xabcde;
  f.top12 = 1000;
  f.rest = 0xfedcba;
  f.sc = -13;
  f.mid = -70000;
  f.s3 = -3;
  for (k = 0; k < 7; k++) {
    printf("compound %d: %d\n", k, compound(&f, k));
    show("  ", &f);
  }
  f.hi = 12;
  f.top12 = 2045;
  steps(&f);
  show("steps", &f);
  printf("arrays: %ld %ld\n", arrays(3), arrays(14));
  printf("global: %d", global(0.25));
  printf(" %d", global(-40000.5));
  printf(" %d\n", global(2.75));
  show("g", &g);
  printf("braces: %d %d %d\n", braces(0), braces(9), braces(-5));
  /* A loop of main, compiled as a loop. */
  for (k = 0; k < 40; k++) {
    g.lo += k;
    g.top12 -= k * 50;
    table[k % 4].hi = table[k % 4].hi + k;
  }
  show("loop", &g);
  for (k = 0; k < 4; k++) show("table", &table[k]);
  {
    struct small x = {5, -3, 7};
    for (k = 0; k < 20; k++)
      printf("%d %ld %ld %u\n", byValue(x), returned(k), copied(k), unionBits(k * 1000003u));
    printf("%d %d\n", x.lo, x.s);
  }
  /* Structures with bit fields declared in loops of main: zeroed, or given their values. */
  {
    long s = 0;
    for (k = 0; k < 10; k++) {
      struct small x;
      x.lo = k;
      x.s = -k;
      s += x.lo + x.s + (long)x.w;
    }
    for (k = 0; k < 10; k++) {
      struct padded y = {k, -k, 5};
      struct small z = {k + 14};
      s = s * 3 + y.a * 100 + y.b * 10 + y.c + z.lo + z.s;
    }
    printf("declared %ld\n", s);
    for (k = 0; k < 9; k++) printf(" %d", tint(k));
    printf("\n");
  }
  return 0;
}
