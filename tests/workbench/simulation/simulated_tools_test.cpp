// What the workbench's own tools write simulates: every shipped dedicated module, the delay
// generator's output for each toolchain, the bit and table assistants' texts, a variable of
// each type the toolchain offers and every shipped tutorial, routed in simulation mode for the controller of each C toolchain,
// are run to their end by the interpreter as the simulation window runs them, with no
// undefined name.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "assistants/bit_assistants.h"
#include "assistants/delay_generator.h"
#include "assistants/table_generator.h"
#include "builders/avr_builder.h"
#include "builders/builder.h"
#include "builders/pic_builder.h"
#include "codegen/dedicated_modules.h"
#include "codegen/router.h"
#include "codegen/toolchain.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "simulation/simulation_link.h"
#include "support/run_tool.h"

namespace {

const std::string kData = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/";

struct Family {
  const char* toolchain;
  const char* bank;
};
const Family kFamilies[] = {{"C Atmel ATmega32 avr-gcc.ini", "ATmega32.ded"},
                            {"C PIC16F877A SDCC.ini", "PIC16F877A.ded"}};

TFigure* place(TOBox& box, uint8_t type, int32_t top, const std::string& title, const std::string& text,
               int32_t left = 100) {
  TFigure* m = box.Pbx().NewFigure(type);
  m->Left = left;
  m->Top = top;
  m->Visible = true;
  m->Title = title;
  m->Text = text;
  if (type == ftStart) m->Symbol = title;
  box.DroppedModule = nullptr;
  return m;
}

class SimulatedTools : public ::testing::Test {
 protected:
  // Routes box in simulation mode for the controller of the real toolchain, then runs it as
  // the simulation window does (registers declared on line 2, the simulator's headers).
  // Returns "" when it ran to its end without an error, else what went wrong.
  std::string simulate(TOBox& box, const std::string& toolchain) {
    const IniFile sim(kData + "Filieres/Tavrin.ini");
    TRouteContext c;
    c.box = &box;
    c.toolchain = &sim;
    // The header file goes to the project folder of a data root of the test's own.
    std::filesystem::create_directories(dir.path() + "/Projets");
    c.dataRoot = toStoredPath(dir.path() + "/");
    c.pageFolder = toStoredPath(dir.path() + "/");
    c.documentName = c.pageCaption = "simulation";
    c.simulation = true;
    c.simHeader = SimHeaderFor(kData + "Filieres/" + toolchain, kData + "Sim/");
    if (c.simHeader.empty()) return "no simulator header";
    c.writeHeader = [this](const std::string& stored, const std::string& text) {
      const std::string root = toStoredPath(dir.path() + "/");
      return writeFileAtomic(resolvePath(stored, PathContext{root, root, {}}), text);
    };
    const TRouteResult r = RouteDocument(c);
    if (r.refused || r.aborted) return "not routed";
    const std::string file = dir.file("Source_C" + std::to_string(++count) + ".tmp");
    int pins = 16;
    const std::string registers = SimRegisterList(r.program, "port", "ddr", &pins);
    if (!writeFileAtomic(file, SimSourceText(r.program, registers))) return "not written";
    const ToolRun run = runProgram(builtProgram("tavrin"), {"-I" + kData + "Sim", file}, {}, {}, 20);
    said = run.out + run.err;
    if (run.code != 0 || said.find("Erreur") != std::string::npos || said.find("fini") != std::string::npos)
      return "code " + std::to_string(run.code) + ": " + said + "\n" + r.program;
    return {};
  }
  TempDir dir;
  std::string said;  // what the last simulated program wrote
  int count = 0;
  RecordingMessageService quiet;
  ScopedMessageService scope{quiet};
};

// start main -> code -> end; a test leads to "PORTB = 1;" when true.
void mainWith(TOBox& box, const std::string& code, uint8_t type = ftSequence) {
  TFigure* start = place(box, ftStart, 40, "main", "");
  TFigure* module = place(box, type, 140, "Module", code);
  TFigure* end = place(box, ftEnd, 900, "Fin", "");
  box.RouteLink(start, module, 0);
  if (type == ftDecision) {
    TFigure* then = place(box, ftSequence, 240, "Un", "PORTB = 1;");
    box.RouteLink(module, then, 0);
    box.RouteLink(then, end, 0);
    box.RouteLink(module, end, 1);
  } else {
    box.RouteLink(module, end, 0);
  }
}

// Each family's bank, and the example a new bank starts from (the example file's text before
// its notes, which begin at "-----").
TEST_F(SimulatedTools, EveryDedicatedModuleOfEachBank) {
  for (const Family& f : kFamilies)
    for (const std::string bank : {f.bank, "Exemple.Ded"}) {
      std::vector<std::string> lines;
      std::string error;
      ASSERT_TRUE(ReadDedFile(kData + "ModulesDedies/" + bank, lines, error)) << error;
      lines.erase(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("-----"); }),
                  lines.end());
      TDedTree tree;
      ASSERT_EQ(ConstruitTV(tree, lines, true), -1) << tree.error;
      for (const TDedGroup& g : tree.groups)
        for (const TDedModule& m : g.modules) {
          SCOPED_TRACE(bank + " " + f.toolchain + ": " + m.header);
          const TDedDrop drop = DedDropOf({&m}, g.title);
          TOBox box(TPrinterPage{4950, 7000});
          if (drop.type == ftStart || m.type == 's') {
            // A sub-program and its call.
            const std::string name = drop.type == ftStart ? drop.subProgram : m.name;
            mainWith(box, name + "();");
            TFigure* start = place(box, ftStart, 40, name, drop.type == ftStart ? drop.code : "", 500);
            start->Kind = 2;
            start->Symbol = name + " void";
            TFigure* stop = place(box, ftEnd, 240, name, "", 500);
            box.RouteLink(start, stop, 0);
          } else {
            mainWith(box, drop.code, drop.type == ftDecision ? ftDecision : ftSequence);
          }
          EXPECT_EQ(simulate(box, f.toolchain), "");
        }
    }
}

// The delay generator's code for each toolchain, and a variable of every type it offers.
TEST_F(SimulatedTools, DelaysAndEveryOfferedType) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.toolchain);
    const IniFile ini(kData + "Filieres/" + f.toolchain);
    const TDelayToolchain keys = ReadDelayToolchain(&ini);
    TDelayRequest request;
    request.durationUs = 500000;
    request.crystalAtOpening = request.crystalTyped = DelayCrystal(keys.xtal);
    const TDelayResult delay = GenerateDelay(keys, request);
    ASSERT_TRUE(delay.produced);
    std::string declarations;
    std::istringstream types(ini.readString("EnTete", "TypesVar", ""));
    int n = 0;
    for (std::string type; types >> type;) declarations += "G " + type + " v" + std::to_string(++n) + "\r\n";
    TOBox box(TPrinterPage{4950, 7000});
    std::string code = delay.code;
    if (!delay.loopType.empty()) code = delay.loopType + " i;\r\n" + code;
    mainWith(box, code + "printf(\"t=%ld\\n\", plexo_temps_us);");
    box.Module(0)->Text = declarations;
    EXPECT_EQ(simulate(box, f.toolchain), "") << declarations;
    // The toolchain's own delay routines add their duration to the simulated time.
    if (!keys.nameMs.empty()) {
      EXPECT_NE(said.find("t=500000"), std::string::npos) << said << delay.code;
    }
  }
}

// The bit assistants' statements and tests on a register, in every number format, and the
// table generator's C table placed in main's declarations and read by main.
TEST_F(SimulatedTools, BitAssistantsAndTable) {
  const TBitAssign assigns[] = {{"PORTB", 0xF0, 0, false, false, 0}, {"PORTB", 0x0F, 1, false, true, 1},
                                {"PORTB", 0x81, 2, false, false, 2}, {"PORTB", 0x3C, 2, false, true, 1},
                                {"PORTB", 0x0F, 0, true, false, 2},  {"PORTB", 0x0F, 1, true, false, 0}};
  const TBitTest tests[] = {{"PORTB", 0x01, 1, true, false, 0}, {"PORTB", 0x80, 0, false, false, 1},
                            {"PORTB", 0x0F, 1, false, true, 2}, {"PORTB", 0xF0, 0, true, true, 1}};
  const TTableResult built = BuildTable(TTableRequest{});  // the sine on 64 bytes
  ASSERT_TRUE(built.ok);
  std::string declarations;
  for (const std::string& line : built.lines) declarations += line + "\r\n";
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.toolchain);
    for (const TBitAssign& a : assigns) {
      TOBox box(TPrinterPage{4950, 7000});
      mainWith(box, BitAssignText(a));
      EXPECT_EQ(simulate(box, f.toolchain), "") << BitAssignText(a);
    }
    for (const TBitTest& t : tests) {
      TOBox box(TPrinterPage{4950, 7000});
      mainWith(box, BitTestText(t), ftDecision);
      EXPECT_EQ(simulate(box, f.toolchain), "") << BitTestText(t);
    }
    TOBox box(TPrinterPage{4950, 7000});
    mainWith(box, "PORTB = Table64[16];\r\nprintf(\"%d\\n\", PORTB);");
    box.Module(0)->Text = declarations;
    EXPECT_EQ(simulate(box, f.toolchain), "");
    EXPECT_NE(said.find("254"), std::string::npos) << said;
  }
}

// Every entry of each builder with every page in use, placed as the main window places it:
// the sequences in main, each interrupt routine beside it.
std::vector<TBuilderPlacement> placements(TBuilder& b) {
  std::vector<TBuilderPlacement> all;
  while (!b.Entries.empty()) {
    const TBuilderPlacement p = b.PlaceItem(0, true, true);
    if (p.action == TBuilderPlacement::StartModule || p.action == TBuilderPlacement::SequenceModule) all.push_back(p);
    if (p.last) break;
  }
  return all;
}

TEST_F(SimulatedTools, EveryBuilderEntry) {
  const std::vector<std::pair<std::string, std::string>> avrKeys = {
      {"crystal", "8000"}, {"int0", "1"},         {"int1", "2"},      {"int2", "1"},       {"portb", "0x0F"},
      {"t0.used", "1"},    {"t0.value", "1"},      {"t0.unit", "ms"},  {"t0.ovf", "1"},     {"t1.used", "1"},
      {"t1.value", "10"},  {"t1.unit", "ms"},      {"t1.ovf", "1"},    {"t1.cmp", "1"},     {"t2.used", "1"},
      {"t2.value", "1"},   {"t2.unit", "ms"},      {"t2.ovf", "1"},    {"ca", "1"},         {"ca.int", "1"},
      {"adc", "1"},        {"adc.start", "1"},     {"adc.int", "1"},   {"uart", "1"},       {"baud", "9600"},
      {"rx", "1"},         {"tx", "1"},            {"rx.int", "1"},    {"spi", "1"},        {"spi.int", "1"},
      {"twi", "1"},        {"twi.rate", "100000"}, {"twi.int", "1"},   {"twi.address", "20"}};
  const std::vector<std::pair<std::string, std::string>> picKeys = {
      {"crystal", "4000"}, {"rb0", "1"},      {"rbi", "1"},      {"portb", "0x0F"}, {"t0.used", "1"},
      {"t0.value", "1"},   {"t0.unit", "ms"}, {"t0.ovf", "1"},   {"t1.used", "1"},  {"t1.value", "10"},
      {"t1.unit", "ms"},   {"t1.ovf", "1"},   {"t2.used", "1"},  {"t2.value", "1"}, {"t2.unit", "ms"},
      {"t2.ovf", "1"},     {"adc", "1"},      {"adc.start", "1"}, {"adc.int", "1"}, {"rx", "1"},
      {"tx", "1"},         {"baud", "9600"},  {"rx.int", "1"},   {"spi", "1"},      {"spi.int", "1"}};
  for (const Family& f : kFamilies) {
    const bool avr = std::string(f.bank) == "ATmega32.ded";
    SCOPED_TRACE(f.toolchain);
    const IniFile ini(kData + "Filieres/" + f.toolchain);
    TBuilder b;
    b.Init(avr ? 1 : 2, avr ? kAvrPageCaptions : kPicPageCaptions, &ini, false, false);
    if (avr) {
      TAvrChoices c;
      for (const auto& [k, v] : avrKeys) ASSERT_TRUE(SetAvrChoice(c, k, v)) << k;
      GenerateAvr(c, ComputeAvr(c), b);
    } else {
      TPicChoices c;
      for (const auto& [k, v] : picKeys) ASSERT_TRUE(SetPicChoice(c, k, v)) << k;
      GeneratePic(c, ComputePic(c), b);
    }
    TOBox box(TPrinterPage{4950, 7000});
    TFigure* last = place(box, ftStart, 40, "main", "");
    int32_t top = 140, routines = 0;
    for (const TBuilderPlacement& p : placements(b)) {
      if (p.action == TBuilderPlacement::SequenceModule) {
        TFigure* seq = place(box, ftSequence, top += 100, p.title, p.text);
        box.RouteLink(last, seq, 0);
        last = seq;
        continue;
      }
      const int32_t left = 500 + 200 * routines++;
      TFigure* start = place(box, ftStart, 40, "Traiter " + p.name, "", left);
      start->Kind = static_cast<uint8_t>((start->Kind & ~kKindNatureMask) | snInterruptSubProgram);
      start->Symbol = p.name + " void " + p.vector;
      TFigure* body = place(box, ftSequence, 140, "Traitement", p.text, left);
      TFigure* end = place(box, ftEnd, 240, "Retour", "", left);
      box.RouteLink(start, body, 0);
      box.RouteLink(body, end, 0);
    }
    ASSERT_GT(top, 140) << "no sequence entry";
    EXPECT_GT(routines, 3);
    box.RouteLink(last, place(box, ftEnd, top + 100, "Fin", ""), 0);
    EXPECT_EQ(simulate(box, f.toolchain), "");
  }
}

// The shipped tutorials, for each controller.
TEST_F(SimulatedTools, EveryTutorial) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(kData + "Tutorial"))
    if (e.path().extension() == ".alt") files.push_back(e.path().string());
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files)
    for (const Family& f : kFamilies) {
      SCOPED_TRACE(file + " " + f.toolchain);
      TOBox box(TPrinterPage{4950, 7000});
      ASSERT_TRUE(box.LoadFromFile(file));
      EXPECT_EQ(simulate(box, f.toolchain), "");
    }
}

}  // namespace
