// How runs end, at each optimisation level: a statement whose condition is empty is a
// syntax error naming its line (never run as if the condition held); an error in an atexit
// routine fails the run; an error that stops the run (a failed assertion, a call nested too
// deep) with standard input from a file ends the run there as a failure, without reading
// that input as debugger commands; a check failing after a call reports as interpreted.

#include <gtest/gtest.h>

#include "case_runner.h"

#include <string>
#include <vector>

namespace {

using case_runner::Outcome;

const char* const kLevels[] = {"-O0", "-O3", ""};

Outcome runAt(const std::string& source, const char* level, const std::string& input = std::string()) {
  return case_runner::runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{}, "case.c",
                              input);
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct EmptyCondition {
  const char* name;
  const char* source;
  const char* message;  // the first line of standard error
};

// "ran" on standard output would show the statement run as if its condition held.
const EmptyCondition kEmptyConditions[] = {
    {"while", "#include <stdio.h>\nint main() {\n int n = 0;\n while () { if (++n > 2) break; }\n printf(\"ran\\n\");\n return 0;\n}\n",
     "Erreur de syntaxe: while () Fichier:case.c Ligne:4"},
    {"if", "#include <stdio.h>\nint main() {\n if ( ) printf(\"ran\\n\");\n return 0;\n}\n",
     "Erreur de syntaxe: if () Fichier:case.c Ligne:3"},
    {"if_else", "#include <stdio.h>\nint main() {\n int k = 1;\n if () k = 2;\n else k = 3;\n printf(\"ran %d\\n\", k);\n return 0;\n}\n",
     "Erreur de syntaxe: if () Fichier:case.c Ligne:4"},
    {"do_while", "#include <stdio.h>\nint main() {\n int n = 0;\n do {\n  n++;\n } while ();\n printf(\"ran\\n\");\n return 0;\n}\n",
     "Erreur de syntaxe: while () Fichier:case.c Ligne:6"},
    {"switch", "#include <stdio.h>\nint main() {\n switch () {\n default: printf(\"ran\\n\");\n }\n return 0;\n}\n",
     "Erreur de syntaxe: switch () Fichier:case.c Ligne:3"},
    {"in_function", "#include <stdio.h>\nint f(int n) {\n while () n--;\n return n;\n}\nint main() {\n printf(\"ran %d\\n\", f(3));\n return 0;\n}\n",
     "Erreur de syntaxe: while () Fichier:case.c Ligne:3"},
};

class EmptyConditionCase : public ::testing::TestWithParam<EmptyCondition> {};

TEST_P(EmptyConditionCase, IsASyntaxErrorAtEveryLevel) {
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r = runAt(GetParam().source, level);
    EXPECT_EQ(firstLine(r.err), GetParam().message);
    EXPECT_EQ(r.out.find("ran"), std::string::npos) << r.out;
    EXPECT_EQ(r.code, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Statements, EmptyConditionCase, ::testing::ValuesIn(kEmptyConditions),
                         [](const ::testing::TestParamInfo<EmptyCondition>& info) { return info.param.name; });

// A for statement's empty condition holds, as in C.
TEST(EmptyConditionCase, AForWithoutConditionStillLoops) {
  const char* source = "#include <stdio.h>\nint main() {\n int n = 0;\n for (;;) { if (++n == 3) break; }\n printf(\"%d\\n\", n);\n return 0;\n}\n";
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r = runAt(source, level);
    EXPECT_EQ(r.out, "3\n");
    EXPECT_EQ(r.code, 0) << r.err;
  }
}

struct Ending {
  const char* name;
  const char* source;
  const char* out;  // the whole standard output
  int code;
};

const Ending kEndings[] = {
    {"atexit_error_after_return",
     "#include <stdio.h>\n#include <stdlib.h>\nvoid bye(void) {\n int *p = 0;\n printf(\"bye\\n\");\n *p = 1;\n}\n"
     "int main() {\n atexit(bye);\n printf(\"main\\n\");\n return 0;\n}\n",
     "main\nbye\n", 1},
    {"atexit_error_after_exit",
     "#include <stdio.h>\n#include <stdlib.h>\nvoid bye(void) {\n int *p = 0;\n printf(\"bye\\n\");\n *p = 1;\n}\n"
     "int main() {\n atexit(bye);\n printf(\"main\\n\");\n exit(0);\n}\n",
     "main\nbye\n", 1},
    // A run that fails anyway keeps its own code.
    {"atexit_error_after_exit_code",
     "#include <stdio.h>\n#include <stdlib.h>\nvoid bye(void) {\n int *p = 0;\n *p = 1;\n}\n"
     "int main() {\n atexit(bye);\n exit(4);\n}\n",
     "", 4},
    {"atexit_fine", "#include <stdio.h>\n#include <stdlib.h>\nvoid bye(void) { printf(\"bye\\n\"); }\n"
     "int main() {\n atexit(bye);\n printf(\"main\\n\");\n return 3;\n}\n",
     "main\nbye\n", 3},
    // Input from a file is the program's data, never debugger commands: "c" must not
    // resume the run.
    {"assert_with_input",
     "#include <stdio.h>\n#include <assert.h>\nint main() {\n int x = 1;\n printf(\"start\\n\");\n assert(x == 2);\n"
     " printf(\"after\\n\");\n return 0;\n}\n",
     "start\n", 1},
    {"endless_recursion_with_input",
     "#include <stdio.h>\nint down(int n) { return down(n + 1) + 1; }\nint main() {\n printf(\"start\\n\");\n"
     " printf(\"%d\\n\", down(0));\n printf(\"after\\n\");\n return 0;\n}\n",
     "start\n", 1},
};

class EndingCase : public ::testing::TestWithParam<Ending> {};

TEST_P(EndingCase, ExitCodeAtEveryLevel) {
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r = runAt(GetParam().source, level, "c\nc\nc\n");
    EXPECT_EQ(r.out, GetParam().out) << r.err;
    EXPECT_EQ(r.code, GetParam().code) << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, EndingCase, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

// A check that fails after a call of its statement (a zero double divisor, an updated
// element out of range whose index a call gives, a target the call frees): the run ends
// with the interpreter's report, its line and its code at every level, each call made once
// and in the interpreter's order (each call prints a letter: a statement handed back to
// the interpreter would call again). A call that changes a counter of the target through
// its address: the same elements written at every level.
struct AfterCall {
  const char* name;
  const char* source;
};

const AfterCall kAfterCalls[] = {
    {"divisor_from_call",
     "#include <stdio.h>\ndouble down(int i) { putchar('c'); return 3.0 - i; }\nint main() {\n double t = 0;\n"
     " for (int r = 0; r < 9; r++) {\n  t += r / (r + 1.0) + 1.0 / down(r);\n  printf(\" %.3f\\n\", t);\n }\n return 0;\n}\n"},
    {"divisor_after_call",
     "#include <stdio.h>\ndouble w(int i) { putchar('c'); return i * 0.5; }\nint main() {\n double t = 0;\n"
     " for (int r = 5; r > -5; r--) {\n  t += w(r) / r;\n  printf(\" %.3f\\n\", t);\n }\n return 0;\n}\n"},
    {"in_condition",
     "#include <stdio.h>\ndouble down(int i) { putchar('c'); return 2.0 - i; }\nint main() {\n int n = 0;\n"
     " for (int r = 0; r < 9; r++)\n  if (r / down(r) >= 0.0 && r) n++;\n printf(\" %d\\n\", n);\n return 0;\n}\n"},
    {"float_in_function",
     "#include <stdio.h>\nfloat down(int i) { putchar('c'); return 2.0f - (float)i; }\ndouble run(int n) {\n double t = 0;\n"
     " for (int r = 0; r < n; r++) t += (double)r / down(r) + 1;\n return t;\n}\n"
     "int main() {\n printf(\" %.3f\\n\", run(2));\n printf(\" %.3f\\n\", run(5));\n return 0;\n}\n"},
    {"updated_element_in_loop",
     "#include <stdio.h>\nint f(int i) { putchar('f'); return i; }\nint g(int i) { putchar('g'); return i; }\nint main() {\n"
     " int b[4] = {0};\n for (int r = 0; r < 9; r++) {\n  b[g(r)] += f(r);\n  printf(\" %d\\n\", b[r % 4]);\n }\n return 0;\n}\n"},
    {"updated_element_in_function",
     "#include <stdio.h>\nint f(int i) { putchar('f'); return i; }\nint g(int i) { putchar('g'); return i; }\nint a[4];\n"
     "void run(int n) {\n for (int r = 0; r < n; r++) a[g(r)] |= f(r) << 1;\n}\n"
     "int main() {\n run(3);\n printf(\" %d\\n\", a[2]);\n run(5);\n return 0;\n}\n"},
    {"target_freed_by_call",
     "#include <stdio.h>\n#include <stdlib.h>\nstruct n { int v; };\nstruct n *gp;\n"
     "int kill(int i) { putchar('k'); if (i == 2) free(gp); return i; }\nint main() {\n gp = malloc(sizeof *gp);\n"
     " for (int i = 0; i < 4; i++) {\n  gp->v = kill(i);\n  printf(\" %d\\n\", gp->v);\n }\n return 0;\n}\n"},
    {"counter_changed_by_call",
     "#include <stdio.h>\n#define ADDR(x) (&(x))\nint *seen;\nint bump(int v) { *seen += 1; return v; }\nint main() {\n"
     " int b[40] = {0}, z = 0, t = 0;\n seen = ADDR(z);\n for (int r = 0; r < 9; r++) b[z] = bump(r + 1);\n"
     " for (int r = 0; r < 5; r++) t += b[z++] + bump(r);\n for (int r = 0; r < 20; r++) printf(\"%d \", b[r]);\n"
     " printf(\"\\n%d %d\\n\", z, t);\n return 0;\n}\n"},
};

class AfterCallCase : public ::testing::TestWithParam<AfterCall> {};

TEST_P(AfterCallCase, EndsAsInterpretedAtEveryLevel) {
  const Outcome interpreted = runAt(GetParam().source, "-O0");
  for (const char* level : {"-O1", "-O2", "-O3", "-O4", ""}) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r = runAt(GetParam().source, level);
    EXPECT_EQ(r.out, interpreted.out);
    EXPECT_EQ(r.err, interpreted.err);
    EXPECT_EQ(r.code, interpreted.code);
  }
}

INSTANTIATE_TEST_SUITE_P(Checks, AfterCallCase, ::testing::ValuesIn(kAfterCalls),
                         [](const ::testing::TestParamInfo<AfterCall>& info) { return info.param.name; });

}  // namespace
