// Interrupts typed at a terminal: the interpreter runs on a pseudo-terminal and Ctrl-C is
// typed into it, so the terminal sends SIGINT to the program as a user's key would.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Processor time the process has used, in clock ticks.
long cpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

// The status lines of the process and of each of its threads.
std::vector<std::string> statusFiles(pid_t pid) {
  const fs::path proc = "/proc/" + std::to_string(pid);
  std::vector<std::string> files{(proc / "status").string()};
  std::error_code ec;
  for (const auto& task : fs::directory_iterator(proc / "task", ec)) files.push_back((task.path() / "status").string());
  return files;
}

// True while signal is pending for the process or one of its threads.
bool pending(pid_t pid, int signal) {
  for (const std::string& file : statusFiles(pid)) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
        if (std::stoull(line.substr(7), nullptr, 16) & (1ull << (signal - 1))) return true;
  }
  return false;
}

// True when a thread of the process is blocked reading its standard input.
bool readingInput(pid_t pid) {
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "syscall");
    long number = -1;
    std::string fd;
    if (in >> number >> fd && number == SYS_read && std::stoul(fd, nullptr, 16) == 0) return true;
  }
  return false;
}

void nap() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// The program on a terminal (or a pipe). Every wait is on the program's own progress, never
// on the clock: a loaded machine slows each step down without changing the order of events.
// A program that never gets there is stopped by the test's own time limit.
struct Terminal {
  int master = -1;
  pid_t pid = -1;
  std::string output;

  // Reads what the program prints until done() holds; false when the output ends first.
  template <class Done>
  bool readUntil(Done done) {
    while (!done()) {
      char buffer[4096];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) return done();
      output.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }
  bool waitFor(const std::string& text) {
    return readUntil([&] { return output.find(text) != std::string::npos; });
  }
  size_t count(const std::string& text) const {
    size_t n = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
  }
  void type(const char* text) { ASSERT_GT(write(master, text, std::strlen(text)), 0); }
  // Once the program has printed what it prints before its loop, waits until it has spent a
  // fifth of a second of processor time more: by then it is running the loop.
  void waitInLoop() {
    const long from = cpuTicks(pid);
    while (cpuTicks(pid) < from + sysconf(_SC_CLK_TCK) / 5) nap();
  }
  // Ctrl-C typed at the terminal, once the program has taken it: the terminal echoes the key
  // after sending the signal, which stays pending until the program's handler takes it (two
  // interrupts pending at once would make one).
  void interrupt() {
    const size_t echoes = count("^C");
    type("\x03");
    ASSERT_TRUE(readUntil([&] { return count("^C") > echoes; })) << output;
    while (pending(pid, SIGINT)) nap();
  }
  // Ctrl-C once the program waits for a command at its prompt.
  void interruptAtPrompt() {
    while (!readingInput(pid)) nap();
    interrupt();
  }
  // The exit code, once the program has ended and everything it printed is read.
  int exitCode() {
    readUntil([] { return false; });
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

TEST(Interrupts, TwoPauseALoopWithoutStatementsAndAThirdEndsTheProgram) {
  const fs::path dir = fs::temp_directory_path() / ("tavrin-interrupt-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "boucle.c") << "#include <stdio.h>\n"
                                     "int main()\n{\n  int i = 0;\n  printf(\"boucle\\n\");\n"
                                     "  while (i < 10);\n  return 0;\n}\n";
  Terminal t;
  t.pid = forkpty(&t.master, nullptr, nullptr, nullptr);
  ASSERT_GE(t.pid, 0);
  if (t.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(TAVRIN_BIN, TAVRIN_BIN, "boucle.c", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_TRUE(t.waitFor("boucle")) << t.output;
  t.waitInLoop();
  t.interrupt();
  t.interrupt();
  EXPECT_TRUE(t.waitFor("!Break dans un bloc compil")) << t.output;
  // The pause's prompt waits for a command; one more interrupt ends the program.
  t.interruptAtPrompt();
  EXPECT_EQ(t.exitCode(), 1) << t.output;
  EXPECT_NE(t.output.find("!!! Process killed by interrupt"), std::string::npos) << t.output;
  close(t.master);
  fs::remove_all(dir);
}

// Starts the interpreter on a pseudo-terminal in a fresh folder holding the script.
Terminal startOnTerminal(const fs::path& dir, const char* script, const char* text, const char* level) {
  fs::create_directories(dir);
  std::ofstream(dir / script) << text;
  Terminal t;
  t.pid = forkpty(&t.master, nullptr, nullptr, nullptr);
  if (t.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    if (*level) execl(TAVRIN_BIN, TAVRIN_BIN, level, script, static_cast<char*>(nullptr));
    else execl(TAVRIN_BIN, TAVRIN_BIN, script, static_cast<char*>(nullptr));
    _exit(127);
  }
  return t;
}

// A loop whose body reaches a statement pauses at the first interrupt at every level, also
// as native code three calls deep (functions compiled whole) or as a loop compiled inside
// a function; at the pause one more interrupt ends the program with code 1.
TEST(Interrupts, OnePausesALoopThreeCallsDeepAtEveryLevel) {
  const char* script =
      "#include <stdio.h>\n"
      "int spin(int n) { int k = 0; while (n > 0) { k = k + 1; } return k; }\n"
      "int mid(int n) { int r = 0; int i; for (i = 0; i < 2; i++) r += spin(n); return r; }\n"
      "int top(int n) { int r; r = mid(n); return r; }\n"
      "int main()\n{\n  printf(\"tourne\\n\");\n  printf(\"%d\\n\", top(1));\n  return 0;\n}\n";
  for (const char* level : {"", "-O3", "-O0"}) {
    SCOPED_TRACE(*level ? level : "default");
    const fs::path dir = fs::temp_directory_path() / ("tavrin-interrupt-deep-" + std::to_string(getpid()));
    Terminal t = startOnTerminal(dir, "tourne.c", script, level);
    ASSERT_GE(t.pid, 0);
    ASSERT_TRUE(t.waitFor("tourne")) << t.output;
    t.waitInLoop();
    t.interrupt();
    // The pause shows the statement (interpreted) or says where it stopped (compiled).
    EXPECT_TRUE(t.readUntil([&] {
      return t.output.find("k = k + 1") != std::string::npos ||
             t.output.find("!Break dans un bloc compil") != std::string::npos;
    })) << t.output;
    t.interruptAtPrompt();
    EXPECT_EQ(t.exitCode(), 1) << t.output;
    EXPECT_NE(t.output.find("!!! Process killed by interrupt"), std::string::npos) << t.output;
    close(t.master);
    fs::remove_all(dir);
  }
}

// An interrupt inside a function pauses with that function's variables in view at every
// level (compiled whole or not): its parameter is printed, its caller's local is not.
TEST(Interrupts, PauseInsideAFunctionSeesItsOwnVariables) {
  const char* script =
      "#include <stdio.h>\n"
      "int spin(int n) { int k = 0; while (n > 0) { k = k + 1; } return k; }\n"
      "int top(int n) { int r; r = spin(n); return r; }\n"
      "int main()\n{\n  int outer = 42;\n  printf(\"tourne\\n\");\n  printf(\"%d\\n\", top(1) + outer);\n  return 0;\n}\n";
  for (const char* level : {"", "-O3", "-O0"}) {
    SCOPED_TRACE(*level ? level : "default");
    const fs::path dir = fs::temp_directory_path() / ("tavrin-interrupt-scope-" + std::to_string(getpid()));
    Terminal t = startOnTerminal(dir, "tourne.c", script, level);
    ASSERT_GE(t.pid, 0);
    ASSERT_TRUE(t.waitFor("tourne")) << t.output;
    t.waitInLoop();
    t.interrupt();
    while (!readingInput(t.pid)) nap();
    t.type("p n\n");
    EXPECT_TRUE(t.waitFor("(int)1\r\n")) << t.output;
    t.type("p outer\n");
    EXPECT_TRUE(t.waitFor("Symbole outer non d")) << t.output;
    t.interruptAtPrompt();
    EXPECT_EQ(t.exitCode(), 1) << t.output;
    close(t.master);
    fs::remove_all(dir);
  }
}

// A loop that a break point kept interpreted runs compiled again once the break point is
// cleared and the run goes on: in a fifth of a second of processor time it makes millions
// of passes, where interpreted it makes tens of thousands.
TEST(Interrupts, ContinuedLoopRunsCompiledAgain) {
  const char* script = "#include <stdio.h>\nint main()\n{\n  int k = 0;\n  printf(\"tourne\\n\");\n"
                       "  while (k >= 0) {\n    k = k + 1;\n    if (k == 1000000000) k = 0;\n  }\n  return 0;\n}\n";
  const fs::path dir = fs::temp_directory_path() / ("tavrin-interrupt-again-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "tourne.c") << script;
  Terminal t;
  t.pid = forkpty(&t.master, nullptr, nullptr, nullptr);
  ASSERT_GE(t.pid, 0);
  if (t.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(TAVRIN_BIN, TAVRIN_BIN, "-b", "7", "tourne.c", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_TRUE(t.waitFor("tourne")) << t.output;
  // Two stops at the break point (the second pass), then it is cleared and the run goes on.
  // The command is typed once the first stop waits for it: typed ahead, its echo could fall
  // inside the stop's listing of the line, which the test counts.
  while (!readingInput(t.pid)) nap();
  t.type("c\n");
  ASSERT_TRUE(t.readUntil([&] { return t.count("k = k + 1;") >= 2; })) << t.output;
  t.type("db 7\n");
  ASSERT_TRUE(t.waitFor("deleted")) << t.output;
  while (!readingInput(t.pid)) nap();
  t.type("c\n");
  while (readingInput(t.pid)) nap();
  t.waitInLoop();
  t.interrupt();
  while (!readingInput(t.pid)) nap();
  const size_t from = t.output.size();
  t.type("p k\n");
  ASSERT_TRUE(t.readUntil([&] { return t.output.find("\r\n", t.output.find("(int)", from)) != std::string::npos; }))
      << t.output;
  const long passes = std::atol(t.output.c_str() + t.output.find("(int)", from) + 5);
  EXPECT_GT(passes, 1000000) << t.output;
  t.interruptAtPrompt();
  EXPECT_EQ(t.exitCode(), 1) << t.output;
  close(t.master);
  fs::remove_all(dir);
}

// Without a terminal to answer the pause, one interrupt ends a native loop at once.
TEST(Interrupts, OneEndsANativeLoopWithoutATerminal) {
  const fs::path dir = fs::temp_directory_path() / ("tavrin-interrupt-pipe-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "tourne.c") << "#include <stdio.h>\n"
                                     "int spin(int n) { int k = 0; while (n > 0) { k = k + 1; } return k; }\n"
                                     "int main() { printf(\"tourne\\n\"); fflush(stdout); return spin(1); }\n";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    execl(TAVRIN_BIN, TAVRIN_BIN, "tourne.c", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  Terminal t;  // reads the pipe as it reads a terminal
  t.master = out[0];
  t.pid = pid;
  ASSERT_TRUE(t.waitFor("tourne")) << t.output;
  t.waitInLoop();
  kill(pid, SIGINT);
  EXPECT_EQ(t.exitCode(), 1) << t.output;
  EXPECT_NE(t.output.find("!!! Process killed by interrupt"), std::string::npos) << t.output;
  close(out[0]);
  fs::remove_all(dir);
}

}  // namespace
