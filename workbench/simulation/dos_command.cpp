/*
 * Starts a child program, turns its raw output into lines and reports them and the end of the run
 * through two callbacks. Each chunk read goes through the splitter and then handOver, which
 * updates the optional line list and the position flag before the callback runs. A run ends by an
 * exit, a failed start, a time limit or Stop, and terminatedSent_ lets OnTerminated fire once per
 * run, whichever comes first. Execute stops an earlier run and resets counters and flags, so one
 * object serves several runs in turn. SetCommand must come first, as Execute does nothing with an
 * empty program.
 */
#include "simulation/dos_command.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QStringList>

#include "common/common_services.h"
#include "platform/child_process.h"
#include "platform/codec.h"

// The unterminated tail is returned and also kept in partial_, so the next chunk completes it:
// "ab\ncd" gives "ab" whole and "cd" as a beginning, then "ef\n" gives "cdef" whole.
std::vector<TLineSplitter::Piece> TLineSplitter::feed(std::string_view bytes) {
  std::vector<Piece> pieces;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (afterCR_ && i == 0 && c == '\n') {
      afterCR_ = false;
      continue;
    }
    afterCR_ = false;
    if (c == '\r') {
      if (i + 1 < bytes.size()) {
        const bool crlf = bytes[i + 1] == '\n';
        pieces.push_back({partial_, TOutputType::otEntireLine, crlf ? TReturnCode::rcCRLF : TReturnCode::rcLF});
        partial_.clear();
        if (crlf) ++i;
      } else {
        // CR at the end of the chunk: an LF at the start of the next one belongs to it.
        pieces.push_back({partial_, TOutputType::otEntireLine, TReturnCode::rcCRLF});
        partial_.clear();
        afterCR_ = true;
      }
    } else if (c == '\n') {
      pieces.push_back({partial_, TOutputType::otEntireLine, TReturnCode::rcLF});
      partial_.clear();
    } else if (c != '\0') {
      partial_.push_back(c);
    }
  }
  if (!partial_.empty()) pieces.push_back({partial_, TOutputType::otBeginningOfLine, TReturnCode::rcLF});
  return pieces;
}

std::string TLineSplitter::takePartial() {
  std::string p;
  p.swap(partial_);
  afterCR_ = false;
  return p;
}

TDosCommand::TDosCommand(QObject* parent) : QObject(parent) {
  // Writing to a child that has ended must fail quietly, never end the workbench.
  std::signal(SIGPIPE, SIG_IGN);
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

TDosCommand::~TDosCommand() {
  // Cleared first, because Stop would otherwise call back into an owner that may be half
  // destroyed.
  OnNewLine = nullptr;
  OnTerminated = nullptr;
  Stop();
}

void TDosCommand::SetCommand(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingFolder) {
  program_ = program;
  arguments_ = arguments;
  workingFolder_ = workingFolder;
}

std::string TDosCommand::CommandLine() const {
  std::string text = program_;
  for (const std::string& a : arguments_) text += " " + a;
  return text;
}

qint64 TDosCommand::ProcessId() const { return process_ ? process_->processId() : 0; }

bool TDosCommand::IsRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

void TDosCommand::Execute() {
  if (program_.empty()) return;
  Stop();
  splitter_ = TLineSplitter();
  lastWasBeginning_ = false;
  positionFlag_ = false;
  terminatedSent_ = false;
  secondsSinceStart_ = secondsSinceOutput_ = 0;
  process_ = new QProcess(this);
  // The slots compare this pointer with process_, so a late signal from a replaced child is
  // ignored.
  QProcess* p = process_;
  p->setProcessChannelMode(QProcess::MergedChannels);
  p->setProgram(QString::fromStdString(program_));  // paths are UTF-8
  QStringList args;
  for (const std::string& a : arguments_) args << QString::fromStdString(a);
  p->setArguments(args);
  if (!workingFolder_.empty()) p->setWorkingDirectory(QString::fromStdString(workingFolder_));
  p->setChildProcessModifier([] {
    // Own process group (Stop signals the group), and the child ends with the workbench.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
  });
  connect(p, &QProcess::readyReadStandardOutput, this, [this, p] {
    if (p == process_) readOutput();
  });
  connect(p, &QProcess::finished, this, [this, p](int code, QProcess::ExitStatus status) {
    if (p != process_) return;
    readOutput();
    // An abnormal end is reported as 128 plus the code: 9 becomes 137.
    finished(status == QProcess::NormalExit ? code : 128 + code);
  });
  // A child that fails to start never emits finished, so the end of the run is reported from here,
  // with -1.
  connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError error) {
    if (p != process_ || error != QProcess::FailedToStart) return;
    ShowMsg(CommandLine() + " introuvable.", 3);
    finished(-1);
  });
  // Started before the child, so that a failure reported from within start() still finds the timer
  // to stop.
  timer_.start();
  p->start();
}

void TDosCommand::Stop() {
  if (!process_) return;
  QProcess* p = process_;
  // Disconnected first, so that the waits below cannot re-enter readOutput or finished.
  p->disconnect(this);
  if (p->state() != QProcess::NotRunning) {
    const qint64 pid = p->processId();
    // Only the group of our own child is signalled.
    if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGTERM);
    // Half a second to end on SIGTERM, then SIGKILL and up to two more seconds: the calling thread
    // can block for about 2.5 s.
    if (!p->waitForFinished(500)) {
      if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
      p->waitForFinished(2000);
    }
  }
  const std::string rest = splitter_.takePartial();
  if (!rest.empty()) handOver(rest, TOutputType::otBeginningOfLine);
  process_ = nullptr;
  // Deleted later, since Stop can be reached from a callback running inside this process's own
  // signal.
  p->deleteLater();
  timer_.stop();
  if (!terminatedSent_) {
    terminatedSent_ = true;
    if (OnTerminated) OnTerminated(0);
  }
}

void TDosCommand::SendLine(const std::string& value, bool eol) {
  if (!IsRunning()) return;
  // Cleared before writing, so that a flag seen afterwards comes from output read after this line
  // was sent.
  positionFlag_ = false;
  std::string bytes = value;
  if (eol) bytes += ReturnCode == TReturnCode::rcCRLF ? "\r\n" : "\n";
  if (!bytes.empty()) process_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TDosCommand::readOutput() {
  if (!process_) return;
  const QByteArray data = process_->readAllStandardOutput();
  if (data.isEmpty()) return;
  secondsSinceOutput_ = 0;
  for (const TLineSplitter::Piece& piece : splitter_.feed(std::string_view(data.constData(), static_cast<size_t>(data.size())))) {
    if (piece.type == TOutputType::otEntireLine) outputReturnCode_ = piece.eol;
    handOver(piece.text, piece.type);
  }
}

void TDosCommand::handOver(const std::string& raw, TOutputType type) {
  // The child's own messages are UTF-8; the program text it echoes is the workbench's bytes.
  const std::string piece = childTextToCp1252(raw);
  if (outputLines_) {
    if (!outputLines_->empty() && lastWasBeginning_) outputLines_->back() = piece;
    else outputLines_->push_back(piece);
  }
  // Only a complete position line answers a wait: a partial one lacks its line number.
  if (type == TOutputType::otEntireLine && piece.size() >= 2 && piece[0] == '\xFF' && piece[1] == 'F')
    positionFlag_ = true;
  lastWasBeginning_ = type == TOutputType::otBeginningOfLine;
  if (OnNewLine) OnNewLine(piece, type);
}

void TDosCommand::finished(int exitCode) {
  const std::string rest = splitter_.takePartial();
  if (!rest.empty()) handOver(rest, TOutputType::otBeginningOfLine);
  timer_.stop();
  if (terminatedSent_) return;
  terminatedSent_ = true;
  if (OnTerminated) OnTerminated(exitCode);
}

void TDosCommand::tick() {
  ++secondsSinceStart_;
  ++secondsSinceOutput_;
  // The limits are strict: with 5, the run is stopped at the sixth tick, about six seconds in.
  if ((MaxTimeAfterBeginning > 0 && MaxTimeAfterBeginning < secondsSinceStart_) ||
      (MaxTimeAfterLastOutput > 0 && MaxTimeAfterLastOutput < secondsSinceOutput_))
    Stop();
}
