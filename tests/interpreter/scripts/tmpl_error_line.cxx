// An error inside a class template's member is reported with the template's own file and
// line, past a block comment of several lines.
#include <stdio.h>

template<class T> class E {
public:
  T x;
  /* a comment
     over three
     lines */
  int f() { return undefined_name; }
};

int main() {
  E<int> e;
  printf("before\n");
  return e.f();
}
