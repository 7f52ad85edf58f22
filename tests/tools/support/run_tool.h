#pragma once

// Runs a built program (plexo-tool, tavrin) from a test and collects what it printed.

#include <string>
#include <utility>
#include <vector>

struct ToolRun {
  std::string out;  // standard output, bytes as printed
  std::string err;  // standard error
  int code = -1;    // exit status, 128 + signal when killed
};

// Path of a program in build/bin (PLEXO_BINARY_DIR is set by the test harness).
std::string builtProgram(const std::string& name);
// Runs program with args (no shell), extra environment entries "NAME=value", and the
// given standard input. Gives up after timeoutSeconds and reports code -1.
ToolRun runProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env = {}, const std::string& input = {},
                   int timeoutSeconds = 60);
// Shortcut: runProgram(builtProgram("plexo-tool"), args, env).
ToolRun runPlexoTool(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
// A fresh private folder for one test, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
