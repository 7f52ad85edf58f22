/*
 * Passes small structures to functions and takes them back by value, nesting such calls and
 * carrying results from pass to pass; a structure on the heap is read the same way, before and
 * after its free.
 */
#include <stdio.h>
#include <stdlib.h>
#include <math.h>
typedef struct { double x, y; } Point;
struct Cell { int n; char tag; long weight; };

Point add(Point a, Point b) { Point r = { a.x + b.x, a.y + b.y }; return r; }
Point half(Point a) { Point r = { a.x / 2 }; r.y = a.y / 2; return r; }
Point twice(Point a) { return add(a, a); }
double dist(Point a, Point b) { return sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }
struct Cell bump(struct Cell c, int by) { c.n += by; c.weight -= by; return c; }
/* The initialiser leaves out weight, which is therefore zero. */
int share(struct Cell c, int parts) { struct Cell s = { c.n / parts, c.tag, }; return s.n + s.tag; }
Point at(Point *p) { return *p; }

int main(void) {
  Point p = { 0, 0 }, step = { 0.5, 0.25 };
  double total = 0;
  for (int i = 0; i < 1000; i++) {
    Point q = add(p, step);
    total += dist(p, q);
    p = twice(half(q));
    p = q;
    /* Only x starts again; y keeps growing by 0.25 a pass. */
    if (p.x > 100) p.x = 0;
  }
  printf("%.3f %.3f %.3f\n", total, p.x, p.y);
  struct Cell c = { 1, 'a', 100 };
  long sum = 0;
  for (int i = 0; i < 10; i++) {
    struct Cell d = { i, 'b', 5 * i };
    c = bump(c, i);
    sum += share(c, 3) + d.n + d.weight + d.tag;
  }
  /* n is 1 + 45 = 46 and weight is 100 - 45 = 55. */
  printf("%d %ld %ld\n", c.n, c.weight, sum);
  Point h = half(step);
  printf("%.3f %.3f %.3f\n", h.x, h.y, dist(twice(h), step));
  Point *heap = malloc(sizeof *heap);
  heap->x = 3;
  heap->y = 4;
  printf("%.1f\n", dist(at(heap), p) > 0 ? dist(*heap, add(p, p)) : 0.0);
  for (int i = 0; i < 2; i++) sum += share(c, 2 - i);
  printf("%ld\n", sum);
  free(heap);
  /* Sends out the buffered lines first, so that they are not lost if the run stops in the loop
     below. */
  fflush(stdout);
  /* A freed structure passed by value is reported where it is read. */
  for (int i = 0; i < 3; i++) total += dist(p, *heap);
  printf("%.3f\n", total);
  return 0;
}
