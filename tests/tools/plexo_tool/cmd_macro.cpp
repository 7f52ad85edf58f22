// Macrostructures and dedicated modules:
//   structure-code FILE --id X [--routing]
//       reads the structure file FILE (".str" or ".stp"; its base name begins with the
//       structure's kind character), inserts it into an empty document with the macro id X
//       and prints the code of the macrostructure: as the macrostructure window shows it, or with --routing as
//       the router writes it (member markers as "// " comments). Exit 1 when the file
//       cannot be read.
//   ded-check FILE
//       reads the bank of dedicated modules FILE and prints its tree: the bank's name, then
//       "groupe TITLE" and, for each module, "  module PICTURE HEADER" followed by its code
//       lines ("    | LINE"); then the declared sub-programs ("sous-programme LINE NAME").
//       The first error is printed as the last line and the exit status is 1; so is every
//       sub-program call that no module declares ("Le sous programme "NAME" appelé ligne N
//       n'a pas été trouvé.."). Exit 0 when the bank is sound.

#include <cstring>
#include <filesystem>
#include <string>

#include "codegen/dedicated_modules.h"
#include "codegen/macro_insert.h"
#include "codegen/macro_route.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/module_markers.h"
#include "platform/codec.h"
#include "plexo_tool/tool.h"
#include "plexo_tool/tool_flowchart.h"

namespace {

void printText(const std::string& text) {
  for (const std::string& line : TextToLines(text)) printLine(line);
}

int runMacroCode(int argc, char** argv) {
  const char* file = nullptr;
  char id = 0;
  bool routing = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--id") == 0 && i + 1 < argc && std::strlen(argv[i + 1]) == 1) {
      id = argv[++i][0];
    } else if (std::strcmp(argv[i], "--routing") == 0) {
      routing = true;
    } else if (!file && argv[i][0] != '-') {
      file = argv[i];
    } else {
      return usageError("structure-code");
    }
  }
  const bool validId = (id >= 'A' && id <= 'Z') || (id >= 'a' && id <= 'z') || (id >= '0' && id <= '9');
  if (!file || !validId) return usageError("structure-code");
  const std::string base = utf8ToCp1252(std::filesystem::path(file).filename().string());
  auto box = newDocument();
  const bool sub = base.size() > 4 && cp1252Lower(base.substr(base.size() - 4)) == ".stp";
  if (base.empty() || !LoadStructureFile(*box, file, UpperChar(base[0]), id, sub ? "SousProg" : "")) {
    printError(base + ": structure illisible");
    return 1;
  }
  // Inserted into a document as the macrostructure window inserts it.
  auto document = newDocument();
  if (!ImplantStructure(*document, *box, id, 20, 20)) {
    printError(base + ": la structure n'a pas de module de tête");
    return 1;
  }
  if (!routing) {
    printText(ShownMacroCode(*document, id));
    return 0;
  }
  NumberModules(*document);
  printText(RouteMacro(*document, id));
  return 0;
}

int runDedCheck(int argc, char** argv) {
  if (argc != 1) return usageError("ded-check");
  std::vector<std::string> lines;
  std::string error;
  if (!ReadDedFile(argv[0], lines, error)) {
    printError(FlattenLines(error, " "));
    return 1;
  }
  TDedTree tree;
  tree.rootText = utf8ToCp1252(std::filesystem::path(argv[0]).stem().string());
  ConstruitTV(tree, lines, true);
  printLine(tree.rootText);
  for (const TDedGroup& g : tree.groups) {
    printLine("groupe " + g.title);
    for (const TDedModule& m : g.modules) {
      printLine("  module " + std::to_string(m.picture) + " " + m.header);
      for (const std::string& c : m.code) printLine("    | " + c);
    }
  }
  for (const std::string& s : tree.subPrograms) {
    const size_t tab = s.find('\t');
    printLine("sous-programme " + s.substr(0, tab) + " " + s.substr(tab + 1));
  }
  if (tree.errorLine >= 0) {
    printLine(FlattenLines(tree.error, " "));
    return 1;
  }
  int rc = 0;
  for (const TDedCall& call : DedMissingCalls(tree)) {
    printLine("Le sous programme \"" + call.name + "\" appelé ligne " + std::to_string(call.line) +
              " n'a pas été trouvé..");
    rc = 1;
  }
  return rc;
}

const ToolCommand kStructureCode{"structure-code", "structure-code FILE --id X [--routing]", runMacroCode};
const ToolCommand kDedCheck{"ded-check", "ded-check FILE", runDedCheck};

}  // namespace
