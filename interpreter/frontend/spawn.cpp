// Running outside programs.
#include "frontend/spawn.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

// Starts a program with posix_spawnp, blocks until that child ends, and folds its exit code or
// fatal signal into one int.
extern char** environ;

int G__spawnwait(const std::vector<std::string>& argv, std::string* error) {
  if (argv.empty()) {
    if (error) *error = "commande vide";
    return -1;
  }
  std::vector<char*> words;
  words.reserve(argv.size() + 1);
  for (const std::string& w : argv) words.push_back(const_cast<char*>(w.c_str()));
  words.push_back(nullptr);
  // The child shares our streams: what we buffered must come out before its output.
  std::fflush(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, words[0], nullptr, nullptr, words.data(), environ);
  if (rc != 0) {
    // posix_spawnp returns its error number directly, so rc is decoded here rather than errno.
    if (error) *error = std::strerror(rc);
    return -1;
  }
  int status = 0;
  // A signal handler installed without restart makes waitpid fail with EINTR; waiting again still
  // collects the child's status.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      if (error) *error = std::strerror(errno);
      return -1;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}
