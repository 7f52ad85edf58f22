#pragma once

// A private X server for tests that need a display: Xvfb started on a display number it
// picks itself (never a fixed one that another run may hold), stopped by the destructor.

#include <string>
#include <sys/types.h>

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
