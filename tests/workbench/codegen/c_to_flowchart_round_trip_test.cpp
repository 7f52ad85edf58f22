// Round trip of the router's self-test programs: flowchart -> C (plexo-tool route) ->
// flowchart (plexo-tool c2flow) -> C again. Both programs must print the same, built by gcc
// and run by the interpreter.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

std::string source(const std::string& name) { return std::string(PLEXO_TEST_SOURCE_DIR) + "/" + name; }

std::string toolchain() { return source("data/Filieres/generique/c.ini"); }

std::vector<std::string> selfTestPrograms() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(source("data/Tests/Algo"))) {
    const std::string stem = e.path().stem().string();
    if (e.path().extension() == ".alt" && stem.find("Erreur") == std::string::npos) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What a program prints on an empty input within 2 seconds, at most 4000 bytes (some of
// the self-test programs loop for ever).
std::string printed(const std::vector<std::string>& command) {
  std::vector<std::string> args{"-c", "timeout 2 \"$@\" </dev/null 2>&1 | head -c 4000", "sh"};
  args.insert(args.end(), command.begin(), command.end());
  return runProgram("/bin/sh", args, {}, {}, 20).out;
}

// Routes a flowchart file to C into file; false when the router refused it.
bool route(const std::string& flowchart, const std::string& file) {
  const ToolRun run = runPlexoTool({"route", flowchart, "--toolchain", toolchain()});
  return run.code == 0 && writeFileAtomic(file, run.out);
}

TEST(C2ARoundTrip, SelfTestProgramsPrintTheSameAfterARoundTrip) {
  // Programs whose original text cannot be run by one of the two, with the reason.
  const std::map<std::string, std::string> notRouted = {
      {"asmtest", "the router refuses its assembler decision for the generic C toolchain"}};
  const std::map<std::string, std::string> notRun = {
      {"subonly", "a shared sub-program without main: the original does not link"}};
  const std::map<std::string, std::string> notInterpreted = {
      {"interrupt", "the interpreter refuses a function defined without a return type"}};
  const std::vector<std::string> names = selfTestPrograms();
  ASSERT_GE(names.size(), 25u);
  TempDir dir;
  std::filesystem::create_directory(dir.file("orig"));
  std::filesystem::create_directory(dir.file("rt"));
  for (const std::string& name : names) {
    const std::string orig = dir.file("orig/" + name + ".c"), rt = dir.file("rt/" + name + ".c");
    if (auto skip = notRouted.find(name); skip != notRouted.end()) {
      std::printf("[ skipped  ] %s: %s\n", name.c_str(), skip->second.c_str());
      continue;
    }
    ASSERT_TRUE(route(source("data/Tests/Algo/" + name + ".alt"), orig)) << name;
    const ToolRun conversion = runPlexoTool({"c2flow", orig, dir.file(name + ".alt")});
    ASSERT_EQ(conversion.code, 0) << name << "\n" << conversion.out;
    ASSERT_TRUE(route(dir.file(name + ".alt"), rt)) << name;
    if (auto skip = notRun.find(name); skip != notRun.end()) {
      std::printf("[ skipped  ] %s: %s\n", name.c_str(), skip->second.c_str());
      continue;
    }
    for (const std::string& c : {orig, rt}) {
      const ToolRun build = runProgram("/usr/bin/gcc", {"-w", "-o", c + ".bin", c});
      ASSERT_EQ(build.code, 0) << c << "\n" << build.err;
    }
    EXPECT_EQ(printed({orig + ".bin"}), printed({rt + ".bin"})) << name;
    if (notInterpreted.count(name)) continue;
    const std::string before = printed({builtProgram("tavrin"), orig});
    EXPECT_EQ(before.find("Erreur"), std::string::npos) << name << "\n" << before;
    EXPECT_EQ(before, printed({builtProgram("tavrin"), rt})) << name;
  }
}

}  // namespace
