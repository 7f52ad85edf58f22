/*
 * Walks a temporary folder tree and compares the order of the scanner's callbacks with an expected
 * log. The mask matching is tested separately.
 */
#include "common/tree_scanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_tool.h"

namespace {

TEST(TreeScanner, FilesBeforeSubfoldersSortedWithoutCaseNoLinkedFolders) {
  TempDir dir;
  namespace fs = std::filesystem;
  const std::string a = dir.file("a");
  fs::create_directories(a + "/sub");
  // The name fits the mask, yet it must be logged as a folder and not as a file.
  fs::create_directories(a + "/x.ini");  // a folder named like a file
  for (const char* f : {"/B.INI", "/a.ini", "/note.txt", "/sub/c.ini"}) std::ofstream(a + f) << "x";
  fs::create_directory_symlink(a, a + "/sub/loop");  // would walk forever if followed
  std::string log;
  TTreeScanner scanner;
  scanner.InitialDirectory = a;
  scanner.FileMask = "*.ini";
  // Drops the temporary folder's path and the slash after it, so the log does not depend on where
  // the tree was made.
  auto rel = [&](const std::string& p) { return p.substr(dir.path().size() + 1); };
  scanner.OnDirectoryFound = [&](TTreeScanner& s) { log += "DIR " + rel(s.FileFound()) + "\n"; };
  scanner.OnFileFound = [&](TTreeScanner& s) { log += "FILE " + rel(s.FileFound()) + "\n"; };
  scanner.OnDirectoryDone = [&](TTreeScanner& s) {
    log += "DONE\n";
    EXPECT_FALSE(s.Execute());  // no second walk from inside the first
  };
  scanner.OnDone = [&](TTreeScanner& s) {
    log += "END\n";
    // The progress flag is already cleared when OnDone runs.
    EXPECT_FALSE(s.SearchInProgress());
  };
  ASSERT_TRUE(scanner.Execute());
  // Execute adds the missing trailing slash to the caller's field.
  EXPECT_EQ(scanner.InitialDirectory, a + "/");
  EXPECT_EQ(log,
            "DIR a/\nFILE a/a.ini\nFILE a/B.INI\nDIR a/sub/\nFILE a/sub/c.ini\nDONE\n"
            "DIR a/x.ini/\nDONE\nDONE\nEND\n");
}

TEST(TreeScanner, MasksIgnoreCase) {
  EXPECT_TRUE(MaskMatches("*.alm", "Moteur.ALM"));
  // "*.*" also accepts names without a dot.
  EXPECT_TRUE(MaskMatches("*.*", "LISEZMOI"));
  EXPECT_FALSE(MaskMatches("*.ini", "a.ini.bak"));
}

}  // namespace
