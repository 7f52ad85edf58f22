// Anonymous unions at file scope, in a function (also read again in a loop) and as a
// static local: their members are variables sharing one storage.
#include <stdio.h>
static union { int gi; unsigned char gb[4]; };
int counter() {
  static union { int calls; char raw[4]; };
  return ++calls;
}
int main() {
  int k;
  union { long l; int half[2]; };
  gi = 0x01020304;
  printf("%d %d\n", gb[0], gi);
  l = 0;
  half[1] = 1;
  printf("%ld\n", l);
  for (k = 0; k < 3; k++) {
    union { float f; unsigned u; };
    f = 1.0f * k;
    printf("%x ", u);
  }
  counter(); counter();
  printf("\n%d\n", counter());
  return 0;
}
