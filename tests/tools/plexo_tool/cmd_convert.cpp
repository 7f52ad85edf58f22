// Converters of program and algorithm texts:
//   c2flow FILE.c OUT      C text to flowchart (OUT's extension picks the file form); the
//                          sequences holding a control keyword are then offered as
//                          sub-flowcharts beside OUT, one line "sous-algorigramme PATH"
//                          for each file written
//   algo2flow FILE.alg OUT French pseudo-code to flowchart; a "Si" line that had no "Alors"
//                          is printed after the report as "ligne N: TEXT"
//   c2fr FILE.c            C statements to French: the translation, a line "----- Synthèse",
//                          then the summary without its brace lines
// The converters' report lines go to standard output, one per line, a CR inside a line
// shown as "\r". Input files are read as UTF-8 when they are valid UTF-8, else as
// Windows-1252 bytes. Exit status 1 when the conversion reports an error (OUT is then
// not written).

#include <string>
#include <vector>

#include "codegen/algo_to_flowchart.h"
#include "codegen/c_to_flowchart.h"
#include "codegen/c_to_french.h"
#include "common/string_utils.h"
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
  if (sameFile(argv[0], argv[1])) return 1;
  std::string text;
  if (!readText(argv[0], text)) return 1;
  auto box = newDocument();
  TC2A c2a;
  c2a.Ouvre();
  c2a.PrepareTexte(text, argText(argv[0]));
  bool ok = c2a.BuildEnabled && c2a.ConstruitAlgo(*box, text);
  printReport(c2a.Log);
  if (!ok || !SaveFlowchartFile(*box, argv[1], text)) return 1;
  // The offer of sub-flowcharts is a question: PLEXO_ANSWERS=y accepts it.
  if (c2a.SequencesEnSousAlgos(*box, "", argv[1]) == 0) return 0;
  for (const std::string& f : c2a.SubFlowcharts) printLine("sous-algorigramme " + argText(f.c_str()));
  return SaveFlowchartFile(*box, argv[1], text) ? 0 : 1;
}

int runAlgo2Flow(int argc, char** argv) {
  if (argc != 2) return usageError("algo2flow");
  if (sameFile(argv[0], argv[1])) return 1;
  std::string text;
  if (!readText(argv[0], text)) return 1;
  auto box = newDocument();
  TAlgo2Orga converter;
  std::vector<std::string> lines = TextToLines(text);
  const std::vector<std::string> before = lines;
  const bool ok = converter.Construit(*box, lines);
  printReport(converter.Messages);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] != before[i]) printLine("ligne " + std::to_string(i + 1) + ": " + lines[i]);
  if (!ok) return 1;
  return SaveFlowchartFile(*box, argv[1]) ? 0 : 1;
}

int runC2Fr(int argc, char** argv) {
  if (argc != 1) return usageError("c2fr");
  std::string text;
  if (!readText(argv[0], text)) return 1;
  TC2F c2f;
  std::string translation;
  c2f.Traduit(text, translation);
  std::string out = translation + "\r\n----- Synthèse\r\n" + SummaryWithoutBraces(c2f.Synthese());
  std::string clean;
  for (char ch : out)
    if (ch != '\r') clean += ch;
  while (!clean.empty() && clean.back() == '\n') clean.pop_back();
  printLine(clean);
  return 0;
}

const ToolCommand kC2Flow{"c2flow", "c2flow FILE.c OUT", runC2Flow};
const ToolCommand kAlgo2Flow{"algo2flow", "algo2flow FILE.alg OUT", runAlgo2Flow};
const ToolCommand kC2Fr{"c2fr", "c2fr FILE.c", runC2Fr};

}  // namespace
