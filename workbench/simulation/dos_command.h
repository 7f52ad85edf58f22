#pragma once

// Runs one child program with piped standard streams (output and errors merged on one
// stream), cuts its output into lines and hands each piece over on the main thread, and
// writes the lines queued for its input. The child runs in its own process group and dies
// with the workbench; Stop ends that child and nothing else.

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class TOutputType { otEntireLine, otBeginningOfLine };
enum class TReturnCode { rcCRLF, rcLF };

// Cuts a byte stream into lines: CR LF ends a line (rcCRLF), a lone CR or LF ends one
// (rcLF), an LF right after a CR that ended the previous chunk is skipped, NUL bytes are
// dropped. What is left unterminated is handed over as a beginning of line.
class TLineSplitter {
 public:
  struct Piece {
    std::string text;
    TOutputType type;
    TReturnCode eol;
  };
  std::vector<Piece> feed(std::string_view bytes);
  // The pending partial line (after the child ended); empty when none.
  std::string takePartial();

 private:
  std::string partial_;
  bool afterCR_ = false;
};

class TDosCommand : public QObject {
  Q_OBJECT
 public:
  explicit TDosCommand(QObject* parent = nullptr);
  ~TDosCommand() override;

  // The child: program, arguments (one element each, no shell) and working folder.
  void SetCommand(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder);
  std::string CommandLine() const;

  std::function<void(const std::string& line, TOutputType type)> OnNewLine;
  std::function<void(int exitCode)> OnTerminated;
  TReturnCode ReturnCode = TReturnCode::rcLF;
  int MaxTimeAfterBeginning = 0;   // seconds; 0 never
  int MaxTimeAfterLastOutput = 0;  // seconds; 0 never
  TReturnCode OutputReturnCode() const { return outputReturnCode_; }

  // Receives the output lines (not owned; nullptr none). A beginning of line that follows
  // a beginning of line replaces the list's last line.
  void SetOutputLines(std::vector<std::string>* lines) { outputLines_ = lines; }

  void Execute();
  void Stop();
  void SendLine(const std::string& value, bool eol);
  bool IsRunning() const;
  // Raised when a complete position line (0xFF "F") arrives; cleared by SendLine.
  bool PositionFlag() const { return positionFlag_; }
  void ClearPositionFlag() { positionFlag_ = false; }
  qint64 ProcessId() const;

 private:
  void readOutput();
  void handOver(const std::string& raw, TOutputType type);
  void finished(int exitCode);
  void tick();

  QProcess* process_ = nullptr;
  QTimer timer_;
  std::string program_;
  std::vector<std::string> arguments_;
  std::string workingFolder_;
  TLineSplitter splitter_;
  std::vector<std::string>* outputLines_ = nullptr;
  bool lastWasBeginning_ = false;
  bool positionFlag_ = false;
  bool terminatedSent_ = true;
  TReturnCode outputReturnCode_ = TReturnCode::rcLF;
  int secondsSinceStart_ = 0;
  int secondsSinceOutput_ = 0;
};
