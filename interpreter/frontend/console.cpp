// Console and stream wrappers.
#include "frontend/console.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <string>

#include <unistd.h>

#include "frontend/state.h"

namespace {

// Marks a wrapper at work for its whole call.
struct OutputGuard {
  // This is a flag, not a count. An inner guard that ends would clear it for the outer call too,
  // so the helpers below write with the plain C calls while a guard is held.
  OutputGuard() { G__outputinprogress = 1; }
  ~OutputGuard() { G__outputinprogress = 0; }
};

// The last byte written to the console was not a line feed.
bool lineOpen = false;

bool isStandardOut(FILE* stream) { return stream == stdout || stream == stderr; }

// A stream not set yet (a host writing before G__init_vesk set the streams) is the run
// time's own.
FILE* outputOrDefault(FILE* stream) {
  if (stream) return stream;
  // The interpreter's output stream comes first, then the host's handle, and the C library's
  // stdout only when both are null.
  return G__outstream ? G__outstream : G__stdouthandle ? G__stdouthandle : stdout;
}

void consoleRule(bool standard) {
  // Opening sets G__consoleopened, so later writes skip this until the flag is cleared again.
  if (standard && G__autoconsole && !G__consoleopened) G__AllocConsole();
}

bool isErrorSide(FILE* stream) {
  // An error stream set to the same FILE as the output stream does not count here, unless it is
  // stderr or the error handle itself.
  return stream == stderr || (G__stderrhandle && stream == G__stderrhandle) ||
         (G__errstream && stream == G__errstream && G__errstream != G__outstream);
}

// Before a console write: the output goes out first when the error stream is written
// (the two are read merged), and an event line of the interpreter's own (never a script's
// output) gets a line of its own.
void beforeWrite(FILE* stream, const char* data, size_t size, bool own = false) {
  if (!G__isconsolestream(stream)) return;
  if (isErrorSide(stream)) {
    // Both the interpreter's output stream and stdout are flushed, since they may be different
    // streams with separate buffers.
    if (G__outstream && G__outstream != stream) std::fflush(G__outstream);
    if (stdout != stream) std::fflush(stdout);
  }
  if (own && lineOpen && size > 0 && data[0] == '!') {
    std::fputc('\n', stream);
    lineOpen = false;
  }
}

void afterWrite(FILE* stream, const char* data, size_t size) {
  // An empty write leaves the state as it was; without this test the next line would read
  // data[-1].
  if (size == 0 || !G__isconsolestream(stream)) return;
  lineOpen = data[size - 1] != '\n';
}

}  // namespace

bool G__isconsolestream(FILE* stream) {
  return stream && (isStandardOut(stream) || stream == G__stdouthandle || stream == G__stderrhandle);
}

void G__closeconsoleline(FILE* stream) {
  if (!lineOpen || !G__isconsolestream(stream)) return;
  // Going through the wrapper lets afterWrite clear lineOpen, so a second call writes nothing.
  G__consolefputc('\n', stream);
}

extern "C" int G__setautoconsole(int value) {
  G__autoconsole = value;
  // Forgetting the open console makes the next standard write apply the new setting.
  G__consoleopened = 0;
  return value;
}

// Console programs here always have their terminal or pipes: opening is only bookkeeping.
extern "C" int G__AllocConsole() {
  if (G__consoleopened) return 1;
  G__consoleopened = 1;
  return 1;
}

extern "C" int G__FreeConsole() {
  // Returns 0 when nothing is open or while a wrapper holds its guard.
  if (!G__consoleopened || G__outputinprogress) return 0;
  G__consoleopened = 0;
  return 1;
}

// Console text is formatted in memory first, because the line rules need its first and last bytes.
// Other streams are printed to directly.
int G__consolevprintf(FILE* stream, const char* format, va_list ap) {
  OutputGuard guard;
  stream = outputOrDefault(stream);
  consoleRule(isStandardOut(stream));
  if (!G__isconsolestream(stream)) return std::vfprintf(stream, format, ap);
  va_list copy;
  // The first pass uses up its argument list, and a long text needs a second pass over ap.
  va_copy(copy, ap);
  char small[512];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return n;
  std::string big;
  const char* text = small;
  // n excludes the terminating zero: 511 characters still fit in small, while 512 need a big of
  // 513 bytes.
  if (static_cast<size_t>(n) >= sizeof small) {
    big.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, ap);
    text = big.data();
  }
  beforeWrite(stream, text, static_cast<size_t>(n), true);
  std::fwrite(text, 1, static_cast<size_t>(n), stream);
  afterWrite(stream, text, static_cast<size_t>(n));
  return n;
}

size_t G__consolewrite(FILE* stream, const char* data, size_t size) {
  OutputGuard guard;
  stream = outputOrDefault(stream);
  consoleRule(isStandardOut(stream));
  // The own flag stays false, so script output starting with '!' gets no added line feed.
  beforeWrite(stream, data, size);
  const size_t n = std::fwrite(data, 1, size, stream);
  afterWrite(stream, data, size);
  return n;
}

extern "C" int G__fprintf(FILE* stream, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = G__consolevprintf(stream, format, ap);
  va_end(ap);
  return n;
}

int G__consolefputc(int c, FILE* stream) {
  OutputGuard guard;
  stream = outputOrDefault(stream);
  consoleRule(isStandardOut(stream));
  const char ch = static_cast<char>(c);
  beforeWrite(stream, &ch, 1);
  const int r = std::fputc(c, stream);
  afterWrite(stream, &ch, 1);
  return r;
}

int G__consolefputs(const char* text, FILE* stream) {
  OutputGuard guard;
  stream = outputOrDefault(stream);
  consoleRule(isStandardOut(stream));
  const size_t n = std::strlen(text);
  beforeWrite(stream, text, n);
  const int r = std::fputs(text, stream);
  afterWrite(stream, text, n);
  return r;
}

char* G__consolefgets(char* buffer, int size, FILE* stream) {
  OutputGuard guard;
  // A null stream falls back in the same order as for output.
  if (!stream) stream = G__instream ? G__instream : G__stdinhandle ? G__stdinhandle : stdin;
  consoleRule(stream == stdin);
  return std::fgets(buffer, size, stream);
}

int G__runshellcommand(const char* command) {
  OutputGuard guard;
  // Flushes every open output stream, so text already written appears before the command's own
  // output.
  std::fflush(nullptr);
  return std::system(command);
}

extern "C" int G__setmasksignal(int value) {
  G__signalmask = value;
  return 0;
}

int G__setsignalhandler(int signal, void (*handler)(int)) {
  // 1 means masked and nothing installed; otherwise the result is sigaction's 0 or -1.
  if (G__signalmask) return 1;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  return sigaction(signal, &action, nullptr);
}

std::string G__format(const char* format, ...) {
  char small[256];
  va_list ap;
  va_start(ap, format);
  const int n = std::vsnprintf(small, sizeof small, format, ap);
  va_end(ap);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  // The list is started afresh because the first vsnprintf consumed it.
  va_start(ap, format);
  std::vsnprintf(big.data(), big.size(), format, ap);
  va_end(ap);
  // Drops the extra byte that held the terminating zero.
  big.resize(static_cast<size_t>(n));
  return big;
}
