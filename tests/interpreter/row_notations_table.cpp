// Rows of two-dimensional arrays reached with pointer notation, as a course's pointer chapter
// writes them: *(*(m + i) + j), (*(m + i))[j], *(m[i] + j), **(m + i), the flat *m, a
// pointer to rows declared or walked, an int ** made by malloc, names found through
// *(names + i). Each notation reads and writes a global matrix, one passed as int m[][C] or
// int (*m)[C], a local one and a heap table: the interpreter prints the system's C
// compiler's lines at the default level (native code), at -O1 and -O3 (bytecode) and at -O0,
// and -v says every function compiled. Out-of-bounds rows and columns in a compiled function
// end the run as at -O0: the same lines, the same message, the same exit code.

#include <gtest/gtest.h>

#include "case_runner.h"
#include "test_size.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A notation: its access to element (i, j) of M, the declarations it needs, the loops it
// runs in (empty: every row and column), and whether it applies to an int ** table.
struct Notation {
  const char* name;
  const char* access;
  const char* decl;
  const char* outer;
  const char* inner;
  bool heap;
};

const Notation kNotations[] = {
    {"star_star", "*(*(M + i) + j)", "", "", "", true},
    {"star_index", "(*(M + i))[j]", "", "", "", true},
    {"index_star", "*(M[i] + j)", "", "", "", true},
    {"first_of_row", "**(M + i)", "", "", "for (j = 0; j < 1; j++)", true},
    {"flat", "*(*M + i * C + j)", "", "", "", false},
    {"flat_pointer", "p[i * C + j]", "int *p; p = *M;", "", "", false},
    {"row_pointer", "(*(row + i))[j]", "int (*row)[C] = M;", "", "", false},
    {"row_walk", "(*row)[j]", "int (*row)[C];", "for (row = M, i = 0; row < M + R; row++, i++)", "", false},
};

// Where M lives: its parameter or declaration, and how main passes it.
struct Target {
  const char* name;
  const char* param;   // the function's parameter before seed
  const char* local;   // declared in the function
  const char* argument;
  bool heap;
};

const Target kTargets[] = {
    {"global", "", "", "", false},
    {"param_rows", "int M[][C], ", "", "g, ", false},
    {"param_pointer", "int (*M)[C], ", "", "g, ", false},
    {"local", "", "int M[R][C];", "", false},
    {"heap", "", "int **M = rows();", "", true},
};

// The text with the name M replaced by the name of the matrix.
std::string named(const std::string& s, const std::string& to) {
  std::string out;
  for (size_t k = 0; k < s.size(); ++k) {
    const bool word = s[k] == 'M' && (k == 0 || !(std::isalnum(static_cast<unsigned char>(s[k - 1])) || s[k - 1] == '_')) &&
                      (k + 1 == s.size() || !(std::isalnum(static_cast<unsigned char>(s[k + 1])) || s[k + 1] == '_'));
    if (word) out += to;
    else out += s[k];
  }
  return out;
}

std::string loops(const Notation& n) {
  const std::string outer = *n.outer ? n.outer : "for (i = 0; i < R; i++)";
  return outer + " " + (*n.inner ? n.inner : "for (j = 0; j < C; j++)");
}

const char* kHeader =
    "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n#define R 4\n#define C 5\n"
    "int g[R][C];\n"
    "const char *names[R] = {\"paul\", \"anne\", \"marc\", \"zoe\"};\n"
    "char words[R][8] = {\"un\", \"deux\", \"trois\", \"quatre\"};\n"
    "int **rows(void) {\n  int **t = malloc(R * sizeof(int *));\n  int i;\n"
    "  for (i = 0; i < R; i++) *(t + i) = calloc(C, sizeof(int));\n  return t;\n}\n"
    "void unrows(int **t) {\n  int i;\n  for (i = 0; i < R; i++) free(*(t + i));\n  free(t);\n}\n";

// The program of every notation on every target, read and written; names searched and
// replaced through *(names + i) and *(words + i).
std::string tableProgram(std::vector<std::string>* functions) {
  std::ostringstream s;
  s << kHeader;
  std::ostringstream calls;
  for (const Notation& n : kNotations)
    for (const Target& t : kTargets) {
      if (t.heap && !n.heap) continue;
      for (const bool write : {false, true}) {
        const std::string f = std::string(write ? "w_" : "r_") + n.name + "_" + t.name;
        functions->push_back(f);
        // The element written with the notation, read back plainly; or written plainly and
        // read with the notation.
        const std::string plain = "M[i][j]";
        const std::string value = write ? "i * 31 + j * 7 + seed" : "i * 13 - j * 5 + seed";
        std::ostringstream body;
        body << "long " << f << "(" << t.param << "int seed) {\n  " << t.local << "\n  int i, j;\n  long s = 0;\n  "
             << n.decl << "\n"
             << "  " << loops(n) << " " << (write ? n.access : plain) << " = " << value << ";\n"
             << "  " << loops(n) << " s = s * 3 + " << (write ? plain : n.access) << ";\n";
        if (t.heap) body << "  unrows(M);\n";
        body << "  return s;\n}\n";
        s << named(body.str(), std::string(t.name) == "global" ? "g" : "M");
        calls << "  printf(\"" << f << " %ld\\n\", " << f << "(" << t.argument << "3));\n";
      }
    }
  functions->insert(functions->end(), {"find_name", "find_word", "set_name", "set_word"});
  s << "int find_name(const char *key) {\n  int i;\n  for (i = 0; i < R; i++)\n"
       "    if (strcmp(*(names + i), key) == 0) return i;\n  return -1;\n}\n"
       "int find_word(const char *key) {\n  int i;\n  for (i = 0; i < R; i++)\n"
       "    if (strcmp(*(words + i), key) == 0) return i;\n  return -1;\n}\n"
       "void set_name(int i, const char *v) { *(names + i) = v; }\n"
       "void set_word(int i, const char *v) {\n  strcpy(*(words + i), v);\n  *(*(words + i) + 1) = 'X';\n}\n";
  s << "int main(void) {\n" << calls.str()
    << "  printf(\"%d %d %d %d\\n\", find_name(\"marc\"), find_name(\"x\"), find_word(\"trois\"), find_word(\"\"));\n"
       "  set_name(1, \"luc\");\n  set_word(2, \"sept\");\n"
       "  printf(\"%d %d %s %s\\n\", find_name(\"luc\"), find_word(\"sXpt\"), *(names + 1), *(words + 2));\n"
       "  return 0;\n}\n";
  return s.str();
}

case_runner::Outcome runIn(const fs::path& dir, const std::vector<std::string>& words) {
  const fs::path out = dir / "run.out", err = dir / "run.err";
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    case_runner::endWithParent(parent);
    if (chdir(dir.c_str()) != 0) _exit(126);
    if (!freopen("/dev/null", "r", stdin) || !freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr))
      _exit(126);
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& w : copy) argv.push_back(w.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  const int status = case_runner::waitEnd(pid);
  case_runner::Outcome r;
  r.out = case_runner::slurp(out);
  r.err = case_runner::slurp(err);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

TEST(RowNotations, EveryNotationReadAndWrittenGivesTheCompilersLinesAtEveryLevel) {
  const fs::path dir = fs::path(TESTS_WORK_DIR) / "row-notations-table";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> functions;
  { std::ofstream(dir / "rows.c", std::ios::binary) << tableProgram(&functions); }
  const case_runner::Outcome cc = runIn(dir, {C_COMPILER, "-std=c99", "-O0", "-w", "rows.c", "-o", "rows"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const case_runner::Outcome native = runIn(dir, {(dir / "rows").string()});
  ASSERT_EQ(native.code, 0);
  for (const char* level : {"", "-O0", "-O1", "-O3"}) {
    SCOPED_TRACE(std::string(*level ? level : "default level") + ", program " + (dir / "rows.c").string());
    std::vector<std::string> words{TAVRIN_BIN};
    if (*level) words.push_back(level);
    words.push_back("rows.c");
    const case_runner::Outcome got = runIn(dir, words);
    EXPECT_EQ(got.out, native.out);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.code, 0);
  }
  // Every function compiles whole: nothing is left to the interpreter.
  const case_runner::Outcome verbose = runIn(dir, {TAVRIN_BIN, "-v", "rows.c"});
  EXPECT_EQ(verbose.out, native.out);
  for (const std::string& f : functions)
    EXPECT_NE(verbose.err.find("Compilation de " + f + " effectuée\n"), std::string::npos) << f << "\n" << verbose.err;
  EXPECT_EQ(verbose.err.find("en erreur"), std::string::npos) << verbose.err;
  EXPECT_EQ(verbose.err.find("interprétée"), std::string::npos) << verbose.err;
}

// An element out of bounds, reached with a notation in a compiled function: a row past the
// last, before the first, a column past the whole matrix, and a column past its row but
// inside the matrix (which the interpreter allows, as the element is in the same object).
struct Bad {
  const char* name;
  int i, j;
  bool fails;
};

const Bad kBad[] = {
    {"row_past_end", 3, 0, true},
    {"column_past_matrix", 0, 12, true},
    {"row_before_first", -1, 0, true},
    {"column_past_row", 1, 4, false},
};

// In the sanitized build, the first two only (a row and a column past the matrix).
constexpr size_t kBadCount = static_cast<size_t>(test_size::pick(sizeof kBad / sizeof kBad[0], 2));

const char* const kWheres[] = {"global", "param_pointer", "heap"};
constexpr int kWhereCount = sizeof kWheres / sizeof kWheres[0];

// Parameter: a notation and where its matrix lives.
class RowNotationBounds : public ::testing::TestWithParam<int> {};

TEST_P(RowNotationBounds, OutOfBoundsElementsEndTheRunAsInterpreted) {
  const Notation& n = kNotations[GetParam() / kWhereCount];
  const char* where = kWheres[GetParam() % kWhereCount];
  const bool heap = std::string(where) == "heap";
  {
    for (const bool write : {false, true})
      for (size_t k = 0; k < kBadCount; ++k) {
        const Bad& b = kBad[k];
        if (heap && !b.fails) continue;  // an int ** row is a block of its own
        if (b.j && std::string(n.access).find('j') == std::string::npos) continue;  // no column
        SCOPED_TRACE(std::string(n.name) + " " + where + (write ? " write " : " read ") + b.name);
        std::ostringstream s;
        s << "#include <stdio.h>\n#include <stdlib.h>\n#define R 3\n#define C 4\nint g[R][C];\n";
        if (heap)
          s << "int **rows(void) {\n  int **t = malloc(R * sizeof(int *));\n  int i;\n"
               "  for (i = 0; i < R; i++) *(t + i) = calloc(C, sizeof(int));\n  return t;\n}\nint **h;\n";
        const std::string param = std::string(where) == "param_pointer" ? "int (*M)[C], " : "";
        const std::string matrix = heap ? "h" : "g";
        s << "long f(" << param << "int i, int j) {\n  " << n.decl << "\n  long s = 0;\n  int k;\n"
          << "  for (k = 0; k < 2; k++) " << (write ? std::string(n.access) + " = k + 1" : "s += " + std::string(n.access))
          << ";\n  return s;\n}\n";
        const std::string arg = param.empty() ? "" : "g, ";
        s << "int main(void) {\n" << (heap ? "  h = rows();\n" : "") << "  g[1][2] = 5;\n  printf(\"%ld\\n\", f(" << arg
          << "1, 2));\n  printf(\"%ld\\n\", f(" << arg << b.i << ", " << b.j << "));\n  printf(\"%d\\n\", g[2][0]);\n"
          << "  return 0;\n}\n";
        const std::string program = named(s.str(), param.empty() ? matrix : "M");
        const case_runner::Outcome interpreted = case_runner::runWith(program, {"-O0"});
        if (b.fails) {
          EXPECT_NE(interpreted.code, 0) << interpreted.out << interpreted.err;
          EXPECT_NE(interpreted.err.find("Erreur"), std::string::npos) << interpreted.err;
        } else {
          EXPECT_EQ(interpreted.code, 0) << interpreted.err;
        }
        // Native code and bytecode; in the sanitized build -O3 is left out (-O1 makes the
        // same bytecode checks).
        const std::vector<const char*> levels =
            test_size::kSmall ? std::vector<const char*>{"", "-O1"} : std::vector<const char*>{"", "-O1", "-O3"};
        for (const char* level : levels) {
          SCOPED_TRACE(*level ? level : "default level");
          const case_runner::Outcome got = case_runner::runWith(program, *level ? std::vector<std::string>{level}
                                                                                   : std::vector<std::string>{});
          EXPECT_EQ(got.out, interpreted.out);
          EXPECT_EQ(got.err, interpreted.err);
          EXPECT_EQ(got.code, interpreted.code);
        }
        // The access is made by compiled code.
        const case_runner::Outcome verbose = case_runner::runWith(program, {"-v"});
        EXPECT_NE(verbose.err.find("Compilation de f effectuée"), std::string::npos) << program << verbose.err;
      }
  }
}

// Every notation that indexes rows itself, with every matrix it applies to.
std::vector<int> boundsCases() {
  std::vector<int> out;
  for (int k = 0; k < static_cast<int>(sizeof kNotations / sizeof kNotations[0]) * kWhereCount; ++k) {
    const Notation& n = kNotations[k / kWhereCount];
    if (!*n.outer && (n.heap || std::string(kWheres[k % kWhereCount]) != "heap")) out.push_back(k);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Notations, RowNotationBounds, ::testing::ValuesIn(boundsCases()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kNotations[info.param / kWhereCount].name) + "_" +
                                  kWheres[info.param % kWhereCount];
                         });

}  // namespace
