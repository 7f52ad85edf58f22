/* A FILE is read and written by the library's file functions only: its fields are not the
   script's, so a buffer field cannot be pointed at a string constant. */
#include <stdio.h>
int main() {
  FILE *f = fopen("x.txt", "w");
  char **fields = (char **)f;
  printf("opened\n");
  fields[1] = "constant";
  fputs("x", f);
  return 0;
}
