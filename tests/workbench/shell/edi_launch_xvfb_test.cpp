// The real program under a private Xvfb with a stand-in development environment (fake-ide):
// "Lancer" starts it and hands the routed program over by the clipboard and keys; the
// debugger follower lights the module of the line the environment stands on when a step
// key is pressed, and only then. Skipped when Xvfb or xdotool is missing.
// With PLEXO_SCREENSHOTS set to a folder, the screen is saved there at the end of each test.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/codec.h"
#include "support/run_tool.h"
#include "support/xvfb_display.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string sourceFile(const std::string& relative) {
  const char* root = std::getenv("PLEXO_SOURCE_DIR");
  return std::string(root ? root : ".") + "/" + relative;
}

std::string withoutCr(std::string text) {
  std::erase(text, '\r');
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Waits up to seconds for a file to exist and hold something; its text.
std::string awaitFile(const std::string& path, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    const std::string text = slurp(path);
    if (!text.empty()) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

XvfbDisplay* gDisplay = nullptr;

class EdiLaunchXvfb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (onPath("Xvfb").empty() || onPath("xdotool").empty()) return;
    auto* d = new XvfbDisplay;
    if (d->start("1280x800x24")) gDisplay = d;
    else delete d;
  }
  static void TearDownTestSuite() {
    delete gDisplay;
    gDisplay = nullptr;
  }
  void SetUp() override {
    if (!gDisplay) GTEST_SKIP() << "Xvfb or xdotool missing";
    fs::create_directories(dir_.file("run"));
    chmod(dir_.file("run").c_str(), 0700);
  }
  void TearDown() override {
    if (const char* shots = std::getenv("PLEXO_SCREENSHOTS"); shots && gDisplay && !onPath("import").empty())
      runProgram(onPath("import"), {"-display", gDisplay->name(), "-window", "root",
                                    std::string(shots) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"},
                 env(), {}, 30);
    stopProgram(plexoria_);
    stopProgram(ide_);
    // The environment plexoria started writes its process number first in its log.
    const std::string log = slurp(dir_.file("ide.log"));
    if (log.rfind("pid:", 0) == 0) {
      const pid_t pid = std::atoi(log.c_str() + 4);
      if (pid > 1) kill(pid, SIGTERM);
    }
  }

  std::vector<std::string> env() const {
    return {"DISPLAY=" + gDisplay->name(), "QT_QPA_PLATFORM=xcb", "PLEXODESK_DATA_ROOT=" + dir_.file("root"),
            "XDG_CONFIG_HOME=" + dir_.file("config"), "XDG_RUNTIME_DIR=" + dir_.file("run"), "PLEXO_NO_SPLASH=1",
            "PLEXO_ANSWERS=", "PLEXO_SCRIPT=" + dir_.file("script.txt")};
  }
  // A toolchain: the generic C one with its environment section in front.
  std::string toolchain(const std::string& edi) {
    const std::string file = dir_.file("fake.ini");
    write(file, "[EDI]\r\n" + edi + "\r\n" + slurp(sourceFile("data/Filieres/generique/c.ini")));
    return file;
  }
  void configure(const std::vector<std::string>& settings) {
    std::vector<std::string> args{"config-set"};
    args.insert(args.end(), settings.begin(), settings.end());
    const ToolRun r = runPlexoTool(args, env());
    ASSERT_EQ(r.code, 0) << r.err;
  }
  void startPlexoria(const std::string& script) {
    write(dir_.file("script.txt"), script);
    plexoria_ = spawnProgram({builtProgram("plexoria")}, env());
    ASSERT_GT(plexoria_, 0);
  }
  void key(const std::string& k) {
    runProgram(onPath("xdotool"), {"key", k}, env(), {}, 30);
  }

  TempDir dir_;
  pid_t plexoria_ = -1;
  pid_t ide_ = -1;
};

// A flowchart of a start, twelve sequences S1 to S12 and an end, in a column: routing
// numbers its modules 0 to 13, so S12 is module 12.
std::string columnFlowchart() {
  std::string t = "; Fichier \"suivi\"\r\n\r\n[General]\r\nBackground=0\r\nFullArrowHead=0\r\nArrowHeadSize=28\r\n"
                  "ModuleHeight=160\r\nModuleWidth=384\r\nZoom=2\r\nGrid=2105376\r\n";
  for (int i = 0; i <= 13; ++i) {
    const int top = 40 + 100 * i;
    t += "\r\n[Module" + std::to_string(i) + "]\r\nLook=1\r\nKind=0\r\nNumber=" + std::to_string(i) + "\r\n";
    if (i < 13) {
      t += "Link0_PointsNumber=8\r\nLink0_Points=148 " + std::to_string(top + 39) + " 148 " + std::to_string(top + 86) +
           " 148 " + std::to_string(top + 86) + " 148 " + std::to_string(top + 99) + " \r\nLink0_Head=6\r\nDownStream0=" +
           std::to_string(i + 1) + "\r\n";
    }
    if (i > 0) t += "UpStream=" + std::to_string(i - 1) + " \r\n";
    t += "Left=100\r\nTop=" + std::to_string(top) + "\r\n";
    if (i == 0) t += "Type=0\r\nTitle=D\xE9" "but\r\nSymbol=main\r\nText=G int v;\r\n";
    else if (i == 13) t += "Type=3\r\nTitle=Fin\r\nText=\r\n";
    else t += "Type=1\r\nTitle=S" + std::to_string(i) + "\r\nSymbol=-\r\nText=v = " + std::to_string(i) + ";\r\n";
  }
  return t;
}

}  // namespace

// "Lancer" with an environment whose window title is "FakeIDE" and whose compile key is F9:
// the environment is started, its text becomes the routed program, and its keys end with F9.
TEST_F(EdiLaunchXvfb, LaunchTransfersTheRoutedProgram) {
  const std::string ide = builtProgram("fake-ide");
  const std::string ini = toolchain("Acces1 = " + ide + "\r\nTitre = FakeIDE\r\nLigneCde = --title FakeIDE --log " +
                                    dir_.file("ide.log") + " --text-out " + dir_.file("ide.txt") +
                                    "\r\nAttendre = 500\r\nEffacerColler = ^a^v\r\nCompiler = {F9}\r\n");
  fs::copy_file(sourceFile("data/Tutorial/moteur.alt"), dir_.file("moteur.alt"));
  configure({"ToolchainIni=" + ini, "Compiler=" + ide, "EntreEDI=1"});
  startPlexoria("open " + dir_.file("moteur.alt") + "\ntrigger bRoute\ndump-editor " + dir_.file("prog.txt") +
                "\ntrigger bLanceComp\ndump-status " + dir_.file("status.txt") + "\n");
  // The keys reach the environment once its window is up; F9 comes last.
  std::string log;
  for (int i = 0; i < 600 && log.find("key:F9") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    log = slurp(dir_.file("ide.log"));
  }
  ASSERT_NE(log.find("key:F9"), std::string::npos) << log;
  EXPECT_EQ(withoutCr(log.substr(log.find('\n') + 1)), "key:Ctrl+A\nkey:Ctrl+V\nkey:F9");
  const std::string program = awaitFile(dir_.file("prog.txt"), 30);
  ASSERT_NE(program.find("main"), std::string::npos);
  // The program editor's dump is in the workbench's bytes, the environment writes UTF-8.
  EXPECT_EQ(withoutCr(slurp(dir_.file("ide.txt"))), withoutCr(cp1252ToUtf8(program)));
  EXPECT_EQ(withoutCr(awaitFile(dir_.file("status.txt"), 30)), "");
}

// The follower on a flowchart whose module 12 is S12, with the step key F11: the
// environment stands on a line of module 3, then F3 (no step key) moves it to a line of
// module 12 unseen, and F11 moves it on to another line of module 12, which lights up.
// The workbench writes its lit module to a new numbered file every tenth of a second of its
// own running, so the test reads what it showed at each step, whatever the machine's pace.
TEST_F(EdiLaunchXvfb, FollowerLightsTheModuleWhenAStepKeyIsPressed) {
  const std::string ide = builtProgram("fake-ide");
  write(dir_.file("ide-text.c"),
        "int main(void)\n{\n  v = 3; // 3 `S3`\n  v = 4;\n  v = 12; // 12 `S12`\n  w = 12; // 12 `S12`\n}\n");
  ide_ = spawnProgram({ide, "--title", "FakeIDE debug", "--log", dir_.file("follow.log"), "--show", dir_.file("ide-text.c")}, env());
  ASSERT_GT(ide_, 0);
  ASSERT_FALSE(awaitFile(dir_.file("follow.log"), 30).empty());
  const std::string ini = toolchain("Acces1 = " + ide + "\r\nTitre = FakeIDE\r\nStepInto = {F11}\r\n");
  write(dir_.file("suivi.alt"), columnFlowchart());
  configure({"ToolchainIni=" + ini, "Compiler=" + ide, "DebugButtons=1"});
  const int dumps = 3000;  // five minutes at least, as long as the environment lives
  auto dump = [&](int i) { return dir_.file("lit-" + std::to_string(i) + ".txt"); };
  std::string script = "open " + dir_.file("suivi.alt") + "\ntrigger bDebug\ntrigger bRoute\n";
  for (int i = 0; i < dumps; ++i) script += "dump-follower " + dump(i) + "\nwait 100\n";
  ASSERT_NO_FATAL_FAILURE(startPlexoria(script));
  int next = 0;  // the first dump not read yet
  // Reads the dumps in order into seen up to the first that holds want; false when none
  // did within seconds, or the workbench or its dumps ended first.
  auto readUntil = [&](const std::string& want, int seconds, std::vector<std::string>& seen) {
    waitUntil(
        [&] {
          while (next < dumps && fs::exists(dump(next))) {
            seen.push_back(withoutCr(slurp(dump(next++))));
            if (seen.back() == want) return true;
          }
          return next == dumps || !programRunning(plexoria_);
        },
        seconds);
    return !seen.empty() && seen.back() == want;
  };
  std::vector<std::string> before;
  ASSERT_TRUE(readUntil("3 00FF00", 90, before)) << "module 3 never lit; last: " << (before.empty() ? "" : before.back());
  // F3 reaches the follower's key watcher no later than the environment, which logs it. The
  // follower copies the line 800 ms after a step key and waits a second at most for the
  // answer: thirty dumps later (three seconds of its own running) it would have lit 12.
  key("F3");
  ASSERT_TRUE(waitUntil([&] { return slurp(dir_.file("follow.log")).find("key:F3\n") != std::string::npos; }))
      << "the environment never got F3";
  std::vector<std::string> afterF3;
  while (next < dumps && fs::exists(dump(next))) afterF3.push_back(withoutCr(slurp(dump(next++))));
  const int quiet = next + 30;
  ASSERT_TRUE(waitUntil([&] { return fs::exists(dump(quiet)) || !programRunning(plexoria_); }))
      << "the workbench stopped dumping";
  while (next <= quiet) afterF3.push_back(withoutCr(slurp(dump(next++))));
  for (const std::string& lit : afterF3) ASSERT_EQ(lit, "3 00FF00") << "F3 is no step key";
  key("F11");
  std::vector<std::string> afterF11;
  EXPECT_TRUE(readUntil("12 00FF00", 30, afterF11)) << "module 12 never lit; last: " << (afterF11.empty() ? "" : afterF11.back());
  // The environment received the follower's copy keys and the user's two keys, nothing else.
  const std::string log = slurp(dir_.file("follow.log"));
  EXPECT_NE(log.find("key:F3\n"), std::string::npos) << log;
  EXPECT_NE(log.find("key:F11\n"), std::string::npos) << log;
}
