/*
 * Checks that typed values written to a file come back unchanged, and how much survives when that
 * file is damaged. The first test writes through one Registry and reads through a second on the
 * same path, then swaps the roles, so neither may rely on what it read earlier. The second test
 * rewrites the file beneath a live object and expects the next read to follow it.
 */
#include "platform/registry.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/run_tool.h"

namespace {
const char kKey[] = "Software\\Dunor\\PlexoDesk";
const char kToolbars[] = "Software\\KeLm\\PlexoDesk\\Toolbars";

// Includes NUL, CR, LF, '=' and '[', which would break a line-based file if stored raw.
std::string allBytes() {
  std::string b;
  for (int i = 0; i < 256; ++i) b.push_back(static_cast<char>(i));
  return b;
}
}  // namespace

TEST(Registry, ValuesRoundTripByTypeAndNameWithoutCase) {
  TempDir dir;
  const std::string file = dir.file("sub/folder/registry");  // folders made on write
  Registry reg(file);
  EXPECT_FALSE(reg.keyExists(kKey));
  EXPECT_EQ(reg.valueType(kKey, "Config"), Registry::Type::None);

  const std::string text = "été = 100% [ok]\r\nfin";
  ASSERT_TRUE(reg.writeBinary(kKey, "Config", allBytes()));
  ASSERT_TRUE(reg.writeString(kKey, "Name", text));
  ASSERT_TRUE(reg.writeInteger(kKey, "Count", -1306));
  ASSERT_TRUE(reg.writeBinary(kToolbars, "", std::string()));

  Registry again(file);  // a fresh reader sees only the file
  // Case, a leading or trailing backslash and doubled separators make no difference: this still
  // names kKey.
  const char* other = "\\software\\\\DUNOR\\plexodesk\\";
  EXPECT_TRUE(again.keyExists(other));
  EXPECT_TRUE(again.keyExists(kToolbars));
  // Writing to a deeper key does not make its parent exist.
  EXPECT_FALSE(again.keyExists("Software\\KeLm"));
  EXPECT_EQ(again.readBinary(other, "CONFIG"), allBytes());
  EXPECT_EQ(again.readString(kKey, "name"), text);
  EXPECT_EQ(again.readInteger(kKey, "Count"), -1306);
  // An empty value is still present; a missing one would give no value and fail here.
  EXPECT_EQ(again.readBinary(kToolbars, ""), std::string());
  EXPECT_EQ(again.valueType(kKey, "Config"), Registry::Type::Binary);
  EXPECT_EQ(again.valueType(kKey, "Name"), Registry::Type::String);
  EXPECT_EQ(again.valueType(kKey, "Count"), Registry::Type::Integer);

  // A read of another type gives nothing; a write replaces the value and its type.
  EXPECT_FALSE(again.readBinary(kKey, "Name").has_value());
  EXPECT_FALSE(again.readString(kKey, "Count").has_value());
  ASSERT_TRUE(again.writeString(kKey, "config", "short"));
  // The write under "config" replaced "Config", and reg sees it although it was opened before.
  EXPECT_EQ(reg.valueType(kKey, "Config"), Registry::Type::String);
  EXPECT_EQ(reg.readInteger(kKey, "Count"), -1306);
}

TEST(Registry, CorruptOrUnreadableFileReadsEmptyAndIsReplaced) {
  TempDir dir;
  const std::string file = dir.file("registry");
  std::ofstream(file, std::ios::binary)
      << "\x01garbage\n[Software\\Dunor\\PlexoDesk]\nConfig=b:00\n";
  Registry reg(file);
  EXPECT_FALSE(reg.keyExists(kKey));
  // The section below the bad first line is well formed, yet nothing of it is used.
  EXPECT_FALSE(reg.readBinary(kKey, "Config").has_value());
  ASSERT_TRUE(reg.writeInteger(kKey, "Count", 7));
  EXPECT_EQ(reg.readInteger(kKey, "Count"), 7);
  EXPECT_FALSE(reg.readBinary(kKey, "Config").has_value());

  // Damaged lines inside a good file are skipped, the rest is kept.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << "PlexoDesk registry "
         "1\n[Software\\Dunor\\PlexoDesk]\nBad=b:0\nWorse=q:1\nCount=i:12x\nOk=i:5\n";
  EXPECT_EQ(reg.readInteger(kKey, "Ok"), 5);
  EXPECT_EQ(reg.valueType(kKey, "Bad"), Registry::Type::None);
  // "12x" is dropped whole, not read as 12.
  EXPECT_EQ(reg.valueType(kKey, "Count"), Registry::Type::None);

  Registry folder(dir.path());  // a folder where the file should be
  EXPECT_FALSE(folder.keyExists(kKey));
  EXPECT_FALSE(folder.writeInteger(kKey, "Count", 1));
}
