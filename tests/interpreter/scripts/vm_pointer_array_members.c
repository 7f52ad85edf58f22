/* Arrays of pointers held as members (struct node *heads[N], char *names[N], a typedef'd
   pointer) of structures reached through pointers, of a global and of a local: read,
   stored, their elements' addresses taken and walked (struct node **pp = &t->heads[h]),
   passed on as struct node **, measured by sizeof; an index past the bound is reported as
   interpreted. */
#include <stdio.h>
#include <string.h>

#define N 5

struct node {
  int key;
  struct node *next;
};
typedef struct node *link;

struct table {
  struct node *heads[N];
  link spare[2];
  const char *names[N];
  int count;
};

struct table global;
static struct node pool[40];

static void add(struct table *t, struct node *n) {
  unsigned h = (unsigned)n->key % N;
  n->next = t->heads[h];
  t->heads[h] = n;
  t->count++;
}

static int unlink_key(struct table *t, int key) {
  struct node **pp = &t->heads[(unsigned)key % N];
  while (*pp && (*pp)->key != key) pp = &(*pp)->next;
  if (!*pp) return 0;
  t->spare[key & 1] = *pp;
  *pp = (*pp)->next;
  t->count--;
  return 1;
}

static int chain_length(struct node **heads, int h) {
  int n = 0;
  struct node *p;
  for (p = heads[h]; p; p = p->next) n++;
  return n;
}

static int longest_name(struct table *t) {
  int k, best = 0;
  for (k = 0; k < N; k++)
    if (t->names[k] && strlen(t->names[k]) > strlen(t->names[best])) best = k;
  return best;
}

static long sum_global(void) {
  long s = 0;
  int h;
  for (h = 0; h < N; h++)
    if (global.heads[h]) s += global.heads[h]->key * (h + 1);
  return s;
}

static int local_copy(int shift) {
  struct table t;
  int h, n = 0;
  memset(&t, 0, sizeof t);
  for (h = 0; h < N; h++) t.heads[h] = &pool[(h + shift) % 40];
  for (h = 0; h < N; h++) n += t.heads[h]->key;
  return n;
}

static int element(struct table *t, int h) { return t->heads[h] ? t->heads[h]->key : -1; }

int main(void) {
  static const char *words[N] = {"un", "deux", "trois", "quatre", "cinq"};
  int k, removed = 0, lengths = 0;
  for (k = 0; k < 40; k++) pool[k].key = k * 7 + 3;
  for (k = 0; k < N; k++) global.names[k] = words[k];
  for (k = 0; k < 40; k++) add(&global, &pool[k]);
  for (k = 0; k < 40; k += 3) removed += unlink_key(&global, pool[k].key);
  for (k = 0; k < N; k++) lengths = lengths * 10 + chain_length(global.heads, k);
  printf("%d %d %d %ld\n", global.count, removed, lengths, sum_global());
  printf("%s %d %d\n", global.names[longest_name(&global)], global.spare[0]->key, global.spare[1]->key);
  printf("%d %d\n", local_copy(3), (int)(sizeof global.heads / sizeof global.heads[0]));
  for (k = 0; k <= N; k++) printf("%d\n", element(&global, k));
  return 0;
}
