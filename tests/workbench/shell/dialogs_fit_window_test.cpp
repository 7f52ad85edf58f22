// Dialogs on a 1280x800 screen, the smallest a class room has: each opens whole on the
// screen, whatever its own placement asks (the port dialog beside a module at the right
// edge, the options form taller than the screen). Skipped when Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/run_tool.h"
#include "support/xvfb_display.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
  bool whole() const { return w > 0 && x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 800; }
};

// True once a window manager has taken the screen: it names its check window on the root.
bool windowManagerUp(const std::string& display) {
  ::Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool up = XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                     False, AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
                  count > 0;
  if (data) XFree(data);
  XCloseDisplay(x);
  return up;
}

class DialogsOnASmallScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (onPath("Xvfb").empty() || onPath("xdotool").empty()) GTEST_SKIP() << "Xvfb or xdotool missing";
    ASSERT_TRUE(display_.start("1280x800x24"));
    // A window manager frames and places the windows as a desktop does, when one is here.
    if (!onPath("openbox").empty()) {
      wm_ = spawnProgram({onPath("openbox")}, env());
      ASSERT_TRUE(waitUntil([&] { return windowManagerUp(display_.name()) || !programRunning(wm_); }) &&
                  programRunning(wm_))
          << "openbox did not take the screen";
    }
  }
  void TearDown() override {
    stopProgram(pid_);
    stopProgram(wm_);
  }

  std::vector<std::string> env() const {
    return {"DISPLAY=" + display_.name(), "QT_QPA_PLATFORM=xcb", "PLEXODESK_DATA_ROOT=" + dir_.file("root"),
            "XDG_CONFIG_HOME=" + dir_.file("config"), "XDG_RUNTIME_DIR=" + dir_.file("run"), "PLEXO_NO_SPLASH=1"};
  }
  ToolRun xdo(const std::vector<std::string>& args, int timeout = 30) {
    return runProgram(onPath("xdotool"), args, env(), {}, timeout);
  }
  // Whether a window of that name is on the screen.
  bool shown(const std::string& name) { return xdo({"search", "--onlyvisible", "--name", name}).code == 0; }
  // The first visible window whose name matches, once there; "" when plexoria ended first
  // or after the safety net.
  std::string window(const std::string& name) {
    ToolRun r;
    const bool found = waitUntil([&] {
      r = xdo({"search", "--onlyvisible", "--name", name});
      return r.code == 0 || !programRunning(pid_);
    }) && r.code == 0;
    EXPECT_TRUE(found) << name << (pid_ > 0 ? ": not shown within 30 s" : ": plexoria ended before showing it");
    return found ? r.out.substr(0, r.out.find('\n')) : std::string();
  }
  Geometry geometry(const std::string& id) {
    const ToolRun r = xdo({"getwindowgeometry", "--shell", id});
    Geometry g;
    std::stringstream ss(r.out);
    for (std::string line; std::getline(ss, line);) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const int v = std::atoi(line.c_str() + eq + 1);
      const std::string key = line.substr(0, eq);
      if (key == "X") g.x = v;
      if (key == "Y") g.y = v;
      if (key == "WIDTH") g.w = v;
      if (key == "HEIGHT") g.h = v;
    }
    return g;
  }
  // Checks the window's place once the program has fitted it to the screen, or where it
  // still is when that never comes.
  void expectWhole(const std::string& name, const std::string& id) {
    Geometry g;
    waitUntil([&] { return (g = geometry(id)).whole(); });
    EXPECT_TRUE(g.whole()) << name << " at " << g.x << "," << g.y << " size " << g.w << "x" << g.h;
  }

  XvfbDisplay display_;
  TempDir dir_;
  pid_t pid_ = -1;
  pid_t wm_ = -1;
};

}  // namespace

TEST_F(DialogsOnASmallScreen, ThePortDialogAndTheOptionsOpenWhole) {
  fs::create_directories(dir_.file("run"));
  fs::permissions(dir_.file("run"), fs::perms::owner_all);
  const std::string file = dir_.file("start_end.alt");
  fs::copy_file(std::string(std::getenv("PLEXO_SOURCE_DIR") ? std::getenv("PLEXO_SOURCE_DIR") : ".") +
                    "/tests/data/surface/start_end.alt",
                file);
  const ToolRun config = runPlexoTool(
      {"config-set", "ToolchainIni=" + dir_.file("root") + "/Filieres/generique/c.ini"}, env());
  ASSERT_EQ(config.code, 0) << config.err;
  pid_ = spawnProgram({builtProgram("plexoria"), file}, env());
  ASSERT_GT(pid_, 0);
  const std::string main = window("^Plexo Desk - ");
  ASSERT_FALSE(main.empty());
  xdo({"windowsize", "--sync", main, "1280", "780", "sleep", "0.3", "windowmove", "--sync", main, "0", "0"});
  // Read once the server has done both (--sync): only where the page's right edge falls.
  const Geometry mainGeometry = geometry(main);

  // A port reading placed near the right edge of the page: its dialog opens beside it.
  const int x = std::min(mainGeometry.x + mainGeometry.w, 1280) - 260, y = 420;
  xdo({"windowfocus", "--sync", main, "mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2", "key",
       "shift+e", "sleep", "0.3", "click", "1", "sleep", "0.3"});
  const std::string entrer = window("^Entrer$");
  ASSERT_FALSE(entrer.empty());
  expectWhole("Entrer", entrer);
  xdo({"windowfocus", "--sync", entrer, "sleep", "0.2", "key", "Escape"});
  ASSERT_TRUE(waitUntil([&] { return !shown("^Entrer$"); })) << "Escape left the port dialog open";

  // The options, from the "Outils" menu.
  xdo({"windowfocus", "--sync", main, "sleep", "0.3", "key", "alt+o", "sleep", "0.5", "key", "o"});
  const std::string options = window("^Options$");
  ASSERT_FALSE(options.empty());
  expectWhole("Options", options);
}
