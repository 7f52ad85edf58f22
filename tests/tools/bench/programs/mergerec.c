/*
 * Sorts 512 random records by merging, then searches the sorted array for a best sum, 40 times
 * over. merge_sort orders by before and uses the shared tmp, so a range may not go past index 512.
 * The ids at both ends and the sums feed check.
 */
#include <stdio.h>
#include <string.h>

struct item {
  char name[8];
  int score;
  int id;
};

static struct item tmp[512];

/* Higher scores come first, and equal scores go by name. */
static int before(const struct item *a, const struct item *b) {
  if (a->score != b->score) return a->score > b->score;
  return strcmp(a->name, b->name) < 0;
}

/* Sorts from lo up to but not including hi. The right item is taken only when strictly before the
   left, so equal records keep their order. */
static void merge_sort(struct item *a, int lo, int hi) {
  if (hi - lo < 2) return;
  int mid = (lo + hi) / 2;
  merge_sort(a, lo, mid);
  merge_sort(a, mid, hi);
  int i = lo, j = mid, k = lo;
  while (i < mid && j < hi) tmp[k++] = before(&a[j], &a[i]) ? a[j++] : a[i++];
  while (i < mid) tmp[k++] = a[i++];
  while (j < hi) tmp[k++] = a[j++];
  for (k = lo; k < hi; k++) a[k] = tmp[k];
}

/* Taking an item skips its neighbour. depth limits the items considered, not those taken, since
   skipping uses up a level too. */
static int best_path(struct item *a, int n, int at, int depth, int *visits) {
  (*visits)++;
  if (depth == 0 || at >= n) return 0;
  int take = a[at].score + best_path(a, n, at + 2, depth - 1, visits);
  int skip = best_path(a, n, at + 1, depth - 1, visits);
  return take > skip ? take : skip;
}

int main(void) {
  struct item items[512];
  unsigned seed = 99;
  long check = 0;
  int visits = 0;
  for (int round = 0; round < 40; round++) {
    for (int i = 0; i < 512; i++) {
      seed = seed * 1664525u + 1013904223u;
      items[i].score = (int)(seed >> 24);
      items[i].id = i;
      sprintf(items[i].name, "n%03u", (seed >> 8) % 1000);
    }
    merge_sort(items, 0, 512);
    check = (check * 131 + items[0].id * 7 + items[511].id) % 1000003;
    check += best_path(items, 512, round, 14, &visits);
  }
  printf("first %s %d last %s %d\n", items[0].name, items[0].score, items[511].name, items[511].score);
  printf("check %ld visits %d\n", check, visits);
  return 0;
}
