/*
 * Tests, grows and measures boxes by their two corners, and calls functions through pointers kept
 * in a constant table and in structures. main prints the box results, then the total of run, and
 * last calls drive three times on one machine, whose acc carries over while its table changes.
 */
#include <stdio.h>
#include <string.h>
/* Members that are arrays of structures, pointers to const text and pointers to
   functions, reached from compiled functions and loops. */
typedef struct { double x, y; } point;
typedef struct { point corner[2]; char label[8]; int hits; } box;
typedef struct { const char *name; int (*fn)(int); } command;
struct machine { int acc; int (*step)(int); command *table; };

static int twice(int x) { return 2 * x; }
static int succ(int x) { return x + 1; }
static int neg(int x) { return -x; }
static const command commands[] = {{"twice", twice}, {"succ", succ}, {"neg", neg}};
static box gbox = {{{1, 2}, {3, 4}}, "g", 0};

static int inside(const box *b, point p) {
    return p.x >= b->corner[0].x && p.x <= b->corner[1].x && p.y >= b->corner[0].y && p.y <= b->corner[1].y;
}
/* With d = 1.5 the box (0, 0) to (10, 10) becomes (-1.5, 0) to (11.5, 20); q then moves the second
   x to 12, and the copy leaves (12, 19) and (12, 20), a spread of 1. */
static void grow(box *b, double d) {
    for (int k = 0; k < 2; k++) { b->corner[k].x += k ? d : -d; b->corner[k].y = b->corner[k].y * 2; }
    point *q = &b->corner[1];
    q->x += 0.5;
    b->corner[0] = b->corner[1];
    b->corner[0].y -= 1;
}
static double spread(box bx) { return (bx.corner[1].x - bx.corner[0].x) + (bx.corner[1].y - bx.corner[0].y); }
static int run(const char *name, int v) {
    for (size_t i = 0; i < sizeof commands / sizeof commands[0]; i++)
        if (strcmp(commands[i].name, name) == 0 && commands[i].name[0] == name[0]) return commands[i].fn(v);
    return v;
}
static int drive(struct machine *m, int n) {
    for (int k = 0; k < n; k++) {
        m->acc = m->step(m->acc);
        m->acc += m->table[k % 3].fn(k);
    }
    return m->acc;
}
int main(void) {
    box b = {{{0, 0}, {10, 10}}, "a", 0};
    int in = 0;
    for (int r = 0; r < 400; r++) {
        point p = {r % 25 - 5, r % 17 - 3};
        in += inside(&b, p) + inside(&gbox, p);
        if (gbox.corner[r & 1].x > 2) gbox.hits++;
    }
    printf("inside %d, hits %d\n", in, gbox.hits);
    grow(&b, 1.5);
    printf("grown %g %g %g %g, spread %g\n", b.corner[0].x, b.corner[0].y, b.corner[1].x, b.corner[1].y, spread(b));
    long total = 0;
    const char *names[] = {"twice", "succ", "neg", "none"};
    for (int r = 0; r < 1000; r++) total += run(names[r % 4], r);
    printf("run %ld\n", total);
    command local[3];
    /* A copy is needed because commands is const; m.table points at local, so drive sees each
       later change. */
    memcpy(local, commands, sizeof local);
    struct machine m = {1, succ, local};
    printf("drive %d\n", drive(&m, 10));
    local[1].fn = neg;
    printf("drive %d\n", drive(&m, 10));
    /* drive reaches this null entry at k = 2, after calling entries 0 and 1. */
    local[2].fn = 0;
    printf("drive %d\n", drive(&m, 10));
    return 0;
}
