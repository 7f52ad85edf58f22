#pragma once

// Where the workbench keeps its files. Every function here returns a REAL path (UTF-8,
// "/" separators) ending with "/"; toStoredPath (path_resolver.h) gives the stored form.
// Environment variables are read at each call, except for the private temporary folder,
// which is made once per run.

#include <string>

// The data root: $PLEXODESK_DATA_ROOT when set and not empty, else
// $XDG_DATA_HOME/Dunor/PlexoDesk/ (default ~/.local/share/Dunor/PlexoDesk/). A relative
// value is taken from the current folder at the time of the call.
std::string dataRoot();
// The settings folder: $XDG_CONFIG_HOME/Dunor/PlexoDesk/ (default ~/.config/Dunor/PlexoDesk/).
std::string configFolder();
// The user's application data: $XDG_DATA_HOME/ (default ~/.local/share/).
std::string userDataFolder();
// The user's home folder: $HOME, else the password database's entry.
std::string homeFolder();
// The user's documents: $XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else the home.
std::string documentsFolder();

// A private folder made with mkdtemp (mode 0700) under $TMPDIR (or /tmp when that is not
// set or not a folder), removed with its content when the object is destroyed by the
// process that made it. path() is empty when the folder could not be made.
class PrivateTempFolder {
 public:
  PrivateTempFolder();
  ~PrivateTempFolder();
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int owner_ = 0;  // process id of the maker
};

// The run's private temporary folder, made at the first call and removed at normal exit.
// Empty when it could not be made.
std::string privateTempFolder();
