// A pointer to a library object moved off its object (pointer arithmetic on rdbuf()) is
// refused at the call, as any other access through a wild pointer: the library's member
// function never runs on it.
#include <iostream>
#include <strstream>
using namespace std;

int main() {
  ostrstream o;
  o << "abc" << ends;
  strstreambuf* sb = o.rdbuf();
  cout << sb->str() << endl;
  sb->freeze(false);
  strstreambuf* wild = o.rdbuf() - 1;
  cout << wild->str() << endl;
  cout << "jamais" << endl;
  return 0;
}
