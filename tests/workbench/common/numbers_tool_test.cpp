/*
 * Runs the command-line tool and compares its standard output, error output and exit code for
 * number parsing and expression evaluation. Exit code 1 marks input that could not be read, 2
 * marks wrong arguments.
 */
#include <gtest/gtest.h>

#include "platform/codec.h"
#include "support/run_tool.h"

// The tool writes UTF-8; literals here are Windows-1252.

TEST(NumbersTool, TextToIntNotations) {
  for (const char* text : {"0x1F", "1Fh", "$1F"}) {
    ToolRun run = runPlexoTool({"texttoint", text});
    EXPECT_EQ(run.out, "31\n") << text;
    EXPECT_EQ(run.err, "") << text;
    EXPECT_EQ(run.code, 0) << text;
  }
  EXPECT_EQ(runPlexoTool({"texttoint", "%101"}).out, "5\n");
}

TEST(NumbersTool, TextToIntReportsBadText) {
  ToolRun run = runPlexoTool({"texttoint", "12a"});
  // The bad-number value is still printed on standard output; the error text and exit code 1 tell
  // it apart from a real result.
  EXPECT_EQ(run.out, "2147483647\n");
  EXPECT_EQ(run.err,
            cp1252ToUtf8("[kind 3] Mauvais format numérique pour \" 12a \"\\r\\rAbandon..\n"));
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(runPlexoTool({"texttoint"}).code, 2);
}

TEST(NumbersTool, Eval) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int code;
  } cases[] = {
      {{"eval", "2*(3+4)"}, "14\n", 0},
      {{"eval", "SQRT(16)+ABS(0-3)"}, "7\n", 0},
      {{"eval", "X*X+1", "1.5"}, "3.25\n", 0},
      {{"eval", "PI"}, "3.14159274\n", 0},
      {{"eval", "2*(3+4"}, "Erreur dans l'expression, position 7\n", 1},
      {{"eval", "1", "abc"}, "", 2},
      {{"eval"}, "", 2},
  };
  for (auto& c : cases) {
    ToolRun run = runPlexoTool(c.args);
    // The modulo picks index 0 when the command has no operand, so the label never reads past the
    // vector.
    EXPECT_EQ(run.out, c.out) << c.args[1 % c.args.size()];
    EXPECT_EQ(run.code, c.code) << c.args[1 % c.args.size()];
  }
  ToolRun run = runPlexoTool({"eval", "SQRT(-4)"});
  // Outside its domain SQRT reports the error and hands back its operand.
  EXPECT_EQ(run.out, "-4\n");
  EXPECT_EQ(run.err,
            cp1252ToUtf8("[kind 3] La fonction \"SQRT\" n'est\\rpas définie pour x = -4\n"));
}
