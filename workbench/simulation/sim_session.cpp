#include "simulation/sim_session.h"

#include <QEventLoop>
#include <algorithm>
#include <QTimer>

#include "common/common_services.h"
#include "platform/file_io.h"
#include "platform/folders.h"

namespace {

constexpr int kMaxRepeats = 20;  // steps repeated in a row while stopped in a temporary file

}  // namespace

SimSession::SimSession(SimEditor* editor, SimView* view, QObject* parent)
    : QObject(parent), editor_(editor), view_(view) {
  runner_.ReturnCode = TReturnCode::rcLF;
  runner_.OnNewLine = [this](const std::string& line, TOutputType type) { newLine(line, type); };
  runner_.OnTerminated = [this](int code) { terminated(code); };
  filter_.file = "Source_C.tmp";
}

SimSession::~SimSession() {
  runner_.OnNewLine = nullptr;
  runner_.OnTerminated = nullptr;
  if (waitLoop_) waitLoop_->exit();
}

std::string SimSession::SourcePath() const {
  const std::string folder = privateTempFolder();
  return folder.empty() ? std::string() : folder + "Source_C.tmp";
}

bool SimSession::namesAnotherFile(const std::string& line) const {
  const size_t at = line.find("Fichier:");
  if (at == std::string::npos) return false;
  const size_t end = line.find(" Ligne:", at);
  std::string file = line.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8);
  if (const size_t slash = file.find_last_of("/\\"); slash != std::string::npos) file.erase(0, slash + 1);
  std::string own = SourcePath();
  if (const size_t slash = own.find_last_of("/\\"); slash != std::string::npos) own.erase(0, slash + 1);
  return !file.empty() && file != own;
}

std::vector<std::string> SimSession::editorLines() const {
  std::vector<std::string> lines;
  std::string cur;
  const std::string text = editor_->Text();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur.push_back(text[i]);
    }
  }
  if (!cur.empty() || lines.empty()) lines.push_back(cur);
  return lines;
}

void SimSession::Go(const SimRegisters& registers) {
  registers_ = registers;
  // The grid and the pins show nothing of a previous session until the first listing of
  // this one: the pins start as at the controller's reset.
  const bool fresh = !runner_.IsRunning();
  if (fresh) grid_.Clear();
  int count = 16;
  registerList_ =
      SimRegisterList(editor_->Text(), registers_.portName, registers_.dirName, &count, registers_.readName);
  pins_.SetPinCount(count);
  filter_.pinView = !registerList_.empty();
  if (fresh || filter_.pinView) {
    pins_.Init('0', true);
    pins_.Drawn();
  }
  view_->Refresh();
}

// The program may have changed since the window opened (routed again, for another
// toolchain): its registers are found again each time a session starts, so that no port
// name reaches the interpreter undeclared (it would make it a local variable of its own).
void SimSession::refreshRegisters() {
  int count = pins_.PinCount();
  const std::string list =
      SimRegisterList(editor_->Text(), registers_.portName, registers_.dirName, &count, registers_.readName);
  if (list == registerList_) return;
  registerList_ = list;
  pins_.SetPinCount(count);
  filter_.pinView = !registerList_.empty();
  pins_.Init('0', true);
  pins_.Drawn();
  view_->Refresh();
}

bool SimSession::save() {
  refreshRegisters();
  const std::string path = SourcePath();
  // Written to a temporary file and renamed: a running interpreter keeps the old file.
  if (path.empty() || !writeFileAtomic(path, SimSourceText(editor_->Text(), registerList_) + SimEndHook())) {
    ShowMsg("Ereur interne", 3);
    return false;
  }
  return true;
}

void SimSession::resetCde() {
  errorFlag_ = false;
  ended_ = false;
  runListing_ = 0;
  view_->SetOutput(std::string(), kNavy);
  // A run still going is stopped for the new command: it has not ended, and its end is not
  // said under the new command's name.
  stopped_ = true;
  runner_.Stop();
  view_->ClearMessages();
}

void SimSession::start(bool debug) {
  stopped_ = false;
  const SimCommand c = SimCommandFor(dataRoot(), SourcePath(), debug);
  runner_.SetCommand(c.program, c.arguments, c.workingFolder);
  debugSession_ = debug;
  runner_.Execute();
}

void SimSession::Verify() {
  resetCde();
  action_ = Check;
  runner_.SetOutputLines(nullptr);
  if (!save()) return;
  start(false);
}

void SimSession::Run() {
  if (busy_) return;
  runner_.SetOutputLines(nullptr);
  if (runner_.IsRunning() && debugSession_) {
    // A session stopped on a line goes on freely from there.
    action_ = RunAction;
    runListing_ = 0;
    editor_->ClearMarks();
    runner_.SendLine("c", true);
    return;
  }
  resetCde();
  action_ = RunAction;
  if (!save()) return;
  start(false);
}

std::string SimSession::waitText() const {
  switch (action_) {
    case RunToCursor: return "rejoindre la ligne " + std::to_string(editor_->CurrentLine() + 1);
    case StepOver: return "progresser en sautant les sous-programmes";
    default: return "progresser dans le programme";
  }
}

bool SimSession::lance() {
  start(true);
  view_->SetCaption("Simulation en cours");
  view_->EnableActions(false);
  if (action_ == StepInto || action_ == StepOver) {
    captured_.push_back("\xFFG");
    runner_.SendLine("g", true);
    return debug();
  }
  return true;
}

void SimSession::Step(int action) {
  if (busy_) return;
  busy_ = true;
  action_ = action;
  captured_.clear();
  runner_.SetOutputLines(&captured_);
  if (!runner_.IsRunning() || !debugSession_) {
    resetCde();
    if (!save()) {
      busy_ = false;
      return;
    }
    captured_.clear();
    runner_.SetOutputLines(&captured_);
    const bool answered = lance();
    if (action == StepInto || action == StepOver || !answered) {
      busy_ = false;
      if (answered) followPins();
      return;
    }
  }
  for (int repeat = 0;; ++repeat) {
    bool again = false;
    captured_.clear();
    if (action_ == RunToCursor) {
      // Run to the line, wait for its position, then ask for the listings.
      runner_.SendLine("c " + std::to_string(editor_->CurrentLine() + 1), true);
      if (!waitAnswer(waitText())) break;
      // A line never reached: the program ended and what was captured holds its final
      // listing.
      if (!ended_) {
        captured_.clear();
        captured_.push_back("\xFFG");
        runner_.SendLine("g", true);
      }
    } else {
      runner_.SendLine(action_ == StepOver ? "S" : "s", true);
    }
    busy_ = true;
    if (!debug()) break;
    // debug() leaves busy set when the position was inside a temporary file.
    again = busy_;
    if (!again) break;
    if (repeat + 1 >= kMaxRepeats) {
      ShowMsg("Impossible de " + waitText(), 2);
      break;
    }
  }
  busy_ = false;
  followPins();
  if (pins_.Changed()) view_->Refresh();
}

// The input registers read what the chip's pins give: after each stop, one whose value
// differs (a pull-up just switched on, an output written) is set in the program before
// the student goes on, so that a button wired to the ground reads 1 until it is pressed.
void SimSession::followPins() {
  if (registers_.readName.empty() || !filter_.pinView || !runner_.IsRunning() || !debugSession_ || ended_) return;
  for (char letter = 'a'; letter <= 'f'; ++letter) {
    const std::optional<PinModel::Listed> input = pins_.RegisterValue(registers_.readName + letter);
    if (!input) continue;
    const auto valueOf = [&](const std::string& name) {
      const std::optional<PinModel::Listed> r = pins_.RegisterValue(name + letter);
      return r ? r->value : 0;
    };
    const int64_t wanted = ChipInputValue(input->value, valueOf(registers_.portName), valueOf(registers_.dirName),
                                          pins_.DrivenMask(letter), registers_.trisInversion());
    if (wanted == input->value) continue;
    const std::string value = std::to_string(wanted);
    const std::optional<std::string> command = SimAssignment(input->name, value);
    if (!command || !sendAssignment(*command, input->name)) return;
    pins_.ApplyRegister(input->name, wanted, registers_);
    grid_.SetRaw(input->name, value);
    view_->Refresh();
  }
}

bool SimSession::waitAnswer(const std::string& text) {
  if (!view_->IsShown()) return false;
  // A local event loop: output keeps arriving, and each complete line ends the wait as
  // soon as it raises the position flag; the timer counts the steps of the wait.
  QEventLoop loop;
  QTimer timer;
  timer.setInterval(stepMs);
  waitPosition = 0;
  bool shown = false;
  connect(&timer, &QTimer::timeout, &loop, [&] {
    if (!runner_.IsRunning() || runner_.PositionFlag()) {
      loop.exit();
      return;
    }
    if (++waitPosition == 30 && !shown) {
      shown = true;
      view_->ShowWait(true, text);
    }
    if (waitPosition >= waitSteps) loop.exit();
  });
  if (!runner_.PositionFlag() && runner_.IsRunning()) {
    waitLoop_ = &loop;
    timer.start();
    loop.exec();
    waitLoop_ = nullptr;
  }
  if (shown) view_->ShowWait(false, text);
  if (runner_.PositionFlag()) {
    runner_.ClearPositionFlag();
    return true;
  }
  // The program ended on the way: what was captured holds its final listing.
  if (ended_) return true;
  if (runner_.IsRunning()) {
    ShowMsg("Impossible de " + text, 2);
    Stop();
  }
  return false;
}

bool SimSession::debug() {
  if (!busy_) return false;
  const std::string text = waitText();
  if (!waitAnswer(text)) {
    busy_ = false;
    return false;
  }
  enum { Output, Globals, Locals } mode = Output;
  bool shownPosition = false;
  bool seenGlobals = false;
  grid_.BeginReading();
  // The lines read here are a copy: a repeated step refills the captured list.
  const std::vector<std::string> lines = captured_;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (line[0] == kSimMarker) {
      if (line.size() > 1 && line[1] == 'G') {
        // A later globals listing (the final one, at the end of the program) replaces
        // what an earlier one of the same capture gave.
        if (seenGlobals) grid_.BeginReading();
        seenGlobals = true;
        mode = Globals;
      }
      else if (line.size() > 1 && line[1] == 'L') mode = Locals;
      else if (line.size() > 1 && line[1] == 'F') {
        if (line.find("tmpfile") != std::string::npos) {
          // Stopped inside the interpreter's own temporary input: the caller repeats the step.
          grid_.EndReading();
          return true;
        }
        if (!shownPosition) {
          shownPosition = true;
          showLine(line, 2, text);
        }
      }
      continue;
    }
    if (mode == Output) {
      if (line != "}" && line[0] != '!') view_->AppendOutput(line, kNavy);
      continue;
    }
    if (auto e = ParseListingLine(line)) grid_.AddListing(*e, mode == Globals, filter_, registers_, &pins_);
  }
  grid_.EndReading();
  busy_ = false;
  if (ended_ || !runner_.IsRunning()) endOfProgram();
  view_->Refresh();
  return true;
}

// The program has returned from main(): no line is current any more. A program that ended
// on an error keeps its error line and module marked.
void SimSession::endOfProgram() {
  if (errorFlag_) return;
  editor_->ClearMarks();
}

bool SimSession::showLine(const std::string& line, int kind, const std::string& hint) {
  // A stop in another file (a function of an included header stepped into) has no line in
  // the shown program: the mark stays on the calling line.
  if (kind == 2 && namesAnotherFile(line)) return false;
  if (action_ == RunToCursor || action_ == StepInto || action_ == StepOver) editor_->ClearMarks();
  const std::optional<NamedLine> named = ReadNamedLine(line);
  if (!named) {
    editor_->SetCurrentLine(-1);
    return false;
  }
  const int at = GetLine(named->number, editorLines());
  editor_->SetCurrentLine(at);
  if (at < 0) return false;
  editor_->MarkLine(at, kind, hint);
  return true;
}

void SimSession::newLine(const std::string& line, TOutputType type) {
  // Diagnostics are examined on complete lines only: half a line names no line yet.
  if (type != TOutputType::otEntireLine) return;
  if (waitLoop_ && runner_.PositionFlag()) waitLoop_->exit();
  if (action_ == RunAction) {
    // The final listing written at the end of a free run goes to the grid.
    if (line == std::string(1, kSimMarker) + "G" || line == std::string(1, kSimMarker) + "L") {
      if (line[1] == 'G') grid_.BeginReading();
      runListing_ = line[1] == 'G' ? 1 : 2;
      return;
    }
    if (runListing_) {
      if (auto e = ParseListingLine(line)) grid_.AddListing(*e, runListing_ == 1, filter_, registers_, &pins_);
      return;
    }
    if (!IsEndOfMain(line) && !line.empty() && line[0] != kSimMarker) {
      const SimLineKind k = ClassifySimLine(line);
      if (k == SimLineKind::Output || k == SimLineKind::Event) view_->AppendOutput(line, kNavy);
    }
  }
  if (debugSession_ && IsEndOfMain(line)) {
    // Stepping past the end: the interpreter lists the final values, then waits; it is
    // told to quit, and the reading takes the listing.
    ended_ = true;
    runner_.SendLine("q", true);
    return;
  }
  switch (ClassifySimLine(line)) {
    case SimLineKind::Error: {
      errorFlag_ = true;
      runner_.SendLine("q", true);
      showLine(line, 0, "Ligne en erreur");
      const std::optional<NamedLine> named = ReadNamedLine(line);
      std::string text = named ? named->text : line;
      const size_t file = text.find("Fichier:");
      if (file != std::string::npos) text.erase(file);
      view_->AddMessage(text, 2);
      runner_.Stop();
      break;
    }
    case SimLineKind::Warning: {
      showLine(line, 1, "Avertissement");
      const std::optional<NamedLine> named = ReadNamedLine(line);
      view_->AddMessage(named ? named->text : line, 1);
      break;
    }
    case SimLineKind::Event:
      if (debugSession_ && (action_ == RunToCursor || action_ == StepInto || action_ == StepOver)) {
        runner_.SendLine("q", true);
        runner_.Stop();
        busy_ = false;
        editor_->ClearMarks();
        ShowMsg("Ev\xEAnement inattendu: \r\r" + line.substr(1, 255) + "\r\rFin de session de mise au point", 2);
      }
      break;
    default:
      break;
  }
}

void SimSession::terminated(int) {
  if (waitLoop_) waitLoop_->exit();
  if (debugSession_ && !errorFlag_) ended_ = true;
  if (!view_->IsShown()) return;
  if (errorFlag_) {
    view_->SetOutput("Erreur d\xE9tect\xE9" "e", kRed);
  } else if (!stopped_) {
    view_->AppendOutput(std::string(), kNavy);
    if (action_ == Check) view_->AppendOutput("V\xE9rification: Aucune erreur d\xE9tect\xE9" "e", kGreen);
    else if (action_ == RunAction || action_ == RunToCursor) view_->AppendOutput("Ex\xE9" "cution termin\xE9" "e", kGreen);
    else if (action_ == StepInto || action_ == StepOver) view_->AppendOutput("D\xE9" "bogage termin\xE9", kGreen);
  }
  if (runListing_) {
    grid_.EndReading();
    runListing_ = 0;
    view_->Refresh();
  }
  endOfProgram();
  debugSession_ = false;
  view_->SetCaption("Simulation inactive");
  view_->EnableActions(true);
}

void SimSession::Stop() {
  busy_ = false;
  const bool running = runner_.IsRunning();
  stopped_ = running;
  view_->AppendOutput(std::string("Le processus est ") + (running ? "" : "d\xE9j\xE0 ") + "arr\xEAt\xE9", kOrange);
  if (running && debugSession_) runner_.SendLine("q", true);
  runner_.Stop();
  endOfProgram();
  view_->EnableActions(true);
}

void SimSession::Close() {
  if (runner_.IsRunning()) {
    runner_.SendLine("q", true);
    ShowMsg("Session de mise au point en cours..\rLe processus associ\xE9 doit \xEAtre arr\xEAt\xE9", 2);
    runner_.Stop();
  }
}

bool SimSession::Assign(const std::string& name, const std::string& value) {
  const std::optional<std::string> command = SimAssignment(name, value);
  if (!command) {
    ShowMsg("Valeur refus\xE9" "e: une seule ligne est accept\xE9" "e", 2);
    return false;
  }
  if (!runner_.IsRunning() || !debugSession_ || busy_) return false;
  if (!sendAssignment(*command, name)) return false;
  for (size_t r = 0; r < grid_.Rows().size(); ++r)
    if (grid_.Rows()[r].name == name) grid_.SetManual(r, value);
  view_->Refresh();
  return true;
}

bool SimSession::sendAssignment(const std::string& command, const std::string& name) {
  // The answer (a value line and a position line) is awaited before any other command.
  busy_ = true;
  captured_.clear();
  runner_.SendLine(command, true);
  const bool answered = waitAnswer("modifier " + name);
  busy_ = false;
  return answered;
}

bool SimSession::modifPort(bool direction, int pin, bool level) {
  // A level is applied where the program reads it: the input register when the controller
  // has one (pinb), else the port register.
  const std::string base = direction ? registers_.dirName : registers_.inputName();
  std::string reg = base + static_cast<char>('a' + pin / 8);
  // The register as the program writes it (PORTB for a chart in capitals).
  for (size_t at = 0; at < registerList_.size();) {
    const size_t end = std::min(registerList_.find(' ', at + 1), registerList_.size());
    const std::string word = registerList_.substr(at + 1, end - at - 1);
    if (LowerCaseAnsi(word) == LowerCaseAnsi(reg)) {
      reg = word;
      break;
    }
    at = end;
  }
  const std::optional<std::string> raw = grid_.RawValueOf(reg);
  if (!raw) {
    ShowMsg("Cette action n'a aucun effet car \"" + reg + "\"\rn'est pas utilis\xE9 actuellement.", 2);
    return false;
  }
  const int64_t value = ModifPortValue(SimValue(*raw), pin, level, direction, registers_.trisInversion());
  if (runner_.IsRunning() && debugSession_) {
    if (!Assign(reg, std::to_string(value))) return false;
    // The pins follow the value sent at once; the next listing confirms it.
    pins_.ApplyRegister(reg, value, registers_);
  }
  return true;
}

bool SimSession::ClickLevel(int pin) {
  if (!filter_.registers) {
    ShowMsg("Les ports ne peuvent \xEAtre modifi\xE9s que\rs'ils sont affich\xE9s dans la grille", 2);
    return false;
  }
  TBroche& p = pins_.Pin(pin);
  if (p.direction == 1) {
    ShowMsg("Impossible d'appliquer un niveau logique sur une sortie", 2);
    return false;
  }
  const char old = p.level;
  p.level = old == '1' ? '0' : '1';
  if (!modifPort(false, pin, p.level == '1')) {
    p.level = old;
    return false;
  }
  pins_.Drive(pin);
  view_->Refresh();
  return true;
}

bool SimSession::ClickDirection(int pin) {
  if (!filter_.registers) {
    ShowMsg("Les ports ne peuvent \xEAtre modifi\xE9s que\rs'ils sont affich\xE9s dans la grille", 2);
    return false;
  }
  TBroche& p = pins_.Pin(pin);
  p.direction = p.direction ? 0 : 1;
  if (!modifPort(true, pin, p.direction == 1)) {
    p.direction = p.direction ? 0 : 1;
    view_->Refresh();
    return false;
  }
  view_->Refresh();
  return true;
}
