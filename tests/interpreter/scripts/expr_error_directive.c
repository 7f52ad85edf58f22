#include <stdio.h>
/* #error in a skipped branch is ignored; in a taken branch it is reported and stops. */
#define LIMIT 3
#if LIMIT > 5
#error LIMIT is too large
#endif
int before = 1;
#if LIMIT < 5
#error LIMIT trop petit
#endif
int main() {
  printf("not reached\n");
  return 0;
}
