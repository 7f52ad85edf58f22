/*
 * Computes what a flowchart looks like and what lies under a page point, without changing the box
 * or its modules. For a module, the pen width determines the drawn size, from which title
 * positions and hover marks follow; outlines and marks are relative to the module's origin, while
 * hit tests take page coordinates. For links, LinkHidden and DrawnLinkPoints decide what is
 * visible, and forEachDrawnLink applies both so that SegmentsNear and CoversLink see the same set
 * of links. Sizes given in fixed units are shifted right by the zoom, so each zoom step halves
 * them.
 */
#include "flowchart/figure_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "flowchart/box.h"

namespace {

bool monochrome(const TOBox& box) { return (box.Background & 1) != 0; }

// The file name part of a stored path ("\" or "/" separators).
bool namesFile(const std::string& path) {
  // A path ending in a separator names no file: "dir/" gives false, "dir/a" and "a" give true.
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? !path.empty() : slash + 1 < path.size();
}

bool validValue(uint16_t v) { return v >= 5 && v <= 45535; }

// Segment (a, b) against a rectangle (right and bottom included).
bool segmentMeetsRect(TGeoPoint a, TGeoPoint b, const TGeoRect& r) {
  // Quick rejection when the bounding boxes are apart. It is also what limits the test to the
  // segment, since the corner test below treats the line as endless.
  if (std::max(a.x, b.x) < r.left || std::min(a.x, b.x) > r.right || std::max(a.y, b.y) < r.top ||
      std::min(a.y, b.y) > r.bottom)
    return false;
  // The segment's line must separate the rectangle's corners or touch one of them.
  auto side = [&](int32_t x, int32_t y) {
    // The sign of the cross product tells on which side of the line a corner lies, 0 meaning on
    // it. The products are formed in 64 bits because two page-sized differences multiplied can
    // exceed 32.
    const int64_t c = int64_t{b.x - a.x} * (y - a.y) - int64_t{b.y - a.y} * (x - a.x);
    return (c > 0) - (c < 0);
  };
  const int s1 = side(r.left, r.top), s2 = side(r.right, r.top), s3 = side(r.left, r.bottom),
            s4 = side(r.right, r.bottom);
  // Corners all strictly on one side mean no contact. For (0,0)-(10,10) and the rectangle 6,0,9,2
  // the bounding boxes overlap, but the four products are -60, -90, -40 and -70, so the result is
  // false.
  return !((s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) || (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0));
}

}  // namespace

int32_t ModulePenWidth(const TOBox& box, const TFigure& module) {
  if (box.Zoom < 2) return 3;
  if (box.BoldLines) return 2;
  if (box.Pbx().LastModule == &module) return 2;
  const char id = box.Macro.HighlightedMacro;
  // Both '0' and a zero character mean that no macrostructure is highlighted. A Structure shorter
  // than three characters never matches, which also keeps the read of its first character within
  // the string.
  if (id != '0' && id != 0 && module.Structure.size() >= 3 && module.Structure[0] == id) return 2;
  return 1;
}

int32_t DrawnWidth(const TOBox& box, const TFigure& module) {
  // A module 100 wide with a pen of 3 is drawn 98 wide; the floor of 1 keeps tiny modules from
  // getting a zero or negative size.
  return std::max(1, module.Width - ModulePenWidth(box, module) + 1);
}

int32_t DrawnHeight(const TOBox& box, const TFigure& module) {
  return std::max(1, module.Height - ModulePenWidth(box, module) + 1);
}

// The look only matters for types that do not return from the first switch, that is sequences and
// unknown types.
TModuleShape ModuleShape(uint8_t type, uint8_t look, int32_t W, int32_t H, uint8_t zoom) {
  TModuleShape s;
  auto poly = [&](std::initializer_list<TGeoPoint> pts) {
    s.kind = TModuleShape::Polygon;
    s.points = pts;
  };
  switch (type) {
    case ftStart:
    case ftEnd:
      s.kind = TModuleShape::Stadium;
      s.points = {{1, 1}, {W - 1, H}};
      return s;
    case ftDecision: {
      // The inset keeps the diamond's corners off the edge and shrinks with the zoom: 6, 3, 1,
      // then 0. With W 100, H 60 and zoom 1 the corners are (3,30), (50,0), (97,30) and (50,56).
      // ModuleMarks computes the same tips for its circle, so the two must change together.
      const int32_t d = 6 >> zoom;
      poly({{d, H / 2}, {W / 2, 0}, {W - d, H / 2}, {W / 2, H - d - 1}});
      return s;
    }
    case ftComment:
      s.kind = TModuleShape::Text;
      return s;
    case ftAnnotation:
      s.kind = TModuleShape::Annotation;
      s.points = {{20, 1}, {1, 1}, {1, H - 1}, {20, H - 1}};
      return s;
    default:
      break;
  }
  switch (look) {
    case flCall: {
      poly({{1, 1}, {W - 1, 1}, {W - 1, H}, {1, H}});
      const int32_t k = zoom >= 2 ? 4 : 6;
      s.lines.push_back({TGeoPoint{k, 2}, TGeoPoint{k, H - 2}});
      s.lines.push_back({TGeoPoint{W - k - 1, 2}, TGeoPoint{W - k - 1, H - 2}});
      break;
    }
    case flInputOutput: poly({{6, 1}, {W - 1, 1}, {W - 6, H}, {0, H}}); break;
    case flManual: poly({{1, 1}, {W - 1, 1}, {W - 10, H}, {10, H}}); break;
    case flPreparation: poly({{10, 1}, {W - 10, 1}, {W - 1, H / 2}, {W - 10, H}, {10, H}, {1, H / 2}}); break;
    case flIterationBegin: poly({{10, 1}, {W - 10, 1}, {W - 1, H / 2}, {W - 1, H}, {1, H}, {1, H / 2}}); break;
    case flIterationEnd: poly({{1, 1}, {W - 1, 1}, {W - 1, H / 2}, {W - 10, H}, {10, H}, {1, H / 2}}); break;
    default: poly({{1, 1}, {W - 1, 1}, {W - 1, H}, {1, H}}); break;
  }
  return s;
}

TModuleColours ModuleColours(const TOBox& box, const TFigure& module) {
  TModuleColours c;
  const bool mono = monochrome(box);
  // Inverts the 24 colour bits of the box's colour, so 0xFFFFFF gives black text.
  c.text = box.Color ^ 0xFFFFFF;
  const bool ownRed = module.PenColor == 0x0000FF || module.PenColor == 0x0000FE;
  // The order sets the priority: highlighting, or being the last module while links are automatic,
  // wins over the module's own pen colour, and that wins over the text colour.
  if (module.Highlighted || (box.Pbx().LastModule == &module && box.AutoLinks && !mono))
    c.pen = 0x0070E0;
  else if (module.Hovered || ownRed)
    c.pen = module.PenColor;
  else
    c.pen = c.text;
  // Monochrome comes first and so hides selection colours as well. After it, any ModuleColor other
  // than DrawColor replaces the fill chosen by type.
  if (mono) {
    c.fill = BackColor;
  } else if (module.ModuleColor != DrawColor) {
    c.fill = module.ModuleColor;
  } else {
    switch (module.Typ) {
      case ftStart:
      case ftEnd: c.fill = StartEndFill; break;
      case ftSequence:
        c.fill = namesFile(module.File) && (module.Look == flAction || module.Look == flCall) ? FileSequenceFill
                                                                                            : SequenceFill;
        break;
      case ftDecision: c.fill = TestFill; break;
      default: c.fill = BackColor; break;
    }
  }
  // Comes last because printing overrides every pen choice above, while text and fill keep their
  // values.
  if (box.Printing) c.pen = DrawColor;
  return c;
}

bool TitleDrawn(const TOBox& box, const TFigure& module) {
  return module.Typ != ftComment && module.Typ != ftAnnotation && box.Zoom < 4;
}

std::vector<std::string> TitleLines(const TOBox& box, const TFigure& module,
                                    const std::function<int32_t(const std::string&)>& width) {
  std::string text;
  if (box.DirectEdit) {
    for (char c : module.Text) {
      if (c == '\t') text += "  ";
      else text += c;
    }
  } else {
    text = module.Title;
  }
  std::vector<std::string> lines;
  // Splits at the first CR and skips an LF directly after it. The second line ends at the next CR
  // and the rest is dropped: "a\r\nb\r\nc" gives "a" and "b".
  const size_t cr = text.find('\r');
  if (cr == std::string::npos) {
    lines.push_back(text);
  } else {
    lines.push_back(text.substr(0, cr));
    size_t start = cr + 1;
    if (start < text.size() && text[start] == '\n') ++start;
    const size_t next = text.find('\r', start);
    lines.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
  }
  // A line of 16 bytes or fewer is never cut, however wide it is, and is not measured either.
  for (std::string& line : lines)
    if (line.size() > 16 && width(line) >= module.Width) line = line.substr(0, 16) + "..";
  return lines;
}

std::vector<int32_t> TitleLineTops(const TOBox& box, const TFigure& module, size_t lines,
                                   int32_t lineHeight) {
  const int32_t H = DrawnHeight(box, module);
  if (lines < 2) return {(H - lineHeight) / 2};
  // With H 60 and lineHeight 16 the first top is 28 / 3 + 2 = 11 and the second 60 - 11 - 16 = 33,
  // so the second line ends as far above the bottom as the first starts below the top. A decision
  // at zoom 1 moves both one pixel inward, to 12 and 32.
  int32_t first = (H - 2 * lineHeight) / 3 + 2;
  if (module.Typ == ftDecision) first += box.Zoom;
  return {first, H - first - lineHeight};
}

TModuleMarks ModuleMarks(const TOBox& box, const TFigure& module) {
  TModuleMarks marks;
  if (box.ViewOnly) return marks;
  const uint8_t z = box.Zoom;
  const int32_t W = DrawnWidth(box, module), H = DrawnHeight(box, module);
  const int32_t cx = W / 2;
  // While a link is being drawn the hovered module shows where the link can enter; otherwise it
  // shows an output that has no link yet.
  const bool drawing = box.LinkSource != nullptr;
  const bool swapped = (module.Gauche & kGaucheSwapped) != 0;
  if (module.Hovered) {
    const int32_t half = 40 >> z, bar = 40 >> z;
    if (module.Typ == ftStart || module.Typ == ftSequence || module.Typ == ftEnd) {
      if (drawing) {
        marks.bars.push_back({cx - half, 0, cx + half, bar});
      } else if (module.Typ != ftEnd && !module.Link[0]) {
        marks.bars.push_back({cx - half, H - bar, cx + half, H});
      }
    } else if (module.Typ == ftDecision) {
      if (drawing) {
        const int32_t y = 40 >> z, w = 48 >> z;
        marks.lines.push_back({TGeoPoint{cx - w, y}, TGeoPoint{cx + w, y}});
      } else {
        if (!module.Link[0] && !swapped) {
          const int32_t y = H - (40 >> z), w = 48 >> z;
          marks.lines.push_back({TGeoPoint{cx - w, y}, TGeoPoint{cx + w, y}});
        }
        if (!module.Link[1] && swapped) {
          const int32_t in = 80 >> z, d = 40 >> z;
          marks.lines.push_back({TGeoPoint{in, H / 2 - d}, TGeoPoint{in, H / 2 + d}});
          marks.lines.push_back({TGeoPoint{W - in, H / 2 - d}, TGeoPoint{W - in, H / 2 + d}});
        }
      }
    }
  }
  // Independent of hovering: each decision gets its circle unless the box is view-only.
  if (module.Typ == ftDecision) {
    const int32_t r = (48 >> z) / 2, d = 6 >> z;
    TGeoPoint tip;
    // The circle sits at the bottom when the outputs are swapped, otherwise on the side that
    // Gauche selects. At zoom 1, r is 12 and d is 3, so on the left it is centred 3 pixels inside
    // the edge.
    if (swapped) tip = {W / 2, H - d - 1};
    else if (module.Gauche & kGaucheLeftSide) tip = {d, H / 2};
    else tip = {W - d, H / 2};
    marks.noCircle = TGeoRect{tip.x - r, tip.y - r, tip.x + r, tip.y + r};
  }
  return marks;
}

TFigure* ModuleAt(const TOBox& box, int32_t x, int32_t y) {
  const auto& all = box.Pbx().Components();
  // Walks backwards so that the last component, the topmost, is found first. Invisible modules are
  // passed over and do not shield those beneath them.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const TFigure& m = **it;
    if (!m.Visible) continue;
    if (x >= m.Left && x < m.Left + m.Width && y >= m.Top && y < m.Top + m.Height) return it->get();
  }
  return nullptr;
}

THotZone HotZoneAt(const TOBox& box, const TFigure& module, int32_t x, int32_t y) {
  if (x < module.Left || x >= module.Left + module.Width || y < module.Top || y >= module.Top + module.Height)
    return THotZone::None;
  if (module.Typ == ftComment || module.Typ == ftAnnotation) return THotZone::Body;
  // Zones in zoom-independent units: the position shifted left by the zoom.
  const uint8_t z = box.Zoom;
  // Scaling up lets the fixed limits below serve every zoom. At zoom 1, a point 19 pixels below
  // the top gives v = 38 and can be an entry, one 20 below gives 40 and cannot.
  const int32_t u = (x - module.Left) << z, v = (y - module.Top) << z;
  const int32_t w = module.Width << z, h = module.Height << z;
  const bool central = std::abs(u - w / 2) <= 39;
  // The order matters in low modules, where the top and bottom zones can overlap: the entry wins
  // over the output.
  if (v <= 39 && central) return THotZone::Entry;
  if (v >= h - 39 && central && module.Typ != ftEnd) return THotZone::Output0;
  if (module.Typ == ftDecision && std::abs(v - h / 2) <= 19) {
    if (u <= 80) return THotZone::SideLeft;
    if (u >= w - 80) return THotZone::SideRight;
  }
  return THotZone::Body;
}

bool LinkHidden(const TOBox& box, const TFigure& module, const TLien& link) {
  if (link.Head & 0x80) return true;
  if (link.PointCount() < 2) return true;
  const int last = link.PointCount() - 1;
  const int32_t touch = box.ArrowHeadSize >> box.Zoom;
  // Distances are taken between the link's two ends, so a link that makes a detour but ends close
  // to its start is hidden too.
  return std::abs(link.Y(last) - link.Y(0)) < touch && std::abs(link.X(last) - link.X(0)) < module.Width / 2;
}

int FirstBadValue(const TLien& link) {
  for (int i = 0; i < link.PointsNumber; ++i)
    if (!validValue(link.Points[static_cast<size_t>(i)])) return i;
  return -1;
}

std::vector<TGeoPoint> DrawnLinkPoints(const TLien& link, bool checkValues) {
  int count = link.PointCount();
  if (checkValues) {
    const int bad = FirstBadValue(link);
    // Halving turns the value index into a count of whole points before it: a bad value at index 4
    // or 5 leaves points 0 and 1. Later points are dropped even when they are valid.
    if (bad >= 0) count = bad / 2;
  }
  std::vector<TGeoPoint> pts;
  pts.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) pts.push_back({link.X(i), link.Y(i)});
  return pts;
}

std::optional<std::array<TGeoPoint, 3>> ArrowTriangle(const TLien& link, uint8_t arrowHeadSize, uint8_t zoom) {
  const int h = link.Head;
  // The head needs a point before it to give the direction, and both of its values must be in use,
  // because the lines below read indexes h - 2 to h + 1.
  if (h == 0 || (h & 0x80) || h < 2 || h + 1 >= link.PointsNumber) return std::nullopt;
  const int32_t x = link.Points[static_cast<size_t>(h)], y = link.Points[static_cast<size_t>(h + 1)];
  const int32_t px = link.Points[static_cast<size_t>(h - 2)], py = link.Points[static_cast<size_t>(h - 1)];
  const int32_t s = arrowHeadSize >> zoom;
  // A nearly vertical last run counts as vertical, with a tolerance of 7 pixels at zoom 1. For a
  // tip at (100,50) reached from (100,90) with size 8 at zoom 0, the base corners are (92,58) and
  // (108,58).
  if (std::abs(x - px) < (15 >> zoom)) {
    const int32_t d = py > y ? s : -s;  // rising segment: the base lies below the tip
    return std::array<TGeoPoint, 3>{TGeoPoint{x, y}, TGeoPoint{x - s, y + d}, TGeoPoint{x + s, y + d}};
  }
  const int32_t d = px > x ? s : -s;  // running left: the base lies right of the tip
  return std::array<TGeoPoint, 3>{TGeoPoint{x, y}, TGeoPoint{x + d, y - s}, TGeoPoint{x + d, y + s}};
}

namespace {

// Calls f(module, output, points) for every link as the surface draws it.
template <typename F>
void forEachDrawnLink(const TOBox& box, F&& f) {
  for (const auto& m : box.Pbx().Components()) {
    if (m->Typ == ftComment || m->Typ == ftAnnotation || m.get() == box.LinkSource) continue;
    for (int k = 0; k < 2; ++k) {
      const TLien* link = m->Link[static_cast<size_t>(k)].get();
      if (!link || LinkHidden(box, *m, *link)) continue;
      // With BrokenMacro set, a link whose output leads to no module is left out.
      if (box.BrokenMacro && !m->DownStream[static_cast<size_t>(k)]) continue;
      f(m.get(), k, DrawnLinkPoints(*link, true));
    }
  }
}

}  // namespace

std::vector<TSegmentHit> SegmentsNear(const TOBox& box, int32_t x, int32_t y, int32_t reach, bool anySegment) {
  std::vector<std::pair<int32_t, TSegmentHit>> found;
  forEachDrawnLink(box, [&](TFigure* m, int k, const std::vector<TGeoPoint>& pts) {
    // Signed on purpose: a link without drawn points gives -1 and the loop does not run, where an
    // unsigned count would wrap around.
    const int segments = static_cast<int>(pts.size()) - 1;
    for (int i = 0; i < segments; ++i) {
      // First and last refer to the drawn points, so a link needs at least four of them to offer a
      // segment here.
      if (!anySegment && (i == 0 || i == segments - 1)) continue;
      const TGeoPoint a = pts[static_cast<size_t>(i)], b = pts[static_cast<size_t>(i + 1)];
      // Only strictly vertical or horizontal segments can be hit; slanted and zero-length ones
      // match neither branch. The end points themselves are excluded, so a corner belongs to
      // neither of its segments.
      if (a.x == b.x && a.y != b.y) {
        if (std::abs(x - a.x) <= reach && y > std::min(a.y, b.y) && y < std::max(a.y, b.y))
          found.push_back({std::abs(x - a.x), {m, k, i, true, {a.x, y}}});
      } else if (a.y == b.y && a.x != b.x) {
        if (std::abs(y - a.y) <= reach && x > std::min(a.x, b.x) && x < std::max(a.x, b.x))
          found.push_back({std::abs(y - a.y), {m, k, i, false, {x, a.y}}});
      }
    }
  });
  // A stable sort keeps component order among segments at equal distance, so the result is the
  // same on each call.
  std::stable_sort(found.begin(), found.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
  std::vector<TSegmentHit> hits;
  for (auto& f : found) hits.push_back(f.second);
  return hits;
}

bool CoversLink(const TOBox& box, const TFigure& module) {
  // segmentMeetsRect includes the right and bottom edges, so Left + Width is already one pixel
  // beyond the module's last column.
  const TGeoRect r{module.Left - 1, module.Top - 1, module.Left + module.Width, module.Top + module.Height};
  bool covered = false;
  forEachDrawnLink(box, [&](TFigure* m, int, const std::vector<TGeoPoint>& pts) {
    // The walk cannot be stopped from inside, so once a crossing is found the remaining links
    // return at once. The module's own links are skipped because they start on it.
    if (covered || m == &module) return;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      if (segmentMeetsRect(pts[i], pts[i + 1], r)) {
        covered = true;
        return;
      }
  });
  return covered;
}

TGridLines GridLines(const TOBox& box, const TGeoRect& area) {
  TGridLines g;
  if (monochrome(box) || box.Zoom > 2 || box.Grid == (BackColor & 0xFFFFFF)) return g;
  const uint8_t z = box.Zoom;
  const int32_t step = std::max(1, 64 >> z);
  // Counting starts at 1 rather than at the area's top, so the rows stay in place whichever part
  // of the page is asked for.
  for (int32_t y = 1; y < area.bottom; y += step)
    if (y >= area.top) g.rows.push_back(y);
  // Vertical lines go in pairs: the left edges of a column of modules and their right edges.
  const int32_t gap = std::max(1, (box.ModuleWidth >> z) - 3);
  int32_t x = 0;
  for (bool pairStart = true; x < area.right; pairStart = !pairStart) {
    // A pair starts 128 >> z further on, rounded down to a multiple of 8, plus 1. With ModuleWidth
    // 160 at zoom 1 the gap is 77 and the columns are 65, 142, 201, 278. Each step moves x
    // forward, which ends the loop.
    x = pairStart ? ((x + (128 >> z)) & ~7) + 1 : x + gap;
    // Checked again because the step just taken may have passed the right edge.
    if (x >= area.left && x < area.right) g.columns.push_back(x);
  }
  return g;
}

std::optional<TGeoRect> PageLimits(const TOBox& box, int8_t printScale) {
  if (box.Zoom < 2) return std::nullopt;
  // Never negative, since shifting by a negative count is undefined. At zoom 2 with scale 1 the
  // shift is 1, and a PageWidth of 1600 gives a right edge of 799.
  const int shift = std::max(0, box.Zoom - printScale);
  return TGeoRect{0, 0, (box.PageWidth >> shift) - 1, (box.PageHeight >> shift) - 1};
}

std::string PageLimitsText(const TOBox& box) {
  // Halving gives the page size at zoom 1, so the text does not change with the box's zoom.
  return "Limites d'impression: " + std::to_string(box.PageWidth / 2) + " x " + std::to_string(box.PageHeight / 2) +
         " pixels";
}

TGeoRect DrawingBounds(const TOBox& box) {
  // Starts from the page at the current zoom and only grows to the right and downwards; the origin
  // stays at 0, 0. Hidden modules and links count as well.
  TGeoRect r{0, 0, box.PageWidth >> box.Zoom, box.PageHeight >> box.Zoom};
  for (const auto& m : box.Pbx().Components()) {
    r.right = std::max(r.right, m->Left + m->Width);
    r.bottom = std::max(r.bottom, m->Top + m->Height);
    for (const auto& link : m->Link) {
      if (!link) continue;
      for (int i = 0; i < link->PointCount(); ++i) {
        r.right = std::max<int32_t>(r.right, link->X(i));
        r.bottom = std::max<int32_t>(r.bottom, link->Y(i));
      }
    }
  }
  // The margin is not scaled by the zoom: a page 800 wide with a module reaching 900 gives 1100.
  r.right += 200;
  r.bottom += 100;
  return r;
}
