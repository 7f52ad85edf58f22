#pragma once

// A private X server for tests that need a display: Xvfb started on a display number it
// picks itself (never a fixed one that another run may hold), stopped by the destructor.

#include <spawn.h>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class XvfbDisplay {
 public:
  XvfbDisplay() = default;
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;
  // Starts Xvfb with one screen of the given size; false when Xvfb is missing or failed.
  bool start(const std::string& screen = "1280x1024x24");
  // ":N" once started.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The programs a test starts on its display (the workbench, a window manager, xdotool).
// Full path of a program found on PATH; empty when absent.
std::string onPath(const std::string& name);
// Starts args (args[0] looked up on PATH) with this process's environment plus extraEnv
// ("NAME=value" entries replacing variables of the same name); -1 when it cannot start.
pid_t spawnProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                   posix_spawn_file_actions_t* actions = nullptr);
// Stops a started program (SIGTERM), waits for it and sets pid to -1.
void stopProgram(pid_t& pid);
// False once a started program has ended; it is then reaped and pid set to -1.
bool programRunning(pid_t& pid);
// Asks done() again and again until it holds: true then, false when it still does not after
// the seconds given, which are only a safety net for what never comes.
bool waitUntil(const std::function<bool()>& done, int seconds = 30);
