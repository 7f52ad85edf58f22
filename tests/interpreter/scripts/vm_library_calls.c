#include <stdio.h>
#include <string.h>
/* Library calls made by compiled loops: formatted output, text lengths and comparisons,
   with plain variables, arrays and literals as arguments. */
char buf[32];
char words[3][8];
int main() {
  int i, total = 0, same = 0;
  char c = 'a';
  double d = 0.25;
  for (i = 0; i < 12; i++) {
    sprintf(buf, "w%d-%c", i * 7, c);
    total += strlen(buf);
    if (strcmp(buf, "w21-a") == 0) same = i;
  }
  printf("total %d same %d last %s\n", total, same, buf);
  for (i = 0; i < 4; i++) printf("%d %.2f %c|", i, d * i, c + i);
  printf("\n");
  for (i = 0; i < 5; i++) putchar('0' + i);
  putchar('\n');
  strcpy(words[0], "abc");
  for (i = 0; i < 3; i++) total = total * 3 + strlen("xyz") - strcmp("b", "a");
  printf("%d\n", total);
  return 0;
}
