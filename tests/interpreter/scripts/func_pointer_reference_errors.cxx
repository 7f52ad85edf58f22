#include <stdio.h>
// A reference to a pointer to pointer needs a pointer variable of that very type.
void clear(int**& m) { m = 0; }
int main() {
  int x = 1;
  int* p = &x;
  int** pp = &p;
  clear(pp);
  printf("%d\n", pp == 0);
  clear(&p);
  printf("after\n");
  return 0;
}
