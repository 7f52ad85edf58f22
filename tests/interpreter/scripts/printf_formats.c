/*
 * Formats fixed values through printf, then writes plain text to both standard streams.
 */
#include <stdio.h>
int main() {
  printf("%d%%\n", 5);
  printf("%5s|\n", "ab");
  printf("[%-4d][%04d][%+d][%x][%X][%o]\n", 7, 42, 3, 255, 255, 8);
  printf("[%*d][%.3s][%c]\n", 5, 12, "abcdef", 'z');
  printf("[%.2f][%e][%g]\n", 3.14159, 1234.5, 0.0001);
  /* %hd keeps the low 16 bits: 70000 - 65536 = 4464. */
  printf("[%ld][%lu][%hd]\n", 9000000000L, 18446744073709551615UL, 70000);
  printf("tail %q %\n");
  fprintf(stdout, "to %s\n", "stdout");
  fprintf(stderr, "to %s\n", "stderr");
  puts("puts");
  putchar('!');
  putchar('\n');
  return 0;
}
