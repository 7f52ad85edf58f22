// Console and stream wrappers.
#include "frontend/console.h"

#include <csignal>
#include <cstdarg>
#include <cstdlib>

#include "frontend/state.h"

namespace {

// Marks a wrapper at work for its whole call.
struct OutputGuard {
  OutputGuard() { G__outputinprogress = 1; }
  ~OutputGuard() { G__outputinprogress = 0; }
};

bool isStandardOut(FILE* stream) { return stream == stdout || stream == stderr; }

void consoleRule(bool standard) {
  if (standard && G__autoconsole && !G__consoleopened) G__AllocConsole();
}

}  // namespace

extern "C" int G__setautoconsole(int value) {
  G__autoconsole = value;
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
  if (!G__consoleopened || G__outputinprogress) return 0;
  G__consoleopened = 0;
  return 1;
}

extern "C" int G__fprintf(FILE* stream, const char* format, ...) {
  OutputGuard guard;
  if (!stream) stream = G__outstream ? G__outstream : stdout;
  consoleRule(isStandardOut(stream));
  va_list ap;
  va_start(ap, format);
  int n = std::vfprintf(stream, format, ap);
  va_end(ap);
  return n;
}

int G__consolefputc(int c, FILE* stream) {
  OutputGuard guard;
  consoleRule(isStandardOut(stream));
  return std::fputc(c, stream);
}

int G__consolefputs(const char* text, FILE* stream) {
  OutputGuard guard;
  consoleRule(isStandardOut(stream));
  return std::fputs(text, stream);
}

char* G__consolefgets(char* buffer, int size, FILE* stream) {
  OutputGuard guard;
  consoleRule(stream == stdin);
  return std::fgets(buffer, size, stream);
}

int G__runshellcommand(const char* command) {
  OutputGuard guard;
  std::fflush(nullptr);
  return std::system(command);
}

extern "C" int G__setmasksignal(int value) {
  G__signalmask = value;
  return 0;
}

int G__setsignalhandler(int signal, void (*handler)(int)) {
  if (G__signalmask) return 1;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  return sigaction(signal, &action, nullptr);
}
