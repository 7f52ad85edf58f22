// Unit tests of the expression side: operations on values that must not trap, stores
// through bool pointers, macro substitution and the value and type texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "frontend/expr.h"
#include "frontend/macros.h"
#include "frontend/p2fdecl.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "frontend/value.h"
#include "storage/blocks.h"
#include "storage/tables.h"

namespace {

// Tests run one after another in one process against the interpreter's globals, so the fixture
// resets them before each test and sends error output to a temporary file. TearDown frees the
// macros a test defined and clears the global stream pointer before closing the file, so it never
// refers to a closed stream.
class ExprFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    G__state.setdefaultsdone = 0;
    G__setdefaultglobals();
    errors = std::tmpfile();
    G__errstream = errors;
    G__inprompt = 0;
  }
  void TearDown() override {
    G__freetextmacros();
    G__errstream = nullptr;
    G__inprompt = 0;
    std::fclose(errors);
  }
  FILE* errors = nullptr;
};

// The true quotient of INT_MIN / -1 is 2147483648, one more than an int holds; the same happens
// one size up for long. The evaluator must give the low value back with remainder 0, since the
// native signed division is undefined here and traps on some processors.
TEST_F(ExprFixture, SignedDivisionExtremesDoNotTrap) {
  const struct {
    int letter;
    long low;
  } cases[] = {{'i', INT_MIN}, {'l', LONG_MIN}};
  for (const auto& c : cases) {
    G__value q = G__evalbinaryop(G__makeint(c.letter, c.low), '/', G__makeint(c.letter, -1));
    G__value r = G__evalbinaryop(G__makeint(c.letter, c.low), '%', G__makeint(c.letter, -1));
    EXPECT_EQ(q.type, c.letter);
    EXPECT_EQ(q.obj.i, c.low);
    EXPECT_EQ(r.obj.i, 0);
  }
}

// The exact product of 1.1f and 3 needs 25 significant bits, one more than a float has, so
// rounding to float gives a different number from the double product. An int operand keeps the
// result 'f'; a double operand makes it 'd'.
TEST_F(ExprFixture, FloatOperandsComputeInFloat) {
  G__value f = G__makedouble('f', 1.1f);
  G__value p = G__evalbinaryop(f, '*', G__makeint('i', 3));
  EXPECT_EQ(p.type, 'f');
  EXPECT_EQ(p.obj.d, static_cast<double>(1.1f * 3.0f));
  G__value d = G__evalbinaryop(f, '*', G__makedouble('d', 3));
  EXPECT_EQ(d.type, 'd');
  EXPECT_EQ(d.obj.d, static_cast<double>(1.1f) * 3.0);
}

TEST_F(ExprFixture, StoreThroughBoolPointerKeepsZeroOrOne) {
  unsigned char cell = 0;
  G__addblock(reinterpret_cast<long>(&cell), 1, G__BLOCK_VARIABLE);
  G__value target = G__makeint('G', reinterpret_cast<long>(&cell));
  // 256 has a zero low byte, so narrowing before testing for nonzero would store 0 here.
  G__storetopointee(&target, G__makeint('i', 256));
  EXPECT_EQ(cell, 1);
  G__storetopointee(&target, G__makeint('i', 2));
  EXPECT_EQ(cell, 1);
  G__storetopointee(&target, G__makeint('i', 0));
  EXPECT_EQ(cell, 0);
  G__retireblock(reinterpret_cast<long>(&cell));
}

TEST_F(ExprFixture, MacroExpansion) {
  G__textmacro sq;
  sq.function = true;
  sq.params = {"x"};
  sq.body = "((x)*(x))";
  G__definetextmacro("SQ", sq);
  G__textmacro str;
  str.function = true;
  str.params = {"a", "b"};
  str.body = "#a a##b";
  G__definetextmacro("STR", str);
  G__textmacro self;
  self.body = "SELF+1";
  G__definetextmacro("SELF", self);
  G__textmacro on;
  on.body = "port|=SQ(2)";
  G__definetextmacro("ON", on);
  // Each replacement gets a space on both sides so it can't fuse with its neighbours. ON ends in
  // two spaces because the nested SQ(2) adds its own pair inside the outer one. SELF is not
  // expanded again within its own body, which would never end, and 0x1SQ is a single number token.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"SQ(a+1)", " ((a+1)*(a+1)) "},
      {"STR(x,y)", " \"x\" xy "},
      {"SELF", " SELF+1 "},
      {"ON", " port|= ((2)*(2))  "},
      {"\"SQ(1)\" 'S' SQ", "\"SQ(1)\" 'S' SQ"},   // literals and a name without '(' stay
      {"defined SQ && defined(ON)", "defined SQ && defined(ON)"},
      {"0x1SQ", "0x1SQ"},
  };
  for (const auto& c : cases) EXPECT_EQ(G__expandmacros(c.in), c.out) << c.in;
  EXPECT_EQ(G__undeftextmacro("SQ"), 1);
  EXPECT_EQ(G__findtextmacro("SQ"), nullptr);
}

TEST_F(ExprFixture, TypeTexts) {
  // The capital letter already means one pointer level, so 0 in the fourth argument prints one
  // star, while 2 is the total number of stars.
  EXPECT_EQ(G__type2string('I', -1, -1, 2, 0), "int**");
  EXPECT_EQ(G__type2string('I', -1, -1, 0, 5), "const int *const");
  EXPECT_EQ(G__type2string('b', -1, -1, 0, 0), "unsigned char");
  EXPECT_EQ(G__type2string('p', -1, -1, 0, 1), "Aucun");
  EXPECT_EQ(G__numbertobase(255, 16, 0), "ff");
  EXPECT_EQ(G__numbertobase(255, 16, 4), "00ff");
  EXPECT_EQ(G__numbertobase(0, 2, 0), "0");
  G__value t = G__parsetypename("const unsigned char*&", 0);
  EXPECT_EQ(t.type, 'B');
  EXPECT_EQ(t.obj.reftype.reftype, 1);
  // Only the low 32 bits are compared; they carry the const flag.
  EXPECT_EQ(t.obj.i & 0xffffffffL, 1);
  t = G__parsetypename("double**", 0);
  EXPECT_EQ(t.type, 'D');
  EXPECT_EQ(t.obj.reftype.reftype, 2);
}

TEST_F(ExprFixture, ValueTexts) {
  G__value d = G__makedouble('d', -1.5);
  EXPECT_EQ(G__valuemonitor(d), "(double)(-1.50000000000000000e+00)");
  EXPECT_EQ(G__valuemonitor(G__makeint('b', 7)), "(unsignedchar)7");
  EXPECT_EQ(G__valuemonitor(G__makeint('i', -3)), "(int)(-3)");
  const char* text = "a\"b\n";
  G__value s = G__makeint('C', reinterpret_cast<long>(text));
  char expected[64];
  std::snprintf(expected, sizeof expected, "(char*)0x%lx", reinterpret_cast<long>(text));
  EXPECT_EQ(G__valuemonitor(s), expected);
  // At the prompt, type names keep their spaces and a char pointer also shows its text, escaped
  // and quoted.
  G__inprompt = 1;
  EXPECT_EQ(G__valuemonitor(G__makeint('b', 7)), "(unsigned char)7");
  std::snprintf(expected, sizeof expected, "(char* 0x%lx)\"a\\\"b\\n\"", reinterpret_cast<long>(text));
  EXPECT_EQ(G__valuemonitor(s), expected);
  std::string longtext(300, 'x');
  G__value l = G__makeint('C', reinterpret_cast<long>(longtext.c_str()));
  const std::string shown = G__valuemonitor(l);
  EXPECT_EQ(shown.substr(shown.size() - 5), "x\"...");
  // From the opening quote on there are 231 characters of text plus two quotes and three dots, 236
  // in all.
  EXPECT_EQ(shown.size() - shown.find('"'), 231u + 5u);
}

TEST_F(ExprFixture, PointerToFunctionDeclarators) {
  G__curtypeletter = 'i';
  size_t used = 0;
  const std::string text = "(*fp)(int,char*) = 0";
  G__p2fdeclarator d = G__parsep2fdeclarator(text, false, &used);
  EXPECT_EQ(d.kind, 0);
  EXPECT_EQ(d.name, "fp");
  EXPECT_EQ(d.letter, 'Q');
  EXPECT_EQ(d.signature, "int (*)(int,char*)");
  EXPECT_EQ(text.substr(used), " = 0");
  ASSERT_GE(d.typenum, 0);
  EXPECT_STREQ(G__typedefs.name[d.typenum], "int (*)(int,char*)");
  G__curtypeletter = 'i';  // the declared type is set again for each declaration
  G__curtypenum = -1;
  // The typedef entry depends on the signature, not the declared name, so a second variable of the
  // same type reuses it.
  EXPECT_EQ(G__parsep2fdeclarator("(*again)(int,char*)", false, &used).typenum, d.typenum);

  G__curtypeletter = 'd';
  G__curtypenum = -1;
  G__p2fdeclarator m = G__parsep2fdeclarator("(A::*pm)(void)", false, &used);
  EXPECT_EQ(m.kind, 2);
  EXPECT_EQ(m.letter, 'a');
  ASSERT_GE(m.typenum, 0);
  EXPECT_EQ(std::string(G__typedefs.name[m.typenum]).rfind("G__p2mf", 0), 0u);

  G__curtypeletter = 'i';
  G__curtypenum = -1;
  G__p2fdeclarator a = G__parsep2fdeclarator("(*table[3])(int)", false, &used);
  EXPECT_EQ(a.name, "table");
  EXPECT_EQ(a.dims, std::vector<int>{3});
  EXPECT_EQ(a.typenum, -1);
  // Text that is no declarator consumes nothing, leaving the caller free to read it as an
  // expression.
  EXPECT_EQ(G__parsep2fdeclarator("(x)+1", false, &used).kind, 3);
  EXPECT_EQ(used, 0u);
  G__curtypeletter = 'p';
  G__curtypenum = -1;
}

}  // namespace
