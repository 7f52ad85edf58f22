/*
 * Keeps the links of a flowchart attached to its modules as those modules change. A module takes
 * its size from the box it belongs to, and BougeLiens rewrites the end points of the links leaving
 * and entering it after a move, calling UpdateSide to choose the side a decision's second output
 * uses. Links are flat x, y value arrays, so the code here works with value indexes: point n sits
 * at 2n and 2n + 1. Position must be set before BougeLiens runs, since the new ends are computed
 * from it.
 */
#include "flowchart/figure.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "flowchart/box.h"

bool TLien::AddPoint(uint16_t x, uint16_t y) {
  if (PointsNumber + 2 > kMaxValues) return false;
  // Head is taken before the count grows, so it indexes the x of the point being added: with 3
  // points stored it becomes 6.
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
  // Only the change into a decision resizes; leaving that type keeps the current size.
  // ModuleHeight 80 at zoom 1 gives (80 + 40) >> 1 = 60.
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
    // Trailing blanks do not widen the module, and this also drops the CR of a CR LF pair.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
      line.pop_back();
    // Without a measuring function each byte counts as 7 pixels: "abc\nde" gives a widest line of
    // 21, so Width 31.
    int32_t w = m.width ? m.width(line) : static_cast<int32_t>(line.size()) * 7;
    widest = std::max(widest, w);
    ++lines;
    // The test comes after the count, so an empty Text still has one line and a final line feed
    // adds an empty one.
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
  // k must be 0 or 1; the array access is not range checked.
  auto& link = Link[static_cast<size_t>(k)];
  if (!link) link = std::make_unique<TLien>();
  return *link;
}

char StructChar(const TFigure& module, int n) {
  if (n < 1 || static_cast<size_t>(n) > module.Structure.size()) return '0';
  return module.Structure[static_cast<size_t>(n - 1)];
}

namespace {

// Ignores an index outside the values in use, which lets callers address points that a short link
// does not have.
void setValue(TLien& link, int index, int64_t value) {
  if (index >= 0 && index < link.PointsNumber) link.Points[static_cast<size_t>(index)] = ClampCoord(value);
}

}  // namespace

void TFigure::UpdateSide() {
  TLien* link = Link[1].get();
  if (Typ != ftDecision || !link || link->PointCount() < 2) return;
  const int32_t a = Left;
  // When the second point lies within the module's width neither branch applies and the previous
  // side is kept.
  if (link->X(1) < a) Gauche = static_cast<uint8_t>(Gauche | kGaucheLeftSide);
  else if (link->X(1) > a + Width) Gauche = static_cast<uint8_t>(Gauche & ~kGaucheLeftSide);
  const int32_t x = (Gauche & kGaucheLeftSide) ? a : a + Width - ((Gauche & kGaucheSwapped) ? 4 : 0);
  setValue(*link, 0, x);
  if (Gauche != LastGauche) {
    LastGauche = Gauche;
    Box().Repaint();
  }
}

bool TFigure::BougeLiens(bool reroute) {
  TOBox& box = Box();
  if (box.LinkSource || !Movable) return false;
  std::array<std::optional<TLien>, 2> before;
  for (size_t k = 0; k < 2; ++k)
    if (Link[k]) before[k] = *Link[k];
  bool changed = false;

  if (TLien* link = Link[0].get(); link && link->PointCount() >= 1) {
    // Compares the old x values, so it must run before value 0 is overwritten below.
    if (reroute && link->PointCount() >= 4 && link->X(0) == link->X(3)) {
      setValue(*link, 4, CenterX());
      setValue(*link, 6, CenterX());
    }
    setValue(*link, 0, CenterX());
    setValue(*link, 1, int64_t{Bottom()} - 2);
    // The second point takes the same x as the first, which keeps the first run vertical.
    setValue(*link, 2, CenterX());
  }
  if (TLien* link = Link[1].get(); link && Typ == ftDecision && link->PointCount() >= 1) {
    UpdateSide();
    setValue(*link, 1, Middle());
    setValue(*link, 3, Middle());
    if (reroute && link->X(0) >= Left && link->X(0) <= Left + Width) {
      const int64_t aside = int64_t{Left} + Width + ((Gauche & kGaucheLeftSide) ? 60 : 20);
      for (int v : {0, 2, 4}) setValue(*link, v, aside);
      for (int v : {6, 8}) setValue(*link, v, CenterX());
    }
  }
  for (size_t k = 0; k < 2; ++k)
    if (Link[k] && before[k] && !(*Link[k] == *before[k])) changed = true;

  // Incoming links end on the top centre; the last run stays vertical.
  std::vector<TFigure*> upstream;
  // Works on a copy of the list, so the loop does not depend on UpStream staying unchanged.
  for (int i = 0; i < UpStream.Count(); ++i) upstream.push_back(Upstream(i));
  for (TFigure* u : upstream) {
    if (box.Pbx().IndexOf(u) < 0) continue;
    for (int j = 0; j < u->OutputCount(); ++j) {
      TLien* link = u->Link[static_cast<size_t>(j)].get();
      if (u->DownStream[static_cast<size_t>(j)] != this || !link || link->PointCount() < 1) continue;
      const TLien old = *link;
      const int last = link->PointsNumber - 2;
      setValue(*link, last, CenterX());
      setValue(*link, last + 1, Top);
      if (link->PointCount() >= 3 && box.LinkEndLift) {
        const int32_t approach = link->Y(link->PointCount() - 2);
        // A last horizontal run within 12 of the top edge is raised by 12, both of its ends
        // together so that it stays level. With Top 200 and approach 195 it moves to 183; for a
        // 4-point link these are values 5 and 3.
        if (approach >= Top - 12 && approach <= Top + 12) {
          setValue(*link, last - 1, int64_t{approach} - 12);
          setValue(*link, last - 3, int64_t{link->Points[static_cast<size_t>(std::max(0, last - 3))]} - 12);
        }
      }
      if (link->PointCount() >= 2) setValue(*link, last - 2, link->X(link->PointCount() - 1));
      if (!(old == *link)) changed = true;
    }
    // In a 3-point link the x just written is that of the second point, the one UpdateSide decides
    // by.
    u->UpdateSide();
  }
  return changed;
}
