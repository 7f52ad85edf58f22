/* Copies whose source and destination overlap (undefined in C) are made as through a
   temporary: the interpreter neither crashes nor reads what it has just written. */
#include <stdio.h>
#include <string.h>
int main(void) {
  char s[32] = "abcdef";
  strcpy(s + 2, s);
  printf("%s\n", s);
  char t[32] = "xyz";
  strcat(t, t + 1);
  printf("%s\n", t);
  int v[6] = {1, 2, 3, 4, 5, 6};
  memcpy(v + 1, v, 4 * sizeof v[0]);
  printf("%d %d %d %d %d %d\n", v[0], v[1], v[2], v[3], v[4], v[5]);
  return 0;
}
