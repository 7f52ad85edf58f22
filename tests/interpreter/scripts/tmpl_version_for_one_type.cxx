// A function template's own version for one type (template <>) is used when the call
// deduces its arguments, as when they are written: the strings are compared, not their
// addresses.
#include <iostream>
#include <string.h>
using namespace std;
template <class T> T maxi(T a, T b) { return a > b ? a : b; }
template <> const char* maxi<const char*>(const char* a, const char* b) { return strcmp(a, b) > 0 ? a : b; }
template <class T> void afficher(T x) { cout << "valeur " << x << endl; }
template <> void afficher<double>(double x) { cout << "reel " << x << endl; }
int main() {
  const char* x = "zebre";
  const char* y = "pomme";
  cout << maxi(x, y) << " " << maxi(y, x) << endl;
  cout << maxi<const char*>(y, x) << endl;
  cout << maxi("alpha", "omega") << " " << maxi("omega", "alpha") << endl;
  cout << maxi(3, 7) << " " << maxi(2.5, 1.5) << endl;
  afficher(4);
  afficher(4.5);
  afficher(x);
  return 0;
}
