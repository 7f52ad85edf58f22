// The converters' plexo-tool subcommands, and the pseudo-code examples of the data tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

// Runs plexo-tool as a separate program on small files in a temporary folder and on the examples
// of the source tree, then checks its exit code, its output and the files it leaves. In these
// tests code 0 goes with a conversion, 1 with a refused text and 2 with a missing argument.
// source() turns a path relative to the source tree into a full one.
std::string source(const std::string& name) { return std::string(PLEXO_TEST_SOURCE_DIR) + "/" + name; }

TEST(C2ATool, WritesTheFlowchartOnlyWhenTheTextConverts) {
  TempDir dir;
  ASSERT_TRUE(writeFileAtomic(dir.file("bon.c"), "void main()\n{\n  x = 1;\n}\n"));
  ASSERT_TRUE(writeFileAtomic(dir.file("faux.c"), "void main()\n{\n  if (x) ;\n}\n"));
  ToolRun run = runPlexoTool({"c2flow", dir.file("bon.c"), dir.file("bon.alt")});
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir.file("bon.alt")));
  run = runPlexoTool({"c2flow", dir.file("faux.c"), dir.file("faux.alt")});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find("Erreur ligne 3 : IF termin\xC3\xA9 pr\xC3\xA9matur\xC3\xA9ment."), std::string::npos) << run.out;
  // A refused text must leave no output file, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(dir.file("faux.alt")));
  EXPECT_EQ(runPlexoTool({"c2flow", dir.file("bon.c")}).code, 2);
}

TEST(Algo2FlowTool, EveryExampleConvertsAndRoutes) {
  std::vector<std::filesystem::path> examples;
  for (const auto& e : std::filesystem::directory_iterator(source("data/Tutorial/Algorithmes")))
    if (e.path().extension() == ".alg") examples.push_back(e.path());
  // Without a minimum, an empty folder would let the loop below run zero times and the test pass.
  ASSERT_GE(examples.size(), 3u);
  TempDir dir;
  for (const auto& example : examples) {
    const std::string out = dir.file(example.stem().string() + ".alt");
    const ToolRun conversion = runPlexoTool({"algo2flow", example.string(), out});
    EXPECT_EQ(conversion.code, 0) << example << "\n" << conversion.out;
    // The flowchart just written is the input here, so routing depends on the conversion before
    // it.
    const ToolRun routing =
        runPlexoTool({"route", out, "--toolchain", source("data/Filieres/generique/c.ini")});
    EXPECT_EQ(routing.code, 0) << example << "\n" << routing.err;
    // Checked on its own, beside the exit code, so that such a message fails the test even when
    // the tool ends with 0.
    EXPECT_EQ(routing.err.find("[kind 2]"), std::string::npos) << example << "\n" << routing.err;
  }
}

TEST(Algo2FlowTool, ReportsTheRepairedLineAndRefusesErrors) {
  TempDir dir;
  ASSERT_TRUE(writeFileAtomic(dir.file("si.alg"), "Si x > 3\r\n  Lire\r\nFinSi\r\n"));
  ASSERT_TRUE(writeFileAtomic(dir.file("faux.alg"), "Sinon\r\n"));
  ToolRun run = runPlexoTool({"algo2flow", dir.file("si.alg"), dir.file("si.alt")});
  EXPECT_EQ(run.code, 0);
  // A missing "Alors" is repaired, not refused: the exit code is 0 and the output is exactly the
  // warning followed by the completed line.
  EXPECT_EQ(run.out, "Attention ligne 1: Le Mot cl\xC3\xA9 \"Alors\" a \xC3\xA9t\xC3\xA9 ajout\xC3\xA9\n"
                     "ligne 1: Si x > 3 Alors\n");
  run = runPlexoTool({"algo2flow", dir.file("faux.alg"), dir.file("faux.alt")});
  EXPECT_EQ(run.code, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("faux.alt")));
}

TEST(C2FrTool, PrintsTheTranslationThenTheSummary) {
  TempDir dir;
  ASSERT_TRUE(writeFileAtomic(dir.file("p.c"), "void main()\n{\n  x = y + 1; // 1 `Calculer`\n}\n"));
  const ToolRun run = runPlexoTool({"c2fr", dir.file("p.c")});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("x affect\xC3\xA9 de y plus 1\n"), std::string::npos) << run.out;
  const size_t summary = run.out.find("----- Synth\xC3\xA8se\n");
  // Stops the test here if the heading is absent, because the position is the starting point of
  // the two searches below.
  ASSERT_NE(summary, std::string::npos);
  EXPECT_NE(run.out.find("Calculer", summary), std::string::npos);
  // The braces of the program may appear in the translation but not after the summary's heading.
  EXPECT_EQ(run.out.find("{", summary), std::string::npos);
}

}  // namespace
