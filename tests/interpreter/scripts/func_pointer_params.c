/* Pointer, array and function-pointer parameters; a function returning a pointer; an
   array parameter is a pointer to the first element. */
#include <stdio.h>
#include <stdlib.h>

void swap(int* a, int* b) {
  int t = *a;
  *a = *b;
  *b = t;
}

/* Recurses down to n == 0, so an empty array sums to 0 and elements are added from the first
   onwards. */
int sum(const int v[], int n) { return n == 0 ? 0 : v[n - 1] + sum(v, n - 1); }
void fill(int* v, int n, int step) {
  int i;
  for (i = 0; i < n; i++) v[i] = i * step;
}
/* Needs at least one element for its result to be readable. The strict comparison keeps the first
   of equal maxima, and subtracting v from the result gives its index. */
int* largest(int* v, int n) {
  int* best = v;
  int i;
  for (i = 1; i < n; i++)
    if (v[i] > *best) best = v + i;
  return best;
}
int add(int a, int b) { return a + b; }
int sub(int a, int b) { return a - b; }
/* Applies op from left to right, carrying the result in start: with sub, 100 - 0 - 5 - 99 gives
   -4. */
int fold(int (*op)(int, int), const int* v, int n, int start) {
  return n == 0 ? start : fold(op, v + 1, n - 1, op(start, v[0]));
}
void to_upper(char* s) {
  for (; *s; s++)
    if (*s >= 'a' && *s <= 'z') *s = *s - 'a' + 'A';
}
double average(double* values, int n) {
  double total = 0;
  int i;
  for (i = 0; i < n; i++) total += values[i];
  /* An empty array gives 0 instead of dividing by zero. */
  return n ? total / n : 0;
}

int main() {
  int x = 3, y = 9;
  int grid[5] = {4, 8, 15, 16, 23};
  int* v = (int*)malloc(6 * sizeof(int));
  double* d = (double*)malloc(3 * sizeof(double));
  char* text = (char*)malloc(16);
  swap(&x, &y);
  printf("swap: %d %d\n", x, y);
  fill(v, 6, 5);
  v[2] = 99;
  printf("sum: %d, largest: %d at %d\n", sum(v, 6), *largest(v, 6), (int)(largest(v, 6) - v));
  printf("fold: %d %d\n", fold(add, v, 6, 0), fold(sub, v, 3, 100));
  /* Passing grid + 1 with 3 looks only at 8, 15 and 16. */
  printf("array argument: %d %d\n", sum(grid, 5), *largest(grid + 1, 3));
  d[0] = 1.5;
  d[1] = 2.5;
  d[2] = 5;
  printf("average: %.3f\n", average(d, 3));
  text[0] = 'a'; text[1] = 'b'; text[2] = 'c'; text[3] = 0;
  to_upper(text);
  printf("upper: %s\n", text);
  free(v);
  free(d);
  free(text);
  return 0;
}
