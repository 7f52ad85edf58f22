/* A shell sort of records by a comparator chosen at run time (const struct rec * and a
   typedef of the structure), and a table of handlers taking a struct state *. */
#include <stdio.h>
#include <string.h>

struct rec {
  int id;
  long score;
  double weight;
};

typedef struct rec Rec;

struct state {
  long acc;
  int steps;
};

/* The subtraction cannot overflow here, since main keeps ids between 0 and 99999. */
static int by_id(const struct rec *a, const struct rec *b) { return a->id - b->id; }
static int by_score(const struct rec *a, const struct rec *b) {
  /* Compared rather than subtracted, because a difference of longs may not fit the int result. */
  return a->score < b->score ? -1 : a->score > b->score ? 1 : 0;
}
static int by_weight(const Rec *a, const Rec *b) {
  return a->weight < b->weight ? -1 : a->weight > b->weight ? 1 : 0;
}

static void shell_sort(struct rec *v, int n, int (*cmp)(const struct rec *, const struct rec *)) {
  /* For 3000 records the gaps run 1500, 750, 375 and so on down to 1; that last pass is a plain
     insertion sort, which guarantees the final order. */
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; i++) {
      struct rec t = v[i];
      int j = i;
      /* j >= gap is tested first so that v[j - gap] never falls before the array; equal records
         stop the shifting. */
      while (j >= gap && cmp(&v[j - gap], &t) > 0) {
        v[j] = v[j - gap];
        j -= gap;
      }
      v[j] = t;
    }
}

static void h_add(struct state *s, long x) { s->acc += x; s->steps++; }
static void h_xor(struct state *s, long x) { s->acc ^= x; s->steps++; }
/* x | 1 keeps the multiplier from being zero, and the remainder bounds acc before the next
   additions. */
static void h_mul(struct state *s, long x) { s->acc = (s->acc * (x | 1)) % 1000003; s->steps++; }

struct handler {
  const char *name;
  void (*fn)(struct state *, long);
};

static struct handler handlers[] = {{"add", h_add}, {"xor", h_xor}, {"mul", h_mul}};

static long run_handlers(struct state *s, int n) {
  /* The handlers take turns on the same state: i = 0 adds 0, i = 1 gives 0 ^ 1 = 1, i = 2 gives 1
     * 3 = 3. */
  for (int i = 0; i < n; i++) handlers[i % 3].fn(s, i);
  return s->acc;
}

#define N 3000
static struct rec recs[N];

int main(void) {
  int (*cmps[3])(const struct rec *, const struct rec *) = {by_id, by_score, by_weight};
  unsigned seed = 12345;
  long total = 0;
  for (int round = 0; round < 48; round++) {
    for (int i = 0; i < N; i++) {
      seed = seed * 1103515245u + 12345u;
      recs[i].id = (int)(seed >> 8) % 100000;
      recs[i].score = (long)(seed >> 4) % 7919;
      recs[i].weight = (seed % 1000) / 7.0;
    }
    shell_sort(recs, N, cmps[round % 3]);
    int ok = 1;
    for (int i = 1; i < N; i++)
      if (cmps[round % 3](&recs[i - 1], &recs[i]) > 0) ok = 0;
    printf("round %d sorted %d first %d last %d\n", round, ok, recs[0].id, recs[N - 1].id);
    total += recs[N / 2].score;
  }
  struct state st = {0, 0};
  long acc = run_handlers(&st, 2400000);
  printf("handlers %ld steps %d\n", acc, st.steps);
  printf("total %ld\n", total);
  return 0;
}
