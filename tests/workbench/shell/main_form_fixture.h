#pragma once

// The fixture of the main window tests: a fresh data root provisioned from the built data
// tree, a fresh settings folder, the messages recorded; and the questions of the window
// answered from a list, as a script does.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "../common/forms/test_app.h"
#include "common/config.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "shell/main_form.h"
#include "shell/script_runner.h"
#include "shell/startup.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

inline std::string bytesOf(const std::string& path) {
  std::string b;
  readFileBytes(path, b);
  return b;
}

// Each test runs on a fresh data root provisioned from the built data tree and a fresh
// settings folder.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.file("racine") + "/";
    setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    const std::string bin = std::getenv("PLEXO_BINARY_DIR");
    ASSERT_TRUE(ProvisionDataRoot(bin + "/share/plexoria/data", root, bin + "/bin/tavrin"));
    std::memset(&Config, 0, sizeof Config);
    makeFolders(dir.file("p"));
    fs::copy_file(root + "Tutorial/moteur.alm", dir.file("p/moteur.alm"));
  }
  void TearDown() override {
    unsetenv("PLEXODESK_DATA_ROOT");
    unsetenv("XDG_CONFIG_HOME");
  }

  bool asked(uint8_t kind, const std::string& start) const {
    for (const auto& m : messages.shown())
      if (m.kind == kind && m.text.rfind(start, 0) == 0) return true;
    return false;
  }
  // A started window with the generic C toolchain chosen.
  void start(TMainForm& form) {
    ASSERT_TRUE(form.Init({}));
    Config.ToolchainIni.assign(root + "Filieres/generique/c.ini");
    messages.clear();
  }
  void trigger(TMainForm& form, const char* name) {
    QAction* a = form.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }

  TempDir dir;
  std::string root;
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
};

// Questions of the window answered from a list, as a script does.
struct ScriptedAnswers {
  explicit ScriptedAnswers(std::initializer_list<const char*> answers) {
    setenv("PLEXO_ANSWERS", "", 1);
    while (TakeAnswer()) {
    }
    for (const char* a : answers) QueueAnswer(a);
  }
  ~ScriptedAnswers() {
    while (TakeAnswer()) {
    }
    unsetenv("PLEXO_ANSWERS");
  }
};
