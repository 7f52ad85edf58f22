/* A declaration of pointers to const (or of a const) in a for statement's first part: the
   function holding it compiles whole, and its pointer checks hold. */
#include <stdio.h>
int count(const char *s, char c) {
  int n = 0;
  for (const char *p = s; *p; p++) n += *p == c;
  return n;
}
int sum(const int *v, int len) {
  int s = 0;
  for (const int *p = v, *end = v + len; p < end; p++) s += *p;
  for (const int k = 2; s < 0; ) s += k;
  return s;
}
void up(char *s) {
  for (const char *p = s; *p; p++)
    if (*p == 'x') *(char *)p = 'y';
}
int past(char *s) {
  int n = 0;
  for (const char *p = s; *p; p++)
    if (++n == 3) *(char *)(p + 40) = 0;
  return n;
}
int main(void) {
  char s[] = "axbxc";
  int v[5] = {1, 2, 3, 4, 5};
  long t = 0;
  for (int i = 0; i < 1000; i++) t += count("banana", 'a') + sum(v, 5);
  printf("%ld\n", t);
  up(s);
  printf("%s\n", s);
  printf("%d\n", past(s));
  return 0;
}
