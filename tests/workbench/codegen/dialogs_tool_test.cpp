// plexo-tool's dialog checks and builders, run as a reviewer runs them.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/run_tool.h"

namespace {

// An empty PLEXO_BINARY_DIR counts as unset. When it has a value it wins over bin/plexo-tool,
// which is looked up from the working directory, so a copy lying there cannot hide the chosen
// build.
std::string tool() {
  if (const char* bin = std::getenv("PLEXO_BINARY_DIR"); bin && *bin) return builtProgram("plexo-tool");
  if (std::filesystem::exists("bin/plexo-tool")) return "bin/plexo-tool";
  return builtProgram("plexo-tool");
}

TEST(DialogsTool, ChecksAndBuilders) {
  // Outputs 0 and 1 of a ddr port set bits 0 and 1, 0x03, while six inputs on a tris port give
  // 0x3F, since there a set bit means input. Pin 3 alone is set with 0b00001000 and cleared with
  // the complement, 0b11110111.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"check-cond", "c", "a=b"}, "Affectation \"=\" au lieu de comparaison \"==\"\n"},
      {{"check-cond", "c", "a==b"}, ""},
      {{"check-cond", "p", "a=b"}, ""},
      {{"check-cond", "c", "a>b)"}, "\"(\" manquante ou \")\" superflue\n"},
      {{"check-seq", "c", "x = 1"}, "\";\" manquant\n"},
      {{"check-seq", "c", "abc"}, ""},
      {{"pin-stmt", "--lang", "c", "--dir", "ddr", "--port", "B", "--outputs", "0,1"}, "ddrb = 0x03\n"},
      {{"pin-stmt", "--lang", "c", "--dir", "tris", "--port", "A", "--pins", "6", "--inputs", "all"}, "trisa = 0x3F\n"},
      {{"pin-stmt", "--dir", "ddr", "--port", "B", "--single", "3", "--outputs", "3"}, "ddrb |= 0b00001000\n"},
      {{"pin-stmt", "--dir", "ddr", "--port", "B", "--single", "3", "--inputs", "3"}, "ddrb &= 0b11110111\n"},
      {{"pin-stmt", "--lang", "p", "--dir", "ddr", "--port", "D", "--single", "5", "--direct", "."}, "ddrd.5 := 1\n"},
      {{"paste-decl", "int compteur; // nombre"}, "G int compteur \n"},
  };
  for (const auto& [args, out] : cases) {
    // A mistake found in the checked text still exits with 0 and is told on standard output; 2 is
    // for bad arguments.
    const ToolRun r = runProgram(tool(), args);
    EXPECT_EQ(r.code, 0) << args[0] << ' ' << args.back() << r.err;
    EXPECT_EQ(r.out, out) << args[0] << ' ' << args.back();
  }
  EXPECT_EQ(runProgram(tool(), {"pin-stmt", "--port", "B"}).code, 2);
  EXPECT_EQ(runProgram(tool(), {"check-cond", "x", "a"}).code, 2);
}

}  // namespace
