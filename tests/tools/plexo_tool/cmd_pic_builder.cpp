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
#include "plexo_tool/tool.h"

namespace {

std::string shownLines(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& s : list) out += s + "|";
  return out;
}

int runPicBuilder(int argc, char** argv) {
  TPicChoices choices;
  std::unique_ptr<IniFile> ini;
  bool standAlone = false, noComments = false, oneSeq = false;
  std::string item;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argText(argv[i]);
    if (arg == "--toolchain" && i + 1 < argc) {
      ini = std::make_unique<IniFile>(argv[++i]);
    } else if (arg == "--standalone") {
      standAlone = true;
    } else if (arg == "--nocomments") {
      noComments = true;
    } else if (arg == "--oneseq") {
      oneSeq = true;
    } else if (arg == "--item" && i + 1 < argc) {
      item = argv[++i];
    } else {
      const size_t eq = arg.find('=');
      if (eq == std::string::npos || !SetPicChoice(choices, arg.substr(0, eq), arg.substr(eq + 1))) {
        printError("choix inconnu ou illisible : " + arg);
        std::string keys;
        for (const std::string& k : PicChoiceKeys()) keys += k + " ";
        printError("clés : " + keys);
        return 2;
      }
    }
  }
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
  builder.Init(2, kPicPageCaptions, ini.get(), standAlone, false);
  builder.NoComments = noComments;
  builder.OneSeqPerPage = oneSeq;
  GeneratePic(choices, shown, builder);
  for (int p = 0; p < kBuilderPages; ++p) {
    if (builder.Buffers[static_cast<size_t>(p)].empty()) continue;
    printLine("[page " + std::to_string(p) + " " + kPicPageCaptions[static_cast<size_t>(p)] + "]");
    printLine(shownLines(builder.Buffers[static_cast<size_t>(p)]));
  }
  for (size_t i = 0; i < builder.Entries.size(); ++i)
    printLine("entrée " + std::to_string(i) + " (" + std::to_string(builder.Entries[i].kind) + "): " +
              shownLines(builder.Entries[i].text));
  for (size_t i = 0; i < builder.Entries.size(); ++i) {
    if (item != "all" && item != std::to_string(i)) continue;
    printLine("[aperçu " + std::to_string(i) + "]");
    printLine(shownLines(builder.ItemText(static_cast<int>(i), false)));
  }
  return 0;
}

const ToolCommand kPicBuilder{"pic-builder",
                              "pic-builder [--toolchain FILE] [--standalone] [--nocomments] [--oneseq] [--item N|all] "
                              "KEY=VALUE...",
                              runPicBuilder};

}  // namespace
