#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Forms course programs write, each in a function compiled whole: bit macros used as
   statements, a call's value divided, members reached through a cast, rows of a
   two-dimensional text array, a vector grown by realloc from a null pointer, commas in a
   for loop's steps, and a call of a function that stays interpreted. */
#define SET(a, i) ((a)[(i) >> 5] |= (1u << ((i) & 31)))
#define TEST(a, i) ((a)[(i) >> 5] & (1u << ((i) & 31)))
#define CLEAR(a, i) ((a)[(i) >> 5] &= ~(1u << ((i) & 31)))
#define SWAP(x, y) { int t_ = x; x = y; y = t_; }
#define LEN 8

int sieve(unsigned *comp, int n) {
  int count = 0;
  for (int i = 0; i < n; i++) (CLEAR(comp, i));
  for (int i = 2; i < n; i++)
    if (!TEST(comp, i)) {
      count++;
      for (int k = i * 2; k < n; k += i) SET(comp, k);
    }
  return count;
}

unsigned hash(const char *s) {
  unsigned h = 5381;
  while (*s) h = h * 33 + (unsigned char)*s++;
  return h;
}
int bucket(const char *key, int n) { return hash(key) % n + hash(key) / 1000000000; }
long quotient(long a, long b) { return hash("q") / a - b % hash("r"); }

struct rec { char name[8]; int mark; };
int by_name(const void *a, const void *b) {
  return strcmp(((const struct rec *)a)->name, ((const struct rec *)b)->name);
}
int by_mark(const void *a, const void *b) {
  return ((const struct rec *)a)->mark - ((const struct rec *)b)->mark;
}
unsigned long complements(unsigned x, long y) { return ~x + (unsigned long)~y + ~(x >> 3) % 7u; }

void reversed(char *to, const char *from, int n) {
  int i, t;
  for (i = n - 1, t = 0; i >= 0; i--, t++) to[t] = from[i];
  to[n] = 0;
}

void sort_rows(char a[][LEN], int n) {
  char t[LEN];
  for (int i = 1; i < n; i++)
    for (int j = i; j > 0 && strcmp(a[j - 1], a[j]) > 0; j--) {
      strcpy(t, a[j]);
      strcpy(a[j], a[j - 1]);
      strcpy(a[j - 1], t);
    }
}
int starting(char (*a)[LEN], int n, char c) {
  int k = 0;
  for (int i = 0; i < n; i++)
    if (a[i][0] == c || strchr(a[i], c) == a[i]) k++;
  return k;
}

struct vec { int *d; int len, cap; };
void push(struct vec *v, int x) {
  if (v->len == v->cap) {
    v->cap = v->cap ? v->cap * 2 : 2;
    v->d = realloc(v->d, v->cap * sizeof *v->d);
  }
  v->d[v->len++] = x;
}

/* A statement macro keeps this one interpreted; its callers still compile. */
int ordered(int a, int b) {
  if (a > b) SWAP(a, b);
  return a * 100 + b;
}
int sum_ordered(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += ordered(i % 7, 3);
  return s;
}

int main(void) {
  unsigned comp[4] = {0};
  printf("%d\n", sieve(comp, 128));
  printf("%d %d %ld\n", bucket("key", 17), bucket("other", 1021), quotient(3, 5));
  char words[5][LEN] = {"pear", "fig", "apple", "kiwi", "date"};
  sort_rows(words, 5);
  printf("%s %s %s %s %s %d\n", words[0], words[1], words[2], words[3], words[4], starting(words, 5, 'f'));
  struct vec v = {NULL, 0, 0};
  for (int i = 0; i < 37; i++) push(&v, i * i);
  printf("%d %d %d\n", v.len, v.cap, v.d[36]);
  free(v.d);
  printf("%d\n", sum_ordered(20));
  struct rec r[4] = {{"kiwi", 3}, {"fig", 9}, {"lime", 1}, {"date", 5}};
  qsort(r, 4, sizeof r[0], by_name);
  printf("%s %s %d\n", r[0].name, r[3].name, by_mark(&r[0], &r[1]));
  qsort(r, 4, sizeof r[0], by_mark);
  printf("%s %s %lu\n", r[0].name, r[3].name, complements(12, -3));
  char back[8];
  reversed(back, "course", 6);
  printf("%s\n", back);
  return 0;
}
