#include "flowchart/figure.h"

#include <algorithm>

#include "flowchart/box.h"

bool TLien::AddPoint(uint16_t x, uint16_t y) {
  if (PointsNumber + 2 > kMaxValues) return false;
  Head = PointsNumber;
  Points[PointsNumber] = x;
  Points[PointsNumber + 1u] = y;
  PointsNumber = static_cast<uint8_t>(PointsNumber + 2);
  return true;
}

void TLien::Reset() {
  Points.fill(0);
  PointsNumber = 0;
  Head = 0;
}

TFigure::TFigure(TOBox& box) : box_(&box) {
  Width = box.ModuleWidth >> box.Zoom;
  Height = box.ModuleHeight >> box.Zoom;
  Movable = !box.ViewOnly;
  PenColor = DrawColor;
  BrushColor = BackColor;
  ModuleColor = DrawColor;
}

TFigure::~TFigure() = default;

void TFigure::SetTyp(uint8_t typ) {
  if (typ != Typ && typ == ftDecision) {
    const TOBox& box = Box();
    Width = box.ModuleWidth >> box.Zoom;
    Height = (box.ModuleHeight + box.ModuleHeight / 2) >> box.Zoom;
  }
  Typ = typ;
  Box().Repaint();
}

void TFigure::SetHW() {
  if (Typ != ftComment && Typ != ftAnnotation) return;
  const TTextMetrics& m = Box().Metrics;
  int32_t widest = 0;
  int32_t lines = 0;
  size_t start = 0;
  while (true) {
    size_t end = Text.find('\n', start);
    std::string line = Text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
      line.pop_back();
    int32_t w = m.width ? m.width(line) : static_cast<int32_t>(line.size()) * 7;
    widest = std::max(widest, w);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  Width = widest + 10;
  Height = lines * m.lineHeight + 8;
}

void TFigure::AddUpstream(TFigure* module) { UpStream.Add(module, true); }

int TFigure::OutputCount() const {
  return Typ == ftDecision ? 2 : 1;
}

bool TFigure::IsSelected() const { return ModuleColor == SelectColor; }

TLien& TFigure::EnsureLink(int k) {
  auto& link = Link[static_cast<size_t>(k)];
  if (!link) link = std::make_unique<TLien>();
  return *link;
}

char StructChar(const TFigure& module, int n) {
  if (n < 1 || static_cast<size_t>(n) > module.Structure.size()) return '0';
  return module.Structure[static_cast<size_t>(n - 1)];
}
