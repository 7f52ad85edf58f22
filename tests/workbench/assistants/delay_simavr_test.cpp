// The delay generator's code for the ATmega32 toolchain at 8 MHz, placed in a routed
// program that toggles a pin: built with avr-gcc and run in the simulator, the pin's
// half period equals the requested duration within 1 %.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "assistants/delay_generator.h"
#include "codegen/router.h"
#include "flowchart/box.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "support/run_tool.h"

namespace {

std::string source(const std::string& name) { return std::string(PLEXO_TEST_SOURCE_DIR) + "/" + name; }

TEST(DelaySimulator, ToggledPinFollowsTheRequestedDuration) {
  const std::string toolchainFile = source("data/Filieres/C Atmel ATmega32 avr-gcc.ini");
  const IniFile toolchain(toolchainFile);
  // The compiler that builds the program is the one named by the toolchain itself, so the test
  // measures what a user of that toolchain would get.
  const std::string compiler = toolchain.readString("EDI", "Acces1", "");
  // GTEST_SKIP returns from the test at once: a machine without the compiler or the simulator
  // reports a skip, not a failure.
  if (!std::filesystem::exists(compiler)) GTEST_SKIP() << compiler << " absent: delays not measured";
  if (!std::filesystem::exists("/usr/include/simavr/sim_avr.h"))
    GTEST_SKIP() << "simulator library (libsimavr-dev) absent: delays not measured";
  TempDir dir;
  const std::string harness = dir.file("simavr_period");
  // The harness does not depend on the duration, so it is built once, before the loop.
  const ToolRun built = runProgram("/usr/bin/gcc", {"-O1", "-I/usr/include/simavr",
                                                    source("tests/data/assistants/simavr_period.c"), "-lsimavr",
                                                    "-o", harness});
  ASSERT_EQ(built.code, 0) << built.err;

  const TDelayToolchain delays = ReadDelayToolchain(&toolchain);
  const double crystal = DelayCrystal(delays.xtal);
  // The crystal is in kHz. The 8 cycles per microsecond and the 8000000 given to the harness below
  // rest on this value, so another crystal must stop the test here.
  ASSERT_EQ(crystal, 8000);
  // The durations cover three shapes of code: one second needs the counted loop, 10 ms fits in a
  // single call, and 500 us is less than a millisecond.
  const uint64_t durations[] = {1000000, 10000, 500};
  for (uint64_t us : durations) {
    TDelayRequest request;
    request.durationUs = us;
    request.crystalAtOpening = request.crystalTyped = crystal;
    const TDelayResult delay = GenerateDelay(delays, request);
    // Code that came with a warning would not be a fair measure, so both conditions end the test
    // before anything is routed.
    ASSERT_TRUE(delay.produced);
    ASSERT_TRUE(delay.warnings.empty());

    // The recorder is declared before the scope that installs it, so it is destroyed after it and
    // the service in use never points to a dead object.
    RecordingMessageService messages;
    ScopedMessageService scope(messages);
    TOBox box(TPrinterPage{4950, 7000});
    ASSERT_TRUE(box.LoadFromFile(source("tests/data/assistants/toggle.avr.alt")));
    // The box is loaded afresh for each duration, because the texts of its modules are changed
    // here. The delay replaces the text of the module titled Attendre; the declaration is put in
    // front of the start module's own text.
    for (int i = 0; i < box.Pbx().Count(); ++i) {
      TFigure* m = box.Pbx().Module(i);
      if (m->Title == "Attendre") m->Text = delay.code;
      // The main window declares the loop counter in the main program's start module.
      if (m->Typ == 0 && !delay.loopType.empty()) m->Text = "G " + delay.loopType + " _dly;\r\n" + m->Text;
    }
    TRouteContext context;
    // The context only holds pointers to the box and the toolchain, so both must live until
    // RouteDocument has returned.
    context.box = &box;
    context.toolchain = &toolchain;
    context.dataRoot = toStoredPath(source("tests/data/router/"));
    context.pageFolder = toStoredPath(dir.path() + "/");
    context.documentName = context.pageCaption = "toggle";
    const TRouteResult routed = RouteDocument(context);
    ASSERT_FALSE(routed.aborted || routed.refused);
    // The duration is part of the name, so one pass does not overwrite the source and program of
    // another.
    const std::string stem = dir.file("toggle" + std::to_string(us));
    // The router's text is in code page 1252; it is converted so that accented letters reach the
    // compiler as UTF-8.
    ASSERT_TRUE(writeFileAtomic(stem + ".c", cp1252ToUtf8(routed.program)));
    // The delay functions of avr-libc keep their timing only when optimisation is on, so -Os must
    // stay.
    const ToolRun compiled = runProgram(compiler, {"-mmcu=atmega32", "-Os", "-Wall", "-o", stem + ".elf", stem + ".c"});
    ASSERT_EQ(compiled.code, 0) << compiled.err << routed.program;

    const uint64_t cyclesPerUs = 8;
    // The last program argument is a number of cycles that grows with the duration: six durations
    // plus 100000, so 124000 for 500 us and 48100000 for one second.
    const ToolRun run = runProgram(harness, {stem + ".elf", "atmega32", "8000000", "B", "4",
                                             std::to_string(us * cyclesPerUs * 6 + 100000)},
                                   {}, {}, 120);
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<unsigned long long> at;
    // The simulator library writes its own notices among the counts.
    std::istringstream lines(run.out);
    // Only lines made entirely of digits are kept, so a notice that merely contains a number is
    // not taken for a count.
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) at.push_back(std::stoull(line));
    // The measure reads at[1] and at[2]; with fewer than three changes those would be out of
    // bounds.
    ASSERT_GE(at.size(), 3u) << run.out;
    // The first change comes after start-up; the later ones are one delay apart.
    const double measured = static_cast<double>(at[2] - at[1]) / cyclesPerUs;
    std::printf("delay requested %llu us, measured %.3f us (%+.3f %%)\n", static_cast<unsigned long long>(us),
                measured, 100.0 * (measured - static_cast<double>(us)) / static_cast<double>(us));
    // The tolerance also has to absorb the instructions that toggle the pin and loop. It is
    // tightest for 500 us: 5 us, or 40 cycles.
    EXPECT_NEAR(measured, static_cast<double>(us), static_cast<double>(us) / 100.0) << delay.code;
  }
}

}  // namespace
