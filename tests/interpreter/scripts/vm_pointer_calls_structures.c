#include <stdio.h>
/* Calls through pointers to functions whose parameters and results point to structures:
   a sort by a comparator chosen at run time (struct, const struct, a typedef of one), a
   table of handlers taking a state, a pointer giving a structure back, and a pointer to a
   function that stays interpreted; signatures written with and without parameter names. */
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
typedef int (*rec_cmp)(const Rec *left, const Rec *right);

static int by_id(const struct rec *a, const struct rec *b) { return a->id - b->id; }
static int by_score(const struct rec *a, const struct rec *b) {
    return a->score < b->score ? -1 : a->score > b->score ? 1 : a->id - b->id;
}
static int by_weight(const Rec *a, const Rec *b) {
    return a->weight < b->weight ? -1 : a->weight > b->weight ? 1 : b->id - a->id;
}
/* Left to the interpreter by its const pointer: the call through the pointer passes the
   records to it as pointers to their structure. */
static int by_id_down(const struct rec *const a, const struct rec *b) { return b->id - a->id; }

static void shell_sort(struct rec *v, int n, int (*cmp)(const struct rec *, const struct rec *)) {
    for (int gap = n / 2; gap > 0; gap /= 2)
        for (int i = gap; i < n; i++) {
            struct rec t = v[i];
            int j = i;
            while (j >= gap && cmp(&v[j - gap], &t) > 0) {
                v[j] = v[j - gap];
                j -= gap;
            }
            v[j] = t;
        }
}
static int sorted(const Rec *v, int n, rec_cmp cmp) {
    for (int i = 1; i < n; i++)
        if (cmp(&v[i - 1], &v[i]) > 0) return 0;
    return 1;
}

static void h_add(struct state *s, long x) { s->acc += x; s->steps++; }
static void h_xor(struct state *s, long x) { s->acc ^= x; s->steps++; }
static void h_mul(struct state *s, long x) { s->acc = (s->acc * (x | 1)) % 1000003; s->steps++; }
struct handler {
    const char *name;
    void (*fn)(struct state *s, long step);
};
static struct handler handlers[] = {{"add", h_add}, {"xor", h_xor}, {"mul", h_mul}};
static long run_handlers(struct state *s, int n) {
    for (int i = 0; i < n; i++) handlers[i % 3].fn(s, i);
    return s->acc;
}

static struct rec *larger(struct rec *a, struct rec *b) { return a->score >= b->score ? a : b; }
static struct rec *smaller(struct rec *a, struct rec *b) { return a->score <= b->score ? a : b; }
static struct rec *(*pickers[])(struct rec *, struct rec *) = {larger, smaller};
static long picks(struct rec *v, int n, int which) {
    struct rec *best = &v[0];
    for (int i = 1; i < n; i++) best = pickers[which](best, &v[i]);
    return best->score * 1000 + best->id;
}

#define N 200
static struct rec recs[N];

int main(void) {
    rec_cmp cmps[] = {by_id, by_score, by_weight, by_id_down};
    unsigned seed = 12345;
    long total = 0;
    for (int round = 0; round < 8; round++) {
        for (int i = 0; i < N; i++) {
            seed = seed * 1103515245u + 12345u;
            recs[i].id = (int)((seed >> 8) % 100000);
            recs[i].score = (long)((seed >> 4) % 79);
            recs[i].weight = (seed % 100) / 7.0;
        }
        printf("max %ld min %ld\n", picks(recs, N, 0), picks(recs, N, 1));
        shell_sort(recs, N, cmps[round % 4]);
        printf("round %d sorted %d first %d last %d\n", round, sorted(recs, N, cmps[round % 4]), recs[0].id, recs[N - 1].id);
        total += recs[N / 2].score;
    }
    struct state st = {0, 0};
    long acc = run_handlers(&st, 3000);
    printf("handlers %ld steps %d total %ld\n", acc, st.steps, total);
    return 0;
}
