/*
 * Takes a builder command from its arguments to its printed output. The caller parses the
 * arguments first, which fills a BuilderRun and passes the choices to its own callback, then binds
 * a builder with that record, generates, and prints. The BuilderRun carries the options between
 * these steps and owns the toolchain's IniFile, which the builder receives as a bare pointer.
 */
#include "plexo_tool/builder_run.h"

#include "plexo_tool/tool.h"

int ReadBuilderRun(int argc, char** argv, const std::function<bool(const std::string&, const std::string&)>& setChoice,
                    const std::vector<std::string>& keys, BuilderRun& run) {
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argText(argv[i]);
    if (arg == "--toolchain" && i + 1 < argc) {
      std::string toolchain = argv[++i];
      if (!resolveToolchain(toolchain)) return 1;
      run.ini = std::make_unique<IniFile>(toolchain);
    } else if (arg == "--standalone") {
      run.standAlone = true;
    } else if (arg == "--nocomments") {
      run.noComments = true;
    } else if (arg == "--oneseq") {
      run.oneSeq = true;
    } else if (arg == "--item" && i + 1 < argc) {
      run.item = argv[++i];
    } else {
      // An option left without its value, such as a final --item, also lands here and, having no
      // '=', is refused. Choices read before the refused one have already reached setChoice.
      const size_t eq = arg.find('=');
      if (eq == std::string::npos || !setChoice(arg.substr(0, eq), arg.substr(eq + 1))) {
        printError("choix inconnu ou illisible : " + arg);
        std::string known;
        for (const std::string& k : keys) known += k + " ";
        printError("clés : " + known);
        return 2;
      }
    }
  }
  return 0;
}

void InitBuilder(TBuilder& builder, int kind, const std::vector<std::string>& captions, const BuilderRun& run) {
  // The ini pointer is null when no --toolchain was given.
  builder.Init(kind, captions, run.ini.get(), run.standAlone, false);
  builder.NoComments = run.noComments;
  builder.OneSeqPerPage = run.oneSeq;
}

void PrintBuilderTexts(const TBuilder& builder, const std::vector<std::string>& captions, const BuilderRun& run) {
  for (int p = 0; p < kBuilderPages; ++p) {
    if (builder.Buffers[static_cast<size_t>(p)].empty()) continue;
    printLine("[page " + std::to_string(p) + " " + captions[static_cast<size_t>(p)] + "]");
    printLine(shownLines(builder.Buffers[static_cast<size_t>(p)]));
  }
  for (size_t i = 0; i < builder.Entries.size(); ++i)
    printLine("entrée " + std::to_string(i) + " (" + std::to_string(builder.Entries[i].kind) + "): " +
              shownLines(builder.Entries[i].text));
  for (size_t i = 0; i < builder.Entries.size(); ++i) {
    // The match is on text: 2 selects entry 2, 02 selects nothing, and the default empty item
    // prints no preview.
    if (run.item != "all" && run.item != std::to_string(i)) continue;
    printLine("[aperçu " + std::to_string(i) + "]");
    printLine(shownLines(builder.ItemText(static_cast<int>(i), false)));
  }
}
