/*
 * Starts a private Xvfb server and the programs that tests run against it, and ends them with
 * SIGTERM followed by a wait. The server reports its display number through a pipe, and start
 * turns that into the ":N" name. A process id of -1 stands for no running program throughout, so
 * stopping or querying one that has already been reaped does nothing.
 */
#include "support/xvfb_display.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

bool XvfbDisplay::start(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child needs only the write end, which it inherits under the same descriptor number passed
  // to -displayfd.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // -noreset: a server whose last client leaves starts over and refuses connections
  // meanwhile, which fails the next program to connect: a window manager started after a
  // look at the screen, the programs of the next test once the last one's have ended.
  std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                   "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end: otherwise the read loop would never see end of file if
  // Xvfb exits without sending a number.
  close(fds[1]);
  std::string number;
  char c;
  while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // If the server started but sent no number, pid_ stays set and the destructor still stops it.
  if (pid_ <= 0 || number.empty()) return false;
  name_ = ":" + number;
  return true;
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "");
  std::string dir;
  while (std::getline(ss, dir, ':'))
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return {};
}

pid_t spawnProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                   posix_spawn_file_actions_t* actions) {
  std::vector<std::string> env(extraEnv);
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    // The name keeps its "=", so the prefix test matches whole variable names only.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const auto& x : extraEnv) replaced = replaced || x.rfind(name, 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  std::vector<char*> argv, envp;
  // The spawn call takes non-const pointers but does not modify the strings, and args and env
  // outlive it.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

void stopProgram(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
}

bool programRunning(pid_t& pid) {
  int status = 0;
  // waitpid gives 0 while the child is still running. A pid already at -1 skips the call and
  // answers false.
  if (pid <= 0 || waitpid(pid, &status, WNOHANG) == 0) return pid > 0;
  pid = -1;
  return false;
}

bool waitUntil(const std::function<bool()>& done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // The condition is tested before the clock, so done() is called at least once even with a limit
  // of zero seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}
