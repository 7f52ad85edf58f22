#pragma once

// The simulation controller: writes the program for the interpreter, runs it through the
// process runner, sends the step commands and reads the answers into the variable grid,
// the pin view and the marks of the program editor. No widgets: the window and the tests
// reach it through the two interfaces below.

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/dos_command.h"
#include "simulation/sim_models.h"

// The program editor whose lines the simulation marks.
class SimEditor {
 public:
  virtual ~SimEditor() = default;
  virtual std::string Text() const = 0;  // Windows-1252, lines ended by CR LF or LF
  // The current line (0-based; -1 none): run to cursor goes to it, a shown position sets it.
  virtual int CurrentLine() const = 0;
  virtual void SetCurrentLine(int line) = 0;
  // kind 0 error, 1 warning, 2 current position.
  virtual void MarkLine(int line, int kind, const std::string& hint) = 0;
  virtual void ClearMarks() = 0;
};

// What the simulation shows.
class SimView {
 public:
  virtual ~SimView() = default;
  virtual void AppendOutput(const std::string& text, uint32_t colour) = 0;  // 0x00BBGGRR
  virtual void SetOutput(const std::string& text, uint32_t colour) = 0;
  virtual void AddMessage(const std::string& text, int picture) = 0;        // 1 warning, 2 error
  virtual void ClearMessages() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void EnableActions(bool enabled) = 0;  // check, run and the three steps
  virtual void Refresh() = 0;                    // grid and pins
  virtual void ShowWait(bool shown, const std::string& text) = 0;
  virtual bool IsShown() const { return true; }
};

class SimSession : public QObject {
  Q_OBJECT
 public:
  enum Action { Check = 0, RunAction = 1, RunToCursor = 4, StepInto = 7, StepOver = 8 };
  static constexpr uint32_t kNavy = 0x800000, kRed = 0x0000FF, kGreen = 0x008000, kOrange = 0x0070E0;

  SimSession(SimEditor* editor, SimView* view, QObject* parent = nullptr);
  ~SimSession() override;

  // Prepares a session for the editor's program: register names from the toolchain's
  // [Ports] Nom and Direction, the register list and the pin count.
  void Go(const SimRegisters& registers);

  void Verify();            // check the program
  void Run();               // run it freely
  void Step(int action);    // 4 run to cursor, 7 step into, 8 step over
  void Stop();
  void Close();             // the window closes
  // Assigns a value typed in the grid; waits for the interpreter's answer. False when the
  // value is refused or nothing runs.
  bool Assign(const std::string& name, const std::string& value);
  // Pin clicks: flips an input's level or a pin's direction and sends the register's new
  // value. False (after a warning) when nothing could change.
  bool ClickLevel(int pin);
  bool ClickDirection(int pin);

  bool Busy() const { return busy_; }
  bool Running() const { return runner_.IsRunning(); }
  bool ErrorSeen() const { return errorFlag_; }
  const std::string& RegisterList() const { return registerList_; }
  PinModel& Pins() { return pins_; }
  VarGridModel& Grid() { return grid_; }
  VarGridModel::Filter& GridFilter() { return filter_; }
  TDosCommand& Runner() { return runner_; }
  std::string SourcePath() const;
  // Wait for an answer: steps of stepMs milliseconds, at most waitSteps of them.
  int stepMs = 10;
  int waitSteps = 5000;
  // The wait's progress (the wait form may move it to shorten or lengthen the wait).
  int waitPosition = 0;

 private:
  bool save();
  void resetCde();
  void refreshRegisters();
  void endOfProgram();
  void start(bool debug);
  bool lance();
  bool debug();
  bool waitAnswer(const std::string& text);
  std::string waitText() const;
  bool showLine(const std::string& line, int kind, const std::string& hint);
  // True when a position line names a file other than the program's own.
  bool namesAnotherFile(const std::string& line) const;
  void newLine(const std::string& line, TOutputType type);
  void terminated(int code);
  bool modifPort(bool direction, int pin, bool level);
  // Sends an assignment and waits for its answer (busy meanwhile).
  bool sendAssignment(const std::string& command, const std::string& name);
  void followPins();
  std::vector<std::string> editorLines() const;

  SimEditor* editor_;
  SimView* view_;
  TDosCommand runner_;
  PinModel pins_;
  VarGridModel grid_;
  VarGridModel::Filter filter_;
  SimRegisters registers_;
  std::string registerList_;
  std::vector<std::string> captured_;
  int action_ = StepInto;
  bool busy_ = false;
  bool errorFlag_ = false;
  bool debugSession_ = false;
  bool ended_ = false;        // main() has returned: what follows is the final listing
  bool stopped_ = false;      // the user stopped the program: its end is no success
  int runListing_ = 0;        // free run: 1 reading the final globals, 2 the locals
  class QEventLoop* waitLoop_ = nullptr;
};
