// Handlers for pointers to classes: a pointer is caught by a handler for one of its public
// bases and then points at that base's part; a handler for an unrelated class or for a
// derived class lets it pass, and so does one for a pointer when an object or a pointer to
// a pointer is thrown.
#include <stdio.h>
struct First { int a; First() : a(1) {} virtual ~First() {} };
struct Second { int b; Second() : b(2) {} virtual ~Second() {} };
struct Both : First, Second { int c; Both() : c(3) {} };
struct Other { int z; };

int main() {
  Both both;
  try {
    throw &both;
  } catch (Other*) {
    printf("unrelated class\n");
  } catch (Second* s) {
    printf("second base %d, at its part %d\n", s->b, s == static_cast<Second*>(&both));
  }
  try {
    throw &both;
  } catch (First* f) {
    printf("first base %d, at its part %d\n", f->a, f == static_cast<First*>(&both));
  }
  try {
    try {
      throw static_cast<Second*>(&both);
    } catch (Both*) {
      printf("derived class\n");
    }
  } catch (Second* s) {
    printf("passed on %d\n", s->b);
  }
  try {
    throw &both;
  } catch (Both* b) {
    printf("own class %d %d %d\n", b->a, b->b, b->c);
  }
  try {
    throw static_cast<Both*>(0);
  } catch (Second* s) {
    printf("null stays null %d\n", s == 0);
  }
  Both* pb = &both;
  try {
    try {
      throw &pb;
    } catch (First*) {
      printf("pointer to pointer taken as pointer\n");
    }
  } catch (Both** pp) {
    printf("pointer to pointer %d\n", (*pp)->c);
  }
  try {
    try {
      throw both;
    } catch (First*) {
      printf("object taken as pointer\n");
    }
  } catch (First& f) {
    printf("object %d\n", f.a);
  }
  return 0;
}
