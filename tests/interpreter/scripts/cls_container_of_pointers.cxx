/*
 * A growing array template holds pointers to accounts of two classes. Elements are added with push
 * and reached through operator[], whose references lead to virtual calls, and a bad index or
 * amount leaves by an exception. The container owns its array but not the objects pointed to, so
 * main deletes those itself.
 */
#include <iostream>
#include <stdio.h>
// A container template of pointers to a class hierarchy: const T& and T& with T a pointer,
// calls through the returned references, delete of an element, copies of the container,
// an index out of range thrown and caught.
using namespace std;
template <class T> class Vec {
  T* items; int n, cap;
public:
  Vec() : items(0), n(0), cap(0) {}
  Vec(const Vec& o) : items(0), n(0), cap(0) { for (int i = 0; i < o.n; ++i) push(o.items[i]); }
  ~Vec() { delete[] items; }
  // The self test must come first, since the array is released before o is read; zeroing the
  // fields lets push start from an empty container.
  Vec& operator=(const Vec& o) { if (this != &o) { delete[] items; items = 0; n = cap = 0; for (int i = 0; i < o.n; ++i) push(o[i]); } return *this; }
  void push(const T& v) {
    // Capacity goes 0, 2, 4, 8; the old items are copied before their array is released.
    if (n == cap) { int nc = cap ? cap * 2 : 2; T* ni = new T[nc]; for (int i = 0; i < n; ++i) ni[i] = items[i]; delete[] items; items = ni; cap = nc; }
    items[n++] = v;
  }
  int size() const { return n; }
  T& operator[](int i) { if (i < 0 || i >= n) throw i; return items[i]; }
  const T& operator[](int i) const { if (i < 0 || i >= n) throw i; return items[i]; }
};
class Account {
  static int nextId;
  int id; double balance;
public:
  Account(double b = 0) : id(nextId++), balance(b) {}
  virtual ~Account() {}
  virtual double rate() const { return 0.01; }
  // The check precedes the addition, so a refused amount leaves the balance unchanged.
  void deposit(double x) { if (x <= 0) throw "bad amount"; balance += x; }
  // The virtual rate decides the growth: the Savings account goes from 200 to 210, the first
  // Account from 100 to 101.
  void grow() { balance += balance * rate(); }
  double get() const { return balance; }
  int number() const { return id; }
  friend ostream& operator<<(ostream& os, const Account& a) { return os << "#" << a.id << ":" << a.balance; }
};
int Account::nextId = 100;
class Savings : public Account { public: Savings(double b) : Account(b) {} double rate() const { return 0.05; } };
int main() {
  Vec<Account*> all;
  all.push(new Account(100));
  all.push(new Savings(200));
  all.push(new Account(50));
  for (int i = 0; i < all.size(); ++i) all[i]->grow();
  for (int i = 0; i < all.size(); ++i) cout << *all[i] << endl;
  try { all[0]->deposit(-1); } catch (const char* m) { cout << "error: " << m << endl; }
  try { all[7]->deposit(1); } catch (int i) { cout << "no account " << i << endl; }
  Vec<int> a; for (int i = 0; i < 5; ++i) a.push(i * i);
  Vec<int> b = a; b[0] = 99;
  Vec<int> c; c = b;
  cout << a[0] << " " << b[0] << " " << c[0] << " " << c.size() << endl;
  for (int i = 0; i < all.size(); ++i) delete all[i];
  return 0;
}
