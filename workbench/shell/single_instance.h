#pragma once

// One running workbench per user and display takes the tool switches and the files of later
// starts on that display: it listens on a local socket in a folder only the user can enter,
// and accepts one letter of the known switches, or "file:" followed by an absolute path and
// a line end; anything else is refused.

#include <QObject>

#include <functional>
#include <string>

class QLocalServer;

// The folder of the socket: $XDG_RUNTIME_DIR/Dunor-PlexoDesk/, else
// $TMPDIR (or /tmp)/Dunor-PlexoDesk-<uid>/, made with mode 0700. Empty when it cannot be
// made or is not the user's own private folder.
std::string InstanceSocketFolder();

// The socket's name in that folder for an X display ($DISPLAY): "instance-" and the display
// without its screen number, other characters than letters, digits, "-" and "_" made "_";
// "instance" without a display.
std::string InstanceSocketName(const char* display);

// Sends the switch letter to the running instance. True when one took it.
bool ForwardSwitch(char letter);
// Hands the file (an absolute path) to the running instance. True when one took it.
bool ForwardFile(const std::string& absolutePath);

// What a running instance makes of one message: a switch letter, a file to open, or
// nothing (refused). A file message is whole once its line end came; until then more is
// awaited.
struct TInstanceMessage {
  enum Kind { Refused, Switch, File, Incomplete } kind = Refused;
  char letter = 0;
  std::string path;
};
TInstanceMessage ReadInstanceMessage(const std::string& data);

class TInstanceServer : public QObject {
  Q_OBJECT
 public:
  // onLetter runs for every accepted letter, onFile for every file handed over.
  explicit TInstanceServer(std::function<void(char)> onLetter, std::function<void(const std::string&)> onFile = {},
                           QObject* parent = nullptr);
  // Starts listening unless another instance already does. True when listening.
  bool listen();

 private:
  std::function<void(char)> onLetter_;
  std::function<void(const std::string&)> onFile_;
  QLocalServer* server_;
};
