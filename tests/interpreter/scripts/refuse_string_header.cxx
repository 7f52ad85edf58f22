// The standard library's string class is not provided: refused where it is included,
// naming what is missing.
#include <iostream>
#include <string>
using namespace std;
int main() {
  string s = "abc";
  cout << s << endl;
  return 0;
}
