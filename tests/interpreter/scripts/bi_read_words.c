/*
 * Writes a small file, reads it back line by line with $read and prints the words through $(i).
 */
#include <stdio.h>

int main() {
  FILE* fp = fopen("words.txt", "w");
  int n, i;
  fprintf(fp, "alpha \"two words\" gamma\n");
  fprintf(fp, "\n");
  fclose(fp);
  fp = fopen("words.txt", "r");
  n = $read(fp);
  printf("read %d, %d words\n", n, $(-3));
  /* The bound is inclusive, so a count of 3 prints indexes 0 to 3. */
  for (i = 0; i <= $(-3); i++) printf("word %d: [%s]\n", i, $(i));
  printf("past the last: %s\n", $(9) ? "text" : "null");
  n = $read(fp);
  printf("read %d, %d words\n", n, $(-3));
  n = $read(fp);
  printf("end: %d, %d words, [%s]\n", n, $(-3), $(0));
  fclose(fp);
  printf("line %d of %s\n", $(-1), $(-2));
  printf("time has %d characters\n", (int)strlen($(-4)));
  return 0;
}
