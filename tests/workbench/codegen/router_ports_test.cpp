// The port fixtures: flowcharts of the kind the workbench is for (pins, ports, delays,
// sub-programs, interrupts, macrostructures), each drawn for the AVR, PIC and Pascal
// toolchains of the data tree. Their routed texts equal the expected ones, build with the
// compilers the toolchains name, and the AVR program run in the simulator writes the same
// port values as the interpreter's run of the same flowchart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// Consecutive equal values once.
std::vector<int> changes(const std::vector<int>& values) {
  std::vector<int> out;
  for (int v : values)
    if (out.empty() || out.back() != v) out.push_back(v);
  return out;
}

std::string shown(const std::vector<int>& values) {
  std::string text;
  for (int v : values) {
    char hex[8];
    std::snprintf(hex, sizeof hex, " %02x", v);
    text += hex;
  }
  return text;
}

// The values of port B that the AVR program writes, run by the simulator library through a
// small harness built here.
std::vector<int> simulatorTrace(const std::string& harness, const std::string& elf) {
  const ToolRun traced = runProgram(harness, {elf, "atmega32", "8000000", "B", "3000000"}, {}, {}, 60);
  EXPECT_EQ(traced.code, 0) << traced.err;
  std::vector<int> values;
  for (const std::string& line : TextToLines(traced.out))
    if (line.size() == 2 && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        std::isxdigit(static_cast<unsigned char>(line[1])))
      values.push_back(std::stoi(line, nullptr, 16));
  return changes(values);
}

// The values of port B in the interpreter's run of the flowchart routed for the simulation
// toolchain, read from the global listing the debugger writes after each step. The
// simulation declares the port registers on the program's second line; here they are the
// AVR names the flowchart uses, the AVR delay and interrupt routines are those of the
// simulation headers and the assembler's no-operation does nothing.
std::vector<int> interpreterTrace(const std::string& name, const std::string& root, TempDir& dir) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  auto box = routerBox();
  EXPECT_TRUE(box->LoadFromFile(portData("flowcharts/" + name + ".avr.alt")));
  const IniFile ini(root + "/Filieres/Tavrin.ini");
  TRouteContext c = routerContext(*box, ini, name);
  c.dataRoot = toStoredPath(root) + "\\";
  c.simulation = true;
  const TRouteResult r = RouteDocument(c);
  EXPECT_FALSE(r.aborted) << name;
  std::vector<std::string> lines = TextToLines(r.program);
  if (lines.size() < 2) return {};
  lines[1] = "unsigned char PORTB,DDRB,PORTC,DDRC,PIND,DDRD,TCCR0,TIMSK; // registres du \xB5" "C";
  lines.insert(lines.begin() + 2, {"#define _delay_ms delay_ms", "#define sei() enable()", "#define nop ;"});
  const std::string file = dir.file(name + ".sim.c");
  EXPECT_TRUE(writeFileAtomic(file, cp1252ToUtf8(LinesToText(lines))));
  std::string steps;
  for (int i = 0; i < 300; ++i) steps += "s\n";
  const std::string sim = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Sim";
  const ToolRun run = runProgram(builtProgram("tavrin"), {"-I", sim, "-S", file}, {}, steps + "q\n", 60);
  EXPECT_EQ(run.err.find("Erreur"), std::string::npos) << name << "\n" << run.err;
  std::vector<int> values;
  for (const std::string& line : TextToLines(run.out)) {
    // A listing line: file, line, address, type, name, value in decimal and hexadecimal.
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() >= 6 && w[2].rfind("0x", 0) == 0 && w[w.size() - 3] == "PORTB")
      values.push_back(std::atoi(w[w.size() - 2].c_str()));
  }
  return changes(values);
}

// The same flowchart two ways: its AVR program in the simulator and its simulation
// toolchain program in the interpreter write the same values to port B, in the same order.
// Interrupts do not come in the interpreter: the interrupt fixture's routine counts on
// port C, which is not compared.
TEST_F(PortFixtures, SimulatorAndInterpreterWriteTheSamePortValues) {
  const std::string toolchain = shipped(kTargets[0].toolchain);
  const std::vector<std::string> compiler = toolchainCommand(toolchain, "x");
  if (!std::filesystem::exists(compiler[0])) GTEST_SKIP() << compiler[0] << " absent: traces not compared";
  if (!std::filesystem::exists("/usr/include/simavr/sim_avr.h"))
    GTEST_SKIP() << "simulator library (libsimavr-dev) absent: traces not compared";
  const std::string harness = dir.file("simavr_trace");
  const ToolRun built = runProgram("/usr/bin/gcc", {"-O1", "-I/usr/include/simavr", portData("simavr_trace.c"),
                                                    "-lsimavr", "-o", harness});
  ASSERT_EQ(built.code, 0) << built.err;
  TempDir root;
  std::filesystem::create_directories(root.path() + "/Projets");
  std::filesystem::create_directories(root.path() + "/Filieres");
  std::filesystem::copy_file(shipped("Tavrin.ini"), root.path() + "/Filieres/Tavrin.ini");
  for (const std::string& name : names) {
    const TRouteResult r = routePort(name, "avr", toolchain);
    const std::string stem = dir.file(name);
    ASSERT_TRUE(writeFileAtomic(stem + ".c", cp1252ToUtf8(r.program)));
    ASSERT_EQ(run(toolchainCommand(toolchain, stem)).code, 0) << name;
    const std::vector<int> simulated = simulatorTrace(harness, stem + ".elf");
    const std::vector<int> interpreted = interpreterTrace(name, root.path(), dir);
    // Programs that loop for ever are compared as far as the shorter run went.
    const size_t n = std::min(simulated.size(), interpreted.size());
    EXPECT_GE(n, 5u) << name << "\nsimavr:" << shown(simulated) << "\ninterpréteur:" << shown(interpreted);
    EXPECT_TRUE(std::equal(simulated.begin(), simulated.begin() + n, interpreted.begin()))
        << name << "\nsimavr:" << shown(simulated) << "\ninterpréteur:" << shown(interpreted);
  }
}

}  // namespace
