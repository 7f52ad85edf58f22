/* Results converted to the declared type: a void function that returns a value is warned
   about and gives nothing; 0 is a valid pointer result, another integer is refused. */
#include <stdio.h>
int g;
void set(int v) { g = v; }
void bad(int v) { g = v; return v * 2; }
int noreturn(int v) { g = v; }
int* ptr(int v) { return v; }
int* zero() { return 0; }
int main() {
  set(4);
  bad(5);
  printf("%d %d\n", g, zero() == 0);
  noreturn(7);
  ptr(3);
  printf("not reached %d\n", g);
  return 0;
}
