/* Shapes as structures carrying pointers to their own functions: a tagged union of
   circle, rectangle and triangle data, an enum kind chosen in a switch for the name,
   area and perimeter reached through the members s->area(s) and s->perimeter(s). */
#include <stdio.h>
#include <math.h>

enum kind { CIRCLE, RECTANGLE, TRIANGLE };

/* kind tells which member of u holds data, and the two function pointers must match it, as each
   function reads its own member unchecked. */
struct shape {
  enum kind kind;
  union {
    struct { double r; } circle;
    struct { double w, h; } rect;
    struct { double a, b, c; } tri;
  } u;
  double (*area)(const struct shape *);
  double (*perimeter)(const struct shape *);
};

double circle_area(const struct shape *s) { return 3.14159265358979 * s->u.circle.r * s->u.circle.r; }
double circle_perimeter(const struct shape *s) { return 2.0 * 3.14159265358979 * s->u.circle.r; }
double rect_area(const struct shape *s) { return s->u.rect.w * s->u.rect.h; }
double rect_perimeter(const struct shape *s) { return 2.0 * (s->u.rect.w + s->u.rect.h); }
double tri_perimeter(const struct shape *s) { return s->u.tri.a + s->u.tri.b + s->u.tri.c; }
/* Heron's formula from half the perimeter: sides 3, 4 and 5 give p = 6 and the root of 6 * 3 * 2 *
   1, which is 6. */
double tri_area(const struct shape *s) {
  double p = tri_perimeter(s) / 2.0;
  return sqrt(p * (p - s->u.tri.a) * (p - s->u.tri.b) * (p - s->u.tri.c));
}

/* Sets the kind, the data and both functions together, so they agree. A circle uses only x and a
   rectangle x and y; the rest is ignored. */
struct shape make(enum kind k, double x, double y, double z) {
  struct shape s;
  s.kind = k;
  switch (k) {
    case CIRCLE:
      s.u.circle.r = x;
      s.area = circle_area;
      s.perimeter = circle_perimeter;
      break;
    case RECTANGLE:
      s.u.rect.w = x;
      s.u.rect.h = y;
      s.area = rect_area;
      s.perimeter = rect_perimeter;
      break;
    default:
      s.u.tri.a = x;
      s.u.tri.b = y;
      s.u.tri.c = z;
      s.area = tri_area;
      s.perimeter = tri_perimeter;
      break;
  }
  return s;
}

const char *name(const struct shape *s) {
  switch (s->kind) {
    case CIRCLE:
      return "circle";
    case RECTANGLE:
      return "rectangle";
    case TRIANGLE:
      return "triangle";
  }
  return "?";
}

#define N 300

int main(void) {
  struct shape shapes[N];
  double area = 0.0, perim = 0.0;
  int i, round, counts[3] = {0}, largest = 0;
  for (i = 0; i < N; i++) {
    double x = 1.0 + i % 7, y = 2.0 + i % 5;
    /* i % 3 gives 100 shapes of each kind. With x and y at least 1, a third side of x + y - 1 is
       shorter than the other two together and longer than their difference, so the triangle is a
       real one. */
    shapes[i] = make((enum kind)(i % 3), x, y, x + y - 1.0);
  }
  for (round = 0; round < 60000; round++) {
    for (i = 0; i < N; i++) {
      struct shape *s = &shapes[i];
      double a = s->area(s);
      area += a;
      perim += s->perimeter(s);
      /* The strict comparison keeps the first of equal areas, so later rounds leave largest
         unchanged. */
      if (a > shapes[largest].area(&shapes[largest]))
        largest = i;
    }
    /* Counts one shape a round, not all of them: 60000 rounds pass over the array 200 times,
       giving 20000 for each kind. */
    counts[shapes[round % N].kind]++;
  }
  printf("area %.3f perimeter %.3f\n", area, perim);
  printf("largest %d is a %s; %d %d %d\n", largest, name(&shapes[largest]), counts[0], counts[1], counts[2]);
  return 0;
}
