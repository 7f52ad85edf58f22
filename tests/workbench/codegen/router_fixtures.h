#pragma once

// Shared helpers of the router tests: fixture paths, documents and routing contexts.

#include <filesystem>
#include <memory>
#include <string>

#include "codegen/router.h"
#include "flowchart/box.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"

inline std::string routerData(const std::string& name) {
  return std::string(PLEXO_TEST_SOURCE_DIR) + "/tests/data/router/" + name;
}

inline std::unique_ptr<TOBox> routerBox() { return std::make_unique<TOBox>(TPrinterPage{4950, 7000}); }

// A routing context for box with the test toolchain ini (routing options at their defaults).
inline TRouteContext routerContext(TOBox& box, const IniFile& ini, const std::string& name) {
  TRouteContext c;
  c.box = &box;
  c.toolchain = &ini;
  c.dataRoot = toStoredPath(routerData("")) ;
  c.pageFolder = toStoredPath(routerData("flowcharts/"));
  c.documentName = name;
  c.pageCaption = name;
  return c;
}

// A module of type at a place of the page, shown.
inline TFigure* routerModule(TOBox& box, uint8_t type, const std::string& title, const std::string& text,
                             int col, int row) {
  TFigure* m = box.Pbx().AddFigure();
  m->Width = box.ModuleWidth >> box.Zoom;
  m->Height = box.ModuleHeight >> box.Zoom;
  m->SetTyp(type);
  m->Title = title;
  m->Text = text;
  m->Left = 100 + 160 * col;
  m->Top = 40 + 100 * row;
  m->Visible = true;
  return m;
}
