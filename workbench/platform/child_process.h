#pragma once

// Starting other programs: one spawn helper over posix_spawn with an argument vector (no
// shell ever reads the arguments), optional pipes, a timed wait and kill. Text crossing
// here (program, arguments, environment, folders) is UTF-8, like real paths.

#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

struct SpawnOptions {
  // Folder the child starts in (a real path); empty: this process's current folder.
  std::string workingFolder;
  // "NAME=value" entries added to this process's environment (replacing the same NAME).
  std::vector<std::string> extraEnvironment;
  // Child's standard input from a pipe that writeInput feeds; otherwise inherited.
  bool pipeInput = false;
  // Child's standard output and standard error, merged, into a pipe that readOutput
  // drains; otherwise inherited.
  bool pipeOutput = false;
  // The child leads a process group of its own; kill() then signals the whole group.
  bool newProcessGroup = false;
  // The child receives SIGKILL when the thread that started it ends (so start it from the
  // main thread to tie it to the program's life).
  bool dieWithParent = false;
};

// One started program. The destructor kills and reaps a child still running unless
// detach() was called. Not copyable; movable through unique_ptr.
class ChildProcess {
 public:
  // Starts program (a path, or a name looked up in $PATH when it holds no "/") with
  // args (argv[1] on), never through a shell. Null when it could not be started;
  // *error (when given) then receives the errno value.
  static std::unique_ptr<ChildProcess> start(const std::string& program,
                                             const std::vector<std::string>& args,
                                             const SpawnOptions& options = {},
                                             int* error = nullptr);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The pipe ends (-1 when not piped), non-blocking, for event-loop notifiers.
  int inputFd() const { return in_; }
  int outputFd() const { return out_; }

  // Writes what the pipe takes now without blocking: the number of bytes taken (maybe
  // fewer than given, 0 when the pipe is full), or -1 when the child no longer reads.
  // Never raises SIGPIPE.
  int64_t writeInput(std::string_view bytes);
  // Closes the child's standard input (it then reads end of file).
  void closeInput();
  // Everything the child has written so far, without blocking ("" when nothing waits).
  std::string readOutput();
  // True once the output pipe reached end of file (every writer closed it).
  bool outputEnded() const { return outputEnded_; }

  // True while the child has not ended (reaps it when it has).
  bool running();
  // Waits at most timeoutMs (negative: without limit) for the child to end. The exit
  // code, or 128 + the signal that ended it; nothing on time-out.
  std::optional<int> wait(int timeoutMs);
  // Sends signal (SIGKILL by default) to the child, or to its group when it leads one.
  bool kill(int signal = SIGKILL);
  // Leaves the child running after this object goes; it is reaped in the background.
  void detach();
  // Exit code once ended (see wait), else nothing.
  std::optional<int> exitCode() const { return exitCode_; }

 private:
  struct Token {};

 public:
  explicit ChildProcess(Token) {}  // made by start() only

 private:
  bool reap(bool block);

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  bool group_ = false;
  bool detached_ = false;
  bool outputEnded_ = false;
  std::optional<int> exitCode_;
};

// Runs a shell command line with /bin/sh -c. ONLY for features whose job is to run a
// command line as a shell would (a user's own command); everything else uses start().
std::unique_ptr<ChildProcess> runShellCommand(const std::string& commandLine,
                                              const SpawnOptions& options = {},
                                              int* error = nullptr);

// Opens a file, folder or address with the desktop's default program (xdg-open), without
// waiting for that program. target is a real path or a URL. True when the opener could be
// started and, with checkMs above 0, did not end with an error within checkMs. An opener
// still running then is watched when onLateFailure is given: PollDesktopOpeners calls it
// if the opener ends in failure later.
bool openWithDesktop(const std::string& target, int checkMs = 0, std::function<void()> onLateFailure = {});
void PollDesktopOpeners();

// Text that a child process wrote, as Windows-1252: each well-formed UTF-8 sequence is
// decoded (the interpreter's messages, a compiler under a UTF-8 locale), every other byte is
// kept as it is (the workbench's own Windows-1252 text coming back: a program's output, a
// source line a compiler quotes, a compiler under a Latin-1 locale). The simulation link's
// 0xFF markers, never part of UTF-8, stay in place.
std::string childTextToCp1252(std::string_view bytes);

// Process ids of the running processes (zombies left out) whose executable file name, or
// the file name of their first argument, equals name without regard to case, in
// ascending order. Only the file name part of name counts.
std::vector<pid_t> findProcessesByName(std::string_view name);
