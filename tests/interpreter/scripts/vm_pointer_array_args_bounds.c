/* An array of pointers passed to a compiled function that reads one pointer past its end
   at the third call: the read reports as interpreted, naming the array's bytes. */
#include <stdio.h>
static int last(char **w, int n) { return w[n - 1][0]; }
static int course(int k) {
  char *w[3];
  w[0] = "ab"; w[1] = "cd"; w[2] = "ef";
  return last(w, k + 2);
}
int main(void) {
  for (int k = 0; k < 4; k++) printf("%d %d\n", k, course(k));
  return 0;
}
