// The pool of child runs the fuzz tests keep going: each child is reaped when it ends. A
// child's processor time is bounded rather than its time on the clock: a loaded machine
// makes a run slower without making it a hang, while a run that spins is stopped all the same.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace child_pool {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A number from the environment (a run's count or time limit), or the fallback.
inline long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atol(v) : fallback;
}

// In a child just forked by the test program (parent): SIGXCPU once it has used seconds of
// processor time, SIGKILL a second later, and SIGKILL when the test program ends (a child
// blocked for ever is stopped with the test by the test's own time limit).
inline void boundChild(long seconds, pid_t parent) {
  const rlimit cpu{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds + 1)};
  setrlimit(RLIMIT_CPU, &cpu);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(125);
}

// Child: any record with pid, start and killed. finish(child, status) is called for each one
// that has ended, before it leaves the pool; a child is marked killed when it ended for
// having used its processor time, or when it was still there long after that time could
// have been used (blocked: 12 times the limit on the clock, with its process group); when
// none has ended, the caller's thread naps briefly.
template <class Child, class Finish>
void reap(std::vector<Child>& children, long seconds, Finish finish) {
  bool waited = false;
  for (size_t k = 0; k < children.size();) {
    Child& c = children[k];
    int status = 0;
    if (waitpid(c.pid, &status, WNOHANG) == c.pid) {
      c.killed = c.killed || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL));
      finish(c, status);
      children.erase(children.begin() + static_cast<long>(k));
      waited = true;
      continue;
    }
    if (!c.killed && std::chrono::steady_clock::now() - c.start > std::chrono::seconds(12 * seconds)) {
      c.killed = true;
      kill(-c.pid, SIGKILL);
      kill(c.pid, SIGKILL);
    }
    ++k;
  }
  if (!waited) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace child_pool
