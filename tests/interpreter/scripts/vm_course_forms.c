#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Course forms compiled: literals as arguments, strncmp's value, declarations without an
   initial value in a loop body, the constant 0 as either arm of a conditional pointer.
   With -v, a statement a compiled loop leaves to the interpreter is named. */
struct job {
  int prio;
  double cost;
};
char out[256];
int len;
void put(char c) { out[len++] = c; }
void emit(const char *s) {
  while (*s) put(*s++);
}
int pick(const char *s, int k) { return s[k]; }
int limit = 5;
int *capped(int *v) { return *v > limit ? NULL : v; }
int *guarded(int *v) { return *v <= limit ? v : NULL; }
int values[10] = {1, 9, 3, 7, 5, 6, 4, 8, 2, 0};
int main() {
  int i, same = 0, under = 0, sum = 0;
  char word[4] = {'a', 'b', 'c', 'd'}; /* no terminating zero */
  for (i = 0; i < 6; i++) {
    put(i % 2 ? '(' : ')');
    emit(i % 3 ? "a,b" : "(x)");
    put("0123456789abcdef"[i * 3 % 16]);
    sum += pick("x,y)z", i % 5) + pick(",", 0);
  }
  put('\0');
  printf("%s %d\n", out, sum);
  for (i = 0; i < 8; i++) {
    if (strncmp(out + i, "(x", 2) == 0) same++;
    if (strncmp(word, "abx", i % 3) == 0) same += 10; /* word unterminated: read at most n */
  }
  printf("%d\n", same);
  for (i = 0; i < 4; i++) {
    int n;
    struct job j;
    struct job *p, *q;
    char *s;
    printf("%d %d %g %d %d\n", n, j.prio, j.cost, p == 0 && q == 0, s == 0);
    n = i;
    j.prio = i * 2;
    j.cost = i / 2.0;
    p = q = &j;
    s = out;
    sum += n + p->prio + (int)q->cost;
  }
  for (i = 0; i < 10; i++) {
    if (capped(&values[i]) != NULL) under++;
    if (guarded(&values[i])) under += 10;
  }
  for (i = 0; i < 3; i++) sum += (int)strtol("12", NULL, 10);
  printf("%d %d\n", sum, under);
  return 0;
}
