// new in a constructor's initialiser list: an array, one object, and under a condition.
#include <iostream>
using namespace std;
class T {
public:
  double* p; int* q; int* data; int n;
  T(int k) : p(new double[k]), q(new int(5)), data(k ? new int[k] : 0), n(k) {}
  ~T() { delete[] p; delete q; delete[] data; }
};
int main() {
  T t(3);
  t.p[2] = 1.5;
  t.data[1] = 7;
  cout << t.p[2] << " " << *t.q << " " << t.data[1] << endl;
  T z(0);
  cout << (z.data == 0) << endl;
  return 0;
}
