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

const BreakCase kCases[] = {
    {"one_line_by_name", kOneLine, "-S", "b sq\nc\np x\nc\np x\nc\n",
     {"Point d'arret ligne 2", "@2", "(int)3", "@2", "(int)2", "9 8"}},
    {"one_line_by_line", kOneLine, "-S", "b 2\nc\np x\nc\np x\nc\n", {"@2", "(int)3", "@2", "(int)2", "9 8"}},
    {"one_line_by_option", kOneLine, "-b 2", "p x\nc\np x\nc\n", {"(int)3", "@2", "(int)2", "9 8"}},
    {"one_line_run_to", kOneLine, "-S", "c sq\np x\nc\n", {"@2", "(int)3", "9 8"}},
    // The header line of a function written on several lines stops at its first statement.
    {"header_line", kOneLine, "-S", "b 3\nc\np x\ndb 3\nc\n", {"@4", "(int)2", "9 8"}},
    {"one_line_step_in_and_over", kOneLine, "-S", "s\np x\ns\nS\np a\nc\n",
     {"@2", "(int)3", "@9", "(int)9", "9 8"}},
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
