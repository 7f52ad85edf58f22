// The truth of objects in conditions, in ?: and in && and ||: a declared conversion decides;
// a stream is true while it has not failed.
#include <iostream>
#include <fstream>
#include <strstream>
using namespace std;

struct Checker {
  int v;
  int fail() { return 1; }
  operator bool() { return v > 0; }
};

int main() {
  Checker a = {1}, b = {0};
  cout << (a ? "vrai" : "faux") << " " << (b ? "vrai" : "faux") << endl;
  istrstream in("5 6");
  int n, sum = 0;
  while (in >> n) sum += n;
  cout << sum << " " << (in ? 1 : 0) << " " << in.eof() << endl;
  istrstream pairs("1 2 3 4 5");
  int x, y, count = 0;
  while (pairs >> x && pairs >> y) count++;
  cout << count << " " << (pairs || a) << " " << (pairs || b) << endl;
  ifstream none("absent.txt");
  if (!none) cout << "absent" << endl;
  if (none) cout << "present" << endl;
  return 0;
}
