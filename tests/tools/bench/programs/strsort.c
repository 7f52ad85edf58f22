/* Names kept as rows of a global char names[N][L], bubble-sorted through strcmp and strcpy
   with a local buffer declared in the swap (it dies at every swap), then searched by
   bisection with strcmp. */
#include <stdio.h>
#include <string.h>
#define N 300
#define L 16
char names[N][L];
void gen(char *s, int k) { int len = 3 + k % 9; for (int i = 0; i < len; i++) s[i] = 'a' + (k * 7 + i * 13) % 26; s[len] = '\0'; }
void sort(char a[][L], int n) {
  for (int i = 0; i < n - 1; i++)
    for (int j = 0; j < n - 1 - i; j++)
      if (strcmp(a[j], a[j + 1]) > 0) { char tmp[L]; strcpy(tmp, a[j]); strcpy(a[j], a[j + 1]); strcpy(a[j + 1], tmp); }
}
int bsearch_name(char a[][L], int n, const char *key) {
  int lo = 0, hi = n - 1;
  while (lo <= hi) { int mid = (lo + hi) / 2; int c = strcmp(a[mid], key); if (c == 0) return mid; if (c < 0) lo = mid + 1; else hi = mid - 1; }
  return -1;
}
int main(void) {
  long found = 0;
  for (int rep = 0; rep < 40; rep++) {
    for (int k = 0; k < N; k++) gen(names[k], k + rep);
    sort(names, N);
    for (int k = 0; k < N; k++) { char key[L]; gen(key, k * 3); if (bsearch_name(names, N, key) >= 0) found++; }
  }
  printf("%ld %s %s\n", found, names[0], names[N - 1]);
  return 0;
}
