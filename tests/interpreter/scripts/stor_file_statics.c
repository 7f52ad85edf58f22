/* File statics: each source file has its own static variable and static function of a
   name, also when the other file's function is called through a pointer. */
#include <stdio.h>
static int cnt = 100;
static int helper(void) { return 1; }
int othercnt(void);
int otherhelper(void);
void otherset(int v);
int (*otherhelperp(void))(void);

int main() {
  int (*mine)(void) = helper;
  int (*theirs)(void) = otherhelperp();
  printf("%d %d\n", cnt, othercnt());
  otherset(7);
  printf("%d %d\n", cnt, othercnt());
  printf("helpers %d %d\n", helper(), otherhelper());
  printf("pointers %d %d\n", mine(), theirs());
  return 0;
}
