/* Brackets matched with a stack of chars kept in globals: a switch on the character with
   cases that fall through, texts walked by a pointer (for (; *s; s++)), the table's length
   as sizeof t / sizeof t[0]. */
#include <stdio.h>
#define MAXS 128
char stack[MAXS]; int top;
void push(char c) { if (top < MAXS) stack[top++] = c; }
char pop(void) { return top > 0 ? stack[--top] : 0; }
int match(char open, char close) { return (open == '(' && close == ')') || (open == '[' && close == ']') || (open == '{' && close == '}'); }
int balanced(const char *s) {
  top = 0;
  for (; *s; s++) {
    switch (*s) {
    case '(': case '[': case '{': push(*s); break;
    case ')': case ']': case '}': if (!match(pop(), *s)) return 0; break;
    default: break;
    }
  }
  return top == 0;
}
int main(void) {
  const char *tests[] = {"(a[b]{c})", "((x)", "{[()()]}", "([)]", "f(a[i], g{b})", "", "]["};
  int n = sizeof tests / sizeof tests[0]; long ok = 0;
  for (int r = 0; r < 2000000; r++) ok += balanced(tests[r % n]) * (r % 13);
  printf("%ld\n", ok);
  return 0;
}
