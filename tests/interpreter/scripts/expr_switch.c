#include <stdio.h>
/* switch: fall-through, default anywhere, nesting, break and continue inside loops. */
const char* name(int n) {
  switch (n) {
    default:
      return "many";
    case 0:
      return "zero";
    case 1:
      return "one";
    case 2:
    case 3:
      return "few";
  }
  return "?";
}

int main() {
  int i, n = 0;
  for (i = 0; i < 6; i++) {
    switch (i) {
      case 0:
        n += 1;
      case 1:
        n += 10;
        break;
      case 2: {
        n += 100;
        break;
      }
      case 3:
        continue;
      default:
        n += 1000;
    }
    printf("i=%d n=%d\n", i, n);
  }
  for (i = 0; i < 5; i++) printf("%s ", name(i));
  printf("\n");
  /* no matching case and no default: nothing runs */
  switch (42) {
    case 1:
      printf("wrong\n");
  }
  /* character labels and nested switches */
  {
    char c = 'b';
    switch (c) {
      case 'a':
        printf("a\n");
        break;
      case 'b':
        switch (i) {
          case 5:
            printf("b5\n");
            break;
          default:
            printf("b?\n");
        }
        printf("after inner\n");
        break;
    }
  }
  /* expression labels */
  switch (2 * 3) {
    case 1 + 1:
      printf("two\n");
      break;
    case 2 * 3:
      printf("six\n");
      break;
  }
  return 0;
}
