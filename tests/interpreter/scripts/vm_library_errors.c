#include <stdio.h>
#include <string.h>
/* A text without its final zero met by a compiled loop: the unit is handed to the
   interpreter before the call, so the report is the interpreter's. */
char full[4];
int main() {
  int i, total = 0;
  for (i = 0; i < 6; i++) {
    total += i;
    if (i == 3) memset(full, 'x', 4);
    total += strlen(full);
  }
  printf("not reached %d\n", total);
  return 0;
}
