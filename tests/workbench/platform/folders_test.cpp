/*
 * Checks how the data root, configuration folder and temporary folders are derived from
 * environment variables. Each test changes the environment through ScopedEnv, which puts the
 * earlier values back when it leaves scope, so the order of tests does not matter. The paths in
 * the first test are only compared as text, while the second creates real folders below a TempDir.
 */
#include "platform/folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/registry.h"
#include "support/run_tool.h"

namespace {
// Sets or unsets environment variables for one test, restoring them afterwards.
class ScopedEnv {
 public:
  ~ScopedEnv() {
    // Undoing runs newest first: if one name was set twice, its oldest saved value is applied last
    // and wins.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
  }
  void set(const char* name, std::optional<std::string> value) {
    const char* old = std::getenv(name);
    // getenv's pointer may be invalidated by the setenv that follows, so the value is copied
    // first. nullopt records a variable that was unset, as distinct from one set to empty.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    apply(name, value);
  }

 private:
  static void apply(const std::string& name, const std::optional<std::string>& value) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
}  // namespace

TEST(Folders, DataRootAndConfigFolderFollowTheEnvironment) {
  struct Case {
    std::optional<std::string> root, dataHome, configHome;
    std::string expectedRoot, expectedConfig;
  } cases[] = {
      {"/srv/plexo", "/d", "/c", "/srv/plexo/", "/c/Dunor/PlexoDesk/"},
      {"/srv/plexo/", std::nullopt, std::nullopt, "/srv/plexo/", "/h/.config/Dunor/PlexoDesk/"},
      {std::nullopt, "/d", "/c/", "/d/Dunor/PlexoDesk/", "/c/Dunor/PlexoDesk/"},
      {"", std::nullopt, std::nullopt, "/h/.local/share/Dunor/PlexoDesk/",
       "/h/.config/Dunor/PlexoDesk/"},
      // XDG values must be absolute to count.
      {std::nullopt, "rel", "rel", "/h/.local/share/Dunor/PlexoDesk/",
       "/h/.config/Dunor/PlexoDesk/"},
  };
  for (const Case& c : cases) {
    // A fresh scope for each case, so nothing set by one row leaks into the next; nullopt in a row
    // unsets the variable.
    ScopedEnv env;
    env.set("HOME", "/h");
    env.set("PLEXODESK_DATA_ROOT", c.root);
    env.set("XDG_DATA_HOME", c.dataHome);
    env.set("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(dataRoot(), c.expectedRoot);
    EXPECT_EQ(configFolder(), c.expectedConfig);
  }
  ScopedEnv env;
  env.set("HOME", "/h");
  env.set("XDG_CONFIG_HOME", "/c");
  EXPECT_EQ(Registry::user().file(), "/c/Dunor/PlexoDesk/registry");
}

TEST(Folders, PrivateTempFolderIsPrivateAndRemoved) {
  TempDir base;
  ScopedEnv env;
  env.set("TMPDIR", base.path());
  std::string made;
  {
    PrivateTempFolder one, two;
    made = one.path();
    ASSERT_FALSE(made.empty());
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(made.rfind(base.path() + "/plexodesk-", 0), 0u) << made;
    EXPECT_EQ(made.back(), '/');
    EXPECT_NE(one.path(), two.path());
    struct stat st {};
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A file inside means the folder is not empty when its owner goes out of scope, so removal has
    // to take the contents too.
    std::ofstream(made + "Source_C.tmp") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(made));

  env.set("TMPDIR", base.path() + "/missing");
  PrivateTempFolder fallback;
  EXPECT_EQ(fallback.path().rfind("/tmp/plexodesk-", 0), 0u) << fallback.path();

  EXPECT_FALSE(privateTempFolder().empty());
  EXPECT_EQ(privateTempFolder(), privateTempFolder());  // one per run
}
