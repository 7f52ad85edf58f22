// Moving to the user's trash: the trash folders are made under the data home, where the
// desktop looks for them, with their parents, never in the current folder; each moved file
// has its info record; a name already in the trash gets a number.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "platform/file_io.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

namespace {

class Trash : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = fs::current_path();
    fs::create_directories(dir.file("cwd"));
    fs::current_path(dir.file("cwd"));
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    data_ = data ? data : "";
    home_ = home ? home : "";
    hadData_ = data != nullptr;
  }
  void TearDown() override {
    fs::current_path(kept_);
    if (hadData_) setenv("XDG_DATA_HOME", data_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", home_.c_str(), 1);
  }
  void touch(const std::string& name) { ASSERT_TRUE(writeFileAtomic(dir.file(name), "x")); }
  std::string read(const std::string& path) {
    std::string bytes;
    readFileBytes(path, bytes);
    return bytes;
  }
  bool cwdEmpty() { return fs::is_empty(dir.file("cwd")); }
  TempDir dir;

 private:
  fs::path kept_;
  std::string data_, home_;
  bool hadData_ = false;
};

TEST_F(Trash, FoldersMadeWithTheirParentsUnderTheDataHome) {
  setenv("XDG_DATA_HOME", dir.file("nouveau/share").c_str(), 1);
  touch("moteur B.alm");
  ASSERT_TRUE(moveToTrash(dir.file("moteur B.alm")));
  EXPECT_FALSE(fs::exists(dir.file("moteur B.alm")));
  EXPECT_EQ(read(dir.file("nouveau/share/Trash/files/moteur B.alm")), "x");
  const std::string info = read(dir.file("nouveau/share/Trash/info/moteur B.alm.trashinfo"));
  const std::string head = "[Trash Info]\nPath=" + dir.path() + "/moteur%20B.alm\nDeletionDate=";
  ASSERT_EQ(info.substr(0, head.size()), head);
  EXPECT_TRUE(std::regex_match(info.substr(head.size()), std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
      << info;
  EXPECT_EQ(fs::status(dir.file("nouveau/share/Trash")).permissions() & fs::perms::all, fs::perms::owner_all);
  // The same name again: a number keeps both.
  touch("moteur B.alm");
  ASSERT_TRUE(moveToTrash(dir.file("moteur B.alm")));
  EXPECT_TRUE(fs::exists(dir.file("nouveau/share/Trash/files/moteur B.2.alm")));
  EXPECT_TRUE(fs::exists(dir.file("nouveau/share/Trash/info/moteur B.2.alm.trashinfo")));
  EXPECT_TRUE(cwdEmpty());
}

TEST_F(Trash, HomeDataFolderWhenNoneIsSetAndNothingOutsideIt) {
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", dir.file("maison").c_str(), 1);  // no .local/share yet
  touch("a.alm");
  ASSERT_TRUE(moveToTrash(dir.file("a.alm")));
  EXPECT_TRUE(fs::exists(dir.file("maison/.local/share/Trash/files/a.alm")));
  EXPECT_TRUE(fs::exists(dir.file("maison/.local/share/Trash/info/a.alm.trashinfo")));
  EXPECT_TRUE(cwdEmpty());
  // A missing file is refused and leaves no info record.
  EXPECT_FALSE(moveToTrash(dir.file("absent.alm")));
  EXPECT_FALSE(fs::exists(dir.file("maison/.local/share/Trash/info/absent.alm.trashinfo")));
  // No usable place for the trash: refused, nothing written here.
  setenv("HOME", "relatif", 1);
  touch("b.alm");
  EXPECT_FALSE(moveToTrash(dir.file("b.alm")));
  EXPECT_TRUE(fs::exists(dir.file("b.alm")));
  EXPECT_TRUE(cwdEmpty());
}

}  // namespace
