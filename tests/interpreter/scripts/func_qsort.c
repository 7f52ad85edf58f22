/* qsort and bsearch with comparison functions written in the script. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int ascending(const void* a, const void* b) { return *(const int*)a - *(const int*)b; }
int descending(const void* a, const void* b) { return *(const int*)b - *(const int*)a; }
/* The elements sorted are themselves char pointers, so each argument is the address of a pointer
   and needs one dereference before strcmp. */
int by_text(const void* a, const void* b) { return strcmp(*(char**)a, *(char**)b); }

void show(const int* v, int n) {
  int i;
  for (i = 0; i < n; i++) printf("%d ", v[i]);
  printf("\n");
}

int main() {
  int n = 10, i, key;
  int* v = (int*)malloc(n * sizeof(int));
  char** words = (char**)malloc(4 * sizeof(char*));
  int* hit;
  /* Gives ten distinct values, 0 to 10 without 7, in mixed order: 3, 10, 6, 2 and so on. */
  for (i = 0; i < n; i++) v[i] = (i * 7 + 3) % 11;
  show(v, n);
  qsort(v, n, sizeof(int), ascending);
  show(v, n);
  key = 8;
  /* bsearch needs the array sorted by the same comparison, so both searches come before the
     descending sort. With 7 absent, 8 is found at index 7. */
  hit = (int*)bsearch(&key, v, n, sizeof(int), ascending);
  printf("8 at %d\n", hit ? (int)(hit - v) : -1);
  key = 1;
  hit = (int*)bsearch(&key, v, n, sizeof(int), ascending);
  printf("1 at %d\n", hit ? (int)(hit - v) : -1);
  qsort(v, n, sizeof(int), &descending);
  show(v, n);
  words[0] = "pear"; words[1] = "apple"; words[2] = "fig"; words[3] = "banana";
  qsort(words, 4, sizeof(char*), by_text);
  printf("%s %s %s %s\n", words[0], words[1], words[2], words[3]);
  free(v);
  free(words);
  return 0;
}
