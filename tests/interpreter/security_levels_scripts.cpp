// Security levels run against the interpreter program: each guarded operation sits in a
// small script that runs it on its third pass only, once in a loop of main and once in a
// function called from that loop, so that at the optimisation levels that compile loops
// and whole functions the operation is met by code that would be compiled. With the
// operation's bit in the mask (-q) every run must stop there with the bit's message; with
// the default mask the same scripts run to their end.

#include <gtest/gtest.h>

#include "case_runner.h"

#include <string>
#include <vector>

namespace {

using case_runner::Outcome;
using case_runner::runWith;

struct Case {
  const char* bit;
  const char* globals;    // declarations before the functions (may be empty)
  const char* operation;  // one statement, on a line of its own
  const char* message;
};

const Case kCases[] = {
    {"0x8", "char c = 'a';\nchar *q = &c;\nint *p = 0;\n", "p = q;", "Assignment to pointer from different type protected"},
    {"0x10", "int a[4] = {1, 2, 3, 4};\nint *p = a;\n", "p = p + 1;", "Pointeur protégé"},
    {"0x20", "long v = 7;\nlong *lp = 0;\n", "lp = (long *)&v;", "Transtypage de pointeur protégé"},
    {"0x100", "int a[4] = {1, 2, 3, 4};\nint *p = a;\n", "s = p[1];", "Ibexe de tableau de pointeur interdit ici"},
    {"0x1000", "double d = 2.5;\n", "s = (int)d;", "Transtypage protégé"},
    {"0x20000", "", "{ int *q = &s; s = s + 1; }", "Impossible de créer un pointeur"},
    {"0x40000", "int v = 3;\nint *p = &v;\n", "s = *p;", "Impossible de référencer par un pointeur"},
    {"0x80000", "int v = 3;\nint *p = &v;\n", "*p = 5;", "Impossible d'affecter par un pointeur"},
    {"0x100000", "", "free(malloc(8));", "Affectation de mémoire protégée"},
    {"0x200000", "", "{ FILE *fp = stdout; fprintf(fp, \"\"); }", "Impossible d'utiliser un pointeur de fichier"},
};

// The operation on the third pass of main's loop (inFunction false) or of a function called
// from it; returns the source and the operation's line.
std::string scriptFor(const Case& c, bool inFunction, int* line) {
  std::string s = "#include <stdio.h>\n#include <stdlib.h>\nint s = 0;\n";
  s += c.globals;
  const auto lines = [&s]() { int n = 1; for (char ch : s) n += ch == '\n'; return n; };
  s += "int step(int i) {\n  if (i == 2) {\n";
  if (inFunction) *line = lines();
  s += std::string("    ") + c.operation + "\n  }\n  return i + 1;\n}\n";
  s += "int main() {\n  int i, t = 0;\n  for (i = 0; i < 3; i++) {\n    printf(\"pass %d\\n\", i);\n"
       "    t = t + step(inFunction);\n    if (i == 2 && !inFunction) {\n";
  if (!inFunction) *line = lines();
  s += std::string("      ") + c.operation + "\n    }\n  }\n  printf(\"end %d\\n\", t);\n  return 0;\n}\n";
  const std::string mark = "step(inFunction)";
  s.replace(s.find(mark), mark.size(), inFunction ? "step(i)" : "step(0)");
  const std::string flag = "!inFunction";
  s.replace(s.find(flag), flag.size(), inFunction ? "0" : "1");
  return s;
}

const char* const kLevels[] = {"-O0", "-O1", "-O2", "-O3", "-O4"};

class SecurityBit : public ::testing::TestWithParam<Case> {};

TEST_P(SecurityBit, RefusesItsOperationAtEveryLevel) {
  const Case& c = GetParam();
  {
    for (bool inFunction : {false, true}) {
      int line = 0;
      const std::string source = scriptFor(c, inFunction, &line);
      for (const char* level : kLevels) {
        SCOPED_TRACE(std::string(c.bit) + (inFunction ? " in a function " : " in main ") + level);
        const Outcome allowed = runWith(source, {level});
        const std::string total = inFunction ? "end 6\n" : "end 3\n";
        EXPECT_EQ(allowed.out, "pass 0\npass 1\npass 2\n" + total) << allowed.err;
        EXPECT_EQ(allowed.code, 0);
        const Outcome refused = runWith(source, {level, "-q", c.bit});
        EXPECT_EQ(refused.out, "pass 0\npass 1\npass 2\n");
        const std::string expected = std::string("Security mode ") + c.bit + ":" + c.bit + " " + c.message +
                                     " Fichier:case.c Ligne:" + std::to_string(line) + "\n";
        EXPECT_EQ(refused.err.substr(0, expected.size()), expected) << refused.err;
        EXPECT_EQ(refused.code, 1);
      }
    }
  }
}

std::string bitName(const ::testing::TestParamInfo<Case>& info) { return info.param.bit; }

INSTANTIATE_TEST_SUITE_P(Bits, SecurityBit, ::testing::ValuesIn(kCases), bitName);

// The levels named by the pragma set the pointer bits for the rest of the file.
TEST(SecurityLevels, PragmaLevelOneProtectsPointerArithmetic) {
  const std::string source =
      "#pragma security level1\n#include <stdio.h>\nint a[4] = {1, 2, 3, 4};\nint *p = a;\n"
      "int main() {\n  int i;\n  for (i = 0; i < 3; i++) {\n    printf(\"pass %d\\n\", i);\n"
      "    if (i == 2) p = p + 1;\n  }\n  return 0;\n}\n";
  for (const char* level : kLevels) {
    SCOPED_TRACE(level);
    const Outcome r = runWith(source, {level});
    EXPECT_EQ(r.out, "pass 0\npass 1\npass 2\n");
    const std::string expected = "Security mode 0x100000ff:0x10 Pointeur protégé Fichier:case.c Ligne:9\n";
    EXPECT_EQ(r.err.substr(0, expected.size()), expected) << r.err;
    EXPECT_EQ(r.code, 1);
  }
}

}  // namespace
