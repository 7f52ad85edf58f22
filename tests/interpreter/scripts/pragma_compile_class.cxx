// A compiled block of C++: a class with its constructor and members and a function, used
// by the script once the library is loaded.
#include <stdio.h>

#pragma compile
class Compteur {
 public:
  int n;
  Compteur() : n(0) {}
  int ajoute(int k) { n += k; return n; }
};
int somme(int a, int b) { return a + b; }
#pragma endcompile

int main()
{
  Compteur c;
  c.ajoute(4);
  printf("%d %d\n", c.ajoute(3), somme(2, 5));
  return 0;
}
