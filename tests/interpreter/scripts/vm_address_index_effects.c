#include <stdio.h>
/* The address of an element whose index changes a member first (&s->items[s->count++]), in
   functions compiled whole: the address of the element one past the array's end is
   allowed, as interpreted, for the access's last index only; an index inside the index is
   checked as a value. Last, an index two past the end, reported as the interpreter reports
   it. */
struct item {
  char name[16];
  int qty;
};
struct store {
  struct item items[4];
  int count;
};
int m[3][4];
int b[3] = {0, 2, 3};
int a[3];

long slot(struct store *s) {
  struct item *it = &s->items[s->count++];
  return it - s->items;
}

long quantity(struct store *s) {
  int *q;
  q = &s->items[s->count++].qty;
  return q - &s->items[0].qty;
}

long column(int k) {
  int *q = &m[1][k];
  return q - &m[0][0];
}

long nested(int i) {
  int *q = &a[b[i]];
  return q - a;
}

int main(void) {
  static struct store s, t;
  int k;
  for (k = 0; k < 5; k++) {
    long at = slot(&s);
    printf("slot %ld count %d\n", at, s.count);
  }
  for (k = 0; k < 4; k++) printf("quantity %ld\n", quantity(&t));
  for (k = 0; k < 5; k++) printf("column %ld\n", column(k));
  for (k = 0; k < 3; k++) printf("nested %ld\n", nested(k));
  printf("slot %ld\n", slot(&s));
  return 0;
}
