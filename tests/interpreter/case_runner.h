// Runs the interpreter program on one small script in a fresh folder and gives back what it
// printed and how it ended. Shared by the test programs that build their scripts in code.
#pragma once

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace case_runner {

struct Outcome {
  std::string out, err;
  int code = -1;
};

// In a child just forked by the test program (parent): the child is killed when the test
// program ends. A run that never ends is then stopped with the test by the test's own time
// limit instead of by a clock of the test, which a loaded machine can outrun.
inline void endWithParent(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(125);
}

// The child's status once it has ended, however long that takes.
inline int waitEnd(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The script is written as case.c (or the name given) in a new folder, the interpreter runs
// there with the options given before the script's name, standard input empty (or the text
// given, from a file).
inline Outcome runWith(const std::string& source, const std::vector<std::string>& options,
                       const std::string& name = "case.c", const std::string& input = std::string()) {
  namespace fs = std::filesystem;
  static int serial = 0;
  const fs::path dir =
      fs::temp_directory_path() / ("tavrin-case-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / name, std::ios::binary) << source; }
  { std::ofstream(dir / "input", std::ios::binary) << input; }
  const fs::path out = dir / "out", err = dir / "err";
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    endWithParent(parent);
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in = open(input.empty() ? "/dev/null" : "input", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<std::string> words{TAVRIN_BIN};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(name);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(TAVRIN_BIN, argv.data());
    _exit(127);
  }
  Outcome r;
  const int status = waitEnd(pid);
  r.out = slurp(out);
  r.err = slurp(err);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  fs::remove_all(dir);
  return r;
}

}  // namespace case_runner
