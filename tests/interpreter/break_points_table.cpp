// Break points at every optimisation level: where the debugger stops, told by the position
// lines and the values it prints. A function written on one line stops on its line, named
// or numbered; a break point placed at the prompt while a loop runs as compiled (or native)
// code stops the loop's next pass; one cleared again lets the run go on to its end.

#include <gtest/gtest.h>

#include "case_runner.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

const char* const kLevels[] = {"-O0", "-O3", "-O4", ""};

struct BreakCase {
  const char* name;
  const char* source;
  const char* options;  // before the level and the script, blank-separated
  const char* input;    // debugger commands
  // What standard output (with standard error merged) holds, in this order: the position
  // line of a stop ("@N": line N) or a text.
  std::vector<std::string> expected;
};

const char* const kOneLine =
    "#include <stdio.h>\n"
    "int sq(int x) { return x * x; }\n"
    "int cube(int x) {\n"
    "  return x * sq(x);\n"
    "}\n"
    "int main() {\n"
    "  int a, b;\n"
    "  a = sq(3);\n"
    "  b = cube(2);\n"
    "  printf(\"%d %d\\n\", a, b);\n"
    "  return 0;\n"
    "}\n";

// A function called once, whose loop runs compiled (from -O4 as native code of the whole
// function) while a break point is placed at the prompt.
const char* const kLoops =
    "#include <stdio.h>\n"
    "int g(int i) {\n"
    "  return i;\n"
    "}\n"
    "int work(int n) {\n"
    "  int s = 0, i, j;\n"
    "  for (i = 0; i < 3; i++) {\n"
    "    for (j = 0; j < n; j++) {\n"
    "      s = s + j;\n"
    "      if (i == 0 && j == 500) g(j);\n"
    "    }\n"
    "  }\n"
    "  return s;\n"
    "}\n"
    "int main() {\n"
    "  int t = 0, k, m;\n"
    "  for (k = 0; k < 2; k++) {\n"
    "    for (m = 0; m < 1000; m++) {\n"
    "      t = t + m;\n"
    "      if (k == 0 && m == 500) g(m);\n"
    "    }\n"
    "  }\n"
    "  printf(\"%d %d\\n\", work(1000), t);\n"
    "  return 0;\n"
    "}\n";

// The break point is placed while the levels of a recursion wait in the loop.
const char* const kRecursion =
    "#include <stdio.h>\n"
    "int g(int i) {\n"
    "  return i;\n"
    "}\n"
    "int walk(int n) {\n"
    "  int s = 0, i;\n"
    "  for (i = 0; i < 2; i++) {\n"
    "    s = s + i;\n"
    "    if (n == 2 && i == 0) g(n);\n"
    "    if (n > 0 && i == 1) s = s + walk(n - 1);\n"
    "  }\n"
    "  return s;\n"
    "}\n"
    "int main() {\n"
    "  printf(\"%d\\n\", walk(3));\n"
    "  return 0;\n"
    "}\n";

// f runs whole as compiled code during the first loop; the break point placed after it
// stops its calls from the second.
const char* const kCalledFromLoop =
    "int s;\n"
    "int f(int x) {\n"
    "  s = s + x;\n"
    "  return s;\n"
    "}\n"
    "int main() {\n"
    "  int i;\n"
    "  for (i = 0; i < 100; i++) f(i);\n"
    "  s = 7;\n"
    "  for (i = 0; i < 100; i++) f(i);\n"
    "  printf(\"%d\\n\", s);\n"
    "  return 0;\n"
    "}\n";

// A loop whose body holds a branch taken on one pass only.
const char* const kLoopBody =
    "#include <stdio.h>\n"
    "int main() {\n"
    "  int i, s = 0;\n"
    "  for (i = 0; i < 3; i++) {\n"
    "    s = s + i;\n"
    "    if (i == 1)\n"
    "      s = s * 10;\n"
    "  }\n"
    "  printf(\"%d\\n\", s);\n"
    "  return 0;\n"
    "}\n";

// A comparison of qsort that calls g on one comparison: a break point placed while g is
// stopped in the middle of the sort stops the comparisons after it.
const char* const kComparator =
    "#include <stdio.h>\n"
    "#include <stdlib.h>\n"
    "int g(int i) {\n"
    "  return i;\n"
    "}\n"
    "int calls = 0;\n"
    "int ascending(const void *a, const void *b) {\n"
    "  calls++;\n"
    "  if (calls == 50) g(calls);\n"
    "  return *(const int *)a - *(const int *)b;\n"
    "}\n"
    "int main() {\n"
    "  int v[100], i;\n"
    "  for (i = 0; i < 100; i++) v[i] = (i * 37) % 100;\n"
    "  qsort(v, 100, sizeof v[0], ascending);\n"
    "  printf(\"%d %d %d\\n\", v[0], v[99], calls > 99);\n"
    "  return 0;\n"
    "}\n";

// A loop that waits on its condition with an empty body, as a program waits for a button;
// it gives up by itself after many passes, so that a step that would run it whole ends.
const char* const kWaitingLoop =
    "#include <stdio.h>\n"
    "int v = 1, k = 0;\n"
    "int main() {\n"
    "  while (v && ++k < 100000)\n"
    "    ;\n"
    "  printf(\"%d\\n\", k);\n"
    "  return 0;\n"
    "}\n";

const BreakCase kCases[] = {
    {"one_line_by_name", kOneLine, "-S", "b sq\nc\np x\nc\np x\nc\n",
     {"Point d'arret ligne 2", "@2", "(int)3", "@2", "(int)2", "9 8"}},
    {"one_line_by_line", kOneLine, "-S", "b 2\nc\np x\nc\np x\nc\n", {"@2", "(int)3", "@2", "(int)2", "9 8"}},
    {"one_line_by_option", kOneLine, "-b 2", "p x\nc\np x\nc\n", {"(int)3", "@2", "(int)2", "9 8"}},
    {"one_line_run_to", kOneLine, "-S", "c sq\np x\nc\n", {"@2", "(int)3", "9 8"}},
    // The header line of a function written on several lines stops at its first statement,
    // and so does a break point given by its name.
    {"header_line", kOneLine, "-S", "b 3\nc\np x\ndb 3\nc\n", {"@4", "(int)2", "9 8"}},
    {"several_lines_by_name", kOneLine, "-S", "b cube\nc\np x\nc\n",
     {"Point d'arret ligne 4", "@4", "(int)2", "9 8"}},
    {"one_line_step_in_and_over", kOneLine, "-S", "s\np x\ns\nS\np a\nc\n",
     {"@2", "(int)3", "@9", "(int)9", "9 8"}},
    {"main_inner_loop", kLoops, "-S", "b 3\nc\nb 19\nc\np k\np m\ndb 19\ndb 3\nc\n",
     {"@19", "(int)0", "(int)501", "1498500 999000"}},
    // Placed, stepped over and into, then cleared: the run ends as without the debugger.
    {"function_inner_loop", kLoops, "-S", "b 3\nc\nc\nb 9\nc\np i\np j\nS\np j\ns\np j\nc\np j\ndb 9\ndb 3\nc\n",
     {"@9", "(int)0", "(int)501", "@10", "(int)501", "@9", "(int)502", "@9", "(int)503", "1498500 999000"}},
    // "i" skips the statement it stops before, in a function running as compiled code too.
    {"skip_statement", kLoops, "-S", "b 3\nc\nc\nb 9\nc\np j\ni\np s\ndb 9\ndb 3\nc\n",
     {"@9", "(int)501", "@9", "(int)125250", "1497999 999000"}},
    {"recursion", kRecursion, "-S", "b 3\nc\ndb 3\nb 8\nc\np n\np i\nc\np n\np i\ndb 8\nc\n",
     {"@8", "(int)2", "(int)1", "@8", "(int)1", "(int)0", "4\n"}},
    // Once per pass and not again when the body is passed over at the loop's end (a stop
    // there would take the last "c" and the run would quit before printing).
    {"loop_body_each_pass", kLoopBody, "-S", "b 5\nc\np i\nc\np i\nc\np i\nc\n",
     {"@5", "(int)0", "@5", "(int)1", "@5", "(int)2", "12\n"}},
    // The branch passed over on the first pass keeps the stop for the pass that runs it.
    {"run_to_line_in_branch", kLoopBody, "-S", "c 7\np i\nc\n", {"@7", "(int)1", "12\n"}},
    // A break condition is an expression: blanks around its operator, whose ">" redirects nothing.
    {"condition_with_blanks", kLoopBody, "-b 5", "a i > 1\nc\np i\nc\n",
     {"Break seulement si (i > 1) est vrai", "@5", "(int)2", "12\n"}},
    {"whole_function_called_from_loop", kCalledFromLoop, "-S", "c 9\nb 3\nc\np x\np s\ndb 3\nc\n",
     {"@3", "(int)0", "(int)7", "4957"}},
    // Each pass of a waiting loop is a step that gives the prompt back, stepping into or
    // over; once the condition changes the step goes on past the loop.
    {"waiting_loop_step_into", kWaitingLoop, "-S", "s\np k\ns\np k\n{v=0;}\ns\np k\nc\n",
     {"@5", "(int)1", "@5", "(int)2", "@6", "(int)2", "2\n"}},
    {"waiting_loop_step_over", kWaitingLoop, "-S", "S\np k\nS\np k\n{v=0;}\nS\nc\n",
     {"@5", "(int)1", "@5", "(int)2", "@6", "2\n"}},
    {"comparator_during_sort", kComparator, "-S", "b 4\nc\ndb 4\nb 8\nc\np calls\nc\np calls\ndb 8\nc\n",
     {"@4", "@8", "(int)50", "@8", "(int)51", "0 99 1"}},
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

// The position line of a stop at line n.
std::string stopAt(int n) { return std::string("\xff") + "Fichier:case.c Ligne:" + std::to_string(n) + " \n"; }

std::vector<std::string> words(const char* text) {
  std::vector<std::string> out;
  std::string w;
  for (const char* p = text;; ++p) {
    if (*p == ' ' || *p == 0) {
      if (!w.empty()) out.push_back(w);
      w.clear();
      if (!*p) break;
    } else {
      w.push_back(*p);
    }
  }
  return out;
}

class BreakPoints : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakPoints, StopWhereAskedAtEveryLevel) {
  const BreakCase& c = GetParam();
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    std::vector<std::string> options = words(c.options);
    if (*level) options.insert(options.begin(), level);
    const case_runner::Outcome r = case_runner::runWith(c.source, options, "case.c", std::string(c.input) + "q\n");
    const std::string all = r.out + r.err;
    size_t at = 0;
    for (const std::string& e : c.expected) {
      const std::string want = e[0] == '@' ? stopAt(std::stoi(e.substr(1))) : e;
      const size_t found = r.out.find(want, at);
      ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << want << "\n--- out:\n"
                                          << r.out << "\n--- err:\n" << r.err;
      at = found + want.size();
    }
    EXPECT_EQ(r.code, 0) << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BreakPoints, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
