/* A return outside any function is reported and ends the load; it used to make the
   loader read the same statement again without end. */
#include <stdio.h>
int x = 1;
return x;
int main() {
  printf("not reached\n");
  return 0;
}
