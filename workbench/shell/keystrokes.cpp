/*
 * Drives other programs through one shared X11 connection: types keys, brings windows to the front
 * and starts programs. LaunchProgram splits its command and hands over to LaunchArguments, which
 * starts the process, looks once a second for its window and passes the one it finds to
 * AppActivate; that stores it in RememberedWindow. Titles are UTF-8 on the desktop side and
 * Windows-1252 for callers, so they are converted in between. Without a display the window queries
 * give 0, false or an empty result.
 */
#include "shell/keystrokes.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unistd.h>

#include "common/common_services.h"
#include "common/files.h"
#include "platform/child_process.h"
#include "platform/codec.h"
#include "platform/key_macro.h"
#include "platform/x11_desktop.h"
#include "shell/user_buttons.h"

namespace {

// The desktop connection, opened at the first use and kept while the display stays the
// same (spare key codes given characters keep them while it lasts).
X11Desktop* desktop() {
  static std::unique_ptr<X11Desktop> connection;
  static std::optional<std::string> tried;
  const char* display = std::getenv("DISPLAY");
  const std::string name = display ? display : "";
  // tried starts without a value, so the first call gets in even when DISPLAY is unset. A failed
  // opening is remembered too: it is not attempted again until DISPLAY changes.
  if (tried != name) {
    tried = name;
    connection.reset();
    if (!name.empty()) connection = X11Desktop::open();
  }
  return connection.get();
}

std::string cut80(std::string text) {
  if (text.size() > 80) text.resize(80);
  return text;
}

// The first window whose title begins with title, else 0.
TWindowId windowTitled(X11Desktop& d, const std::string& title) {
  const std::string wanted = cp1252ToUtf8(title);
  for (const auto& w : d.windows())
    if (TitleBeginsWith(w.title, wanted)) return w.id;
  return 0;
}

}  // namespace

TWindowId& RememberedWindow() {
  static TWindowId window = 0;
  return window;
}

void TickWait(int ms, bool noMessages) {
  // Held to 65535 because the cast to 16 bits would wrap: 70000 would wait 4464 ms.
  if (ms > 0) WaitMs(static_cast<uint16_t>(std::min(ms, 65535)), noMessages);
}

bool SendKeys(const std::string& text, bool wait, bool literal, TWindowId window) {
  if (text.empty()) return false;
  X11Desktop* d = desktop();
  if (!d) {
    ShowMsg("Les touches ne peuvent être envoyées à une autre application\rque sur un affichage X11.", 2);
    return false;
  }
  if (window != 0 && d->active() != window) return false;
  const TKeyScript script = ParseKeySequence(text, literal);
  std::vector<std::string> messages = script.messages;
  const bool played = d->play(
      script.events, window, [](int ms) { TickWait(ms, false); },
      [wait]() {
        if (wait) QCoreApplication::processEvents();
      },
      messages);
  // Shown after the typing, so that no box of ours takes the keys meant for the other window.
  for (const std::string& m : messages) ShowMsg(m, 2);
  return played && script.complete;
}

bool AppActivate(TWindowId window, const std::string& title, bool maximise) {
  X11Desktop* d = desktop();
  if (!d) return false;
  if (window == 0) {
    std::vector<std::string> titles;
    // One snapshot serves both the titles and the ids, so an index matched in titles fits windows.
    const auto windows = d->windows();
    for (const auto& w : windows) titles.push_back(w.title);
    const int i = MatchWindowTitle(titles, cp1252ToUtf8(title));
    if (i >= 0) window = windows[static_cast<size_t>(i)].id;
  }
  // Stored before the activation is tried: a failed search resets the remembered window to 0,
  // while a refused activation still leaves its window remembered.
  RememberedWindow() = window;
  if (window == 0 || !d->activate(window, maximise)) return false;
  // The window manager acts on its own time: a second at most.
  for (int i = 0; i < 50 && d->active() != window; ++i) TickWait(20, false);
  return true;
}

std::string WindowTitle(TWindowId window) {
  X11Desktop* d = desktop();
  // Converted before the cut, so that 80 counts one-byte characters and no UTF-8 sequence is
  // split.
  return d && window ? cut80(utf8ToCp1252(d->title(window))) : std::string();
}

TWindowId ForegroundWindow() {
  X11Desktop* d = desktop();
  return d ? d->active() : 0;
}

std::vector<TWindowId> TopLevelWindows() {
  std::vector<TWindowId> ids;
  if (X11Desktop* d = desktop())
    for (const auto& w : d->windows()) ids.push_back(w.id);
  return ids;
}

void MinimiseWindow(TWindowId window) {
  if (X11Desktop* d = desktop(); d && window) d->minimise(window);
}

bool CompositingDesktop() {
  X11Desktop* d = desktop();
  return d && d->compositing();
}

bool LaunchArguments(const std::vector<std::string>& argv, const std::string& workingFolder,
                     const std::string& title, int seconds, int flags, std::string* error) {
  if (argv.empty()) return false;
  const bool waits = seconds > 0 && !(flags & lpNoWait);
  // Without a title there is no window to wait for; the refusal comes before anything is started.
  if (waits && title.empty()) {
    ShowMsg("Impossible de lancer \"" + utf8ToCp1252(std::filesystem::path(argv[0]).filename().string()) +
                "\" :\r\rLe titre de la fenêtre principale\rde l'application à lancer est vide",
            3);
    return false;
  }
  std::vector<std::string> args(argv.begin() + 1, argv.end());
  std::string program = argv[0];
  // A document (not a program) opens in the desktop's program for it.
  if ((flags & lpMaximised) && std::filesystem::is_regular_file(program) && access(program.c_str(), X_OK) != 0) {
    // The document becomes the only argument of xdg-open; any others given in argv are dropped.
    args = {program};
    program = "xdg-open";
  }
  SpawnOptions options;
  options.workingFolder = workingFolder;
  int code = 0;
  auto child = ChildProcess::start(program, args, options, &code);
  if (!child) {
    if (error) *error = utf8ToCp1252(std::strerror(code));
    return false;
  }
  child->detach();
  if (!waits) return true;
  X11Desktop* d = desktop();
  for (int i = 0; i < seconds; ++i) {
    TickWait(1000, false);
    // Without a display the loop still runs its full time and then ends as a time-out.
    if (!d) continue;
    // The window is looked for among all windows: a window manager may leave a new window
    // behind the workbench.
    if (const TWindowId w = windowTitled(*d, title)) {
      // The id is known, so no title is needed. Success here means that the window appeared; the
      // result of AppActivate is not used.
      AppActivate(w, {}, flags & lpMaximised);
      return true;
    }
    if (TitleBeginsWith(d->title(d->active()), "Courant")) return true;
  }
  if (!(flags & lpSilent))
    ShowMsg("Mauvais lancement de \"" + utf8ToCp1252(argv[0]) + "\"\r\rLancer cette application séparément.", 3);
  return false;
}

bool LaunchProgram(const std::string& command, const std::string& parameters, const std::string& title,
                   int seconds, int flags) {
  std::string line = command;
  if (flags & lpNoQuotes) line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
  std::vector<std::string> argv;
  for (const std::string& w : SplitCommandLine(line)) argv.push_back(cp1252ToUtf8(w));
  for (const std::string& w : SplitCommandLine(parameters)) argv.push_back(cp1252ToUtf8(w));
  if (argv.empty()) return false;
  const std::string folder = (flags & lpProgramFolder) ? ProgramFolder(argv[0]) : std::string();
  std::string error;
  if (LaunchArguments(argv, folder, title, seconds, flags, &error)) return true;
  // error is filled only when the start itself fails. After a time-out or a missing title it stays
  // empty, LaunchArguments having dealt with the message itself, so no second box appears.
  if (!error.empty() && !(flags & lpSilent)) ShowMsg("Impossible de lancer\r" + command + "\r\r" + error, 3);
  return false;
}
