/* sizeof of a member reached through a null (or not yet set) structure pointer measures
   the member's type and reaches nothing: scalars, pointers, nested members, arrays and
   their elements, through one or more arrows. */
#include <stdio.h>
#include <stdlib.h>

struct in { short h; double d[3]; };
struct S { char c; short s; int on; long l; double d; char *str; struct in in; struct S *next; int a[4]; };

int main(void) {
  struct S *p = NULL;
  struct S s = {0}, *q = &s;
  printf("%zu %zu %zu %zu %zu %zu\n", sizeof(p->c), sizeof(p->s), sizeof(p->on), sizeof p->l, sizeof(p->d),
         sizeof(p->str));
  printf("%zu %zu %zu %zu %zu\n", sizeof(p->in), sizeof(p->in.h), sizeof(p->in.d), sizeof(p->next), sizeof(p->a));
  printf("%zu %zu\n", sizeof(p->a[1]), sizeof(p->in.d[2]));
  printf("%zu %zu\n", sizeof(q->next->on), sizeof(p->next->next->c));
  p = malloc(sizeof(*p));
  p->next = NULL;
  printf("%zu %zu\n", sizeof(p->next->in), sizeof p->next->a);
  free(p);
  long total = 0;
  p = NULL;
  for (int i = 0; i < 200; i++) total += (long)(sizeof(p->on) + sizeof(p->next->d));
  printf("%ld\n", total);
  return 0;
}
