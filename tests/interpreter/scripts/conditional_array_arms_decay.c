/* In C the arms of a conditional are converted: two arrays of one type give a pointer,
   named or members. */
#include <stdio.h>
struct R { char name[12]; };
int main(void) {
  int c = 1;
  char a[10], b[10];
  struct R r, q;
  void *p = &q;
  printf("%d %d %d\n", (int)sizeof(c ? a : b), (int)sizeof(c ? r.name : ((struct R *)p)->name), (int)sizeof(a));
  return 0;
}
