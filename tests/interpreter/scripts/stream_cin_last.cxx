// Reading numbers until the input ends, the last one without a line end after it.
#include <iostream>
using namespace std;

int main() {
  int n, count = 0;
  long sum = 0;
  while (cin >> n) {
    sum += n;
    count++;
  }
  cout << count << " " << sum << " eof " << cin.eof() << " fail " << cin.fail() << endl;
  return 0;
}
