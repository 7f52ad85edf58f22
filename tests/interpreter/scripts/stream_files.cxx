// Files through ofstream and ifstream: writing, reading back, appending, a missing file.
#include <iostream>
#include <fstream>
#include <stdio.h>
using namespace std;

int main() {
  ofstream o("sortie.txt");
  o << "x" << ' ' << 12 << ' ' << 3.5 << endl;
  // Closing flushes the text, so the reader opened next finds the whole line.
  o.close();
  ifstream i("sortie.txt");
  char c;
  int n;
  double d;
  // Each extraction skips the spaces before it; reading 3.5 stops at the line end, before the end
  // of the file, so good() is still 1.
  i >> c >> n >> d;
  cout << c << ' ' << n << ' ' << d << ' ' << i.good() << endl;
  i.close();
  // The append mode keeps the first line; the default mode would empty the file.
  ofstream a("sortie.txt", ios_base::app);
  a << "ajout" << endl;
  a.close();
  ifstream again("sortie.txt");
  char line[64];
  while (again.getline(line, 64)) cout << "[" << line << "]" << endl;
  // File streams made with new, each constructor form.
  ofstream* heap = new ofstream("tas.txt");
  *heap << "tas " << 5 << endl;
  // The destructor flushes and closes the file, which must happen before it is opened again for
  // reading.
  delete heap;
  ifstream* back = new ifstream("tas.txt", ios_base::in);
  back->getline(line, 64);
  cout << "[" << line << "] " << back->good() << endl;
  delete back;
  // Built without a name, the stream has no file attached and is_open() gives 0.
  fstream* empty = new fstream;
  cout << "vide " << empty->is_open() << endl;
  delete empty;
  // A failed open throws nothing by default; it sets the fail state, so the line shows 0 then 1.
  ifstream none("absent.txt");
  cout << "ouvert " << none.is_open() << " echec " << none.fail() << endl;
  printf("%d %d %d %d\n", ios_base::hex, ios_base::floatfield, ios_base::app, ios_base::out);
  return 0;
}
