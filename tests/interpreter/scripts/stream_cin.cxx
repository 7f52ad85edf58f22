// Reading numbers and words from standard input until it ends.
#include <iostream>
using namespace std;

// A stream seen through its base classes keeps its state.
void state(const char* what, ios& s, ios_base& b) {
  cout << what << ' ' << s.good() << s.eof() << s.fail() << ' ' << (b.flags() & ios_base::skipws ? "skipws" : "-") << endl;
}

int main() {
  int count;
  cin >> count;
  long total = 0;
  for (int k = 0; k < count; k++) {
    int v;
    cin >> v;
    total += v;
  }
  double x;
  cin >> x;
  char word[8];
  cin >> word;
  cout << "somme " << total << " x " << x * 2 << " mot " << word << endl;
  int n, seen = 0;
  while (cin >> n) seen += n;
  cout << "reste " << seen << " fin " << cin.eof() << endl;
  state("cin", cin, cin);
  state("cout", cout, cout);
  return 0;
}
