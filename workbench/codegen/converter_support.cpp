#include "codegen/converter_support.h"

#include <algorithm>

#include "codegen/toolchain.h"
#include "flowchart/box.h"
#include "flowchart/undo.h"

namespace {

// True when the segment (x1, y1)-(x2, y2) of a link (vertical or horizontal) meets the
// rectangle [left, right) x [top, bottom).
bool segmentMeets(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t left, int32_t top,
                  int32_t right, int32_t bottom) {
  const int32_t lx = std::min(x1, x2), hx = std::max(x1, x2);
  const int32_t ly = std::min(y1, y2), hy = std::max(y1, y2);
  return lx < right && hx >= left && ly < bottom && hy >= top;
}

}  // namespace

bool CoversLink(const TOBox& box, const TFigure& module) {
  const int32_t left = module.Left, top = module.Top;
  const int32_t right = left + module.Width, bottom = top + module.Height;
  for (const auto& m : box.Pbx().Components()) {
    if (m.get() == &module) continue;
    for (const auto& link : m->Link) {
      if (!link) continue;
      for (int p = 1; p < link->PointCount(); ++p)
        if (segmentMeets(link->X(p - 1), link->Y(p - 1), link->X(p), link->Y(p), left, top, right, bottom))
          return true;
    }
  }
  return false;
}

void PlaceConvertedModule(TOBox& box, TFigure& module, int32_t x, int32_t y) {
  module.Left = std::max<int32_t>(0, (x - module.Width / 2) & ~7);
  module.Top = std::max<int32_t>(0, (y - module.Height / 2) & ~7);
  for (int i = 0; i < 4 && CoversLink(box, module); ++i) module.Top += module.Height;
  module.Visible = true;
  module.ModuleColor = DrawColor;
  box.CurrentModule = &module;
  box.Pbx().LastModule = &module;
  box.InsertPoint = {ClampCoord(module.CenterX()), ClampCoord(module.Bottom() + (100 >> box.Zoom))};
  box.DroppedModule = nullptr;
  box.Pbx().Modified = true;
}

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
  if (to.ModuleCount() > 0) PushUndo(to);
  to.Clear(false, true);
  to.ReadStream(stream, false);
  to.ErrorMarks = false;
  to.Pbx().Modified = true;
  to.Repaint();
}
