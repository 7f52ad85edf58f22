/* Shortest paths over a grid graph with a binary heap of structures as the
   priority queue: sift-up and sift-down through pointer parameters, entries
   swapped through pointers, the weights drawn from a generator keeping its
   state in a static local. */
#include <stdio.h>
#include <stdlib.h>

#define W 200
#define H 200
#define N (W * H)

struct entry {
    int dist;
    int node;
};

struct heap {
    struct entry *a;
    int n;
    int cap;
};

/* The state is static, so it carries on from call to call and each round of main draws different
   weights. The shift and mask give 0 to 32767. */
static unsigned next_rand(void)
{
    static unsigned state = 12345u;
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
}

static void swap_entry(struct entry *x, struct entry *y)
{
    struct entry t = *x;
    *x = *y;
    *y = t;
}

/* Moves entry i towards the root while its parent, at (i - 1) / 2, is strictly larger: entry 5 is
   compared with entry 2, then with entry 0. */
static void sift_up(struct heap *h, int i)
{
    while (i > 0) {
        int p = (i - 1) / 2;
        if (h->a[p].dist <= h->a[i].dist)
            break;
        swap_entry(&h->a[p], &h->a[i]);
        i = p;
    }
}

/* The right child is compared with m, which may already be l, so the swap takes the smaller child
   and the parent stays no larger than either. */
static void sift_down(struct heap *h, int i)
{
    for (;;) {
        int l = 2 * i + 1, r = l + 1, m = i;
        if (l < h->n && h->a[l].dist < h->a[m].dist)
            m = l;
        if (r < h->n && h->a[r].dist < h->a[m].dist)
            m = r;
        if (m == i)
            return;
        swap_entry(&h->a[i], &h->a[m]);
        i = m;
    }
}

static void push(struct heap *h, int dist, int node)
{
    if (h->n == h->cap) {
        h->cap = h->cap ? h->cap * 2 : 16;
        h->a = realloc(h->a, h->cap * sizeof *h->a);
    }
    h->a[h->n].dist = dist;
    h->a[h->n].node = node;
    /* The new entry sits at the old n, so its index is passed before the count grows. */
    sift_up(h, h->n);
    h->n++;
}

static int pop(struct heap *h, struct entry *out)
{
    if (h->n == 0)
        return 0;
    *out = h->a[0];
    /* The last entry fills the root and is then sifted down; popping the only entry leaves n at 0,
       and sift_down stops at once. */
    h->a[0] = h->a[--h->n];
    sift_down(h, 0);
    return 1;
}

static long dijkstra(const int *cost, int src, int *dist)
{
    struct heap h = {NULL, 0, 0};
    struct entry e;
    static const int dx[4] = {1, -1, 0, 0};
    static const int dy[4] = {0, 0, 1, -1};
    long pops = 0;
    int i;
    for (i = 0; i < N; i++)
        dist[i] = 1 << 30;
    dist[src] = 0;
    push(&h, 0, src);
    while (pop(&h, &e)) {
        int x, y, k;
        pops++;
        /* A shorter distance is pushed as a new entry and the old one stays in the heap, so an
           entry longer than dist is stale and skipped, though still counted in pops. */
        if (e.dist > dist[e.node])
            continue;
        x = e.node % W;
        y = e.node / W;
        for (k = 0; k < 4; k++) {
            int nx = x + dx[k], ny = y + dy[k], v, nd;
            /* Without the test on nx, a step right from column 199 would land on the next row. */
            if (nx < 0 || nx >= W || ny < 0 || ny >= H)
                continue;
            v = ny * W + nx;
            /* The weight belongs to the cell entered, so the source's own cost is not counted. */
            nd = e.dist + cost[v];
            if (nd < dist[v]) {
                dist[v] = nd;
                push(&h, nd, v);
            }
        }
    }
    free(h.a);
    return pops;
}

int main(void)
{
    int *cost = malloc(N * sizeof *cost);
    int *dist = malloc(N * sizeof *dist);
    unsigned long sum = 0;
    long pops = 0;
    int round, i;
    for (round = 0; round < 10; round++) {
        for (i = 0; i < N; i++)
            cost[i] = 1 + next_rand() % 9;
        pops += dijkstra(cost, (round * 997) % N, dist);
        for (i = 0; i < N; i += 7)
            sum = sum * 31 + (unsigned)dist[i];
        printf("round %d: corner %d, middle %d\n", round, dist[N - 1], dist[N / 2 + W / 2]);
    }
    printf("pops %ld checksum %lu\n", pops, sum % 1000000007ul);
    free(cost);
    free(dist);
    return 0;
}
