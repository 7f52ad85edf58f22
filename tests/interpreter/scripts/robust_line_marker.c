/* A line marker whose number no line counter can hold is refused as a limit; such a
   number used to make the reader reserve a flag byte for each of its lines. */
#include <stdio.h>
#99999999999
int main() {
  printf("not reached\n");
  return 0;
}
