/* Words kept as rows of a two-dimensional array, sorted and counted by functions taking
   them as char a[][LEN] and char (*a)[LEN]: each row passed to strcmp and strcpy. */
#include <stdio.h>
#include <string.h>

#define LEN 12
#define N 1500

void sort_rows(char a[][LEN], int n) {
  char t[LEN];
  for (int i = 1; i < n; i++)
    for (int j = i; j > 0 && strcmp(a[j - 1], a[j]) > 0; j--) {
      strcpy(t, a[j]);
      strcpy(a[j], a[j - 1]);
      strcpy(a[j - 1], t);
    }
}

int count_prefix(char (*a)[LEN], int n, const char *prefix) {
  int k = 0;
  for (int i = 0; i < n; i++)
    if (strncmp(a[i], prefix, strlen(prefix)) == 0) k++;
  return k;
}

char words[N][LEN];

int main(void) {
  unsigned seed = 1;
  long total = 0;
  for (int r = 0; r < 2; r++) {
    for (int i = 0; i < N; i++) {
      for (int j = 0; j < 7; j++) {
        seed = seed * 1103515245u + 12345u;
        words[i][j] = 'a' + (seed >> 16) % 26;
      }
      words[i][7] = 0;
    }
    sort_rows(words, N);
    total += count_prefix(words, N, "m");
  }
  printf("%s %s %ld\n", words[0], words[N - 1], total);
  return 0;
}
