/*
 * Function statics are initialised once and belong to their own function: counter gives 11 21 31
 * 41 because fresh restarts, while other goes on from 50.
 */
#include <stdio.h>

int counter(void) {
  static int calls = 0;
  static int history[3] = {100, 200, 300};
  int fresh = 0;
  calls++;
  fresh++;
  history[calls % 3] += calls;
  return calls * 10 + fresh;
}

int other(void) {
  static int calls = 50;
  return ++calls;
}

int main() {
  int i;
  for (i = 0; i < 4; i++) printf("%d ", counter());
  printf("%d ", other());
  printf("%d\n", other());
  return 0;
}
