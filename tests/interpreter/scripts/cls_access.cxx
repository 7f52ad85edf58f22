/*
 * A friend class reads the private members of Safe, then main, which is no friend, calls the
 * private peek itself.
 */
#include <stdio.h>
class Safe {
public:
  Safe() : secret(42) {}
private:
  int secret;
  int peek() const { return secret; }
  friend class Inspector;
};
class Inspector { public: int look(const Safe& s) { return s.peek() + s.secret; } };
int main() {
  Safe s;
  Inspector i;
  printf("%d\n", i.look(s));
  printf("%d\n", s.peek());
  return 0;
}
