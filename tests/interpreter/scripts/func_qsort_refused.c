/* A comparison value that is not a function of the script is refused, never called. */
#include <stdio.h>
#include <stdlib.h>

int main() {
  int* v = (int*)malloc(4 * sizeof(int));
  long fake = 4096;
  v[0] = 3; v[1] = 1; v[2] = 2; v[3] = 0;
  qsort(v, 4, sizeof(int), (void*)fake);
  printf("not reached\n");
  return 0;
}
