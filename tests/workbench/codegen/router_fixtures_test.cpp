// Every router fixture routed for the three test toolchains equals its expected text, and
// every C text that routes compiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "codegen/router.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure_geometry.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "router_fixtures.h"
#include "support/run_tool.h"

namespace {

std::vector<std::string> fixtureNames() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(routerData("outlines")))
    if (e.path().extension() == ".outline") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Line ends and a final line break do not count.
std::string normalised(std::string text) {
  std::erase(text, '\r');
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The value of the fixture outline's comment line "# KEY: VALUE", "\n" and "\xNN" decoded;
// nullopt without such a line.
std::optional<std::string> outlineNote(const std::string& name, const std::string& key) {
  std::string outline;
  if (!readFileBytes(routerData("outlines/" + name + ".outline"), outline)) return std::nullopt;
  const std::string head = "# " + key + ": ";
  for (const std::string& line : TextToLines(outline)) {
    if (line.compare(0, head.size(), head) != 0) continue;
    std::string value;
    for (size_t i = head.size(); i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
        value += '\n';
        ++i;
      } else if (line[i] == '\\' && i + 3 < line.size() && line[i + 1] == 'x') {
        value += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
        i += 3;
      } else {
        value += line[i];
      }
    }
    return value;
  }
  return std::nullopt;
}

TRouteResult routeFixture(const std::string& name, const std::string& ini) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  auto box = routerBox();
  EXPECT_TRUE(box->LoadFromFile(routerData("flowcharts/" + name + ".alt"))) << name;
  // A test toolchain by its name, or any toolchain by its path.
  const IniFile toolchain(ini[0] == '/' ? ini : routerData(ini));
  return RouteDocument(routerContext(*box, toolchain, name));
}

TEST(RouterFixtures, EveryFixtureGivesItsExpectedText) {
  const std::vector<std::string> names = fixtureNames();
  ASSERT_GE(names.size(), 30u);
  const std::pair<const char*, const char*> languages[] = {
      {"c.ini", ".c"}, {"basic.ini", ".b"}, {"pascal.ini", ".p"}};
  for (const std::string& name : names) {
    for (const auto& [ini, ext] : languages) {
      std::string expected;
      ASSERT_TRUE(readFileBytes(routerData("expected/" + name + ext), expected)) << name << ext;
      const TRouteResult r = routeFixture(name, ini);
      EXPECT_EQ(normalised(r.program), normalised(expected)) << name << ext;
      // Files named "Erreur" are the refused ones; all others route, but for an assembler
      // decision in Pascal, whose assembler cannot jump to the program's labels.
      const bool failed = r.refused || r.aborted;
      const bool refused = name.find("Erreur") != std::string::npos || name + ext == "asmtest.p";
      EXPECT_EQ(failed, refused) << name << ext;
    }
  }
}

// The self-test set holds the fixtures as built, and none has a link the workbench refuses
// at opening ("Mauvaise coordonnée"): even the most nested lanes stay on the page.
TEST(RouterFixtures, SelfTestSetIsTheFixturesWithDrawableLinks) {
  for (const std::string& name : fixtureNames()) {
    std::string built, shipped;
    ASSERT_TRUE(readFileBytes(routerData("flowcharts/" + name + ".alt"), built)) << name;
    const std::string selfTest = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Tests/Algo/";
    ASSERT_TRUE(readFileBytes(selfTest + name + ".alt", shipped)) << name;
    EXPECT_EQ(built, shipped) << name;
    auto box = routerBox();
    ASSERT_TRUE(box->LoadFromFile(routerData("flowcharts/" + name + ".alt"))) << name;
    for (int i = 0; i < box->ModuleCount(); ++i)
      for (const auto& link : box->Module(i)->Link) {
        if (link) {
          EXPECT_LT(FirstBadValue(*link), 0) << name << ": module " << i;
        }
      }
  }
}

TEST(RouterFixtures, GeneratedCCompiles) {
  TempDir dir;
  for (const std::string& name : fixtureNames()) {
    if (name.find("Erreur") != std::string::npos) continue;
    const TRouteResult r = routeFixture(name, "c.ini");
    const std::string file = dir.file(name + ".c");
    ASSERT_TRUE(writeFileAtomic(file, cp1252ToUtf8(r.program)));
    const ToolRun run = runProgram("/usr/bin/gcc", {"-fsyntax-only", "-Wall", "-Wno-unused", file});
    EXPECT_EQ(run.code, 0) << name << "\n" << run.err;
  }
}

// Every C fixture also loads and runs in the interpreter, stepped by its debugger so that
// the programs that loop for ever stop after a number of steps.
TEST(RouterFixtures, GeneratedCRunsInTheInterpreter) {
  // Fixtures the interpreter refuses for a gap of its own, not for a routing fault.
  const std::map<std::string, std::string> gaps = {
      {"asmtest", "the interpreter has no __asm__ statement"}};
  // Programs that wait in an empty loop for an interrupt: they run until the time limit.
  const std::set<std::string> waiting = {"interrupt"};
  std::string steps;
  for (int i = 0; i < 400; ++i) steps += "s\n";
  steps += "q\n";
  TempDir dir;
  for (const std::string& name : fixtureNames()) {
    if (name.find("Erreur") != std::string::npos) continue;
    if (auto gap = gaps.find(name); gap != gaps.end()) {
      std::printf("[ skipped  ] %s: %s\n", name.c_str(), gap->second.c_str());
      continue;
    }
    const TRouteResult r = routeFixture(name, "c.ini");
    const std::string file = dir.file(name + ".c");
    ASSERT_TRUE(writeFileAtomic(file, cp1252ToUtf8(r.program)));
    const bool wait = waiting.count(name) > 0;
    const ToolRun run = runProgram(builtProgram("tavrin"), {"-s", file}, {}, steps, wait ? 2 : 30);
    EXPECT_EQ(run.err.find("Erreur"), std::string::npos) << name << "\n" << run.err;
    if (!wait) {
      EXPECT_EQ(run.code, 0) << name << "\n" << run.err;
    }
  }
}

// A refused fixture is refused for the reason its outline gives.
TEST(RouterFixtures, EveryRefusalGivesItsReason) {
  for (const std::string& name : fixtureNames()) {
    if (name.find("Erreur") == std::string::npos) continue;
    const std::optional<std::string> reason = outlineNote(name, "refused");
    ASSERT_TRUE(reason) << name << ": no \"# refused:\" line";
    const TRouteResult r = routeFixture(name, "c.ini");
    bool found = false;
    for (const TRouteMessage& m : r.messages)
      if (m.kind == 2 && m.text.find(utf8ToCp1252(*reason)) != std::string::npos) found = true;
    EXPECT_TRUE(found) << name << ": " << *reason;
  }
}

// Routed with the generic C toolchain, every fixture builds with that toolchain's command,
// and a program prints what its outline says (worked out from the flowchart), built by gcc
// as well as run by the interpreter.
TEST(RouterFixtures, GenericToolchainBuildsThemAndTheyPrintWhatTheOutlineSays) {
  const std::string toolchain = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/generique/c.ini";
  const IniFile ini(toolchain);
  TempDir dir;
  for (const std::string& name : fixtureNames()) {
    if (name.find("Erreur") != std::string::npos) continue;
    const TRouteResult r = routeFixture(name, toolchain);
    ASSERT_FALSE(r.aborted) << name;
    const std::string source = dir.file(name + ".c"), program = dir.file(name);
    ASSERT_TRUE(writeFileAtomic(source, cp1252ToUtf8(r.program)));
    // The command line of the toolchain, its program file names replaced by ours.
    std::vector<std::string> args;
    for (int w = 1;; ++w) {
      std::string word = NthWord(static_cast<uint16_t>(w), ini.readString("EDI", "LigneCde", ""), 2);
      if (word.empty()) break;
      if (word == "programme") word = program;
      if (word == "programme.c") word = source;
      args.push_back(word);
    }
    // A file of shared sub-programs has no main function: it is compiled, not linked.
    if (r.program.find("int main(") == std::string::npos) args.insert(args.begin(), "-c");
    const ToolRun built = runProgram(ini.readString("EDI", "Acces1", ""), args);
    ASSERT_EQ(built.code, 0) << name << "\n" << built.err;
    const std::optional<std::string> printed = outlineNote(name, "prints");
    if (!printed) continue;
    const std::string input = outlineNote(name, "stdin").value_or("");
    const ToolRun ran = runProgram(program, {}, {}, input, 10);
    EXPECT_EQ(ran.out, *printed) << name << " (gcc)";
    const ToolRun interpreted = runProgram(builtProgram("tavrin"), {source}, {}, input, 30);
    EXPECT_EQ(interpreted.out, *printed) << name << " (interpréteur)\n" << interpreted.err;
  }
}

// The AVR toolchain of the data tree, its headers satisfied by stubs.
TEST(RouterFixtures, GeneratedCCompilesForTheAvrToolchain) {
  TempDir dir;
  const std::string avr = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/C Atmel ATmega32 avr-gcc.ini";
  const IniFile toolchain(avr);
  for (const char* name : {"interrupt", "nested", "subprogram", "loopexit"}) {
    RecordingMessageService messages;
    ScopedMessageService scope(messages);
    auto box = routerBox();
    ASSERT_TRUE(box->LoadFromFile(routerData(std::string("flowcharts/") + name + ".alt")));
    // The interrupt routine names a vector of the toolchain.
    for (int i = 0; i < box->ModuleCount(); ++i)
      if (box->Module(i)->Symbol == "Horloge") box->Module(i)->Symbol = "Horloge void 12";
    const TRouteResult r = RouteDocument(routerContext(*box, toolchain, name));
    ASSERT_FALSE(r.aborted) << name;
    const std::string file = dir.file(std::string(name) + ".c");
    ASSERT_TRUE(writeFileAtomic(file, cp1252ToUtf8(r.program)));
    const ToolRun run = runProgram("/usr/bin/gcc", {"-fsyntax-only", "-Wall", "-Wno-unused", "-include",
                                                    "stdio.h", "-I", routerData("stubs"), file});
    EXPECT_EQ(run.code, 0) << name << "\n" << run.err << "\n" << cp1252ToUtf8(r.program);
  }
}

}  // namespace
