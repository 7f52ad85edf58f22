// Small programs whose output the system's compilers gave, run at each optimisation level
// (interpreted, loops compiled, whole functions compiled): the interpreter must print the
// same lines and end with the same code at every level.

#include <gtest/gtest.h>

#include "case_runner.h"

#include <string>
#include <vector>

namespace {

using case_runner::Outcome;

const char* const kLevels[] = {"-O0", "-O3", ""};

struct Case {
  const char* name;
  const char* file;  // case.c for C, case.cxx for C++
  const char* source;
  const char* out;  // the whole standard output
};

const Case kCases[] = {
    // long long and unsigned long long are told from long and unsigned long through a
    // typedef of them, arithmetic, a class template's argument, pointers and members.
    {"long_long_own_type", "case.cxx", R"(#include <stdio.h>
typedef long long LL;
typedef unsigned long long ULL;
int f(long) { return 1; }
int f(LL) { return 2; }
int g(unsigned long) { return 3; }
int g(ULL) { return 4; }
template<class T> struct A { int k() { return sizeof(T); } };
template<> struct A<long long> { int k() { return 99; } };
struct S { long long m; unsigned long long u; };
int h(long long* p) { return (int)*p; }
int h(long* p) { return -(int)*p; }
int main() {
  LL a = 7; ULL b = 8;
  S s; s.m = 3; s.u = 4;
  long c = 5; unsigned long d = 6;
  printf("%d %d %d %d %d %d\n", f(a), f(s.m), f(c), f(a + 1), f(c * 2), f(-a));
  printf("%d %d %d %d %d\n", g(b), g(s.u), g(d), g(b + d), g(d + 1));
  printf("%d %d %d\n", A<long>().k(), A<long long>().k(), A<LL>().k());
  printf("%d %d %d\n", h(&a), h(&c), h(&s.m));
  long long sum = 0;
  for (int i = 0; i < 100; ++i) sum += i * a;
  printf("%lld %llu %d\n", sum, b * 2, f(sum));
  return 0;
}
)",
     "2 2 1 2 1 2\n4 4 3 4 3\n8 99 99\n7 -5 3\n34650 16 2\n"},
    // Static data members of class templates of a namespace: read, written, stepped, through
    // a pointer, from member functions and other classes, in loops, nested namespaces,
    // arrays, after a using-directive.
    {"namespace_template_statics", "case.cxx", R"(#include <stdio.h>
namespace ns {
template<class T> struct S { static int n; static T arr[3]; int get() { return n; } void bump() { n += 10; } };
template<class T> int S<T>::n = 5;
template<class T> T S<T>::arr[3] = {1, 2, 3};
namespace in {
template<class T, int K> struct D { static long total; static void add(T v) { total += v * K; } };
template<class T, int K> long D<T, K>::total = 100;
}
}
template<class T> struct G { static int n; };
template<class T> int G<T>::n = 1;
struct User { int twice() const { return ns::S<int>::n * 2; } };
int main() {
  printf("%d %d\n", ns::S<int>::n, G<int>::n);
  ns::S<int>::n = 7;
  ns::S<int> s;
  s.bump();
  printf("%d %d %d\n", ns::S<int>::n, s.get(), s.n);
  ns::S<int>::n += 3;
  ns::S<int>::n++;
  ++ns::S<int>::n;
  int* p = &ns::S<int>::n;
  *p += 1;
  printf("%d %d\n", ns::S<int>::n, User().twice());
  for (int i = 0; i < 10; ++i) ns::S<int>::n += i;
  long sum = 0;
  for (int i = 0; i < 3; ++i) sum += ns::S<double>::arr[i] * 2;
  ns::S<double>::arr[1] = 0.5;
  printf("%d %ld %g %d\n", ns::S<int>::n, sum, ns::S<double>::arr[1], ns::S<char>::n);
  ns::in::D<int, 3>::add(4);
  for (int i = 0; i < 4; ++i) ns::in::D<int, 3>::total += i;
  printf("%ld %ld\n", ns::in::D<int, 3>::total, ns::in::D<char, 2>::total);
  using namespace ns;
  printf("%d\n", S<int>::n);
  return 0;
}
)",
     "5 1\n17 17 17\n23 46\n68 12 0.5 5\n118 100\n68\n"},
    // Conversion functions found by their result type: to a nested class's pointer named by
    // its short name in the class, beside others; one defined outside the class through a
    // member typedef of its type.
    {"conversion_by_result_type", "case.cxx", R"(#include <stdio.h>
struct S {
  struct Text { int v; };
  Text t;
  S() { t.v = 42; }
  operator const char*() const { return "str"; }
  operator Text*() { return &t; }
  operator int() { return 7; }
};
int get(S::Text* p) { return p->v; }
struct C {
  typedef double Real;
  double x;
  operator double();
};
C::operator Real() { return x * 2; }
int main() {
  S s;
  S::Text* t = s;
  const char* c = s;
  int i = s;
  printf("%d %d %s %d\n", t->v, get(s), c, i);
  long sum = 0;
  for (int k = 0; k < 3; ++k) {
    S::Text* p = s;
    p->v += k;
    sum += get(s) + (int)s;
  }
  C r;
  r.x = 1.5;
  double d = r;
  for (int k = 0; k < 2; ++k) d += r;
  printf("%ld %d %g\n", sum, s.t.v, d);
  return 0;
}
)",
     "42 42 str 7\n151 45 9\n"},
    // The operand of sizeof is not evaluated, whatever its form: no call, no step, no store
    // (with or without parentheses, indexes, members of a call's result, in loops); the
    // bounds of a variable-length array are.
    {"sizeof_operand_not_evaluated_c", "case.c", R"(#include <stdio.h>
int calls = 0;
int f(void) { ++calls; return 1; }
double g(int k) { calls += k; return 2.0; }
struct P { int a; char b; double c; };
struct P mk(void) { ++calls; struct P p = {1, 2, 3}; return p; }
struct P *mp(void) { ++calls; return 0; }
unsigned long looped(int *a, int n) {
  unsigned long t = 0;
  int x = 0, i = 0;
  for (int k = 0; k < n; ++k) t += sizeof x++ + sizeof *a++ + sizeof(a[i++]) + sizeof f();
  printf("looped x=%d i=%d\n", x, i);
  return t;
}
int main(void) {
  int x = 0, i = 0, a[4] = {0}, m[2][3];
  short sh = 1;
  int *p = a;
  double d = 1;
  struct P ps, *pp = &ps;
  printf("%d %d %d %d %d\n", (int)sizeof(f()), (int)sizeof f(), (int)sizeof(g(5)), (int)sizeof(mk()), (int)sizeof mk().c);
  printf("%d %d %d %d %d\n", (int)sizeof(x++), (int)sizeof x++, (int)sizeof(a[i++]), (int)sizeof *p++, (int)sizeof(m[i++]));
  printf("%d %d %d %d %d\n", (int)sizeof(sh = f()), (int)sizeof(d += 3), (int)sizeof(--sh), (int)sizeof(pp->b = 4),
         (int)sizeof(mp()->c));
  printf("%d %d %d %d\n", (int)sizeof(calls++, sh), (int)sizeof(i++ ? x : d), (int)sizeof(&a[i++]), (int)sizeof((char)f()));
  printf("calls=%d x=%d i=%d p=%d sh=%d d=%g\n", calls, x, i, (int)(p - a), sh, d);
  int n = 3;
  int v[n];
  printf("%d %d n=%d\n", (int)sizeof v, (int)sizeof(int[n++]), n);
  printf("%lu calls=%d\n", looped(a, 3), calls);
  return 0;
}
)",
     "4 4 8 16 8\n4 4 4 4 12\n2 8 2 1 8\n2 8 8 1\ncalls=0 x=0 i=0 p=0 sh=1 d=1\n12 12 n=4\nlooped x=0 i=0\n48 calls=0\n"},
    // The same in C++: constructors, operator functions, member functions (a member
    // function's own calls), casts and new are not run.
    {"sizeof_operand_not_evaluated_cxx", "case.cxx", R"(#include <stdio.h>
int calls = 0;
struct V {
  double a, b;
  V() : a(0), b(0) { ++calls; }
  V(int) : a(1), b(1) { ++calls; }
  V operator+(const V&) const { ++calls; return *this; }
  int size() const { ++calls; return 2; }
  char tag() { ++calls; return 't'; }
  V* self() { ++calls; return this; }
  int operator[](int) { ++calls; return 1; }
};
int f() { ++calls; return 1; }
short h() { ++calls; return 1; }
struct W {
  int k;
  long get() { ++calls; return k; }
  int probe() { return (int)(sizeof(get()) + sizeof(f()) + sizeof(k++)); }
};
int main() {
  V v, w;
  int x = 0;
  W wv;
  wv.k = 3;
  calls = 0;
  printf("%d %d %d %d %d %d\n", (int)sizeof(V(3)), (int)sizeof(v + w), (int)sizeof(v.size()), (int)sizeof(v.tag()),
         (int)sizeof(v.self()->a), (int)sizeof(v[2]));
  printf("%d %d %d %d %d %d\n", (int)sizeof(static_cast<char>(f())), (int)sizeof(new V), (int)sizeof(h()),
         (int)sizeof(int(h())), (int)sizeof(x = h()), wv.probe());
  unsigned long t = 0;
  for (int i = 0; i < 4; ++i) t += sizeof(f()) + sizeof(x++) + sizeof v.size();
  printf("%lu calls=%d x=%d k=%d\n", t, calls, x, wv.k);
  return 0;
}
)",
     "16 16 4 1 8 4\n1 8 2 4 4 16\n48 calls=0 x=0 k=3\n"},
    // An array member reached through a cast, a parenthesised pointer, a call or an
    // element of an array of structures measures as the array, not as the pointer it
    // stands for; indexes take bounds off, a pointer member's member is the pointee's.
    {"sizeof_array_member_through_a_value_c", "case.c", R"(#include <stdio.h>
struct in { char tag[6]; double d; };
struct rec { char name[20]; int mark; struct in in; int grid[3][4]; struct in ins[2]; };
int main(void) {
  struct rec r; void *a = &r; struct rec *p = &r;
  printf("%d %d %d\n", (int)sizeof ((struct rec *)a)->name, (int)sizeof (p)->name, (int)sizeof p->name);
  printf("%d %d %d\n", (int)sizeof(((struct rec *)a)->name), (int)sizeof((p)->in.tag), (int)sizeof (*p).name);
  printf("%d %d %d\n", (int)sizeof ((struct rec *)a)->grid, (int)sizeof ((struct rec *)a)->grid[1], (int)sizeof ((struct rec *)a)->ins[1].tag);
  printf("%d %d %d\n", (int)sizeof ((struct rec *)a)->mark, (int)sizeof ((struct rec *)a)->in, (int)sizeof (((struct rec *)a)->name));
  printf("%d %d %d\n", (int)sizeof ((struct rec *)a)->name + 1, (int)sizeof (&r)->name, (int)sizeof (p + 0)->in.tag);
  printf("%d %d %d\n", (int)sizeof(((struct rec *)0)->in), (int)sizeof ((struct rec *)0)->ins[1], (int)sizeof(((struct rec *)0)->grid));
  return 0;
}
)",
     "20 20 20\n20 6 20\n48 16 6\n4 16 20\n21 20 6\n16 16 48\n"},
    {"sizeof_array_member_through_a_value_cxx", "case.cxx", R"(#include <cstdio>
struct Rec { char name[20]; int mark; Rec *next; double w[3][2]; };
struct Box { Rec r[4]; Rec *get() { return r; } };
template <class T> struct Holder { T items[5]; int n; };
int main() {
  Rec r; void *a = &r; Box b; Holder<short> h; Holder<Rec> *hp = 0;
  printf("%d %d\n", (int)sizeof static_cast<Rec *>(a)->name, (int)sizeof reinterpret_cast<Rec *>(a)->w[1]);
  printf("%d %d %d\n", (int)sizeof(b.get()->name), (int)sizeof (b.r + 1)->w, (int)sizeof (&h)->items);
  printf("%d %d %d\n", (int)sizeof hp->items[2].name, (int)sizeof ((Holder<Rec> *)0)->items, (int)sizeof (r.next)->name);
  printf("%d %d\n", (int)sizeof ((Rec *)a)->name / (int)sizeof ((Rec *)a)->name[0], (int)sizeof ((Rec *)a)->next->name);
  return 0;
}
)",
     "20 16\n20 48 10\n20 400 20\n20 20\n"},
    // Compound assignments whose value is used, in loops and in functions: the value is the
    // one stored, of the target's type (a char wraps, an unsigned shifts).
    // Members of structures named in parentheses, as macros write them ((s).f_a,
    // ((*p).c[(i)])): of a global, of a local structure, through a pointer.
    {"parenthesized_structure_members", "case.c", R"(#include <stdio.h>
#define FIELD(s, n) ((s).f_##n)
#define AT(s, i) ((s).c[(i)])
struct rec { int f_a, f_b; double f_d; int c[4]; };
struct rec g = {1, 2, 0.5, {1, 2, 3, 4}};
int local(int k) {
  struct rec r = {3, 4, 1.5, {0, 0, 0, 0}};
  int i;
  for (i = 0; i < k; i++) {
    FIELD(r, a) += FIELD(r, b);
    FIELD(r, b) = (FIELD(r, b) * 3 + FIELD(r, a)) % 101;
    AT(r, i % 4) += i;
  }
  return FIELD(r, a) + FIELD(r, b) + AT(r, 1) + AT(r, 3);
}
double through(struct rec *p, int k) {
  int i;
  for (i = 0; i < k; i++) {
    FIELD(*p, d) += FIELD(*p, a) * 0.25;
    AT(*p, i % 4) -= 1;
  }
  return FIELD(*p, d) + AT(*p, 0);
}
int main(void) {
  int i;
  long s = 0;
  for (i = 0; i < 1000; i++) {
    FIELD(g, a) = (FIELD(g, a) + FIELD(g, b)) % 1000;
    s += FIELD(g, a) + AT(g, i % 4);
  }
  printf("%ld %d %d %.2f\n", s, local(50), FIELD(g, a), through(&g, 30));
  return 0;
}
)",
     "502500 3289 1 1.00\n"},
    // Pointers to functions in members of local structures: given a function, a choice of
    // two or another member, called through the member.
    {"function_pointer_members_of_locals", "case.c", R"(#include <stdio.h>

struct shape { int kind; double x; double (*area)(const struct shape *); };
struct op { char sym; int (*fn)(int, int); };
struct calc { struct op ops[3]; int (*last)(int, int); };

double square(const struct shape *s) { return s->x * s->x; }
double circle(const struct shape *s) { return 3.14 * s->x * s->x; }
int add(int a, int b) { return a + b; }
int sub(int a, int b) { return a - b; }
int mul(int a, int b) { return a * b; }

struct shape make(int k, double x) {
  struct shape s;
  s.kind = k;
  s.x = x;
  if (k) s.area = square; else s.area = circle;
  return s;
}

void pick(struct op *o, int k) { o->fn = k ? add : sub; }

int run(int x, int n) {
  struct calc c;
  struct op o;
  int i, r = x;
  c.ops[0].sym = '+';
  c.ops[0].fn = add;
  c.ops[1].sym = '-';
  c.ops[1].fn = sub;
  c.ops[2].sym = '*';
  c.ops[2].fn = n > 5 ? mul : add;
  o.fn = sub;
  for (i = 0; i < n; i++) {
    c.last = c.ops[i % 3].fn;
    r = c.last(r, i + 1) % 1000;
    r = o.fn(r, 1);
    if (i == 4) pick(&o, 1);
  }
  return r + c.ops[2].sym;
}

int main(void) {
  struct shape a[4];
  int i;
  long s = 0;
  double t = 0;
  for (i = 0; i < 4; i++) {
    a[i] = make(i % 2, i + 1.0);
    t += a[i].area(&a[i]);
  }
  for (i = 0; i < 100; i++) s += run(i, i % 9);
  printf("%.2f %ld\n", t, s);
  return 0;
}
)",
     "51.40 20814\n"},
    {"compound_assignment_values", "case.c", R"(#include <stdio.h>
struct acc { long total; int n; };
unsigned from_gray(unsigned g) { unsigned x = g; while (g >>= 1) x ^= g; return x; }
int elems(int *a, int n) { int i, s = 0; for (i = 0; i < n; i++) s += (a[i] *= 2) + (a[i] %= 7); return s; }
int member(struct acc *p, int v) { p->total += v; return (p->n += 1) * 10 + (int)(p->total -= 1); }
int main(void) {
  int a[4] = {5, 1, 7, 2}, i, k = 0, n = 37;
  struct acc st = {0, 0};
  unsigned m = 1, g = 0;
  long tot = 0;
  double d = 3.0;
  char c = 'a';
  for (i = 0; i < 10; i++) {
    while ((n -= 4) > 0) k++;
    n += 41;
    tot += (d *= 1.5) > 10 ? (d /= 4) : d;
    k += (m <<= 1) & 6;
    g ^= from_gray(m | (unsigned)i);
    tot += member(&st, i) + (c += 5);
  }
  printf("%d %d %ld %.4f %u %u %d\n", k, n, tot, d, m, g, c);
  k = elems(a, 4);
  printf("%d %d %d\n", k, a[0], a[3]);
  return 0;
}
)",
     "98 39 925 2.7030 1024 1365 -109\n39 3 4\n"},
};

class SemanticsCase : public ::testing::TestWithParam<Case> {};

TEST_P(SemanticsCase, PrintsWhatTheCompiledProgramPrints) {
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r = case_runner::runWith(GetParam().source, *level ? std::vector<std::string>{level} : std::vector<std::string>{},
                                           GetParam().file);
    EXPECT_EQ(r.out, GetParam().out) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, SemanticsCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Static data members of class type (of classes, of class templates, in namespaces, arrays)
// are destroyed at the end of the run among the globals and the static locals, in the
// reverse order of their construction, whether main returns or the program calls exit.
const char* const kStaticObjects = R"(#include <stdio.h>
#include <stdlib.h>
struct T {
  const char* n;
  T(const char* s) : n(s) { printf("+%s\n", n); }
  ~T() { printf("-%s\n", n); }
};
T g1("g1");
struct A { static T a; static T arr[2]; static int plain; };
T A::a("A::a");
int A::plain = 4;
T g2("g2");
T A::arr[2] = { T("arr0"), T("arr1") };
template<class X> struct B { static T b; };
template<class X> T B<X>::b("B::b");
namespace ns {
struct C { static T c; };
T C::c = T("ns::C::c");
template<class X> struct D { static T d; };
template<class X> T D<X>::d("ns::D::d");
}
T g3("g3");
int main() {
  printf("main %s %s %d\n", B<int>::b.n, ns::D<char>::d.n, A::plain);
  static T local("local");
  if (A::plain == 4) EXIT_HERE;
  return 0;
}
)";

TEST(StaticMemberObjects, AreDestroyedInTheReverseOrderOfConstruction) {
  const std::string want = "+g1\n+A::a\n+g2\n+arr0\n+arr1\n+ns::C::c\n+g3\n+B::b\n+ns::D::d\nmain B::b ns::D::d 4\n+local\n-local\n-ns::D::d\n-B::b\n-g3\n-ns::C::c\n-arr1\n-arr0\n-g2\n-A::a\n-g1\n";
  for (const char* ending : {"return 0", "exit(0)"}) {
    std::string source = kStaticObjects;
    source.replace(source.find("EXIT_HERE"), 9, ending);
    for (const char* level : kLevels) {
      SCOPED_TRACE(std::string(ending) + (*level ? std::string(" ") + level : " default level"));
      const Outcome r = case_runner::runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{},
                                             "case.cxx");
      EXPECT_EQ(r.out, want) << r.err;
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.code, 0);
    }
  }
}

}  // namespace
