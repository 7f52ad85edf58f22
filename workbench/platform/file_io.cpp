#include "platform/file_io.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Current umask, read from /proc so that no other thread ever sees a changed one.
mode_t currentUmask() {
  std::string status;
  if (readFileBytes("/proc/self/status", status)) {
    size_t at = status.find("\nUmask:");
    if (at != std::string::npos)
      return static_cast<mode_t>(strtoul(status.c_str() + at + 7, nullptr, 8));
  }
  return 022;
}

bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

bool readFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  std::string target = path;
  struct stat st {};
  bool exists = false;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    if (real) {
      target = real;
      free(real);
    }
  }
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    exists = true;
  }
  std::string tmp = target + ".XXXXXX";
  int fd = mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~currentUmask());
  bool ok = fchmod(fd, mode) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok && rename(tmp.c_str(), target.c_str()) == 0) return true;
  unlink(tmp.c_str());
  return false;
}

bool makeFolders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

namespace {

// The trash's base folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::filesystem::path trashFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::filesystem::path(data) / "Trash";
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return {};
  return std::filesystem::path(home) / ".local/share/Trash";
}

// A path as the info record writes it: every byte but the unreserved ones and "/" as %XX.
std::string percentEncoded(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Creates the folder with its missing parents, the ones made readable by the user only.
bool privateFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  if (!privateFolder(folder.parent_path())) return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

bool moveToTrash(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path trash = trashFolder();
  const fs::path source = fs::absolute(path, ec);
  if (trash.empty() || ec || !fs::exists(fs::symlink_status(source, ec)) || ec) return false;
  if (!privateFolder(trash / "files") || !privateFolder(trash / "info")) return false;

  // The info record is created first, exclusively: it reserves the name in the trash.
  const std::string stem = source.stem().string(), extension = source.extension().string();
  std::string name = source.filename().string();
  fs::path info;
  int fd = -1;
  for (int n = 2; n < 10000; ++n) {
    info = trash / "info" / (name + ".trashinfo");
    if (!fs::exists(fs::symlink_status(trash / "files" / name, ec))) {
      fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd >= 0) break;
      if (errno != EEXIST) return false;
    }
    name = stem + "." + std::to_string(n) + extension;
  }
  if (fd < 0) return false;
  char date[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  const std::string record =
      "[Trash Info]\nPath=" + percentEncoded(source.lexically_normal().string()) + "\nDeletionDate=" + date + "\n";
  const bool written = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
  ::close(fd);

  const fs::path target = trash / "files" / name;
  bool moved = written && ::rename(source.c_str(), target.c_str()) == 0;
  if (written && !moved && errno == EXDEV) {
    // Another file system: a copy, then the original goes.
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    moved = !ec && fs::remove_all(source, ec) != static_cast<std::uintmax_t>(-1) && !ec;
    if (!moved) fs::remove_all(target, ec);
  }
  if (!moved) fs::remove(info, ec);
  return moved;
}
