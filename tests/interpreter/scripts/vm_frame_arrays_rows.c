#include <stdio.h>
#include <string.h>
#define N 10000
#define SIZE 1500
enum { M = 3 };
int tab[N];
char mots[5][8] = {"pomme", "kiwi", "banane", "abricot", "figue"};

/* A local array larger than 4096 frame slots, its bound a macro constant; a merge whose
   store index is incremented in the target and the value's branches. */
void fusion(int *t, int lo, int mid, int hi) {
  int tmp[N];
  int i = lo, j = mid, k = 0;
  while (i < mid && j < hi) tmp[k++] = t[i] <= t[j] ? t[i++] : t[j++];
  while (i < mid) tmp[k++] = t[i++];
  while (j < hi) tmp[k++] = t[j++];
  for (int m = 0; m < k; m++) t[lo + m] = tmp[m];
}
void tri(int *t, int lo, int hi) {
  if (hi - lo < 2) return;
  int mid = (lo + hi) / 2;
  tri(t, lo, mid);
  tri(t, mid, hi);
  fusion(t, lo, mid, hi);
}

/* An array bounded by an enumerator. */
int fresh(int v) {
  int a[M][2];
  for (int i = 0; i < M; i++) { a[i][0] = v + i; a[i][1] = v * i; }
  return a[v % M][0] + a[M - 1][1];
}

/* A switch on a character read through a pointer; escaped character constants. */
int classes(const char *m) {
  int n = 0;
  for (int i = 0; m[i] != '\0'; i++) {
    switch (m[i]) {
      case 'a': case 'e': case 'i': case 'o': case 'u': case 'y': n++; break;
      case '\n': case '\t': n += 10; break;
      case '\\': case '\'': case '\101': n += 100; break;
      default: break;
    }
  }
  return n;
}

/* A switch whose value reads through a pointer. */
int vowel(const char *m, int k) {
  switch (m[k]) {
    case 'a': case 'e': case 'i': case 'o': case 'u': return 1;
    default: return 0;
  }
}

int main(void) {
  unsigned s = 7;
  for (int i = 0; i < SIZE; i++) { s = s * 1103515245u + 12345u; tab[i] = (s >> 8) % 1000; }
  tri(tab, 0, SIZE);
  long check = 0;
  int sorted = 1;
  for (int i = 0; i < SIZE; i++) {
    check += (long)tab[i] * (i % 13);
    if (i && tab[i - 1] > tab[i]) sorted = 0;
  }
  printf("%ld %d\n", check, sorted);
  printf("%d %d %d\n", fresh(4), fresh(5), fresh(7));
  printf("%d %d\n", classes("pomme\tA\\'\n"), classes("xyz"));

  /* Rows of a global array of texts, compared and copied. */
  char tmp[8];
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4 - i; j++)
      if (strcmp(mots[j], mots[j + 1]) > 0) { strcpy(tmp, mots[j]); strcpy(mots[j], mots[j + 1]); strcpy(mots[j + 1], tmp); }
  long total = 0;
  for (int i = 0; i < 5; i++) total += classes(mots[i]) * (i + 1);
  printf("%ld %s %s\n", total, mots[0], mots[4]);

  /* Past the end of a text: the switch's read is reported. */
  char w[3] = {'a', 'b', 'c'};
  int v = 0;
  for (int k = 0; k < 4; k++) v += vowel(w, k);
  printf("%d\n", v);
  return 0;
}
