#pragma once

// Shared helpers of the flowchart tests: documents made without the printer warning,
// fixture paths and the stream of a document.

#include <cstdlib>
#include <memory>
#include <string>

#include "flowchart/box.h"
#include "platform/message_service.h"

inline std::string flowchartFixture(const std::string& name) {
  std::string root;
  if (const char* env = std::getenv("PLEXO_SOURCE_DIR")) {
    root = env;
  } else {
    // CTest may not pass the variable: this header lies in <source>/tests/workbench/flowchart.
    root = __FILE__;
    root = root.substr(0, root.rfind("/tests/workbench/flowchart/"));
  }
  return root + "/tests/data/flowchart/" + name;
}

// A document with an A4 printer page, so that creating it shows nothing.
inline std::unique_ptr<TOBox> makeBox() { return std::make_unique<TOBox>(TPrinterPage{4950, 7000}); }

inline std::string streamOf(TOBox& box, bool partial = false) {
  std::string s;
  box.WriteStream(s, partial);
  return s;
}

// A module of the given type, shown, at a page position.
inline TFigure* addModule(TOBox& box, uint8_t type, const std::string& title, int32_t left, int32_t top) {
  TFigure* m = box.Pbx().AddFigure();
  m->SetTyp(type);
  m->Title = title;
  m->Left = left;
  m->Top = top;
  m->Visible = true;
  return m;
}
