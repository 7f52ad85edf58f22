// Array streams stay inside the script's arrays: an output array smaller than the count
// given is filled and the stream goes bad; a text without its zero is refused.
#include <iostream>
#include <strstream>
using namespace std;

int main() {
  char small[4];
  ostrstream o(small, 100);
  o << "abcdefgh";
  cout << o.pcount() << " " << o.bad() << endl;
  char text[3] = {'1', '2', '3'};
  istrstream in(text);
  cout << "non atteint" << endl;
  return 0;
}
