/* Variadic functions: the printf family with many values and checked conversions, and
   a script's own function ending in "..." reading its arguments with va_arg. */
#include <stdio.h>
#include <stdarg.h>
#include <stdlib.h>

/* The count is all that tells how many values follow; sum(0) reads none and returns 0. */
int sum(int count, ...) {
  va_list ap;
  int total = 0, i;
  va_start(ap, count);
  for (i = 0; i < count; i++) total += va_arg(ap, int);
  va_end(ap);
  return total;
}

/* The values must be passed as doubles, hence 1.0 rather than 1 in the call: va_arg does not
   convert an int. The example gives 11.5 / 4 = 2.875 before rounding. */
double mean(int count, ...) {
  va_list ap;
  double total = 0;
  int i;
  va_start(ap, count);
  for (i = 0; i < count; i++) total += va_arg(ap, double);
  va_end(ap);
  return total / count;
}

/* No count is passed, so the list must end with a NULL; with NULL first, only the label and its
   colon are printed. */
void report(const char* label, ...) {
  va_list ap;
  char* word;
  va_start(ap, label);
  printf("%s:", label);
  while ((word = va_arg(ap, char*)) != NULL) printf(" %s", word);
  printf("\n");
  va_end(ap);
}

int main() {
  char* buffer = (char*)malloc(64);
  int n;
  printf("%d %d %d %d %d %d %d %d %d %d %d %d\n", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  printf("[%5d] [%-5d] [%05d] [%x] [%X] [%o] [%+d] [%%]\n", 42, 42, 42, 255, 255, 8, 7);
  printf("[%8.3f] [%-8.2e] [%g] [%c] [%.3s] [%10s]\n", 3.14159, 12345.678, 0.0001, 'z', "abcdef", "right");
  /* Each * takes an int from the arguments before the value itself: 6 is the width for 42, and 2
     the precision for 2.71828. %hd reduces 70000 to a short, 70000 - 65536 = 4464. */
  printf("[%*d] [%.*f] [%ld] [%lu] [%hd]\n", 6, 42, 2, 2.71828, 123456789012L, 4000000000UL, 70000);
  n = sprintf(buffer, "%s-%03d-%c", "id", 7, 'x');
  printf("sprintf: %s (%d)\n", buffer, n);
  fprintf(stdout, "fprintf: %d %s\n", 5, "ok");
  printf("sum: %d %d %d\n", sum(0), sum(3, 1, 2, 3), sum(5, 10, 20, 30, 40, 50));
  printf("mean: %.2f\n", mean(4, 1.0, 2.0, 3.0, 4.5));
  report("words", "un", "deux", "trois", NULL);
  report("none", NULL);
  free(buffer);
  return 0;
}
