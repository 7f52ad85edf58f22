/*
 * Starts programs with posix_spawn, or with fork and execve when the child must die with its
 * parent, and follows them until they are reaped. start() prepares strings and pipes first, then
 * hands the pid and the parent's pipe ends to a ChildProcess. The exit code is set in reap()
 * alone; running(), wait() and the destructor go through it, and once it is set the pid is no
 * longer signalled or waited for. The desktop openers build on this and need PollDesktopOpeners to
 * be called for late failures to be reported. The rest converts child output and searches /proc by
 * name.
 */
#include "platform/child_process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/codec.h"
#include "platform/file_io.h"

extern char** environ;

namespace {
// Owns a file descriptor until released.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int release() {
    int f = fd;
    fd = -1;
    return f;
  }
};

// A close-on-exec pipe whose ends avoid 0, 1 and 2 (they are about to be replaced).
bool makePipe(Fd& readEnd, Fd& writeEnd) {
  int p[2];
  if (pipe2(p, O_CLOEXEC) != 0) return false;
  for (int& f : p) {
    // pipe2 hands out 0, 1 or 2 when this process has them closed. If outWrite were 0, the dup2 of
    // inRead onto 0 would overwrite it before it was copied to 1.
    if (f < 3) {
      int g = fcntl(f, F_DUPFD_CLOEXEC, 3);
      ::close(f);
      f = g;
    }
  }
  // Stored before the check, so that if one end failed the other is still closed by its Fd.
  readEnd.fd = p[0];
  writeEnd.fd = p[1];
  return p[0] >= 0 && p[1] >= 0;
}

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program's path: as given when it holds a "/", else the first match in $PATH.
std::string findProgram(const std::string& program) {
  if (program.empty() || program.find('/') != std::string::npos) return program;
  const char* env = std::getenv("PATH");
  std::string path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
  size_t i = 0;
  // i may equal the size, so a trailing colon still yields an empty entry, read as the current
  // folder: "/bin:" tries "/bin", then ".".
  while (i <= path.size()) {
    size_t j = path.find(':', i);
    if (j == std::string::npos) j = path.size();
    std::string dir = j > i ? path.substr(i, j - i) : ".";
    std::string candidate = dir + "/" + program;
    if (isExecutableFile(candidate)) return candidate;
    i = j + 1;
  }
  return {};
}

std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& x : extra)
      if (std::string_view(x).substr(0, x.find('=')) == name) replaced = true;
    if (!replaced) env.emplace_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// The pointers lead into strings, which must outlive them unchanged; exec needs the closing null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

std::string baseName(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const std::string& program,
                                                  const std::vector<std::string>& args,
                                                  const SpawnOptions& options, int* error) {
  auto fail = [&](int e) -> std::unique_ptr<ChildProcess> {
    if (error) *error = e;
    return nullptr;
  };
  const std::string exe = findProgram(program);
  if (exe.empty()) return fail(ENOENT);

  // argv[0] is the name as given, not the path found. All of this is built before the fork, since
  // allocating memory in the child is not async-signal-safe.
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<std::string> envStore = environmentWith(options.extraEnvironment);
  std::vector<char*> argv = pointers(argStore);
  std::vector<char*> envp = pointers(envStore);

  // These close on every early return, and the child's ends close when start() returns; an
  // outWrite left open here would keep readOutput from ever reaching end of file.
  Fd inRead, inWrite, outRead, outWrite;
  if (options.pipeInput && !makePipe(inRead, inWrite)) return fail(errno);
  if (options.pipeOutput && !makePipe(outRead, outWrite)) return fail(errno);

  pid_t pid = -1;
  if (!options.dieWithParent) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    if (options.pipeInput) posix_spawn_file_actions_adddup2(&actions, inRead.fd, 0);
    if (options.pipeOutput) {
      posix_spawn_file_actions_adddup2(&actions, outWrite.fd, 1);
      posix_spawn_file_actions_adddup2(&actions, outWrite.fd, 2);
    }
    if (!options.workingFolder.empty())
      posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    // The child starts with default signal handling and nothing blocked.
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (options.newProcessGroup) {
      flags |= POSIX_SPAWN_SETPGROUP;
      // 0 makes the child's own pid the group id, which kill() relies on when it negates pid_.
      posix_spawnattr_setpgroup(&attr, 0);
    }
    posix_spawnattr_setflags(&attr, flags);
    int rc = posix_spawn(&pid, exe.c_str(), &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns the error number instead of setting errno.
    if (rc != 0) return fail(rc);
  } else {
    // posix_spawn cannot ask for a parent-death signal: fork, and in the child make only
    // async-signal-safe calls before exec. An exec failure comes back through errPipe.
    Fd errRead, errWrite;
    if (!makePipe(errRead, errWrite)) return fail(errno);
    // Read before the fork: a parent that dies before prctl runs causes no signal, and the child
    // then sees another getppid().
    const pid_t parent = getpid();
    const char* folder = options.workingFolder.empty() ? nullptr : options.workingFolder.c_str();
    pid = fork();
    if (pid < 0) return fail(errno);
    if (pid == 0) {
      if (options.newProcessGroup) setpgid(0, 0);
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);  // the parent is already gone
      int e = 0;
      if (folder && chdir(folder) != 0) e = errno;
      if (!e && options.pipeInput && dup2(inRead.fd, 0) < 0) e = errno;
      if (!e && options.pipeOutput && (dup2(outWrite.fd, 1) < 0 || dup2(outWrite.fd, 2) < 0))
        e = errno;
      if (!e) {
        // Ignored signals and the signal mask survive an exec, so both are reset. Handlers go
        // first, or a signal unblocked too soon could run one of this program's handlers in the
        // child.
        for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(exe.c_str(), argv.data(), envp.data());
        e = errno;
      }
      ssize_t ignored = ::write(errWrite.fd, &e, sizeof e);
      (void)ignored;
      // _exit skips the exit handlers and stdio buffers copied from the parent.
      _exit(127);
    }
    if (options.newProcessGroup) setpgid(pid, 0);  // also here, so kill() never races it
    // While this copy is open the read below could not see end of file, and a successful exec
    // would leave it waiting.
    errWrite.reset();
    int e = 0;
    ssize_t n;
    do n = ::read(errRead.fd, &e, sizeof e);
    while (n < 0 && errno == EINTR);
    // A whole int means the exec or a step before it failed; a successful exec closes the pipe and
    // read gives 0.
    if (n == static_cast<ssize_t>(sizeof e)) {
      waitpid(pid, nullptr, 0);
      return fail(e);
    }
  }

  auto child = std::make_unique<ChildProcess>(Token{});
  child->pid_ = pid;
  child->group_ = options.newProcessGroup;
  if (options.pipeInput) {
    child->in_ = inWrite.release();
    // Each pipe end has its own status flags, so the child's end stays blocking.
    setNonBlocking(child->in_);
  }
  if (options.pipeOutput) {
    child->out_ = outRead.release();
    setNonBlocking(child->out_);
  }
  return child;
}

ChildProcess::~ChildProcess() {
  closeInput();
  if (out_ >= 0) ::close(out_);
  // An ended child is already reaped and its pid may belong to another process, so it must not be
  // signalled.
  if (exitCode_ || pid_ <= 0) return;
  if (detached_) {
    if (!reap(false)) {
      pid_t pid = pid_;
      // The thread copies the pid because this object is about to go; it waits only to prevent a
      // zombie.
      std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
      }).detach();
    }
    return;
  }
  kill(SIGKILL);
  reap(true);
}

int64_t ChildProcess::writeInput(std::string_view bytes) {
  if (in_ < 0) return -1;
  if (bytes.empty()) return 0;
  // A write to a pipe nobody reads raises SIGPIPE: block it for this thread and swallow
  // the one this write may leave pending.
  sigset_t pipeSet, old, pending;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
  ssize_t n;
  do n = ::write(in_, bytes.data(), bytes.size());
  while (n < 0 && errno == EINTR);
  // Saved here because the signal calls below may change errno.
  const int e = errno;
  // A SIGPIPE that was pending before the write is not ours to take. The zero time-out keeps this
  // from waiting.
  if (n < 0 && e == EPIPE && !wasPending) {
    struct timespec zero {};
    sigtimedwait(&pipeSet, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (n >= 0) return n;
  return (e == EAGAIN || e == EWOULDBLOCK) ? 0 : -1;
}

void ChildProcess::closeInput() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
}

std::string ChildProcess::readOutput() {
  std::string out;
  if (out_ < 0 || outputEnded_) return out;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(out_, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n == 0)
      outputEnded_ = true;
    else if (errno == EINTR)
      continue;
    // An empty pipe (EAGAIN) ends the loop without setting outputEnded_, so more can be read
    // later.
    break;
  }
  return out;
}

bool ChildProcess::reap(bool block) {
  if (exitCode_) return true;
  int status = 0;
  pid_t r;
  do r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  while (r < 0 && errno == EINTR);
  if (r != pid_) {
    if (r < 0) exitCode_ = -1;  // not our child any more: nothing left to wait for
    return r < 0;
  }
  // exit(3) gives 3; death by SIGKILL (9) gives 137.
  if (WIFEXITED(status))
    exitCode_ = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    exitCode_ = 128 + WTERMSIG(status);
  else
    exitCode_ = -1;
  return true;
}

bool ChildProcess::running() { return !reap(false); }

std::optional<int> ChildProcess::wait(int timeoutMs) {
  if (timeoutMs < 0) {
    reap(true);
    return exitCode_;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int pause = 1;
  // The child is checked before the clock, so a time-out of 0 still makes one check and an end
  // during the last sleep is still seen. Pauses run 1, 2, 4, 8, 16, then 20 ms.
  while (!reap(false)) {
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return std::nullopt;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    // left is cut down to whole milliseconds; the + 1 keeps a remainder under 1 ms from becoming a
    // sleep of 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(pause, left + 1)));
    pause = std::min(pause * 2, 20);
  }
  return exitCode_;
}

bool ChildProcess::kill(int signal) {
  if (exitCode_ || pid_ <= 0) return false;
  return ::kill(group_ ? -pid_ : pid_, signal) == 0;
}

void ChildProcess::detach() { detached_ = true; }

std::unique_ptr<ChildProcess> runShellCommand(const std::string& commandLine,
                                              const SpawnOptions& options, int* error) {
  return ChildProcess::start("/bin/sh", {"-c", commandLine}, options, error);
}

namespace {

// Openers still looking for a program when openWithDesktop returned; one still running
// at exit is left to run.
struct WatchedOpener {
  std::unique_ptr<ChildProcess> child;
  std::function<void()> onFailure;
  WatchedOpener(std::unique_ptr<ChildProcess> c, std::function<void()> f) : child(std::move(c)), onFailure(std::move(f)) {}
  WatchedOpener(WatchedOpener&&) = default;
  WatchedOpener& operator=(WatchedOpener&&) = default;
  ~WatchedOpener() {
    // child is null once the entry has been moved from, as happens when the vector grows.
    if (child) child->detach();
  }
};

std::vector<WatchedOpener>& watchedOpeners() {
  static std::vector<WatchedOpener> openers;
  return openers;
}

}  // namespace

bool openWithDesktop(const std::string& target, int checkMs, std::function<void()> onLateFailure) {
  auto child = ChildProcess::start("xdg-open", {target});
  if (!child) return false;
  if (checkMs > 0) {
    // The opener that cannot find a program for the target ends with an error; one still
    // running then is either showing it or still looking (which can take a while).
    if (const std::optional<int> code = child->wait(checkMs)) return *code == 0;
  }
  if (onLateFailure) watchedOpeners().emplace_back(std::move(child), std::move(onLateFailure));
  else child->detach();
  return true;
}

void PollDesktopOpeners() {
  auto& openers = watchedOpeners();
  for (size_t i = 0; i < openers.size();) {
    if (openers[i].child->running()) {
      ++i;
      continue;
    }
    std::function<void()> failed;
    // The callback is moved out and its entry erased before the call, because it may open another
    // target and so change the vector. i stays, since the next entry moves into this place.
    if (openers[i].child->exitCode().value_or(0) != 0) failed = std::move(openers[i].onFailure);
    // Erasing can move another entry over this one, which destroys its child without detach(); a
    // running child would be killed, so only ended ones may get here.
    openers.erase(openers.begin() + static_cast<std::ptrdiff_t>(i));
    if (failed) failed();
  }
}

// C3 A9 decodes to (3 << 6) | 0x29 = 0xE9 and leaves one byte; a lone E9 before a space lacks its
// continuation bytes and is kept. A sequence split over two calls is kept byte by byte, so pass
// whole text.
std::string childTextToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Lead bytes of the shortest forms only (no C0/C1, nothing past U+10FFFF).
    size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    char32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    if (len == 0 || i + len > s.size()) len = 0;
    for (size_t k = 1; len && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) len = 0;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      len = 0;
    if (len == 0) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    const int b = unicodeToCp1252(cp);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
    i += len;
  }
  return out;
}

std::vector<pid_t> findProcessesByName(std::string_view name) {
  std::vector<pid_t> found;
  const std::string wanted = utf8ToCp1252(baseName(name));
  if (wanted.empty()) return found;
  DIR* proc = opendir("/proc");
  if (!proc) return found;
  while (dirent* e = readdir(proc)) {
    char* end = nullptr;
    long pid = strtol(e->d_name, &end, 10);
    if (pid <= 0 || *end) continue;
    const std::string dir = std::string("/proc/") + e->d_name;
    std::string stat;
    if (!readFileBytes(dir + "/stat", stat)) continue;
    // The line reads "42 (name) S ..." and the name may itself hold ")", so the last one is
    // sought; the state letter stands two further on.
    size_t paren = stat.rfind(')');
    if (paren == std::string::npos || paren + 2 >= stat.size() || stat[paren + 2] == 'Z') continue;
    bool match = false;
    char link[4096];
    ssize_t n = readlink((dir + "/exe").c_str(), link, sizeof link - 1);
    if (n > 0) {
      std::string exe(link, static_cast<size_t>(n));
      // Linux adds this to the link when the running file has been removed or replaced.
      const std::string deleted = " (deleted)";
      if (exe.size() > deleted.size() && exe.ends_with(deleted))
        exe.resize(exe.size() - deleted.size());
      match = cp1252EqualNoCase(utf8ToCp1252(baseName(exe)), wanted);
    }
    std::string cmdline;
    if (!match && readFileBytes(dir + "/cmdline", cmdline) && !cmdline.empty()) {
      std::string first = cmdline.substr(0, cmdline.find('\0'));
      match = cp1252EqualNoCase(utf8ToCp1252(baseName(first)), wanted);
    }
    if (match) found.push_back(static_cast<pid_t>(pid));
  }
  closedir(proc);
  std::sort(found.begin(), found.end());
  return found;
}
