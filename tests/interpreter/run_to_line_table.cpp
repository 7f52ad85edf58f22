// Running on to a line ("c LINE") at every optimisation level: the run stops the first time
// it reaches the line, also when the line lies in a loop that runs as compiled code or in a
// function compiled whole, and the values seen there are those of that first pass.

#include <gtest/gtest.h>

#include "case_runner.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

const char* const kLevels[] = {"-O0", "-O1", "-O3", "-O4", ""};

const char* const kLoops =
    "#include <stdio.h>\n"
    "int work(int n) {\n"
    "  int s = 0, i;\n"
    "  for (i = 0; i < n; i++) {\n"
    "    s = s + i;\n"
    "  }\n"
    "  return s;\n"
    "}\n"
    "int g(int i) {\n"
    "  return i;\n"
    "}\n"
    "int main() {\n"
    "  int t = 0, k;\n"
    "  for (k = 0; k < 1000; k++) {\n"
    "    t = t + k;\n"
    "    if (k == 500) g(k);\n"
    "  }\n"
    "  printf(\"%d %d\\n\", work(1000), t);\n"
    "  return 0;\n"
    "}\n";

// The call comes first in each loop's body: a run to a line given while the call is
// stopped meets that line later in the same pass, still in the compiled loop (or function).
const char* const kCallFirst =
    "#include <stdio.h>\n"
    "int g(int i) {\n"
    "  return i;\n"
    "}\n"
    "int work(int n) {\n"
    "  int s = 0, i;\n"
    "  for (i = 0; i < n; i++) {\n"
    "    if (i == 500) g(i);\n"
    "    s = s + i;\n"
    "  }\n"
    "  return s;\n"
    "}\n"
    "int main() {\n"
    "  int t = 0, k;\n"
    "  for (k = 0; k < 1000; k++) {\n"
    "    if (k == 500) g(k);\n"
    "    t = t + k;\n"
    "  }\n"
    "  printf(\"%d %d\\n\", work(1000), t);\n"
    "  return 0;\n"
    "}\n";

struct RunToCase {
  const char* name;
  const char* source;
  const char* input;  // debugger commands after the stop at the first statement
  // What the merged output holds, in this order: a stop's position line ("@N": line N) or a text.
  std::vector<std::string> expected;
};

const RunToCase kCases[] = {
    // A loop of main, compiled from -O1 on.
    {"loop_body", kLoops, "c 15\np k\np t\nc\n", {"@15", "(int)0", "(int)0", "499500 499500"}},
    // A loop of a called function (the whole function compiled from -O4 on).
    {"called_function_loop", kLoops, "c 5\np i\np s\nc\n", {"@5", "(int)0", "(int)0", "499500 499500"}},
    // The line after a loop: the loop runs to its end first.
    {"after_loop", kLoops, "c 18\np k\np t\nc\n", {"@18", "(int)1000", "(int)499500", "499500 499500"}},
    // Given while the loop already runs as compiled code (stopped in a function it calls):
    // the loop's next pass stops.
    {"loop_already_running", kLoops, "b 10\nc\ndb 10\nc 15\np k\nc\n", {"@10", "@15", "(int)501", "499500 499500"}},
    // Given while the call is stopped, the line comes later in the same pass: it stops there,
    // once (the last "c" runs to the end).
    {"later_in_the_same_pass", kCallFirst, "b 3\nc\ndb 3\nc 17\np k\np t\nc\n",
     {"@3", "@17", "(int)500", "(int)124750", "499500 499500"}},
    {"later_in_the_same_pass_of_a_called_function", kCallFirst, "b 3\nc\nc\ndb 3\nc 9\np i\np s\nc\n",
     {"@3", "@3", "@9", "(int)500", "(int)124750", "499500 499500"}},
};

void PrintTo(const RunToCase& c, std::ostream* os) { *os << c.name; }

std::string stopAt(int n) { return std::string("\xff") + "Fichier:case.c Ligne:" + std::to_string(n) + " \n"; }

class RunToLine : public ::testing::TestWithParam<RunToCase> {};

TEST_P(RunToLine, StopsAtTheLineAtEveryLevel) {
  const RunToCase& c = GetParam();
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    std::vector<std::string> options{"-S"};
    if (*level) options.insert(options.begin(), level);
    const case_runner::Outcome r = case_runner::runWith(c.source, options, "case.c", std::string(c.input) + "q\n");
    size_t at = 0;
    for (const std::string& e : c.expected) {
      const std::string want = e[0] == '@' ? stopAt(std::stoi(e.substr(1))) : e;
      const size_t found = r.out.find(want, at);
      ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << want << "\n--- out:\n"
                                          << r.out << "\n--- err:\n" << r.err;
      at = found + want.size();
    }
    EXPECT_EQ(r.code, 0) << r.out << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunToLine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
