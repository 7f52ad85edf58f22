// Tables of C++ forms whose output g++'s build gave, each cell run at every optimisation
// level: declarations whose arguments are class temporaries, at every scope; conversion
// operators to each arithmetic type in each context a value is used in; jumps out of try
// blocks and handlers; and a few forms beside them (default arguments that read variables,
// pointers to data members as parameters, temporaries of nested classes, casts to pointers
// to const pointers).

#include <gtest/gtest.h>

#include "case_runner.h"

#include <string>
#include <vector>

namespace {

using case_runner::Outcome;

// Each cell runs once per entry. Adding a level here adds it to every test in this file, since
// they all go through expectAtEveryLevel.
const char* const kLevels[] = {"-O0", "-O3", ""};

// Runs one complete program once per level and holds each run to the same output. The checks are
// EXPECT and not ASSERT, so a level that fails still lets the remaining ones run and report.
// Output is compared byte for byte, so a want string needs its final newline and any trailing
// space.
void expectAtEveryLevel(const std::string& source, const std::string& want, const char* name = "case.cxx") {
  for (const char* level : kLevels) {
    // Adds the level to the message of any check that fails within this iteration; without it the
    // three runs could not be told apart.
    SCOPED_TRACE(*level ? level : "default level");
    // A level with no characters becomes an empty option list, not an empty option. Both arms
    // spell out the vector type so that the conditional has a single type.
    const Outcome r =
        case_runner::runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{}, name);
    // The program's error text and whole source go into the message, because the source is put
    // together from pieces and appears in full nowhere else.
    EXPECT_EQ(r.out, want) << r.err << "\n" << source;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

// Every "$K" of the text becomes the class name.
std::string withClass(std::string text, const std::string& cls) {
  // The search resumes after the inserted text, so a marker inside cls is not expanded and the
  // loop ends even then. The 2 in the replace is the length of the marker. With cls "KI", "$K
  // k(3), z(0);" becomes "KI k(3), z(0);".
  for (size_t at = text.find("$K"); at != std::string::npos; at = text.find("$K", at + cls.size()))
    text.replace(at, 2, cls);
  return text;
}

// ---- Declarations whose arguments are class temporaries ---------------------------------

const char* const kShapes = R"(#include <cstdio>
struct Point { int x, y; Point(int a, int b) : x(a), y(b) {} Point(int a) : x(a), y(a) {} };
struct Line { Point a, b; Line(Point p, Point q) : a(p), b(q) {} int len2() const { return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y); } };
struct Circle { Point c; int r; Circle(const Point &p, int rr) : c(p), r(rr) {} };
struct Outer { struct In { int v; In(int x) : v(x) {} }; };
struct Box { Outer::In in; int k; Box(Outer::In i, int kk) : in(i), k(kk) {} };
typedef Point Pt;
)";

// One place where the declarations can stand. The test puts defs at file scope after kShapes and
// body inside main, so defs may use the shape classes and body may use both.
struct Scope {
  // Becomes the last part of the test's name, so it must be unique within the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* defs;
  const char* body;
  const char* out;
};

// The printed numbers depend on every constructor argument arriving. In "local", seg runs from
// (0,0) to (3,4), giving 9 + 16 = 25, and l3 runs from (2,2) to (5,-1), giving 9 + 9 = 18, because
// the one-argument Point sets both coordinates. In "member", n is 2, so d has squared length 4 + 9
// = 13 and area() gives 13 * 10 + 2 + 3 = 135.
const Scope kScopes[] = {
    {"local", "",
     "Line seg(Point(0, 0), Point(3, 4)); Circle c(Point(1, 2), 5); Box b(Outer::In(7), 2); Line l2(Pt(1, 1), "
     "seg.b); Line l3(Point(2), Point(2 + 3, -1)); Point p3(int(7.9));\n"
     "  printf(\"%d %d %d %d %d %d %d\\n\", seg.len2(), c.c.y + c.r, b.in.v * b.k, l2.len2(), l3.b.x, l3.len2(), "
     "p3.x + p3.y);",
     "25 7 14 13 5 18 14\n"},
    {"file",
     "Line seg(Point(0, 0), Point(3, 4));\nCircle c(Point(1, 2), 5);\nBox b(Outer::In(7), 2);\nLine l2(Pt(1, 1), "
     "Point(4, 5));\n",
     "printf(\"%d %d %d %d\\n\", seg.len2(), c.c.y + c.r, b.in.v * b.k, l2.len2());", "25 7 14 25\n"},
    {"member",
     "struct Shape {\n  int n;\n  Shape() : n(2) {}\n  int area() const { Line d(Point(0, 0), Point(n, n + 1)); Circle "
     "c(Point(n), 3); return d.len2() * 10 + c.c.x + c.r; }\n  static Line diag;\n};\nLine Shape::diag(Point(1, 1), "
     "Point(4, 5));\n",
     "Shape s; printf(\"%d %d\\n\", s.area(), Shape::diag.len2());", "135 25\n"},
    // Types alone, or a type with empty parentheses: still a function's declaration.
    {"prototype_kept", "int area(Point, Point);\nint area(Point p, Point q) { return p.x * q.y; }\n",
     "Line f(Point(), Point()); Line g(Point);\n  printf(\"%d\\n\", area(Point(2, 3), Point(4, 5)));", "10\n"},
};

// The fixture holds no state; it only ties the Scope parameter to the tests.
class TemporaryArguments : public ::testing::TestWithParam<Scope> {};

TEST_P(TemporaryArguments, DeclareAnObjectAsGxxDoes) {
  const Scope& s = GetParam();
  // The pieces are joined in the order C++ needs: shape classes, then the scope's own definitions,
  // then main.
  expectAtEveryLevel(std::string(kShapes) + s.defs + "int main() {\n  " + s.body + "\n  return 0;\n}\n", s.out);
}

// Without the lambda the tests would be numbered; with it a failure names its scope.
INSTANTIATE_TEST_SUITE_P(Scopes, TemporaryArguments, ::testing::ValuesIn(kScopes),
                         [](const ::testing::TestParamInfo<Scope>& info) { return info.param.name; });

// ---- Conversion operators x contexts ----------------------------------------------------

const char* const kConversions = R"(#include <cstdio>
struct KI { int v; KI(int x) : v(x) {} operator int() const { return v; } };
struct KL { long v; KL(int x) : v(x) {} operator long() const { return v; } };
struct KD { double v; KD(int x) : v(x + 0.5) {} operator double() const { return v; } };
struct KC { char v; KC(int x) : v((char)x) {} operator char() const { return v; } };
struct KB { bool v; KB(int x) : v(x != 0) {} operator bool() const { return v; } };
struct Meter { double m; Meter(double x) : m(x) {} };
struct KM { int v; KM(int x) : v(x) {} operator Meter() const { return Meter(v * 2.5); } };
int arr[8] = { 0, 10, 20, 30, 40, 50, 60, 70 };
double takeD(double d) { return d; }
long takeL(long l) { return l; }
double takeM(Meter m) { return m.m; }
double byRef(const Meter &m) { return m.m; }
)";

// One way of using a value, written once for all the classes. The name is the key by which a Cell
// finds its context.
struct Context {
  const char* name;
  const char* defs;  // "$K" is the class
  // Statements for main; the marker is replaced here as well as in defs.
  const char* body;
};

// Most bodies build k from 3, and some also build z from 0 for the false case. KD adds 0.5, so its
// z is 0.5 and counts as true; the break in "while_condition" ends that loop, with n at 4. The
// sizeof in "binary" shows the type the operator yields after promotion: 4 for KI, KC and KB, 8
// for KL and KD.
const Context kContexts[] = {
    {"index", "", "$K k(3), z(0); printf(\"%d %d\\n\", arr[k], arr[z]);"},
    {"index_pointer", "", "$K k(3); int *p = arr + 1; printf(\"%d\\n\", p[k]);"},
    {"unary_minus", "", "$K k(3); printf(\"%g\\n\", (double)(-k));"},
    {"unary_not", "", "$K k(3), z(0); printf(\"%d %d\\n\", !k, !z);"},
    {"binary", "", "$K k(3); printf(\"%g %g %d %d\\n\", (double)(k + 1), (double)(2 * k), k > 2, (int)sizeof(k + 1));"},
    {"condition", "",
     "$K k(3), z(0); if (k) printf(\"k \"); else printf(\"not k \"); if (z) printf(\"z\\n\"); else printf(\"not "
     "z\\n\"); printf(\"%d %d\\n\", k ? 1 : 2, (k && !z) ? 3 : 4);"},
    {"while_condition", "", "$K z(0); int n = 0; while (z) { if (++n > 3) break; } printf(\"%d\\n\", n);"},
    {"argument", "", "$K k(3); printf(\"%g %ld\\n\", takeD(k), takeL(k));"},
    {"return", "double retD(const $K &k) { return k; }\nint retI(const $K &k) { return k; }\n",
     "$K k(3); printf(\"%g %d\\n\", retD(k), retI(k));"},
    {"switch", "",
     "$K k(3); switch (k) { case 1: printf(\"one\\n\"); break; case 3: printf(\"three\\n\"); break; default: "
     "printf(\"other\\n\"); }"},
};

// One context paired with one class and the output expected of them. KB turns 3 into true, so its
// numbers differ from the other integer classes: arr[k] reads arr[1], which is 10, k + 1 is 2, and
// the switch takes case 1. KD holds 3.5, which takeL cuts to 3.
struct Cell {
  const char* context;
  const char* cls;
  const char* out;
};

// What g++'s build prints; the cells g++ refuses (a double as an index or a switch's value)
// are left out.
const Cell kCells[] = {
    {"index", "KI", "30 0\n"},           {"index", "KL", "30 0\n"},
    {"index", "KC", "30 0\n"},           {"index", "KB", "10 0\n"},
    {"index_pointer", "KI", "40\n"},     {"index_pointer", "KL", "40\n"},
    {"index_pointer", "KC", "40\n"},     {"index_pointer", "KB", "20\n"},
    {"unary_minus", "KI", "-3\n"},       {"unary_minus", "KL", "-3\n"},
    {"unary_minus", "KD", "-3.5\n"},     {"unary_minus", "KC", "-3\n"},
    {"unary_minus", "KB", "-1\n"},       {"unary_not", "KI", "0 1\n"},
    {"unary_not", "KL", "0 1\n"},        {"unary_not", "KD", "0 0\n"},
    {"unary_not", "KC", "0 1\n"},        {"unary_not", "KB", "0 1\n"},
    {"binary", "KI", "4 6 1 4\n"},       {"binary", "KL", "4 6 1 8\n"},
    {"binary", "KD", "4.5 7 1 8\n"},     {"binary", "KC", "4 6 1 4\n"},
    {"binary", "KB", "2 2 0 4\n"},       {"condition", "KI", "k not z\n1 3\n"},
    {"condition", "KL", "k not z\n1 3\n"}, {"condition", "KD", "k z\n1 4\n"},
    {"condition", "KC", "k not z\n1 3\n"}, {"condition", "KB", "k not z\n1 3\n"},
    {"while_condition", "KI", "0\n"},    {"while_condition", "KL", "0\n"},
    {"while_condition", "KD", "4\n"},    {"while_condition", "KC", "0\n"},
    {"while_condition", "KB", "0\n"},    {"argument", "KI", "3 3\n"},
    {"argument", "KL", "3 3\n"},         {"argument", "KD", "3.5 3\n"},
    {"argument", "KC", "3 3\n"},         {"argument", "KB", "1 1\n"},
    {"return", "KI", "3 3\n"},           {"return", "KL", "3 3\n"},
    {"return", "KD", "3.5 3\n"},         {"return", "KC", "3 3\n"},
    {"return", "KB", "1 1\n"},           {"switch", "KI", "three\n"},
    {"switch", "KL", "three\n"},         {"switch", "KC", "three\n"},
    {"switch", "KB", "one\n"},
};

// Stateless fixture whose parameter is a single Cell; the context it names is looked up in the
// test body.
class ConversionOperators : public ::testing::TestWithParam<Cell> {};

TEST_P(ConversionOperators, ConvertAsGxxDoes) {
  const Cell& c = GetParam();
  const Context* ctx = nullptr;
  // The names are wrapped in std::string because == on two char pointers would compare addresses,
  // not text.
  for (const Context& k : kContexts)
    if (std::string(k.name) == c.context) ctx = &k;
  // Stops the test when a cell names a context that is not in the table, before the null pointer
  // would be dereferenced below.
  ASSERT_NE(ctx, nullptr);
  // The class name goes into defs too, since the "return" context defines functions that take the
  // class by reference.
  expectAtEveryLevel(std::string(kConversions) + withClass(ctx->defs, c.cls) + "int main() {\n  " +
                         withClass(ctx->body, c.cls) + "\n  return 0;\n}\n",
                     c.out);
}

INSTANTIATE_TEST_SUITE_P(Cells, ConversionOperators, ::testing::ValuesIn(kCells),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                           // Gives names such as index_KI, so each pair of context and class may
                           // stand in kCells only once.
                           return std::string(info.param.context) + "_" + info.param.cls;
                         });

// A conversion to a class: an argument by value and by const reference, a return value, an
// initialiser.
TEST(ConversionOperators, ToAClassMakesTheArgumentTheReturnAndTheInitialiser) {
  // KM converts to Meter by multiplying by 2.5, so the four uses of k, built from 3, print 7.5,
  // and the temporary KM(4) prints 10. It has no conversion to a number, so each use has to go
  // through the Meter object.
  expectAtEveryLevel(std::string(kConversions) +
                         "Meter retM(const KM &k) { return k; }\n"
                         "int main() {\n  KM k(3);\n  Meter m = k;\n"
                         "  printf(\"%g %g %g %g %g\\n\", takeM(k), byRef(k), retM(k).m, m.m, takeM(KM(4)));\n"
                         "  return 0;\n}\n",
                     "7.5 7.5 7.5 7.5 10\n");
}

// ---- Jumps x where they leave -----------------------------------------------------------

// Err counts the objects made and destroyed: a handler left by a jump destroys its
// exception once.
const char* const kJumpPrelude = R"(#include <cstdio>
int made = 0, gone = 0;
struct Plain { int v; Plain(int x) : v(x) {} };
struct Err { int v; Err(int x) : v(x) { made++; } Err(const Err &o) : v(o.v) { made++; } ~Err() { gone++; } };
struct F { int n; F(int a) : n(a) {} F div(int k) const { if (k == 0) throw Err(n); return F(n / k); } int val() const { return n; } };
int run() {
  int i = 0, s = 0;
  try {
    for (i = 0; i < 5; i++) {
      $K
      s += 1000;
    }
  } catch (Err &e) { s += 70000 + e.v; }
out:
  return s * 10 + i;
}
int main() {
  int r = run();
  printf("%d %d %d\n", r, made, gone);
  return 0;
}
)";

// A piece of loop body for kJumpPrelude, where it takes the place of the marker and is followed by
// s += 1000. Its own text holds another marker, for the jump.
struct Place {
  const char* name;
  const char* text;  // $K is the jump
};

// The jump is taken only when i is 2, after two ordinary rounds have brought s to 0 + 1000 + 1 +
// 1000 = 2001. The handlers add 100 plus the caught value, so s is 2103 when the jump leaves them.
// In "nested_handlers" the jump leaves two handlers at once, one for Plain inside one for Err; the
// outermost Plain handler is not entered by any of the listed jumps.
const Place kPlaces[] = {
    {"try_body", "try { if (i == 2) { $K } s += i; } catch (Plain &e) { s += 100; }"},
    {"handler_plain", "try { if (i == 2) throw Plain(i); s += i; } catch (Plain &e) { s += 100 + e.v; if (i == 2) { $K } }"},
    {"handler_destructor", "try { if (i == 2) throw Err(i); s += i; } catch (Err &e) { s += 100 + e.v; if (i == 2) { $K } }"},
    {"nested_handlers",
     "try { try { if (i == 2) throw Err(i); s += i; } catch (Err &e) { try { throw Plain(e.v); } catch (Plain &p) { "
     "s += 100 + p.v; if (i == 2) { $K } } } } catch (Plain &) { s += 9; }"},
};

// The statement that leaves the place. The text carries its own semicolon, because the places add
// none after the marker.
struct Jump {
  const char* name;
  const char* text;
};

// The goto lands on the label after run's outer handler, so it gives the same result as break. The
// member chain leaves by an exception: with i at 2, F(14).div(0) throws Err(14) before val() is
// called or s is assigned, and run's outer handler adds 70014.
const Jump kJumps[] = {{"break", "break;"},     {"continue", "continue;"},
                       {"goto", "goto out;"},   {"return", "return s;"},
                       {"member_chain", "s += F(12 + i).div(0).val();"}};

// Place and jump are keys into kPlaces and kJumps. The output holds run's result, then the Err
// objects made and destroyed.
struct JumpCell {
  const char* place;
  const char* jump;
  const char* out;
};

// Each place is paired with each jump once. The result is s * 10 + i, except for return, which
// gives s alone. For "try_body" with continue, round 2 skips the 1000, rounds 3 and 4 bring s from
// 2001 to 4008, and i ends at 5, giving 40085. Made and gone must match. The copy constructor
// counts too, so "1 1" also means that the thrown temporary is not copied. The member chain inside
// a handler for Err gives "2 2", one for each exception.
const JumpCell kJumpCells[] = {
    {"try_body", "break", "20012 0 0\n"},
    {"try_body", "continue", "40085 0 0\n"},
    {"try_body", "goto", "20012 0 0\n"},
    {"try_body", "return", "2001 0 0\n"},
    {"try_body", "member_chain", "720152 1 1\n"},
    {"handler_plain", "break", "21032 0 0\n"},
    {"handler_plain", "continue", "41105 0 0\n"},
    {"handler_plain", "goto", "21032 0 0\n"},
    {"handler_plain", "return", "2103 0 0\n"},
    {"handler_plain", "member_chain", "721172 1 1\n"},
    {"handler_destructor", "break", "21032 1 1\n"},
    {"handler_destructor", "continue", "41105 1 1\n"},
    {"handler_destructor", "goto", "21032 1 1\n"},
    {"handler_destructor", "return", "2103 1 1\n"},
    {"handler_destructor", "member_chain", "721172 2 2\n"},
    {"nested_handlers", "break", "21032 1 1\n"},
    {"nested_handlers", "continue", "41105 1 1\n"},
    {"nested_handlers", "goto", "21032 1 1\n"},
    {"nested_handlers", "return", "2103 1 1\n"},
    {"nested_handlers", "member_chain", "721172 2 2\n"},
};

// Stateless fixture; the parameter holds only names, and the test finds the texts for them.
class Jumps : public ::testing::TestWithParam<JumpCell> {};

TEST_P(Jumps, LeaveAsGxxDoes) {
  const JumpCell& c = GetParam();
  // An empty string stands for a name that was not found, so no entry in either table may have an
  // empty text.
  std::string place, jump;
  for (const Place& p : kPlaces)
    if (std::string(p.name) == c.place) place = p.text;
  for (const Jump& j : kJumps)
    if (std::string(j.name) == c.jump) jump = j.text;
  // A misspelt key stops here; otherwise a program lacking its jump would run and fail with a
  // puzzling difference in output.
  ASSERT_FALSE(place.empty() || jump.empty());
  // Two substitutions are needed because withClass does not look again at text it has inserted.
  // The inner call puts the jump into the place, and the outer one puts the finished place into
  // the loop.
  expectAtEveryLevel(withClass(kJumpPrelude, withClass(place, jump)), c.out);
}

INSTANTIATE_TEST_SUITE_P(Cells, Jumps, ::testing::ValuesIn(kJumpCells),
                         [](const ::testing::TestParamInfo<JumpCell>& info) {
                           // Gives names such as try_body_break; both parts must be valid in a
                           // test name.
                           return std::string(info.param.place) + "_" + info.param.jump;
                         });

// ---- Forms beside them ------------------------------------------------------------------

struct Program {
  const char* name;
  // A whole program with its own includes and main; unlike the tables above, nothing is added to
  // it or replaced in it.
  const char* source;
  const char* out;
};

// In the first program g(1) is 1 + 10 * 2 = 21, then 15 once base is 7, so a default worked out
// only once would show. Its last line ends in a space before the newline, which the expected text
// keeps. In the second, the wins add up to 3 + 5 + 2 = 10, and to 7 when the array is passed from
// its second element. In the third, mk(8) returns 9 because mk adds one.
const Program kPrograms[] = {
    // A default argument that reads a variable reads it at each call; constants and
    // enumerators keep their value.
    {"defaults_read_at_each_call", R"(#include <cstdio>
int base = 10;
const int fixed = 4;
enum { Step = 2 };
struct W { static int limit; int k; W() : k(1) {} int m(int z = limit * Step) const { return z + k; } };
int W::limit = 3;
int g(int a, int b = base * 2) { return a + b; }
int h(int a = fixed + Step, int b = base) { return a * 100 + b; }
double d(double x = base / 4.0) { return x; }
int main() {
  W w;
  printf("%d %d %d %g\n", g(1), h(), w.m(), d());
  base = 7; W::limit = 9;
  printf("%d %d %d %g\n", g(1), h(), w.m(), d());
  for (int i = 0; i < 3; i++) { base = i; printf("%d ", g(i)); }
  printf("\n");
  return 0;
}
)",
     "21 610 7 2.5\n15 607 19 1.75\n0 3 6 \n"},
    // Pointers to data members as parameters, and a conversion to a class for an argument
    {"member_pointer_parameters", R"(#include <cstdio>
struct Stats { int wins, losses, draws; double ratio; };
int total(const Stats *s, int n, int Stats::*field) { int t = 0; for (int i = 0; i < n; i++) t += s[i].*field; return t; }
double best(Stats *s, int n, double Stats::* const field) { double b = 0; for (int i = 0; i < n; i++) if ((s + i)->*field > b) b = s[i].*field; return b; }
struct Meter { double v; Meter(double x) : v(x) {} };
struct Foot { double v; Foot(double x) : v(x) {} operator Meter() const { return Meter(v / 3.28084); } };
double inMeters(Meter m) { return m.v; }
int main() {
  Stats st[3] = { { 3, 1, 2, 0.5 }, { 5, 0, 1, 0.75 }, { 2, 4, 0, 0.25 } };
  int Stats::*pick = &Stats::losses;
  printf("%d %d %d %d %g\n", total(st, 3, &Stats::wins), total(st, 3, pick), total(st, 3, &Stats::draws),
         total(st + 1, 2, &Stats::wins), best(st, 3, &Stats::ratio));
  printf("%.3f\n", inMeters(Foot(107.6)));
  return 0;
}
)",
     "10 5 3 7 0.75\n32.796\n"},
    // Temporaries of nested classes, thrown, returned and used in expressions
    {"nested_class_temporaries", R"(#include <cstdio>
struct Outer { struct In { int v; In(int x = 0) : v(x) {} int twice() const { return 2 * v; } }; static In make(int k) { return In(k); } };
class Stack { public: class Empty {}; class Full { public: int cap; Full(int c) : cap(c) {} }; };
Outer::In mk(int k) { return Outer::In(k + 1); }
int main() {
  Outer::In b = Outer::In(5);
  printf("%d %d %d %d\n", b.v, Outer::In(6).twice(), mk(8).v, Outer::make(2).v + Outer::In().v);
  try { throw Stack::Full(7); } catch (Stack::Full &f) { printf("full %d\n", f.cap); }
  try { throw Stack::Empty(); } catch (Stack::Empty &) { printf("empty\n"); }
  return 0;
}
)",
     "5 12 9 2\nfull 7\nempty\n"},
};

// Stateless fixture for the complete programs of kPrograms.
class Forms : public ::testing::TestWithParam<Program> {};

// Passes the program on under the default file name, which is a C++ one.
TEST_P(Forms, PrintWhatTheCompiledProgramPrints) { expectAtEveryLevel(GetParam().source, GetParam().out); }

INSTANTIATE_TEST_SUITE_P(Programs, Forms, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return info.param.name; });

// Casts to pointers to const pointers in C: the comparator of a sort over pointers.
TEST(Forms, CastsToPointersToConstPointersInC) {
  // The file name is given because this program is C. The array elements are themselves pointers,
  // so qsort hands the comparators pointers to pointers, and each cast must keep that extra level
  // before reading the field. Sorting moves only the pointers, giving 2 4 7 9 and 1 3 5; the last
  // value reads p[3] through the same kind of cast, after sorting, and so prints 9.
  expectAtEveryLevel(R"(#include <stdio.h>
#include <stdlib.h>
typedef struct { int v; } Row;
struct Cell { int k; };
static int byV(const void *a, const void *b) { return (*(const Row *const *)a)->v - (*(const Row *const *)b)->v; }
static int byK(const void *a, const void *b) { return (*(struct Cell *const *)a)->k - (*(struct Cell *const *)b)->k; }
int main(void) {
  Row r[4] = { { 7 }, { 2 }, { 9 }, { 4 } };
  Row *p[4] = { &r[0], &r[1], &r[2], &r[3] };
  struct Cell c[3] = { { 5 }, { 1 }, { 3 } };
  struct Cell *q[3] = { &c[0], &c[1], &c[2] };
  int i;
  qsort(p, 4, sizeof p[0], byV);
  qsort(q, 3, sizeof q[0], byK);
  for (i = 0; i < 4; i++) printf("%d ", p[i]->v);
  for (i = 0; i < 3; i++) printf("%d ", q[i]->k);
  printf("%d\n", (*(Row *const *)&p[3])->v);
  return 0;
}
)",
                     "2 4 7 9 1 3 5 9\n", "case.c");
}

}  // namespace
