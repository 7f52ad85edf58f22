// Declarations held by the start modules of a flowchart:
//   decls FILE SCOPE [LANG]
// SCOPE G, L or P: the declaration text of that kind in the main start module (parameter
// lists continued on a new line after 30 characters); list: the globals and locals of
// every main program and sub-program, described; all: the described globals of every
// start module, one name per line; defines: the names of the main start module's
// "#define" lines. LANG is b, c (default) or p. Each line of the text prints on its own
// line (a "£" continuation mark stays as it is). Exit 1 when there is no main start
// module for G, L or P.

#include <cstdio>
#include <cstring>
#include <string>

#include "flowchart/box.h"
#include "flowchart/start_declarations.h"
#include "plexo_tool/tool.h"
#include "plexo_tool/tool_flowchart.h"

namespace {

void printText(const std::string& text) {
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      printLine(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) printLine(line);
}

int runDecls(int argc, char** argv) {
  if (argc < 2 || argc > 3) return usageError("decls");
  char lang = 'c';
  if (argc == 3) {
    const char* l = argv[2];
    if (std::strlen(l) != 1 || !std::strchr("bcp", l[0])) return usageError("decls");
    lang = l[0];
  }
  const TDeclLanguage language{lang, std::string(lang == 'b' ? "''" : "//"), true};
  const std::string scope = argv[1];
  const bool kindScope = scope == "G" || scope == "L" || scope == "P";
  if (!kindScope && scope != "list" && scope != "all" && scope != "defines")
    return usageError("decls");
  auto box = loadDocument(argv[0]);
  if (!box) return 1;
  if (kindScope) {
    const TFigure* start = MainStartModule(*box);
    if (!start) {
      std::fprintf(stderr, "plexo-tool: %s: aucun programme principal\n", argv[0]);
      return 1;
    }
    printText(GetDeclLines(*start, scope[0], "  ", language));
  } else if (scope == "list") {
    printText(ListVariables(*box, false, language));
  } else if (scope == "all") {
    printText(AllDeclarations(*box, language));
  } else {
    printText(DefineNames(*box));
  }
  return 0;
}

const ToolCommand kDecls{"decls", "decls FILE SCOPE (G, L, P, list, all, defines) [LANG]", runDecls};

}  // namespace
