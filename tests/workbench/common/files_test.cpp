/*
 * Exercises the file helpers on real files in a temporary folder: names and lists, deletion,
 * attributes, copying, running commands and expanding SZDD data. The helpers take paths in the
 * stored form with backslashes, while the tests create and inspect files through native paths, so
 * stored() converts between the two. Messages go to a recorder, which shows both that a failure
 * was reported and that a success stayed silent. Some tests change state of the whole process,
 * such as the current folder, the environment or the trash function, and put it back before they
 * end.
 */
#include "common/files.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, so tests can write to src/a.ded directly.
void writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
  std::string bytes;
  readFileBytes(path, bytes);
  return bytes;
}

// Builds a compressed file: eight signature bytes, A, t, the expanded length in four bytes with
// the low one first, then the data. A length of 13 becomes 0D 00 00 00. The length is a parameter
// of its own so that a test can make it disagree with the data.
std::string szdd(uint32_t length, std::string data) {
  std::string h(
      "SZDD\x88\xF0\x27\x33"
      "A"
      "t",
      10);
  for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(length >> (8 * i)));
  return h + data;
}

class FilesTest : public ::testing::Test {
 protected:
  std::string stored(const std::string& name) const { return toStoredPath(dir.file(name)); }
  // dir comes first because stored() uses it, and messages must exist before scope, which refers
  // to it.
  TempDir dir;
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
};

// The base name loses the folder and the last extension. The stem is what follows the first dot of
// the base name, or all of it when there is no dot: b.c.d gives c.d. Both kinds of slash end a
// folder, and a dot inside a folder name doesn't count.
TEST(FileNames, BaseNameAndStem) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"c:/a/b/prog.main.alm", "prog.main", "main"},
      {"c:\\a\\prog.alm", "prog", "prog"},
      {"prog", "prog", "prog"},
      {"\\dossier.x\\nom", "nom", "nom"},
      {"a\\b.c.d.alm", "b.c.d", "c.d"},
  };
  for (const auto& [path, base, stem] : cases) {
    EXPECT_EQ(FileBaseName(path), base) << path;
    EXPECT_EQ(FileStem(path), stem) << path;
  }
}

TEST(FolderItems, AppendedOnlyOnce) {
  // The list starts as a lone separator and each item adds its own closing one, so an item can be
  // searched for with a separator on both sides.
  std::string list = "\\";
  EXPECT_TRUE(AddFolderItem("src", list));
  EXPECT_TRUE(AddFolderItem("inc", list));
  EXPECT_FALSE(AddFolderItem("src", list));
  EXPECT_EQ(list, "\\src\\inc\\");
  EXPECT_EQ(SpecialFolder('z'), "");
  EXPECT_EQ(SpecialFolder('n'), "");
}

// The limit is 1000 bytes: 999 is deleted, 1000 is kept. An absent file has size -1 and must give
// false, not pass for a small one.
TEST_F(FilesTest, SizesAndSmallFileDeletion) {
  writeFile(dir.file("petit.txt"), std::string(999, 'x'));
  writeFile(dir.file("grand.txt"), std::string(1000, 'x'));
  EXPECT_EQ(FileSizeOf(stored("grand.txt")), 1000);
  EXPECT_EQ(FileSizeOf(stored("absent.txt")), -1);
  EXPECT_TRUE(DeleteIfSmall(stored("petit.txt")));
  EXPECT_FALSE(DeleteIfSmall(stored("grand.txt")));
  EXPECT_FALSE(DeleteIfSmall(stored("absent.txt")));
  EXPECT_FALSE(fs::exists(dir.file("petit.txt")));
  EXPECT_TRUE(fs::exists(dir.file("grand.txt")));
  EXPECT_FALSE(RemoveFile(toStoredPath(dir.path())));  // never a folder
  EXPECT_TRUE(RemoveFile(stored("grand.txt")));
}

TEST_F(FilesTest, MissingFileMessage) {
  writeFile(dir.file("la.alm"), "x");
  EXPECT_TRUE(FileExistsMsg(stored("LA.ALM"), true));  // found without regard to case
  EXPECT_FALSE(FileMissingMsg(stored("la.alm")));
  // With false as second argument an absent file is not reported, which the empty recorder below
  // confirms.
  EXPECT_FALSE(FileExistsMsg("absent.alm", false));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(FileMissingMsg("absent.alm"));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, 3);
  EXPECT_EQ(messages.shown()[0].text, "Le fichier \" absent.alm \" n'a pas été trouvé.");
  EXPECT_FALSE(FolderExists(stored("la.alm")));
  EXPECT_TRUE(FolderExists(toStoredPath(dir.path())));
}

TEST_F(FilesTest, ListsAndNameListsByMask) {
  for (const char* f : {"Moteur.ALM", "feu.alm", "note.txt", "x.y.alm"})
    writeFile(dir.file(f), "x");
  fs::create_directory(dir.file("sous.alm"));
  // The old entry shows that ListFiles replaces the content of the list instead of adding to it.
  std::vector<std::string> list{"ancien"};
  ListFiles(stored("*.alm"), list, false);
  // Folder order depends on the file system, so results are sorted before they are compared.
  std::sort(list.begin(), list.end());
  // The folder sous.alm matches too, since ListFiles does not limit itself to files.
  EXPECT_EQ(list, (std::vector<std::string>{"Moteur.ALM", "feu.alm", "sous.alm", "x.y.alm"}));
  // With true the entries carry their full stored path.
  ListFiles(stored("n?te.*"), list, true);
  EXPECT_EQ(list, (std::vector<std::string>{stored("note.txt")}));

  // Names come back in lower case, without their last extension and each followed by the
  // separator, which is why the loop below needs no case for a last piece.
  std::string names = FileNameList(stored("*.alm"), "|", false);
  std::vector<std::string> parts;
  for (size_t p = 0, q; (q = names.find('|', p)) != std::string::npos; p = q + 1)
    parts.push_back(names.substr(p, q - p));
  std::sort(parts.begin(), parts.end());
  EXPECT_EQ(parts, (std::vector<std::string>{"feu", "moteur", "x.y"}));  // files only
  // With true the name is cut at its first dot, so x.y.alm gives x instead of x.y.
  EXPECT_NE(FileNameList(stored("x*"), "|", true).find("x|"), std::string::npos);
}

TEST_F(FilesTest, SetFilesAttrWalksTheTree) {
  for (const char* f : {"a.alm", "b.txt", "sansext", "sous/c.ALM", "sous/d"})
    writeFile(dir.file(f), "x");
  // Everything starts read-only, so a write permission afterwards shows which files the walk
  // touched.
  for (const char* f : {"a.alm", "b.txt", "sansext", "sous/c.ALM", "sous/d"})
    fs::permissions(dir.file(f), fs::perms::owner_read);
  const std::time_t date = 1371945600;  // 2013-06-23 00:00 UTC
  // The extension is compared without regard to case and subfolders are included. The files that
  // match also receive the date.
  SetFilesAttr(toStoredPath(dir.path()) + "\\", kAttrNormal, ".alm", date);
  auto writable = [&](const char* f) {
    return (fs::status(dir.file(f)).permissions() & fs::perms::owner_write) != fs::perms::none;
  };
  auto mtime = [&](const char* f) {
    struct stat st {};
    stat(dir.file(f).c_str(), &st);
    return st.st_mtime;
  };
  EXPECT_TRUE(writable("a.alm"));
  EXPECT_TRUE(writable("sous/c.ALM"));
  EXPECT_FALSE(writable("b.txt"));
  EXPECT_EQ(mtime("a.alm"), date);
  EXPECT_NE(mtime("b.txt"), date);

  // The mask .* stands for any extension but requires one, so sansext and sous/d stay read-only.
  // The folder may be given with or without its final separator.
  SetFilesAttr(toStoredPath(dir.path()), kAttrNormal, ".*", 0);
  EXPECT_TRUE(writable("b.txt"));
  EXPECT_FALSE(writable("sansext"));
  EXPECT_FALSE(writable("sous/d"));
  SetFilesAttr(toStoredPath(dir.path()), kAttrReadOnly, ".*", 0);
  EXPECT_FALSE(writable("a.alm"));
}

TEST_F(FilesTest, CopyAndTrashThroughMasks) {
  writeFile(dir.file("src/a.ded"), "A");
  writeFile(dir.file("src/b.DED"), "B");
  writeFile(dir.file("src/c.txt"), "C");
  writeFile(dir.file("dst/a.ded"), "old");
  // An existing target is overwritten, and the mask also takes b.DED.
  EXPECT_TRUE(ShellCopy(stored("src") + "\\*.ded", stored("dst") + "\\"));
  EXPECT_EQ(readFile(dir.file("dst/a.ded")), "A");
  EXPECT_EQ(readFile(dir.file("dst/b.DED")), "B");
  EXPECT_FALSE(fs::exists(dir.file("dst/c.txt")));
  // Without a mask the target can be a new file name.
  EXPECT_TRUE(ShellCopy(stored("src\\c.txt"), stored("dst\\copie.txt")));
  EXPECT_EQ(readFile(dir.file("dst/copie.txt")), "C");
  EXPECT_FALSE(ShellCopy(stored("src\\absent"), stored("dst")));

  // Without a trash function nothing is deleted and the call gives false; there is no fallback to
  // permanent removal.
  EXPECT_FALSE(ShellDelete(stored("src\\c.txt")));  // no trash installed
  std::vector<std::string> trashed;
  SetTrashFunction([&](const std::string& p) {
    trashed.push_back(fs::path(p).filename().string());
    return fs::remove(p);
  });
  EXPECT_TRUE(ShellDelete(stored("src\\*.DED")));
  // The function captures the local list by reference, so it must be removed before the test
  // returns.
  SetTrashFunction({});
  std::sort(trashed.begin(), trashed.end());
  EXPECT_EQ(trashed, (std::vector<std::string>{"a.ded", "b.DED"}));
}

TEST_F(FilesTest, ResourceAndVendorFolders) {
  // EnterResourceFolder changes the current folder of the process. It is restored below, because
  // the temporary folder disappears and other tests use relative paths.
  const fs::path before = fs::current_path();
  EXPECT_FALSE(EnterResourceFolder(stored("absent")));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, 3);
  // Searching backwards from position 0 can only match at the start, so this compares the
  // beginning of the message and leaves its end open.
  EXPECT_EQ(messages.shown()[0].text.rfind(
                "Le dossier de ressources de PlexoDesk n'a pas été trouvé:\r" + stored("absent") +
                    "\r\r( Cause possible: mise à jour incomplète )\r\r",
                0),
            0u);
  fs::create_directory(dir.file("res"));
  EXPECT_TRUE(EnterResourceFolder(stored("res")));
  // canonical resolves symbolic links, which the temporary path may contain.
  EXPECT_EQ(fs::current_path(), fs::canonical(dir.file("res")));
  fs::current_path(before);

  setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
  const std::string vendor = VendorDataFolder(false, true);
  EXPECT_EQ(vendor, stored("data") + "\\Dunor\\");
  EXPECT_TRUE(fs::is_directory(dir.file("data/Dunor")));
  unsetenv("XDG_DATA_HOME");
}

TEST_F(FilesTest, RunCommandLineSplitsWordsAndWaitsAtMostFiveSeconds) {
  // The double quotes make the whole shell command one argument, and the single quotes inside are
  // left for the shell.
  EXPECT_TRUE(RunCommandLine("/bin/sh -c \"printf 'a b' > '" + dir.file("sortie") + "'\"", true));
  EXPECT_EQ(readFile(dir.file("sortie")), "a b");
  EXPECT_FALSE(RunCommandLine("/pas/de/programme", true));
  EXPECT_FALSE(RunCommandLine("", false));
  // A command longer than the wait: the wait ends after five seconds, far before the command
  // (the upper bound leaves a loaded machine room).
  auto t0 = std::chrono::steady_clock::now();
  // The result is true although the command is still running: it tells that the program started,
  // not that it ended.
  EXPECT_TRUE(RunCommandLine("sleep 40", true));
  auto waited = std::chrono::steady_clock::now() - t0;
  EXPECT_GE(waited, std::chrono::milliseconds(4900));
  EXPECT_LT(waited, std::chrono::seconds(35));
}

// The flag byte 0x17 is read from its lowest bit: three literals, a match, a literal. In the pair
// F0 F6 the position is F0 plus the high half of F6, 0xFF0, and the length is the low half plus 3,
// so 9. The match runs into bytes it has just written, which repeats ABC, and 3 + 9 + 1 gives the
// 13 bytes of the header. In the second case 02 means a match and then a literal: three blanks and
// x.
TEST(Szdd, ExpandsHandMadeFixtures) {
  struct Case {
    std::string file;
    SzddResult result;
    std::string expanded;
  } cases[] = {
      // Three literals, then 9 bytes from window position 0xFF0 (overlapping), then "\n".
      {szdd(13,
            "\x17"
            "ABC"
            "\xF0\xF6"
            "\n"),
       SzddResult::Expanded, "ABCABCABCABC\n"},
      // A match into the window's initial blanks.
      {szdd(4, std::string("\x02"
                           "\x00\x00"
                           "x",
                           4)),
       SzddResult::Expanded, "   x"},
      // The length in the header ends the data even inside a match.
      {szdd(5,
            "\x17"
            "ABC"
            "\xF0\xF6"
            "\n"),
       SzddResult::Expanded, "ABCAB"},
      {szdd(20,
            "\x17"
            "ABC"
            "\xF0\xF6"
            "\n"),
       SzddResult::Damaged, ""},  // truncated
      {szdd(5,
            "\x07"
            "ABC"
            "\xF0"),
       SzddResult::Damaged, ""},  // half a match
      {szdd(0xFFFFFFFF,
            "\xFF"
            "AB"),
       SzddResult::Damaged, ""},  // huge length
      {"plain text", SzddResult::NotSzdd, ""},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(ExpandSzdd(c.file, out), c.result) << c.expanded;
    // The output is only compared on success; the other results promise nothing about it.
    if (c.result == SzddResult::Expanded) {
      EXPECT_EQ(out, c.expanded);
    }
  }
}

TEST_F(FilesTest, LZExpandFileExpandsCopiesOrReports) {
  writeFile(dir.file("a.cmp"), szdd(13,
                                    "\x17"
                                    "ABC"
                                    "\xF0\xF6"
                                    "\n"));
  writeFile(dir.file("plain.ini"), "[Info]\r\n");
  // The header announces 20 bytes but the data holds a single literal.
  writeFile(dir.file("bad.cmp"), szdd(20,
                                      "\x01"
                                      "A"));
  EXPECT_TRUE(LZExpandFile(stored("a.cmp"), stored("a.txt")));
  EXPECT_EQ(readFile(dir.file("a.txt")), "ABCABCABCABC\n");
  EXPECT_FALSE(LZExpandFile(stored("a.cmp"), stored("a.txt")));  // target exists
  EXPECT_FALSE(LZExpandFile(stored("absent"), stored("b.txt")));
  // A file without the signature is copied unchanged.
  EXPECT_TRUE(LZExpandFile(stored("plain.ini"), stored("copie.ini")));
  EXPECT_EQ(readFile(dir.file("copie.ini")), "[Info]\r\n");
  // An existing target and an absent source only give false; damaged data is the one failure here
  // that shows a message.
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(LZExpandFile(stored("bad.cmp"), stored("bad.txt")));
  EXPECT_FALSE(fs::exists(dir.file("bad.txt")));  // nothing half-written
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Erreur durant la décompression de fichier");
}

TEST(TempDir, PrivateWithFinalSeparator) {
  const std::string t = GetTempDir();
  ASSERT_FALSE(t.empty());
  // The final separator lets a caller append a file name directly.
  EXPECT_EQ(t.back(), '\\');
  struct stat st {};
  ASSERT_EQ(stat(resolvePath(t).c_str(), &st), 0);
  // The mask drops the file type bits, leaving the permissions: access for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
