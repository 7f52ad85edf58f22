/* A small command interpreter: commands found by name in a table of structures holding a
   pointer to their function, a generic sort given a comparator through const void *,
   a 64-bit FNV hash with unsigned long long constants, a static const table of a function,
   shapes of boxes kept in an array member of structures. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int (*cmp_fn)(const void *, const void *);
typedef struct { const char *name; long (*run)(long, long); } command;
typedef struct { double x, y; } point;
typedef struct { point corner[2]; int hits; } box;

static long add(long a, long b) { return a + b; }
static long sub(long a, long b) { return a - b; }
/* The remainder keeps main's accumulator from growing with each multiplication. */
static long mul(long a, long b) { return (a * b) % 1000003; }
static long mix(long a, long b) { return (a ^ (b << 3)) & 0xffffff; }
static const command commands[] = {{"add", add}, {"sub", sub}, {"mul", mul}, {"mix", mix}};

/* Searches the table in order and calls the first entry of that name. An unknown name, such as
   main's "nop", returns a unchanged. */
static long run(const char *name, long a, long b) {
    for (size_t i = 0; i < sizeof commands / sizeof commands[0]; i++)
        if (strcmp(commands[i].name, name) == 0) return commands[i].run(a, b);
    return a;
}
static unsigned long long fnv(const char *s) {
    unsigned long long h = 14695981039346656037ULL;
    /* The byte is mixed in before the multiplication, as in FNV-1a; the cast keeps characters
       above 127 from being sign-extended over the high bits of h. */
    while (*s) { h ^= (unsigned char)*s++; h *= 1099511628211ULL; }
    return h;
}
/* An insertion sort by swaps of neighbours. Equal elements are never swapped, so they keep their
   order. Elements pass through tmp, so size must not exceed 32 bytes. */
static void gsort(void *base, size_t n, size_t size, cmp_fn cmp) {
    char *b = base, tmp[32];
    for (size_t i = 1; i < n; i++)
        for (size_t j = i; j > 0 && cmp(b + (j - 1) * size, b + j * size) > 0; j--) {
            memcpy(tmp, b + j * size, size);
            memcpy(b + j * size, b + (j - 1) * size, size);
            memcpy(b + (j - 1) * size, tmp, size);
        }
}
static int by_key(const void *a, const void *b) {
    long x = *(const long *)a, y = *(const long *)b;
    /* Comparing twice gives -1, 0 or 1 without the overflow that a subtraction narrowed to int
       could bring. */
    return (x > y) - (x < y);
}
static int grade(int mark) {
    static const int bounds[2][5] = {{90, 75, 60, 50, 0}, {5, 4, 3, 2, 1}};
    /* The bounds descend, so the first one reached decides: 80 misses 90, reaches 75 and gets 4. A
       negative mark reaches none and gets 0. */
    for (int k = 0; k < 5; k++) if (mark >= bounds[0][k]) return bounds[1][k];
    return 0;
}
/* Edges count as inside. corner[0] must hold the smaller coordinates and corner[1] the larger. */
static int inside(const box *b, point p) {
    return p.x >= b->corner[0].x && p.x <= b->corner[1].x && p.y >= b->corner[0].y && p.y <= b->corner[1].y;
}
int main(void) {
    static const char *names[] = {"add", "mul", "mix", "sub", "nop"};
    long acc = 1;
    unsigned long long h = 0;
    char word[24];
    for (int r = 0; r < 300000; r++) {
        acc = run(names[r % 5], acc, r);
        sprintf(word, "%s%d", names[r % 5], r % 1000);
        h += fnv(word) >> 32;
    }
    printf("%ld %llu\n", acc, h);
    long keys[400];
    long total = 0;
    for (int r = 0; r < 20; r++) {
        for (int i = 0; i < 400; i++) keys[i] = (i * 7919L + r * 104729L) % 10007;
        gsort(keys, 400, sizeof keys[0], by_key);
        /* After sorting, these are the keys at rank r from the bottom and from the top. */
        total += keys[r] + keys[399 - r];
    }
    printf("%ld\n", total);
    /* Indexed directly by grade, whose results run from 0 to 5. */
    int marks[6] = {0};
    for (int m = 0; m < 1000000; m++) marks[grade(m % 101)]++;
    printf("%d %d %d %d %d\n", marks[1], marks[2], marks[3], marks[4], marks[5]);
    box boxes[3] = {{{{0, 0}, {10, 10}}, 0}, {{{5, 5}, {20, 20}}, 0}, {{{-5, -5}, {2, 2}}, 0}};
    for (int r = 0; r < 300000; r++) {
        point p = {r % 25 - 5.0, r % 17 - 3.0};
        for (int k = 0; k < 3; k++) boxes[k].hits += inside(&boxes[k], p);
    }
    printf("%d %d %d\n", boxes[0].hits, boxes[1].hits, boxes[2].hits);
    return 0;
}
