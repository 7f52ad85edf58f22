/*
 * Contrasts a movable pointer to const text, a fixed pointer to a writable int, and an assignment
 * to a const int.
 */
#include <stdio.h>

const int limit = 10;
int values[2] = {1, 2};

int main() {
  const char *text = "abc";
  int *const fixed = &values[0];
  text = text + 1;
  *fixed = 5;
  printf("%s %d\n", text, values[0]);
  limit = 11;
  printf("%d\n", limit);
  return 0;
}
