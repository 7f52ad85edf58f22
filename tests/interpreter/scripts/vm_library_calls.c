#include <stdio.h>
#include <string.h>
/* Library calls made by compiled loops: formatted output, text lengths and comparisons,
   with plain variables, arrays and literals as arguments, and pointers to const text
   (an array of them, one pointer, a pointer to them) read and set again in the loop. */
char buf[32];
char words[3][8];
const char *keys[] = { "if", "while", "for", "int" };
const char *cur = "for";
const char **kp = keys;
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
  long found = 0, chars = 0;
  for (i = 0; i < 12; i++) {
    for (int k = 0; k < 4; k++)
      if (strcmp(cur, keys[k]) == 0) { found = found * 10 + k; break; }
    chars += strlen(kp[i % 3]) * 100 + keys[i % 4][1] + cur[0];
    if (i == 5) cur = keys[3];
    if (i == 8) keys[0] = buf;
    if (i == 9) kp = keys + 1;
  }
  printf("%ld %ld %s %s %s\n", found, chars, cur, keys[0], *kp);
  return 0;
}
