// plexo-tool pic-builder [--toolchain FILE] [--standalone] [--nocomments] [--oneseq] [--item N|all]
//   KEY=VALUE...: the PIC application builder's model on the given choices. Prints the
//   values the pages show, the refusals, the page marks and texts, the entries, and the
//   preview of entry N (or of every entry with --item all). Exit 1 when the choices are
//   invalid (nothing could be placed).

#include <memory>
#include <string>

#include "builders/builder.h"
#include "builders/pic_builder.h"
#include "platform/ini_file.h"
#include "plexo_tool/builder_run.h"
#include "plexo_tool/tool.h"

namespace {

std::string joined(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& s : list) out += s + "|";
  return out;
}

int runPicBuilder(int argc, char** argv) {
  TPicChoices choices;
  BuilderRun run;
  if (const int status = ReadBuilderRun(
          argc, argv, [&](const std::string& key, const std::string& value) { return SetPicChoice(choices, key, value); },
          PicChoiceKeys(), run))
    return status;
  const TPicShown shown = ComputePic(choices);
  printLine("fs=" + std::to_string(shown.fs) + " (" + shown.fsText + " kHz)");
  printLine("t0.horloges=" + joined(shown.t0Clocks));
  printLine("t2.horloges=" + joined(shown.t2Clocks));
  printLine("can.horloges=" + joined(shown.adcClocks));
  for (int n = 0; n < 3; ++n) {
    const TPicTimerShown& t = shown.timers[static_cast<size_t>(n)];
    const std::string p = "t" + std::to_string(n) + ".";
    printLine(p + "calc=" + t.calc + (t.calcOk ? "" : " (rouge)"));
    printLine(p + "obtenu=" + t.obtained);
    printLine(p + "erreur=" + t.error);
    printLine(p + "decimal=" + t.decimal);
    printLine(p + "adopte=" + t.adopted + t.adoptedLow);
  }
  printLine("pwm=" + std::string(shown.pwmEnabled ? "CCP" + std::to_string(shown.pwmUnit) : "non") + " periode=" +
            shown.pwmPeriod + " ms frequence=" + shown.pwmFrequency + " Hz rapport=" + shown.pwmDuty);
  printLine("references=" + joined(shown.references));
  if (shown.baudComputed)
    printLine("spbrg=" + shown.spbrgDecimal + " (" + shown.spbrgText + ") obtenu=" + shown.baudObtained +
              " bauds erreur=" + shown.baudError + " %" + (shown.uartOk ? " (valide)" : " (invalide, rouge)"));
  else
    printLine("spbrg=");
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
  TBuilder builder;
  InitBuilder(builder, 2, kPicPageCaptions, run);
  GeneratePic(choices, shown, builder);
  PrintBuilderTexts(builder, kPicPageCaptions, run);
  return 0;
}

const ToolCommand kPicBuilder{"pic-builder",
                              "pic-builder [--toolchain FILE] [--standalone] [--nocomments] [--oneseq] [--item N|all] "
                              "KEY=VALUE...",
                              runPicBuilder};

}  // namespace
