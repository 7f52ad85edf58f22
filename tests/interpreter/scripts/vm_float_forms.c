/* float computed in compiled loops and functions: rounded to single precision after each
   operation and on each store, as interpreted. */
#include <stdio.h>

struct reading {
  int id;
  float celsius;
  float weight;
};

float marks[8] = {12.5f, 8.25f, 15.0f, 9.75f, 17.5f, 11.0f, 6.5f, 14.25f};
float total;

float average(const float *v, int n) {
  float s = 0;
  int i;
  for (i = 0; i < n; i++) s += v[i];
  return s / n;
}

float scaled(float x, float k) { return x * k + 0.1f; }

double widened(float x) { return x / 3.0; }

int truncated(float x) { return (int)x; }

void set(float *p, float v) { *p = v / 3; }

/* a parameter whose address is taken */
float boxed(float x) {
  set(&x, x + 1);
  return x;
}

/* arms of a float and an int: the int arm is rounded to float */
float pick(int c, float f) { return c ? f : 16777217; }

void fahrenheit(struct reading *r, int n) {
  int i;
  for (i = 0; i < n; i++) r[i].weight = r[i].celsius * 9 / 5 + 32;
}

int main(void) {
  int i;
  float f = 0.1f;
  f = f * 3;
  printf("0.1f*3 %.10f\n", f);

  float sum = 0;
  double dsum = 0;
  for (i = 0; i < 1000; i++) {
    sum += 0.1f;
    dsum += 0.1f;
  }
  printf("sums %.10f %.10f\n", sum, dsum);

  float third = 1.0f / 3;
  printf("third %.12f %.12f\n", third, widened(third));

  /* int <-> float of large values: the int is rounded to the nearest float */
  int big = 16777217;
  float fb = big;
  long lbig = 123456789012L;
  float fl = lbig;
  unsigned int ubig = 4294967295u;
  float fu = ubig;
  printf("large %.1f %d %.1f %.1f %d\n", fb, (int)fb, fl, fu, fb == big);
  printf("back %d %d %ld\n", truncated(2.9999999f), truncated(-7.75f), (long)(fl / 1000));

  /* comparisons of floats with floats, ints and doubles */
  float a = 0.1f;
  double d = 0.1;
  int c = 0;
  for (i = 0; i < 4; i++) {
    if (a == 0.1f) c += 1;
    if (a == d) c += 10;
    if (a > d) c += 100;
    if (f >= 0.3f) c += 1000;
    if (fb <= big) c += 10000;
  }
  printf("compare %d\n", c);

  /* a global array of float, a local one, and a float result */
  float local[5];
  for (i = 0; i < 5; i++) local[i] = marks[i] * 0.3f - i;
  for (i = 0; i < 5; i++) printf("%.7f ", local[i]);
  printf("\n");
  total = 0;
  for (i = 0; i < 8; i++) total = total + marks[i] / 7;
  printf("total %.8f average %.8f %.8f\n", total, average(marks, 8), average(local, 5));
  float k = 1.1f;
  for (i = 0; i < 3; i++) k = scaled(k, 1.7f);
  printf("scaled %.8f\n", k);

  /* float members read and written through a pointer */
  struct reading r[3] = {{1, 21.5f, 0}, {2, -3.3f, 0}, {3, 37.7f, 0}};
  fahrenheit(r, 3);
  for (i = 0; i < 3; i++) printf("%d %.6f ", r[i].id, r[i].weight);
  printf("\n");

  /* negation, truth, increments and casts */
  float g = -f;
  int n = 0;
  for (i = 0; i < 5; i++) {
    g++;
    if (!g) n++;
    if (g) n += 10;
  }
  printf("g %.8f %d %d %.8f\n", g, n, (int)(g * 40), (double)(float)(1.0 / 3));

  /* a local whose address is taken, ?: arms of float and int, unsigned and long values */
  float acc = 0;
  for (i = 0; i < 5; i++) {
    float here = i;
    set(&here, here * 1.1f);
    acc += here + pick(i & 1, 0.3f);
  }
  float m = 1e-3f;
  unsigned u = 3000000000u;
  long l = -5000000000L;
  for (i = 0; i < 3; i++) {
    m = m * u;
    m = m / l;
  }
  printf("mixed %.9f %.9f %.9g %u %ld\n", acc, boxed(2.2f), m, (unsigned)(m * -1e9f), (long)(u * 1.0f));

  /* overflow to infinity, and a value that is not a number */
  float h = 3e38f;
  for (i = 0; i < 2; i++) h = h * 2;
  float z = h - h;
  printf("inf %f %f %d %d\n", h, -h, z == z, h > 1e300);
  return 0;
}
