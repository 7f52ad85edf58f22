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

// A function compiled whole reaches no statement boundary while its loop runs: as in such
// an interpreted loop, a second interrupt pauses it where it is, and the program can be
// ended from that pause.
TEST(Interrupts, TwoPauseAFunctionCompiledWhole) {
  const fs::path dir = fs::temp_directory_path() / ("tavrin-interrupt-fn-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "tourne.c") << "#include <stdio.h>\n"
                                     "int tourne(int n) {\n  int k = 0;\n  while (n > 0) k++;\n  return k;\n}\n"
                                     "int main()\n{\n  printf(\"tourne\\n\");\n  printf(\"%d\\n\", tourne(1));\n"
                                     "  return 0;\n}\n";
  Terminal t;
  t.pid = forkpty(&t.master, nullptr, nullptr, nullptr);
  ASSERT_GE(t.pid, 0);
  if (t.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(TAVRIN_BIN, TAVRIN_BIN, "tourne.c", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_TRUE(t.waitFor("tourne", 60)) << t.output;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t.type("\x03");
  // One interrupt alone does not pause it.
  t.waitFor("\x01never", 1);
  EXPECT_EQ(t.output.find("!Break dans un bloc compil"), std::string::npos) << t.output;
  t.type("\x03");
  EXPECT_TRUE(t.waitFor("!Break dans un bloc compil", 30)) << t.output;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t.type("\x03");
  EXPECT_EQ(t.exitCode(30), 1) << t.output;
  close(t.master);
  fs::remove_all(dir);
}

}  // namespace
