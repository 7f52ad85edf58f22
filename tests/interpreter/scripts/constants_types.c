/* The type of a constant: a hexadecimal one that does not fit int is unsigned, a character
   constant is an int, and sizeof measures literals. */
#include <stdio.h>

int main() {
  printf("%d %d %d\n", (int)sizeof(10), (int)sizeof('a'), (int)sizeof(2.5));
  printf("%d %d %d\n", 0xffffffff > 0, (int)sizeof(0xffffffff), 0x7fffffff > 0);
  printf("%u %d\n", 0xffffffff, -1 < 0xffffffff);
  printf("%d %d\n", (int)sizeof(0x100000000), (int)sizeof("abc"));
  return 0;
}
