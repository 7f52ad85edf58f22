// Dialogs on a 1280x800 screen, the smallest a class room has: each opens whole on the
// screen, whatever its own placement asks (the port dialog beside a module at the right
// edge, the options form taller than the screen). Skipped when Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "support/run_tool.h"
#include "support/xvfb_display.h"

namespace {

namespace fs = std::filesystem;

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};

class DialogsOnASmallScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (onPath("Xvfb").empty() || onPath("xdotool").empty()) GTEST_SKIP() << "Xvfb or xdotool missing";
    ASSERT_TRUE(display_.start("1280x800x24"));
    // A window manager frames and places the windows as a desktop does, when one is here.
    if (!onPath("openbox").empty()) {
      wm_ = spawnProgram({onPath("openbox")}, env());
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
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
  // The first visible window whose name matches, or "" after the time-out.
  std::string window(const std::string& name) {
    const ToolRun r = xdo({"search", "--sync", "--onlyvisible", "--name", name}, 30);
    return r.code == 0 ? r.out.substr(0, r.out.find('\n')) : std::string();
  }
  Geometry geometry(const std::string& id) {
    // Once the program has had the time to move it.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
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
  void expectWhole(const std::string& name, const Geometry& g) {
    EXPECT_GT(g.w, 0) << name;
    EXPECT_GE(g.x, 0) << name;
    EXPECT_GE(g.y, 0) << name;
    EXPECT_LE(g.x + g.w, 1280) << name << " " << g.x << "+" << g.w;
    EXPECT_LE(g.y + g.h, 800) << name << " " << g.y << "+" << g.h;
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
  xdo({"windowsize", "--sync", main, "1280", "780", "sleep", "0.3", "windowmove", "--sync", main, "0", "0", "sleep", "0.5"});
  const Geometry mainGeometry = geometry(main);

  // A port reading placed near the right edge of the page: its dialog opens beside it.
  const int x = std::min(mainGeometry.x + mainGeometry.w, 1280) - 260, y = 420;
  xdo({"windowfocus", "--sync", main, "mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2", "key",
       "shift+e", "sleep", "0.3", "click", "1", "sleep", "0.3"});
  const std::string entrer = window("^Entrer$");
  ASSERT_FALSE(entrer.empty());
  expectWhole("Entrer", geometry(entrer));
  xdo({"windowfocus", "--sync", entrer, "sleep", "0.2", "key", "Escape", "sleep", "0.5"});

  // The options, from the "Outils" menu.
  xdo({"windowfocus", "--sync", main, "sleep", "0.3", "key", "alt+o", "sleep", "0.5", "key", "o", "sleep", "0.5"});
  const std::string options = window("^Options$");
  ASSERT_FALSE(options.empty());
  expectWhole("Options", geometry(options));
}
