#include <stdio.h>
/* Forms of compiled loops and functions checked against a compiler's output: local arrays
   of every type read and written by index, declarations of several type words inside a
   loop, a for statement whose first part is not a name, and an array of pointers named
   alone. */
double frame_arrays(int n) {
  signed char c[4] = {-128, -7, 5, 127};
  unsigned char b[4] = {0, 7, 200, 255};
  short s[4] = {-32768, -300, 301, 32767};
  unsigned short r[4] = {0, 1, 40000, 65535};
  int i4[4] = {-2147483647 - 1, -5, 6, 2147483647};
  unsigned int h[4] = {0, 1, 3000000000u, 4294967295u};
  long l[4] = {-9000000000L, -1, 2, 9000000000L};
  double d[4] = {-1.5, 0.25, 3.0, 1e10};
  double t = 0;
  int k;
  for (k = 0; k < n; k++) {
    t = t * 3 + c[k] + b[k] + s[k] + r[k] + i4[k] + h[k] + l[k] + d[k];
    c[k] = c[k] + 1; b[k] = b[k] + 1; s[k] = s[k] + 1; r[k] = r[k] + 1;
    i4[k] = i4[k] ^ 1; h[k] = h[k] + 1; l[k] = l[k] - 1; d[k] = d[k] * 2;
  }
  for (k = 0; k < n; k++) printf("%d %d %d %d %d %u %ld %g\n", c[k], b[k], s[k], r[k], i4[k], h[k], l[k], d[k]);
  return t;
}

int main()
{
  int i, n = 0;
  long sum = 0;
  int v[3] = {4, 5, 6};
  int *rows[3], **q = 0;
  int *p = &n;
  printf("%.1f\n", frame_arrays(4));
  for (i = 0; i < 4; i++) {
    signed char small = 300 + i;
    unsigned long wide = 4000000000;
    short int half = 70000;
    unsigned short tiny = -1 - i;
    sum += small + wide + half + tiny;
  }
  printf("%ld\n", sum);
  for (++n; n < 5; n++) sum += n;
  for (*p = 2; *p < 9; *p += 3) sum += *p;
  printf("%ld %d\n", sum, n);
  for (i = 0; i < 3; i++) { rows[i] = &v[i]; q = rows; sum += **q + *q[i]; }
  printf("%ld\n", sum);
  return 0;
}
