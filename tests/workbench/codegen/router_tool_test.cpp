// The routing subcommands of plexo-tool.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "router_fixtures.h"
#include "support/run_tool.h"

namespace {

// A private data root holding a copy of the shipped toolchains (routing writes the header
// file into its Projets folder); the environment that makes plexo-tool use it.
std::vector<std::string> shippedToolchainsRoot(const TempDir& root) {
  std::filesystem::copy(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres", root.file("Filieres"),
                        std::filesystem::copy_options::recursive);
  std::filesystem::create_directory(root.file("Projets"));
  return {"PLEXODESK_DATA_ROOT=" + root.path()};
}

TEST(RouterTool, RoutePrintsTheTextAndFailsOnErrors) {
  ToolRun run = runPlexoTool({"route", routerData("flowcharts/while.alt"), "--toolchain", routerData("c.ini")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("  while(i < 10)    // 2 `i < 10 ?`\n"), std::string::npos) << run.out;
  run = runPlexoTool({"route", routerData("flowcharts/Erreur_bouclage.alt"), "--toolchain", routerData("c.ini")});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("[kind 2] Erreur dans \"Erreur_bouclage\""), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("\"Algorithme invalide\""), std::string::npos);
  EXPECT_EQ(runPlexoTool({"route", routerData("flowcharts/while.alt"), "--variant", "7"}).code, 2);
}

// A toolchain is found by the name the user sees, under the data root's Filieres. The data
// root is a private copy: routing writes the toolchain's header file into its Projets folder.
TEST(RouterTool, RouteFindsAToolchainByItsName) {
  TempDir root;
  const std::vector<std::string> env = shippedToolchainsRoot(root);
  const std::string file = routerData("flowcharts/sequence.alt");
  struct Case {
    const char* name;
    const char* seen;
  } cases[] = {{"C Atmel ATmega32 avr-gcc", "#include <avr/io.h>"},
               {"C Atmel ATmega32 avr-gcc.ini", "#include <avr/io.h>"},
               {"tavrin", "Projets/Simulation.h>"},  // the data tree has a Projets folder
               {"generique/c", "#include <stdlib.h>"}};
  for (const Case& c : cases) {
    const ToolRun run = runPlexoTool({"route", file, "--toolchain", c.name}, env);
    EXPECT_EQ(run.code, 0) << c.name << "\n" << run.err;
    EXPECT_NE(run.out.find(c.seen), std::string::npos) << c.name << "\n" << run.out;
  }
  EXPECT_TRUE(std::filesystem::exists(root.file("Projets/Simulation.h")));
  const ToolRun run = runPlexoTool({"route", file, "--toolchain", "Aucune"}, env);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("Aucune: fili\xC3\xA8re introuvable"), std::string::npos) << run.err;
}

// The shipped samples route, or fail where they are meant to, under each toolchain of the
// data tree: a sample that needs what a toolchain cannot express (an assembler decision
// jumping to a C label) is refused there without counting as unexpected. The Pascal text
// closes its blocks with "End;" and "End." and a case with an "End" of its own.
TEST(RouterTool, SelfTestOfTheDataTreeFindsNoUnexpectedError) {
  TempDir root;
  const std::vector<std::string> env = shippedToolchainsRoot(root);
  for (const std::string& toolchain :
       {routerData("c.ini"), std::string("C Atmel ATmega32 avr-gcc"), std::string("C PIC16F877A SDCC"),
        std::string("tavrin"), std::string("Pascal Free Pascal"), std::string("Basic PIC16F84A")}) {
    const ToolRun run = runPlexoTool(
        {"route-selftest", std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Tests/Algo", "--toolchain", toolchain}, env);
    EXPECT_EQ(run.code, 0) << toolchain << "\n" << run.out;
    const std::string summary = "Erreurs non pr\xC3\xA9vues : 0 / ";  // printed as UTF-8
    const size_t last = run.out.rfind(summary);
    ASSERT_NE(last, std::string::npos) << toolchain << "\n" << run.out;
    EXPECT_GE(std::stoi(run.out.substr(last + summary.size())), 30);
  }
}

// The self-test still refuses a Pascal text whose blocks do not balance; the keywords count
// in any case, and not inside comments or literals.
TEST(RouterTool, SelfTestWeighsPascalBlocksInTheCodeOnly) {
  TempDir root;
  const std::vector<std::string> env = shippedToolchainsRoot(root);
  std::ifstream in(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Tests/Algo/sequence.alt", std::ios::binary);
  const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string text = "Text=x = x + y;";
  ASSERT_NE(sample.find(text), std::string::npos);
  struct Case {
    const char* name;
    const char* text;  // the text of the last sequence
    bool ok;
  } cases[] = {{"open", "Begin x = x + y;", false},
               {"cased", "begin x = x + y; END;", true},
               {"comments", "x = x + y; { Begin } (* begin *) // Begin", true},
               {"literal", "s := 'Begin';", true},
               // "end" closes a case, a record, a try and an assembler part as well as a block
               {"record", "type p = record x: byte; end;", true},
               {"case", "case x of 1: y := 0; end;", true},
               {"try", "try x := 1; finally y := 0; end;", true},
               {"asm", "asm nop end;", true}};
  std::filesystem::create_directory(root.file("algo"));
  for (const Case& c : cases) {
    std::string flowchart = sample;
    flowchart.replace(flowchart.find(text), text.size(), std::string("Text=") + c.text);
    std::ofstream(root.file("algo/") + c.name + ".alt", std::ios::binary) << flowchart;
  }
  const ToolRun run = runPlexoTool({"route-selftest", root.file("algo"), "--toolchain", "Pascal Free Pascal"}, env);
  for (const Case& c : cases)
    EXPECT_NE(run.out.find(std::string(c.ok ? "ok " : "erreur ") + c.name + ".alt\n"), std::string::npos)
        << c.name << "\n" << run.out;
  EXPECT_NE(run.out.find("Erreurs non pr\xC3\xA9vues : 1 / 8"), std::string::npos) << run.out;
}

}  // namespace
