// The pool of child runs the fuzz tests keep going: each child is reaped when it ends and
// killed, with its process group, once it has run past the time limit.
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

// Child: any record with pid, start and killed. finish(child, status) is called for each one
// that has ended, before it leaves the pool; when none has, the caller's thread naps briefly.
template <class Child, class Finish>
void reap(std::vector<Child>& children, std::chrono::seconds limit, Finish finish) {
  bool waited = false;
  for (size_t k = 0; k < children.size();) {
    Child& c = children[k];
    int status = 0;
    if (waitpid(c.pid, &status, WNOHANG) == c.pid) {
      finish(c, status);
      children.erase(children.begin() + static_cast<long>(k));
      waited = true;
      continue;
    }
    if (!c.killed && std::chrono::steady_clock::now() - c.start > limit) {
      c.killed = true;
      kill(-c.pid, SIGKILL);
      kill(c.pid, SIGKILL);
    }
    ++k;
  }
  if (!waited) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace child_pool
