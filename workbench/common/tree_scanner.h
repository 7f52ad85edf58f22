#pragma once

// Walks a folder tree and reports its folders and the files matching a mask, in sorted
// order: per folder, the folder itself, then its matching files, then its subfolders (each
// walked in turn), then the folder's end. Masks match without regard to case, as stored
// file names come from systems that ignore it; a symbolic link to a folder is never
// followed, so a tree that links back into itself cannot loop.

#include <functional>
#include <string>

class TTreeScanner {
 public:
  std::string InitialDirectory;  // empty: the current folder; rewritten with one trailing "/"
  std::string FileMask = "*";    // e.g. "*.alm"

  const std::string& FileFound() const { return fileFound_; }  // the folder or file just reported
  bool SearchInProgress() const { return inProgress_; }

  std::function<void(TTreeScanner&)> OnDirectoryFound;
  std::function<void(TTreeScanner&)> OnFileFound;
  std::function<void(TTreeScanner&)> OnDirectoryDone;
  std::function<void(TTreeScanner&)> OnDone;

  // Runs a whole walk, raising the events as it goes; pending window events are processed
  // at every folder. A walk started from a handler while one runs is refused (false).
  bool Execute();

 private:
  void walk(const std::string& folder);

  std::string fileFound_;
  bool inProgress_ = false;
};

// True when name matches mask ("*" any run, "?" one character) without regard to case.
bool MaskMatches(const std::string& mask, const std::string& name);
