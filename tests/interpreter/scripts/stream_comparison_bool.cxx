// In C++ comparisons and logical operators give a bool: the stream prints it as one, an
// overload taking a bool is chosen, and it still counts as 0 or 1 in arithmetic.
#include <iostream>
#include <stdio.h>
using namespace std;
void genre(int) { cout << "int" << endl; }
void genre(bool) { cout << "bool" << endl; }
int main() {
  int a = 3, b = 2;
  double x = 1.5;
  cout << boolalpha << (a < b) << " " << (b < a) << " " << (a == 3) << " " << (a != 3) << endl;
  cout << (x >= 1.5) << " " << !(a > b) << " " << (a > b && x < 1) << " " << (a > b || x < 1) << endl;
  cout << noboolalpha << (a < b) << " " << (a > b) << " " << !a << endl;
  cout << (a > b) + (x > 0) << " " << (a == 3) * 10 << endl;
  printf("%d %d\n", a < b, a > b);
  genre(a < b);
  genre(a + b);
  genre(!a);
  int compte = 0;
  cout << boolalpha;
  for (int i = 0; i < 4; i++) {
    cout << (i % 2 == 0) << " ";
    compte += i < 2;
  }
  cout << compte << endl;
  return 0;
}
