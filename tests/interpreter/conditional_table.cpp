// The conditional operator against the system's C compiler: a generated program takes every
// pair of arithmetic operand types, each operand written in every form (a variable, a literal,
// an array element, a member, a dereferenced pointer, a call, a shift, a cast, a logical
// operation, a sum, a comparison), and prints for both values of the condition the value ?:
// gives, its size and whether its type is signed. The compiler's output is the reference; the interpreter must
// print the same lines at the default level, at -O3 and at -O0.

#include <gtest/gtest.h>

#include "test_size.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Type {
  const char* name;
  bool floating;
  // Two values: the one of the arm before ':' and the one after, chosen so that a wrong
  // conversion shows: negative values for signed types (an unsigned common type wraps them),
  // integers that a float cannot hold exactly, a float that a double shows as such.
  const char* first;
  const char* second;
  const char* suffix;  // of a literal; types below int have no literal and give an int one
};

const Type kTypes[] = {
    {"char", false, "-3", "100", ""},
    {"signed char", false, "-100", "99", ""},
    {"unsigned char", false, "200", "7", ""},
    {"short", false, "-30000", "1234", ""},
    {"unsigned short", false, "60000", "3", ""},
    {"int", false, "-2147483647", "123456789", ""},
    {"unsigned", false, "4000000001", "16777217", "U"},
    {"long", false, "-9007199254740993", "3000000001", "L"},
    {"unsigned long", false, "18446744073709551615", "9007199254740993", "UL"},
    {"long long", false, "-123456789012345", "77", "LL"},
    {"float", true, "0.1", "-2.5", "F"},
    {"double", true, "0.1", "-3.75", ""},
};
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];

const char* const kForms[] = {"var", "lit", "elem", "member", "deref", "call", "shift", "cast", "logic", "sum", "compare"};
constexpr int kFormCount = sizeof kForms / sizeof kForms[0];

// Forms whose value is an int whatever the operand's type.
bool intForm(int f) { return kForms[f] == std::string("logic") || kForms[f] == std::string("compare"); }

// A literal with its sign in parentheses.
std::string literal(const Type& t, const char* value) {
  std::string v = value;
  const bool negative = v[0] == '-';
  if (negative) v.erase(0, 1);
  v += t.suffix;
  return negative ? "(-" + v + ")" : v;
}

// The text of one arm: type index t, side 0 (before ':') or 1, form f; empty when the form
// does not exist for the type (no shift of a floating number).
std::string arm(int t, int side, int f) {
  const std::string n = std::to_string(t) + "_" + std::to_string(side);
  const std::string name = kForms[f];
  if (name == "var") return side ? "y" : "x";
  if (name == "lit") return literal(kTypes[t], side ? kTypes[t].second : kTypes[t].first);
  if (name == "elem") return "a" + n + "[1]";
  if (name == "member") return "s" + n + ".m";
  if (name == "deref") return "*p" + n;
  if (name == "call") return "f" + n + "()";
  // The shift count is a long: the result still has the promoted type of the left operand.
  if (name == "shift") return kTypes[t].floating ? "" : "(v" + n + (side ? " << nz)" : " >> nz)");
  if (name == "sum") return "(v" + n + " + nz)";
  if (name == "compare") return "(v" + n + " < nz)";
  if (name == "cast") return "(" + std::string(kTypes[t].name) + ")w" + n;
  return "(v" + n + " || nz)";
}

// The program of the pairs whose left type is one of kTypes[from, to).
std::string generate(int from, int to) {
  std::ostringstream s;
  s << "#include <stdio.h>\n\nlong nz = 0;\n";
  for (int t = 0; t < kTypeCount; ++t) {
    const Type& ty = kTypes[t];
    for (int side = 0; side < 2; ++side) {
      const std::string n = std::to_string(t) + "_" + std::to_string(side);
      const std::string v = literal(ty, side ? ty.second : ty.first);
      // The cast's operand: a wider integer, or a double for floating types.
      const char* wide = ty.floating ? "double" : ty.suffix[0] == 'U' || ty.name[0] == 'u' ? "unsigned long long" : "long long";
      s << ty.name << " v" << n << " = " << v << ";\n"
        << ty.name << " a" << n << "[3] = {0, " << v << ", 0};\n"
        << "struct { int pad; " << ty.name << " m; } s" << n << " = {1, " << v << "};\n"
        << ty.name << " *p" << n << " = &v" << n << ";\n"
        << ty.name << " f" << n << "(void) { return " << v << "; }\n"
        << wide << " w" << n << " = " << v << ";\n";
    }
  }
  for (int l = from; l < to; ++l) {
    for (int r = 0; r < kTypeCount; ++r) {
      s << "\nvoid pair_" << l << "_" << r << "(void) {\n  int c;\n  " << kTypes[l].name << " x = v" << l << "_0;\n  "
        << kTypes[r].name << " y = v" << r << "_1;\n  for (c = 0; c < 2; c++) {\n";
      for (int fl = 0; fl < kFormCount; ++fl) {
        const std::string a = arm(l, 0, fl);
        if (a.empty()) continue;
        for (int fr = 0; fr < kFormCount; ++fr) {
          const std::string b = arm(r, 1, fr);
          if (b.empty()) continue;
          const std::string e = "(c ? " + a + " : " + b + ")";
          const bool integral = (!kTypes[l].floating || intForm(fl)) && (!kTypes[r].floating || intForm(fr));
          s << "    printf(\"" << kTypes[l].name << " " << kForms[fl] << " : " << kTypes[r].name << " " << kForms[fr]
            << " c=%d: " << (integral ? "%llu" : "%.17g") << " %d %d\\n\", c, " << (integral ? "(unsigned long long)" : "(double)")
            << e << ", (int)sizeof" << e << ", 0 * " << e << " - 1 < 0);\n";
        }
      }
      s << "  }\n}\n";
    }
  }
  s << "\nint main(void) {\n";
  for (int l = from; l < to; ++l)
    for (int r = 0; r < kTypeCount; ++r) s << "  pair_" << l << "_" << r << "();\n";
  // The result of ?: taken by a further operator, an integer operator on a mixed pair.
  s << "  {\n    int c = 1;\n    double d = 0.5;\n    unsigned long u[2] = {3, 13};\n"
       "    printf(\"%lu %lu\\n\", (c ? u[1] : (d || 100UL)) & 7, (!c ? u[1] : (d || 100UL)) & 7);\n  }\n";
  s << "  return 0;\n}\n";
  return s.str();
}

struct Ran {
  std::string out, err;
  int code = -1;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Ran run(const std::vector<std::string>& words, const fs::path& dir) {
  const fs::path out = dir / "run.out", err = dir / "run.err";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& w : copy) argv.push_back(w.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Ran r;
  r.out = slurp(out);
  r.err = slurp(err);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The pairs in parts by their left type: one part holding them all, or in the sanitized
// build (several times slower) one part per left type, each its own test.
constexpr int kParts = static_cast<int>(test_size::pick(1, 12));
static_assert(kTypeCount % kParts == 0);

class ConditionalTable : public ::testing::TestWithParam<int> {};

TEST_P(ConditionalTable, EveryPairOfTypesAndArmFormsGivesTheCompilersLines) {
  const int from = GetParam() * kTypeCount / kParts, to = (GetParam() + 1) * kTypeCount / kParts;
  const fs::path dir = fs::path(TESTS_WORK_DIR) / ("conditional-table-" + std::to_string(GetParam()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "table.c", std::ios::binary) << generate(from, to); }
  const Ran cc = run({C_COMPILER, "-std=c99", "-O0", "-w", "table.c", "-o", "table"}, dir);
  ASSERT_EQ(cc.code, 0) << cc.err;
  const Ran native = run({(dir / "table").string()}, dir);
  ASSERT_EQ(native.code, 0);
  const std::vector<std::string> expected = lines(native.out);
  ASSERT_GT(expected.size(), 1000u * static_cast<size_t>(to - from));
  for (const char* level : {"", "-O3", "-O0"}) {
    SCOPED_TRACE(*level ? level : "default level");
    std::vector<std::string> words{TAVRIN_BIN};
    if (*level) words.push_back(level);
    words.push_back("table.c");
    const Ran got = run(words, dir);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.code, 0);
    const std::vector<std::string> have = lines(got.out);
    EXPECT_EQ(have.size(), expected.size());
    size_t differing = 0;
    std::string shown;
    for (size_t i = 0; i < expected.size(); ++i) {
      const std::string h = i < have.size() ? have[i] : "(missing)";
      if (h == expected[i]) continue;
      if (++differing <= 20) shown += "  expected: " + expected[i] + "\n  got:      " + h + "\n";
    }
    EXPECT_EQ(differing, 0u) << "first differing lines (the program is " << (dir / "table.c").string() << "):\n"
                             << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ConditionalTable, ::testing::Range(0, kParts),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return kParts == 1 ? std::string("all_left_types")
                                              : "left_types_" + std::to_string(info.param * kTypeCount / kParts) + "_to_" +
                                                    std::to_string((info.param + 1) * kTypeCount / kParts - 1);
                         });

}  // namespace
