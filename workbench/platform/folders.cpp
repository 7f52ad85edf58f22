#include "platform/folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string withSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// XDG variables count only when they hold an absolute path.
std::string xdg(const char* name, const char* fallbackUnderHome) {
  std::string v = env(name);
  if (!v.empty() && v.front() == '/') return withSlash(v);
  return homeFolder() + fallbackUnderHome;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::string homeFolder() {
  std::string home = env("HOME");
  if (home.empty()) {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir)
      home = found->pw_dir;
  }
  return withSlash(home.empty() ? std::string("/") : home);
}

std::string dataRoot() {
  std::string root = env("PLEXODESK_DATA_ROOT");
  if (!root.empty()) {
    if (root.front() != '/') {
      std::error_code ec;
      auto abs = std::filesystem::absolute(root, ec);
      if (!ec) root = abs.string();
    }
    return withSlash(root);
  }
  return userDataFolder() + "Dunor/PlexoDesk/";
}

std::string configFolder() { return xdg("XDG_CONFIG_HOME", ".config/") + "Dunor/PlexoDesk/"; }

std::string userDataFolder() { return xdg("XDG_DATA_HOME", ".local/share/"); }

std::string documentsFolder() {
  std::string docs = env("XDG_DOCUMENTS_DIR");
  if (!docs.empty() && docs.front() == '/') return withSlash(docs);
  docs = homeFolder() + "Documents";
  return isFolder(docs) ? withSlash(docs) : homeFolder();
}

PrivateTempFolder::PrivateTempFolder() {
  std::string base = env("TMPDIR");
  if (!isFolder(base)) base = "/tmp";
  std::string tmpl = withSlash(base) + "plexodesk-XXXXXX";
  if (mkdtemp(tmpl.data())) {
    path_ = withSlash(tmpl);
    owner_ = static_cast<int>(getpid());
  }
}

PrivateTempFolder::~PrivateTempFolder() {
  // A forked child that exits normally must not remove its parent's folder.
  if (path_.empty() || owner_ != static_cast<int>(getpid())) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string privateTempFolder() {
  static PrivateTempFolder folder;
  return folder.path();
}
