// Runs every script of tests/interpreter/scripts through the interpreter program and
// compares what it prints with the expected files beside it:
//   NAME.c or NAME.cxx  the script
//   NAME.out            expected standard output (required)
//   NAME.err            expected standard error (optional; compared when present)
//   NAME.code           expected exit code (optional; default 0)
//   NAME.args           options placed before the script's path (optional, one line,
//                       words split on blanks; "%s" stands for the script's path and, when
//                       present, replaces the default placement)
//   NAME.in             standard input (optional; default empty)
//   NAME.merge          when present, standard error goes into standard output (as the
//                       workbench reads the interpreter), and every address word ("0x"
//                       followed by six or more hexadecimal digits) is compared as "0x?"
//   NAME.needs          programs the script needs besides the interpreter (words split on
//                       blanks); the test is skipped when one of them is not on PATH
//   NAME.files/         other source files of the run (a program of several files), copied
//                       beside the script; NAME.args names them
//   NAME.small.out      expected standard output of a script that reads the macro SMALL_RUN,
//                       when it runs smaller: in the build with the sanitizers, such a script
//                       runs with SMALL_RUN defined (and takes a smaller size)
// The program runs in a fresh temporary folder holding a copy of the script, so paths in
// messages are the script's bare name.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "case_runner.h"
#include "test_size.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool hasFile(const fs::path& p) { return fs::exists(p); }

std::vector<fs::path> scripts() {
  std::vector<fs::path> out;
  if (!fs::exists(SCRIPTS_DIR)) return out;
  for (const auto& e : fs::directory_iterator(SCRIPTS_DIR)) {
    auto ext = e.path().extension();
    if (ext == ".c" || ext == ".cxx") out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct RunResult {
  std::string out, err;
  int code = -1;
};

// Addresses change from run to run: "0x" and six or more hexadecimal digits become "0x?".
std::string maskAddresses(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "0x") == 0) {
      size_t j = i + 2;
      while (j < text.size() && isxdigit(static_cast<unsigned char>(text[j]))) ++j;
      if (j - i - 2 >= 6) {
        out += "0x?";
        i = j;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

RunResult run(const std::vector<std::string>& args, const fs::path& dir, const std::string& input, bool merge) {
  RunResult r;
  fs::path outPath = dir / "stdout.txt", errPath = dir / "stderr.txt", inPath = dir / "stdin.txt";
  { std::ofstream(inPath, std::ios::binary) << input; }
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    case_runner::endWithParent(parent);
    if (chdir(dir.c_str()) != 0) _exit(126);
    int in = open(inPath.c_str(), O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(merge ? out : err, 2);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  const int status = case_runner::waitEnd(pid);
  r.out = readFile(outPath);
  r.err = readFile(errPath);
  if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) r.code = 128 + WTERMSIG(status);
  return r;
}

// The first program of the list that is not found along PATH, or an empty text.
std::string missingProgram(const std::string& list) {
  std::istringstream words(list);
  for (std::string w; words >> w;) {
    bool found = false;
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string d; !found && std::getline(dirs, d, ':');)
      found = !d.empty() && access((fs::path(d) / w).c_str(), X_OK) == 0;
    if (!found) return w;
  }
  return std::string();
}

class Script : public ::testing::TestWithParam<fs::path> {};

TEST_P(Script, Output) {
  const fs::path src = GetParam();
  const fs::path stem = src.parent_path() / src.stem();
  if (hasFile(stem.string() + ".needs")) {
    const std::string missing = missingProgram(readFile(stem.string() + ".needs"));
    if (!missing.empty()) GTEST_SKIP() << missing << " not found on PATH";
  }
  fs::path dir = fs::temp_directory_path() / ("tavrin-script-" + std::to_string(getpid()) + "-" + src.stem().string());
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(src, dir / src.filename());

  std::vector<std::string> args{TAVRIN_BIN};
  bool placed = false;
  if (hasFile(stem.string() + ".args")) {
    std::istringstream words(readFile(stem.string() + ".args"));
    for (std::string w; words >> w;) {
      if (w == "%s") { args.push_back(src.filename().string()); placed = true; }
      else args.push_back(w);
    }
  }
  if (!placed) args.push_back(src.filename().string());
  // A script that can run smaller does so in the sanitized build, against its own output.
  std::string expectedOut = stem.string() + ".out";
  if (test_size::kSmall && readFile(src).find("SMALL_RUN") != std::string::npos) {
    args.insert(args.begin() + 1, "-DSMALL_RUN");
    if (hasFile(stem.string() + ".small.out")) expectedOut = stem.string() + ".small.out";
  }
  std::string input = hasFile(stem.string() + ".in") ? readFile(stem.string() + ".in") : "";

  const bool merge = hasFile(stem.string() + ".merge");
  // Each script runs at the default optimisation level (loops compiled) and again with
  // -O0 (everything interpreted): both must print the same.
  // A script whose expected output lists compiled code (".compiled") runs at the default
  // level only.
  const bool listsCompiledCode = hasFile(stem.string() + ".compiled");
  for (const char* level : {"", "-O0"}) {
    if (*level && listsCompiledCode) continue;
    SCOPED_TRACE(*level ? level : "default level");
    std::vector<std::string> levelargs = args;
    if (*level) levelargs.insert(levelargs.begin() + 1, level);
    // A fresh folder for each run: a script may leave files behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(src, dir / src.filename());
    if (fs::is_directory(stem.string() + ".files"))
      for (const auto& e : fs::directory_iterator(stem.string() + ".files")) fs::copy_file(e.path(), dir / e.path().filename());
    RunResult r = run(levelargs, dir, input, merge);
    if (merge) r.out = maskAddresses(r.out);
    EXPECT_EQ(r.out, readFile(expectedOut)) << "stderr was:\n" << r.err;
    if (hasFile(stem.string() + ".err")) {
      EXPECT_EQ(r.err, readFile(stem.string() + ".err"));
    }
    int expected = hasFile(stem.string() + ".code") ? std::atoi(readFile(stem.string() + ".code").c_str()) : 0;
    EXPECT_EQ(r.code, expected) << "stderr was:\n" << r.err;
  }
  fs::remove_all(dir);
}

std::string nameOf(const ::testing::TestParamInfo<fs::path>& info) {
  std::string n = info.param.filename().string();
  for (char& c : n)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Script, ::testing::ValuesIn(scripts()), nameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Script);

}  // namespace

// ---- The simulation link through pipes ---------------------------------------------------

namespace {

// The interpreter started as the workbench starts it: standard input and the merged
// standard output and error on pipes.
struct Piped {
  pid_t pid = -1;
  int in = -1, out = -1;
  std::string pending;

  Piped(const std::vector<std::string>& args, const fs::path& dir) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    const pid_t parent = getpid();
    pid = fork();
    if (pid == 0) {
      case_runner::endWithParent(parent);
      if (chdir(dir.c_str()) != 0) _exit(126);
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      dup2(fromChild[1], 2);
      close(toChild[1]);
      close(fromChild[0]);
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in = toChild[1];
    out = fromChild[0];
  }
  ~Piped() {
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  void send(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(write(in, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Reads up to and including the next line that begins with the given bytes; false at
  // the end of the output.
  bool waitLine(const std::string& start, std::string* seen = nullptr) {
    for (;;) {
      size_t from = 0;
      for (size_t nl; (nl = pending.find('\n', from)) != std::string::npos; from = nl + 1) {
        if (pending.compare(from, start.size(), start) == 0) {
          if (seen) *seen += pending.substr(0, nl + 1);
          pending.erase(0, nl + 1);
          return true;
        }
      }
      char buffer[65536];
      const ssize_t n = read(out, buffer, sizeof buffer);
      if (n <= 0) return false;
      pending.append(buffer, static_cast<size_t>(n));
    }
  }
  int finish() {
    close(in);
    in = -1;
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

fs::path freshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("tavrin-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

const std::string kPosition = "\xff" "Fichier:";

// Benchmark, not a timed check: 1000 steps with 100 globals, each a round trip of "s",
// the two listings and the position line; prints the time per step.
TEST(SimulationLink, ThousandStepsRoundTrip) {
  const fs::path dir = freshDir("bench");
  {
    std::ofstream src(dir / "bench.c");
    for (int i = 0; i < 100; ++i) src << "int g" << i << ";\n";
    src << "int main()\n{\n  int n;\n  n = 0;\n  while (1) {\n    g1 = n;\n    n++;\n  }\n  return 0;\n}\n";
  }
  Piped p({TAVRIN_BIN, "-S", "bench.c"}, dir);
  ASSERT_GT(p.pid, 0);
  p.send("g");  // the first pause shows no position line until a command was read
  ASSERT_TRUE(p.waitLine(kPosition));
  constexpr int kSteps = 1000;
  std::string last;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) {
    p.send("s");
    last.clear();
    ASSERT_TRUE(p.waitLine(kPosition, &last)) << "step " << i;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("[ bench    ] %d steps, %.3f ms per step (100 globals)\n", kSteps, ms / kSteps);
  EXPECT_NE(last.find("bench.c 100 0x"), std::string::npos) << last;  // the 100th global
  p.send("q");
  EXPECT_EQ(p.finish(), 0);
  fs::remove_all(dir);
}

// The interrupt key stops a free-running loop at its next statement and the debugger
// answers; at the prompt, end of input ends the session.
TEST(SimulationLink, InterruptEntersTheDebugger) {
  const fs::path dir = freshDir("sigint");
  {
    std::ofstream(dir / "loop.c") << "#include <stdio.h>\nint compteur;\nint main()\n{\n"
                                     "  printf(\"pret\\n\"); fflush(stdout);\n"
                                     "  while (1) {\n    compteur++;\n  }\n  return 0;\n}\n";
  }
  Piped p({TAVRIN_BIN, "loop.c"}, dir);
  ASSERT_GT(p.pid, 0);
  // Once main has printed, the handlers are in place (a slow start under the sanitizers
  // would otherwise meet the default action of the signal).
  ASSERT_TRUE(p.waitLine("pret"));
  kill(p.pid, SIGINT);
  p.send("g");
  std::string seen;
  ASSERT_TRUE(p.waitLine("\xff" "L", &seen));
  EXPECT_NE(seen.find(" int compteur "), std::string::npos) << seen;
  ASSERT_TRUE(p.waitLine(kPosition, &seen));
  // The loop stops at its next statement: the body or the loop's own head.
  EXPECT_TRUE(seen.find("Ligne:6 ") != std::string::npos ||
              seen.find("Ligne:7 ") != std::string::npos) << seen;
  EXPECT_EQ(p.finish(), 0);
  fs::remove_all(dir);
}

// An interrupt with nobody at the input: the pause meets the end of input before any
// command, and the interrupted run ends as a failure.
TEST(SimulationLink, InterruptWithoutInputEndsAsAFailure) {
  const fs::path dir = freshDir("sigint-noinput");
  {
    std::ofstream(dir / "loop.c") << "#include <stdio.h>\nint compteur;\nint main()\n{\n"
                                     "  printf(\"pret\\n\"); fflush(stdout);\n"
                                     "  while (1) {\n    compteur++;\n  }\n  return 0;\n}\n";
  }
  for (const char* level : {"-O0", "-O1"}) {
    SCOPED_TRACE(level);
    Piped p({TAVRIN_BIN, level, "loop.c"}, dir);
    ASSERT_GT(p.pid, 0);
    ASSERT_TRUE(p.waitLine("pret"));
    close(p.in);
    p.in = -1;
    kill(p.pid, SIGINT);
    std::string seen;
    EXPECT_TRUE(p.waitLine("!!! Process killed by interrupt", &seen)) << seen;
    EXPECT_EQ(p.finish(), 1);
  }
  fs::remove_all(dir);
}

}  // namespace
