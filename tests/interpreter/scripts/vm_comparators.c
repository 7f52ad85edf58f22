/* Comparison functions of qsort and bsearch compiled whole: on structure pointers with a
   global counter, through strcmp, with a loop, sorting again inside a comparison, and one
   that meets a null pointer, reported from its line. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct rec { int key; int id; };
/* Raised by each bykey call. Only a threshold is printed, since the exact count depends on how
   qsort works. */
long compared = 0;

/* The array elements are themselves pointers, so each argument is a pointer to a pointer. Equal
   keys fall back to id, which gives one possible order even if qsort is not stable. */
int bykey(const void *a, const void *b) {
  const struct rec *x = *(const struct rec * const *)a;
  const struct rec *y = *(const struct rec * const *)b;
  compared++;
  if (x->key != y->key) return x->key < y->key ? -1 : 1;
  return x->id - y->id;
}
int bytext(const void *a, const void *b) {
  const char *x = *(const char * const *)a;
  const char *y = *(const char * const *)b;
  return strcmp(x, y);
}
/* Orders by digit sum, then by value: 7 and 70 both sum to 7, so 7 comes first, and 44 with sum 8
   follows them. */
int bydigits(const void *a, const void *b) {
  int x = *(const int *)a, y = *(const int *)b, dx = 0, dy = 0;
  for (; x > 0; x /= 10) dx += x % 10;
  for (; y > 0; y /= 10) dy += y % 10;
  return dx != dy ? dx - dy : *(const int *)a - *(const int *)b;
}
int ascending(const void *a, const void *b) { return *(const int *)a - *(const int *)b; }
/* Rows compared by their median: each comparison sorts copies of the two rows. */
int bymedian(const void *a, const void *b) {
  /* The rows are sorted as copies because the outer qsort still owns the originals, and their
     printed digits must keep their order. */
  int x[3], y[3];
  memcpy(x, a, sizeof x);
  memcpy(y, b, sizeof y);
  qsort(x, 3, sizeof x[0], ascending);
  qsort(y, 3, sizeof y[0], ascending);
  /* After sorting, index 1 holds the median: row 7 3 9 becomes 3 7 9 and compares as 7. */
  return x[1] - y[1];
}

int main() {
  const char *names[] = {"kiwi", "fig", "pear", "apple", "plum", "lime", "date", "yuzu"};
  struct rec pool[40];
  struct rec *order[40];
  int numbers[12], rows[5][3], i, key;
  unsigned seed = 5;
  for (i = 0; i < 40; i++) {
    /* Unsigned arithmetic wraps, so the sequence is repeatable. Forty records share seven keys,
       which forces ties on id. */
    seed = seed * 1103515245u + 12345u;
    pool[i].key = (int)((seed >> 16) % 7);
    pool[i].id = i;
    order[i] = &pool[i];
  }
  qsort(order, 40, sizeof order[0], bykey);
  for (i = 0; i < 40; i += 3) printf("%d:%d ", order[i]->key, order[i]->id);
  printf("\ncompared %s\n", compared > 40 ? "yes" : "no");
  /* bsearch hands bykey the address of want, matching the pointer elements of order. The id must
     be copied from a real record, because bykey compares it too. */
  struct rec probe = {3, 0}, *want = &probe;
  for (i = 0; i < 40; i++)
    if (order[i]->key == 3) { probe.id = order[i]->id; break; }
  struct rec **hit = (struct rec **)bsearch(&want, order, 40, sizeof order[0], bykey);
  printf("found %d\n", hit ? (int)(hit - order) : -1);
  qsort(names, 8, sizeof names[0], bytext);
  for (i = 0; i < 8; i++) printf("%s ", names[i]);
  printf("\n");
  for (i = 0; i < 12; i++) numbers[i] = (i * 37 + 11) % 100;
  qsort(numbers, 12, sizeof numbers[0], bydigits);
  for (i = 0; i < 12; i++) printf("%d ", numbers[i]);
  printf("\n");
  for (i = 0; i < 5; i++) { rows[i][0] = (i * 7) % 10; rows[i][1] = (i * 3) % 10; rows[i][2] = (i * 9) % 10; }
  qsort(rows, 5, sizeof rows[0], bymedian);
  for (i = 0; i < 5; i++) printf("%d%d%d ", rows[i][0], rows[i][1], rows[i][2]);
  printf("\n");
  /* The search uses the comparison that sorted the array, as bsearch requires. The key is 70,
     found at index 4. */
  key = numbers[4];
  int *at = (int *)bsearch(&key, numbers, 12, sizeof numbers[0], bydigits);
  printf("%d at %d\n", key, at ? (int)(at - numbers) : -1);
  for (i = 0; i < 8; i++) order[i] = 0;  /* whichever two are compared first */
  /* With eight null elements, the first comparison raises compared and then meets the null pointer
     at x->key. */
  qsort(order, 8, sizeof order[0], bykey);
  printf("not reached\n");
  return 0;
}
