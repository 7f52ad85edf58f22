// How runs end, at each optimisation level: a statement whose condition is empty is a
// syntax error naming its line (never run as if the condition held); an error in an atexit
// routine fails the run; an error that stops the run (a failed assertion, a call nested too
// deep) with standard input from a file ends the run there as a failure, without reading
// that input as debugger commands; a check failing after a call reports as interpreted, and
// so does one in compiled code the library enters or after a library call it makes.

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

// Compiled code entered from the library (comparisons of qsort and bsearch, a comparison
// sorting inside), and library calls that compiled code makes as the interpreter makes
// them (abs, rand, a free refused, raise): many calls run before the one that ends the
// run (a pointer check of a comparison, exit, a refused free) or a signal handler runs.
// Each level says and prints what the interpreter does, from the same line; message: how
// the first line of standard error ends (which of two pointers a comparison meets first is
// the library's choice).
struct HostEntry {
  const char* name;
  const char* source;
  const char* message;
  int code;
};

const HostEntry kHostEntries[] = {
    {"comparator_text_member_null",
     "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\nstruct student { char name[12]; int mark; };\n"
     "int byname(const void *a, const void *b) {\n  const struct student *x = *(const struct student * const *)a;\n"
     "  const struct student *y = *(const struct student * const *)b;\n  return strcmp(x->name, y->name);\n}\n"
     "int main(void) {\n  static struct student s[300];\n  static struct student *p[300];\n"
     "  for (int i = 0; i < 300; i++) { sprintf(s[i].name, \"n%03d\", (i * 37) % 300); p[i] = &s[i]; }\n"
     "  qsort(p, 300, sizeof p[0], byname);\n  printf(\"%s %s\\n\", p[0]->name, p[299]->name);\n  p[150] = 0;\n"
     "  qsort(p, 300, sizeof p[0], byname);\n  printf(\"not reached\\n\");\n  return 0;\n}\n",
     "->name ne désigne aucun objet  Fichier:case.c Ligne:8", 1},
    {"comparator_library_value_null",
     "#include <stdio.h>\n#include <stdlib.h>\nint calls = 0;\nint byabs(const void *a, const void *b) {\n"
     "  const int *x = *(int * const *)a, *y = *(int * const *)b;\n  calls++;\n  return abs(*x) - abs(*y);\n}\n"
     "int main(void) {\n  static int v[200];\n  static int *p[200];\n"
     "  for (int i = 0; i < 200; i++) { v[i] = (i * 53) % 200 - 100; p[i] = &v[i]; }\n"
     "  qsort(p, 200, sizeof p[0], byabs);\n  printf(\"%d %d %d\\n\", *p[0], *p[199], calls > 200);\n  p[120] = 0;\n"
     "  qsort(p, 200, sizeof p[0], byabs);\n  printf(\"not reached\\n\");\n  return 0;\n}\n",
     "Erreur: Mauvaise opération de pointeur Fichier:case.c Ligne:7", 1},
    {"comparator_exits",
     "#include <stdio.h>\n#include <stdlib.h>\nint calls = 0;\nint ascending(const void *a, const void *b) {\n"
     "  if (++calls == 500) { printf(\"leaving after %d\\n\", calls); exit(3); }\n"
     "  return *(const int *)a - *(const int *)b;\n}\nint main(void) {\n  static int v[400];\n"
     "  for (int i = 0; i < 400; i++) v[i] = (i * 97) % 400;\n  qsort(v, 400, sizeof v[0], ascending);\n"
     "  printf(\"not reached\\n\");\n  return 0;\n}\n",
     "", 3},
    {"loop_frees_twice",
     "#include <stdio.h>\n#include <stdlib.h>\nint main(void) {\n  long s = 0;\n  char *p = malloc(8);\n"
     "  for (int i = 0; i < 1000; i++) {\n    s += abs(i - 500);\n    if (i == 700) free(p);\n"
     "    if (i == 800) free(p);\n  }\n  printf(\"not reached %ld\\n\", s);\n  return 0;\n}\n",
     "Erreur: free() d'un bloc déjà libéré Fichier:case.c Ligne:9", 1},
    {"function_frees_twice",
     "#include <stdio.h>\n#include <stdlib.h>\nlong spread(int n) {\n  long s = 0;\n  char *p = malloc(8);\n"
     "  for (int i = 0; i < n; i++) {\n    s += abs(i - n / 2) + rand() % 3;\n    if (i == n - 10) free(p);\n"
     "    if (i == n - 5) free(p);\n  }\n  return s;\n}\nint main(void) {\n  srand(4);\n"
     "  printf(\"%ld\\n\", spread(100) > 0);\n  printf(\"not reached %ld\\n\", spread(50));\n  return 0;\n}\n",
     "Erreur: free() d'un bloc déjà libéré Fichier:case.c Ligne:9", 1},
    {"signal_raised_in_loop",
     "#include <stdio.h>\n#include <stdlib.h>\n#include <signal.h>\nint seen = 0;\n"
     "void onsig(int s) { seen++; printf(\"signal %d at %d\\n\", s, seen); signal(SIGUSR1, onsig); }\n"
     "int main(void) {\n  long s = 0;\n  signal(SIGUSR1, onsig);\n  for (int i = 0; i < 300; i++) {\n"
     "    s += abs(i - 150);\n    if (i % 100 == 50) raise(SIGUSR1);\n  }\n  printf(\"%ld %d\\n\", s, seen);\n"
     "  return 0;\n}\n",
     "", 0},
    {"comparator_sorts_inside",
     "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\nint depth = 0;\n"
     "int ascending(const void *a, const void *b) { return *(const int *)a - *(const int *)b; }\n"
     "int byrow(const void *a, const void *b) {\n  int x[4], y[4];\n  memcpy(x, a, sizeof x);\n"
     "  memcpy(y, b, sizeof y);\n  qsort(x, 4, sizeof x[0], ascending);\n  qsort(y, 4, sizeof y[0], ascending);\n"
     "  return (x[1] + x[2]) - (y[1] + y[2]) + abs(x[0]) * 0;\n}\nint main(void) {\n  static int rows[60][4];\n"
     "  for (int i = 0; i < 60; i++) for (int j = 0; j < 4; j++) rows[i][j] = (i * 31 + j * 17) % 23 - 11;\n"
     "  qsort(rows, 60, sizeof rows[0], byrow);\n"
     "  for (int i = 0; i < 60; i += 7) printf(\"%d,%d,%d,%d \", rows[i][0], rows[i][1], rows[i][2], rows[i][3]);\n"
     "  printf(\"\\n\");\n  int key[4] = {rows[30][0], rows[30][1], rows[30][2], rows[30][3]};\n"
     "  int (*hit)[4] = bsearch(key, rows, 60, sizeof rows[0], byrow);\n  printf(\"%d\\n\", hit != 0);\n"
     "  return 0;\n}\n",
     "", 0},
    // Sorts called from compiled loops (of main, of a function): the pass that ends the run
    // comes after many that sorted.
    {"sort_in_loop_comparator_null",
     "#include <stdio.h>\n#include <stdlib.h>\nint byval(const void *a, const void *b) {\n"
     "  return **(int * const *)a - **(int * const *)b;\n}\n"
     "int main(void) {\n  int v[50], *p[50];\n  long s = 0;\n  for (int k = 0; k < 40; k++) {\n"
     "    for (int i = 0; i < 50; i++) { v[i] = (i * 13 + k) % 50; p[i] = &v[i]; }\n    if (k == 30) p[7] = 0;\n"
     "    qsort(p, 50, sizeof p[0], byval);\n    s += *p[0] + *p[49] * k;\n  }\n  printf(\"%ld\\n\", s);\n  return 0;\n}\n",
     "Mauvaise opération de pointeur Fichier:case.c Ligne:4", 1},
    {"search_in_function_loop_exit",
     "#include <stdio.h>\n#include <stdlib.h>\nint seen = 0;\nint cmp(const void *a, const void *b) {\n"
     "  if (++seen == 500) { printf(\"%d\\n\", seen); exit(4); }\n  return *(const int *)a - *(const int *)b;\n}\n"
     "long probe(const int *t, int n, int r) {\n  long s = 0;\n  for (int k = 0; k < r; k++) {\n    int key = k % (2 * n);\n"
     "    const int *at = bsearch(&key, t, n, sizeof t[0], cmp);\n    s += at ? at - t : -1;\n  }\n  return s;\n}\n"
     "int main(void) {\n  int t[64];\n  for (int i = 0; i < 64; i++) t[i] = 2 * i;\n"
     "  printf(\"%ld\\n\", probe(t, 64, 10));\n  printf(\"%ld\\n\", probe(t, 64, 1000));\n  return 0;\n}\n",
     "", 4},
    {"sort_in_loop_library_comparison",
     "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n"
     "int main(void) {\n  char w[4][8] = {\"d\", \"b\", \"c\", \"a\"};\n  for (int k = 0; k < 3; k++) {\n"
     "    qsort(w, 4, sizeof w[0], strcmp);\n    printf(\"%s\\n\", w[0]);\n  }\n  return 0;\n}\n",
     "", 0},
};

class HostEntryCase : public ::testing::TestWithParam<HostEntry> {};

TEST_P(HostEntryCase, EndsAsInterpretedAtEveryLevel) {
  const Outcome interpreted = runAt(GetParam().source, "-O0");
  const std::string said = firstLine(interpreted.err), message = GetParam().message;
  EXPECT_TRUE(said.size() >= message.size() && said.compare(said.size() - message.size(), message.size(), message) == 0)
      << said;
  EXPECT_EQ(interpreted.code, GetParam().code);
  for (const char* level : {"-O3", "-O4", ""}) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r = runAt(GetParam().source, level);
    EXPECT_EQ(r.out, interpreted.out);
    EXPECT_EQ(r.err, interpreted.err);
    EXPECT_EQ(r.code, interpreted.code);
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, HostEntryCase, ::testing::ValuesIn(kHostEntries),
                         [](const ::testing::TestParamInfo<HostEntry>& info) { return info.param.name; });

}  // namespace
