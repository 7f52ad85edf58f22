// Writing through the standard streams: texts, numbers of every kind, manipulators.
#include <iostream>
#include <iomanip>
using namespace std;

int main() {
  cout << "x=" << 3 << endl;
  int i = -42;
  unsigned u = 7;
  long l = 1234567890123L;
  double d = 2.5;
  float f = 0.125f;
  char c = 'Z';
  bool b = true;
  cout << i << ' ' << u << ' ' << l << ' ' << d << ' ' << f << ' ' << c << ' ' << b << endl;
  // The base and showbase both persist: dec restores the base, but later hexadecimal and octal
  // numbers keep their prefix.
  cout << hex << 255 << ' ' << showbase << 255 << dec << ' ' << 255 << endl;
  // A base other than 8, 10 or 16 falls back to decimal on output, so 17 prints as 17.
  cout << setbase(16) << 255 << ' ' << setbase(8) << 8 << ' ' << setbase(10) << 255 << ' ' << setbase(0) << 17 << endl;
  // The width lasts for one item only, hence the repeated setw, while alignment and fill character
  // stay.
  cout << setw(6) << 42 << '|' << left << setw(6) << 42 << '|' << right << setfill('*') << setw(5) << 7 << endl;
  // The precision counts significant digits first, giving 3.14, then decimals once fixed is set,
  // giving 3.142.
  cout << setprecision(3) << 3.14159 << ' ' << fixed << 3.14159 << endl;
  cout << boolalpha << false << ' ' << noboolalpha << false << endl;
  std::cout << "std " << std::oct << 8 << std::dec << std::endl;
  cerr << "vers l'erreur" << endl;
  return 0;
}
