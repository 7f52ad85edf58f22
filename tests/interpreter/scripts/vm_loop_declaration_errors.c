#include <stdio.h>
/* An index fault in a compiled loop that declares a scalar: the statement is handed to
   the interpreter, which sees the declared name and reports the fault itself. */
int v[5];
int main() {
  int i;
  for (i = 0; i < 8; i++) {
    int at = i + 1;
    v[at] = i;
  }
  printf("not reached\n");
  return 0;
}
