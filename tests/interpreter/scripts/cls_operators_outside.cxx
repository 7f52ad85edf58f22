// A fraction class as a course writes it: its operators declared in the class and defined
// outside it, and a vector whose ==, [] and = are defined the same way.
#include <iostream>
using namespace std;
// Every constructed Fraction is in lowest terms with the sign carried by num. The comparisons rely
// on this, and the arithmetic keeps it by building its results through the constructor.
class Fraction {
  int num, den;
  // Euclid's algorithm; the remainder may be negative, so the sign is dropped at the end. A zero
  // numerator gives the absolute value of den, which reduces zero to 0/1.
  static int pgcd(int a, int b) { while (b != 0) { int r = a % b; a = b; b = r; } return a < 0 ? -a : a; }
  // For 6/-8 the divisor is 2, giving 3/-4, and the sign then moves up to make -3/4. The divisor
  // is 0 only when both parts are 0.
  void reduire() { int g = pgcd(num, den); if (g != 0) { num /= g; den /= g; } if (den < 0) { num = -num; den = -den; } }
public:
  Fraction(int n = 0, int d = 1) : num(n), den(d) { reduire(); }
  int numerateur() const { return num; }
  int denominateur() const { return den; }
  Fraction operator+(const Fraction& f) const;
  Fraction operator-(const Fraction& f) const;
  Fraction operator*(const Fraction& f) const;
  Fraction operator/(const Fraction& f) const;
  bool operator==(const Fraction& f) const;
  bool operator<(const Fraction& f) const;
  Fraction& operator+=(const Fraction& f);
  double valeur() const { return (double)num / den; }
  void afficher() const { cout << num; if (den != 1) cout << "/" << den; }
};
Fraction Fraction::operator+(const Fraction& f) const { return Fraction(num * f.den + f.num * den, den * f.den); }
Fraction Fraction::operator-(const Fraction& f) const { return Fraction(num * f.den - f.num * den, den * f.den); }
Fraction Fraction::operator*(const Fraction& f) const { return Fraction(num * f.num, den * f.den); }
Fraction Fraction::operator/(const Fraction& f) const { return Fraction(num * f.den, den * f.num); }
// Comparing the parts is enough because equal values have the same reduced form.
bool Fraction::operator==(const Fraction& f) const { return num == f.num && den == f.den; }
// Cross-multiplying keeps the order only while both denominators are positive.
bool Fraction::operator<(const Fraction& f) const { return num * f.den < f.num * den; }
Fraction& Fraction::operator+=(const Fraction& f) { *this = *this + f; return *this; }
ostream& operator<<(ostream& os, const Fraction& f) { os << f.numerateur(); if (f.denominateur() != 1) os << "/" << f.denominateur(); return os; }
class V {
public:
  int x, y;
  V(int a = 0, int b = 0) : x(a), y(b) {}
  bool operator==(const V& o) const;
  int& operator[](int i);
  V& operator=(const V& o);
};
bool V::operator==(const V& o) const { return x == o.x && y == o.y; }
// Returns a reference so that w[1] = 5 can write the member; an index other than 0 selects y.
int& V::operator[](int i) { return i == 0 ? x : y; }
V& V::operator=(const V& o) { x = o.x; y = o.y; cout << "affectation" << endl; return *this; }
int main() {
  Fraction a(1, 2), b(3, 4), c(6, -8);
  // Prints 5/4 -1/4 3/8 2/3; the sum, for example, is 10/8 before reduction.
  cout << a + b << " " << a - b << " " << a * b << " " << a / b << endl;
  cout << c << " " << (a < b) << " " << (c == Fraction(-3, 4)) << endl;
  Fraction s;
  // Adds 1/2, 1/6, 1/12 and 1/20, which comes to 4/5.
  for (int i = 1; i <= 4; i++) s += Fraction(1, i * (i + 1));
  cout << s << " " << s.valeur() << endl;
  V u(1, 2), w;
  w = u;
  w[1] = 5;
  cout << w[0] << " " << w[1] << " " << (u == w) << " " << (u == V(1, 2)) << endl;
  return 0;
}
