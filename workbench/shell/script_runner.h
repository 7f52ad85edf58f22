#pragma once

// Driving the program without a person, for tests and demonstrations.
//
// PLEXO_ANSWERS (set, even empty): no message box is shown; every message goes to standard
// error as "[kind N] text" (a CR written as "\r"), every status-line text as
// "[status] text", and questions take their answers from the list in the variable
// ("y n y"; "y"/"yes"/"o"/"oui" are Yes, anything else No; No once the list is used up).
//
// PLEXO_SCRIPT=<file>: after start-up the main window runs the file's lines in order, one
// per turn of the event loop:
//   open PATH              opens a file as the open dialog does
//   trigger NAME           triggers the action or clicks the button of that object name
//   answer VALUE           queues an answer: y/n for the next question, a path for the next
//                          file dialog, a text for the next entry
//   option FIELD VALUE     sets a field of the option record, as the options dialog does
//   key KEY                a key press on the active page (Qt key name: Left, F9, I ...)
//   save-text PATH         writes the current flowchart's text form to PATH
//   dump-editor PATH       writes the program editor's text to PATH
//   dump-status PATH       writes the status line's panels to PATH, one per line
//   dump-follower PATH     writes the debugger follower's lit module ("12 00FF00", -1: none)
//   wait MS                lets the program run for MS milliseconds
//   quit                   closes the main window as its close box does
// Lines that are empty or begin with "#" are skipped; a line that cannot be run is
// reported on standard error as "[script] ..." and the script goes on.

#include <QObject>

#include <deque>
#include <optional>
#include <string>

#include "platform/message_service.h"

class TMainForm;

// True when PLEXO_ANSWERS is set: messages go to standard error.
bool ScriptedMessages();
// The queue of answers (Windows-1252) that questions and dialogs take from.
void QueueAnswer(const std::string& answer);
std::optional<std::string> TakeAnswer();

// The message service of the scripted mode.
class ScriptMessageService : public MessageService {
 public:
  ScriptMessageService();
  bool show(const std::string& text, uint8_t kind, int16_t dx, int16_t dy) override;
  void notice(const std::string& text, uint16_t ms, const std::string& hint) override;
};

// Writes one line (Windows-1252) to standard error as UTF-8, each CR shown as "\r".
void LogLine(const std::string& text);

// Runs a script file on the main window.
class TScriptRunner : public QObject {
  Q_OBJECT
 public:
  TScriptRunner(TMainForm& form, const std::string& file);
  void start();

 private:
  void next();
  void run(const std::string& line);

  TMainForm& form_;
  std::deque<std::string> lines_;
};
