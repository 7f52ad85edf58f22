#include <iostream>
#include <iomanip>
using namespace std;
// A width on a text read keeps room for the final zero: setw(4) stores three characters.
int main() {
  char buf[16];
  cin >> setw(4) >> buf;
  cout << buf << endl;
  cin >> buf;
  cout << buf << endl;
  cin >> setw(1) >> buf;
  cout << "[" << buf << "]" << endl;
  return 0;
}
