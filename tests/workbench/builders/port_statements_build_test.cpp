// Every C statement of the port and iteration modules, for the AVR toolchain, placed into a
// flowchart, routed and built with avr-gcc.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../codegen/router_fixtures.h"
#include "builders/port_loop_code.h"
#include "codegen/route_form.h"
#include "common/string_utils.h"
#include "flowchart/figure.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "support/run_tool.h"

namespace {

// Only EveryCStatementBuildsForTheAvr depends on this path: where nothing exists there, that test
// skips before it builds any text. ToolPrintsTheStatements runs everywhere.
const char* kAvrGcc = "/usr/bin/avr-gcc";

TEST(PortModuleStatements, EveryCStatementBuildsForTheAvr) {
  if (!std::filesystem::exists(kAvrGcc)) GTEST_SKIP() << "avr-gcc absent";
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  const std::string toolchain = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/C Atmel ATmega32 avr-gcc.ini";
  const IniFile ini(toolchain);
  auto ports = [&ini](const char* key) { return TRouteForm::CleIni(&ini, "Ports", key, ""); };
  // True only when the trimmed value is exactly "."; both statement builders below get the same
  // flag, so the programs follow the bit syntax of this toolchain.
  const bool direct = TrimAll(ports("AccesBits")) == ".";
  // Each program is a list of module texts.
  std::vector<std::vector<std::string>> programs;
  {
    std::vector<std::string> config;
    for (char port : {'A', 'B', 'C', 'D'}) {
      // 0x07 has bits 0 to 2 set: pin 2 falls inside the mask and pin 5 outside it, so the one-pin
      // form is built for a set bit and for a clear one.
      config.push_back(PinDirectionStatement('c', ports("Direction"), port, 8, 0x07, 2, false, direct));
      config.push_back(PinDirectionStatement('c', ports("Direction"), port, 8, 0x07, 2, true, direct));
      config.push_back(PinDirectionStatement('c', ports("Direction"), port, 8, 0x07, 5, true, direct));
    }
    programs.push_back(config);
  }
  {
    std::vector<std::string> access;
    // One program of twelve statements: four accesses reading into x, then four accesses each
    // writing x and the constant.
    for (bool read : {true, false})
      for (TPortAccess a : {paWhole, paAnd, paOr, paOneBit})
        for (const char* variable : {"x", "0x05"}) {
          if (read && variable[0] == '0') continue;  // a constant is never read into
          TPortStatementInput in;
          in.language = 'c';
          in.read = read;
          in.access = a;
          in.variable = variable;
          in.portWord = "PortB";
          in.prefix = ports(read ? "Lecture" : "Ecriture");
          // 0x04 is bit 2, the same bit as PB2 below; the masked accesses and the one-pin access
          // must speak of the same pin.
          in.mask = 0x04;
          in.singlePin = "PB2";
          in.directBits = direct;
          access.push_back(PortStatement(in));
        }
    programs.push_back(access);
  }
  // Nine pairs less the two skipped ones leave seven, each giving two programs: fourteen, and
  // sixteen with the two port programs.
  for (TIterationForm form : {itDecisionFirst, itDecisionLast, itCounted})
    for (TIterationCond cond : {icStayIf, icLeaveIf, icForever}) {
      // The endless loop is always the "1..N" form: the dialog sets it with that condition.
      if (cond == icForever && form != itDecisionLast) continue;
      // The two texts are opposite tests on i, so leaving on i > 10 and staying on i <= 10
      // describe the same loop. The variable must be the one that "i++;" advances.
      const std::string c = cond == icLeaveIf ? " i >  10" : " i <= 10";
      const TIterationStatement begin = IterationStatement('c', true, form, cond, c);
      const TIterationStatement end = IterationStatement('c', false, form, cond, c);
      // The automatic end after a C begin, and the end module's own statement.
      programs.push_back({begin.text, "i++;", begin.endText});
      programs.push_back({begin.text, "i++;", end.text});
    }
  TempDir dir;
  int index = 0;
  for (const auto& texts : programs) {
    auto box = routerBox();
    // The start module declares x and i, the only variables the statements use; without them
    // avr-gcc would reject the programs.
    TFigure* prev = routerModule(*box, ftStart, "Début", "G unsigned char x;\r\nG unsigned char i;", 0, 0);
    int row = 1;
    for (const std::string& t : texts) {
      // An empty text has to stop the test here, since a module without code could still build and
      // hide a builder that returned nothing.
      ASSERT_FALSE(t.empty());
      TFigure* m = routerModule(*box, ftSequence, "Module " + std::to_string(row), t, 0, row);
      // Output 0 of each module leads to the next, in one column. After the loop row is one past
      // the last statement, which is where the end module goes.
      box->RouteLink(prev, m, 0);
      prev = m;
      ++row;
    }
    box->RouteLink(prev, routerModule(*box, ftEnd, "Fin", "", 0, row), 0);
    // All programs share one temporary folder, so the index keeps their .c and .elf files apart.
    const std::string name = "module" + std::to_string(index++);
    const TRouteResult r = RouteDocument(routerContext(*box, ini, name));
    ASSERT_FALSE(r.aborted || r.refused) << r.program;
    const std::string file = dir.file(name + ".c");
    ASSERT_TRUE(writeFileAtomic(file, cp1252ToUtf8(r.program)));
    // Without -c the program is linked too. Warnings from -Wall do not fail the build; only a call
    // to an undeclared function is raised to an error.
    const ToolRun built = runProgram(kAvrGcc, {"-mmcu=atmega32", "-Os", "-Wall", "-Werror=implicit-function-declaration",
                                               "-o", dir.file(name + ".elf"), file});
    // EXPECT rather than ASSERT, so one program that does not build leaves the remaining ones
    // tested.
    EXPECT_EQ(built.code, 0) << built.err << r.program;
  }
}

}  // namespace

namespace {

TEST(PortModuleStatements, ToolPrintsTheStatements) {
  // The bits of 0xE1 inverted over eight bits give 0x1E. The port letter takes the case of the
  // prefix: tris gives trisb, while PIN below gives PINB.
  ToolRun r = runPlexoTool({"port-code", "port", "lang=c", "prefix=tris", "port=B", "pins=5", "ddr=0xE1"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "trisb = 0x1E;\n");
  r = runPlexoTool({"port-code", "access", "lang=c", "mode=and", "var=Temp", "prefix=PIN", "mask=0x05"});
  EXPECT_EQ(r.out, cp1252ToUtf8("Temp = PINB & 0x05;\ndéclaration proposée : G char Temp;\n"));
  // No condition is passed, so " i <= 10" in the output is the tool's own default.
  r = runPlexoTool({"port-code", "iter", "lang=c", "begin=1", "form=0", "cond=0"});
  EXPECT_EQ(r.out, "while( i <= 10)\n{\ntitre: 0..N\nfin: Fin while..\ntexte de fin: }\n");
  // Neither language nor prefix is given here: both come from the toolchain file. Pin 1 is the bit
  // 1 << 1 = 0x02, and the |= leaves the other bits of TRISC alone.
  r = runPlexoTool({"port-code", "port", "--toolchain",
                    std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/C PIC16F877A SDCC.ini", "port=C", "ddr=0x07",
                    "pin=1", "one=1"});
  EXPECT_EQ(r.out, "TRISC |= 0x02;\n");
  // An unknown language is reported through exit status 2; the printed text is not checked.
  EXPECT_EQ(runPlexoTool({"port-code", "access", "lang=x"}).code, 2);
}

}  // namespace
