/*
 * main prints literals directly, so each line shows how their spelling was read.
 */
#include <stdio.h>
/* Literals: bases, suffixes, characters with escapes, joined strings, one pooled copy. */
int main() {
  const char* a = "same";
  const char* b = "same";
  printf("%d %d %d %d %d\n", 0x1F, 017, 0XaB, 1000000, 0b1011);
  printf("%u %ld %lu %d\n", 4000000000u, 5000000000, 7ul, (int)sizeof(10L));
  printf("%g %g %g %g\n", 1.5e3, .25, 2.f, 1e-2);
  printf("%d %d %d %d %d\n", 'A', '\n', '\x41', '\101', '\0');
  printf("%d %d %d\n", '\'', '\\', '"');
  printf("%s|%s\n", "join" "ed" " text", "tab\there");
  /* The pointers compare equal only if both literals share storage, which C permits but does not
     require. */
  printf("%d %c%c\n", a == b, *a, a[3]);
  /* The terminating null counts, giving 5. */
  printf("%d\n", (int)sizeof("four"));
  printf("%s\n", "quote \" and backslash \\ ; { } // /* not comments */");
  return 0;
}
