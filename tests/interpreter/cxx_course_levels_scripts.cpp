// C++ programs as a course writes them, whose output g++ gave: jumps across try and catch,
// casts through conversion operators and bases, overload and template choice, default
// arguments, declarations of every form. Each runs at every optimisation level.

#include <gtest/gtest.h>

#include "case_runner.h"

#include <string>
#include <vector>

namespace {

using case_runner::Outcome;

const char* const kLevels[] = {"-O0", "-O3", ""};

struct Case {
  const char* name;
  const char* source;
  const char* out;  // the whole standard output
};

const Case kCases[] = {
    // break, continue and goto leaving a try block or a handler, in nested loops and try blocks
    {"jumps_out_of_try_and_catch", R"(#include <cstdio>
struct Empty {};
int stack[3] = {1, 2, 3};
int top = 3;
int pop() { if (top == 0) throw Empty(); return stack[--top]; }
int main() {
  int i;
  for (i = 0; i < 10; i++) { try { if (i == 3) break; } catch (int) {} }
  printf("%d\n", i);
  int s = 0;
  for (i = 0; i < 6; i++) { try { if (i % 2) continue; s += i; } catch (int) {} }
  printf("%d\n", s);
  int n = 0;
  while (true) { try { n += pop(); } catch (Empty &) { break; } }
  printf("%d\n", n);
  s = 0;
  for (i = 0; i < 5; i++) { try { throw i; } catch (int k) { if (k == 1) continue; if (k == 3) break; s += 10; } s++; }
  printf("%d %d\n", i, s);
  i = 0;
  try { again: i++; if (i < 4) goto again; if (i == 4) goto out; } catch (...) {}
  printf("no\n");
out:
  printf("%d\n", i);
  int j;
  for (i = 0; i < 3; i++)
    for (j = 0; j < 3; j++) {
      try { try { if (j == 1) break; } catch (long) {} } catch (...) {}
      printf("%d%d ", i, j);
    }
  printf("\n");
  return 0;
}
)",
     "3\n6\n6\n3 22\n4\n00 10 20 \n"},
    // Functional casts through conversion operators (also in a template), and casts of a reference to a second base back to the whole object
    {"conversion_operators_and_second_bases", R"(#include <cstdio>
struct N { int v; N(int x) : v(x) {} operator int() const { return v * 2; } };
struct D { double v; D(double x) : v(x) {} operator double() const { return v + 0.5; } };
template <class T> T conv(const N& n) { return T(n); }
struct A { int a; A() : a(1) {} virtual ~A() {} };
struct B { int b; B() : b(2) {} virtual ~B() {} };
struct C : A, B { int c; C() : c(3) {} };
int arr[10];
int main() {
  N n(3);
  D d(1.0);
  printf("%d %g %d\n", int(n), double(d), conv<int>(n));
  arr[int(n)] = 7;
  printf("%d %d\n", arr[6], (int)n);
  C c;
  B& b2 = c;
  C& back = static_cast<C&>(b2);
  printf("%d %d %d\n", back.a, back.b, back.c);
  const C& cb = static_cast<const C&>(b2);
  printf("%d\n", cb.c);
  B* pb = &c;
  printf("%d\n", static_cast<C*>(pb)->c);
  printf("%d\n", ((C&)b2).c);
  printf("%d\n", dynamic_cast<C&>(b2).c);
  return 0;
}
)",
     "6 1.5 6\n7 6\n1 2 3\n3\n3\n3\n3\n"},
    // A const member function calls the const overloads through this and *this; a mutable member stays writable
    {"const_member_function_overloads", R"(#include <cstdio>
struct V {
  int d[3];
  V() { d[0] = 1; d[1] = 2; d[2] = 3; }
  int& at(int i) { printf("nc "); return d[i]; }
  const int& at(int i) const { printf("c "); return d[i]; }
  int& operator[](int i) { printf("NC "); return d[i]; }
  const int& operator[](int i) const { printf("C "); return d[i]; }
  int sum() const { int s = this->at(0); s += (*this)[1]; s += at(2); return s; }
  int sum2() { int s = this->at(0); s += (*this)[1]; return s; }
  mutable int hits;
  void touch() const { this->hits = 5; }
};
int main() {
  V v;
  printf("%d\n", v.sum());
  printf("%d\n", v.sum2());
  const V& cv = v;
  int s = cv.at(1);
  s += cv[2];
  printf("%d\n", s);
  v.touch();
  printf("%d\n", v.hits);
  return 0;
}
)",
     "c C c 6\nnc NC 3\nc C 5\n5\n"},
    // Of two function templates that take a call, the more specialised one runs, whichever was declared first
    {"more_specialised_function_template", R"(#include <cstdio>
template <class T> int g(T) { return 1; }
template <class T> int g(T*) { return 2; }
template <class T> int h(T*) { return 2; }
template <class T> int h(T) { return 1; }
template <class T> int k(const T&) { return 1; }
template <class T> int k(T*) { return 2; }
int main() {
  int x = 0;
  int* p = &x;
  printf("%d %d %d %d %d %d\n", g(x), g(&x), h(x), h(p), k(x), k(p));
  return 0;
}
)",
     "1 2 1 2 1 2\n"},
    // A default argument with a side effect is evaluated at each call that uses it
    {"default_argument_per_call", R"(#include <cstdio>
int counter = 0;
int next() { return ++counter; }
int f(int x = next()) { return x; }
int g(int a, int b = counter * 10) { return a + b; }
int main() {
  printf("%d ", f());
  printf("%d ", f());
  printf("%d ", f(100));
  printf("%d\n", f());
  printf("%d\n", counter);
  return 0;
}
)",
     "1 2 100 3\n3\n"},
    // A block-scope extern declaration names the file-scope variable, hiding an enclosing local
    {"block_scope_extern", R"(#include <cstdio>
int n = 5;
int main() {
  int n = 1;
  {
    extern int n;
    printf("%d\n", n);
    n = 9;
  }
  printf("%d\n", n);
  {
    printf("%d\n", n);
  }
  extern int m;
  printf("%d\n", m);
  return 0;
}
int m = 42;
)",
     "5\n1\n1\n42\n"},

    // Class temporaries given to function templates live through the call that instantiates the template; an exception from a call whose result is used further reaches its handler
    {"class_temporaries_given_to_templates", R"(#include <cstdio>
struct P { int v; P(int x) : v(x) {} ~P() { v = -1; } };
template <class T> int tv(const T& t) { return t.v + 1; }
template <class T> T twice(T t) { return T(t.v * 2); }
struct Q { int v; Q(int x) : v(x) {} Q div(int d) { if (d == 0) throw 5; return Q(v / d); } int val() { return v; } };
int main() {
  printf("%d\n", tv(P(5)));
  int s = 0;
  for (int i = 0; i < 3; i++) s += tv(P(i)) + tv(twice(P(i)));
  printf("%d\n", s);
  Q a(10);
  int r = 0;
  try { r = a.div(0).val(); } catch (int e) { printf("caught %d\n", e); }
  for (int i = 0; i < 3; i++) { try { r += a.div(i).val(); } catch (int) { r += 100; } }
  printf("%d\n", r);
  return 0;
}
)",
     "6\n15\ncaught 5\n115\n"},

    // A declaration in an if or while condition, a using declaration in a class, and string macros beside literals
    {"declarations_in_conditions_using_and_string_macros", R"(#include <cstdio>
#define PROMPT "n = "
#define VERSION "1.2"
struct A { virtual ~A() {} int a; A() : a(4) {} };
struct B : A {};
struct Base { int f(int x) { return x; } int g(int x) { return x; } };
struct Der : Base { using Base::f; int f(double) { return -1; } int g(double) { return -2; } };
int main() {
  B b;
  A a0;
  A* all[2] = {&b, &a0};
  for (int i = 0; i < 2; i++) {
    if (B* p = dynamic_cast<B*>(all[i])) printf("B %d\n", p->a);
    else printf("not B %d\n", p == 0);
  }
  int k = 3, sum = 0;
  while (int r = k--) sum += r;
  printf("%d\n", sum);
  Der d;
  printf("%d %d %d\n", d.f(5), d.f(1.5), d.g(5));
  printf(PROMPT "%d\n", 5);
  printf("version " VERSION "\n");
  const char* s = "[" VERSION "]" PROMPT;
  printf("%s\n", s);
  return 0;
}
)",
     "B 4\nnot B 1\n6\n5 -1 -2\nn = 5\nversion 1.2\n[1.2]n = \n"},

    // Static members of the class's own type; typename in typedefs, data members and parameter lists; typedefs and enumerations of a base named in a derived class
    {"static_members_of_own_type_and_typename", R"(#include <cstdio>
struct C { int v; C(int x = 7) : v(x) {} static C inst; static C other; };
C C::inst(3);
C C::other;
struct Color { int r, g, b; Color(int a, int b2, int c) : r(a), g(b2), b(c) {} static const Color black; };
const Color Color::black(0, 5, 0);
template <class K> struct Box {
  typedef typename K::value_type inner;
  typename K::value_type first;
  Box(const typename K::value_type& v) : first(v) {}
  typename K::value_type get(typename K::value_type add) const { return first + add; }
};
struct IntC { typedef int value_type; };
struct DblC { typedef double value_type; };
struct Base { typedef int size_type; enum Kind { A1, B1 }; };
struct Der : Base { size_type n; Kind k; Der() : n(3), k(B1) {} size_type get() const { size_type x = n; return x + k; } };
int main() {
  printf("%d %d %d\n", C::inst.v, C::other.v, Color::black.g);
  Box<IntC> b(4);
  Box<IntC>::inner i = b.get(2);
  Box<DblC> d(0.5);
  printf("%d %g\n", i, d.get(0.25));
  Der e;
  printf("%d %d %d\n", e.n, e.k, e.get());
  return 0;
}
)",
     "3 7 5\n6 0.75\n3 1 4\n"},

    // Commas of template argument lists in initialisers separate no declarators
    {"template_arguments_in_initialisers", R"(#include <cstdio>
template <class A, class B> struct Two { A a; B b; Two(A x, B y) : a(x), b(y) {} };
template <class A, class B> A first(A x, B) { return x; }
int main() {
  Two<int, double> t = Two<int, double>(3, 0.5), u = t;
  int k = first<int, double>(4, 1.5), m = 2;
  printf("%d %g %d %g %d %d\n", t.a, t.b, u.a, u.b, k, m);
  return 0;
}
)",
     "3 0.5 3 0.5 4 2\n"},
    // Operators of a class template: a member defined outside the class, friends defined
    // inside it, a templated operator<< given a temporary; operators called by their names
    {"operators_of_class_templates", R"cxx(#include <iostream>
using namespace std;
template <class T> class V {
  T x, y;
public:
  V(T a, T b) : x(a), y(b) {}
  V<T> operator+(const V<T>& o) const;
  bool operator==(const V& o) const;
  T first() const { return x; }
  friend ostream& operator<<(ostream& os, const V& v) { return os << "(" << v.x << "," << v.y << ")"; }
  friend V operator*(const V& v, T k) { return V(v.x * k, v.y * k); }
};
template <class T> V<T> V<T>::operator+(const V<T>& o) const { return V<T>(x + o.x, y + o.y); }
template <class T> bool V<T>::operator==(const V<T>& o) const { return x == o.x && y == o.y; }
template <class T> struct W { T v; W(T x) : v(x) {} W operator+(const W& o) const { return W(v + o.v); } };
template <class T> ostream& operator<<(ostream& os, const W<T>& w) { return os << "W" << w.v; }
struct N { int v; N(int x) : v(x) {} N operator+(const N& o) const { return N(v + o.v); } int operator[](int i) const { return v * i; } };
int main() {
  V<int> a(1, 2), b(3, 4);
  cout << a + b << " " << a * 3 << " " << (a + b == V<int>(4, 6)) << " " << a.operator+(b).first() << endl;
  V<double> d(0.5, 1.5);
  cout << d + d << " " << d * 2.0 << endl;
  W<int> p(1), q(2);
  cout << p + q << " " << W<double>(0.5) << " " << (p + q + p) << endl;
  N m(2), n(5);
  cout << m.operator+(n).v << " " << m.operator[](4) << endl;
  return 0;
}
)cxx",
     "(4,6) (3,6) 1 4\n(1,3) (1,3)\nW3 W0.5 W4\n7 8\n"},
    // A function template taking a pointer to function, a static member function's address
    // inside its class, a using declaration serving the derived class's own calls, a
    // declaration in a for condition
    {"function_pointers_using_and_for_conditions", R"(#include <cstdio>
template <class T> T apply(T (*f)(T), T x) { return f(x); }
template <class T> T twice(T (*f)(T), T x) { return f(f(x)); }
int sq(int x) { return x * x; }
double half(double x) { return x / 2; }
struct M {
  static int dbl(int x) { return 2 * x; }
  static int tpl(int x) { return 3 * x; }
  int pick(int k) { int (*f)(int) = k ? &dbl : &M::tpl; return f(k + 1); }
};
struct Base { int f(int x) { return x + 1; } int f(double) { return 100; } };
struct Der : Base {
  using Base::f;
  int f(const char*) { return 7; }
  int h() { return f(1) + f(2.0) + f("s") + this->f(3); }
};
int main() {
  printf("%d %g %d %d\n", apply(sq, 5), apply(half, 3.0), twice(sq, 3), apply<int>(&sq, 4));
  M m;
  printf("%d %d\n", m.pick(1), m.pick(0));
  Der d;
  printf("%d %d %d\n", d.h(), d.f(4), d.f("x"));
  int k = 3, s = 0;
  for (; int r = k--; ) s += r;
  int n = 0;
  for (int i = 0; int q = 4 - i; i++) n += q;
  printf("%d %d %d\n", s, k, n);
  return 0;
}
)",
     "25 1.5 81 16\n4 3\n113 5 7\n6 -1 10\n"},
    // Members of a class template in a namespace defined outside the class, inside and
    // outside the namespace, naming the namespace's class unqualified
    {"class_template_members_in_a_namespace", R"(#include <cstdio>
namespace geo {
struct Pt { int x, y; Pt(int a = 1, int b = 2) : x(a), y(b) {} };
template <class T> struct Shape { static Pt origin; static int count; T k; int sum() const; int twice() const; };
template <class T> Pt Shape<T>::origin(10, 20);
template <class T> int Shape<T>::count = 4;
template <class T> int Shape<T>::sum() const { return origin.x + origin.y + (int)k + count; }
}
template <class T> int geo::Shape<T>::twice() const { return 2 * sum(); }
int main() {
  geo::Shape<int> s; s.k = 3;
  geo::Shape<double> d; d.k = 1.5;
  printf("%d %d %d\n", s.sum(), s.twice(), d.twice());
  return 0;
}
)",
     "37 74 70\n"},
    // Members of a class nested in a class template defined outside: a constructor, a const
    // member function, a static member, a member of a class nested one level deeper
    {"nested_class_members_of_a_class_template", R"(#include <iostream>
using namespace std;
template <class T> struct List {
  struct Node { T v; Node *next; Node(T x); T twice() const; static int made; struct Tag { int k; int get(); }; };
  Node *head;
  List() : head(0) {}
  void push(T x) { Node *n = new Node(x); n->next = head; head = n; }
};
template <class T> List<T>::Node::Node(T x) : v(x), next(0) { ++made; }
template <class T> T List<T>::Node::twice() const { return v * 2; }
template <class T> int List<T>::Node::made = 0;
template <class T> int List<T>::Node::Tag::get() { return k + 1; }
int main() {
  List<int> l; l.push(21); l.push(5);
  cout << l.head->twice() << " " << l.head->next->twice() << " " << List<int>::Node::made << endl;
  List<double> d; d.push(1.25);
  cout << d.head->twice() << " " << List<double>::Node::made << endl;
  List<int>::Node::Tag t; t.k = 9; cout << t.get() << endl;
  while (l.head) { List<int>::Node *n = l.head; l.head = n->next; delete n; }
  delete d.head;
  return 0;
}
)",
     "10 42 2\n2.5 1\n10\n"},
    // Casts of this to a const pointer of the class template's instance, and sizeof of an
    // array member through them
    {"casts_of_this_in_a_class_template", R"(#include <iostream>
using namespace std;
template <class T, int N> struct Buf {
  T data[N];
  int first() const { return (int)((const Buf *)this)->data[0]; }
  int second() const { return (int)((const Buf<T, N> *)this)->data[1]; }
  int bytes() const { return sizeof ((const Buf *)this)->data; }
  int count() const { return sizeof data / sizeof data[0]; }
};
int main() {
  Buf<double, 4> b; b.data[0] = 2; b.data[1] = 3;
  Buf<char, 10> c;
  const Buf<double, 4> *p = &b;
  cout << b.first() << b.second() << " " << b.bytes() << " " << c.bytes() << " " << c.count() << " "
       << ((volatile const Buf<double, 4> *)p)->data[1] << endl;
  return 0;
}
)",
     "23 32 10 10 3\n"},
    // typename before a qualified name in parameter lists, typedefs and members, inside and
    // outside templates; pointers to functions as the arguments of member and class templates
    {"typename_and_function_pointer_template_arguments", R"(#include <cstdio>
template <class T> struct A { typedef T t; };
template <class T> struct W { T v; T add(typename A<T>::t d) const { return v + d; } };
template <class T> struct B { typedef typename A<T>::t bt; bt v; };
typedef typename A<double>::t D;
struct S { typename A<int>::t v; };
void k(const typename A<int>::t& x, typename A<double>::t* p) { *p = x * 1.5; }
void show(int x) { printf("<%d>", x); }
typedef void (*FP)(int);
struct Row { int v[3]; template <class F> void each(F f) const { for (int i = 0; i < 3; i++) f(v[i]); } };
template <class T> struct Hold { T f; void go(int v) const { (*f)(v); } };
template <class F> void callTwice(F f, int v) { f(v); f(v + 1); }
int main() {
  W<int> w; w.v = 2; B<int> b; b.v = 3; D d = 1.5; S s; s.v = 4; double r = 0; k(4, &r);
  printf("%d %d %.1f %d %.1f\n", w.add(3), b.v, d, s.v, r);
  Row row = { { 1, 2, 3 } }; row.each(show); row.each(&show);
  Hold<FP> h; h.f = show; h.go(7);
  Hold<void (*)(int)> g; g.f = &show; g.go(8);
  callTwice<FP>(show, 9);
  printf("\n");
  return 0;
}
)",
     "5 3 1.5 4 6.0\n<1><2><3><1><2><3><7><8><9><10>\n"},
};

class CourseProgram : public ::testing::TestWithParam<Case> {};

TEST_P(CourseProgram, PrintsWhatTheCompiledProgramPrints) {
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r = case_runner::runWith(
        GetParam().source, *level ? std::vector<std::string>{level} : std::vector<std::string>{}, "case.cxx");
    EXPECT_EQ(r.out, GetParam().out) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, CourseProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
