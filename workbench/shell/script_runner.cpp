/*
 * Stands in for the person at the keyboard: message boxes become lines on standard error, and a
 * script file drives the main window. One process-wide queue of answers links the two: the
 * environment seeds it, the script's "answer" lines add to its end, and questions and dialogs take
 * from its front. TScriptRunner keeps a queue of its own for the script's lines, and next() takes
 * one per timer shot.
 */
#include "shell/script_runner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStatusBar>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "codegen/config_options.h"
#include "common/config.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_text.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/path_resolver.h"
#include "shell/debug_form.h"
#include "shell/main_form.h"

namespace {

// The queue is built on the first call, from the words of PLEXO_ANSWERS; later changes of the
// variable have no effect. As the words are split at white space, an answer that holds a space has
// to come through QueueAnswer().
std::deque<std::string>& answers() {
  static std::deque<std::string> queue = []() {
    std::deque<std::string> q;
    if (const char* list = std::getenv("PLEXO_ANSWERS")) {
      std::istringstream in(list);
      for (std::string word; in >> word;) q.push_back(word);
    }
    return q;
  }();
  return queue;
}

bool isYes(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word == "y" || word == "yes" || word == "o" || word == "oui";
}

}  // namespace

bool ScriptedMessages() { return std::getenv("PLEXO_ANSWERS") != nullptr; }

void QueueAnswer(const std::string& answer) { answers().push_back(answer); }

std::optional<std::string> TakeAnswer() {
  if (answers().empty()) return std::nullopt;
  std::string a = answers().front();
  answers().pop_front();
  return a;
}

// Drops each LF and writes each CR as two characters, so one message stays on one line of the log.
// Flushed at once, so that the text is out even if the program then stops.
void LogLine(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if (c == '\r') shown += "\\r";
    else if (c != '\n') shown += c;
  }
  const std::string utf8 = cp1252ToUtf8(shown) + "\n";
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

// Seeds the queue from the environment when the service is made rather than at the first question.
ScriptMessageService::ScriptMessageService() { answers(); }

bool ScriptMessageService::show(const std::string& text, uint8_t kind, int16_t, int16_t) {
  LogLine("[kind " + std::to_string(kind) + "] " + text);
  // Only kinds 1 and 4 are questions and use up an answer; the others return false and leave the
  // queue as it is.
  if (kind != 1 && kind != 4) return false;
  auto answer = TakeAnswer();
  return answer && isYes(*answer);
}

void ScriptMessageService::notice(const std::string& text, uint16_t, const std::string&) {
  LogLine("[notice] " + text);
}

TScriptRunner::TScriptRunner(TMainForm& form, const std::string& file) : QObject(&form), form_(form) {
  std::string bytes;
  if (!readFileBytes(file, bytes)) {
    LogLine("[script] fichier illisible: " + utf8ToCp1252(file));
    return;
  }
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line[0] != '#') lines_.push_back(line);
  }
}

void TScriptRunner::start() { QTimer::singleShot(0, this, &TScriptRunner::next); }

// The next shot is armed only after run() returns. A line that opens a modal dialog therefore
// holds the script until the dialog closes, and its answers must be queued by earlier lines. With
// "wait 500" nothing is run and the next line comes 500 ms later. An empty queue ends the chain.
void TScriptRunner::next() {
  if (lines_.empty()) return;
  const std::string line = lines_.front();
  lines_.pop_front();
  int delay = 0;
  if (line.rfind("wait ", 0) == 0)
    delay = std::atoi(line.c_str() + 5);
  else
    run(line);
  QTimer::singleShot(delay, this, &TScriptRunner::next);
}

void TScriptRunner::run(const std::string& line) {
  // Everything after the first blank is one argument, so a path may hold spaces: "open my
  // plan.alm" opens "my plan.alm".
  const size_t blank = line.find(' ');
  const std::string command = line.substr(0, blank);
  const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
  auto fail = [&](const std::string& why) { LogLine("[script] " + utf8ToCp1252(line) + ": " + why); };
  if (command == "open") {
    std::string stored = utf8ToCp1252(rest);
    if (!form_.OpenFile(stored)) fail("rien n'a été ouvert");
  } else if (command == "trigger") {
    // Actions are tried before buttons, so an action wins when both bear the name.
    if (auto* a = form_.findChild<QAction*>(QString::fromStdString(rest))) {
      a->trigger();
    } else if (auto* b = form_.findChild<QAbstractButton*>(QString::fromStdString(rest))) {
      b->click();
    } else {
      fail("commande introuvable");
    }
  } else if (command == "answer") {
    QueueAnswer(utf8ToCp1252(rest));
  } else if (command == "option") {
    const size_t sep = rest.find(' ');
    if (sep == std::string::npos || !SetConfigOption(Config, rest.substr(0, sep), utf8ToCp1252(rest.substr(sep + 1))))
      fail("option inconnue");
    else
      form_.OptionsChanged();
  } else if (command == "key") {
    const QKeySequence seq = QKeySequence::fromString(QString::fromStdString(rest));
    if (seq.isEmpty()) return fail("touche inconnue");
    QWidget* target = form_.activeTab() ? static_cast<QWidget*>(form_.activeTab()) : &form_;
    const QKeyCombination combo = seq[0];
    // A one-character name carries its text in lower case, as typed without Shift: "I" sends the
    // text "i", while "F9" sends none.
    const QString text = rest.size() == 1 ? QString::fromStdString(rest).toLower() : QString();
    QKeyEvent press(QEvent::KeyPress, combo.key(), combo.keyboardModifiers(), text);
    QKeyEvent release(QEvent::KeyRelease, combo.key(), combo.keyboardModifiers(), text);
    // Delivered directly and not posted, so both events have been handled when run() returns.
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
  } else if (command == "save-text") {
    if (!CurrentBox) return fail("aucun algorigramme");
    if (!writeFileAtomic(rest, FlowchartToText(*CurrentBox, "")))
      fail("écriture impossible");
  } else if (command == "dump-editor") {
    if (!writeFileAtomic(rest, fromQ(form_.edAlgo()->text()))) fail("écriture impossible");
  } else if (command == "dump-status") {
    if (!writeFileAtomic(rest, form_.statusText() + "\n")) fail("écriture impossible");
  } else if (command == "dump-follower") {
    // The debugger follower's lit module: its number and colour (0x00BBGGRR), or -1.
    TDebugForm* follower = form_.debugForm();
    const TOBox* doc = follower->document();
    std::string text = std::to_string(follower->currentModuleNumber());
    if (doc && doc->CurrentModule) {
      char colour[16];
      std::snprintf(colour, sizeof colour, " %06X", static_cast<unsigned>(doc->CurrentModule->ModuleColor));
      text += colour;
    }
    if (!writeFileAtomic(rest, text + "\n")) fail("écriture impossible");
  } else if (command == "quit") {
    form_.close();
  } else {
    fail("ligne inconnue");
  }
}
