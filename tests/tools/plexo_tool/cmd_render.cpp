// Picture export of plexo-tool.
//
//   render FILE OUT.png [--zoom N] [--select all]
//                         draws the flowchart as the picture export does (links, then
//                         modules, no grid) into OUT.png, the area being the extent of the
//                         selected modules or of every module with its links; prints
//                         "area=LEFT TOP RIGHT BOTTOM" (page coordinates of the picture's
//                         corners). --zoom sets the zoom first; --select all selects every
//                         module first. Runs without a display.

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <string>

#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/paint/flowchart_painter.h"
#include "plexo_tool/tool.h"
#include "plexo_tool/tool_flowchart.h"

namespace {

int runRender(int argc, char** argv) {
  if (argc < 2) return usageError("render");
  int zoom = -1;
  bool selectAll = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--zoom") == 0 && i + 1 < argc) {
      const std::string n = argv[++i];
      if (n.size() != 1 || n[0] < '0' || n[0] > '4') return usageError("render");
      zoom = n[0] - '0';
    } else if (std::strcmp(argv[i], "--select") == 0 && i + 1 < argc && std::strcmp(argv[i + 1], "all") == 0) {
      selectAll = true;
      ++i;
    } else {
      return usageError("render");
    }
  }
  // Fonts need a GUI application; the offscreen platform needs no display.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int appArgc = 1;
  char appName[] = "plexo-tool";
  char* appArgv[] = {appName, nullptr};
  QGuiApplication app(appArgc, appArgv);

  auto box = loadDocument(argv[0]);
  if (!box) return 1;
  InstallFlowchartMetrics(*box);
  if (zoom >= 0 && !SetZoom(*box, static_cast<uint8_t>(zoom))) return 1;
  if (selectAll) box->SetAllColor(SelectColor);
  const TExtent area = ExportArea(*box);
  const QImage image = ExportImage(*box, area);
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    printError(argText(argv[1]) + ": écriture impossible");
    return 1;
  }
  printLine("area=" + std::to_string(area.Left) + " " + std::to_string(area.Top) + " " +
            std::to_string(area.Right) + " " + std::to_string(area.Bottom));
  return 0;
}

const ToolCommand kRender{"render", "render FILE OUT.png [--zoom N] [--select all]", runRender};

}  // namespace
