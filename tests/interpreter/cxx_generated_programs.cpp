// Seeded random C++ programs compared with g++ at every optimisation level: jumps across
// try and catch in loops, casts through conversion operators and multiple bases, class
// pointers handed to parameters, compared and returned as pointers to a base, overload
// sets over pairs of arithmetic types and const-ness, function templates given class
// temporaries, pointers and functions, operators of class templates; declarations whose
// arguments are class temporaries, conversion operators in every context, jumps and
// throws out of try blocks and handlers; function templates of every parameter form given
// every kind of argument. CXXGEN_PROGRAMS and
// CXXGEN_SEED choose how many programs and the first seed (a handful in the default run);
// with CXXGEN_KEEP set, every program is kept in the work folder, not only those that differ;
// with CXXGEN_FAMILY set, the programs hold only class pointers handed to bases.

#include <gtest/gtest.h>

#include "case_runner.h"
#include "template_forms_program.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using case_runner::Outcome;

// What every program declares: the classes the snippets use; the function templates of every
// parameter form follow it (template_forms_program.h).
const char* const kPrelude = R"(#include <cstdio>
struct Conv {
  int v;
  Conv(int x) : v(x) {}
  operator int() const { return v * 3 + 1; }
  operator double() const { return v + 0.25; }
};
struct A { int a; A() : a(11) {} virtual ~A() {} };
struct B { int b; B() : b(22) {} virtual ~B() {} };
struct C : A, B { int c; C() : c(33) {} };
struct P { int v; P(int x) : v(x) {} };
template <class T> int tv(const T& t) { return t.v; }
template <class T> int tp(T) { return 1; }
template <class T> int tp(T*) { return 2; }
template <class T> int tc(const T&) { return 3; }
template <class T> int tc(T*) { return 4; }
template <class T> T through(const Conv& c) { return T(c); }
template <class T> struct V {
  T x, y;
  V(T a, T b) : x(a), y(b) {}
  V<T> operator+(const V<T>& o) const;
  friend V operator*(const V& v, T k) { return V(v.x * k, v.y * k); }
  friend T dot(const V& a, const V& b) { return a.x * b.x + a.y * b.y; }
};
template <class T> V<T> V<T>::operator+(const V<T>& o) const { return V<T>(x + o.x, y + o.y); }
template <class T> T apply(T (*f)(T), T x) { return f(x); }
int sq(int x) { return x * x; }
double half(double x) { return x / 2; }
struct Base { int f(int x) { return x + 1; } int f(double) { return 100; } };
struct Der : Base {
  using Base::f;
  int f(const char*) { return 7; }
  int all(int k) { return f(k) + f(k * 0.5) + f("s"); }
};
struct Pt2 { int x, y; Pt2(int a, int b) : x(a), y(b) {} Pt2(int a) : x(a), y(-a) {} };
struct Seg { Pt2 a, b; Seg(Pt2 p, const Pt2& q) : a(p), b(q) {} int d() const { return (b.x - a.x) * 3 + (b.y - a.y); } };
struct Out { struct In { int v; In(int x) : v(x) {} }; };
struct Held { Out::In in; Pt2 p; Held(Out::In i, Pt2 q) : in(i), p(q) {} int sum() const { return in.v + p.x + p.y; } };
struct KI { int v; KI(int x) : v(x) {} operator int() const { return v; } };
struct KL { long v; KL(int x) : v(x) {} operator long() const { return v; } };
struct KD { double v; KD(int x) : v(x + 0.5) {} operator double() const { return v; } };
struct KC { char v; KC(int x) : v((char)x) {} operator char() const { return v; } };
struct KB { bool v; KB(int x) : v(x != 0) {} operator bool() const { return v; } };
struct Meter { double m; Meter(double x) : m(x) {} };
struct KM { int v; KM(int x) : v(x) {} operator Meter() const { return Meter(v * 2.5); } };
double takeD(double d) { return d; }
long takeL(long l) { return l; }
double takeM(Meter m) { return m.m; }
int made = 0, gone = 0;
struct Plain { int v; Plain(int x) : v(x) {} };
struct Err { int v; Err(int x) : v(x) { made++; } Err(const Err& o) : v(o.v) { made++; } ~Err() { gone++; } };
struct Fd { int n; Fd(int a) : n(a) {} Fd div(int k) const { if (k == 0) throw Err(n); return Fd(n / k); } int val() const { return n; } };
struct Seq {
  int d[4];
  Seq() { for (int i = 0; i < 4; ++i) d[i] = i * 5; }
  int& at(int i) { return d[i]; }
  int at(int i) const { return -d[i]; }
  int viaThis(int i) const { return this->at(i) + (*this).at(i); }
  int viaThis(int i) { return this->at(i) + (*this).at(i); }
};
)";

const char* const kTypes[] = {"char", "short", "int", "long", "unsigned", "float", "double", "bool"};

struct Generator {
  std::mt19937 rng;
  std::string defs, body;
  int serial = 0;

  explicit Generator(unsigned seed) : rng(seed) {}
  int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

  // A loop whose body holds a try block and a handler, each of which may break, continue,
  // throw or jump out with goto; nested in another loop or try block at times.
  void jumps() {
    const std::string f = "jumps" + std::to_string(serial++);
    const int n = 3 + pick(6);
    const char* const exits[] = {"break;", "continue;", "throw i;", "goto out;", "s += 7;", "return s;"};
    std::string loopHead[] = {"for (i = 0; i < N; i++)", "while (i++ < N)", "do"};
    const int kind = pick(3);
    std::string inner = "{\n    try {\n      if (i == " + std::to_string(pick(n)) + ") " + exits[pick(6)] + "\n      if (i == " +
                        std::to_string(pick(n)) + ") " + exits[pick(6)] + "\n      if (i % 3 == " + std::to_string(pick(3)) +
                        ") throw (long)i;\n      s += i;\n    } catch (long e) {\n      s += 100;\n      if (e == " +
                        std::to_string(pick(n)) + ") " + exits[pick(6)] + "\n    } catch (int e) {\n      s += 1000;\n      if (e > " +
                        std::to_string(pick(n)) + ") " + exits[pick(6)] + "\n    }\n    s += 10000;\n  }";
    if (pick(3) == 0) inner = "{\n    try " + inner + " catch (...) { s += 5; }\n  }";
    std::string loop;
    if (kind == 0) loop = loopHead[0] + " " + inner;
    else if (kind == 1) loop = loopHead[1] + " " + inner;
    else loop = "do " + inner + " while (++i < N);";
    defs += "int " + f + "() {\n  const int N = " + std::to_string(n) + ";\n  int i = 0, s = 0;\n  try {\n  " + loop +
            "\n  } catch (int e) { s -= e; }\nout:\n  return s * 100 + i;\n}\n";
    body += "  printf(\"" + f + " %d\\n\", " + f + "());\n";
  }

  void casts() {
    const int v = pick(20) - 5;
    const char* const forms[] = {"int(cv)", "double(cv)", "(int)cv", "static_cast<int>(cv)", "(double)cv",
                                 "through<int>(cv)", "through<double>(cv)", "static_cast<C&>(rb).c",
                                 "((C&)rb).a", "static_cast<C*>(&rb)->b", "dynamic_cast<C&>(rb).c",
                                 "static_cast<C&>(ra).b", "static_cast<const C&>(rb).a", "dynamic_cast<C*>(&rb)->a",
                                 "static_cast<B&>(cc).b", "static_cast<A&>(cc).a", "arr[int(Conv(k)) % 8]"};
    const std::string form = forms[pick(17)];
    body += "  {\n    Conv cv(" + std::to_string(v) + ");\n    C cc;\n    B& rb = cc;\n    A& ra = cc;\n    int k = " +
            std::to_string(pick(9)) + ";\n    int arr[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n    (void)rb; (void)ra; (void)k; (void)arr;\n"
            "    printf(\"cast %g\\n\", (double)(" + form + "));\n  }\n";
  }

  // Two overloads over a pair of types, called with a value of one of them or with a type
  // that promotes to int or double alone; and overloads that differ by const-ness.
  void overloads() {
    const std::string f = "ov" + std::to_string(serial++);
    if (pick(3) == 0) {
      defs += "const char* " + f + "(int&) { return \"ref\"; }\nconst char* " + f +
              "(const int&) { return \"cref\"; }\n";
      body += "  { int x = 1; const int y = 2; printf(\"" + f + " %s %s %s\\n\", " + f + "(x), " + f + "(y), " + f +
              "(3)); }\n";
      body += "  { Seq s; const Seq& cs = s; printf(\"seq %d %d %d\\n\", s.viaThis(1), cs.viaThis(2), cs.at(3)); }\n";
      return;
    }
    int t1 = pick(8), t2 = pick(8);
    while (t2 == t1) t2 = pick(8);
    if (pick(2) == 0) t1 = 2, t2 = 6;  // int and double: promotions decide
    defs += "const char* " + f + "(" + kTypes[t1] + ") { return \"" + kTypes[t1] + "\"; }\nconst char* " + f + "(" +
            kTypes[t2] + ") { return \"" + kTypes[t2] + "\"; }\n";
    std::vector<int> args{t1, t2};
    if (t1 == 2 && t2 == 6) args = {0, 1, 2, 5, 6, 7};
    const int a = args[static_cast<size_t>(pick(static_cast<int>(args.size())))];
    body += "  { " + std::string(kTypes[a]) + " x = 1; printf(\"" + f + " %s\\n\", " + f + "(x)); }\n";
  }

  void templates() {
    const char* const calls[] = {"tv(P(k))", "tv(P(k + 1)) + tv(P(2))", "tp(k)", "tp(&k)", "tp(pp)", "tp(P(k))",
                                 "tc(k)", "tc(&k)", "tc(pp)", "tc(P(k))", "tp(pp->v)", "tv(*pp)"};
    body += "  { int k = " + std::to_string(pick(50)) + "; P obj(k); P* pp = &obj; (void)pp; printf(\"tmpl %d\\n\", " +
            calls[pick(12)] + "); }\n";
  }

  // Operators of class templates (defined outside, friends defined inside, called by their
  // names), templates taking pointers to functions, using declarations, declarations in a
  // for condition.
  void forms() {
    const std::string a = std::to_string(pick(9) - 3), b = std::to_string(pick(9)), k = std::to_string(pick(5));
    const char* const types[] = {"int", "double"};
    const std::string t = types[pick(2)];
    const char* const forms[] = {"(u + w).x", "(u + w + u).y", "u.operator+(w).y", "(u * K).x", "dot(u, w)",
                                 "dot(u * K, w + u)", "apply(sq, (int)K)", "apply(half, (double)K)", "Der().all(K)",
                                 "Der().f(K)"};
    const std::string form = forms[pick(10)];
    std::string expr;
    for (char c : form) expr += c == 'K' ? k : std::string(1, c);
    body += "  {\n    V<" + t + "> u(" + a + ", " + b + "), w(" + b + ", " + k + ");\n    printf(\"form %g\\n\", (double)(" +
            expr + "));\n";
    if (pick(3) == 0)
      body += "    int s = 0, n = " + k + ";\n    for (; int r = n--; ) s += r * u.x;\n    printf(\"for %d\\n\", s);\n";
    body += "  }\n";
  }

  // A class pointer or object handed where a base is taken (the first base, a second
  // base, a base behind the table pointer of a class adding virtual functions, a virtual
  // base): passed by pointer (null too), reference or copy to a plain callee, which runs as
  // native code, or to one a try block keeps interpreted; compared, cast and returned.
  void classPointers() {
    const std::string n = std::to_string(serial++);
    const std::string A = "PA" + n, B = "PB" + n, D = "PD" + n, M = "PM" + n;
    const std::string va = std::to_string(pick(50)), vb = std::to_string(100 + pick(50)), vd = std::to_string(200 + pick(50));
    const int kind = pick(4);
    defs += "struct " + A + " { int a; " + A + "() : a(" + va + ") {}" + (pick(2) ? " virtual ~" + A + "() {}" : "") +
            " };\nstruct " + B + " { int b; " + B + "() : b(" + vb + ") {} int getb() const { return b; } };\n";
    const bool table = kind == 2 || pick(3) == 0;
    const std::string dbody = " { int d; " + D + "() : d(" + vd + ") {}" + (table ? " virtual ~" + D + "() {}" : "") + " };\n";
    if (kind == 0) defs += "struct " + D + " : " + B + ", " + A + dbody;
    else if (kind == 1) defs += "struct " + D + " : " + A + ", " + B + dbody;
    else if (kind == 2) defs += "struct " + D + " : " + B + dbody;
    else {
      defs += "struct " + M + " : virtual " + B + " { int m; " + M + "() : m(" + va + " + 1) {} };\n";
      defs += "struct " + D + " : " + (pick(2) ? A + ", " + M : M + ", " + A) + dbody;
    }
    defs += "int take" + n + "(" + B + "* p) { return p ? p->b : -1; }\n"
            "int takeTry" + n + "(" + B + "* p) { try { return p ? p->getb() : -1; } catch (...) { return -2; } }\n"
            "int takeRef" + n + "(const " + B + "& r) { return r.getb(); }\n"
            "int takeVal" + n + "(" + B + " v) { return v.b; }\n"
            "bool same" + n + "(" + B + "* p, " + D + "* q) { return p == q; }\n" +
            B + "* up" + n + "(" + D + "* p) { return p; }\n";
    std::vector<std::string> uses = {"take#(&d)", "take#(pd)", "takeTry#(&d)", "takeTry#(pb)", "takeRef#(d)", "takeVal#(*pd)",
                                     "take#(none)", "same#(&d, &d)", "same#(pb, pd)", "pb == pd", "pd != pb", "pb == &d",
                                     "static_cast<B*>(pd)->b", "((B*)pd)->getb()", "up#(pd)->b", "up#(pd) == pb",
                                     "up#(none) == 0", "take#(up#(pd))"};
    if (kind != 3) uses.push_back("static_cast<D*>(pb)->d");
    std::string args;
    for (int k = 0; k < 3; ++k) {
      std::string e;
      for (char c : uses[static_cast<size_t>(pick(static_cast<int>(uses.size())))])
        e += c == '#' ? n : c == 'B' ? B : c == 'D' ? D : std::string(1, c);
      args += ", (int)(" + e + ")";
    }
    body += "  {\n    " + D + " d;\n    " + D + "* pd = &d;\n    " + D + "* none = 0;\n    " + B +
            "* pb = &d;\n    (void)pd; (void)none; (void)pb;\n    printf(\"cptr %d %d %d\\n\"" + args + ");\n  }\n";
  }

  std::string num(int lo, int hi) { return std::to_string(lo + pick(hi - lo + 1)); }

  // Objects declared with class temporaries among their arguments, in a block or at file
  // scope; parenthesised names alone stay function declarations.
  void temporaries() {
    const std::string f = "tmp" + std::to_string(serial++);
    const std::string args[] = {"Pt2(" + num(-3, 5) + ", " + num(0, 9) + "), Pt2(" + num(0, 9) + ")",
                                "Pt2(" + num(1, 4) + "), Pt2(" + num(0, 3) + " + k, k * 2)",
                                "Pt2(k), " + f + "_q"};
    const std::string held[] = {"Out::In(" + num(0, 9) + "), Pt2(" + num(1, 5) + ", k)", "Out::In(k + 1), Pt2(k)"};
    const std::string a = args[pick(3)], h = held[pick(2)];
    if (pick(2) == 0) {
      // At file scope, with k a global.
      defs += "int " + f + "_k = " + num(0, 6) + ";\n#define k " + f + "_k\nPt2 " + f + "_q(" + num(0, 9) + ", 2);\nSeg " +
              f + "_s(" + a + ");\nHeld " + f + "_h(" + h + ");\n#undef k\n";
      body += "  printf(\"" + f + " %d %d\\n\", " + f + "_s.d(), " + f + "_h.sum());\n";
    } else {
      body += "  {\n    int k = " + num(0, 6) + ";\n    Pt2 " + f + "_q(" + num(0, 9) + ", 2);\n    Seg s(" + a +
              ");\n    Held h(" + h + ");\n    Seg proto(Pt2(), Pt2);\n    printf(\"" + f +
              " %d %d\\n\", s.d(), h.sum());\n  }\n";
    }
  }

  // A class with one conversion operator, used in one of the contexts a value is used in.
  void conversions() {
    const char* const classes[] = {"KI", "KL", "KD", "KC", "KB"};
    const int c = pick(5);
    const std::string k = classes[c], v = num(0, 4);
    const std::string forms[] = {"(double)(-x)", "(double)(x + " + num(0, 3) + ")", "(double)(" + num(1, 3) + " * x)",
                                 "(double)(x > 2)", "(double)!x", "(double)(x ? 1 : 2)", "takeD(x)", "(double)takeL(x)",
                                 "(double)(x && y)", "(double)arr[x]", "(double)(arr + 1)[x]", "(double)sizeof(x + 1)"};
    const int n = c == 2 ? 9 : 12;  // no double as an index
    const std::string form = forms[pick(n)];
    body += "  {\n    " + k + " x(" + v + "), y(" + num(0, 1) + ");\n    int arr[8] = {7, 6, 5, 4, 3, 2, 1, 0};\n" +
            "    (void)y; (void)arr;\n    printf(\"conv %g\\n\", " + form + ");\n";
    const int extra = pick(4);
    if (extra == 0) body += "    if (x) printf(\"yes\\n\"); else printf(\"no\\n\");\n";
    if (extra == 1 && c != 2)
      body += "    switch (x) { case 0: printf(\"zero\\n\"); break; case 2: printf(\"two\\n\"); break; "
              "default: printf(\"more\\n\"); }\n";
    if (extra == 2) body += "    printf(\"meter %g\\n\", takeM(KM(" + v + ")));\n";
    body += "  }\n";
  }

  // A break, continue, goto, return or a throw from a member chain, leaving a try block, a
  // handler of a class with or without a destructor, or nested handlers.
  void leaving() {
    const std::string f = "leave" + std::to_string(serial++);
    const std::string at = num(0, 4);
    const char* const exits[] = {"break;", "continue;", "goto out;", "return s;", "s += Fd(12 + i).div(0).val();",
                                 "s += Fd(12 + i).div(i + 1).val();"};
    const std::string j = exits[pick(6)];
    const std::string places[] = {
        "try { if (i == " + at + ") { " + j + " } s += i; } catch (Plain &e) { s += 100; }",
        "try { if (i == " + at + ") throw Plain(i); s += i; } catch (Plain &e) { s += 100 + e.v; " + j + " }",
        "try { if (i == " + at + ") throw Err(i); s += i; } catch (Err &e) { s += 100 + e.v; " + j + " }",
        "try { try { if (i == " + at + ") throw Err(i); s += i; } catch (Err &e) { try { throw Plain(e.v); } " +
            "catch (Plain &p) { s += 100 + p.v; " + j + " } } } catch (Plain &) { s += 9; }"};
    const std::string loops[] = {"for (i = 0; i < 5; i++) {", "while (i++ < 5) {"};
    defs += "int " + f + "() {\n  int i = 0, s = 0;\n  try {\n    " + loops[pick(2)] + "\n      " + places[pick(4)] +
            "\n      s += 1000;\n    }\n  } catch (Err &e) { s += 70000 + e.v; }\nout:\n  return s * 10 + i;\n}\n";
    body += "  printf(\"" + f + " %d\\n\", " + f + "());\n";
  }

  // A function template of one parameter form (T, T*, const T*, T&, const T&, T[],
  // const T[], T[N], T[][N], T (*)(int), a deduced F, Box<T>, Box<T>::In, typename TA<T>::t)
  // called with one kind of argument it takes ('#', '@', '$': small numbers).
  void templateForms() {
    const char* const calls[] = {
        "fT(k)", "fT(d)", "fT(c)", "fT(arr)", "fT(cp)", "fT(o)", "fT(Obj(k))", "fT(twice)", "fT(&twice)", "fT(in)",
        "fP(arr + #)", "fP(&d)", "fP(&o)", "fP(s)", "fCP(arr + #)", "fCP(cp)", "fCP(\"ok\")", "fCP(os + # % 2)",
        "fR(k)", "fR(d)", "fR(c)", "fR(o)", "fR(in)", "fR(p)", "fCR(k + #)", "fCR(d * #)", "fCR(Obj(k))", "fCR(in)",
        "fCR(cp)", "fA(arr, @)", "fA(darr, @)", "fA(s, 2)", "fA(os, 2)", "fA(p + #, 4 - #)", "fCA(arr + #, 4 - #)",
        "fCA(darr, @)", "fCA(os, 2)", "fA4(arr)", "fA4(darr)", "fA4(p)", "printf(\"%d\\n\", fM(m, $))",
        "printf(\"%g\\n\", fM(dm, $))", "fF(twice)", "fF(&twice)", "fF(halve)", "fF(fp)", "fG(twice)", "fG(&twice)",
        "fG(fp)", "fG(add)", "fG(Add(k))", "fB(bi)", "fB(Box<double>(d))", "fB(Box<char>(c))", "fB(sub)", "fI<int>(in)",
        "fI<double>(k)", "fTn(k, #)", "fTn(d, d)", "fTn<double>(k, #)", "fTn<char>(65 + #, c)"};
    const int k = pick(40) - 10, j = pick(4);
    std::string call = calls[pick(static_cast<int>(sizeof calls / sizeof calls[0]))];
    std::string text;
    for (char ch : call)
      text += ch == '#' ? std::to_string(j) : ch == '@' ? std::to_string(1 + pick(4)) : ch == '$' ? std::to_string(1 + pick(2))
                                                                                               : std::string(1, ch);
    std::string vals;
    for (int n = 0; n < 6; ++n) vals += (n ? ", " : "") + std::to_string(pick(30) - 9);
    body += "  {\n    int k = " + std::to_string(k) + "; double d = k + 0.5; char c = 'a' + " + std::to_string(pick(26)) +
            ";\n    int m[2][3] = {" + vals + "}; int arr[4] = {" + vals.substr(0, vals.rfind(',', vals.rfind(',') - 1)) +
            "};\n    double darr[4] = {0.5, k * 1.5, 2.25, -k / 4.0}; double dm[2][3] = {{0.5, 1, 2}, {k * 0.25, 3, 4}};\n"
            "    char s[] = \"hi\"; int *p = arr; const int *cp = arr + 1; Obj o(k); Obj os[2] = {Obj(k), Obj(k + 1)};\n"
            "    Box<int>::In in(k); Box<int> bi(k * 2); Sub sub; Add add(k); int (*fp)(int) = twice;\n"
            "    (void)d; (void)c; (void)m; (void)arr; (void)darr; (void)dm; (void)s; (void)p; (void)cp; (void)o; (void)os;\n"
            "    (void)in; (void)bi; (void)sub; (void)add; (void)fp;\n    printf(\"tform \");\n    " + text + ";\n  }\n";
  }

  std::string program() {
    const char* only = std::getenv("CXXGEN_FAMILY");  // one family alone, to explore it
    for (int k = 0, n = 6 + pick(6); k < n; ++k) {
      switch (only && *only ? 9 : pick(10)) {
        case 0: jumps(); break;
        case 1: casts(); break;
        case 2: overloads(); break;
        case 3: forms(); break;
        case 4: temporaries(); break;
        case 5: conversions(); break;
        case 6: leaving(); break;
        case 7: templates(); break;
        case 8: templateForms(); break;
        default: classPointers(); break;
      }
    }
    body += "  printf(\"objects %d %d\\n\", made, gone);\n";
    return std::string(kPrelude) + kTemplateForms + defs + "int main() {\n" + body + "  return 0;\n}\n";
  }
};

unsigned envNumber(const char* name, unsigned fallback) {
  const char* v = std::getenv(name);
  return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
}

TEST(CxxGenerated, ProgramsPrintWhatGxxProgramsPrintAtEveryLevel) {
  const unsigned count = envNumber("CXXGEN_PROGRAMS", 4), first = envNumber("CXXGEN_SEED", 1);
  const fs::path dir = fs::path(TESTS_WORK_DIR) / "cxx-generated";
  fs::create_directories(dir);
  unsigned differing = 0;
  for (unsigned seed = first; seed < first + count; ++seed) {
    const std::string source = Generator(seed).program();
    const fs::path file = dir / ("gen" + std::to_string(seed) + ".cxx"), exe = dir / ("gen" + std::to_string(seed));
    { std::ofstream(file, std::ios::binary) << source; }
    const std::string compile = std::string(CXX_COMPILER) + " -std=c++98 -w -O0 -o " + exe.string() + " " + file.string();
    ASSERT_EQ(std::system(compile.c_str()), 0) << file;
    const std::string run = exe.string() + " > " + exe.string() + ".want";
    ASSERT_EQ(std::system(run.c_str()), 0) << file;
    const std::string want = case_runner::slurp(exe.string() + ".want");
    bool same = true;
    for (const char* level : {"-O0", "-O3", ""}) {
      const Outcome r =
          case_runner::runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{}, "case.cxx");
      const bool ok = r.out == want && r.err.empty() && r.code == 0;
      EXPECT_TRUE(ok) << "seed " << seed << " level '" << level << "' (" << file.string() << ")\n" << r.err;
      same = same && ok;
    }
    if (same && !std::getenv("CXXGEN_KEEP")) fs::remove(file);
    fs::remove(exe);
    fs::remove(exe.string() + ".want");
    if (!same) ++differing;
  }
  std::printf("%u programs, %u differing\n", count, differing);
}

}  // namespace
