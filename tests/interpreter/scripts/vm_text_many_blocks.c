/* Texts a compiled loop checks, taken in turn from more blocks than a call keeps in mind and
   from several places of one block: each is measured as before, and a block whose final
   zero the script overwrote is refused though other texts of it were met before. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
const char *names[] = { "a", "bb", "ccc", "dddd", "eeeee", "ffffff", "g", "hh", "iii", "jjjj", "kkkkk" };
int main() {
  char line[16] = "ab cd eff";
  long n = 0;
  int r, k;
  line[2] = 0;
  line[5] = 0;
  for (r = 0; r < 3; r++)
    for (k = 0; k < 11; k++)
      n = n * 3 % 1000003 + strlen(names[k]) + 2 * (strcmp(names[k], line + 3 * (k % 3)) > 0);
  printf("%ld\n", n);
  char *t = (char *)malloc(4);
  memcpy(t, "xyz", 4);
  for (k = 0; k < 4; k++) {
    printf("k %d %d\n", k, (int)(strlen(t + k % 2) + strlen(line + 3 * (k % 3))));
    if (k == 2) t[3] = 'w';
  }
  free(t);
  return 0;
}
