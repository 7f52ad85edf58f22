/* Words sorted by hand as arrays of pointers: a function's local array of char * given
   to a bubble sort taking char *w[] (pointers swapped), searched by a binary search
   taking const char **, and each word reported through a local pointer to a function
   returning void. */
#include <stdio.h>
#include <string.h>
static const char *pool[] = {"pointer", "array", "struct", "union", "switch", "enum", "static",
                             "const", "float", "double", "char", "while", "return", "break"};
static long seen;
static void count(const char *w) { seen += w[0] + (long)strlen(w); }
static void sortwords(char *w[], int n) {
  for (int i = 0; i < n - 1; i++)
    for (int j = 0; j < n - 1 - i; j++)
      if (strcmp(w[j], w[j + 1]) > 0) { char *t = w[j]; w[j] = w[j + 1]; w[j + 1] = t; }
}
static int find(const char **w, int n, const char *key) {
  int lo = 0, hi = n - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2, c = strcmp(w[mid], key);
    if (c == 0) return mid;
    if (c < 0) lo = mid + 1; else hi = mid - 1;
  }
  return -1;
}
static long round_of(int r) {
  char *w[14];
  const char *sorted[14];
  void (*report)(const char *) = count;
  for (int i = 0; i < 14; i++) w[i] = (char *)pool[(i * 5 + r) % 14];
  sortwords(w, 14);
  for (int i = 0; i < 14; i++) { sorted[i] = w[i]; report(w[i]); }
  long s = 0;
  for (int i = 0; i < 14; i++) s += find(sorted, 14, pool[(i + r) % 14]) * (i + 1);
  return s + find(sorted, 14, "goto");
}
int main(void) {
  long total = 0;
  for (int r = 0; r < 40000; r++) total += round_of(r);
  printf("%ld %ld\n", total, seen);
  return 0;
}
