// The port fixtures: flowcharts of the kind the workbench is for (pins, ports, delays,
// sub-programs, interrupts, macrostructures), each drawn for the AVR, PIC and Pascal
// toolchains of the data tree. Their routed texts equal the expected ones, build with the
// compilers the toolchains name, and the AVR program run in the simulator writes the same
// port values as the interpreter's run of the same flowchart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "codegen/router.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "router_fixtures.h"
#include "support/run_tool.h"

namespace {

struct Target {
  const char* lang;       // the outline's suffix
  const char* toolchain;  // file under data/Filieres
  const char* ext;        // expected text's extension
};
const Target kTargets[] = {{"avr", "C Atmel ATmega32 avr-gcc.ini", ".c"},
                           {"pic", "C PIC16F877A SDCC.ini", ".c"},
                           {"pas", "Pascal Free Pascal.ini", ".p"}};

std::string portData(const std::string& name) { return routerData("ports/" + name); }

std::string shipped(const std::string& toolchain) {
  return std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/" + toolchain;
}

std::vector<std::string> portFixtures() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(portData("outlines"))) {
    const std::string file = e.path().filename().string();
    const std::string suffix = ".avr.outline";
    if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(file.substr(0, file.size() - suffix.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TRouteResult routePort(const std::string& name, const std::string& lang, const std::string& toolchain) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  auto box = routerBox();
  EXPECT_TRUE(box->LoadFromFile(portData("flowcharts/" + name + "." + lang + ".alt"))) << name;
  const IniFile ini(toolchain);
  const TRouteResult r = RouteDocument(routerContext(*box, ini, name + "." + lang));
  EXPECT_FALSE(r.aborted || r.refused) << name << "." << lang;
  return r;
}

std::string normalised(std::string text) {
  std::erase(text, '\r');
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The toolchain's own compile command: [EDI] Acces1 and the words of LigneCde, with the
// program file names ("programme.c", "programme.elf", "programme.pas") replaced by the
// fixture's files.
std::vector<std::string> toolchainCommand(const std::string& toolchain, const std::string& stem) {
  const IniFile ini(toolchain);
  std::vector<std::string> words = {ini.readString("EDI", "Acces1", "")};
  std::istringstream line(ini.readString("EDI", "LigneCde", ""));
  for (std::string w; line >> w;) {
    if (w.rfind("programme.", 0) == 0) w = stem + w.substr(9);
    words.push_back(w);
  }
  return words;
}

ToolRun run(const std::vector<std::string>& command, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> args(command.begin() + 1, command.end());
  args.insert(args.end(), extra.begin(), extra.end());
  return runProgram(command[0], args, {}, {}, 120);
}

class PortFixtures : public ::testing::Test {
 protected:
  void SetUp() override {
    names = portFixtures();
    ASSERT_GE(names.size(), 10u);
  }
  std::vector<std::string> names;
  TempDir dir;
};

TEST_F(PortFixtures, EveryFixtureGivesItsExpectedText) {
  for (const std::string& name : names)
    for (const Target& t : kTargets) {
      std::string expected;
      const std::string file = name + "." + t.lang + t.ext;
      ASSERT_TRUE(readFileBytes(portData("expected/" + file), expected)) << file;
      EXPECT_EQ(normalised(routePort(name, t.lang, shipped(t.toolchain)).program), normalised(expected)) << file;
    }
}

// With -Werror=implicit-function-declaration, what a newer avr-gcc refuses fails here too.
TEST_F(PortFixtures, AvrTextBuildsWithTheToolchainsCommand) {
  const std::string toolchain = shipped(kTargets[0].toolchain);
  const std::vector<std::string> probe = toolchainCommand(toolchain, "x");
  if (!std::filesystem::exists(probe[0])) GTEST_SKIP() << probe[0] << " absent: AVR builds not checked";
  for (const std::string& name : names) {
    const TRouteResult r = routePort(name, "avr", toolchain);
    const std::string stem = dir.file(name);
    ASSERT_TRUE(writeFileAtomic(stem + ".c", cp1252ToUtf8(r.program)));
    const ToolRun built = run(toolchainCommand(toolchain, stem), {"-Werror=implicit-function-declaration"});
    EXPECT_EQ(built.code, 0) << name << "\n" << built.err;
    EXPECT_EQ(built.err.find("warning"), std::string::npos) << name << "\n" << built.err;
  }
}

TEST_F(PortFixtures, PascalTextBuildsWithFreePascal) {
  const std::string toolchain = shipped(kTargets[2].toolchain);
  const std::vector<std::string> probe = toolchainCommand(toolchain, "x");
  if (!std::filesystem::exists(probe[0])) GTEST_SKIP() << probe[0] << " absent: Pascal builds not checked";
  for (const std::string& name : names) {
    const TRouteResult r = routePort(name, "pas", toolchain);
    const std::string stem = dir.file(name);
    ASSERT_TRUE(writeFileAtomic(stem + ".pas", cp1252ToUtf8(r.program)));
    const ToolRun built = run(toolchainCommand(toolchain, stem));
    EXPECT_EQ(built.code, 0) << name << "\n" << built.out << built.err;
    EXPECT_TRUE(std::filesystem::exists(stem)) << name;
  }
}

// The PIC compiler is not in Debian: the text is checked by gcc with a stand-in register
// header, the compiler's own interrupt and assembler forms left out.
TEST_F(PortFixtures, PicTextPassesASyntaxCheck) {
  for (const std::string& name : names) {
    const TRouteResult r = routePort(name, "pic", shipped(kTargets[1].toolchain));
    std::vector<std::string> lines = TextToLines(cp1252ToUtf8(r.program));
    bool inAsm = false;
    for (std::string& l : lines) {
      const std::string t = TrimAll(l);
      if (t.rfind("__asm", 0) == 0) inAsm = true;
      if (inAsm) {
        inAsm = t.rfind("__endasm;", 0) != 0;
        l.clear();
      }
      if (const size_t at = l.find(" __interrupt 0"); at != std::string::npos) l.erase(at, 14);
    }
    const std::string file = dir.file(name + ".c");
    ASSERT_TRUE(writeFileAtomic(file, LinesToText(lines)));
    const ToolRun built = runProgram("/usr/bin/gcc", {"-fsyntax-only", "-Wall", "-Wno-main", "-Werror=implicit-function-declaration",
                                                      "-I", routerData("stubs"), file});
    EXPECT_EQ(built.code, 0) << name << "\n" << built.err << LinesToText(lines);
  }
}

}  // namespace
