/* A least-recently-used cache: a doubly linked list of nodes (prev and next pointers,
   moved to the front on each hit, the last one evicted), its nodes also chained in a hash
   table and unlinked from their chain through a pointer to a pointer (struct dnode **pp),
   then a doubly linked list kept sorted by insertion walking both ways. */
#include <stdio.h>
#include <stdlib.h>

#define BUCKETS 257
#define CAPACITY 300

struct dnode {
    int key;
    long value;
    struct dnode *prev, *next;
    struct dnode *hnext;
};

struct lru {
    struct dnode *head, *tail;
    struct dnode *table[BUCKETS];
    int size;
    long hits, misses;
};

static void unlink_node(struct lru *c, struct dnode *n)
{
    if (n->prev)
        n->prev->next = n->next;
    else
        c->head = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        c->tail = n->prev;
    n->prev = n->next = NULL;
}

static void push_front(struct lru *c, struct dnode *n)
{
    n->next = c->head;
    n->prev = NULL;
    if (c->head)
        c->head->prev = n;
    c->head = n;
    if (!c->tail)
        c->tail = n;
}

static struct dnode *find(struct lru *c, int key)
{
    struct dnode *n = c->table[(unsigned)key % BUCKETS];
    while (n && n->key != key)
        n = n->hnext;
    return n;
}

static void unchain(struct lru *c, struct dnode *n)
{
    struct dnode **pp = &c->table[(unsigned)n->key % BUCKETS];
    while (*pp != n)
        pp = &(*pp)->hnext;
    *pp = n->hnext;
}

static long get(struct lru *c, int key)
{
    struct dnode *n = find(c, key);
    if (n) {
        c->hits++;
        if (n != c->head) {
            unlink_node(c, n);
            push_front(c, n);
        }
        return n->value;
    }
    c->misses++;
    if (c->size == CAPACITY) {
        n = c->tail;
        unlink_node(c, n);
        unchain(c, n);
    } else {
        n = malloc(sizeof *n);
        c->size++;
    }
    n->key = key;
    n->value = (long)key * key % 1009;
    n->hnext = c->table[(unsigned)key % BUCKETS];
    c->table[(unsigned)key % BUCKETS] = n;
    push_front(c, n);
    return n->value;
}

/* A sorted doubly linked list: the new node goes before the first larger one, found
   from the end nearer to the last place inserted. */
struct sorted {
    struct dnode *first, *last, *cursor;
};

static void insert_sorted(struct sorted *s, struct dnode *n)
{
    struct dnode *p = s->cursor;
    if (!p) {
        n->prev = n->next = NULL;
        s->first = s->last = s->cursor = n;
        return;
    }
    while (p && p->key > n->key)
        p = p->prev;
    if (!p) {
        p = s->first;
    } else {
        while (p && p->key <= n->key)
            p = p->next;
    }
    n->next = p;
    n->prev = p ? p->prev : s->last;
    if (n->prev)
        n->prev->next = n;
    else
        s->first = n;
    if (p)
        p->prev = n;
    else
        s->last = n;
    s->cursor = n;
}

int main(void)
{
    struct lru c = {NULL, NULL, {NULL}, 0, 0, 0};
    struct sorted s = {NULL, NULL, NULL};
    struct dnode *n, *next;
    unsigned seed = 2024;
    long sum = 0;
    int i, k, count = 0;
    for (i = 0; i < 3000000; i++) {
        seed = seed * 1103515245u + 12345u;
        k = (seed >> 16) % 1000;
        if (k < 700)
            k = k % 350;
        sum += get(&c, k);
    }
    printf("hits %ld misses %ld size %d sum %ld\n", c.hits, c.misses, c.size, sum);
    printf("front %d back %d\n", c.head->key, c.tail->key);
    for (n = c.head; n; n = next) {
        next = n->next;
        insert_sorted(&s, n);
    }
    sum = 0;
    for (n = s.first; n; n = n->next) {
        if (n->next && n->next->key < n->key)
            printf("out of order at %d\n", n->key);
        sum = sum * 7 + n->key;
        sum %= 1000000007;
        count++;
    }
    printf("sorted %d first %d last %d checksum %ld\n", count, s.first->key, s.last->key, sum);
    for (n = s.first; n; n = next) {
        next = n->next;
        free(n);
    }
    return 0;
}
