#include <stdio.h>
/* A comparator called through a pointer with the address one past the last record: the
   member it reads there is reported, from the comparator's line. */
struct rec {
    int id;
    long score;
};
static int by_id(const struct rec *a, const struct rec *b) { return a->id - b->id; }
static int sorted(const struct rec *v, int n, int (*cmp)(const struct rec *, const struct rec *)) {
    int ok = 1;
    for (int i = 1; i <= n; i++)
        if (cmp(&v[i - 1], &v[i]) > 0) ok = 0;
    return ok;
}
static struct rec recs[6] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
int main(void) {
    int n = 0;
    for (int r = 0; r < 20; r++) n += sorted(recs, 5, by_id);
    printf("%d\n", n);
    printf("%d\n", sorted(recs, 6, by_id));
    return 0;
}
