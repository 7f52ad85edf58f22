/* A goto into the body of a statement carries on as the statement would: a loop entered at
   a label tests its condition again, an if entered in one branch skips the other. */
#include <stdio.h>

int intoWhile(void) {
  int i = 0, visits = 0;
  goto inside;
  while (i < 3) {
    visits += 10;
  inside:
    visits++;
    i++;
  }
  return visits;
}

int intoFor(void) {
  int i = -2, s = 0;
  goto body;
  for (i = 0; i < 3; i++) {
    s += 100;
  body:
    s += i;
  }
  return s * 1000 + i;
}

int intoDo(void) {
  int n = 0;
  goto mid;
  do {
    n += 100;
  mid:
    n++;
  } while (n < 250);
  return n;
}

void intoThen(int c) {
  if (c) goto then;
  printf("before\n");
  if (0) {
  then:
    printf("then\n");
  } else {
    printf("else\n");
  }
}

int intoWhileUnderIf0(void) {
  int n = 0;
  goto in;
  if (0) {
    while (n < 5) {
    in:
      n += 2;
    }
  }
  return n;
}

int main() {
  printf("%d %d %d %d\n", intoWhile(), intoFor(), intoDo(), intoWhileUnderIf0());
  intoThen(1);
  intoThen(0);
  return 0;
}
