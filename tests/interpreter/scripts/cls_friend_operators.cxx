#include <iostream>
#include <stdio.h>
// Friend operator functions declared in a class and defined outside it, friends defined
// inside the class body (after an access label too), and a friend in a namespace.
class Money {
  long cents;
public:
  Money(long c = 0) : cents(c) {}
  friend std::ostream& operator<<(std::ostream& os, const Money& m);
  friend Money operator+(const Money& a, const Money& b) { return Money(a.cents + b.cents); }
private:
  friend bool operator<(const Money& a, const Money& b) { return a.cents < b.cents; }
  friend long raw(const Money& m) { return m.cents; }
};
std::ostream& operator<<(std::ostream& os, const Money& m) {
  return os << m.cents / 100 << "." << (m.cents % 100 < 10 ? "0" : "") << m.cents % 100;
}
namespace shop {
  class Basket {
    int items;
  public:
    Basket(int n) : items(n) {}
    friend int count(const Basket& b) { return b.items; }
  };
}
int main() {
  Money a(150), b(275);
  std::cout << a << " + " << b << " = " << a + b << std::endl;
  printf("%d %d %ld\n", (int)(a < b), (int)(b < a), raw(a + b));
  shop::Basket basket(3);
  printf("%d\n", count(basket));
  return 0;
}
