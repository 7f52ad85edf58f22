#include <stdio.h>
/* Structures chosen by a conditional between two accesses, in functions compiled whole:
   stored into an element whose index steps (out[k++] = c ? a[j++] : a[i++], a merge),
   returned (return c ? x : y) and passed by value (weight(c ? a[i] : a[j])). Last, an arm
   that reads past its array, reported as the interpreter reports it. */
struct item {
  int score;
  char tag[4];
};
struct item out[16];

int before(const struct item *a, const struct item *b) { return a->score < b->score; }

int merge(struct item *a, int mid, int n) {
  int i = 0, j = mid, k = 0;
  while (i < mid && j < n) out[k++] = before(&a[j], &a[i]) ? a[j++] : a[i++];
  while (i < mid) out[k++] = a[i++];
  while (j < n) out[k++] = a[j++];
  return k;
}

struct item larger(struct item x, struct item y) { return x.score >= y.score ? x : y; }
int weight(struct item it) { return it.score * 10 + it.tag[0] - 'a'; }

int spread(struct item *a, int n, int far) {
  int s = 0;
  for (int i = 0; i < n; i++) s += weight(i % 2 ? a[i] : a[i + far]);
  return s;
}

int main(void) {
  struct item a[8] = {{1, "a"}, {4, "b"}, {6, "c"}, {9, "d"}, {2, "e"}, {3, "f"}, {7, "g"}, {8, "h"}};
  int k = merge(a, 4, 8);
  for (int i = 0; i < k; i++) printf("%d%s ", out[i].score, out[i].tag);
  printf("\n");
  struct item best = a[0];
  for (int i = 1; i < 8; i++) best = larger(best, a[i]);
  printf("best %d%s spread %d\n", best.score, best.tag, spread(a, 8, 0));
#ifndef NOEND
  printf("%d\n", spread(a, 8, 2));
#endif
  return 0;
}
