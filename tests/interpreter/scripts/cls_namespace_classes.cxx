#include <stdio.h>
// Classes of a namespace made as temporaries through the qualified name: thrown and caught
// by a base class of the namespace, passed as arguments, returned.
namespace err {
  struct Base {
    int code;
    Base(int c) : code(c) {}
    virtual ~Base() {}
    virtual const char* what() const { return "base"; }
  };
  struct Io : Base {
    Io(int c) : Base(c) {}
    const char* what() const { return "io"; }
  };
  Io make(int c) { return err::Io(c); }
}
int codeOf(const err::Base& b) { return b.code; }
int main() {
  try {
    throw err::Io(5);
  } catch (err::Base& b) {
    printf("%s %d\n", b.what(), b.code);
  }
  printf("%d %d %s\n", codeOf(err::Base(7)), codeOf(err::make(8)), err::make(9).what());
  return 0;
}
