/*
 * Exercises structures, unions, enums, typedefs and bit-fields: nested initialisers, copies by
 * value, access through pointers, then the sizes and offsets of the layouts.
 */
#include <stdio.h>
#include <stddef.h>

struct point { int x, y; };
struct rect { struct point min, max; char tag; };
/* With 8-byte aligned doubles and pointers, d is at 8, s at 16, name at 18 and p at 24, for a size
   of 32. */
struct mixed { char c; double d; short s; char name[5]; long *p; };
union value { int i; double d; char bytes[3]; };
enum color { RED, GREEN = 5, BLUE };
typedef struct point Point;
typedef struct { char label[10]; int count; } Counter;
typedef union value Value;
typedef enum color Color;
typedef int Row[3];
/* a and b take 8 bits of the first 32-bit unit; c needs 30 and does not fit in the remaining 24,
   so it starts the next unit. */
struct flags { unsigned a : 3; unsigned b : 5; int c : 30; unsigned char d; };
struct node { int value; struct node *next; };

struct point origin = {0, 0};
struct rect box = {{1, 2}, {30, 40}, 'r'};
Point pts[] = {{1, 1}, {2, 4}, {3, 9}};
Counter counters[2] = {{"un", 1}, {"deux", 2}};

/* For box this is (30 - 1) * (40 - 2) = 1102. */
int area(struct rect *r) { return (r->max.x - r->min.x) * (r->max.y - r->min.y); }

int main() {
  /* The nodes are built from last to first so that each address exists before it is linked; the
     null next of n3 ends the walk. */
  struct node n3 = {3, 0};
  struct node n2 = {2, &n3};
  struct node n1 = {1, &n2};
  struct node *p;
  Value v;
  Color c = BLUE;
  Row row = {7, 8, 9};
  struct flags f;
  Point q;
  struct mixed m;
  for (p = &n1; p; p = p->next) printf("%d ", p->value);
  printf("\n");
  printf("%d %d %c %d\n", box.min.y, box.max.x, box.tag, area(&box));
  printf("%d %d %d\n", pts[2].y, (int)(sizeof(pts) / sizeof(pts[0])), counters[1].count);
  printf("%s %s\n", counters[0].label, counters[1].label);
  /* The members share storage, so on a little-endian host the first byte of 65 reads back as 'A'. */
  v.i = 65;
  printf("%d %c\n", v.i, v.bytes[0]);
  printf("%d %d %d %d\n", RED, GREEN, c, (int)sizeof(Color));
  printf("%d %d %d\n", row[0], row[2], (int)sizeof(Row));
  /* Three unsigned bits keep 9 modulo 8, so 1 is printed; 31 is the largest value that fits in b. */
  f.a = 9;
  f.b = 31;
  f.c = -5;
  f.d = 200;
  printf("%u %u %d %d\n", f.a, f.b, f.c, f.d);
  /* The structure is copied, so adding 10 to q.x leaves pts[1].x at 2 while origin receives 12 and
     4. */
  q = pts[1];
  q.x += 10;
  origin = q;
  printf("%d %d %d\n", origin.x, origin.y, pts[1].x);
  m.c = 'm';
  m.d = 2.5;
  m.name[4] = 'e';
  m.p = 0;
  printf("%c %.1f %c\n", m.c, m.d, m.name[4]);
  (&q)->y = 77;
  printf("%d\n", q.y);
  printf("%d %d %d %d %d %d %d\n", (int)sizeof(struct point), (int)sizeof(struct rect), (int)sizeof(struct mixed),
         (int)sizeof(union value), (int)sizeof(Counter), (int)sizeof(struct flags), (int)sizeof(struct node));
  printf("%d %d %d %d %d %d\n", (int)offsetof(struct mixed, d), (int)offsetof(struct mixed, s),
         (int)offsetof(struct mixed, name), (int)offsetof(struct mixed, p), (int)offsetof(struct rect, tag),
         (int)offsetof(struct flags, d));
  printf("%d %d\n", (int)offsetof(Counter, count), (int)sizeof(m.name));
  return 0;
}
