// A matrix class with operator() for its elements, operator* and operator= defined outside
// the class, and its storage made by new in the initialiser lists.
#include <iostream>
using namespace std;
// Each object owns its own array t of lignes * colonnes elements, stored row by row. Copying
// therefore has to duplicate the array, or two destructors would free the same one.
class Matrice {
  int lignes, colonnes;
  double* t;
public:
  Matrice(int l, int c) : lignes(l), colonnes(c), t(new double[l * c]) {
    for (int i = 0; i < l * c; i++) t[i] = 0;
  }
  Matrice(const Matrice& m) : lignes(m.lignes), colonnes(m.colonnes), t(new double[m.lignes * m.colonnes]) {
    for (int i = 0; i < lignes * colonnes; i++) t[i] = m.t[i];
  }
  ~Matrice() { delete[] t; }
  Matrice& operator=(const Matrice& m);
  // In a matrix with 3 columns, element (1, 2) is t[1 * 3 + 2] = t[5]. Indices start at 0 and are
  // not checked.
  double& operator()(int i, int j) { return t[i * colonnes + j]; }
  double operator()(int i, int j) const { return t[i * colonnes + j]; }
  Matrice operator*(const Matrice& m) const;
  int nbLignes() const { return lignes; }
  int nbColonnes() const { return colonnes; }
  void afficher() const {
    for (int i = 0; i < lignes; i++) {
      for (int j = 0; j < colonnes; j++) cout << (*this)(i, j) << (j + 1 < colonnes ? " " : "");
      cout << endl;
    }
  }
};
Matrice& Matrice::operator=(const Matrice& m) {
  // Without this test, a self-assignment would free the very array it is about to copy from.
  if (this != &m) {
    delete[] t;
    lignes = m.lignes; colonnes = m.colonnes;
    t = new double[lignes * colonnes];
    for (int i = 0; i < lignes * colonnes; i++) t[i] = m.t[i];
  }
  return *this;
}
// Needs colonnes to equal m.lignes, since k runs along a row here and down a column of m.
Matrice Matrice::operator*(const Matrice& m) const {
  Matrice r(lignes, m.colonnes);
  for (int i = 0; i < lignes; i++)
    for (int j = 0; j < m.colonnes; j++) {
      double s = 0;
      for (int k = 0; k < colonnes; k++) s += (*this)(i, k) * m(k, j);
      r(i, j) = s;
    }
  return r;
}
int main() {
  Matrice a(2, 3), b(3, 2);
  for (int i = 0; i < 2; i++) for (int j = 0; j < 3; j++) { a(i, j) = i + j; b(j, i) = i * j + 1; }
  // The first element is 0*1 + 1*1 + 2*1 = 3; the full product is 3 8 / 6 14.
  Matrice c = a * b;
  c.afficher();
  Matrice d(1, 1);
  d = c;
  // The assignment gave d its own array, so c(0, 0) still prints 3 at the end.
  d(0, 0) = 100;
  d.afficher();
  cout << c(0, 0) << " " << d.nbLignes() << "x" << d.nbColonnes() << endl;
  return 0;
}
