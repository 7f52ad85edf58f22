#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Library calls whose value compiled code uses though they check their own arguments:
   sprintf's length, strtol's value and end (a global pointer, a pointer to one, NULL),
   fgets's result tested for the end of input, the text strcpy and strcat give back; in
   loops of main and in functions compiled whole. */
char *end;
char **endp = &end;
char line[16], field[24];
int widths(int n) {
  int k, w = 0;
  for (k = 0; k < n; k++) w += sprintf(field, "%d/%.2f|%s", k * 37, k / 3.0, k % 2 ? "odd" : "even");
  return w;
}
long parse(const char *s, int base) {
  long v = strtol(s, &end, base);
  return *end ? -v : v;
}
int main() {
  char text[32], copy[48];
  const char *nums[4] = {"12 apples", "-7x", "0x1f", "  42"};
  long sum = 0;
  int i, width = 0, lines = 0, chars = 0;
  for (i = 0; i < 12; i++) {
    int n = sprintf(text, "%c%d:%5.1f", 'a' + i, i * i - 20, i / 4.0);
    width += n * (i + 1);
    sum += strtol(nums[i % 4], &end, 10) * 3 + (*end == ' ') + strtol(nums[i % 4], endp, 16);
    sum += strtol(nums[i % 4], NULL, 0) + parse(nums[i % 4], 10 + i % 7);
    if (strlen(strcat(strcpy(copy, text), "+")) > 9) width++;
  }
  printf("%d %ld %s %s %d\n", width, sum, text, copy, widths(7));
  while (fgets(line, sizeof line, stdin) != NULL) {
    lines++;
    chars += strlen(line);
  }
  printf("%d %d %s", lines, chars, line);
  for (i = 0; i < 2; i++)
    if (fgets(line, sizeof line, stdin) == NULL) chars++;
  printf("%d %d\n", chars, feof(stdin) != 0);
  return 0;
}
