// A French algorithm turned into a flowchart and routed to C for the AVR: the routed text
// builds with avr-gcc, or routing says in the message list what the compiler will refuse.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

const char* kAvrGcc = "/usr/bin/avr-gcc";

struct Routed {
  std::string program, messages;
  int code = -1;
};

Routed routeAlgorithm(const TempDir& dir, const std::string& algorithm, const std::string& toolchain,
                      bool simulation = false) {
  std::filesystem::copy(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres", dir.file("Filieres"),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
  std::filesystem::create_directories(dir.file("Projets"));
  const std::vector<std::string> env = {"PLEXODESK_DATA_ROOT=" + dir.path(), "HOME=" + dir.path()};
  EXPECT_TRUE(writeFileAtomic(dir.file("a.alg"), algorithm));
  const ToolRun built = runPlexoTool({"algo2flow", dir.file("a.alg"), dir.file("a.alt")}, env);
  EXPECT_EQ(built.code, 0) << built.err;
  std::vector<std::string> args = {"route", dir.file("a.alt"), "--toolchain", toolchain};
  if (simulation) args.push_back("--simulation");
  const ToolRun run = runPlexoTool(args, env);
  return {run.out, run.err, run.code};
}

// Each algorithm either routes to a program avr-gcc builds, with no warning, or routing warns
// with what is wrong: a statement typed as in the algorithm (no ";"), a name assigned that no
// start module declares. Names in capitals are the controller's registers; a name declared in
// a sequence, or after a type in any module, is known.
TEST(RouteStatementCheck, AFrenchAlgorithmRoutedForTheAvrBuildsOrSaysWhatIsMissing) {
  struct Case {
    const char* algorithm;
    std::vector<const char*> warnings;
  } cases[] = {
      {"x = 0\n",
       {"Attention: Le code de la s\xC3\xA9quence \"x\" n'est pas du C : \";\" manquant",
        "Attention: La variable \"x\" de la s\xC3\xA9quence \"x\" n'est d\xC3\xA9" "clar\xC3\xA9" "e nulle part"}},
      {"x = 0;\n", {"La variable \"x\""}},
      {"Mettre le compteur \xE0 z\xE9ro\n", {"\";\" manquant"}},
      {"if (n > 2) { compteur += 2; n--; }\n", {"\"compteur\"", "\"n\""}},
      {"PORTB = 0x55;\nDDRB = 0xFF;\n", {}},
      {"unsigned char n, *p;\nn = 5; n++;\np = &n;\n*p = 1;\n", {}},
      {"// compte\nuint8_t i;\nfor (i = 0; i < 3; i++) PORTB ^= 1;\n", {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const Routed r = routeAlgorithm(dir, c.algorithm, "C Atmel ATmega32 avr-gcc");
    ASSERT_EQ(r.code, 0) << c.algorithm << r.messages;
    for (const char* w : c.warnings) EXPECT_NE(r.messages.find(w), std::string::npos) << c.algorithm << r.messages;
    if (c.warnings.empty()) {
      EXPECT_EQ(r.messages.find("[kind 1]"), std::string::npos) << c.algorithm << r.messages;
    }
    if (!std::filesystem::exists(kAvrGcc)) continue;
    ASSERT_TRUE(writeFileAtomic(dir.file("programme.c"), r.program));
    const ToolRun gcc = runProgram(kAvrGcc, {"-mmcu=atmega32", "-Os", "-Wall", "-c", "-o", dir.file("programme.o"),
                                             dir.file("programme.c")});
    // Never silence: what avr-gcc refuses was warned about.
    EXPECT_EQ(gcc.code == 0, c.warnings.empty()) << c.algorithm << gcc.err << r.program;
  }
}

// The simulator declares what a program assigns: only the text that is not C is said.
TEST(RouteStatementCheck, TheSimulationIsToldOnlyOfTextThatIsNotC) {
  TempDir dir;
  const Routed r = routeAlgorithm(dir, "x = 0\n", "Tavrin", true);
  ASSERT_EQ(r.code, 0) << r.messages;
  EXPECT_NE(r.messages.find("\";\" manquant"), std::string::npos) << r.messages;
  EXPECT_EQ(r.messages.find("d\xC3\xA9" "clar\xC3\xA9" "e nulle part"), std::string::npos) << r.messages;
}

}  // namespace
