#include <stdio.h>
/* A const declared in a compiled loop's body and written later in the body: the write is
   refused as interpreted, on its line, and the run ends. */
const int limits[3] = {1, 2, 3};
int main() {
  int t = 0;
  for (int i = 0; i < 3; i++) t += limits[i];
  for (int i = 0; i < 5; i++) {
    const int c = i;
    if (i == 2) c = 7;
    t += c;
  }
  printf("%d\n", t);
  return 0;
}
