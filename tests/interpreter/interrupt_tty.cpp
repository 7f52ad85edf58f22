// Interrupts typed at a terminal: the interpreter runs on a pseudo-terminal and Ctrl-C is
// typed into it, so the terminal sends SIGINT to the program as a user's key would.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Terminal {
  int master = -1;
  pid_t pid = -1;
  std::string output;

  // Reads what the program printed until the text appears or the time is over.
  bool waitFor(const std::string& text, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (output.find(text) == std::string::npos) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) return output.find(text) != std::string::npos;
        output.append(buffer, static_cast<size_t>(n));
      } else if (std::chrono::steady_clock::now() > end) {
        return false;
      }
    }
    return true;
  }
  void type(const char* text) { ASSERT_GT(write(master, text, std::strlen(text)), 0); }
  // The exit code, or -1 when the program is still running after the time given.
  int exitCode(int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
      waitFor("\x01never", 0);
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        waitFor("\x01never", 0);  // what was printed before the end
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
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
  ASSERT_TRUE(t.waitFor("boucle", 60)) << t.output;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t.type("\x03");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t.type("\x03");
  EXPECT_TRUE(t.waitFor("!Break dans un bloc compil", 30)) << t.output;
  // The pause's prompt waits for a command; one more interrupt ends the program.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t.type("\x03");
  EXPECT_EQ(t.exitCode(30), 1) << t.output;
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
    ASSERT_TRUE(t.waitFor("tourne", 60)) << t.output;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    t.type("\x03");
    // The pause shows the statement (interpreted) or says where it stopped (compiled).
    auto paused = [&] {
      return t.output.find("k = k + 1") != std::string::npos ||
             t.output.find("!Break dans un bloc compil") != std::string::npos;
    };
    for (int i = 0; i < 100 && !paused(); ++i) t.waitFor("\x01never", 0);
    EXPECT_TRUE(paused()) << t.output;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    t.type("\x03");
    EXPECT_EQ(t.exitCode(30), 1) << t.output;
    EXPECT_NE(t.output.find("!!! Process killed by interrupt"), std::string::npos) << t.output;
    close(t.master);
    fs::remove_all(dir);
  }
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
  ASSERT_TRUE(t.waitFor("tourne", 60)) << t.output;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGINT);
  EXPECT_EQ(t.exitCode(10), 1) << t.output;
  EXPECT_NE(t.output.find("!!! Process killed by interrupt"), std::string::npos) << t.output;
  close(out[0]);
  fs::remove_all(dir);
}

}  // namespace
