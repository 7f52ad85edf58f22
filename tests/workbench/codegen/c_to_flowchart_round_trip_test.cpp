// Round trip of the router's self-test programs: flowchart -> C (the router) -> flowchart
// (the C converter) -> C again. Both programs must print the same, built by gcc and run by
// the interpreter, and both print the final values of the original's global variables, so
// that a converter that drops or reorders statements fails even where the program itself
// prints nothing. One test per program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/c_to_flowchart.h"
#include "codegen/router.h"
#include "flowchart/box.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "support/run_tool.h"

namespace {

std::string source(const std::string& name) { return std::string(PLEXO_TEST_SOURCE_DIR) + "/" + name; }

std::vector<std::string> selfTestPrograms() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(source("data/Tests/Algo"))) {
    const std::string stem = e.path().stem().string();
    if (e.path().extension() == ".alt" && stem.find("Erreur") == std::string::npos) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What a program prints on an empty input within the given seconds, at most 4000 bytes
// (some of the self-test programs loop for ever).
std::string printed(const std::vector<std::string>& command, int seconds) {
  std::vector<std::string> args{"-c", "timeout " + std::to_string(seconds) + " \"$@\" </dev/null 2>&1 | head -c 4000", "sh"};
  args.insert(args.end(), command.begin(), command.end());
  return runProgram("/bin/sh", args, {}, {}, seconds + 30).out;
}

// The C program of box, as the router writes it with the generic C toolchain; empty when
// the router refuses it.
std::string route(TOBox& box, const std::string& name) {
  const IniFile toolchain(source("data/Filieres/generique/c.ini"));
  TRouteContext c;
  c.box = &box;
  c.toolchain = &toolchain;
  c.dataRoot = toStoredPath(source("data/"));
  c.pageFolder = toStoredPath(source("data/Tests/Algo/"));
  c.documentName = c.pageCaption = name;
  const TRouteResult r = RouteDocument(c);
  return r.refused || r.aborted ? std::string() : cp1252ToUtf8(r.program);
}

// The scalar global variables that the routed program text declares before main.
std::vector<std::string> scalarGlobals(const std::string& program) {
  static const std::regex declaration(R"(^(?:unsigned |signed )?(?:char|short|int|long|float|double)\s+([^;(]*);)");
  std::vector<std::string> names;
  std::istringstream lines(program);
  std::string line;
  while (std::getline(lines, line) && line.find("main(") == std::string::npos) {
    std::smatch m;
    if (!std::regex_search(line, m, declaration)) continue;
    std::istringstream list(m[1].str());
    std::string item;
    while (std::getline(list, item, ',')) {
      if (item.find_first_of("*[") != std::string::npos) continue;
      const size_t b = item.find_first_not_of(' ');
      const size_t e = item.find_first_of(" =", b);
      if (b != std::string::npos) names.push_back(item.substr(b, e == std::string::npos ? e : e - b));
    }
  }
  return names;
}

// program with the values of names printed just before main's first "return 0;".
std::string printingFinalValues(const std::string& program, const std::vector<std::string>& names) {
  const size_t main = program.find("main(");
  const size_t at = main == std::string::npos ? main : program.find("return 0;", main);
  if (at == std::string::npos) return program;
  std::string print;
  for (const std::string& n : names) print += "printf(\"" + n + "=%g\\n\", (double)(" + n + ")); ";
  return program.substr(0, at) + print + program.substr(at);
}

class C2ARoundTrip : public testing::TestWithParam<std::string> {};

TEST_P(C2ARoundTrip, PrintsTheSame) {
  // Programs whose original cannot be compared, with the reason.
  const std::map<std::string, std::string> notRouted = {
      {"asmtest", "the router refuses its assembler decision for the generic C toolchain"}};
  const std::map<std::string, std::string> notRun = {
      {"subonly", "a shared sub-program without main: the original does not link"}};
  const std::string name = GetParam();
  if (auto skip = notRouted.find(name); skip != notRouted.end()) GTEST_SKIP() << skip->second;

  RecordingMessageService quiet;
  ScopedMessageService scope(quiet);
  TOBox original(TPrinterPage{4950, 7000});
  ASSERT_TRUE(original.LoadFromFile(source("data/Tests/Algo/" + name + ".alt")));
  const std::string before = route(original, name);
  ASSERT_FALSE(before.empty());

  TC2A c2a;
  c2a.Ouvre();
  std::string text = utf8ToCp1252(before);
  c2a.PrepareTexte(text, "/tmp/" + name + ".alm");
  TOBox converted(TPrinterPage{4950, 7000});
  ASSERT_TRUE(c2a.BuildEnabled && c2a.ConstruitAlgo(converted, text)) << (c2a.Log.empty() ? "" : c2a.Log.back().text);
  const std::string after = route(converted, name);
  ASSERT_FALSE(after.empty()) << cp1252ToUtf8(text);
  if (auto skip = notRun.find(name); skip != notRun.end()) GTEST_SKIP() << skip->second;

  TempDir dir;
  std::filesystem::create_directory(dir.file("orig"));
  std::filesystem::create_directory(dir.file("rt"));
  const std::string orig = dir.file("orig/" + name + ".c"), rt = dir.file("rt/" + name + ".c");
  const std::vector<std::string> globals = scalarGlobals(before);
  ASSERT_TRUE(writeFileAtomic(orig, printingFinalValues(before, globals)));
  ASSERT_TRUE(writeFileAtomic(rt, printingFinalValues(after, globals)));
  for (const std::string& c : {orig, rt}) {
    const ToolRun build = runProgram("/usr/bin/gcc", {"-w", "-o", c + ".bin", c}, {}, {}, 120);
    ASSERT_EQ(build.code, 0) << c << "\n" << build.err;
  }
  // The programs that loop for ever are cut after 5 s ("interrupt" waits for an interrupt that
  // never comes on the host); the others are given time to reach their final print on a loaded
  // machine.
  const bool endless = name == "chainloop" || name == "endless" || name == "interrupt";
  const int seconds = endless ? 5 : 60;
  const std::string compiled = printed({orig + ".bin"}, seconds);
  EXPECT_EQ(compiled, printed({rt + ".bin"}, seconds));
  for (const std::string& g : globals) {
    if (endless) break;
    EXPECT_NE(compiled.find(g + "="), std::string::npos) << g << " never printed";
  }
  const std::string interpreted = printed({builtProgram("tavrin"), orig}, seconds);
  EXPECT_EQ(interpreted.find("Erreur"), std::string::npos) << interpreted;
  EXPECT_EQ(interpreted, printed({builtProgram("tavrin"), rt}, seconds));
}

// A student's AVR program: its if becomes a decision with one module per branch, its final
// "return 0;" a module that says "return", and routed again for the ATmega32 toolchain it
// includes the header and returns once, and avr-gcc builds it.
TEST(C2ARoundTripAvr, IncludesAndReturnsOnceAndBuilds) {
  RecordingMessageService quiet;
  ScopedMessageService scope(quiet);
  std::string text =
      "#include <avr/io.h>\r\n\r\nint main(void)\r\n{\r\n  int i = 0;\r\n  DDRB = 0xFF;\r\n  if (i > 5)\r\n  {\r\n"
      "    PORTB = 1;\r\n  }\r\n  else\r\n  {\r\n    PORTB = 2;\r\n  }\r\n  return 0;\r\n}\r\n";
  TC2A c2a;
  c2a.Ouvre();
  c2a.PrepareTexte(text, "/tmp/essai.alm");
  TOBox box(TPrinterPage{4950, 7000});
  ASSERT_TRUE(c2a.ConstruitAlgo(box, text));
  int decisions = 0;
  const TFigure* ret = nullptr;
  for (int i = 0; i < box.ModuleCount(); ++i) {
    const TFigure& m = *box.Module(i);
    if (m.Typ == ftDecision) {
      ++decisions;
      ASSERT_NE(m.DownStream[0], nullptr);
      ASSERT_NE(m.DownStream[1], nullptr);
      EXPECT_EQ(m.DownStream[0]->Text, "PORTB = 1;\r\n");
      EXPECT_EQ(m.DownStream[1]->Text, "PORTB = 2;\r\n");
    }
    if (m.Text.rfind("return", 0) == 0) ret = &m;
  }
  EXPECT_EQ(decisions, 1);
  ASSERT_NE(ret, nullptr);
  EXPECT_EQ(ret->Title, "return\r\n0");

  const IniFile toolchain(source("data/Filieres/C Atmel ATmega32 avr-gcc.ini"));
  TRouteContext c;
  c.box = &box;
  c.toolchain = &toolchain;
  c.dataRoot = toStoredPath(source("data/"));
  c.pageFolder = toStoredPath(source("data/Tests/Algo/"));
  c.documentName = c.pageCaption = "essai";
  const TRouteResult r = RouteDocument(c);
  ASSERT_FALSE(r.refused || r.aborted);
  const std::string program = cp1252ToUtf8(r.program);
  auto count = [&](const std::string& what) {
    int n = 0;
    for (size_t at = program.find(what); at != std::string::npos; at = program.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("#include <avr/io.h>"), 1) << program;
  EXPECT_EQ(count("return 0;"), 1) << program;
  if (!std::filesystem::exists("/usr/bin/avr-gcc")) GTEST_SKIP() << "avr-gcc is not installed";
  TempDir dir;
  ASSERT_TRUE(writeFileAtomic(dir.file("essai.c"), program));
  const ToolRun build =
      runProgram("/usr/bin/avr-gcc", {"-mmcu=atmega32", "-Os", "-o", dir.file("essai.elf"), dir.file("essai.c")}, {}, {}, 120);
  EXPECT_EQ(build.code, 0) << build.err << program;
}

TEST(C2ARoundTripSet, HoldsTheSelfTestPrograms) { EXPECT_GE(selfTestPrograms().size(), 25u); }

INSTANTIATE_TEST_SUITE_P(SelfTest, C2ARoundTrip, testing::ValuesIn(selfTestPrograms()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
