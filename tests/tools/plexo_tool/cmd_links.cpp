// Link and structure subcommands of plexo-tool.
//
//   relink FILE OUT       discards every link that enters a module, routes each afresh
//                         from the module positions and writes OUT (form by extension).
//                         Exit 1 when some link could not be routed ("plexo-tool: FILE:
//                         N lien(s) non routé(s)" on standard error).
//   check FILE [OUT]      runs the document check with its reports ("[kind 2] ..." on
//                         standard error), prints "result=R" (0 nothing repaired, 2 a
//                         broken upstream entry, 3 an incorrect self link, 4 a
//                         macrostructure off the page) and writes the repaired document to
//                         OUT when given.
//   zoom FILE N OUT       sets the zoom to N (0 to 4) and writes OUT; exit 1 when refused.
//   macro-code FILE ID    prints the skeleton of macrostructure ID, one line per line;
//                         exit 1 when it has no head module or its members are corrupt.

#include <cstdio>
#include <string>

#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/flowchart_file.h"
#include "flowchart/link_routing.h"
#include "flowchart/macro.h"
#include "flowchart/structure_check.h"
#include "plexo_tool/tool.h"
#include "plexo_tool/tool_flowchart.h"

namespace {

int runRelink(int argc, char** argv) {
  if (argc != 2) return usageError("relink");
  auto box = loadDocument(argv[0]);
  if (!box) return 1;
  const int failed = RelinkAll(*box);
  if (!SaveFlowchartFile(*box, argv[1])) return 1;
  if (failed > 0) {
    printError(argText(argv[0]) + ": " + std::to_string(failed) + " lien(s) non routé(s)");
    return 1;
  }
  return 0;
}

int runCheck(int argc, char** argv) {
  if (argc != 1 && argc != 2) return usageError("check");
  auto box = loadDocument(argv[0]);
  if (!box) return 1;
  const int result = Clean(*box, true, {});
  printLine("result=" + std::to_string(result));
  if (argc == 2 && !SaveFlowchartFile(*box, argv[1])) return 1;
  return 0;
}

int runZoom(int argc, char** argv) {
  if (argc != 3) return usageError("zoom");
  const std::string n = argv[1];
  if (n.size() != 1 || n[0] < '0' || n[0] > '4') return usageError("zoom");
  auto box = loadDocument(argv[0]);
  if (!box) return 1;
  if (!SetZoom(*box, static_cast<uint8_t>(n[0] - '0'))) return 1;
  return SaveFlowchartFile(*box, argv[2]) ? 0 : 1;
}

int runMacroCode(int argc, char** argv) {
  if (argc != 2) return usageError("macro-code");
  const std::string id = argText(argv[1]);
  if (id.size() != 1) return usageError("macro-code");
  auto box = loadDocument(argv[0]);
  if (!box) return 1;
  const std::string code = BuildMacroCode(*box, id[0]);
  if (code.empty()) return 1;
  size_t start = 0;
  while (start < code.size()) {
    size_t end = code.find("\r\n", start);
    if (end == std::string::npos) end = code.size();
    printLine(code.substr(start, end - start));
    start = end + 2;
  }
  return 0;
}

const ToolCommand kRelink{"relink", "relink FILE OUT", runRelink};
const ToolCommand kCheck{"check", "check FILE [OUT]", runCheck};
const ToolCommand kZoom{"zoom", "zoom FILE N OUT", runZoom};
const ToolCommand kMacroCode{"macro-code", "macro-code FILE ID", runMacroCode};

}  // namespace
