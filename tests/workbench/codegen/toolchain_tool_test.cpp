// plexo-tool's toolchain and language subcommands, run as a reviewer runs them.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/run_tool.h"

namespace {

// plexo-tool of this build: PLEXO_BINARY_DIR/bin, else bin/ of the current folder (the
// build folder, where the tests run), else the default of builtProgram.
std::string tool() {
  // A variable that is set but empty counts as unset, so the search goes on to the relative
  // folder.
  if (const char* bin = std::getenv("PLEXO_BINARY_DIR"); bin && *bin) return builtProgram("plexo-tool");
  if (std::filesystem::exists("bin/plexo-tool")) return "bin/plexo-tool";
  return builtProgram("plexo-tool");
}

ToolRun run(const std::vector<std::string>& args) { return runProgram(tool(), args); }

// Arguments and output are UTF-8; the file is written in Windows-1252 bytes.
const char kToolchain[] =
    "[Info]\r\nLangageCible = C\r\n"
    "[Inter0]\r\n"
    "Declaration = $<Nom>$ <Type> <Nom>(<Type>) <Vecteur> <Vecteur> \xE9t\xE9\r\n"
    "[Inter1]\r\n12 = TIMER0_OVF_vect D\xE9passement\r\n";

// The last argument supplies the values in order: Tmr for <Nom>, void for <Type>, and 12, which is
// looked up in [Inter1], where the first word of its entry, TIMER0_OVF_vect, becomes the vector.
// Only the first occurrence of each placeholder changes, and the $ signs come out as double
// quotes.
TEST(ToolchainTool, CleIniReplacesOnlyTheFirstModulePlaceholders) {
  TempDir dir;
  const std::string path = dir.file("f.ini");
  std::ofstream(path, std::ios::binary) << kToolchain;
  ToolRun r = run({"cleini", path, "Inter0", "Declaration", "Tmr void 12"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "\"Tmr\" void <Nom>(<Type>) TIMER0_OVF_vect <Vecteur> \xC3\xA9t\xC3\xA9\n");
  // Without values the placeholders stay, yet $ is still turned into quotes. Section and key are
  // matched without regard to case.
  r = run({"cleini", path, "inter0", "DECLARATION"});
  EXPECT_EQ(r.out, "\"<Nom>\" <Type> <Nom>(<Type>) <Vecteur> <Vecteur> \xC3\xA9t\xC3\xA9\n");
  EXPECT_EQ(run({"cleini", path, "Inter0"}).code, 2);
}

TEST(ToolchainTool, MissingToolchainGivesTheMessageAndAnEmptyValue) {
  TempDir dir;
  // A folder given as the toolchain path must be reported just like an absent file.
  for (const std::string& path : {dir.file("absent.ini"), dir.path()}) {
    ToolRun r = run({"cleini", path, "Info", "LangageCible"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "\n");
    // The literals are split after \xA9 because a following e or f would be read as another
    // hexadecimal digit. The tool prints each carriage return as a backslash and an r.
    EXPECT_EQ(r.err, "[kind 1] Fili\xC3\xA8re non trouv\xC3\xA9" "e: " + path +
                         "\\r\\rIl faut d\xC3\xA9" "finir le microcontr\xC3\xB4leur\\ret le langage \xC3\xA0"
                         " utiliser.\\r\\rD\xC3\xA9" "finir la fili\xC3\xA8re maintenant ?\n");
  }
}

TEST(ToolchainTool, NegateTokensAndStripComments) {
  // Language b reverses each comparison and swaps And for Or, while c and p negate the expression
  // as a whole.
  ToolRun r = run({"negate", "b", "A<B And C=D"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "A>=B Or C<>D\n");
  EXPECT_EQ(run({"negate", "c", "(x)"}).out, "(!(x))\n");
  EXPECT_EQ(run({"negate", "p", "(x)"}).out, "Not(x)\n");
  EXPECT_EQ(run({"negate", "x", "(x)"}).code, 2);

  r = run({"tokens", "p"});
  EXPECT_EQ(r.code, 0);
  // Blanks around a token are part of its value, so the searches include them up to the line
  // break.
  EXPECT_NE(r.out.find("BlockBegin=Begin\n"), std::string::npos);
  EXPECT_NE(r.out.find("WhileDo= Do\n"), std::string::npos);
  EXPECT_NE(r.out.find("JumpTo=Goto \n"), std::string::npos);

  TempDir dir;
  const std::string path = dir.file("s.c");
  std::ofstream(path, std::ios::binary) << "a = \"x // y\"; // c\r\n/* \xE9 */b;\r\n";
  r = run({"strip-comments", "c", path});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "a = \"x // y\"; \r\nb;\r\n");
  EXPECT_EQ(run({"strip-comments", "c", dir.file("none.c")}).code, 1);
}

}  // namespace
