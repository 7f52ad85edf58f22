// The real program under Xvfb: plexoria opens a flowchart, xdotool drives mouse and keys,
// Ctrl+S saves, and plexo-tool dump shows what the file holds. The screen position of the
// page is found from the pixels of the first start module, so the tests do not depend on
// the main window's layout. Skipped when Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/run_tool.h"
#include "support/xvfb_display.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string sourceFile(const std::string& relative) {
  const char* root = std::getenv("PLEXO_SOURCE_DIR");
  return std::string(root ? root : ".") + "/" + relative;
}

// One Xvfb for the whole suite, on a display it chooses itself.
XvfbDisplay* gDisplay = nullptr;

class FlowchartWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (onPath("Xvfb").empty() || onPath("xdotool").empty()) return;
    auto* d = new XvfbDisplay;
    if (d->start()) gDisplay = d;
    else delete d;
  }
  static void TearDownTestSuite() {
    delete gDisplay;
    gDisplay = nullptr;
  }

  void SetUp() override {
    if (!gDisplay) GTEST_SKIP() << "Xvfb or xdotool missing";
  }
  void TearDown() override { stopProgram(pid_); }

  std::vector<std::string> env() const {
    return {"DISPLAY=" + gDisplay->name(), "QT_QPA_PLATFORM=xcb", "PLEXODESK_DATA_ROOT=" + dir_.file("root"),
            "XDG_CONFIG_HOME=" + dir_.file("config")};
  }

  // Opens a copy of fixture in plexoria; page point (startX, startY) is the centre of the
  // flowchart's first start module, which finds the page on the screen.
  void open(const std::string& fixture, int32_t startX, int32_t startY) {
    file_ = dir_.file(fs::path(fixture).filename().string());
    fs::copy_file(sourceFile(fixture), file_, fs::copy_options::overwrite_existing);
    // A stored record (no first-use question) with a toolchain chosen, that also keeps the
    // text form on saving, so that Ctrl+S rewrites the .alt fixture beside the .alm.
    const ToolRun config = runPlexoTool(
        {"config-set", "TextMode=1", "ToolchainIni=" + dir_.file("root") + "/Filieres/generique/c.ini"}, env());
    ASSERT_EQ(config.code, 0) << config.err;
    pid_ = spawnProgram({builtProgram("plexoria"), file_}, env());
    ASSERT_GT(pid_, 0);
    // Asked again while not there: a window that goes away while xdotool walks the tree (the
    // splash) fails one search.
    ToolRun found;
    ASSERT_TRUE(waitUntil(
        [&] {
          found = xdo({"search", "--onlyvisible", "--name", "^Plexo Desk - "});
          return found.code == 0 || !programRunning(pid_);
        },
        60) && found.code == 0)
        << (pid_ > 0 ? "no main window within 60 s" : "plexoria ended before showing its window");
    // The page shows once the window has painted, which a loaded machine may delay.
    ASSERT_TRUE(waitUntil([&] { return locatePage(startX, startY); })) << "the flowchart never showed on the screen";
  }

  ToolRun xdo(const std::vector<std::string>& args, int timeout = 30) {
    return runProgram(onPath("xdotool"), args, env(), {}, timeout);
  }

  // The screen offset of page coordinates, from the bounding box of the first start
  // module's fill colour.
  bool locatePage(int32_t startX, int32_t startY) {
    ::Display* x = XOpenDisplay(gDisplay->name().c_str());
    if (!x) return false;
    const int w = DisplayWidth(x, 0), h = DisplayHeight(x, 0);
    XImage* img = XGetImage(x, RootWindow(x, 0), 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    bool found = false;
    int l = w, t = h, r = -1, b = -1;
    int seedX = -1, seedY = -1;
    for (int y = 0; y < h; ++y)
      for (int i = 0; i < w; ++i) {
        const unsigned long p = XGetPixel(img, i, y);
        if (p != 0xE0E0FFul) continue;  // start and end fill, red 224 green 224 blue 255
        if (seedX < 0) seedX = i, seedY = y;
        if (std::abs(i - seedX) > 120 || y - seedY > 60) continue;
        l = std::min(l, i), t = std::min(t, y), r = std::max(r, i), b = std::max(b, y);
        found = true;
      }
    XDestroyImage(img);
    XCloseDisplay(x);
    if (!found) return false;
    dx_ = (l + r + 1) / 2 - startX;
    dy_ = (t + b + 1) / 2 - startY;
    return true;
  }

  void moveTo(int32_t x, int32_t y) {
    xdo({"mousemove", std::to_string(x + dx_), std::to_string(y + dy_), "sleep", "0.1"});
  }
  void click(int32_t x, int32_t y, int button = 1) {
    moveTo(x, y);
    xdo({"click", std::to_string(button), "sleep", "0.15"});
  }
  void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    moveTo(x0, y0);
    xdo({"mousedown", "1", "sleep", "0.1", "mousemove", std::to_string((x0 + x1) / 2 + dx_),
         std::to_string((y0 + y1) / 2 + dy_), "sleep", "0.1", "mousemove", std::to_string(x1 + dx_),
         std::to_string(y1 + dy_), "sleep", "0.1", "mouseup", "1", "sleep", "0.15"});
  }
  void key(const std::string& k) { xdo({"key", k, "sleep", "0.2"}); }
  // True when a window of that title shows up (a message box), which is then answered.
  bool messageShown(const std::string& caption) {
    const ToolRun r = xdo({"search", "--sync", "--onlyvisible", "--name", "^" + caption + "$"}, 30);
    if (r.code != 0) return false;
    key("Return");
    return true;
  }
  std::string save() {
    const auto before = fs::last_write_time(file_);
    key("ctrl+s");
    EXPECT_TRUE(waitUntil([&] { return fs::last_write_time(file_) != before; })) << "Ctrl+S saved nothing";
    const ToolRun dump = runPlexoTool({"dump", file_});
    EXPECT_EQ(dump.code, 0) << dump.err;
    return dump.out;
  }

  TempDir dir_;
  std::string file_;
  pid_t pid_ = -1;
  int32_t dx_ = 0, dy_ = 0;
};

// Lines of plexo-tool dump for the modules, "type title out0" each.
std::vector<std::string> moduleLines(const std::string& dump) {
  std::vector<std::string> lines;
  std::stringstream ss(dump);
  std::string line;
  while (std::getline(ss, line))
    if (line.rfind("module ", 0) == 0) lines.push_back(line);
  return lines;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(FlowchartWindow, ThreeSequencesPlacedAndLinkedBetweenStartAndEnd) {
  ASSERT_NO_FATAL_FAILURE(open("tests/data/surface/start_end.alt", 248, 60));
  moveTo(248, 60);  // over the start module: it becomes the module new ones link from
  for (int32_t y : {150, 250, 350}) {
    key("1");
    click(248, y);
  }
  // Undo after the last placement removes exactly that module.
  key("ctrl+z");
  std::vector<std::string> after = moduleLines(save());
  ASSERT_EQ(after.size(), 4u);
  EXPECT_TRUE(has(after[3], "type=1") && has(after[3], "out0=-:-")) << after[3];
  // Again (from the second sequence, under the mouse), then a hand-drawn link from its
  // output to the end module.
  moveTo(248, 244);
  key("1");
  click(248, 350);
  click(248, 328 + 38);  // output 0 of the sequence at (200, 328)
  click(248, 604);       // entry of the end module
  const std::vector<std::string> lines = moduleLines(save());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(has(lines[0], "type=0") && has(lines[0], "out0=2:")) << lines[0];
  EXPECT_TRUE(has(lines[2], "type=1") && has(lines[2], "pos=200,128") && has(lines[2], "out0=3:")) << lines[2];
  EXPECT_TRUE(has(lines[3], "type=1") && has(lines[3], "pos=200,224") && has(lines[3], "out0=4:")) << lines[3];
  EXPECT_TRUE(has(lines[4], "type=1") && has(lines[4], "pos=200,328") && has(lines[4], "out0=1:")) << lines[4];
  EXPECT_TRUE(has(lines[1], "type=3") && has(lines[1], "up=4")) << lines[1];
}

TEST_F(FlowchartWindow, KeyEPlacesPortReadingWithAnnotation) {
  ASSERT_NO_FATAL_FAILURE(open("tests/data/surface/start_end.alt", 248, 60));
  moveTo(600, 300);
  key("shift+e");  // the plain letter opens the evaluator
  click(600, 300);
  // The port dialog opens on one of the next timer turns; Escape leaves both modules.
  const ToolRun dialog = xdo({"search", "--sync", "--onlyvisible", "--name", "^Entrer$"}, 30);
  ASSERT_EQ(dialog.code, 0);
  // Without a window manager the focus is given by hand, to the dialog and back.
  xdo({"windowfocus", "--sync", dialog.out.substr(0, dialog.out.find('\n')), "sleep", "0.3", "key", "Escape"});
  ASSERT_TRUE(waitUntil([&] { return xdo({"search", "--onlyvisible", "--name", "^Entrer$"}).code != 0; }))
      << "Escape left the port dialog open";
  const ToolRun window = xdo({"search", "--onlyvisible", "--name", "^Plexo Desk - "});
  xdo({"windowfocus", "--sync", window.out.substr(0, window.out.find('\n')), "sleep", "0.3"});
  const std::vector<std::string> lines = moduleLines(save());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(has(lines[2], "type=1") && has(lines[2], "look=4") && has(lines[2], "pos=552,280")) << lines[2];
  EXPECT_TRUE(has(lines[3], "type=5") && has(lines[3], "pos=650,280") && has(lines[3], "title=")) << lines[3];
}

TEST_F(FlowchartWindow, DragSnapsToEightAndIncomingLinkFollows) {
  ASSERT_NO_FATAL_FAILURE(open("data/Tests/Algo/while.alt", 148, 60));
  drag(130, 370, 143, 377);  // "Compter" at (100, 340) by (13, 7)
  const std::vector<std::string> lines = moduleLines(save());
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(has(lines[3], "pos=112,344")) << lines[3];
  // The decision's output 0 ends on its top centre.
  EXPECT_TRUE(has(slurp(file_), "Link0_Points=148 299 148 326 160 326 160 344 \r\n"));
}

TEST_F(FlowchartWindow, SmallBandSelectsNothingLargeBandSelectsTwo) {
  ASSERT_NO_FATAL_FAILURE(open("data/Tests/Algo/while.alt", 148, 60));
  drag(500, 500, 506, 506);
  key("ctrl+c");
  EXPECT_TRUE(messageShown("Information"));  // nothing selected to copy
  drag(90, 330, 370, 390);  // around "Compter" and "Afficher"
  key("ctrl+c");
  key("ctrl+v");
  EXPECT_EQ(moduleLines(save()).size(), 8u);
}

TEST_F(FlowchartWindow, LinkOnStartRefusedAndRightClickRemovesIt) {
  ASSERT_NO_FATAL_FAILURE(open("tests/data/surface/start_end.alt", 248, 60));
  key("1");
  click(600, 200);  // a sequence at (552, 176), not linked (the start is not the last module)
  click(600, 176 + 38);
  click(248, 42);  // the start module's entry
  EXPECT_TRUE(messageShown("Avertissement"));
  click(400, 500, 3);  // right click: the unfinished link goes
  key("Escape");       // closes the surface's popup menu when the click opened it
  const std::vector<std::string> lines = moduleLines(save());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(has(lines[2], "out0=-:-")) << lines[2];
  EXPECT_TRUE(has(lines[0], "out0=-:-")) << lines[0];
  EXPECT_FALSE(has(slurp(file_).substr(slurp(file_).find("[Module2]")), "Link0_PointsNumber"));
}

// A link ends on a decision's top point; a second one ending there is refused with its
// reason, goes on through the message, and joins the incoming link when that is clicked.
TEST_F(FlowchartWindow, LinkOnAnEnteredDecisionSaysWhyAndJoinsItsIncomingLink) {
  ASSERT_NO_FATAL_FAILURE(open("tests/data/surface/decision_free.alt", 248, 60));
  click(248, 40 + 38);  // the start's output
  click(248, 241);      // the decision's top point
  click(568, 40 + 38);  // output of "Autre"
  click(568, 150);      // a corner
  click(248, 241);
  EXPECT_TRUE(messageShown("Avertissement"));
  click(248, 150);  // on the incoming link
  const std::vector<std::string> lines = moduleLines(save());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(has(lines[0], "out0=2:")) << lines[0];
  EXPECT_TRUE(has(lines[1], "out0=2:")) << lines[1];
  EXPECT_TRUE(has(lines[2], "up=0,1")) << lines[2];
}

}  // namespace
