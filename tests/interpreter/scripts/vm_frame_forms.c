#include <stdio.h>
/* Forms of compiled loops and functions checked against a compiler's output: local arrays
   of every type read and written by index, declarations of several type words inside a
   loop, for statements whose first part is not a name, and arrays of pointers named
   alone. */
double frame_arrays(int n) {
  signed char c[4];
  unsigned char b[4];
  short s[4];
  unsigned short r[4];
  int i4[4];
  unsigned int h[4];
  long l[4];
  double d[4];
  int k;
  for (k = 0; k < 4; k++) {
    c[k] = 85 * k - 128; b[k] = 85 * k; s[k] = 21845 * k - 32768; r[k] = 21845 * k;
    h[k] = k; h[k] = h[k] * 1431655765; i4[k] = h[k] + 2147483647 + 1;
    l[k] = 1500000 * k - 2250000; l[k] = l[k] * 2000;
    d[k] = k * 2.5 - 3;
  }
  double t = 0;
  for (k = 0; k < n; k++) {
    t = t * 3 + c[k] + b[k] + s[k] + r[k] + i4[k] + h[k] + l[k] + d[k];
    c[k] = c[k] + 1; b[k] = b[k] + 1; s[k] = s[k] + 1; r[k] = r[k] + 1;
    i4[k] = i4[k] ^ 1; h[k] = h[k] + 1; l[k] = l[k] - 1; d[k] = d[k] * 2;
  }
  for (k = 0; k < n; k++) {
    /* deeper stack slots first hold other numbers: each read takes its own index */
    long deep = 1000 + (2000 + (3000 + (4000 + k)));
    t = t + deep + c[k] + b[k] + s[k] + r[k] + i4[k] + h[k] + l[k] + d[k];
  }
  return t;
}

/* for statements whose first part is not a name, in a function compiled whole */
long first_parts(int n) {
  long sum = 0;
  int m[2];
  for (++n; n < 5; n++) sum += n;
  for (*m = 2; *m < 9; *m += 3) sum += *m;
  for ((n) = 1; n < 3; n++) sum += 10 * n;
  for (-n; n < 4; n++) sum += 100 * n;
  return sum * 100 + n;
}

int *grows[3];

int main()
{
  int i, n = 0;
  long sum = 0;
  int v[3] = {4, 5, 6};
  int *rows[3], **q = 0;
  int *p = &n;
  void *vp;
  double total = 0;
  for (i = 1; i <= 4; i++) total = total / 2 + frame_arrays(i);
  printf("%.1f\n", total);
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
  for (i = 0; i < 3; i++) sum = sum * 2 + first_parts(i);
  printf("%ld\n", sum);
  for (i = 0; i < 3; i++) { rows[i] = &v[i]; q = rows; sum += **q + *q[i]; }
  for (i = 0; i < 3; i++) { grows[i] = &v[2 - i]; sum = sum * 10 + **(grows + i); }
  /* the array of pointers named alone steps by a pointer's size */
  for (i = 0; i < 3; i++) { vp = grows + i; sum = sum * 10 + ((char *)vp - (char *)grows); }
  printf("%ld\n", sum);
  return 0;
}
