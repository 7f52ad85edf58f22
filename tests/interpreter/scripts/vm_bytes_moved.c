#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* memcpy, memmove and memset made in loops and in functions compiled whole: elements of
   several sizes, pointers into the middle of blocks, heap and local and global storage,
   ranges that overlap, counts of one byte and of whole arrays, the value of each call. */

typedef struct { long key; char tag[6]; short n; } rec;

static long keys[40];
static rec table[12];

/* A generic insertion sort: elements moved with memcpy through a local buffer. */
static void gsort(void *base, size_t n, size_t size, int (*cmp)(const void *, const void *)) {
    char *b = base, tmp[32];
    for (size_t i = 1; i < n; i++)
        for (size_t j = i; j > 0 && cmp(b + (j - 1) * size, b + j * size) > 0; j--) {
            memcpy(tmp, b + j * size, size);
            memcpy(b + j * size, b + (j - 1) * size, size);
            memcpy(b + (j - 1) * size, tmp, size);
        }
}
static int by_long(const void *a, const void *b) {
    long x = *(const long *)a, y = *(const long *)b;
    return (x > y) - (x < y);
}
static int by_rec(const void *a, const void *b) {
    const rec *x = a, *y = b;
    return x->n != y->n ? x->n - y->n : strcmp(x->tag, y->tag);
}

/* Shifts a text right by k inside its buffer, then left back, with memmove. */
static int shift(char *s, int k) {
    int len = (int)strlen(s), sum = 0;
    for (int r = 0; r < 3; r++) {
        memmove(s + k, s, (size_t)len + 1);
        memset(s, '.', (size_t)k);
        sum += s[k] + (int)strlen(s);
        memmove(s, s + k, (size_t)len + 1);
    }
    return sum;
}

static unsigned checksum(const unsigned char *p, size_t n) {
    unsigned h = 7;
    for (size_t i = 0; i < n; i++) h = h * 31 + p[i];
    return h;
}

int main(void) {
    for (int i = 0; i < 40; i++) keys[i] = (i * 37 + 11) % 53 - 20;
    gsort(keys, 40, sizeof keys[0], by_long);
    for (int i = 0; i < 40; i += 8) printf("%ld ", keys[i]);
    printf("| %ld\n", keys[39]);

    for (int i = 0; i < 12; i++) {
        table[i].key = i;
        table[i].n = (short)((i * 7) % 5);
        memset(table[i].tag, 0, sizeof table[i].tag);
        memset(table[i].tag, 'a' + (i * 5) % 12, (size_t)(1 + i % 4));
    }
    gsort(table, 12, sizeof table[0], by_rec);
    for (int i = 0; i < 12; i++) printf("%ld:%s:%d ", table[i].key, table[i].tag, table[i].n);
    printf("\n");

    /* A heap array grown by copies, filled by memset with values past a byte. */
    int *a = malloc(8 * sizeof *a), cap = 8;
    for (int i = 0; i < 8; i++) a[i] = i * i;
    for (int round = 0; round < 3; round++) {
        int *b = malloc((size_t)cap * 2 * sizeof *b);
        memset(b, 0x101 * (round + 1), (size_t)cap * 2 * sizeof *b);
        memcpy(b, a, (size_t)cap * sizeof *a);
        free(a);
        a = b;
        cap *= 2;
    }
    printf("%d %d %d %u\n", cap, a[7], a[cap - 1], checksum((unsigned char *)a, (size_t)cap * sizeof *a));
    free(a);

    /* Overlapping copies, forward and backward, of one byte to the whole text. */
    char s[64];
    int total = 0;
    for (int k = 1; k <= 8; k++) {
        strcpy(s, "abcdefghij");
        total += shift(s, k);
        memcpy(s + 1, s, 5);
        memmove(s, s + 2, 7);
        total += s[0] + s[4] + s[6];
    }
    printf("%d %s\n", total, s);

    /* The values of the calls: the destination each time. */
    char d[16];
    int same = 0;
    for (int i = 0; i < 10; i++) {
        same += memset(d, 'x', 15) == d;
        same += memcpy(d + 1, "abc", 3) == d + 1;
        same += memmove(d + 2, d, 4) == d + 2;
    }
    d[15] = 0;
    printf("%d %s\n", same, d);

    /* A table of cases: destination offset, source offset, count. */
    static const int cases[][3] = {{0, 8, 8}, {3, 0, 13}, {8, 0, 1}, {0, 15, 1}, {5, 6, 10}, {6, 5, 10}};
    unsigned char buf[24];
    for (int c = 0; c < 6; c++) {
        for (int i = 0; i < 24; i++) buf[i] = (unsigned char)(i * 3 + c);
        memmove(buf + cases[c][0], buf + cases[c][1], (size_t)cases[c][2]);
        printf("%u ", checksum(buf, sizeof buf));
    }
    printf("\n");
    return 0;
}
