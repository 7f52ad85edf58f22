#pragma once

// One running workbench per user and display takes the tool switches of later starts on
// that display: it listens on a local socket in a folder only the user can enter, and
// accepts one letter of the known switches; anything else is refused.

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

class TInstanceServer : public QObject {
  Q_OBJECT
 public:
  // onLetter runs for every accepted letter.
  explicit TInstanceServer(std::function<void(char)> onLetter, QObject* parent = nullptr);
  // Starts listening unless another instance already does. True when listening.
  bool listen();

 private:
  std::function<void(char)> onLetter_;
  QLocalServer* server_;
};
