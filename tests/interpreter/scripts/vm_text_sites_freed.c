/* A compiled loop whose local buffer dies at every turn keeps the texts it met in other
   blocks, a small one and a large one; a text whose block was freed in the loop is still
   refused as the interpreter refuses it. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main() {
  char *a = (char *)malloc(8), *b = (char *)malloc(4096);
  long n = 0;
  int k;
  strcpy(a, "pear");
  strcpy(b, "plum");
  for (k = 0; k < 6; k++) {
    char tmp[8];
    strcpy(tmp, k % 2 ? a : b);
    n += 10 * (strcmp(b, tmp) > 0) + strlen(tmp);
    printf("%d %ld\n", k, n);
    if (k == 4) free(b);
  }
  printf("not reached\n");
  return 0;
}
