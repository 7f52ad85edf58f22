// The PIC builder's code of every page, placed into a flowchart and routed for the PIC16F877A
// toolchain, passes a C syntax check against a register header made from the device header
// of the assembler's distribution (Debian has no C compiler for this controller).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../codegen/router_fixtures.h"
#include "builders/builder.h"
#include "builders/pic_builder.h"
#include "flowchart/figure.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "support/run_tool.h"

namespace {

const char* kDeviceHeader = "/usr/share/gputils/header/p16f877a.inc";

// Every register of the device as a volatile byte, INTCON's bits for the toolchain's
// interrupt enabling statement, and the bits of both registers that interrupt routines clear.
std::string registerHeader() {
  std::ifstream in(kDeviceHeader);
  std::string line, out = "#ifndef PIC16F877A_H\n#define PIC16F877A_H\n";
  bool registers = false;
  const std::regex equ(R"(^(\w+)\s+EQU\s+H'([0-9A-Fa-f]+)')");
  while (std::getline(in, line)) {
    if (line.rfind(";----- Register Files", 0) == 0) registers = true;
    else if (line.rfind(";-----", 0) == 0 && line.find("Bank") == std::string::npos) registers = false;
    std::smatch m;
    if (registers && std::regex_search(line, m, equ)) out += "extern volatile unsigned char " + m[1].str() + ";\n";
  }
  out += "extern volatile struct { unsigned RBIF:1, INTF:1, T0IF:1, RBIE:1, INTE:1, T0IE:1, PEIE:1, GIE:1; } INTCONbits;\n";
  out += "extern volatile struct { unsigned TMR1IF:1, TMR2IF:1, CCP1IF:1, SSPIF:1, TXIF:1, RCIF:1, ADIF:1,"
         " PSPIF:1; } PIR1bits;\n";
  return out + "#endif\n";
}

TEST(PicBuilderRouted, EveryPagePassesTheSyntaxCheck) {
  if (!std::filesystem::exists(kDeviceHeader)) GTEST_SKIP() << "gputils absent";
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  TempDir dir;
  ASSERT_TRUE(writeFileAtomic(dir.file("pic16f877a.h"), registerHeader()));
  const std::string toolchain = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/C PIC16F877A SDCC.ini";
  const IniFile ini(toolchain);
  // One configuration per page, with the interrupts each can raise.
  const std::vector<std::vector<std::string>> pages = {
      {"rb0=Front descendant", "rbi=1", "eei=1"},
      {"porta=0x0F", "portb=255", "portc=%1010", "portd=7", "porte=1", "ddr=TRISB = 0x00;"},
      {"t0.used=1", "t0.value=10", "t0.unit=ms", "t0.clock=7", "t0.ovf=1"},
      {"t1.used=1", "t1.value=100", "t1.unit=ms", "t1.prescaler=1:8", "t1.ovf=1"},
      {"t2.used=1", "t2.value=1", "t2.unit=ms", "t2.clock=1", "t2.ovf=1", "ccp1=PWM", "pr2=80", "ccpr1=40",
       "ccp2=5", "ccp2.value=1234", "ccp2.int=1"},
      {"adc=1", "adc.channel=RE2", "adc.config=9", "adc.int=1", "adc.start=1"},
      {"rx=1", "tx=1", "baud=9600", "brgh=1", "rx.int=1", "tx.int=1"},
      {"i2c=1", "i2c.mode=2", "sspadd=9", "i2c.gencall=1"},
      {"spi=1", "spi.mode=4", "spi.int=1"},
  };
  int index = 0;
  for (const auto& kv : pages) {
    TPicChoices c;
    c.controller = 8;
    for (const std::string& s : kv) {
      const size_t eq = s.find('=');
      ASSERT_TRUE(SetPicChoice(c, s.substr(0, eq), s.substr(eq + 1))) << s;
    }
    const TPicShown shown = ComputePic(c);
    ASSERT_TRUE(shown.valid) << kv.front() << (shown.errors.empty() ? "" : shown.errors.front());
    TBuilder b;
    b.Init(2, kPicPageCaptions, &ini, false, false);
    GeneratePic(c, shown, b);
    // Each entry becomes a module: the sequence, then the interrupt routines' bodies.
    auto box = routerBox();
    TFigure* prev = routerModule(*box, ftStart, "Début", "", 0, 0);
    int row = 1;
    while (!b.Entries.empty()) {
      const TBuilderPlacement p = b.PlaceItem(0, true, true);
      ASSERT_NE(p.action, TBuilderPlacement::None);
      TFigure* m = routerModule(*box, ftSequence, p.title.empty() ? "Init" : p.title, p.text, 0, row++);
      box->RouteLink(prev, m, 0);
      prev = m;
    }
    TFigure* end = routerModule(*box, ftEnd, "Fin", "", 0, row);
    box->RouteLink(prev, end, 0);
    const TRouteResult r = RouteDocument(routerContext(*box, ini, "page" + std::to_string(index)));
    ASSERT_FALSE(r.aborted || r.refused) << r.program;
    const std::string file = dir.file("page" + std::to_string(index++) + ".c");
    ASSERT_TRUE(writeFileAtomic(file, cp1252ToUtf8(r.program)));
    const ToolRun built = runProgram("/usr/bin/gcc", {"-fsyntax-only", "-Wall", "-Wno-main",
                                                      "-Werror=implicit-function-declaration", "-I", dir.path(), file});
    EXPECT_EQ(built.code, 0) << kv.front() << "\n" << built.err << r.program;
    EXPECT_NE(r.program.find("#include <pic16f877a.h>"), std::string::npos) << r.program;
  }
}

// A flowchart drawn for another controller routed for this toolchain: each port register its
// controller lacks is reported once, those it has are not.
TEST(PicBuilderRouted, PortRegistersOfAnotherFamilyAreReported) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  const struct {
    const char* toolchain;
    std::vector<std::string> foreign;
  } cases[] = {
      {"C PIC16F877A SDCC.ini", {"DDRB", "PIND"}},
      {"C Atmel ATmega32 avr-gcc.ini", {"TRISC"}},
  };
  for (const auto& c : cases) {
    const IniFile ini(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/" + c.toolchain);
    auto box = routerBox();
    TFigure* start = routerModule(*box, ftStart, "Début", "", 0, 0);
    TFigure* body = routerModule(*box, ftSequence, "Ports", "DDRB = 0xFF;\r\nPORTB = PIND;\r\nDDRB = 1;\r\nTRISC = 0;", 0, 1);
    TFigure* end = routerModule(*box, ftEnd, "Fin", "", 0, 2);
    box->RouteLink(start, body, 0);
    box->RouteLink(body, end, 0);
    const TRouteResult r = RouteDocument(routerContext(*box, ini, "ports"));
    std::vector<std::string> reported;
    for (const TRouteMessage& m : r.messages)
      if (m.text.find("n'existe pas sur le contrôleur de la filière") != std::string::npos)
        reported.push_back(m.text.substr(m.text.find('"') + 1, m.text.find('"', m.text.find('"') + 1) - m.text.find('"') - 1));
    EXPECT_EQ(reported, c.foreign) << c.toolchain;
  }
}

}  // namespace
