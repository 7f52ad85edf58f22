#include <stdio.h>
// Forms of member calls: a base's function named through the object, defaults of a
// virtual function taken from the type the call names, operator() on call results and
// temporaries, virtual calls from constructors, and an explicit constructor left out of
// implicit conversions.
struct Base {
  Base() { hello(); }
  virtual ~Base() {}
  virtual void hello() const { printf("Base hello\n"); }
  virtual int val() const { return 5; }
  virtual const char* sound(int times = 1) const { return times > 1 ? "many" : "one"; }
};
struct Der : Base {
  Der() { hello(); }
  void hello() const { printf("Der hello\n"); }
  int val() const { return 50 + Base::val(); }
  const char* sound(int times = 2) const { return times > 1 ? "woofs" : "woof"; }
};
struct Scale {
  int k;
  Scale(int k) : k(k) {}
  Scale operator()(int m) const { return Scale(k * m); }
};
Scale make(int k) { return Scale(k); }
struct Ex {
  explicit Ex(int v) : v(v) {}
  int v;
};
void take(const Ex& e) { printf("Ex %d\n", e.v); }
void take(double d) { printf("double %.1f\n", d); }
int main() {
  Der d;
  Der* p = &d;
  const Base& b = d;
  printf("%d %d %d %d\n", d.val(), d.Base::val(), p->Base::val(), b.val());
  printf("%s %s %s\n", b.sound(), d.sound(), p->Base::sound(3));
  Scale s(3);
  printf("%d %d %d %d\n", s(2).k, s(2)(5).k, make(4)(2).k, Scale(10)(1).k);
  take(3);
  take(Ex(4));
  return 0;
}
