/*
 * Draws a framed panel that the user resizes by dragging a grip, and a small lamp. GripRect
 * decides both where the grip is painted and where a press starts a drag. From then on dragging_
 * routes mouse moves to a rubber band laid over the parent, and the panel itself changes size only
 * at release, through AdvPanelDraggedSize. The lamp keeps only a colour and an on flag; its
 * setters ask for a repaint and paintEvent derives everything else.
 */
#include "common/forms/adv_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>

namespace {

// The lowest byte is red, the reverse of the usual RGB order: 0x0070E0 gives red E0, green 70,
// blue 00.
QColor bgrColour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

bool vertical(TAdvPanel::TAlign a) { return a == TAdvPanel::alTop || a == TAdvPanel::alBottom; }

}  // namespace

// The pointer is taken as the middle of the grip, so half of the grip is subtracted to find the
// panel's part without it, and the whole grip is added back at the end. With alLeft, p 100, client
// 300, handleSize 4 and minSize 20 this is 98, then 102; with alBottom and p 250 it is 300 - 250 -
// 2 = 48, then 52. The upper limit is applied last, so it wins when client is smaller than twice
// minSize.
int AdvPanelDraggedSize(TAdvPanel::TAlign align, int p, int client, int handleSize, int minSize) {
  const int g = handleSize / 2;
  int s = (align == TAdvPanel::alTop || align == TAdvPanel::alLeft) ? p - g : client - p - g;
  s = std::max(s, minSize);
  s = std::min(s, client - minSize);
  return s + handleSize;
}

TAdvPanel::TAdvPanel(QWidget* parent) : QFrame(parent) {
  resize(185, 41);
  // Without tracking, moves arrive only while a button is down and the cursor could not change
  // over the grip.
  setMouseTracking(true);
  SetFrameStyle(fsLowered);
}

void TAdvPanel::SetFrameStyle(TFrameStyle style, bool thick) {
  style_ = style;
  thick_ = thick;
  const int w = FrameWidth();
  // Layouts inside the panel keep clear of the bevel because the margins follow the frame width.
  setContentsMargins(w, w, w, w);
  update();
}

int TAdvPanel::FrameWidth() const {
  int w = 0;
  if (style_ == fsBump || style_ == fsCarved) w = 2;
  else if (style_ == fsLowered || style_ == fsRaised) w = 1;
  return thick_ ? 2 * w : w;
}

// The grip lies on the edge facing away from the alignment: a 185 by 41 panel with alTop and
// HandleSize 4 has it at y 37. alNone and alClient give an empty rectangle, which contains no
// point, so no drag can start there.
QRect TAdvPanel::GripRect() const {
  switch (Align) {
    case alTop: return {0, height() - HandleSize, width(), HandleSize};
    case alBottom: return {0, 0, width(), HandleSize};
    case alLeft: return {width() - HandleSize, 0, HandleSize, height()};
    case alRight: return {0, 0, HandleSize, height()};
    default: return {};
  }
}

void TAdvPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  QRect frame = rect();
  const QRect grip = GripRect();
  if (!grip.isEmpty()) {
    // The frame stops one pixel short of the grip. With height 41 and HandleSize 4 its last row is
    // 35, row 36 stays plain and the grip starts at 37.
    if (Align == alTop) frame.setBottom(frame.bottom() - HandleSize - 1);
    if (Align == alBottom) frame.setTop(frame.top() + HandleSize + 1);
    if (Align == alLeft) frame.setRight(frame.right() - HandleSize - 1);
    if (Align == alRight) frame.setLeft(frame.left() + HandleSize + 1);
  }
  const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
  // Each pass draws one ring and shrinks r, a copy, by a pixel on every side. The lower right
  // lines come last, so they own the two corners shared with the upper left lines.
  auto bevel = [&](QRect r, const QColor& upperLeft, const QColor& lowerRight, int width) {
    for (int i = 0; i < width; ++i, r.adjust(1, 1, -1, -1)) {
      p.setPen(upperLeft);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(lowerRight);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
    }
  };
  // fsBump and fsCarved are two nested bevels of opposite shading, each taking half of the width:
  // 1 + 1 pixels, or 2 + 2 when thick.
  const int w = FrameWidth(), h = w / 2;
  switch (style_) {
    case fsBump: bevel(frame, light, dark, h); bevel(frame.adjusted(h, h, -h, -h), dark, light, h); break;
    case fsCarved: bevel(frame, dark, light, h); bevel(frame.adjusted(h, h, -h, -h), light, dark, h); break;
    case fsLowered: bevel(frame, dark, light, w); break;
    case fsRaised: bevel(frame, light, dark, w); break;
    case fsNone: break;
  }
  if (HandleStyle != hsNone && !grip.isEmpty()) {
    const int d = HandleStyle == hs3D ? 1 : 0;
    p.setPen(QPen(Align == alTop || Align == alLeft ? dark : light, 2));
    if (Align == alTop) p.drawLine(0, height() - d, width(), height() - d);
    if (Align == alBottom) p.drawLine(0, d, width(), d);
    if (Align == alLeft) p.drawLine(width() - d, 0, width() - d, height());
    if (Align == alRight) p.drawLine(d, 0, d, height());
  }
}

void TAdvPanel::mousePressEvent(QMouseEvent* event) {
  dragging_ = false;
  if (event->button() == Qt::LeftButton && GripRect().contains(event->position().toPoint()) && parentWidget()) {
    dragging_ = true;
    // The bar is a child of the parent, not of the panel, so it can move beyond the panel's edges
    // and its geometry is in parent coordinates. It is created once and reused by later drags.
    if (!bar_) bar_ = new QRubberBand(QRubberBand::Line, parentWidget());
    // Called with dragging_ already set, so that the bar is placed under the pointer before it is
    // shown.
    mouseMoveEvent(event);
    bar_->show();
  }
  QFrame::mousePressEvent(event);
}

void TAdvPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    const bool onGrip = GripRect().contains(event->position().toPoint());
    setCursor(onGrip ? (vertical(Align) ? Qt::SplitVCursor : Qt::SplitHCursor) : Qt::ArrowCursor);
    return;
  }
  // The bar follows the pointer while both the panel and the rest keep their minimum size.
  const QPoint at = mapToParent(event->position().toPoint());
  const QSize client = parentWidget()->size();
  const int p = vertical(Align) ? at.y() : at.x(), full = vertical(Align) ? client.height() : client.width();
  const int g = HandleSize / 2;
  const int s = (Align == alTop || Align == alLeft) ? p - g : full - p - g;
  // Outside the limits the bar stays at its last allowed place: with full 300 and MinSize 20, s
  // must lie from 20 to 280. The release clamps instead of ignoring the position.
  if (s < MinSize || s > full - MinSize) return;
  if (vertical(Align)) bar_->setGeometry(x(), p - g, width(), HandleSize);
  else bar_->setGeometry(p - g, y(), HandleSize, height());
}

void TAdvPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && parentWidget()) {
    bar_->hide();
    const QPoint at = mapToParent(event->position().toPoint());
    const QSize client = parentWidget()->size();
    if (vertical(Align)) {
      const int size = AdvPanelDraggedSize(Align, at.y(), client.height(), HandleSize, MinSize);
      // The edge resting against the parent's side must not move, so a bottom panel shifts its top
      // as it grows or shrinks. At y 200 with height 100, a new size of 52 gives y 248 and the
      // bottom stays at 300. alRight does the same with x.
      if (Align == alBottom) setGeometry(x(), y() + height() - size, width(), size);
      else resize(width(), size);
    } else {
      const int size = AdvPanelDraggedSize(Align, at.x(), client.width(), HandleSize, MinSize);
      if (Align == alRight) setGeometry(x() + width() - size, y(), size, height());
      else resize(size, height());
    }
  }
  dragging_ = false;
  QFrame::mouseReleaseEvent(event);
}

uint32_t LedColour(TLEDPaint::TLEDColor c, bool lit) {
  switch (c) {
    case TLEDPaint::lcRed: return lit ? 0x0000FF : 0x000080;
    case TLEDPaint::lcGreen: return lit ? 0x00FF00 : 0x008000;
    case TLEDPaint::lcBlue: return lit ? 0xFF0000 : 0x800000;
    case TLEDPaint::lcYellow: return lit ? 0x00FFFF : 0x12CBCF;
    case TLEDPaint::lcOrange: return lit ? 0x55D0FF : 0x0070E0;
    case TLEDPaint::lcNone: break;
  }
  // Colours use only the lower 24 bits, so this value cannot be mistaken for one of them.
  return 0xFFFFFFFF;
}

TLEDPaint::TLEDPaint(QWidget* parent) : QWidget(parent) { resize(19, 19); }

void TLEDPaint::SetLEDOn(bool on) {
  if (on == on_) return;
  on_ = on;
  update();
}

void TLEDPaint::SetLEDColor(TLEDColor c) {
  if (c == colour_) return;
  colour_ = c;
  update();
}

int TLEDPaint::Inset() const { return (BevelOuter != bvNone ? BevelWidth : 0) + (BevelInner != bvNone ? BevelWidth : 0); }

void TLEDPaint::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
  QRect r = rect().adjusted(0, 0, -1, -1);
  // r is not reset between the two bevels, so the inner one starts where the outer one ended.
  for (TBevel b : {BevelOuter, BevelInner}) {
    if (b == bvNone) continue;
    for (int i = 0; i < BevelWidth; ++i, r.adjust(1, 1, -1, -1)) {
      p.setPen(b == bvLowered ? dark : light);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(b == bvLowered ? light : dark);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
    }
  }
  // The lamp gets what the bevels leave: with the default widths Inset is 2, so a 19 by 19 widget
  // has a 15 by 15 lamp.
  const QRect lamp = rect().adjusted(Inset(), Inset(), -Inset(), -Inset());
  p.fillRect(lamp, palette().color(QPalette::Button));
  const uint32_t c = LedColour(colour_, on_);
  const QColor fill = c == 0xFFFFFFFF ? palette().color(QPalette::Button) : bgrColour(c);
  if (LEDType == ltRound) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(bgrColour(on_ ? 0x808080 : 0xC0C0C0));
    p.setBrush(fill);
    // An outline of one pixel extends past the given size by a pixel, hence the smaller rectangle.
    p.drawEllipse(lamp.adjusted(0, 0, -1, -1));
    const int inset = width() / 6;
    p.setPen(bgrColour(on_ ? 0xC0C0C0 : 0x808080));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The arc
    // runs from 45 to 225 degrees, along the upper left side of the lamp.
    p.drawArc(lamp.adjusted(inset, inset, -inset - 1, -inset - 1), 45 * 16, 180 * 16);
  } else {
    // The bevel nearest the lamp chooses the edge colours; the outer one counts only when there is
    // no inner one.
    const TBevel decide = BevelInner != bvNone ? BevelInner : BevelOuter;
    const QRect f = lamp.adjusted(0, 0, -1, -1);
    if (!(BevelInner == bvSpace)) {
      const bool lowered = decide == bvLowered;
      p.setPen(lowered ? Qt::white : Qt::black);
      p.drawLine(f.topLeft(), f.topRight());
      p.drawLine(f.topLeft(), f.bottomLeft());
      p.setPen(lowered ? Qt::black : Qt::white);
      p.drawLine(f.bottomLeft(), f.bottomRight());
      p.drawLine(f.topRight(), f.bottomRight());
    }
    p.fillRect(lamp.adjusted(1, 1, -1, -1), fill);
  }
}
