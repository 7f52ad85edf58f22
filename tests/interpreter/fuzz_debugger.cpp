// A seeded fuzz of the debugger prompt: each run starts the interpreter on one of a few
// small programs, stopped at its first statement or at a break point, and types a random
// sequence of debugger commands (steps, break points on every line shape, redirections of
// one or both streams left open at the end, security masks that pause at every error,
// statement blocks and calls in them that stop at break points, listings, loads and
// unloads, nonsense). Standard input then ends, so every session must end by itself: a
// signal, a C-library abort message, a sanitizer report, a fault report of the
// interpreter's own or a run still going after the time limit fails the test. Every failing session is kept under the build folder to be replayed
// (its program, its options and its input).
//
// Bounded: TAVRIN_DBGFUZZ_RUNS runs (default 1500) or TAVRIN_DBGFUZZ_SECONDS seconds
// (default 60, 15 in the sanitized build), whichever comes first; TAVRIN_DBGFUZZ_SEED changes the seed. Run i depends
// only on the seed and i.

#include <gtest/gtest.h>

#include "child_pool.h"
#include "test_size.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using child_pool::envNumber;
using child_pool::slurp;

// Starts the interpreter binary on random debugger sessions, up to four at a time, and turns bad
// endings into test failures. A generator seeded for each run picks the program, then the options,
// then the input; these go into a directory of the run's own, where a forked child executes the
// binary with its streams tied to files. child_pool::reap passes ended children to finish, which
// reads the output, lets faultOf judge it and has keepFailure save what is needed before the
// directory is removed. Failures are collected and reported after the last child.
struct Program {
  const char* name;
  const char* text;
  // Bounds the line numbers drawn for -b and for most numbered commands, so it must follow any
  // change to the text.
  int lines;
};

// One-line functions, loops that run as native code, recursion, classes with virtual
// functions, a class typedef used outside the class.
const Program kPrograms[] = {
    {"boucle.c",
     "int sq(int x) { return x * x; }\n"
     "int total;\n"
     "int add(int a,\n"
     "        int b) {\n"
     "  total += a;\n"
     "  return a + b;\n"
     "}\n"
     "int main() {\n"
     "  int i, s = 0;\n"
     "  for (i = 0; i < 200; i++) {\n"
     "    s += sq(i);\n"
     "    s = add(s, i) % 1000;\n"
     "  }\n"
     "  printf(\"%d %d\\n\", s, total);\n"
     "  return 0;\n"
     "}\n",
     16},
    {"recur.c",
     "int fact(int n) { if (n < 2) return 1; return n * fact(n - 1); }\n"
     "int fib(int n)\n"
     "{\n"
     "  if (n < 2)\n"
     "    return n;\n"
     "  return fib(n - 1) + fib(n - 2);\n"
     "}\n"
     "int main()\n"
     "{\n"
     "  int k;\n"
     "  for (k = 0; k < 12; k++) printf(\"%d %d\\n\", fact(k % 8), fib(k));\n"
     "  return 0;\n"
     "}\n",
     13},
    {"formes.cxx",
     "#include <stdio.h>\n"
     "class Forme { public: typedef double Reel; virtual Reel aire() const { return 0; } virtual ~Forme() {} };\n"
     "class Carre : public Forme {\n"
     " public:\n"
     "  Reel c;\n"
     "  Carre(Reel a);\n"
     "  Reel aire() const { return c * c; }\n"
     "};\n"
     "Carre::Carre(Reel a) { c = a; }\n"
     "double somme(Forme** f, int n) {\n"
     "  double s = 0;\n"
     "  for (int i = 0; i < n; i++) s += f[i]->aire();\n"
     "  return s;\n"
     "}\n"
     "int main() {\n"
     "  Carre a(2), b(3);\n"
     "  Forme* t[2] = {&a, &b};\n"
     "  for (int r = 0; r < 50; r++) somme(t, 2);\n"
     "  printf(\"%g\\n\", somme(t, 2));\n"
     "  return 0;\n"
     "}\n",
     21},
    {"texte.c",
     "#include <string.h>\n"
     "char buf[64];\n"
     "int count(const char* s, char c) { int n = 0; while (*s) { if (*s == c) n++; s++; } return n; }\n"
     "int main() {\n"
     "  int i;\n"
     "  strcpy(buf, \"abracadabra\");\n"
     "  for (i = 0; i < 30; i++)\n"
     "    buf[i % 11] = buf[(i * 7) % 11];\n"
     "  printf(\"%s %d\\n\", buf, count(buf, 'a'));\n"
     "  return 0;\n"
     "}\n",
     11},
};

// Each entry is equally likely, and one listed twice comes up twice as often. The names come from
// all four programs, so a session often asks for a function its program lacks. Relative file names
// land in the run's own directory. Adding or removing an entry changes the sessions that a given
// seed produces.
const char* const kFixed[] = {
    "s", "S", "c", "e", "i", "n", "q", "qq", "qqq", "exit", "k", "g", "G", "l", "t", "T", "D", "f", "v", "V", "V 1", "V 3",
    "where", "security", "tempobj", "string", "file", "function", "class", "typedef", "template", "macro", "include",
    "garbage", "Garbage", "dasm", "stack", "status", "asmstep", "trace", "deltrace", "break", "delbreak", "interactive",
    "debug", "exception", "refcount", ".", "undo", "rewind", "scratch", "save", "help", "?", "P", "", "{", "}", "{ }",
    "a", "a i > 3", "a nosuch(", "A 1", "C 1", "O 0", "O 3", "O 4", "O 10", "WHO 1", "WHO 0", "J 0", "J 3",
    "language EUC", "language 7", "Security 0", "Security 7", "Security 0x40000000", "Security 0x40000007",
    "Security 0x7fffffff", "Security 0xffffffff", "security", "> out.txt", ">> out.txt", ">& both.txt",
    ">>& both.txt", ">&", ">", "2> err.txt", "2>> err.txt", "2>", "> /nonexistent/x", ">& /nonexistent/x",
    "2> /nonexistent/x", "g > list.txt", "l >> list.txt", "t >& list.txt", "g > list.txt /int", "p 1 > v.txt",
    "p i", "p s", "p total", "p n", "p k", "p buf", "p fact(5)", "p fib(7)", "p sq(3)", "p nosuch", "p nosuch(1)",
    "p 1/0", "p (", "p \"abc", "p *(int*)0", "p i = 5", "p s++", "p a.aire()", "p t[1]->aire()", "p this",
    "{ int z = 3; printf(\"%d\\n\", z); }", "{ i = 100; }", "{ nosuch = 1; }", "{ for (;;) { break; } }",
    "{ int q[2]; q[5] = 1; }", "{ return; }", "{ goto L; }", "{ throw 1; }", "{ G__pause(); }",
    "{ fact(3); }", "{ sq(2); }", "{ int r = fib(4); printf(\"%d\\n\", r); }", "{ a.aire(); }",
    "{ G__exec_text(\"1+\"); }", "{ G__loadfile(\"nosuch.c\"); }", "{ exit(2); }", "x nosuch.c", "x texte.c",
    "L nosuch.c", "L extra.c", "La extra.c", "Lall", "U extra.c", "U nosuch.c", "U", "f nosuch.c", "proto sq",
    "proto Carre::aire", "/int", "/", "coverage cov.txt", "coverage 1", "r 5", "return 5", "z", "y", "X",
    "ignore", "continue", "b sq", "b fib", "b fact", "b count", "b Carre::aire", "b Forme::aire", "b nosuch",
    "db sq", "db nosuch", "b", "db", "z 99", "c 99", "c 0", "s 3", "S 2", "e", "v 200", "v -3", "+3", "-3", "+100",
    "@", "\\", "\"", "'", "}}}}", "((((", "print", "xyzzy", "q extra words",
};

// Joins a command prefix and a line number. The prefixes end in a space or a colon because the
// number is appended directly, and those with a file name may name a program that this session did
// not load.
std::string numberedCommand(std::mt19937& rng, int lines) {
  auto in = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  static const char* const withLine[] = {"b ", "db ", "c ", "v ", "s ", "S ", "z ", "b extra.c:", "db boucle.c:",
                                         "b recur.c:", "b formes.cxx:", "b texte.c:"};
  std::string c = withLine[in(0, static_cast<int>(sizeof withLine / sizeof *withLine) - 1)];
  // Mostly lines of the program, sometimes just past it or far outside.
  const int roll = in(0, 9);
  // Eight rolls in ten stay inside the program. For one of 16 lines, a roll of 8 gives 16 to 19,
  // and a roll of 9 gives anything from -5 to 100000, zero and negative numbers included.
  const int line = roll < 8 ? in(1, lines) : roll == 8 ? lines + in(0, 3) : in(-5, 100000);
  return c + std::to_string(line);
}

// Types 1 to 40 commands, about three in ten with a line number. The last draw is zero one time in
// four, and the input then stops without the final "c".
std::string session(std::mt19937& rng, int lines) {
  auto in = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  std::string text;
  const int n = in(1, 40);
  for (int k = 0; k < n; ++k) {
    const int roll = in(0, 9);
    if (roll < 3) text += numberedCommand(rng, lines);
    else text += kFixed[in(0, static_cast<int>(sizeof kFixed / sizeof *kFixed) - 1)];
    text += "\n";
  }
  // Most sessions go on to the end of the program after their commands.
  if (in(0, 3)) text += "c\n";
  return text;
}

// Picks the optimisation level and the first stop independently. One time in four no -O option is
// given, and half the runs use -S rather than a break point.
std::vector<std::string> options(std::mt19937& rng, int lines) {
  auto in = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  std::vector<std::string> o;
  switch (in(0, 3)) {
    case 0: o.push_back("-O0"); break;
    case 1: o.push_back("-O3"); break;
    case 2: o.push_back("-O4"); break;
    default: break;
  }
  switch (in(0, 3)) {
    case 0: o.push_back("-b"), o.push_back(std::to_string(in(1, lines))); break;
    // Each name exists in just one of the programs, so this often asks for a break point on a
    // function that is not there.
    case 1: o.push_back("-b"), o.push_back(in(0, 1) ? "sq" : "fib"); break;
    default: o.push_back("-S"); break;
  }
  return o;
}

// One running session. The program name, options and input stay here after the start so that
// keepFailure can write them out; killed is only read in this file, by finish.
struct Child {
  pid_t pid = -1;
  long run = 0;
  fs::path dir;
  std::string program, input;
  std::vector<std::string> args;
  std::chrono::steady_clock::time_point start;
  bool killed = false;
};

// Takes a wait status and the two captured streams, and returns a description of the fault or an
// empty string. A plain nonzero exit code is not a fault, since commands such as "{ exit(2); }"
// may ask for one. The first text found wins, with the error stream searched before the output.
std::string faultOf(int status, const std::string& out, const std::string& err) {
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  for (const std::string* text : {&err, &out})
    for (const char* abortText : {"free(): ", "malloc(): ", "double free", "corrupted ", "stack smashing",
                                  "terminate called", "AddressSanitizer", "LeakSanitizer", "runtime error:",
                                  "Assertion `", "realloc(): ", "signal(11)", "signal(7)", "signal(8)"})
      if (text->find(abortText) != std::string::npos) return abortText;
  return std::string();
}

TEST(DebuggerFuzz, RandomCommandSessionsEndCleanly) {
  const long runs = envNumber("TAVRIN_DBGFUZZ_RUNS", 1500);
  const long seconds = envNumber("TAVRIN_DBGFUZZ_SECONDS", test_size::pick(60, 15));
  const unsigned long seed = static_cast<unsigned long>(envNumber("TAVRIN_DBGFUZZ_SEED", 20261216));
  const auto limit = std::chrono::seconds(envNumber("TAVRIN_DBGFUZZ_TIMEOUT", 10));
  const int parallel = 4;
  const fs::path keep = fs::path(FUZZ_KEEP_DIR);
  // The process number keeps test programs running at the same time apart; the removal that
  // follows clears what an earlier process with the same number may have left.
  const fs::path work = fs::temp_directory_path() / ("tavrin-dbgfuzz-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);

  const auto begin = std::chrono::steady_clock::now();
  long started = 0, finished = 0, crashes = 0, hangs = 0;
  std::vector<Child> children;
  std::vector<std::string> failures;
  // Must run before finish removes the run's directory, since the program is copied from there.
  // Overwriting is allowed because an earlier test may have saved the same run number. The args
  // file holds the options and then the program, and the message carries at most 2000 characters
  // of the error stream.
  auto keepFailure = [&](const Child& c, const std::string& what, const std::string& err) {
    fs::create_directories(keep);
    const fs::path saved = keep / ("dbg-" + std::to_string(c.run));
    fs::create_directories(saved);
    fs::copy_file(c.dir / c.program, saved / c.program, fs::copy_options::overwrite_existing);
    std::ofstream(saved / "input") << c.input;
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    std::ofstream(saved / "args") << line << c.program << "\n";
    failures.push_back("run " + std::to_string(c.run) + " (" + what + "): " + saved.string() + "\n" + err.substr(0, 2000));
  };
  auto finish = [&](Child& c, int status) {
    ++finished;
    const std::string out = slurp(c.dir / "out"), err = slurp(c.dir / "err");
    // Tested before the status, because a child killed for its time also ends by a signal and
    // would otherwise count as a crash.
    if (c.killed) {
      ++hangs;
      keepFailure(c, "no end within its processor time", err);
    } else {
      const std::string fault = faultOf(status, out, err);
      if (!fault.empty()) {
        ++crashes;
        keepFailure(c, fault, err);
      }
    }
    fs::remove_all(c.dir);
  };
  const int nprograms = static_cast<int>(sizeof kPrograms / sizeof *kPrograms);
  // The first condition keeps the loop going until every started child is finished, even when the
  // time or the number of runs is used up; the second one allows new starts.
  while (finished < started ||
         (started < runs && std::chrono::steady_clock::now() - begin < std::chrono::seconds(seconds))) {
    while (static_cast<int>(children.size()) < parallel && started < runs &&
           std::chrono::steady_clock::now() - begin < std::chrono::seconds(seconds)) {
      Child c;
      c.run = started++;
      // The factor keeps neighbouring seeds apart: seed 1 run 5 gives 1000008, a value seed 0
      // reaches only at run 1000008. The draws below must keep their order, or the same seed and
      // run would give another session.
      std::mt19937 rng(static_cast<std::mt19937::result_type>(seed * 1000003UL + static_cast<unsigned long>(c.run)));
      const Program& p = kPrograms[std::uniform_int_distribution<int>(0, nprograms - 1)(rng)];
      c.program = p.name;
      c.args = options(rng, p.lines);
      c.input = session(rng, p.lines);
      c.dir = work / std::to_string(c.run);
      fs::create_directories(c.dir);
      // The temporary stream is closed at the end of the statement, so the file is complete before
      // the child starts.
      std::ofstream(c.dir / c.program) << p.text;
      // Present in every run, so that the commands which load, unload or break in extra.c have a
      // real file to work on.
      std::ofstream(c.dir / "extra.c") << "int extra(int v) { return v + 1; }\nint extravar = 4;\n";
      std::ofstream(c.dir / "input") << c.input;
      // Taken before the fork, because getpid() in the child would give the child's own number.
      const pid_t parent = getpid();
      c.start = std::chrono::steady_clock::now();
      c.pid = fork();
      if (c.pid == 0) {
        child_pool::boundChild(limit.count(), parent);
        if (chdir(c.dir.c_str()) != 0) _exit(126);
        // A process group of its own, so that a signal sent to the session's group does not reach
        // the test or the other children.
        setpgid(0, 0);
        const int i = open("input", O_RDONLY);
        const int o = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(i, 0);
        dup2(o, 1);
        dup2(e, 2);
        // The pointers borrow the strings of c.args and c.program, which stay unchanged until
        // execv; the list must end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(TAVRIN_BIN)};
        for (std::string& a : c.args) argv.push_back(a.data());
        argv.push_back(c.program.data());
        argv.push_back(nullptr);
        execv(TAVRIN_BIN, argv.data());
        // Reached only if execv fails. _exit leaves without running destructors or flushing the
        // output buffers copied from the parent, which would otherwise be written twice.
        _exit(127);
      }
      // Moved only in the parent, as the child never gets past the block above; c.pid is already
      // set for reap to use.
      children.push_back(std::move(c));
    }
    // The only place where finish is called, and so where finished grows and the outer loop can
    // come to its end.
    child_pool::reap(children, limit.count(), finish);
  }
  fs::remove_all(work);
  std::printf("debugger fuzz: %ld sessions, %ld crashes, %ld hangs (over %ld s of processor time), seed %lu, %.0f s\n", finished, crashes,
              hangs, static_cast<long>(limit.count()), seed,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  // Reported once all sessions are over, so that one failure does not hide the later ones.
  for (const std::string& f : failures) ADD_FAILURE() << f;
  EXPECT_EQ(crashes, 0);
  EXPECT_EQ(hangs, 0);
}

}  // namespace
