/*
 * Counts 60000 pseudo-random words of two to four letters, then walks the buckets for the number
 * of distinct words, the longest chain and a sum weighted by first letter, and finally frees every
 * entry.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* A hash table of words with chains of entries, counted and then walked. */
#define NBUCKETS 1024
struct entry {
  /* add copies without checking the length, so a word may have at most 11 characters before its
     terminator. */
  char word[12];
  int count;
  struct entry *next;
};
struct entry *table[NBUCKETS];
unsigned hash(const char *s) {
  unsigned h = 5381;
  while (*s) h = h * 33 + (unsigned char)*s++;
  return h % NBUCKETS;
}
void add(const char *w) {
  struct entry *e;
  unsigned h = hash(w);
  for (e = table[h]; e; e = e->next)
    if (strcmp(e->word, w) == 0) {
      e->count++;
      return;
    }
  e = (struct entry *)malloc(sizeof(struct entry));
  strcpy(e->word, w);
  e->count = 1;
  /* Linking at the head needs no walk to the tail and also covers an empty bucket, whose head is
     null. */
  e->next = table[h];
  table[h] = e;
}
int main() {
  unsigned seed = 3;
  char w[12];
  int i, k, distinct = 0, longest = 0;
  long sum = 0;
  for (i = 0; i < 60000; i++) {
    int n;
    seed = seed * 1103515245u + 12345u;
    n = 2 + (int)((seed >> 20) % 3);
    for (k = 0; k < n; k++) {
      seed = seed * 1103515245u + 12345u;
      w[k] = 'a' + (char)((seed >> 16) % 7);
    }
    w[n] = 0;
    add(w);
  }
  for (i = 0; i < NBUCKETS; i++) {
    struct entry *e;
    int chain = 0;
    for (e = table[i]; e; e = e->next) {
      distinct++;
      chain++;
      sum += (long)e->count * (e->word[0] - 'a' + 1);
    }
    if (chain > longest) longest = chain;
  }
  for (i = 0; i < NBUCKETS; i++) {
    struct entry *e, *next;
    for (e = table[i]; e; e = next) {
      /* The link is saved first because e may not be read once it is freed. */
      next = e->next;
      free(e);
    }
  }
  printf("%d %d %ld\n", distinct, longest, sum);
  return 0;
}
