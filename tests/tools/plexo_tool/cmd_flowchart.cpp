// Flowchart subcommands of plexo-tool.
//
//   new FILE        writes an empty document in the form that FILE's extension names
//                   (".alt" or ".str": text form; any other: binary form)
//   convert IN OUT  reads IN (either form, by its extension) and writes OUT in the form of
//                   OUT's extension
//   dump FILE       prints the document, one line for the layout, then one per module:
//
//   layout background=B fullarrowhead=F arrowheadsize=A moduleheight=H modulewidth=W zoom=Z grid=G modules=N
//   module I number=N type=T kind=K look=L side=S pos=X,Y out0=D:P out1=D:P up=U title=TEXT
//
// All numbers are decimal. I is the module's place in the document (component order) and
// every reference uses it. S is the Gauche byte. In outK, D is the index of the module that
// output K enters or "-", and P the number of points of its link or "-" without a link. U
// lists the upstream modules' indexes separated by "," or is "-" when empty. TEXT is the
// title as stored with each CR LF written "£" (the rest of the line, possibly empty).
//
// A file that cannot be read prints its reason ("[kind 3] ..." on standard error) and
// exits 1; a missing input prints "plexo-tool: FILE: fichier introuvable" and exits 1.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_file.h"
#include "platform/message_service.h"
#include "plexo_tool/tool.h"
#include "plexo_tool/tool_flowchart.h"

namespace {

std::string ref(const TOBox& box, const TFigure* module) {
  return module ? std::to_string(box.Pbx().IndexOf(module)) : "-";
}

int runNew(int argc, char** argv) {
  if (argc != 1) return usageError("new");
  auto box = newDocument();
  return SaveFlowchartFile(*box, argv[0]) ? 0 : 1;
}

int runConvert(int argc, char** argv) {
  if (argc != 2) return usageError("convert");
  if (sameFile(argv[0], argv[1])) return 1;
  auto box = loadDocument(argv[0]);
  if (!box) return 1;
  return SaveFlowchartFile(*box, argv[1]) ? 0 : 1;
}

int runDump(int argc, char** argv) {
  if (argc != 1) return usageError("dump");
  auto box = loadDocument(argv[0]);
  if (!box) return 1;
  const TOBox& b = *box;
  printLine("layout background=" + std::to_string(b.Background) +
            " fullarrowhead=" + std::to_string(b.FullArrowHead ? 1 : 0) +
            " arrowheadsize=" + std::to_string(b.ArrowHeadSize) +
            " moduleheight=" + std::to_string(b.ModuleHeight) +
            " modulewidth=" + std::to_string(b.ModuleWidth) + " zoom=" + std::to_string(b.Zoom) +
            " grid=" + std::to_string(b.Grid) + " modules=" + std::to_string(b.ModuleCount()));
  for (int i = 0; i < b.ModuleCount(); ++i) {
    const TFigure& m = *b.Module(i);
    std::string line = "module " + std::to_string(i) + " number=" + std::to_string(m.Number) +
                       " type=" + std::to_string(m.Typ) + " kind=" + std::to_string(m.Kind) +
                       " look=" + std::to_string(m.Look) + " side=" + std::to_string(m.Gauche) +
                       " pos=" + std::to_string(m.Left) + "," + std::to_string(m.Top);
    for (size_t k = 0; k < 2; ++k)
      line += " out" + std::to_string(k) + "=" + ref(b, m.DownStream[k]) + ":" +
              (m.Link[k] ? std::to_string(m.Link[k]->PointCount()) : "-");
    std::string up;
    for (int u = 0; u < m.UpStream.Count(); ++u) up += (u ? "," : "") + ref(b, m.Upstream(u));
    line += " up=" + (up.empty() ? std::string("-") : up);
    line += " title=" + EncodeLineBreaks(m.Title);
    printLine(line);
  }
  return 0;
}

const ToolCommand kNew{"new", "new FILE", runNew};
const ToolCommand kConvert{"convert", "convert IN OUT", runConvert};
const ToolCommand kDump{"dump", "dump FILE", runDump};

}  // namespace
