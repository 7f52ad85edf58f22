/*
 * Lets a later start pass a switch letter or a file to the workbench already running for the same
 * user and display. The sending functions build one message, connect to the socket, and report
 * true only when the answer is "1". On the other side the server gathers the bytes of each
 * connection, has ReadInstanceMessage judge them after every arrival, answers, closes, and then
 * acts. Both sides derive the socket path from the same environment variables, so they meet only
 * when those agree.
 */
#include "shell/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "shell/startup.h"

namespace {

std::string socketPath() {
  const std::string folder = InstanceSocketFolder();
  return folder.empty() ? std::string() : folder + InstanceSocketName(std::getenv("DISPLAY"));
}

}  // namespace

// A variable that is set but empty counts as unset. The returned folder ends with "/", so the
// socket name can be appended directly; an empty result makes both sending and listening give up.
std::string InstanceSocketFolder() {
  std::string folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) {
    folder = std::string(runtime) + "/Dunor-PlexoDesk/";
  } else {
    const char* tmp = std::getenv("TMPDIR");
    folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/Dunor-PlexoDesk-" + std::to_string(getuid()) + "/";
  }
  // EEXIST is the usual case after the first start. The mode given here does not apply to a folder
  // that already exists, hence the check of its owner and mode afterwards: 0750, for instance, is
  // turned down.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  // Someone else's folder, a link or a folder others may enter is not ours to use.
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
      (st.st_mode & 0077) != 0)
    return {};
  return folder;
}

std::string InstanceSocketName(const char* display) {
  std::string name = "instance";
  if (!display || !*display) return name;
  // "host:N.S": the screen number does not make another display.
  std::string d = display;
  // The search for the dot starts at the last colon, so dots in a host name stay: "host.dom:1.0"
  // becomes "host.dom:1", then "instance-host_dom_1".
  const size_t colon = d.rfind(':');
  if (const size_t dot = d.find('.', colon == std::string::npos ? 0 : colon); dot != std::string::npos) d.erase(dot);
  name += '-';
  for (char c : d) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  return name;
}

namespace {

constexpr char kFilePrefix[] = "file:";
constexpr size_t kFilePrefixSize = sizeof kFilePrefix - 1;
// A path longer than this is no path a start hands over.
constexpr size_t kMaxMessage = 8192;

// Sends one message to the running instance and waits for its answer.
bool forward(const QByteArray& message) {
  // No folder, no listener, no answer in time and a refusal all give the same false. The two waits
  // block the caller, about 2.5 seconds at most.
  const std::string path = socketPath();
  if (path.empty()) return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(500)) return false;
  socket.write(message);
  socket.flush();
  if (!socket.waitForReadyRead(2000)) return false;
  return socket.read(1) == QByteArray(1, '1');
}

}  // namespace

bool ForwardSwitch(char letter) { return forward(QByteArray(1, letter)); }

bool ForwardFile(const std::string& absolutePath) {
  // A relative path would be resolved against the other process's working directory, and a line
  // end inside the path would end the message early.
  if (absolutePath.empty() || absolutePath[0] != '/' || absolutePath.find('\n') != std::string::npos) return false;
  return forward(QByteArray::fromStdString(kFilePrefix + absolutePath + "\n"));
}

TInstanceMessage ReadInstanceMessage(const std::string& data) {
  TInstanceMessage m;
  // A single byte is tried as a switch first. "f" is not one of them, so it falls through and
  // counts as the start of "file:".
  if (data.size() == 1 && IsForwardedSwitch(data[0])) {
    m.kind = TInstanceMessage::Switch;
    m.letter = data[0];
    return m;
  }
  if (data.size() > kMaxMessage) return m;
  // The prefix may still be coming.
  if (data.size() < kFilePrefixSize) {
    if (!data.empty() && std::string_view(kFilePrefix).substr(0, data.size()) == data)
      m.kind = TInstanceMessage::Incomplete;
    return m;
  }
  if (data.compare(0, kFilePrefixSize, kFilePrefix) != 0) return m;
  const size_t end = data.find('\n', kFilePrefixSize);
  if (end == std::string::npos) {
    m.kind = TInstanceMessage::Incomplete;
    return m;
  }
  // For "file:/a/b.org" and its line end, end is 13 and the size 14, so the path is the 8
  // characters from index 5.
  const std::string path = data.substr(kFilePrefixSize, end - kFilePrefixSize);
  // One absolute path and nothing after it.
  if (end + 1 != data.size() || path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return m;
  m.kind = TInstanceMessage::File;
  m.path = path;
  return m;
}

TInstanceServer::TInstanceServer(std::function<void(char)> onLetter, std::function<void(const std::string&)> onFile,
                                 QObject* parent)
    : QObject(parent), onLetter_(std::move(onLetter)), onFile_(std::move(onFile)), server_(new QLocalServer(this)) {
  connect(server_, &QLocalServer::newConnection, this, [this]() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // Shared with the lambda so that the bytes survive between two arrivals on the same
      // connection.
      auto received = std::make_shared<std::string>();
      connect(socket, &QLocalSocket::readyRead, this, [this, socket, received]() {
        *received += socket->readAll().toStdString();
        const TInstanceMessage m = ReadInstanceMessage(*received);
        if (m.kind == TInstanceMessage::Incomplete) return;
        const bool ok = m.kind == TInstanceMessage::Switch || (m.kind == TInstanceMessage::File && onFile_);
        // The answer leaves before the action runs, since the sender stops waiting after two
        // seconds.
        socket->write(ok ? "1" : "0");
        socket->flush();
        socket->disconnectFromServer();
        received->clear();
        if (!ok) return;
        if (m.kind == TInstanceMessage::Switch) {
          onLetter_(m.letter);
        } else {
          // Opened once the socket is left: the opening may ask questions.
          QTimer::singleShot(0, this, [this, path = m.path]() { onFile_(path); });
        }
      });
    }
  });
}

bool TInstanceServer::listen() {
  const std::string path = socketPath();
  if (path.empty()) return false;
  const QString name = QString::fromStdString(path);
  if (server_->listen(name)) return true;
  // A socket left by an instance that ended: nobody answers on it.
  QLocalSocket probe;
  // The name is removed only after nobody answered the probe; removing it first would cut a live
  // instance off from later starts.
  probe.connectToServer(name);
  if (probe.waitForConnected(200)) return false;
  QLocalServer::removeServer(name);
  return server_->listen(name);
}
