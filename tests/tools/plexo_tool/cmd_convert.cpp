// Converters of program and algorithm texts:
//   c2flow FILE.c OUT      C text to flowchart (OUT's extension picks the file form)
//   algo2flow FILE.alg OUT French pseudo-code to flowchart
//   c2fr FILE.c            C statements to French: the translation, a line "----- Synthèse",
//                          then the summary
// The converters' report lines go to standard output, one per line, a CR inside a line
// shown as "\r". Input files are read as UTF-8 when they are valid UTF-8, else as
// Windows-1252 bytes. Exit status 1 when the conversion reports an error (OUT is then
// not written).

#include <string>
#include <vector>

#include "codegen/c_to_flowchart.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_file.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "plexo_tool/tool.h"
#include "plexo_tool/tool_flowchart.h"

namespace {

bool validUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || i + static_cast<size_t>(n) >= s.size()) return false;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) >> 6) != 2) return false;
    i += static_cast<size_t>(n) + 1;
  }
  return true;
}

bool readText(const char* path, std::string& text) {
  if (!readFileBytes(path, text)) {
    printError(argText(path) + ": fichier introuvable");
    return false;
  }
  if (validUtf8(text)) text = utf8ToCp1252(text);
  return true;
}

void printReport(const std::vector<TConvMessage>& log) {
  for (const TConvMessage& m : log) {
    std::string shown;
    for (size_t i = 0; i < m.text.size(); ++i) {
      if (m.text[i] == '\r') {
        shown += "\\r";
        if (i + 1 < m.text.size() && m.text[i + 1] == '\n') ++i;
      } else {
        shown += m.text[i];
      }
    }
    printLine(shown);
  }
}

int runC2Flow(int argc, char** argv) {
  if (argc != 2) return usageError("c2flow");
  std::string text;
  if (!readText(argv[0], text)) return 1;
  auto box = newDocument();
  TC2A c2a;
  c2a.Ouvre();
  c2a.PrepareTexte(text, argText(argv[0]));
  bool ok = c2a.BuildEnabled && c2a.ConstruitAlgo(*box, text);
  printReport(c2a.Log);
  if (!ok) return 1;
  return SaveFlowchartFile(*box, argv[1], text) ? 0 : 1;
}

const ToolCommand kC2Flow{"c2flow", "c2flow FILE.c OUT", runC2Flow};

}  // namespace
