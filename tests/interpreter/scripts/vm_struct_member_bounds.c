/*
 * Reads and then stores corners of bs[0] through a pointer and a variable index; get stays within
 * the two corners, while the last put has k = 2.
 */
#include <stdio.h>
typedef struct { double x, y; } point;
typedef struct { point corner[2]; int hits; } box;
static double get(const box *b, int k) { return b->corner[k].y; }
static void put(box *b, int k) { b->corner[k].x = 1; }
int main(void) {
    box bs[2] = {{{{0, 1}, {2, 3}}, 0}, {{{4, 5}, {6, 7}}, 0}};
    double s = 0;
    for (int k = 0; k < 2; k++) { s += get(&bs[0], k); printf("%g\n", s); }
    /* the third element would be the next box's first corner */
    for (int k = 0; k < 3; k++) { put(&bs[0], k); printf("%g\n", bs[1].corner[0].x); }
    return 0;
}
