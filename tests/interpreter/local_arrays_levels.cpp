// Local arrays sized when their declaration runs ("double v[n]", "int dp[n + 1][m + 1]") and
// local arrays too large for a compiled function's frame, run at every optimisation level:
// each program prints what the system's compiler made of it, its functions compile whole,
// and each fault the arrays allow (an index out of bounds, a size out of range, a pointer
// kept after the array's block was left by each jump, recursion past the depth limit) is
// reported as the interpreter reports it.

#include <gtest/gtest.h>

#include "case_runner.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using case_runner::Outcome;
using case_runner::runWith;

// The empty string stands for a run with no level option at all, which runAt turns into an empty
// option list. It is kept last, so a mismatch at an explicit level is reported before one at the
// default.
const char* const kLevels[] = {"-O0", "-O1", "-O3", "-O4", ""};

// Runs one program at one entry of kLevels. The test on the first character keeps "" from reaching
// the interpreter as an empty argument: "-O3" gives a list of one option, "" gives a list of none.
// level must not be null, since it is dereferenced.
Outcome runAt(const std::string& source, const char* level) {
  return runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{});
}

// One correct program and what is expected of it. The entries are filled by position, so a new
// member must be added in the same place in the entries of kPrograms.
struct Program {
  // Also the suffix of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, or GoogleTest refuses the suite.
  const char* name;
  const char* source;
  const char* out;  // what the compiled program prints
  // Names as the source spells them, without parentheses, since they are searched for inside the
  // verbose messages. main is in none of the lists.
  std::vector<std::string> functions;  // each compiles whole
};
// GoogleTest finds this by the type's namespace, so it must stay in the same namespace as Program.
// Without it a failing parameter would be shown as raw bytes instead of its name.
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

// The expected texts mix sizes with values, so a wrong sizeof shows up as well as a wrong element;
// they rest on an int of 4 bytes and a long of 8. In the first program, passes(6) adds 5, 17, 23
// and 29 for k = 1, 3, 4 and 5 (k = 2 is skipped by continue), which makes 74; the second loop
// adds 1 and 2 before the goto, and the last array adds 7, giving 84. passes(7) and passes(8)
// print the same because the break at k = 5 comes first. In the second, grid(100) is 328350 for
// the squares, 360000 for the table and 1200 for a row: 689550.
const Program kPrograms[] = {
    // Vectors, texts and tables sized by their arguments; sizeof of them and of their
    // rows; a row handed to a function; arrays of a loop's body left by continue, break,
    // goto and return.
    {"variable_length_forms", R"(#include <stdio.h>
#include <string.h>

/* Sum of a vector of doubles kept in a variable-length array. */
double mean(int n) {
  double v[n];
  int i;
  double s = 0;
  for (i = 0; i < n; i++) v[i] = i * 0.5;
  for (i = 0; i < n; i++) s += v[i];
  return s / n;
}

/* A string copied into a buffer sized from its length. */
int shout(const char *w) {
  int len = strlen(w);
  char buf[len + 1];
  int i;
  for (i = 0; i <= len; i++) buf[i] = w[i] >= 'a' && w[i] <= 'z' ? w[i] - 32 : w[i];
  printf("%s %d\n", buf, (int)sizeof buf);
  return len;
}

/* Fills a row given as a pointer: the callee's accesses are checked against the box. */
void fill(int *row, int m, int k) {
  int j;
  for (j = 0; j < m; j++) row[j] = k * 100 + j;
}

/* A table whose rows and columns come from the arguments. */
long table(int n, int m) {
  int t[n][m];
  int i, j;
  long s = 0;
  for (i = 0; i < n; i++) fill(t[i], m, i);
  for (i = 0; i < n; i++)
    for (j = 0; j < m; j++) s += t[i][j] * (j + 1);
  printf("table %d %d %d\n", (int)sizeof t, (int)sizeof t[0], (int)sizeof t[0][0]);
  return s;
}

/* A loop whose body declares a new array on each pass, leaving it by break, continue,
   goto and return. */
int passes(int n) {
  int k, total = 0;
  for (k = 1; k <= n; k++) {
    int w[k];
    int i;
    for (i = 0; i < k; i++) w[i] = k + i;
    if (k == 2) continue;
    total += w[k - 1] + (int)sizeof w;
    if (k == 5) break;
  }
  for (k = 1; k < 10; k++) {
    short s[k + 2];
    s[k + 1] = k;
    if (k == 3) goto out;
    total += s[k + 1];
  }
out:
  while (1) {
    long q[n];
    q[n - 1] = 7;
    return total + (int)q[n - 1];
  }
}

int main(void) {
  int r;
  printf("%.2f %.2f\n", mean(4), mean(11));
  printf("%d\n", shout("bonjour") + shout("a"));
  printf("%ld\n", table(3, 4));
  printf("%ld\n", table(5, 2));
  for (r = 0; r < 3; r++) printf("%d\n", passes(6 + r));
  return 0;
}
)",
     R"(0.75 2.50
BONJOUR 8
A 2
8
table 48 16 4
3060
table 40 8 4
3010
84
84
84
)",
     {"mean", "shout", "fill", "table", "passes"}},
    // Arrays too large for the frame: two dimensions, zeroed again on each pass of a loop,
    // of structures handed to a function, with initial values, in recursion.
    {"large_forms", R"(#include <stdio.h>
#include <string.h>
struct pt { int x, y; };
long grid(int n) {
  int g[300][300];
  int i, j;
  long s = 0;
  for (i = 0; i < n; i++)
    for (j = 0; j < n; j++) g[i][j] = i * j;
  for (i = 0; i < n; i++) s += g[i][i % n];
  return s + (long)sizeof g + (long)sizeof g[0];
}
int passes(void) {
  int k, s = 0;
  for (k = 0; k < 3; k++) {
    char buf[300000];
    int i;
    buf[k * 1000 + 10] = 0;
    for (i = 0; i < 10; i++) buf[k * 1000 + i] = 'a' + k;
    s += strlen(buf + k * 1000);
  }
  return s;
}
void mark(struct pt *p, int n) { int i; for (i = 0; i < n; i++) { p[i].x = i; p[i].y = -i / 2; } }
int structs(void) {
  struct pt t[40000];
  long s = 0;
  int i;
  mark(t, 4000);
  for (i = 0; i < 4000; i++) s += t[i].x + t[i].y;
  return (int)(s % 100000);
}
int inits(void) {
  int t[70000] = {5, 6, 7};
  return t[0] + t[1] + t[2] + t[3] + t[69999];
}
int depth(int d) {
  double t[40000];
  int r;
  t[d] = d;
  if (d == 0) return 0;
  r = depth(d - 1);
  return r + (int)t[d];
}
int main(void) {
  printf("%ld\n", grid(100));
  printf("%ld\n", grid(10));
  printf("%d\n", passes());
  printf("%d\n", structs());
  printf("%d %d\n", inits(), inits());
  printf("%d\n", depth(10));
  return 0;
}
)",
     R"(689550
361485
30
0
18 18
55
)",
     {"grid", "passes", "mark", "structs", "inits", "depth"}},
    // Variable-length arrays of structures, of pointers to texts, in a case of a switch
    // left by break, sized by an unsigned expression.
    {"variable_length_element_kinds", R"(#include <stdio.h>
#include <string.h>
struct pt { int x, y; };
int back(int n) {
  int round = 0, s = 0;
again:
  {
  }
  int v[n + round];
  v[n + round - 1] = round;
  s += v[n + round - 1] + (int)sizeof v;
  if (++round < 3) goto again;
  return s;
}
int pts(int n) {
  struct pt p[n];
  int i, s = 0;
  for (i = 0; i < n; i++) { p[i].x = i; p[i].y = 2 * i; }
  for (i = 0; i < n; i++) s += p[i].x * p[i].y;
  return s + (int)sizeof p;
}
int words(int n) {
  const char *w[n];
  int i, s = 0;
  for (i = 0; i < n; i++) w[i] = i % 2 ? "ab" : "xyz";
  for (i = 0; i < n; i++) s += strlen(w[i]);
  return s + (int)(sizeof w / sizeof w[0]);
}
int sw(int k, int n) {
  int s = 0;
  switch (k) {
    case 1: {
      int a[n];
      a[n - 1] = 5;
      s = a[n - 1];
      break;
    }
    default:
      s = -1;
  }
  return s;
}
unsigned us(unsigned n) { char c[n * 2]; c[2 * n - 1] = 3; return sizeof c + c[2 * n - 1]; }
int main(void) {
  printf("%d %d %d %d %u\n", pts(5), words(7), sw(1, 3), sw(2, 3), us(4));
  return 0;
}
)",
     "100 25 5 -1 11\n",
     {"pts", "words", "sw", "us"}},
    // Elements of an array kept in a box (its address taken) stepped inside conditions and
    // expressions: each step stores into the element it read.
    {"boxed_elements_stepped", R"(#include <stdio.h>
int f(void) {
  int c[4];
  int *p = c;
  int n = 0;
  c[0] = 2; c[1] = 0; c[2] = 1; c[3] = 3;
  while (c[0]-- > 0) n++;
  printf("n=%d c0=%d\n", n, c[0]);
  n = 0;
  while (c[3]-- > 0) n += 10;
  printf("n=%d c3=%d %d\n", n, c[3], p[1]);
  n = c[2]--;
  printf("n=%d c2=%d\n", n, c[2]);
  return n;
}
int main(void) { f(); f(); return 0; }
)",
     "n=2 c0=-1\nn=30 c3=-1 0\nn=1 c2=0\nn=2 c0=-1\nn=30 c3=-1 0\nn=1 c2=0\n",
     {"f"}},
};

// Empty because nothing is shared between programs; it only ties the parameter type to the tests.
// A program is one test, with the levels looped over inside it.
class LocalArrayProgram : public ::testing::TestWithParam<Program> {};

// Works in two stages: the program's behaviour is compared at each level, then a separate verbose
// run shows that its functions were really compiled. The first stage alone could not tell, since a
// function left to the interpreter would print the same text. The checks are EXPECT, not ASSERT,
// so a failure at one level still lets the others run.
TEST_P(LocalArrayProgram, PrintsWhatTheCompiledProgramPrintsAtEveryLevel) {
  const Program& p = GetParam();
  for (const char* level : kLevels) {
    const Outcome r = runAt(p.source, level);
    // Set after the run because it quotes the run's errors. It lasts until the end of this pass,
    // so it labels the three checks below; the quotes keep the empty level visible as ''.
    SCOPED_TRACE(std::string("level '") + level + "'\n" + r.err);
    EXPECT_EQ(r.out, p.out);
    // Exact emptiness is wanted: even a warning that leaves the output right fails the test.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
  // No level is given here, so the messages describe what the default level compiles. The output
  // and exit code of this run are not compared again.
  const Outcome v = runWith(p.source, {"-v"});
  // Searches the whole text, so a failed compilation counts even for a function that the entry
  // does not list, such as main.
  EXPECT_EQ(v.err.find("en erreur"), std::string::npos) << v.err;
  // The words around the name matter: the last program's function is called f, a letter found in
  // almost any message, so only the full sentence proves that it was compiled.
  for (const std::string& f : p.functions)
    EXPECT_NE(v.err.find("Compilation de " + f + " effectuée"), std::string::npos) << f << "\n" << v.err;
}

// The lambda replaces GoogleTest's default numbering, so a test ends in "/large_forms" rather than
// "/1" and keeps its name when entries are added or moved.
INSTANTIATE_TEST_SUITE_P(Programs, LocalArrayProgram, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& i) { return std::string(i.param.name); });

// One program that must stop on a fault. Unlike Program it lists no functions, so its test can
// only check that no compilation failed.
struct Fault {
  const char* name;
  const char* source;
  // What was printed before the fault; empty when the very first call faults.
  const char* out;
  // The whole of standard error, final newline included, since it is compared for equality.
  const char* err;
};
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

// Several entries make a valid call first, so the same function is seen to work before it faults:
// f(4, 3) prints 3, then f(4, 4) is refused. The sizes in the messages tell which array was kept.
// In kept_past_break, n = 2 and the loop leaves at k = 2, so v has 4 ints, 16 bytes; in
// kept_past_goto it leaves at k = 1, so 3 ints, 12 bytes. In too_many_elements, 70000 * 70000 is
// 4900000000, more than 32 bits can count. In the recursions, rec(50) sums d % 3 for d from 1 to
// 50: 16 groups of 3, then 1 and 2, which is 51.
const Fault kFaults[] = {
    {"index_past_the_end", R"(#include <stdio.h>
int f(int n, int i) { int v[n]; int k; for (k = 0; k < n; k++) v[k] = k; return v[i]; }
int main(void) { printf("%d\n", f(4, 3)); printf("%d\n", f(4, 4)); return 0; }
)",
     "3\n", "Erreur: L'index sort du tableau v[i] -> [4]  autorisé jusqu'à v[3] Fichier:case.c Ligne:2\n"},
    {"negative_index_written", R"(#include <stdio.h>
int f(int n, int i) { double v[n]; v[i] = 1.5; return (int)v[0]; }
int main(void) { printf("%d\n", f(4, 0)); printf("%d\n", f(4, -1)); return 0; }
)",
     "1\n", "Erreur: L'index sort du tableau v [i] -> [-1]  autorisé jusqu'à v[3] Fichier:case.c Ligne:2\n"},
    {"inner_index_past_its_row", R"(#include <stdio.h>
int f(int n, int m) { int t[n][m]; int i, j, s = 0; for (i = 0; i < n; i++) for (j = 0; j <= m; j++) t[i][j] = i + j; return s; }
int main(void) { printf("%d\n", f(3, 2)); return 0; }
)",
     "", "Erreur: L'index sort du tableau t [i][j] -> [2]  autorisé jusqu'à t[2][1] Fichier:case.c Ligne:2\n"},
    {"callee_writes_past_the_array", R"(#include <stdio.h>
void fill(char *p, int n) { int k; for (k = 0; k < n; k++) p[k] = 'a'; }
int f(int n) { char b[n]; fill(b, n); fill(b, n + 1); return b[0]; }
int main(void) { printf("%d\n", f(5)); return 0; }
)",
     "", "Erreur: accès hors de l'objet : écriture de 1 octet à la position 5 d'une variable de 5 octets Fichier:case.c Ligne:2\n"},
    {"kept_past_its_block", R"(#include <stdio.h>
int *keep;
int f(int n) { int s = 0; { int v[n]; v[0] = 4; keep = v; s = *keep; } return s + *keep; }
int main(void) { printf("%d\n", f(3)); return 0; }
)",
     "", "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 12 octets Fichier:case.c Ligne:3\n"},
    {"kept_past_a_loop_pass", R"(#include <stdio.h>
int f(int n) { int *p = 0; int k, s = 0; for (k = 1; k < n; k++) { int v[k]; v[k - 1] = k; if (p) s += *p; p = v; } return s; }
int main(void) { printf("%d\n", f(4)); return 0; }
)",
     "", "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 4 octets Fichier:case.c Ligne:2\n"},
    {"kept_past_break", R"(#include <stdio.h>
int *keep;
int f(int n) { int k; for (k = 0; k < 5; k++) { double d[n]; int v[n + k]; d[0] = k; v[0] = (int)d[0]; keep = v; if (k == 2) break; } return *keep; }
int main(void) { printf("%d\n", f(2)); return 0; }
)",
     "", "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 16 octets Fichier:case.c Ligne:3\n"},
    {"kept_past_goto", R"(#include <stdio.h>
int *keep;
int f(int n) { int k; for (k = 0; k < 3; k++) { int v[n + k]; v[n + k - 1] = k; keep = v; if (k == 1) goto done; } done: return *keep; }
int main(void) { printf("%d\n", f(2)); return 0; }
)",
     "", "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 12 octets Fichier:case.c Ligne:3\n"},
    {"kept_past_return", R"(#include <stdio.h>
int *g(int n) { int v[n]; v[0] = 9; return v; }
int main(void) { int *p = g(3); printf("%d\n", p[0]); return 0; }
)",
     "", "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 12 octets Fichier:case.c Ligne:3\n"},
    {"negative_size", R"(#include <stdio.h>
int f(int n){ int k = n * 3; int a[n]; a[0]=k; return (int)sizeof a; }
int main(void){ printf("%d\n", f(-2)); return 0; }
)",
     "", "Erreur: Dimension de tableau incorrecte a[-2] Fichier:case.c Ligne:2\n"},
    {"zero_size", R"(#include <stdio.h>
int f(int n, int m) { long t[n][m]; t[0][0] = 1; return (int)sizeof t; }
int main(void) { printf("%d\n", f(2, 3)); printf("%d\n", f(2, 0)); return 0; }
)",
     "48\n", "Erreur: Dimension de tableau incorrecte t[0] Fichier:case.c Ligne:2\n"},
    {"too_many_elements", R"(#include <stdio.h>
int f(int n) { char v[n][n]; v[0][0] = 1; return v[0][0]; }
int main(void) { printf("%d\n", f(3)); printf("%d\n", f(70000)); return 0; }
)",
     "1\n", "Limitation: Tableau v trop grand Fichier:case.c Ligne:2\n"},
    {"large_array_in_deep_recursion", R"(#include <stdio.h>
int rec(int d) { int t[70000]; int r; t[d % 70000] = d; if (d == 0) return 0; r = rec(d - 1); return r + t[d % 70000] % 3; }
int main(void) { printf("%d\n", rec(50)); printf("%d\n", rec(100000)); return 0; }
)",
     "51\n", "Erreur: La profondeur de pile dépasse 128 Fichier:case.c Ligne:2\n"},
    {"variable_array_in_deep_recursion", R"(#include <stdio.h>
int rec(int d, int n) { int v[n]; int r; v[d % n] = d; if (d == 0) return 0; r = rec(d - 1, n); return r + v[d % n] % 3; }
int main(void) { printf("%d\n", rec(50, 1000)); printf("%d\n", rec(100000, 1000)); return 0; }
)",
     "51\n", "Erreur: La profondeur de pile dépasse 128 Fichier:case.c Ligne:2\n"},
};

class LocalArrayFault : public ::testing::TestWithParam<Fault> {};

// The same expected text serves at every level, -O0 included, so compiled code has to match the
// interpreter's wording, position and line to the byte.
TEST_P(LocalArrayFault, IsReportedAsTheInterpreterReportsItAtEveryLevel) {
  const Fault& f = GetParam();
  for (const char* level : kLevels) {
    const Outcome r = runAt(f.source, level);
    // The errors are left out of this trace because the comparison of r.err prints them itself
    // when they differ.
    SCOPED_TRACE(std::string("level '") + level + "'");
    // Checks that text printed before the fault is not lost when the program stops early, and that
    // nothing is printed after it.
    EXPECT_EQ(r.out, f.out);
    EXPECT_EQ(r.err, f.err);
    EXPECT_EQ(r.code, 1);
  }
  // The function holding the array compiles: the report comes from compiled code.
  const Outcome v = runWith(f.source, {"-v"});
  // The program faults in this run too, but that does not trip the search: the expected reports
  // start with "Erreur:" or "Limitation:" and none contains "en erreur".
  EXPECT_EQ(v.err.find("en erreur"), std::string::npos) << v.err;
}

// The fault's name ends the test's name, so one fault can be run alone with a filter such as
// "*zero_size".
INSTANTIATE_TEST_SUITE_P(Faults, LocalArrayFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& i) { return std::string(i.param.name); });

}  // namespace
