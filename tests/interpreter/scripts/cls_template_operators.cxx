#include <iostream>
// Operator function templates: a stream output for every instance of a class template,
// declared as a friend template in it, and a comparison template used by a sort template.
template <class T> class Stack {
  T data[10];
  int n;
public:
  Stack() : n(0) {}
  void push(const T& v) { data[n++] = v; }
  T pop() { return data[--n]; }
  template <class U> friend std::ostream& operator<<(std::ostream& os, const Stack<U>& s);
};
template <class U> std::ostream& operator<<(std::ostream& os, const Stack<U>& s) {
  for (int i = 0; i < s.n; ++i) os << s.data[i] << ' ';
  return os;
}
template <class T> struct Pair {
  T a, b;
  Pair(T a = 0, T b = 0) : a(a), b(b) {}
};
template <class T> bool operator<(const Pair<T>& x, const Pair<T>& y) { return x.a < y.a || (x.a == y.a && x.b < y.b); }
template <class T> void sort3(T* v) {
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (v[j] < v[i]) {
        T t = v[i];
        v[i] = v[j];
        v[j] = t;
      }
}
int main() {
  Stack<int> s;
  for (int i = 0; i < 3; ++i) s.push(i * 10);
  Stack<double> d;
  d.push(1.5);
  std::cout << s << "| " << d << std::endl;
  std::cout << s.pop() << std::endl;
  Pair<int> ps[3] = {Pair<int>(3, 1), Pair<int>(1, 2), Pair<int>(1, 1)};
  sort3(ps);
  for (int i = 0; i < 3; ++i) std::cout << ps[i].a << ps[i].b << ' ';
  std::cout << std::endl;
  return 0;
}
