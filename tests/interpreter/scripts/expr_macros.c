/*
 * Expands constant, function-like, stringizing, pasting and multi-statement macros in main and
 * prints the results, so a wrong expansion shows in the output. The conditional directives act
 * first, and each group leaves one definition of a global that main prints near the end. After
 * that, three macros are undefined and one gets a new body.
 */
#include <stdio.h>
/* Macros of every kind and the conditional directives. */
#define BASE 10
#define DOUBLE_BASE (BASE * 2)
#define SQUARE(x) ((x) * (x))
#define MAX(a, b) ((a) > (b) ? (a) : (b))
#define STR(x) #x
#define CAT(a, b) a##b
/* Expands to two statements, so an unbraced if would guard only the first. */
#define ADD_TWICE(v) v = v + 1; \
  v = v + 1
#define BYTE unsigned char
#define COUNTER counter
#define INC_COUNTER counter += step
/* The body is expanded at each use and reads later_value then: 42 at first, 2 after the variable
   is set to 1. */
#define LATER (later_value + 1)
#define NOTHING_TO_SEE
/* The do-while wrapper makes one statement, so a semicolon and an else can follow it. */
#define SWAP(a, b) do { int t_ = (a); (a) = (b); (b) = t_; } while (0)
#define REPEAT(n) for (k = 0; k < (n); k++)
#define CHECK(c) if (!(c)) { printf("check failed: %s\n", #c); }
int counter = 0;
int step = 5;
int later_value = 41;
int xy = 77;

#if defined BASE && BASE > 5
#  if DOUBLE_BASE == 20
int nested = 1;
#  else
int nested = 2;
#  endif
#elif defined(SQUARE)
int nested = 3;
#else
int nested = 4;
#endif

#ifdef SQUARE
int function_macro_defined = 1;
#else
int function_macro_defined = 0;
#endif

#if 0
#if 1
this text is never read
#else
nor this
#endif
#elif BASE == 10
int elif_taken = 1;
#else
int elif_taken = 0;
#endif

#ifndef NOTHING_TO_SEE
int empty_defined = 0;
#else
int empty_defined = 1;
#endif

#pragma some_unknown_pragma with words
/* a block comment
   #define HIDDEN 1
   over lines */
#ifdef HIDDEN
int hidden = 1;
#else
int hidden = 0;
#endif

int main() {
  int i = 3;
  BYTE b = 255;
  printf("%d %d %d %d\n", BASE, DOUBLE_BASE, SQUARE(i + 1), MAX(i, 7));
  printf("%s %d\n", STR(hello world), CAT(x, y));
  ADD_TWICE(i);
  printf("i=%d\n", i);
  {
    int x = 1, y = 2, k;
    SWAP(x, y);
    if (x > y) SWAP(x, y); else printf("not swapped\n");
    printf("x=%d y=%d\n", x, y);
    REPEAT(3) printf("k=%d ", k);
    printf("\n");
    /* Two swaps have restored x to 1 and y to 2, so only the second check prints. */
    CHECK(x == 1)
    CHECK(y == 1)
  }
  b++;
  printf("b=%d size=%d\n", b, (int)sizeof(BYTE));
  INC_COUNTER;
  INC_COUNTER;
  printf("counter=%d %d\n", COUNTER, LATER);
  later_value = 1;
  printf("later=%d\n", LATER);
  printf("%d %d %d %d %d\n", nested, function_macro_defined, elif_taken, empty_defined, hidden);
#undef BASE
#undef SQUARE
#undef INC_COUNTER
#ifdef BASE
  printf("BASE still defined\n");
#endif
#if defined(SQUARE) || defined INC_COUNTER
  printf("macros still defined\n");
#endif
#define SQUARE(x) ((x) + (x))
  printf("redefined %d\n", SQUARE(4));
  return 0;
}
