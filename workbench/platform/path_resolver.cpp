/*
 * Translates between stored and real paths and cuts stored paths into folder, name and extension.
 * Resolving first expands a leading placeholder, then walks the components from left to right,
 * building the real path and correcting the case of each name against the disk. The cutting
 * functions share one separator search and work on the text alone, without touching the file
 * system.
 */
#include "platform/path_resolver.h"

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/codec.h"
#include "platform/folders.h"

namespace {
bool isSep(char c) { return c == '\\' || c == '/'; }

size_t lastSep(std::string_view s) {
  size_t i = s.find_last_of("\\/");
  return i;
}

// lstat does not follow links, so a link whose target is gone still counts as existing and keeps
// its name as written.
bool exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals the component without regard to case, or "".
std::string findNoCase(const std::string& folder, std::string_view component) {
  // An empty folder means a relative path with nothing resolved yet, hence the current folder.
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) names.emplace_back(e->d_name);
  closedir(dir);
  // readdir gives no fixed order. Sorting makes the same entry win each time: "README" comes
  // before "Readme" because "E" is a lower byte than "e".
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string bytes = utf8ToCp1252(name);
    // The round trip rejects names that the conversion alters, which could otherwise seem equal to
    // the component.
    if (cp1252ToUtf8(bytes) != name) continue;  // not expressible in Windows-1252
    if (cp1252EqualNoCase(bytes, component)) return name;
  }
  return {};
}
}  // namespace

std::string expandPlaceholders(std::string_view stored, const PathContext& context) {
  auto startsWith = [&](std::string_view p) { return stored.substr(0, p.size()) == p; };
  std::string root = context.dataRoot.empty() ? toStoredPath(dataRoot()) : context.dataRoot;
  // The number is the placeholder's length with its separator. With the root "\data\",
  // "<DirProj>\a.txt" becomes "\data\Projets\a.txt"; the root must end with "\" because nothing is
  // inserted after it.
  if (startsWith("<DirProj>\\")) return root + "Projets\\" + std::string(stored.substr(10));
  if (startsWith("<DirPlexoria>\\")) return root + std::string(stored.substr(14));
  if (startsWith("<DirAlgo>\\") && !context.algoFolder.empty())
    return context.algoFolder + std::string(stored.substr(10));
  return std::string(stored);
}

std::string resolvePath(std::string_view stored, const PathContext& context) {
  const std::string path = expandPlaceholders(stored, context);
  if (path.empty()) return {};
  std::string real;
  // A leading separator makes the path absolute, and baseFolder is then ignored.
  if (isSep(path.front())) {
    real = "/";
  } else if (!context.baseFolder.empty()) {
    real = context.baseFolder;
    if (real.back() != '/') real += '/';
  }
  // Cleared at the first component found nowhere: what follows would lie in a folder that does not
  // exist, so the disk is not searched again.
  bool matching = true;
  size_t i = 0;
  bool first = true;
  while (i < path.size()) {
    size_t j = i;
    while (j < path.size() && !isSep(path[j])) ++j;
    std::string_view component(path.data() + i, j - i);
    i = j + 1;
    // Leading and doubled separators give empty components, which are dropped: "a\\b" resolves
    // like "a\b".
    if (component.empty()) continue;
    if (!first && !real.empty() && real.back() != '/') real += '/';
    first = false;
    std::string name = cp1252ToUtf8(component);
    // "." and ".." are passed on as written, neither looked up nor folded away.
    if (matching && component != "." && component != ".." && !exists(real + name)) {
      std::string found = findNoCase(real, component);
      if (found.empty())
        matching = false;
      else
        name = found;
    }
    real += name;
  }
  // The loop drops the final separator, so it is put back here, unless the path already ends with
  // one, as "/" does.
  if (isSep(path.back()) && !real.empty() && real.back() != '/') real += '/';
  return real;
}

std::string toStoredPath(std::string_view real) {
  std::string out = utf8ToCp1252(real);
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

std::string shownPath(std::string_view stored) {
  std::string shown(stored);
  std::replace(shown.begin(), shown.end(), '\\', '/');
  return shown;
}

std::string storedFromShown(std::string_view shown) {
  std::string stored(shown);
  std::replace(stored.begin(), stored.end(), '/', '\\');
  return stored;
}

std::string storedFileName(std::string_view stored) {
  size_t sep = lastSep(stored);
  return std::string(sep == std::string_view::npos ? stored : stored.substr(sep + 1));
}

std::string storedFolder(std::string_view stored) {
  size_t sep = lastSep(stored);
  return sep == std::string_view::npos ? std::string() : std::string(stored.substr(0, sep + 1));
}

std::string extractFileExt(std::string_view stored) {
  // Searching the name part alone keeps a dot in a folder from counting: "a.b\prog" has no
  // extension, and "x.tar.gz" gives ".gz".
  std::string name = storedFileName(stored);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string changeFileExt(std::string_view stored, std::string_view ext) {
  std::string folder = storedFolder(stored);
  std::string name = storedFileName(stored);
  size_t dot = name.rfind('.');
  // Only the last extension goes: "a.b\x.tar.gz" with ".bak" becomes "a.b\x.tar.bak".
  if (dot != std::string::npos) name.erase(dot);
  return folder + name + std::string(ext);
}
