/* Words read from a file that is already closed: refused where the read is made, and
   a later read goes on refusing rather than reading freed memory. */
#include <stdio.h>

int main() {
  FILE* fp = fopen("robust_read_closed_file.txt", "w");
  int n;
  fprintf(fp, "alpha beta\n");
  fclose(fp);
  fp = fopen("robust_read_closed_file.txt", "r");
  n = $read(fp);
  printf("read %d, %d words: %s\n", n, $(-3), $(1));
  fclose(fp);
  n = $read(fp);
  printf("jamais %d\n", n);
  return 0;
}
