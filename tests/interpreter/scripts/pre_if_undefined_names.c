/* In #if and #elif a name that is no macro reads as 0, alone or inside an expression;
   sizeof takes a string or character literal without parentheses. */
#include <stdio.h>
#define TWO 2
#if VERBOSE == 1
int v = 1;
#else
int v = 0;
#endif
#if !UNDEF_A
int a = 1;
#else
int a = 0;
#endif
#if UNDEF_B
int b = 1;
#elif UNDEF_C > 2 || TWO == 2
int b = 2;
#else
int b = 3;
#endif
#if defined(UNDEF_D) && UNDEF_D > 1
int d = 1;
#else
int d = 0;
#endif
#if UNDEF_E + 3 == 3 && -UNDEF_F == 0
int e = 1;
#else
int e = 0;
#endif
int main(void) {
  printf("%d %d %d %d %d\n", v, a, b, d, e);
  printf("%d %d %d %d\n", (int)sizeof "abc", (int)sizeof "ab" "cd", (int)sizeof "a\"b", (int)sizeof 'x');
  return 0;
}
