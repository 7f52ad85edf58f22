// The debugger's output redirection takes the stream library's cout along: what the
// script writes with cout goes to the file, until the redirection ends.
#include <iostream>
using namespace std;

int main() {
  int k = 1;
  cout << "avant " << k << endl;
  cout << "pendant " << k + 1 << endl;
  cout << "apres " << k + 2 << endl;
  return 0;
}
