// long double in C++: stream output and input at its own precision, overloads that tell it
// from double, template arguments deduced as long double, members and references.
#include <iostream>
#include <iomanip>
#include <strstream>

const char* kind(double) { return "double"; }
const char* kind(long double) { return "long double"; }

template <class T>
T average(T a, T b) { return (a + b) / 2; }

struct Account {
  long double balance;
  Account() : balance(0) {}
  void add(long double amount) { balance += amount; }
};

int main() {
  long double third = 1.0L / 3;
  std::cout << std::setprecision(20) << third << " " << 1.0 / 3 << std::endl;
  std::cout << kind(third) << " " << kind(1.0 / 3) << " " << kind(1.0L) << " " << kind(third * 2.0) << std::endl;
  std::cout << average(third, 1.0L) << " " << average<long double>(1, 2) / 3 << " " << average(1.0, 2.0) / 3 << std::endl;
  Account acc;
  for (int i = 1; i <= 10; ++i) acc.add(1.0L / i);
  long double& r = acc.balance;
  r *= 3;
  std::cout << acc.balance << std::endl;
  std::istrstream in("0.333333333333333333342 2.5");
  long double read = 0;
  double plain = 0;
  in >> read >> plain;
  std::cout << (read == third) << " " << read << " " << plain << std::endl;
  return 0;
}
