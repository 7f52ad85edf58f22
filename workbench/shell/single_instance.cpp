#include "shell/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "shell/startup.h"

namespace {

std::string socketPath() {
  const std::string folder = InstanceSocketFolder();
  return folder.empty() ? std::string() : folder + InstanceSocketName(std::getenv("DISPLAY"));
}

}  // namespace

std::string InstanceSocketFolder() {
  std::string folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) {
    folder = std::string(runtime) + "/Dunor-PlexoDesk/";
  } else {
    const char* tmp = std::getenv("TMPDIR");
    folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/Dunor-PlexoDesk-" + std::to_string(getuid()) + "/";
  }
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
  const size_t colon = d.rfind(':');
  if (const size_t dot = d.find('.', colon == std::string::npos ? 0 : colon); dot != std::string::npos) d.erase(dot);
  name += '-';
  for (char c : d) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  return name;
}

bool ForwardSwitch(char letter) {
  const std::string path = socketPath();
  if (path.empty()) return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(500)) return false;
  socket.write(QByteArray(1, letter));
  socket.flush();
  if (!socket.waitForReadyRead(2000)) return false;
  return socket.read(1) == QByteArray(1, '1');
}

TInstanceServer::TInstanceServer(std::function<void(char)> onLetter, QObject* parent)
    : QObject(parent), onLetter_(std::move(onLetter)), server_(new QLocalServer(this)) {
  connect(server_, &QLocalServer::newConnection, this, [this]() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
        const QByteArray data = socket->readAll();
        const bool ok = data.size() == 1 && IsForwardedSwitch(data[0]);
        socket->write(ok ? "1" : "0");
        socket->flush();
        socket->disconnectFromServer();
        if (ok) onLetter_(data[0]);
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
  probe.connectToServer(name);
  if (probe.waitForConnected(200)) return false;
  QLocalServer::removeServer(name);
  return server_->listen(name);
}
