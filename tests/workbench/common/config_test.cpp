/*
 * Checks how the options record is built, stored in the registry, read back and repaired.
 * ConfigParDefaut fills a record in memory, ConfigBytes gives its stored form, and VerifieConfig
 * reads the registry value or falls back on the defaults, announcing what it did through the
 * message service. Byte offsets are tested as well as fields, because the record is stored as one
 * binary block of 6608 bytes whose layout must not move. The fixture gives each test a fresh
 * registry file, so the result of a first call to VerifieConfig depends only on what the test
 * stored before it.
 */
#include "common/config.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "platform/registry.h"
#include "support/run_tool.h"

namespace {

// Reads a little-endian word. The casts to uint8_t keep a byte of 0x80 or more from being
// sign-extended into the high half.
uint16_t word16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                     << 8);
}

// Clearing the whole object, padding included, gives each record the same starting bytes, which
// the whole-record comparisons below rely on.
TConfig zeroConfig() {
  TConfig c;
  std::memset(&c, 0, sizeof c);
  return c;
}

// Every test works on its own registry file and data root.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("PLEXODESK_DATA_ROOT", (dir.path() + "/data/").c_str(), 1); }
  void TearDown() override { unsetenv("PLEXODESK_DATA_ROOT"); }

  // The order of the members matters: registry takes its path from dir, and scope refers to
  // messages, so both must be built after what they use and destroyed before it.
  TempDir dir;
  Registry registry{dir.file("registry")};
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
};

TEST_F(ConfigTest, ToolWritesTheDefaultRecord) {
  const std::string file = dir.file("defaut.cfg");
  ToolRun run = runPlexoTool({"config-defaults", file});
  ASSERT_EQ(run.code, 0) << run.err;
  std::string bytes;
  ASSERT_TRUE(readFileBytes(file, bytes));
  ASSERT_EQ(bytes.size(), 6608u);
  EXPECT_EQ(word16(bytes, 6600), 1306);
  EXPECT_EQ(word16(bytes, 6602), 1012);
  // Strings are stored as a length byte followed by the text, so "-" is 01 2D. Ten entries of 256
  // bytes start at 16, which puts the tenth at 16 + 9 * 256 = 2320.
  EXPECT_EQ(bytes.substr(16, 2), std::string("\x01-", 2));                   // first recent file
  EXPECT_EQ(bytes.substr(2320, 2), std::string("\x01-", 2));                 // tenth
  EXPECT_EQ(static_cast<uint8_t>(bytes[3352]), 31);                          // Toolbars
  EXPECT_EQ(word16(bytes, 5028), 1024 / 3);                                  // PanelWidth
  EXPECT_EQ(bytes.substr(5032 + 8, 4), std::string("\x00\x80\x00\x00", 4));  // green
  const std::string filieres = toStoredPath(dir.path()) + "\\data\\Filieres\\";
  // The second folder starts 256 bytes after the first, and its length byte is compared together
  // with its text.
  EXPECT_EQ(bytes.substr(5320 + 256, 1 + filieres.size()),
            static_cast<char>(filieres.size()) + filieres);
  EXPECT_EQ(static_cast<uint8_t>(bytes[5320]), 0);  // sources folder empty

  // A missing argument gives code 2, a target that can't be written gives code 1.
  EXPECT_EQ(runPlexoTool({"config-defaults"}).code, 2);
  EXPECT_EQ(runPlexoTool({"config-defaults", dir.file("absent/x.cfg")}).code, 1);
}

TEST_F(ConfigTest, FirstUseWritesAndReadsBackTheDefaults) {
  TConfig c = zeroConfig();
  // True means that no record was found and the defaults were taken. The panel width is a third of
  // the screen width passed in, here 1920 / 3 = 640.
  EXPECT_TRUE(VerifieConfig(c, registry, 1920));
  auto stored = registry.readBinary("Software\\Dunor\\PlexoDesk", "Config");
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 6608u);
  EXPECT_EQ(*stored, ConfigBytes(c));
  EXPECT_EQ(c.PanelWidth, 640);
  EXPECT_EQ(c.RecentFiles[9].str(), "-");
  EXPECT_TRUE(messages.notices().empty());
  EXPECT_FALSE(VerifieConfig(c, registry, 1920));  // now it is there
}

// A record with a known format but another version number is accepted: its options are kept, a
// notice announces the new version, and Version is raised in memory.
TEST_F(ConfigTest, AnotherVersionKeepsTheOptions) {
  TConfig c = zeroConfig();
  ConfigParDefaut(c);
  c.Version = 1205;
  c.Grille = 0;
  c.ToolchainIni.assign("<DirPlexoria>\\Filieres\\pic.ini");
  EcritConfig(c, registry);
  TConfig read = zeroConfig();
  EXPECT_FALSE(VerifieConfig(read, registry));
  ASSERT_EQ(messages.notices().size(), 1u);
  EXPECT_EQ(messages.notices()[0].text, "Nouvelle version: 13.06");
  EXPECT_EQ(messages.notices()[0].ms, 2000);
  EXPECT_EQ(messages.notices()[0].hint, "Patienter");
  EXPECT_EQ(read.Version, 1306);
  EXPECT_EQ(read.Grille, 0);
  EXPECT_EQ(read.ToolchainIni.str(), "<DirPlexoria>\\Filieres\\pic.ini");
  // 1205 is 0x04B5, stored low byte first as B5 04.
  EXPECT_EQ(registry.readBinary("Software\\Dunor\\PlexoDesk", "Config")->substr(6600, 2),
            std::string("\xB5\x04", 2));  // 1205: only memory is updated
}

TEST_F(ConfigTest, UnusableStoredRecordsReadBackAsDefaults) {
  TConfig defaults = zeroConfig();
  ConfigParDefaut(defaults);
  TConfig full = defaults;
  full.Format = 999;
  full.Compiler.assign("/usr/bin/cc");
  const std::string tooLong = ConfigBytes(defaults) + std::string(8, 'x');
  // Three ways to be unusable: too short, the right size with an unknown Format, and eight bytes
  // too long.
  const std::string values[] = {std::string(100, '\x01'), ConfigBytes(full), tooLong};
  for (const auto& value : values) {
    messages.clear();
    ASSERT_TRUE(registry.writeBinary("Software\\Dunor\\PlexoDesk", "Config", value));
    TConfig c = zeroConfig();
    // Neither this value nor the Compiler of the rejected record may survive, although
    // ConfigParDefaut on its own would leave the field alone.
    c.Compiler.assign("kept?");
    EXPECT_FALSE(VerifieConfig(c, registry)) << value.size();
    EXPECT_EQ(ConfigBytes(c), ConfigBytes(defaults)) << value.size();
    EXPECT_EQ(*registry.readBinary("Software\\Dunor\\PlexoDesk", "Config"), ConfigBytes(defaults));
    // Only the last notice is checked, so others may come before it.
    ASSERT_FALSE(messages.notices().empty());
    EXPECT_EQ(messages.notices().back().text, "Options par défaut");
  }
  // A text where the record belongs is replaced too.
  ASSERT_TRUE(registry.writeString("Software\\Dunor\\PlexoDesk", "Config", "x"));
  TConfig c = zeroConfig();
  EXPECT_FALSE(VerifieConfig(c, registry));
  EXPECT_EQ(ConfigBytes(c), ConfigBytes(defaults));
}

TEST_F(ConfigTest, CorruptOrUnwritableSettingsNeverStopTheStart) {
  { std::ofstream(dir.file("registry")) << "\x01garbage\n[[[\n"; }
  TConfig c = zeroConfig();
  // A registry file that can't be parsed counts as a first use, and the write that follows must
  // leave a readable record.
  EXPECT_TRUE(VerifieConfig(c, registry));
  EXPECT_EQ(c.Format, 1012);
  EXPECT_EQ(registry.readBinary("Software\\Dunor\\PlexoDesk", "Config")->size(), 6608u);

  Registry nowhere(dir.file("absent/registry"));
  TConfig d = zeroConfig();
  EXPECT_TRUE(VerifieConfig(d, nowhere));
  EXPECT_EQ(ConfigBytes(d), ConfigBytes(c));  // defaults in memory all the same
}

// ConfigParDefaut resets options such as Grille but leaves the toolchain, compiler, language and
// folder fields as they were. A caller that wants a blank record must clear it first, as
// zeroConfig does.
TEST_F(ConfigTest, DefaultsKeepTheToolchainChoice) {
  TConfig c = zeroConfig();
  c.ToolchainIni.assign("pic.ini");
  c.Compiler.assign("cc");
  c.LangChar = 'c';
  c.DossierCible.assign("cible\\");
  c.Folders[0].assign("projets\\");
  c.Grille = 0;
  ConfigParDefaut(c);
  EXPECT_EQ(c.ToolchainIni.str(), "pic.ini");
  EXPECT_EQ(c.Compiler.str(), "cc");
  EXPECT_EQ(c.LangChar, 'c');
  EXPECT_EQ(c.DossierCible.str(), "cible\\");
  EXPECT_EQ(c.Folders[0].str(), "projets\\");
  EXPECT_EQ(c.Grille, 1);
}

// Quartz holds 20 characters. The length byte comes from stored data, so str() must limit it too,
// or a value of 200 would read past the field.
TEST(ShortString, CutsToCapacityAndClampsAStoredLength) {
  TConfig c = zeroConfig();
  c.Quartz.assign(std::string(30, '9'));
  EXPECT_EQ(c.Quartz.str(), std::string(20, '9'));
  c.Quartz.len = 200;  // as a damaged record might hold
  EXPECT_EQ(c.Quartz.str().size(), 20u);
}

}  // namespace
