/*
 * Finds, joins, straightens and re-routes links, which are flat lists of x and y values owned by
 * their source module, beside its DownStream pointers. New paths come from TOBox::RouteLink. The
 * functions share state through TOBox: FindLinkAt leaves the hit that StraightenLink works on, and
 * LinkSource with LinkOutput describes the hand-drawn link that FinishLink or CancelLink ends.
 * Arrow heads are placed by probing the drawn links around each point. RelinkAll does not repaint,
 * nor does AutoLink outside re-link mode, so their callers see to it.
 */
#include "flowchart/link_routing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "flowchart/box.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"

namespace {

// Tests the bounding box first, then compares cross products, which also handles slanted segments
// without a division. The products are 64-bit because two coordinate differences multiplied can
// exceed 32 bits. End points count as on the segment.
bool onSegment(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x < std::min(x1, x2) || x > std::max(x1, x2) || y < std::min(y1, y2) || y > std::max(y1, y2))
    return false;
  return int64_t{x - x1} * (y2 - y1) == int64_t{y - y1} * (x2 - x1);
}

}  // namespace

bool FindLinkAt(TOBox& box, TPagePoint pixel, bool anySegment) {
  box.HitCount = 0;
  const int32_t px = pixel.x + (box.BoldLines ? 1 : 0);
  const int32_t py = pixel.y + (box.BoldLines ? 1 : 0);
  for (const auto& m : box.Pbx().Components()) {
    for (int k = 0; k < 2; ++k) {
      const TLien* link = m->Link[static_cast<size_t>(k)].get();
      if (!link) continue;
      const int segments = link->PointCount() - 1;
      for (int i = 0; i < segments; ++i) {
        // With three segments only the middle one is considered; a link of one or two segments is
        // then never hit.
        if (!anySegment && (i == 0 || i == segments - 1)) continue;
        const int32_t x1 = link->X(i), y1 = link->Y(i), x2 = link->X(i + 1), y2 = link->Y(i + 1);
        // The BoldLines shift applies only across the line; the range test along it uses the
        // unshifted pixel. Being strict, it leaves out end points, so a corner belongs to neither
        // of its two segments.
        bool vertical = x1 == x2 && px == x1 && pixel.y > std::min(y1, y2) && pixel.y < std::max(y1, y2);
        bool horizontal =
            !vertical && y1 == y2 && py == y1 && pixel.x > std::min(x1, x2) && pixel.x < std::max(x1, x2);
        if (!vertical && !horizontal) continue;
        if (box.HitCount == 0) {
          box.HitModule = m.get();
          box.HitOutput = static_cast<uint8_t>(k);
          box.HitPoint = static_cast<uint8_t>(2 * i);
          box.HitVertical = vertical ? 1 : 0;
          box.HitPixel = pixel;
        }
        if (box.HitCount < 255) ++box.HitCount;
      }
    }
  }
  return box.HitCount > 0;
}

bool OnMarkColourLink(const TOBox& box, int32_t x, int32_t y) {
  // The distance shrinks with the zoom: a head size of 12 gives 12 at zoom 0 and 6 at zoom 1.
  const int32_t touch = box.ArrowHeadSize >> box.Zoom;
  auto valid = [](int32_t v) { return v >= 5 && v <= 45535; };
  for (const auto& m : box.Pbx().Components()) {
    if (m->Typ == ftAnnotation || m->Typ == ftComment || m.get() == box.LinkSource) continue;
    for (size_t k = 0; k < 2; ++k) {
      const TLien* link = m->Link[k].get();
      if (!link || link->PointCount() < 2 || (box.BrokenMacro && !m->DownStream[k])) continue;
      const int last = link->PointCount() - 1;
      if (std::abs(link->Y(last) - link->Y(0)) < touch && std::abs(link->X(last) - link->X(0)) < m->Width / 2)
        continue;  // the two modules touch: the link is not drawn
      for (int i = 0; i < last; ++i) {
        // A bad coordinate ends the search of this link only; its earlier segments have been
        // tested already and the other links still follow.
        if (!valid(link->X(i)) || !valid(link->Y(i)) || !valid(link->X(i + 1)) || !valid(link->Y(i + 1))) break;
        if (onSegment(x, y, link->X(i), link->Y(i), link->X(i + 1), link->Y(i + 1))) return true;
      }
    }
  }
  return false;
}

bool FindArrowHeadPoint(TOBox& box, TFigure& source, int output) {
  if (box.ViewOnly || output < 0 || output > 1) return false;
  TLien* link = source.Link[static_cast<size_t>(output)].get();
  if (!link) return false;
  // The probe distance halves with each zoom step: 16 at zoom 0, 8 at zoom 1, 4 at zoom 2.
  const int32_t d = 16 >> box.Zoom;
  for (int i = 0; i < link->PointCount(); ++i) {
    const int32_t x = link->X(i), y = link->Y(i);
    // Each probe adds 1 when it hits a drawn link, the link's own segments included. A plain line
    // or corner gives 2 and a full crossing 4, so only 3 means a junction.
    int found = OnMarkColourLink(box, x - d, y) + OnMarkColourLink(box, x + d, y) +
                OnMarkColourLink(box, x, y - d) + OnMarkColourLink(box, x, y + d);
    if (found == 3) {
      link->Head = static_cast<uint8_t>(2 * i);
      return true;
    }
  }
  return false;
}

void SpreadArrowHeads(TOBox& box) {
  PushUndo(box);
  for (const auto& m : box.Pbx().Components())
    for (int k = 0; k < 2; ++k)
      if (TFigure* target = m->DownStream[static_cast<size_t>(k)];
          target && m->Link[static_cast<size_t>(k)] && target->Left != m->Left)
        FindArrowHeadPoint(box, *m, k);
  box.Repaint();
}

void AutoLink(TOBox& box, bool markBroken, bool relink) {
  TFigure* current = box.CurrentModule;
  if (!current || current->Typ == ftStart || current->Typ == ftComment || current->Typ == ftAnnotation)
    return;
  const char currentId = StructChar(*current, 1);
  bool laneSet = false;
  int32_t lane = 0;
  const int32_t cx = current->CenterX(), top = current->Top;
  // Routing adds no module, so the component list is stable during the walk.
  std::vector<TFigure*> modules;
  for (const auto& m : box.Pbx().Components()) modules.push_back(m.get());
  for (TFigure* m : modules) {
    if (m->Typ == ftEnd || m->Typ == ftComment || m->Typ == ftAnnotation) continue;
    for (int i = 0; i < m->OutputCount(); ++i) {
      const auto k = static_cast<size_t>(i);
      // Connected outputs are left alone in both modes.
      if (m->DownStream[k]) continue;
      if (relink) {
        if (StructChar(*m, 1) == currentId) continue;
        if (!laneSet) {
          // The lane is computed once, from the first module routed, and shared by all later links
          // so that they run along one line. With Left 100 and 300 and a current width of 80 it is
          // 200 + 40 = 240.
          lane = (m->Left + current->Left) / 2 + current->Width / 2;
          laneSet = true;
        }
        m->Link[k].reset();
        box.RouteLink(m, current, static_cast<uint8_t>(i), true, lane, true);
      } else if (const TLien* link = m->Link[k].get(); link && link->PointCount() > 0) {
        const int32_t ex = link->X(link->PointCount() - 1), ey = link->Y(link->PointCount() - 1);
        // The accepted window reaches 30 to each side of the top centre, 30 above it and 20 below.
        // For a centre of 200 and a top of 100, the end must lie within x 170 to 230 and y 70 to
        // 120.
        if (ex < cx - 30 || ex > cx + 30 || ey < top - 30 || ey > top + 20) continue;
        m->DownStream[k] = current;
        current->AddUpstream(m);
        if (box.OnFlashLink) box.OnFlashLink(*m, i, 5);
        if (markBroken) box.BrokenMacro = StructChar(*m, 1);
      }
    }
  }
  box.BrokenMacro = 0;
  if (relink) SpreadArrowHeads(box);
}

void FinishLink(TOBox& box, TFigure* target) {
  TFigure* source = box.LinkSource;
  if (!source || !target || box.LinkOutput > 1) return;
  const auto k = static_cast<size_t>(box.LinkOutput);
  source->DownStream[k] = target;
  target->AddUpstream(source);
  source->PenColor = DrawColor;
  TLien& link = source->EnsureLink(box.LinkOutput);
  const uint16_t ex = ClampCoord(target->CenterX()), ey = ClampCoord(int64_t{target->Top} - 1);
  // When the link takes no more points, its last point is moved instead, so that it still ends on
  // the target.
  if (!link.AddPoint(ex, ey)) {
    link.Points[static_cast<size_t>(link.PointsNumber - 2)] = ex;
    link.Points[static_cast<size_t>(link.PointsNumber - 1)] = ey;
  }
  // Moves the head back one point, that is two values, for each other upstream module of the
  // target. With three upstream modules, a head at 10 goes to 6; it stops at 0.
  const int back = 2 * std::max(0, target->UpStream.Count() - 1);
  link.Head = static_cast<uint8_t>(std::max(0, link.Head - back));
  // PointsNumber counts values, so 4 means two points. The straight line becomes an elbow 5 above
  // its end: (100,50) to (300,200) turns into (100,50), (100,195), (300,195), (300,200). Head 6 is
  // the x of the fourth point. The old values are read before Reset.
  if (link.PointsNumber == 4) {
    const uint16_t x0 = link.X(0), y0 = link.Y(0), x1 = link.X(1), y1 = link.Y(1);
    link.Reset();
    link.AddPoint(x0, y0);
    link.AddPoint(x0, ClampCoord(int64_t{y1} - 5));
    link.AddPoint(x1, ClampCoord(int64_t{y1} - 5));
    link.AddPoint(x1, y1);
    link.Head = 6;
  } else if (link.PointsNumber >= 4) {
    // Gives the last point but one the x of the last, so that the link enters the module
    // vertically.
    link.Points[static_cast<size_t>(link.PointsNumber - 4)] = link.X(link.PointCount() - 1);
  }
  // Cleared before the check or repaint, since OnMarkColourLink leaves out the links of
  // LinkSource.
  box.LinkSource = nullptr;
  if (box.CheckAfterLink) Clean(box, false, {});
  else box.Repaint();
}

void CancelLink(TOBox& box) {
  if (TFigure* source = box.LinkSource) {
    box.CurrentModule = source;
    source->PenColor = DrawColor;
    box.LinkSource = nullptr;
    DeleteLink(source, box.LinkOutput);
  }
  box.Repaint();
}

void StraightenLink(TOBox& box) {
  TFigure* m = box.HitModule;
  // The hit may be older than the last change, so the module is looked up in the document before
  // it is used.
  if (!m || box.HitOutput > 1 || box.Pbx().IndexOf(m) < 0) return;
  TLien* link = m->Link[box.HitOutput].get();
  if (!link || link->PointsNumber < 7) return;
  // Index v - 2 is the same axis of the previous point. Each value is compared with the one
  // already aligned: x values 100, 115, 118 all become 100, while in 100, 115, 130 the last stays,
  // being 30 away.
  for (size_t v = 2; v < link->PointsNumber; ++v)
    if (std::abs(int32_t{link->Points[v]} - link->Points[v - 2]) < 20) link->Points[v] = link->Points[v - 2];
  box.Repaint();
}

void ChangeOutput(TOBox& box, int mode) {
  TFigure* m = box.CurrentModule;
  if (!m || m->Typ != ftDecision || mode < 0 || mode > 2) return;
  PushUndo(box);
  if (mode == 0 || mode == 1) m->Gauche = static_cast<uint8_t>(m->Gauche ^ kGaucheSwapped);
  if (mode == 0 || mode == 2) {
    // Both targets are kept aside first, because both links are deleted before either is routed
    // again from the opposite output.
    TFigure* former0 = m->DownStream[0];
    TFigure* former1 = m->DownStream[1];
    DeleteLink(m, 0);
    DeleteLink(m, 1);
    if (former0) box.RouteLink(m, former0, 1, true);
    if (former1) box.RouteLink(m, former1, 0, true);
  }
  box.Repaint();
}

void StickUnder(TOBox& box, TFigure* module, TFigure* upper) {
  if (!module || !upper || module == upper) return;
  PushUndo(box);
  // The modules overlap by 3: an upper module at 100 with height 40 puts this one at 137.
  module->Top = upper->Top + upper->Height - 3;
  module->Left = upper->Left;
  if (!upper->Link[0]) box.RouteLink(upper, module, 0, true);
  box.Repaint();
}

int RelinkAll(TOBox& box) {
  int failed = 0;
  std::vector<TFigure*> modules;
  for (const auto& m : box.Pbx().Components()) modules.push_back(m.get());
  // All the old paths are dropped before the first new one is routed, so none of them remains
  // beside the new ones.
  for (TFigure* m : modules) {
    if (m->Typ == ftComment || m->Typ == ftAnnotation) continue;
    for (int k = 0; k < 2; ++k)
      if (m->DownStream[static_cast<size_t>(k)]) m->Link[static_cast<size_t>(k)].reset();
  }
  // Routing runs with LeftLoopLane off; the document's own setting is put back at the end, so no
  // return may be added in between.
  const bool leftLane = box.LeftLoopLane;
  box.LeftLoopLane = false;
  for (TFigure* m : modules) {
    if (m->Typ == ftComment || m->Typ == ftAnnotation) continue;
    for (int k = 0; k < m->OutputCount(); ++k) {
      TFigure* target = m->DownStream[static_cast<size_t>(k)];
      if (target && !box.RouteLink(m, target, static_cast<uint8_t>(k))) {
        m->Link[static_cast<size_t>(k)].reset();
        ++failed;
      }
    }
  }
  box.LeftLoopLane = leftLane;
  return failed;
}
