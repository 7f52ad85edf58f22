/* An at-error routine that fails itself is not called again for its own error: each
   nested call would fail in turn, without end. */
#include <stdio.h>
int calls = 0;
void on_error() {
  calls++;
  printf("hook %d\n", calls);
  int y = undefined_in_hook;
}
int main() {
  G__set_aterror(on_error);
  int x = 1 / 0;
  int z = 2 / 0;
  printf("calls: %d\n", calls);
  return 0;
}
