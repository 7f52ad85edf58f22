// The assistants' plexo-tool commands print the texts the windows write.

#include <gtest/gtest.h>

#include "support/run_tool.h"

namespace {

std::string data(const std::string& name) { return std::string(PLEXO_TEST_SOURCE_DIR) + "/tests/data/assistants/" + name; }

TEST(AssistantsTool, PrintsTheTexts) {
  const ToolRun delay = runPlexoTool({"delay", data("delay_r255.ini"), "1s"});
  EXPECT_EQ(delay.code, 0) << delay.err;
  EXPECT_EQ(delay.out, "for(_dly=0;_dly<3;_dly++)\n{\n  R(255) ;\n}\nR(235) ;\n");
  EXPECT_NE(delay.err.find("_dly : char"), std::string::npos);

  const ToolRun eval = runPlexoTool({"evaluer", "-1"});
  EXPECT_EQ(eval.code, 0);
  for (const char* line : {" :\t-1\n", "sign\xc3\xa9:\t65535\n", " :\tFFFF\n"})
    EXPECT_NE(eval.out.find(line), std::string::npos) << line;

  const ToolRun bits = runPlexoTool({"bits", "test", "PORTB", "0x0F", "1", "--format", "hex"});
  EXPECT_EQ(bits.out, "Masque: 0x0F\n(( PORTB & 0x0F ) == 0x0F )\n");

  const ToolRun table = runPlexoTool({"table", "300", "n", "n", "c"});
  EXPECT_EQ(table.code, 1);
  EXPECT_NE(table.err.find("entre 2 et 256"), std::string::npos);
  const ToolRun aborted = runPlexoTool({"table", "4", "n", "300", "p", "--abort"});
  EXPECT_EQ(aborted.code, 1);
  EXPECT_EQ(aborted.out, "");
}

}  // namespace
