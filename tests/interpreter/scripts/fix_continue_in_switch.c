/* A continue in a switch that no loop encloses is reported and stops the run. */
#include <stdio.h>

int pick(int c) {
  switch (c) {
    case 1: return 10;
    default: continue;
  }
  return 0;
}

int main() {
  printf("%d\n", pick(1));
  printf("%d\n", pick(2));
  printf("not reached\n");
  return 0;
}
