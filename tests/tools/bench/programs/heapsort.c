/*
 * Sorts an array of jobs in place. heapsort uses sift to build a heap with the last job in order
 * at its root, then repeatedly moves that root behind the shrinking heap. main counts neighbours
 * out of order as a check.
 */
#include <stdio.h>
/* Jobs sorted by priority then number with a heap, structures moved whole. */
struct job {
  int prio, id;
  double cost;
};
struct job jobs[20000];
int before(struct job *a, struct job *b) { return a->prio != b->prio ? a->prio < b->prio : a->id < b->id; }
void sift(struct job *h, int start, int n) {
  int root = start;
  while (2 * root + 1 < n) {
    int child = 2 * root + 1;
    struct job tmp;
    /* The later child must move up, or it would end below one that comes before it. */
    if (child + 1 < n && before(&h[child], &h[child + 1])) child++;
    if (!before(&h[root], &h[child])) return;
    tmp = h[root];
    h[root] = h[child];
    h[child] = tmp;
    root = child;
  }
}
void heapsort(struct job *h, int n) {
  int i;
  /* Goes from the last parent back to the root, because sift needs the subtrees below start to be
     heaps already. */
  for (i = n / 2 - 1; i >= 0; i--) sift(h, i, n);
  for (i = n - 1; i > 0; i--) {
    struct job top;
    top = h[0];
    h[0] = h[i];
    h[i] = top;
    sift(h, 0, i);
  }
}
int main() {
  unsigned seed = 1;
  int i, n = 20000, bad = 0;
  double total = 0;
  for (i = 0; i < n; i++) {
    struct job j;
    seed = seed * 1103515245u + 12345u;
    j.prio = (int)((seed >> 16) % 100);
    j.id = i;
    j.cost = (seed >> 8) % 1000 / 10.0;
    jobs[i] = j;
  }
  heapsort(jobs, n);
  for (i = 1; i < n; i++)
    if (before(&jobs[i], &jobs[i - 1])) bad++;
  for (i = 0; i < n; i += 97) total += jobs[i].cost * jobs[i].prio;
  printf("%d %d %d %.1f\n", jobs[0].prio, jobs[n - 1].id, bad, total);
  return 0;
}
