// Pointers and references to a class handed where one of its bases is taken: the base
// first in the object, a second base, a base behind the table pointer of a class that adds
// virtual functions, and a virtual base. Each is passed to callees that run interpreted
// (a try block keeps them so) and to plain ones that run as native code, compared, cast and
// returned, at every level. The outputs are those of g++'s build of the same programs.

#include <gtest/gtest.h>

#include "case_runner.h"

#include <string>
#include <vector>

namespace {

using case_runner::Outcome;

const char* const kLevels[] = {"-O0", "-O1", "-O3", ""};

// The uses, the same for every hierarchy: each value read through a pointer that was not
// moved to the base part reads another member (a, d, m or the table pointer), never b.
const char* const kUses = R"(int viaTry(B* p) { try { if (!p) throw 0; return p->b; } catch (int) { return -1; } }
int plain(B* p) { return p ? p->b * 10 : -10; }
int byRef(B& r) { return r.b + 100; }
int byConstRef(const B& r) { return r.getb() + 200; }
int byValue(B v) { return v.b + 1000; }
bool same(B* p, D* q) { return p == q; }
B* up(D* p) { return p; }
B* upTry(D* p) { try { return p; } catch (...) { return 0; } }
B& upRef(D& d) { return d; }
int main() {
  D d;
  D* pd = &d;
  D* none = 0;
  B* pb = &d;
  d.b = 5;
  printf("pass %d %d %d %d %d\n", viaTry(&d), viaTry(pd), plain(&d), plain(pd), plain(none));
  printf("refs %d %d %d\n", byRef(d), byConstRef(*pd), byValue(d));
  printf("compare %d %d %d %d %d %d\n", pb == &d, &d == pb, pb != pd, same(&d, &d), same(pb, pd), same(none, none));
  printf("cast %d %d %d %d\n", static_cast<B*>(pd)->b, ((B*)pd)->getb(), (void*)static_cast<B*>(pd) == (void*)pb, down(pb));
  printf("return %d %d %d %d\n", up(pd)->b, up(pd) == pb, upTry(pd) == pb, upRef(d).getb());
  B* fromNull = none;
  printf("null %d %d\n", fromNull == 0, up(none) == 0);
  pb->b = 9;
  printf("store %d %d\n", d.b, plain(pd));
  return 0;
}
)";

struct Hierarchy {
  const char* name;
  const char* classes;  // A, B and D : ... B ..., and down(B*) giving D's d
};

const Hierarchy kHierarchies[] = {
    {"first_base", R"(struct A { int a; A() : a(1) {} };
struct B { int b; B() : b(2) {} int getb() const { return b; } };
struct D : B, A { int d; D() : d(3) {} };
int down(B* p) { return static_cast<D*>(p)->d; }
)"},
    {"second_base", R"(struct A { int a; A() : a(1) {} };
struct B { int b; B() : b(2) {} int getb() const { return b; } };
struct D : A, B { int d; D() : d(3) {} };
int down(B* p) { return static_cast<D*>(p)->d; }
)"},
    {"behind_table_pointer", R"(struct B { int b; B() : b(2) {} int getb() const { return b; } };
struct D : B { int d; D() : d(3) {} virtual ~D() {} };
int down(B* p) { return static_cast<D*>(p)->d; }
)"},
    {"virtual_base", R"(struct A { int a; A() : a(1) {} virtual ~A() {} };
struct B { int b; B() : b(2) {} int getb() const { return b; } };
struct M : virtual B { int m; M() : m(4) {} };
struct D : A, M { int d; D() : d(3) {} };
int down(B*) { return 3; }
)"},
};

// What g++'s build prints for each of them.
const char* const kWant =
    "pass 5 5 50 50 -10\nrefs 105 205 1005\ncompare 1 1 0 1 1 1\ncast 5 5 1 3\nreturn 5 1 1 5\nnull 1 1\nstore 9 90\n";

class ClassPointer : public ::testing::TestWithParam<Hierarchy> {};

TEST_P(ClassPointer, ReachesTheBasePartInEveryCallee) {
  const std::string source = std::string("#include <cstdio>\n") + GetParam().classes + kUses;
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r =
        case_runner::runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{}, "case.cxx");
    EXPECT_EQ(r.out, kWant) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Hierarchies, ClassPointer, ::testing::ValuesIn(kHierarchies),
                         [](const ::testing::TestParamInfo<Hierarchy>& info) { return info.param.name; });

// Inside its own member functions a class hands itself to parameters of a private or
// protected base (and a derived class to those of a protected base it inherits): the
// pointer and the reference designate that base's part as well.
TEST(ClassPointer, ReachesANonPublicBaseFromTheClassItself) {
  const char* const source = R"(#include <cstdio>
struct A { int a; A() : a(1) {} };
struct B { int b; B() : b(2) {} };
int plain(B* p) { return p->b * 10; }
int viaTry(B* p) { try { return p->b; } catch (...) { return -1; } }
int byRef(const B& r) { return r.b + 100; }
struct P : A, private B {
  int d;
  P() : d(3) { b = 4; }
  int pass() { return plain(this) + viaTry(this) + byRef(*this); }
  bool same() { B* p = this; return p == this; }
};
struct Q : A, protected B {
  Q() { b = 6; }
  int pass() { return plain(this) + viaTry(this); }
};
struct R : Q {
  int pass2() { return plain(this) + byRef(*this); }
};
int main() {
  P p;
  Q q;
  R r;
  printf("%d %d %d %d\n", p.pass(), p.same(), q.pass(), r.pass2());
  return 0;
}
)";
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r =
        case_runner::runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{}, "case.cxx");
    EXPECT_EQ(r.out, "148 1 66 166\n") << r.err;  // g++'s build
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

}  // namespace
