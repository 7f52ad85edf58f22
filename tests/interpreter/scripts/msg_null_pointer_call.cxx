// A member function called through a null pointer: the message says that the pointer is null.
#include <iostream>
using namespace std;
class Compte {
public:
  double solde;
  Compte() : solde(10) {}
  void afficher() const { cout << solde << endl; }
};
int main() {
  Compte* c = new Compte;
  c->afficher();
  delete c;
  c = 0;
  c->afficher();
  cout << "pas atteint" << endl;
  return 0;
}
