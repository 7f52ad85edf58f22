/* A chained hash map of words counted: the bucket is the hash's value modulo the table's
   size (hash(key) % m->nbuckets), keys compared and copied with strcmp and strcpy. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The key is stored inside the entry, so it may have at most 15 characters before its terminator;
   main's words have 3 to 7. */
struct entry { char key[16]; int count; struct entry *next; };
struct map { struct entry **buckets; unsigned nbuckets; int size; };

unsigned hash(const char *s) {
  /* Each step depends on the letters before it, so their order matters: "a" gives 5381 * 33 + 97 =
     177670. */
  unsigned h = 5381;
  while (*s) h = h * 33 + (unsigned char)*s++;
  return h;
}

/* A known key only has its count raised; a new one goes to the head of its chain, and size counts
   distinct keys. */
void map_add(struct map *m, const char *key) {
  unsigned b = hash(key) % m->nbuckets;
  struct entry *e = m->buckets[b];
  while (e) {
    if (strcmp(e->key, key) == 0) { e->count++; return; }
    e = e->next;
  }
  e = malloc(sizeof *e);
  strcpy(e->key, key);
  e->count = 1;
  e->next = m->buckets[b];
  m->buckets[b] = e;
  m->size++;
}

int map_get(struct map *m, const char *key) {
  for (struct entry *e = m->buckets[hash(key) % m->nbuckets]; e; e = e->next)
    if (strcmp(e->key, key) == 0) return e->count;
  return 0;
}

int main(void) {
  struct map m;
  m.nbuckets = 4099;
  m.size = 0;
  /* Zeroed buckets are empty chains, which both search loops rely on. */
  m.buckets = calloc(m.nbuckets, sizeof(struct entry *));
  char word[16];
  unsigned seed = 12345;
  for (int i = 0; i < 300000; i++) {
    seed = seed * 1103515245u + 12345u;
    int len = 3 + (seed >> 16) % 5;
    for (int k = 0; k < len; k++) {
      seed = seed * 1103515245u + 12345u;
      word[k] = 'a' + (seed >> 16) % 6;
    }
    word[len] = 0;
    map_add(&m, word);
  }
  long sum = 0;
  for (int i = 0; i < 6; i++) {
    word[0] = 'a' + i; word[1] = 'b'; word[2] = 'c'; word[3] = 0;
    sum += map_get(&m, word);
  }
  printf("%d %ld\n", m.size, sum);
  return 0;
}
