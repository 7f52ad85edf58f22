/* A comparison function compiled whole calls strcmp, which the compiled code makes itself
   while its texts end inside their objects; a text without its final zero is refused as
   the interpreter refuses it, from the comparison's line. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int bytext(const void *a, const void *b) {
  const char *x = *(const char * const *)a;
  const char *y = *(const char * const *)b;
  return strcmp(x, y);
}

int main() {
  char plain[8] = "melon", bad[4];
  const char *names[] = {"kiwi", "fig", plain, "apple", "plum"};
  int i;
  qsort(names, 5, sizeof names[0], bytext);
  for (i = 0; i < 5; i++) printf("%s ", names[i]);
  printf("\n");
  memcpy(bad, "pear", 4);
  for (i = 0; i < 5; i++) names[i] = bad;  /* whichever two are compared first */
  qsort(names, 5, sizeof names[0], bytext);
  printf("not reached\n");
  return 0;
}
