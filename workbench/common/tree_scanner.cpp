/*
 * Walks a folder tree depth first and raises events for folders, matching files and folder ends.
 * Execute normalises the start folder and hands it to walk, which calls itself for the subfolders.
 * Handlers read the current path from the shared fileFound_; at a folder's end it still holds the
 * last path reported.
 */
#include "common/tree_scanner.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fnmatch.h>

#include "common/common_services.h"

namespace fs = std::filesystem;

bool MaskMatches(const std::string& mask, const std::string& name) {
  // "*.*" also takes names without an extension, as the masks' home systems do.
  return fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0 ||
         (mask == "*.*" && name.find('.') == std::string::npos && !name.empty());
}

namespace {

bool lessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool TTreeScanner::Execute() {
  if (inProgress_) return false;
  inProgress_ = true;
  fileFound_.clear();
  std::string start = InitialDirectory;
  if (start.empty()) {
    std::error_code ec;
    start = fs::current_path(ec).string();
  }
  while (start.size() > 1 && start.back() == '/') start.pop_back();
  // "/data//" is "/data" by now and gets one slash back; the root "/" already ends with one.
  if (start.empty() || start.back() != '/') start += '/';
  InitialDirectory = start;
  walk(start);
  inProgress_ = false;
  if (OnDone) OnDone(*this);
  return true;
}

void TTreeScanner::walk(const std::string& folder) {
  WaitMs(0);  // keeps the windows alive during a long walk
  fileFound_ = folder;
  if (OnDirectoryFound) OnDirectoryFound(*this);
  std::vector<std::string> folders, files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code e2;
    // The link's own status is asked first: a link to a folder is no directory here and is skipped
    // below, while a link to a file is matched like a file.
    const fs::file_status link = it->symlink_status(e2);
    if (fs::is_directory(link)) {
      folders.push_back(folder + name + "/");
    } else if (!fs::is_symlink(link) || !fs::is_directory(it->status(e2))) {
      if (MaskMatches(FileMask, name)) files.push_back(folder + name);
    }
  }
  std::sort(folders.begin(), folders.end(), lessNoCase);
  std::sort(files.begin(), files.end(), lessNoCase);
  // Events start only once the folder's listing has ended, at its end or at the first error.
  for (const std::string& f : files) {
    fileFound_ = f;
    if (OnFileFound) OnFileFound(*this);
  }
  for (const std::string& f : folders) walk(f);
  if (OnDirectoryDone) OnDirectoryDone(*this);
}
