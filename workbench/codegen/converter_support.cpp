/*
 * Carries converter results into a target document and switches the global language letter for one
 * scope. ReplaceDocument goes through a serialized stream, which is written before the target is
 * touched.
 */
#include "codegen/converter_support.h"

#include <algorithm>

#include "codegen/toolchain.h"
#include "flowchart/box.h"
#include "flowchart/placement.h"
#include "flowchart/undo.h"

void PlaceConvertedModule(TOBox& box, TFigure& module, int32_t x, int32_t y) {
  box.DroppedModule = &module;
  PlaceFigure(box, false, std::nullopt, TPagePoint{ClampCoord(x), ClampCoord(y)});
}

// The initializer saves the old letter before the body overwrites it, so nested scopes unwind
// correctly.
ScopedLanguage::ScopedLanguage(char lang) : previous_(LangChar) { LangChar = lang; }
ScopedLanguage::~ScopedLanguage() { LangChar = previous_; }

void CopyLayout(TOBox& to, const TOBox& from) {
  to.Zoom = from.Zoom;
  to.ModuleWidth = from.ModuleWidth;
  to.ModuleHeight = from.ModuleHeight;
  to.ArrowHeadSize = from.ArrowHeadSize;
  to.FullArrowHead = from.FullArrowHead;
  to.Background = from.Background;
  to.Grid = from.Grid;
  to.PageWidth = from.PageWidth;
  to.PageHeight = from.PageHeight;
}

void ReplaceDocument(TOBox& to, TOBox& from) {
  std::string stream;
  from.WriteStream(stream, false);
  // The snapshot has to precede Clear, or undo would record an already emptied document.
  if (to.ModuleCount() > 0) PushUndo(to);
  to.Clear(false, true);
  to.ReadStream(stream, false);
  to.ErrorMarks = false;
  to.Pbx().Modified = true;
  to.Repaint();
}
