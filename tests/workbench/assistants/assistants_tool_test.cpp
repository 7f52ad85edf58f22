// The assistants' plexo-tool commands print the texts the windows write.

#include <gtest/gtest.h>

#include "support/run_tool.h"

namespace {

std::string data(const std::string& name) { return std::string(PLEXO_TEST_SOURCE_DIR) + "/tests/data/assistants/" + name; }

TEST(AssistantsTool, PrintsTheTexts) {
  // One second is 1000 ms, more than one R(255) covers: three passes give 765 and the closing
  // R(235) brings the sum to 1000.
  const ToolRun delay = runPlexoTool({"delay", data("delay_r255.ini"), "1s"});
  EXPECT_EQ(delay.code, 0) << delay.err;
  EXPECT_EQ(delay.out, "for(_dly=0;_dly<3;_dly++)\n{\n  R(255) ;\n}\nR(235) ;\n");
  // The counter's declaration goes to the error stream, so the output above can be compared whole
  // as pure code.
  EXPECT_NE(delay.err.find("_dly : char"), std::string::npos);

  const ToolRun eval = runPlexoTool({"evaluer", "-1"});
  EXPECT_EQ(eval.code, 0);
  // The value is shown as 16 bits, where -1 wraps to 65535, that is FFFF.
  for (const char* line : {" :\t-1\n", "sign\xc3\xa9:\t65535\n", " :\tFFFF\n"})
    EXPECT_NE(eval.out.find(line), std::string::npos) << line;

  const ToolRun bits = runPlexoTool({"bits", "test", "PORTB", "0x0F", "1", "--format", "hex"});
  EXPECT_EQ(bits.out, "Masque: 0x0F\n(( PORTB & 0x0F ) == 0x0F )\n");

  const ToolRun table = runPlexoTool({"table", "300", "n", "n", "c"});
  // 300 values exceed the limit of 256; the command then fails with code 1 and gives the allowed
  // range.
  EXPECT_EQ(table.code, 1);
  EXPECT_NE(table.err.find("entre 2 et 256"), std::string::npos);
  // The count 4 is within the limits here, so it is the value 300 that stops the command, before
  // any partial table is printed.
  const ToolRun aborted = runPlexoTool({"table", "4", "n", "300", "p", "--abort"});
  EXPECT_EQ(aborted.code, 1);
  EXPECT_EQ(aborted.out, "");
}

// A toolchain is named by its file or by its name under the data root's Filieres; every
// shipped microcontroller toolchain offers delays; a name that matches nothing is refused.
TEST(AssistantsTool, DelayAndBuildersTakeToolchainNames) {
  // The data root travels in the child's environment; the names below are looked up under its
  // Filieres.
  const std::vector<std::string> env = {"PLEXODESK_DATA_ROOT=" + std::string(PLEXO_TEST_SOURCE_DIR) + "/data"};
  // One name comes without its extension and one with it. Both codes last 1000 ms but split
  // differently: 3 x 250 + 250 for the ATmega32, 3 x 255 + 235 for the PIC16F877A.
  const struct {
    const char* toolchain;
    const char* code;
  } cases[] = {{"C Atmel ATmega32 avr-gcc", "for(_dly=0;_dly<3;_dly++)\n{\n  _delay_ms(250) ;\n}\n_delay_ms(250) ;\n"},
               {"C PIC16F877A SDCC.ini", "for(_dly=0;_dly<3;_dly++)\n{\n  delay_ms(255) ;\n}\ndelay_ms(235) ;\n"}};
  for (const auto& k : cases) {
    const ToolRun delay = runPlexoTool({"delay", k.toolchain, "1s"}, env);
    EXPECT_EQ(delay.code, 0) << k.toolchain << "\n" << delay.err;
    EXPECT_EQ(delay.out, k.code) << k.toolchain;
  }
  const ToolRun unknown = runPlexoTool({"delay", "C Atmel ATmega99", "1s"}, env);
  EXPECT_EQ(unknown.code, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_NE(unknown.err.find("C Atmel ATmega99: fili"), std::string::npos) << unknown.err;
  // This name gets past the lookup, unlike the one above, and fails later because there is no
  // delay routine to write; hence a different message.
  const ToolRun none = runPlexoTool({"delay", "generique/c", "1s"}, env);
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("aucune routine de temporisation"), std::string::npos) << none.err;

  // The include line belongs to the skeleton, an entry that the builder adds in stand-alone mode.
  const ToolRun avr =
      runPlexoTool({"avr-builder", "--toolchain", "C Atmel ATmega32 avr-gcc", "--standalone", "--item", "all", "t0.used=1"}, env);
  EXPECT_EQ(avr.code, 0) << avr.err;
  EXPECT_NE(avr.out.find("#include <avr/io.h>"), std::string::npos) << avr.out;
  // Both builders must stop at the unknown name, even though the choice after it is usable.
  for (const char* command : {"avr-builder", "pic-builder"}) {
    const ToolRun missing = runPlexoTool({command, "--toolchain", "nulle part", "t0.used=1"}, env);
    EXPECT_EQ(missing.code, 1) << command;
    EXPECT_NE(missing.err.find("nulle part: fili"), std::string::npos) << missing.err;
  }
}

}  // namespace
