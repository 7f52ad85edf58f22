/*
 * Drives the ini reader and writer on bytes in memory and on files in a temporary folder,
 * comparing both the values returned and the exact bytes left on disk. slurp and spit reach the
 * file without going through IniFile, so the tests can change it behind an open object and see
 * what that object wrote. A refused or failed write must leave the file as it was.
 */
#include "platform/ini_file.h"

#include <csignal>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {
// Literals are Windows-1252 bytes ("é" is 0xE9).
const char kToolchain[] =
    "; comment line\r\n"
    "\r\n"
    "[Info]  ; Informations générales\r\n"
    "LangageCible = c\r\n"
    "  NomDuLogiciel=  \"Mon IDE\"  \r\n"
    "Quoted='x'\r\n"
    "Half=\"abc\r\n"
    "Mixed=\"abc'\r\n"
    "Empty=\r\n"
    "langagecible = second\r\n"
    "MainPos = End : placer main en fin\r\n"
    "NoEquals\r\n"
    ";Commented=1\r\n"
    "Number = 12a\r\n"
    "\r\n"
    "[ info ]\r\n"
    "Extra=1\r\n"
    "\r\n"
    "[Ports]\r\n"
    "A=PORTA 8\r\n"
    "[Éléments]\r\n"
    "clé=été";

std::string slurp(const std::string& path) {
  std::string bytes;
  readFileBytes(path, bytes);
  return bytes;
}

void spit(const std::string& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the caller reads it. Binary mode keeps CR LF as given.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
}  // namespace

TEST(IniFile, ReadsLikeTheWindowsProfileFunctions) {
  IniFile ini = IniFile::fromBytes(kToolchain);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Info", "LangageCible", "c"},
      {"INFO", "langagecible", "c"},         // case-insensitive, first duplicate wins
      {" Info ", " LangageCible ", "c"},     // names trimmed
      {"Info", "NomDuLogiciel", "Mon IDE"},  // blanks then quotes removed
      {"Info", "Quoted", "x"},
      {"Info", "Half", "\"abc"},    // one quote alone stays
      {"Info", "Mixed", "\"abc'"},  // quotes must match
      {"Info", "Empty", ""},        // present but empty: not the default
      {"Info", "Missing", "<def>"},
      {"Info", "MainPos", "End : placer main en fin"},
      {"Info", "NoEquals", "<def>"},
      {"Info", ";Commented", "<def>"},
      {"Info", "Extra", "<def>"},  // only the first [Info] is read
      {"ports", "a", "PORTA 8"},
      {"éléments", "CLÉ", "été"},  // Windows-1252 letters fold too
      {"Nowhere", "A", "<def>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.readString(c.section, c.key, "<def>"), c.expected) << c.section << "/" << c.key;

  // Keys come in file order and in the file's spelling. The second langagecible is not listed
  // again, and neither are the comment, the line without an equals sign, or Extra from the
  // repeated section.
  EXPECT_EQ(ini.readSection("info"),
            (std::vector<std::string>{"LangageCible", "NomDuLogiciel", "Quoted", "Half", "Mixed",
                                      "Empty", "MainPos", "Number"}));
  // The later [ info ] counts as the same section once trimmed and folded, so it adds no second
  // entry.
  EXPECT_EQ(ini.readSections(), (std::vector<std::string>{"Info", "Ports", "Éléments"}));
  EXPECT_TRUE(ini.sectionExists("PORTS"));
  EXPECT_FALSE(ini.sectionExists("Port"));
  EXPECT_TRUE(ini.valueExists("Info", "empty"));
  EXPECT_FALSE(ini.valueExists("Info", "NoEquals"));
}

TEST(IniFile, ReadsIntegersLikeTheProfileReader) {
  struct Case {
    const char* value;
    int32_t expected;
  } cases[] = {
      {"12", 12}, {" -5 ", -5}, {"+7", 7},      {"0x1F", 31},       {"0X1f", 31}, {"12a", 12},
      {"abc", 0}, {"0x", 0},    {"-0x10", -16}, {"4294967295", -1}, {"", -99},  // empty value: the
                                                                                // default
  };
  // The default of -99 is for a missing or empty value only: "abc" gives 0. Digits are read up to
  // the first that does not fit, so "12a" gives 12, and 4294967295 wraps in 32 bits to -1.
  for (const Case& c : cases) {
    IniFile ini = IniFile::fromBytes(std::string("[S]\nk=") + c.value + "\n");
    EXPECT_EQ(ini.readInteger("S", "k", -99), c.expected) << "'" << c.value << "'";
  }
  EXPECT_EQ(IniFile::fromBytes("[S]\n").readInteger("S", "k", 42), 42);
}

TEST(IniFile, WritesKeepEveryOtherByte) {
  TempDir dir;
  const std::string path = dir.file("t.ini");
  spit(path,
       "; head\r\n"
       "[A]\r\n"
       "Key = old ; kept\r\n"
       "Other=1\r\n"
       "\r\n"
       "[B]\r\n"
       "X=1");
  IniFile ini(path);

  ASSERT_TRUE(ini.writeString("a", "KEY", "new"));
  // The whole key line is rewritten: the blanks around the equals sign and the trailing "; kept"
  // go, while the key keeps the file's spelling, Key, rather than the caller's KEY.
  EXPECT_EQ(slurp(path), "; head\r\n[A]\r\nKey=new\r\nOther=1\r\n\r\n[B]\r\nX=1");

  ASSERT_TRUE(ini.writeString("A", "Added", "2"));  // after the last line of [A], before the blank
  ASSERT_TRUE(ini.writeString("B", "Y", "3"));      // the unterminated last line gets its CR LF
  ASSERT_TRUE(ini.writeString("C", "Z", "4"));
  // A new section goes at the end, set off by a blank line.
  EXPECT_EQ(slurp(path),
            "; head\r\n[A]\r\nKey=new\r\nOther=1\r\nAdded=2\r\n\r\n[B]\r\nX=1\r\nY=3\r\n"
            "\r\n[C]\r\nZ=4\r\n");

  ASSERT_TRUE(ini.deleteKey("A", "other"));
  ASSERT_TRUE(ini.eraseSection("b"));
  // Deleting from a section that does not exist counts as success and changes nothing.
  ASSERT_TRUE(ini.deleteKey("Nowhere", "x"));
  // Erasing [B] also takes the blank line that followed it, so a single blank remains between [A]
  // and [C].
  EXPECT_EQ(slurp(path), "; head\r\n[A]\r\nKey=new\r\nAdded=2\r\n\r\n[C]\r\nZ=4\r\n");
  EXPECT_EQ(IniFile(path).readString("c", "z", ""), "4");

  // A line end the file uses is kept for new lines; a new file gets CR LF.
  spit(path, "[A]\nk=1\n");
  ASSERT_TRUE(ini.writeString("A", "j", "2"));
  EXPECT_EQ(slurp(path), "[A]\nk=1\nj=2\n");
  const std::string fresh = dir.file("new.ini");
  ASSERT_TRUE(IniFile(fresh).writeString("S", "k", "v"));
  EXPECT_EQ(slurp(fresh), "[S]\r\nk=v\r\n");
}

TEST(IniFile, RefusesWhatTheFormatCannotHold) {
  TempDir dir;
  const std::string path = dir.file("t.ini");
  spit(path, "[A]\r\nk=1\r\n");
  IniFile ini(path);
  // Each of these would read back as something else: a line break would start a new line, a
  // bracket would end the section name early, and an equals sign would cut the key at k.
  EXPECT_FALSE(ini.writeString("A", "k", "two\r\nlines"));
  EXPECT_FALSE(ini.writeString("A]", "k", "v"));
  EXPECT_FALSE(ini.writeString("A", "k=j", "v"));
  EXPECT_FALSE(ini.writeString("A", "", "v"));
  EXPECT_FALSE(ini.writeString("", "k", "v"));
  EXPECT_EQ(slurp(path), "[A]\r\nk=1\r\n");
}

TEST(IniFile, SeesChangesOnDiskAndSurvivesBadFiles) {
  TempDir dir;
  const std::string path = dir.file("t.ini");
  IniFile ini(path);
  EXPECT_EQ(ini.readString("A", "k", "missing"), "missing");  // no file: empty ini
  spit(path, "[A]\r\nk=1\r\n");
  EXPECT_EQ(ini.readString("A", "k", ""), "1");
  // The same object must notice the new content. The file grows from 10 to 11 bytes, so its size
  // differs even if both writes get the same timestamp.
  spit(path, "[A]\r\nk=22\r\n");
  EXPECT_EQ(ini.readString("A", "k", ""), "22");

  IniFile folder(dir.path());  // a folder is no readable file
  EXPECT_TRUE(folder.readSections().empty());
  EXPECT_FALSE(folder.writeString("A", "k", "v"));
}

TEST(IniFile, FailedWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.file("t.ini");
  const std::string old = "[A]\r\nk=1\r\n";
  spit(path, old);
  IniFile ini(path);
  ASSERT_EQ(ini.readString("A", "k", ""), "1");

  // A file-size limit makes the write fail part way, even for root.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write return an error instead.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The limit lies between the old file, 10 bytes, and the new one, over 100, so the write can
  // begin but not finish.
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  bool written = ini.writeString("A", "k", std::string(100, 'x'));
  // The limit covers every file the process writes, so it is lifted before any expectation can
  // report to a log.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(written);
  EXPECT_EQ(slurp(path), old);
  // The object must not keep the rejected value in memory either.
  EXPECT_EQ(ini.readString("A", "k", ""), "1");
  size_t entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1u);  // no temporary file left behind
}
