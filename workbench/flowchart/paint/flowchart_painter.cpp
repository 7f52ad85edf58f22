/*
 * Draws a flowchart document with a QPainter, either for the surface (PaintFlowchart) or for
 * pictures (PaintAll, which ExportImage runs on an image). Both share paintModule and paintLinks;
 * shapes, colours and title layout are computed elsewhere from the box and the module. A module is
 * drawn with the painter moved to its corner, while links, an annotation's dotted line and the
 * overlay use page coordinates. The surface gets background and grid, modules, links, the link
 * being drawn by hand, page limits and check cross, then the overlay. InstallFlowchartMetrics
 * measures text with the same font that paints it.
 */
#include "flowchart/paint/flowchart_painter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "platform/codec.h"

// Red sits in the low byte, the reverse of Qt's usual 0xRRGGBB: 0x0070E0 gives red 224, green 112,
// blue 0.
QColor ToQColor(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

namespace {

constexpr uint32_t kOrange = 0x0070E0;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kRed = 0x0000FF;

QString fontFamily() {
  // The static is initialised once per process, so the font file is registered a single time. When
  // neither path loads, the family name is used and Qt looks for an installed font.
  static const QString family = [] {
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
      const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
      if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) return families.first();
      }
    }
    return QStringLiteral("DejaVu Sans");
  }();
  return family;
}

QPoint qp(TGeoPoint p) { return QPoint(p.x, p.y); }

// Background is a set of bits: 1 asks for monochrome and 4 for shadows, and both can be set
// together.
bool monochrome(const TOBox& box) { return (box.Background & 1) != 0; }
bool shadows(const TOBox& box) { return (box.Background & 4) != 0; }

QPolygon shapePolygon(const TModuleShape& s) {
  QPolygon poly;
  for (const TGeoPoint& p : s.points) poly << qp(p);
  return poly;
}

void drawShape(QPainter& p, const TModuleShape& s) {
  switch (s.kind) {
    case TModuleShape::Stadium: {
      const QRect r(qp(s.points[0]), qp(s.points[1]));
      // A radius of half the height turns the two short sides into half circles.
      const qreal radius = r.height() / 2.0;
      p.drawRoundedRect(r, radius, radius);
      break;
    }
    case TModuleShape::Polygon:
      p.drawPolygon(shapePolygon(s));
      break;
    default:
      break;
  }
  for (const auto& line : s.lines) p.drawLine(qp(line[0]), qp(line[1]));
}

// Lines of a comment or annotation text, right-trimmed.
std::vector<std::string> textLines(const std::string& text) {
  // The result holds at least one line: an empty text gives one empty line, and "a\r\nb\n" gives
  // "a", "b" and an empty last line.
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void paintModule(QPainter& p, const TOBox& box, const TFigure& m, const TFlowPaintOptions& o) {
  const uint8_t z = box.Zoom;
  const int32_t W = DrawnWidth(box, m), H = DrawnHeight(box, m);
  const TModuleShape shape = ModuleShape(m.Typ, m.Look, W, H, z);
  const TModuleColours c = ModuleColours(box, m);
  const int32_t penWidth = ModulePenWidth(box, m);
  const QFont font = FlowchartFont(z, box.BoldLines);
  const QFontMetrics fm(font);
  p.save();
  p.translate(m.Left, m.Top);
  p.setFont(font);

  if (shadows(box) && !box.Scrolling && !box.Dragging && !box.DirectEdit && !monochrome(box) &&
      (shape.kind == TModuleShape::Stadium || shape.kind == TModuleShape::Polygon)) {
    // The offset shrinks with the zoom level, 32 pixels at zoom 0 and 8 at zoom 2. The shadow is
    // the same shape drawn first, so that the module then covers all but its shifted edge.
    const int32_t d = 32 >> z;
    p.save();
    p.translate(d, d);
    p.setPen(QPen(ToQColor(ShadowColor), penWidth));
    p.setBrush(ToQColor(ShadowColor));
    drawShape(p, shape);
    p.restore();
  }

  p.setPen(QPen(ToQColor(c.pen), penWidth));
  p.setBrush(ToQColor(c.fill));
  if (shape.kind == TModuleShape::Text) {
    // A ModuleColor equal to DrawColor counts as no fill of its own and falls back to BackColor,
    // as monochrome does; otherwise the text could vanish into its background.
    const uint32_t back = m.ModuleColor != DrawColor && !monochrome(box) ? m.ModuleColor : BackColor;
    p.fillRect(QRect(0, 0, m.Width, m.Height), ToQColor(back));
    p.setPen(ToQColor(c.text));
    int i = 0;
    for (const std::string& line : textLines(m.Text))
      p.drawText(0, i++ * fm.height() + fm.ascent(), toQ(line));
  } else if (shape.kind == TModuleShape::Annotation) {
    p.setPen(QPen(ToQColor(monochrome(box) ? DrawColor : kBlue), penWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(shapePolygon(shape));
    p.setPen(ToQColor(c.text));
    int i = 0;
    for (const std::string& line : textLines(m.Text))
      p.drawText(5, 5 + i++ * fm.height() + fm.ascent(), toQ(line));
  } else {
    drawShape(p, shape);
    TModuleMarks marks = ModuleMarks(box, m);
    // Bars and mark lines belong to the surface only; the circle in noCircle stays, so pictures
    // show it too.
    if (!o.screen) marks.bars.clear(), marks.lines.clear();
    if (marks.noCircle) {
      const TGeoRect r = *marks.noCircle;
      p.drawEllipse(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }
    for (const TGeoRect& r : marks.bars) p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), ToQColor(c.pen));
    for (const auto& line : marks.lines) p.drawLine(qp(line[0]), qp(line[1]));

    if (TitleDrawn(box, m) && !(o.screen && o.printScale > 0)) {
      const auto width = [&fm](const std::string& s) { return fm.horizontalAdvance(toQ(s)); };
      const std::vector<std::string> lines = TitleLines(box, m, width);
      const std::vector<int32_t> tops = TitleLineTops(box, m, lines.size(), fm.height());
      p.setPen(ToQColor(c.text));
      for (size_t i = 0; i < lines.size(); ++i) {
        const QString text = toQ(lines[i]);
        // A title wider than the drawn module gives a negative x and sticks out about equally on
        // both sides.
        const int32_t x = (W - fm.horizontalAdvance(text)) / 2;
        p.drawText(x, tops[i] + fm.ascent(), text);
      }
    }
  }
  p.restore();

  // The dotted line from the annotated module to its annotation.
  if (m.Typ == ftAnnotation && m.DownStream[0] && o.overlay.heldAnnotation != &m) {
    // This must come after the restore above, because both ends are page coordinates. For an
    // annotation, DownStream[0] is the module it annotates, and the line runs from that module's
    // right edge to the annotation's left edge.
    const TFigure* target = m.DownStream[0];
    p.save();
    QPen pen(ToQColor(monochrome(box) ? DrawColor : kBlue), 1, Qt::DotLine);
    p.setPen(pen);
    p.drawLine(target->Left + target->Width, target->Middle(), m.Left, m.Middle());
    p.restore();
  }
}

void paintLinks(QPainter& p, const TOBox& box, uint32_t colour, bool checkValues, std::vector<TBadLink>* bad) {
  const bool mono = monochrome(box);
  const int32_t width = box.Zoom >= 2 ? (box.BoldLines ? 2 : 1) : 3;
  for (const auto& mp : box.Pbx().Components()) {
    const TFigure& m = *mp;
    // The links of LinkSource are left out here because paintHandLink draws the one in progress in
    // red.
    if (m.Typ == ftComment || m.Typ == ftAnnotation || &m == box.LinkSource) continue;
    for (int k = 0; k < 2; ++k) {
      const TLien* link = m.Link[static_cast<size_t>(k)].get();
      if (!link || link->PointCount() < 2) continue;
      uint32_t penColour = mono ? DrawColor : colour;
      // While BrokenMacro is set, the colour passed in is ignored: an output that reaches a module
      // gets MarkColor and a dangling one blue, so loose ends stand out.
      if (box.BrokenMacro && !mono) penColour = m.DownStream[static_cast<size_t>(k)] ? box.MarkColor : kBlue;
      if (LinkHidden(box, m, *link)) continue;
      const int badIndex = checkValues ? FirstBadValue(*link) : -1;
      // The const_cast only fills the report; nothing is changed during the paint, and the caller
      // needs a writable module to repair it afterwards.
      if (badIndex >= 0 && bad) bad->push_back({const_cast<TFigure*>(&m), k, badIndex});
      const std::vector<TGeoPoint> pts = DrawnLinkPoints(*link, checkValues);
      QPolygon poly;
      for (const TGeoPoint& pt : pts) poly << qp(pt);
      if (shadows(box) && !box.Dragging && !mono) {
        p.setPen(QPen(ToQColor(ShadowColor), width));
        p.drawPolyline(poly.translated(2, 2));
      }
      p.setPen(QPen(ToQColor(penColour), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.drawPolyline(poly);
      // The arrow head is skipped when the bad value lies at or before index Head + 1, since the
      // triangle would rest on it. With Head 4, a bad value at 5 suppresses the arrow and one at 6
      // does not.
      if (badIndex >= 0 && link->Head + 1 >= badIndex) continue;
      if (auto tri = ArrowTriangle(*link, box.ArrowHeadSize, box.Zoom)) {
        QPolygon t;
        for (const TGeoPoint& pt : *tri) t << qp(pt);
        p.setPen(QPen(ToQColor(penColour), width));
        p.setBrush(ToQColor(box.FullArrowHead ? penColour : BackColor));
        p.drawPolygon(t);
      }
    }
  }
}

void paintHandLink(QPainter& p, const TOBox& box) {
  const TFigure* src = box.LinkSource;
  if (!src) return;
  // The mask keeps the index at 0 or 1, the two outputs a module has.
  const TLien* link = src->Link[box.LinkOutput & 1].get();
  if (!link) return;
  QPolygon poly;
  for (int i = 0; i < link->PointCount(); ++i) poly << QPoint(link->X(i), link->Y(i));
  p.setPen(QPen(ToQColor(monochrome(box) ? DrawColor : kRed), box.Zoom >= 2 ? (box.BoldLines ? 2 : 1) : 3));
  p.drawPolyline(poly);
}

void paintOverlay(QPainter& p, const TOBox& box, const TFlowOverlay& o) {
  p.setBrush(Qt::NoBrush);
  if (o.dropOutline) {
    const TGeoRect r = *o.dropOutline;
    const QRect q(r.left, r.top, r.right - r.left, r.bottom - r.top);
    p.setPen(QPen(ToQColor(DrawColor), 1, Qt::DotLine));
    if (o.dropType == ftStart || o.dropType == ftEnd) p.drawRoundedRect(q, q.height() / 2.0, q.height() / 2.0);
    else if (o.dropType == ftDecision)
      p.drawPolygon(QPolygon({QPoint(q.left(), q.center().y()), QPoint(q.center().x(), q.top()),
                              QPoint(q.right(), q.center().y()), QPoint(q.center().x(), q.bottom())}));
    else p.drawRect(q);
  }
  if (o.band) {
    const TGeoRect r = *o.band;
    p.setPen(QPen(ToQColor(DrawColor), 1, Qt::DotLine));
    // The band's corners may arrive in either order, depending on the drag direction, so the
    // rectangle is normalised before drawing.
    p.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized());
  }
  if (o.rubberSegment) {
    p.setPen(QPen(ToQColor(kRed), 1, Qt::DashLine));
    p.drawLine(qp((*o.rubberSegment)[0]), qp((*o.rubberSegment)[1]));
  }
  if (o.frame) {
    const TGeoRect r = *o.frame;
    p.setPen(QPen(ToQColor(kRed), 2));
    p.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
  }
  (void)box;
}

}  // namespace

// Pixels are points * 96 / 72, and the added 36 rounds to the nearest: 28 points give 2724 / 72 =
// 37 and 2 points give 228 / 72 = 3. A zoom above 4 uses the last size, which keeps the table
// index in range.
QFont FlowchartFont(uint8_t zoom, bool bold) {
  static constexpr int kPoints[] = {28, 16, 8, 4, 2};
  QFont font(fontFamily());
  // Points at 96 dpi, given in pixels so that screen and images measure alike.
  font.setPixelSize(std::max(1, (kPoints[std::min<int>(zoom, 4)] * 96 + 36) / 72));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// The line height is computed once here, while the width function reads zoom and boldness at each
// call. Run this again after either changes, or the two disagree. The function keeps a pointer to
// the box, so it must not outlive the box or be used by a copy of it.
void InstallFlowchartMetrics(TOBox& box) {
  const QFontMetrics fm(FlowchartFont(box.Zoom, box.BoldLines));
  box.Metrics.lineHeight = fm.height();
  TOBox* owner = &box;
  box.Metrics.width = [owner](const std::string& line) {
    return QFontMetrics(FlowchartFont(owner->Zoom, owner->BoldLines)).horizontalAdvance(toQ(line));
  };
}

void PaintFlowchart(QPainter& p, const TOBox& box, const TFlowPaintOptions& o, std::vector<TBadLink>* bad) {
  const TGeoRect& v = o.visible;
  p.fillRect(QRect(v.left, v.top, v.right - v.left, v.bottom - v.top), ToQColor(box.Color));
  if (o.screen) {
    const TGridLines grid = GridLines(box, v);
    if (!grid.rows.empty() || !grid.columns.empty()) {
      // The grid colour is XORed with the page colour, so a Grid of 0 would give lines in the page
      // colour itself. The mask drops bits above the 24 colour bits.
      p.setPen(QPen(ToQColor((box.Grid ^ box.Color) & 0xFFFFFF), 1, Qt::DotLine));
      for (int32_t y : grid.rows) p.drawLine(v.left, y, v.right, y);
      for (int32_t x : grid.columns) p.drawLine(x, v.top, x, v.bottom);
    }
  }
  // Modules, then every link over them in the document's mark colour.
  for (const auto& m : box.Pbx().Components()) {
    if (!m->Visible || m.get() == box.DroppedModule) continue;
    // Modules outside the view are skipped, with 40 extra pixels to the right and below for what
    // is drawn past their edges, such as the shadow. Annotations are painted regardless, since
    // their dotted line can cross the view while they lie outside it.
    if (m->Left > v.right || m->Top > v.bottom || m->Left + m->Width + 40 < v.left || m->Top + m->Height + 40 < v.top)
      if (m->Typ != ftAnnotation) continue;
    paintModule(p, box, *m, o);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  // Coordinates are checked only when no link is being drawn and no selection is being moved, so
  // bad receives nothing during those gestures.
  paintLinks(p, box, box.MarkColor, box.LinkSource == nullptr && !o.moveAnchor, bad);
  paintHandLink(p, box);
  if (o.screen) {
    if (auto limits = PageLimits(box, o.printScale); limits && !box.ViewOnly) {
      const TGeoRect r = *limits;
      p.setPen(QPen(ToQColor(LinkColor), 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
      QFont small(fontFamily());
      small.setPixelSize(11);
      p.setFont(small);
      if (box.Zoom >= 4)
        p.drawText(r.right / 5, r.bottom + 2 + QFontMetrics(small).ascent(), toQ(PageLimitsText(box)));
      else
        p.drawText(r.right + 2, v.bottom - 50, toQ(PageLimitsText(box)));
    }
    // An empty document has no extent to cross out (GetExtent gives an inverted one).
    if (box.ErrorMarks && box.ModuleCount() > 0) {
      const TExtent e = box.GetExtent(3);
      p.setPen(QPen(ToQColor(kRed), 1));
      p.drawLine(e.Left, e.Top, e.Right, e.Bottom);
      p.drawLine(e.Left, e.Bottom, e.Right, e.Top);
    }
  }
  paintOverlay(p, box, o.overlay);
}

// The order is the reverse of PaintFlowchart: links go first and modules cover them. Coordinates
// are not checked and the link being drawn by hand does not appear, because paintLinks skips its
// source module.
void PaintAll(QPainter& p, const TOBox& box) {
  TFlowPaintOptions o;
  o.screen = false;
  p.setRenderHint(QPainter::Antialiasing, false);
  paintLinks(p, box, box.MarkColor, false, nullptr);
  for (const auto& m : box.Pbx().Components())
    if (m->Visible && m.get() != box.DroppedModule) paintModule(p, box, *m, o);
}

QImage ExportImage(TOBox& box, const TExtent& area, bool mono) {
  // An empty or inverted area still gives one pixel each way, as a QImage of zero or negative size
  // would be null and could not be painted on.
  const int w = std::max(1, area.Right - area.Left), h = std::max(1, area.Bottom - area.Top);
  QImage image(w, h, QImage::Format_RGB32);
  const uint16_t savedBackground = box.Background;
  // Setting bit 1 is what monochrome() tests, so the box itself is altered for the duration of the
  // drawing. Background and Exporting must both be put back before returning, or the surface would
  // keep painting as an export.
  if (mono) box.Background = static_cast<uint16_t>(box.Background | 1);
  box.Exporting = true;
  image.fill(ToQColor(BackColor));
  {
    // The painter lives in its own block so that it ends before the image is returned. The
    // translation puts the area's top left corner at pixel (0, 0).
    QPainter p(&image);
    p.translate(-area.Left, -area.Top);
    PaintAll(p, box);
  }
  box.Exporting = false;
  box.Background = savedBackground;
  return image;
}
