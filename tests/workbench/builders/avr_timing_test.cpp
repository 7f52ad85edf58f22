// The AVR builder's code run for real: for a timer 0 overflow, a timer 1 comparison and the
// USART, the builder's sequence and interrupt routine are placed into a flowchart whose
// routine also toggles pin PB0, the flowchart is routed, built with the toolchain's own
// avr-gcc command and run in the simulator library; the toggle period measured in cycles
// equals the requested period within 1 %, and in clear-on-compare mode the first toggle comes
// one period after the start. The baud divisor equals avr-libc's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "builders/avr_builder.h"
#include "builders/builder.h"
#include "codegen/router.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "support/run_tool.h"

namespace {

const std::string kToolchain = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/C Atmel ATmega32 avr-gcc.ini";
std::string builderData(const std::string& name) {
  return std::string(PLEXO_TEST_SOURCE_DIR) + "/tests/data/builders/" + name;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The toolchain's compile command for stem.c, as the routing tests run it.
std::vector<std::string> compileCommand(const IniFile& ini, const std::string& stem) {
  std::vector<std::string> words;
  std::istringstream line(ini.readString("EDI", "LigneCde", ""));
  for (std::string w; line >> w;) words.push_back(w.rfind("programme.", 0) == 0 ? stem + w.substr(9) : w);
  return words;
}

struct TimingCase {
  const char* name;
  std::vector<std::string> choices;
  double requested;        // requested toggle period, s
  const char* kickOff;     // added after the initialisation (starts the first transfer)
  const char* next;        // added to the routine (the next transfer)
  bool firstOnTime = false;  // the first interrupt is timed too
};

const TimingCase kCases[] = {
    {"timer 0 overflow every 10 ms",
     {"crystal=8000", "t0.used=1", "t0.value=10", "t0.unit=ms", "t0.clock=5", "t0.ovf=1"}, 0.010, "", ""},
    {"timer 1 comparison at 1 kHz",
     {"crystal=8000", "t1.used=1", "t1.value=1", "t1.unit=kHz", "t1.clock=2", "t1.clear=1", "t1.cmp=1"}, 0.001, "", "",
     true},
    // The simulator times a character as its eight data bits, without start and stop bits.
    {"USART at 9600 baud, one character per interrupt",
     {"crystal=8000", "uart=1", "baud=9600", "tx=1", "tx.int=1"}, 8.0 / 9600, "\r\nUDR = 0x55;",
     "\r\nUDR = 0x55;"},
};

class AvrTiming : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/bin/avr-gcc")) GTEST_SKIP() << "avr-gcc absent: timings not measured";
    if (!std::filesystem::exists("/usr/include/simavr/sim_avr.h"))
      GTEST_SKIP() << "simulator library (libsimavr-dev) absent: timings not measured";
    harness = dir.file("simavr_period");
    const ToolRun built = runProgram("/usr/bin/gcc", {"-O1", "-I/usr/include/simavr", builderData("simavr_period.c"),
                                                      "-lsimavr", "-o", harness});
    ASSERT_EQ(built.code, 0) << built.err;
  }
  TempDir dir;
  std::string harness;
};

TEST_F(AvrTiming, TogglePeriodIsTheRequestedOne) {
  const IniFile ini(kToolchain);
  std::string templ;
  ASSERT_TRUE(readFileBytes(builderData("timing.alt"), templ));
  int n = 0;
  for (const TimingCase& tc : kCases) {
    TAvrChoices c;
    for (const std::string& kv : tc.choices) ASSERT_TRUE(SetAvrChoice(c, kv.substr(0, kv.find('=')), kv.substr(kv.find('=') + 1)));
    const TAvrShown shown = ComputeAvr(c);
    ASSERT_TRUE(shown.valid) << tc.name;
    TBuilder b;
    b.Init(1, kAvrPageCaptions, &ini, false, false);
    GenerateAvr(c, shown, b);
    ASSERT_EQ(b.Entries.size(), 2u) << tc.name;
    const TBuilderPlacement sequence = b.PlaceItem(0, true, true);
    const TBuilderPlacement routine = b.PlaceItem(0, true, true);
    ASSERT_EQ(sequence.action, TBuilderPlacement::SequenceModule);
    ASSERT_EQ(routine.action, TBuilderPlacement::StartModule);

    // The flowchart: the sequence in main, the routine's body before the toggle.
    std::string alt = replaced(templ, "@TITLE@", FlattenLines(sequence.title, " "));
    alt = replaced(alt, "@INIT@", EncodeLineBreaks(sequence.text + tc.kickOff));
    alt = replaced(alt, "@NAME@", routine.name);
    alt = replaced(alt, "@VECTOR@", routine.vector);
    alt = replaced(alt, "@BODY@", EncodeLineBreaks(routine.text + tc.next));
    const std::string stem = dir.file("timing" + std::to_string(n++));
    ASSERT_TRUE(writeFileAtomic(stem + ".alt", alt));
    RecordingMessageService messages;
    ScopedMessageService scope(messages);
    TOBox box(TPrinterPage{4950, 7000});
    ASSERT_TRUE(box.LoadFromFile(stem + ".alt"));
    TRouteContext context;
    context.box = &box;
    context.toolchain = &ini;
    context.dataRoot = toStoredPath(dir.path() + "/");
    context.pageFolder = toStoredPath(dir.path() + "/");
    context.documentName = "timing";
    context.pageCaption = "timing";
    const TRouteResult routed = RouteDocument(context);
    ASSERT_FALSE(routed.aborted || routed.refused) << tc.name;
    ASSERT_TRUE(writeFileAtomic(stem + ".c", cp1252ToUtf8(routed.program)));
    const ToolRun built = runProgram(ini.readString("EDI", "Acces1", ""), compileCommand(ini, stem), {}, {}, 120);
    ASSERT_EQ(built.code, 0) << tc.name << "\n" << built.err << cp1252ToUtf8(routed.program);
    EXPECT_EQ(built.err.find("warning"), std::string::npos) << tc.name << "\n" << built.err;

    // Forty periods or so; the mean leaves the first ones out.
    const double f = shown.f;
    const auto cycles = static_cast<unsigned long long>(f * tc.requested * 45);
    const ToolRun run = runProgram(harness, {stem + ".elf", "atmega32", std::to_string(shown.f), std::to_string(cycles)},
                                   {}, {}, 120);
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<double> toggles;
    for (const std::string& line : TextToLines(run.out)) toggles.push_back(std::atof(line.c_str()));
    ASSERT_GE(toggles.size(), 20u) << tc.name << "\n" << run.out;
    const double measured = (toggles.back() - toggles[4]) / static_cast<double>(toggles.size() - 5) / f;
    // Where the requested period cannot be reached, the builder shows the one obtained.
    double obtained = tc.requested;
    if (c.t0.used) obtained = shown.timers[0].obtainedPeriod;
    if (c.t1.used) obtained = shown.timers[1].obtainedPeriod;
    if (c.uart) obtained = 8 / shown.baudObtained;
    std::printf("%-50s requested %.6f s, builder %.6f s, measured %.6f s (%.0f cycles)\n", tc.name,
                tc.requested, obtained, measured, measured * f);
    if (std::fabs(measured - tc.requested) > tc.requested * 0.01) {
      EXPECT_NEAR(measured, obtained, obtained * 0.01) << tc.name;
    }
    // Cleared on comparison, the first interrupt comes one period after the timer starts (the
    // simulator reports the pin at reset first, and restarts a counter when its clock is set,
    // so only a comparison value below the count would show here; the preload itself is
    // checked against the device headers).
    if (tc.firstOnTime) {
      const auto first = std::find_if(toggles.begin(), toggles.end(), [](double c) { return c > 100; });
      ASSERT_NE(first, toggles.end());
      std::printf("%-50s first interrupt at %.0f cycles (%.6f s)\n", tc.name, *first, *first / f);
      EXPECT_GT(*first / f, obtained * 0.9) << tc.name;
      EXPECT_LT(*first / f, obtained * 1.1) << tc.name;
    }
  }
}

// avr-libc's <util/setbaud.h> works the divisor out for F_CPU and BAUD, choosing double
// speed when the normal one is 2 % off; the builder's divisor for that choice is the same.
TEST(AvrBaud, DivisorEqualsTheLibrarysSetbaud) {
  if (!std::filesystem::exists("/usr/bin/avr-gcc")) GTEST_SKIP() << "avr-gcc absent: divisors not compared";
  const struct {
    const char* khz;
    unsigned long hz;
    int baud;
  } kPairs[] = {{"8000", 8000000, 9600},  {"16000", 16000000, 9600}, {"1000", 1000000, 2400},
                {"7372.8", 7372800, 115200}, {"16000", 16000000, 38400}, {"4000", 4000000, 19200},
                {"12000", 12000000, 4800}, {"20000", 20000000, 57600}, {"3686.4", 3686400, 1200}};
  TempDir dir;
  int n = 0;
  for (const auto& p : kPairs) {
    uint16_t ubrr[2];
    for (int u2x = 0; u2x < 2; ++u2x) {
      TAvrChoices c;
      c.crystal = p.khz;
      c.uart = true;
      c.baud = std::to_string(p.baud);
      c.doubleSpeed = u2x == 1;
      ubrr[u2x] = ComputeAvr(c).ubrr;
    }
    const std::string file = dir.file("baud" + std::to_string(n++) + ".c");
    const std::string source = "#define F_CPU " + std::to_string(p.hz) + "UL\n#define BAUD " + std::to_string(p.baud) +
                               "\n#include <util/setbaud.h>\n_Static_assert(UBRR_VALUE == (USE_2X ? " +
                               std::to_string(ubrr[1]) + " : " + std::to_string(ubrr[0]) + "), \"UBRR\");\n";
    ASSERT_TRUE(writeFileAtomic(file, source));
    const ToolRun r = runProgram("/usr/bin/avr-gcc", {"-mmcu=atmega32", "-c", file, "-o", dir.file("b.o")});
    EXPECT_EQ(r.code, 0) << p.khz << " kHz, " << p.baud << " bauds: builder " << ubrr[0] << " / " << ubrr[1] << "\n"
                         << r.err;
  }
}

}  // namespace
