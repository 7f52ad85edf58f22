/* Texts generated and read back: an element stored from a conditional whose condition
   calls (text[len++] = rnd(10) == 0 ? ...), a string literal indexed by a call's value,
   a for loop stepping two variables with a comma, and digits kept by a do ... while. */
#include <stdio.h>

unsigned long seed = 42;
int rnd(int n) {
  seed = seed * 6364136223846793005ul + 1442695040888963407ul;
  return (int)((seed >> 33) % n);
}
int next_rand(int n) { return rnd(n); }

struct big { int d[24]; int len; };
void tobig(struct big *a, int v) {
  a->len = 0;
  do {
    a->d[a->len++] = v % 10;
    v /= 10;
  } while (v);
}

int count_words(int n) {
  char text[256];
  int words = 0;
  for (int r = 0; r < n; r++) {
    int len = 0;
    while (len < 255) text[len++] = rnd(10) == 0 ? ' ' : 'a';
    text[len] = 0;
    for (int i = 1; i < len; i++)
      if (text[i] != ' ' && text[i - 1] == ' ') words++;
  }
  return words;
}

long dna(int n) {
  char b[128], c[128];
  long s = 0;
  for (int r = 0; r < n; r++) {
    int lb = 0;
    while (lb < 120) b[lb++] = "ACGT"[next_rand(4)];
    int i, t;
    for (i = lb - 1, t = 0; i >= 0; i--, t++) c[t] = b[i];
    s += c[0] + c[lb - 1];
  }
  return s;
}

int digitsum(int n) {
  struct big a;
  int s = 0;
  for (int i = 0; i < n; i++) {
    tobig(&a, i);
    for (int k = 0; k < a.len; k++) s += a.d[k];
  }
  return s;
}

int main(void) {
  printf("%d\n", count_words(6000));
  printf("%ld\n", dna(8000));
  printf("%d\n", digitsum(300000));
  return 0;
}
