/* Listing of loops the compiler takes whole: a case label naming a const int, a
   hexadecimal constant holding the letter e, and a structure member. */
#include <stdio.h>
const int two = 2;
struct Pt { int x, y; } pt;
int s, i;
int main() {
  for (i = 0; i < 4; i++) {
    switch (i) {
      case two: s += 0x1e; break;
      default: pt.y += i;
    }
  }
  printf("%d %d\n", s, pt.y);
  G__pause();
  return 0;
}
