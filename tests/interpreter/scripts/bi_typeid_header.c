/* G__typeid in C with the shipped <typeinfo.h>: the seven words of the object. */
#include <stdio.h>
#include <typeinfo.h>
struct P { int x; double y; };
typedef struct P* PP;
int main() {
  struct P p;
  type_info a = G__typeid("PP");
  type_info b = G__typeid("&p");
  type_info c = G__typeid("p.y");
  printf("%c size %d typedef %d same class %d\n", a.type, a.size, a.typenum >= 0, a.tag == b.tag);
  printf("%c size %d typedef %d\n", b.type, b.size, b.typenum >= 0);
  printf("%c size %d class %d\n", c.type, c.size, c.tag);
  printf("own class %d\n", a.tagnum == c.tagnum && a.tagnum >= 0);
  return 0;
}
