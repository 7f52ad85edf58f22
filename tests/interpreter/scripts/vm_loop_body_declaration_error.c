#include <stdio.h>
/* A pointer declared in a compiled loop's body reads past its array: the same report,
   line and exit code as interpreted. */
#define COUNT 4
struct node { int value; };
struct node pool[COUNT];
int main() {
  int sum = 0;
  for (int i = 0; i < COUNT; i++) pool[i].value = i + 1;
  for (int i = 0; i <= COUNT * 2; i++) {
    struct node *n = &pool[i / 2];
    sum += n->value;
    printf("%d %d\n", i, sum);
  }
  printf("end %d\n", sum);
  return 0;
}
