// Round trip of one simulation step with 100 globals: F7 sent to the interpreter, the
// listings read back and the grid and pins filled. Run by hand (not a test):
//   build/bin/sim-step-benchmark [steps]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>

#include <QCoreApplication>

#include "simulation/sim_session.h"
#include "support/run_tool.h"

namespace {

// Holds the program text and the current line in memory in place of a real editor. Marking a line
// also makes it the current one.
class Editor : public SimEditor {
 public:
  std::string text;
  int line = -1;
  std::string Text() const override { return text; }
  int CurrentLine() const override { return line; }
  void SetCurrentLine(int l) override { line = l; }
  void MarkLine(int l, int, const std::string&) override { line = l; }
  void ClearMarks() override {}
};

// Discards everything it is told, so no display work enters the timings.
class View : public SimView {
 public:
  void AppendOutput(const std::string&, uint32_t) override {}
  void SetOutput(const std::string&, uint32_t) override {}
  void AddMessage(const std::string&, int) override {}
  void ClearMessages() override {}
  void SetCaption(const std::string&) override {}
  void EnableActions(bool) override {}
  void Refresh() override {}
  void ShowWait(bool, const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int steps = argc > 1 ? std::atoi(argv[1]) : 300;
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string root = dir.path() + "/";
  fs::create_directories(root + "Bin");
  fs::create_directories(root + "Sim");
  // The built tavrin program appears in the temporary root as Bin/Plexoria.Sim, next to a copy of
  // the header from the source tree.
  fs::create_symlink(builtProgram("tavrin"), root + "Bin/Plexoria.Sim");
  fs::copy_file(std::string(PLEXO_SOURCE_DIR) + "/data/Sim/plexosim.h", root + "Sim/plexosim.h");
  // Set before the session is created; the final 1 replaces a value inherited from the
  // environment.
  setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);

  Editor editor;
  editor.text = "// 100 globales\r\n\r\n";
  for (int i = 0; i < 98; ++i) editor.text += "int g" + std::to_string(i) + ";\r\n";
  // The loop has no exit, so the program does not run out however many steps are asked for.
  editor.text += "void main(void){\r\n  ddra = 255;\r\n  while (1) {\r\n    porta = porta + 1;\r\n    g7 = g7 + porta;\r\n  }\r\n}\r\n";
  View view;
  SimSession session(&editor, &view);
  // Starting up and the first step stay outside the measurements.
  session.Go(SimRegisters{});
  session.Step(SimSession::StepInto);
  std::vector<double> ms;
  for (int i = 0; i < steps; ++i) {
    // steady_clock cannot jump when the system time is adjusted.
    const auto t0 = std::chrono::steady_clock::now();
    session.Step(SimSession::StepInto);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  session.Stop();
  // The median, 90th percentile and maximum are picked by position, so the times must be in order:
  // with 300 steps they are elements 150, 270 and the last.
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  std::printf("%d steps, %zu grid rows: mean %.3f ms, median %.3f ms, 90th %.3f ms, max %.3f ms\n", steps,
              session.Grid().Rows().size(), sum / ms.size(), ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
  return 0;
}
