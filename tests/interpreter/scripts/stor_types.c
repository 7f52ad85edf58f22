/*
 * Declares globals and locals of the basic types with values near or beyond the narrower ranges,
 * then prints them and their sizes, so a wrong width or sign shows in the output.
 */
#include <stdio.h>

char gc = 'A';
unsigned char guc = 200;
short gs = -1234;
unsigned short gus = 60000;
int gi = -100000;
unsigned int gu = 4000000000u;
/* Needs a long of more than 32 bits, as do gul and l. */
long gl = -5000000000L;
unsigned long gul = 10000000000UL;
long long gll = -9000000000000LL;
/* Above the largest signed 64-bit value, so it reads back correctly only as unsigned. */
unsigned long long gull = 18000000000000000000ULL;
float gf = 1.5f;
double gd = 2.25;
long double gld = 3.5;
int *gp = &gi;
const char *gstr = "texte";
/* A global without an initialiser starts at zero. */
int gz;

int main() {
  char c = 'z';
  signed char sc = -5;
  short s = 32767;
  int i = 7, j = i * 6;
  unsigned u = 3;
  long l = 123456789012L;
  float f = 0.25f;
  double d = 1.0 / 3;
  int **pp = &gp;
  printf("%c %d %d %u %d %u %ld %lu\n", gc, guc, gs, gus, gi, gu, gl, gul);
  /* The cast matches %.2f, which takes a double; a long double would need %Lf. */
  printf("%lld %llu %.2f %.2f %.2f %d %s %d\n", gll, gull, gf, gd, (double)gld, *gp, gstr, gz);
  printf("%c %d %d %d %d %u %ld %.2f %.4f %d\n", c, sc, s, i, j, u, l, f, d, **pp);
  printf("%d %d %d %d %d %d %d %d\n", (int)sizeof(char), (int)sizeof(short), (int)sizeof(int), (int)sizeof(long),
         (int)sizeof(long long), (int)sizeof(float), (int)sizeof(double), (int)sizeof(long double));
  printf("%d %d %d %d %d\n", (int)sizeof(int *), (int)sizeof(char **), (int)sizeof gi, (int)sizeof(gld), (int)sizeof(unsigned short));
  return 0;
}
