// plexo-tool avr-builder [--toolchain FILE] [--standalone] [--nocomments] [--oneseq] [--item N]
//   KEY=VALUE...: the AVR application builder's model on the given choices. Prints the
//   values the pages show, the refusals, the page marks and texts, the entries, and the
//   preview of entry N (or of every entry with --item all). Exit 1 when the choices are
//   invalid (nothing could be placed).

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "builders/avr_builder.h"
#include "builders/builder.h"
#include "platform/ini_file.h"
#include "plexo_tool/builder_run.h"
#include "plexo_tool/tool.h"

namespace {

void printTimer(int n, const TAvrTimerShown& t) {
  const std::string p = "t" + std::to_string(n) + ".";
  printLine(p + "calc=" + t.calc + (t.calcOk ? "" : " (rouge)"));
  printLine(p + "obtenu=" + t.obtained);
  printLine(p + "erreur=" + t.error);
  printLine(p + "decimal=" + t.decimal);
  printLine(p + "adopte=" + t.adopted + t.adoptedLow);
  printLine(p + "ocr=" + t.ocr + (n == 1 ? t.ocrLow : ""));
  printLine(p + "mli=" + t.pwm);
}

int runAvrBuilder(int argc, char** argv) {
  TAvrChoices choices;
  BuilderRun run;
  if (const int status = ReadBuilderRun(
          argc, argv, [&](const std::string& key, const std::string& value) { return SetAvrChoice(choices, key, value); },
          AvrChoiceKeys(), run))
    return status;
  const TAvrShown shown = ComputeAvr(choices);
  TBuilder builder;
  InitBuilder(builder, 1, kAvrPageCaptions, run);
  printLine("f=" + std::to_string(shown.f));
  for (int t = 0; t < 3; ++t) printTimer(t, shown.timers[static_cast<size_t>(t)]);
  std::string clocks;
  for (const std::string& c : shown.timer2Clocks) clocks += c + "|";
  printLine("t2.horloges=" + clocks);
  printLine("can.duree=" + shown.adcTime);
  printLine("ubrr=" + shown.ubrrText);
  printLine("baud.erreur=" + shown.baudError + (shown.uartOk ? "" : " (rouge)"));
  printLine("spi=" + shown.spiFrequency);
  printLine("scl=" + shown.scl);
  for (const std::string& e : shown.errors) printLine("refus: " + e);
  std::string marks;
  for (int m : shown.marks) marks += std::to_string(m);
  printLine("pages=" + marks);
  if (!shown.valid) {
    printLine("choix invalides : aucun module");
    return 1;
  }
  GenerateAvr(choices, shown, builder);
  PrintBuilderTexts(builder, kAvrPageCaptions, run);
  return 0;
}

const ToolCommand kAvrBuilder{"avr-builder",
                              "avr-builder [--toolchain FILE] [--standalone] [--nocomments] [--oneseq] [--item N|all] "
                              "KEY=VALUE...",
                              runAvrBuilder};

}  // namespace
