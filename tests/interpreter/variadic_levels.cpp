// Functions taking "..." compiled whole, against the system's C compiler: a program reading
// every type C promotes arguments to with va_arg, copying a list with va_copy and handing
// one to vprintf, vfprintf, vsprintf and vsnprintf, called from interpreted statements,
// from compiled code and through pointers, prints the compiler's lines at every level, and
// each of its functions compiles. A list read past its arguments or before va_start, and the
// checked faults a compiled reader can make, end the run with the report -O0 gives.

#include <gtest/gtest.h>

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

// What one finished child process left behind. code stays -1 until run() fills it, then holds the
// exit status, or 128 plus the signal number when a signal ended the child.
struct Ran {
  std::string out, err;
  int code = -1;
};

// Binary mode keeps the bytes exact, since the tests compare whole outputs. A file that can't be
// opened reads as an empty string, not as an error.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs words[0] with the rest as its arguments, in dir, and waits for it. Output goes to files,
// not pipes, so a child that prints a lot never blocks waiting for a reader. Each call in the same
// dir overwrites run.out and run.err, which is why their text is copied into the result. words
// must not be empty.
Ran run(const std::vector<std::string>& words, const fs::path& dir) {
  const fs::path out = dir / "run.out", err = dir / "run.err";
  const pid_t pid = fork();
  if (pid == 0) {
    // The child works inside dir, so callers can pass bare names such as prog.c, and the expected
    // reports can name the file without a directory. _exit is used because exit would flush stdio
    // buffers inherited from the test process and print their text twice.
    if (chdir(dir.c_str()) != 0) _exit(126);
    // A program that reads its input meets end of file at once instead of waiting on the terminal.
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    // execvp wants pointers to writable characters, hence the copy. It is complete before any
    // pointer is taken, so no later growth of the vector can move the strings, and the list must
    // end with a null pointer.
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& w : copy) argv.push_back(w.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp failed, for instance because the program was not found; 127 is what
    // a shell returns then.
    _exit(127);
  }
  int status = 0;
  // The files are read only after the child has ended, when its output is complete.
  waitpid(pid, &status, 0);
  Ran r;
  r.out = slurp(out);
  r.err = slurp(err);
  // For example, a child killed by signal 11 gives 139, so a crash can't pass for a success.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// Gives a test an empty directory of its own. The name must be unique among the tests: a second
// call with the same name deletes what the first one left there.
fs::path workDir(const std::string& name) {
  const fs::path dir = fs::path(TESTS_WORK_DIR) / ("variadic-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// An empty level adds no word at all, which selects the default level; passing "" on would hand
// the program an empty argument.
Ran tavrin(const char* level, const std::string& file, const fs::path& dir, bool verbose = false) {
  std::vector<std::string> words{TAVRIN_BIN};
  if (*level) words.push_back(level);
  if (verbose) words.push_back("-v");
  words.push_back(file);
  return run(words, dir);
}

const char* const kLevels[] = {"", "-O0", "-O1", "-O3"};

TEST(VariadicLevels, EveryTypeAndCallerGivesTheCompilersOutputAtEveryLevel) {
  const fs::path dir = workDir("table");
  fs::copy_file(fs::path(VARIADIC_DIR) / "table.c", dir / "table.c");
  const Ran cc = run({C_COMPILER, "-std=c99", "-O0", "-w", "table.c", "-o", "table"}, dir);
  ASSERT_EQ(cc.code, 0) << cc.err;
  // The full path is needed because execvp searches PATH for a name without a slash.
  const Ran native = run({(dir / "table").string()}, dir);
  ASSERT_EQ(native.code, 0);
  // Guards the comparisons below: two empty outputs would be equal and prove nothing.
  ASSERT_GT(native.out.size(), 100u);
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    const Ran got = tavrin(level, "table.c", dir);
    EXPECT_EQ(got.out, native.out);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.code, 0);
  }
  // Every function compiles whole; only the calls through pointers to functions taking
  // "..." stay in the interpreter's hands, named.
  const Ran listed = tavrin("", "table.c", dir, true);
  // Equal output alone would also come from functions left to the interpreter. The -v listing on
  // the error stream is what shows that each one was compiled.
  for (const char* f : {"ints", "uns", "longs", "ulongs", "doubles", "texts", "points", "cells", "mixed", "down", "compiled",
                        "said", "told", "wrote", "cut"})
    EXPECT_NE(listed.err.find(std::string("Compilation de ") + f + " effectuée"), std::string::npos) << f << "\n" << listed.err;
  EXPECT_EQ(listed.err.find("en erreur"), std::string::npos) << listed.err;
}

// Arguments of another type than va_arg asks for (which C leaves undefined): each level
// prints what -O0 prints, the interpreter handing va_arg's caller the argument as passed.
TEST(VariadicLevels, ArgumentsOfAnotherTypeReadAsMinusO0ReadsThem) {
  const fs::path dir = workDir("other-types");
  {
    // The stream is a temporary, destroyed at the end of this statement, so the source is flushed
    // and closed before any run reads it.
    std::ofstream(dir / "prog.c", std::ios::binary)
        << "#include <stdio.h>\n#include <stdarg.h>\n"
           "double half(int n, ...) { va_list ap; double s = 0; int i; va_start(ap, n);\n"
           "  for (i = 0; i < n; i++) s += va_arg(ap, double) / 2; va_end(ap); return s; }\n"
           "int add(int n, ...) { va_list ap; int s = -3, i; va_start(ap, n);\n"
           "  for (i = 0; i < n; i++) s += va_arg(ap, int); va_end(ap); return s; }\n"
           "long wide(int n, ...) { va_list ap; long x; va_start(ap, n); x = va_arg(ap, int); va_end(ap); return x; }\n"
           "double both(int n, ...) { va_list ap; double s; va_start(ap, n); s = va_arg(ap, double);\n"
           "  s += (double)va_arg(ap, unsigned long) / 4; va_end(ap); return s; }\n"
           "double pair(int n, ...) { va_list ap; double s; int k; va_start(ap, n); s = va_arg(ap, double);\n"
           "  k = va_arg(ap, int); va_end(ap); return s * 10 + k; }\n"
           "int main(void) { int i; double t = 0; long w = 0;\n"
           "  for (i = 0; i < 3; i++) { t += half(2, 3, 5.0) + add(2, 2.5, i) + add(1, 1); w += wide(1, 1L << 40) + wide(1, i); }\n"
           "  printf(\"%.2f %ld %.1f %.1f\\n\", t, w, both(2, ~0UL - 4095, 6.5), pair(2, -8, 2.5));\n"
           "  return 0; }\n";
  }
  // The reference is the -O0 run and not the system's compiler, since the program's mismatched
  // reads have no defined result in C to compare with.
  const Ran reference = tavrin("-O0", "prog.c", dir);
  ASSERT_EQ(reference.code, 0) << reference.err;
  for (const char* level : {"", "-O1", "-O3"}) {
    SCOPED_TRACE(*level ? level : "default level");
    const Ran got = tavrin(level, "prog.c", dir);
    EXPECT_EQ(got.out, reference.out);
    EXPECT_EQ(got.err, "");
  }
  const Ran listed = tavrin("", "prog.c", dir, true);
  for (const char* f : {"half", "add", "wide", "both", "pair"})
    EXPECT_NE(listed.err.find(std::string("Compilation de ") + f + " effectuée"), std::string::npos) << listed.err;
}

// A program whose compiled function ending in "..." makes a fault: what -O0 prints and
// reports, which every level prints and reports the same.
struct Fault {
  // Serves as both the test's name and its work directory's, so it must be unique and made of
  // letters, digits and underscores.
  const char* name;
  const char* function;  // the function that must compile
  const char* source;
  // Searched for in the error stream of the -O0 run. Its line number counts the real line breaks
  // in source, so adding or joining lines there changes it; an escaped \\n inside a printf text
  // doesn't count.
  const char* report;    // part of the report
};

// All programs but read_after_va_end first make a call that works, so the output printed before
// the fault is compared too. The positions follow from the sizes: in element_past_a_pointer_read,
// i = 3 reads p[3] at byte 3 * 4 = 12 of a 12-byte array; in vsprintf_past_its_buffer, "abcd12"
// and its final zero need 7 bytes where b has 6, while "ab12" needed 5.
const Fault kFaults[] = {
    {"past_the_arguments", "sum",
     "#include <stdio.h>\n#include <stdarg.h>\n"
     "int sum(int n, ...) { va_list ap; int s = 0, i; va_start(ap, n);\n"
     "  for (i = 0; i < n; i++) s += va_arg(ap, int);\n  va_end(ap); return s; }\n"
     "int main(void) { int i; for (i = 0; i < 3; i++) printf(\"%d\\n\", sum(2, i, 10));\n"
     "  printf(\"%d\\n\", sum(3, 1, 2)); printf(\"after\\n\"); return 0; }\n",
     "Erreur: va_arg au-delà des arguments Fichier:prog.c Ligne:4"},
    {"read_after_va_end", "last",
     "#include <stdio.h>\n#include <stdarg.h>\n"
     "int last(int n, ...) { va_list ap; int x; va_start(ap, n); x = va_arg(ap, int); va_end(ap);\n"
     "  return x + va_arg(ap, int); }\n"
     "int main(void) { printf(\"%d\\n\", last(2, 1, 2)); return 0; }\n",
     "Erreur: va_arg sans va_start Fichier:prog.c Ligne:4"},
    {"format_before_va_start", "trace",
     "#include <stdio.h>\n#include <stdarg.h>\n"
     "void trace(const char *fmt, ...) { va_list ap; int k = 0; if (*fmt == '!') va_start(ap, fmt);\n"
     "  k = vprintf(fmt, ap); printf(\"%d\\n\", k); }\n"
     "int main(void) { trace(\"!%d\\n\", 5); trace(\"%d\\n\", 3); printf(\"after\\n\"); return 0; }\n",
     "Erreur: vprintf sans va_start Fichier:prog.c Ligne:4"},
    {"vsprintf_past_its_buffer", "logto",
     "#include <stdio.h>\n#include <stdarg.h>\n"
     "void logto(char *b, const char *fmt, ...) { va_list ap; va_start(ap, fmt); vsprintf(b, fmt, ap); va_end(ap); }\n"
     "int main(void) { char b[6]; logto(b, \"%s%d\", \"ab\", 12); puts(b); logto(b, \"%s%d\", \"abcd\", 12); puts(b);\n"
     "  return 0; }\n",
     "7 octets écrits dans un objet de 6 octets Fichier:prog.c Ligne:3"},
    {"element_past_a_pointer_read", "pick",
     "#include <stdio.h>\n#include <stdarg.h>\n"
     "int pick(int n, ...) { va_list ap; int *p; int k; va_start(ap, n); p = va_arg(ap, int *); k = va_arg(ap, int);\n"
     "  va_end(ap); return p[k]; }\n"
     "int main(void) { int a[3] = {4, 5, 6}; int i, s = 0; for (i = 0; i < 4; i++) { s += pick(2, a, i); printf(\"%d\\n\", s); }\n"
     "  return 0; }\n",
     "lecture de 4 octets à la position 12 d'une variable de 12 octets Fichier:prog.c Ligne:4"},
    {"element_stored_from_va_arg_past_its_array", "fill",
     "#include <stdio.h>\n#include <stdarg.h>\n"
     "void fill(int *p, int n, ...) { va_list ap; int k; va_start(ap, n);\n"
     "  for (k = 0; k < n; k++) p[k] = va_arg(ap, int); va_end(ap); }\n"
     "int main(void) { int a[3]; fill(a, 3, 1, 2, 3); printf(\"%d\\n\", a[2]); fill(a, 4, 1, 2, 3, 4);\n"
     "  printf(\"after\\n\"); return 0; }\n",
     "écriture de 4 octets à la position 12 d'une variable de 12 octets Fichier:prog.c Ligne:4"},
    {"write_through_a_text_read", "shout",
     "#include <stdio.h>\n#include <stdarg.h>\n"
     "void shout(int n, ...) { va_list ap; char *t; int i; va_start(ap, n); t = va_arg(ap, char *);\n"
     "  for (i = 0; i <= n; i++) t[i] = 'A' + i; va_end(ap); }\n"
     "int main(void) { char w[4] = \"abc\"; shout(3, w); printf(\"%.4s\\n\", w); shout(4, w); printf(\"after\\n\"); return 0; }\n",
     "écriture de 1 octet à la position 4 d'une variable de 4 octets Fichier:prog.c Ligne:4"},
    {"integer_read_as_a_pointer", "first",
     "#include <stdio.h>\n#include <stdarg.h>\n"
     "int first(int n, ...) { va_list ap; char *s; va_start(ap, n); s = va_arg(ap, char *); va_end(ap);\n"
     "  return s[0]; }\n"
     "int main(void) { printf(\"%d\\n\", first(1, \"x\")); printf(\"%d\\n\", first(1, 65)); return 0; }\n",
     "Erreur: Mauvaise opération de pointeur Fichier:prog.c Ligne:4"},
};

class VariadicFault : public ::testing::TestWithParam<Fault> {};

// The table's text is checked against -O0 only. The other levels must then match that run's
// output, error text and exit code exactly, so a change in a report's wording needs an edit in
// kFaults alone.
TEST_P(VariadicFault, EndsTheRunAsMinusO0ReportsIt) {
  const Fault& f = GetParam();
  const fs::path dir = workDir(f.name);
  { std::ofstream(dir / "prog.c", std::ios::binary) << f.source; }
  const Ran reference = tavrin("-O0", "prog.c", dir);
  EXPECT_NE(reference.err.find(f.report), std::string::npos) << reference.err;
  EXPECT_NE(reference.code, 0);
  for (const char* level : {"", "-O1", "-O3"}) {
    SCOPED_TRACE(*level ? level : "default level");
    const Ran got = tavrin(level, "prog.c", dir);
    EXPECT_EQ(got.out, reference.out);
    EXPECT_EQ(got.err, reference.err);
    EXPECT_EQ(got.code, reference.code);
  }
  // A separate run, because -v adds its listing to the error stream, which would no longer equal
  // the reference. It shows that the fault arose in a program whose function does compile.
  const Ran listed = tavrin("", "prog.c", dir, true);
  EXPECT_NE(listed.err.find(std::string("Compilation de ") + f.function + " effectuée"), std::string::npos) << listed.err;
}

INSTANTIATE_TEST_SUITE_P(Faults, VariadicFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
