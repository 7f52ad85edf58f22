/* Multi-character constants are ints built byte by byte, the last four kept; a backslash
   at the end of a line joins it to the next one, inside literals and between tokens. */
#include <stdio.h>
#include <string.h>

#define ADD(a, b) \
  ((a) + \
   (b))

int main() {
  int x = 1 + \
2;
  char c = '\
z';
  const char *s = "un \
deux" " trois";
  // a comment continued by a backslash hides the next line \
  x = 100;
  printf("%d %d %d %d\n", 'ab', 'abcd', '\0a', 'a\tb');
  printf("%d %d\n", 'ab' == 0x6162, (int)sizeof('ab'));
  switch ('ok') {
    case 'ok': printf("case 'ok'\n"); break;
    default: printf("default\n");
  }
  x = x + \
    ADD(3, 4);
  printf("%d %c %s %d\n", x, c, s, (int)strlen("x\
y"));
  printf("%d\n", __LINE__);
  return 0;
}
