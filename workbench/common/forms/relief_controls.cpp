/*
 * Draws label text in relief and splits one tool button into a face and an arrow zone. The label
 * keeps a single style value: the pointer events change it through SetTextStyle, which asks for a
 * repaint, and paintEvent turns it into shifted copies of the text. The button notes at the press
 * which zone was hit, and the release reads that note to choose between the signal and the menu.
 */
#include "common/forms/relief_controls.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

TRBLabel::TRBLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void TRBLabel::SetTextStyle(TTextStyle style) {
  if (style == style_) return;
  style_ = style;
  update();
}

void TRBLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (autoFillBackground()) p.fillRect(rect(), palette().color(backgroundRole()));
  const int flags = static_cast<int>(alignment()) | Qt::TextWordWrap | Qt::TextExpandTabs;
  const QString text = this->text().left(255);
  const QColor shadow = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
  // The shifted copies come first because the normal text is painted over them afterwards; drawn
  // last, they would cover it.
  if (style_ != tsNone) {
    // Raised: shadow below right, highlight above left; recessed the other way round.
    p.setPen(style_ == tsRaised ? shadow : light);
    p.drawText(rect().translated(1, 1), flags, text);
    p.setPen(style_ == tsRaised ? light : shadow);
    p.drawText(rect().translated(-1, -1), flags, text);
  }
  p.setPen(isEnabled() ? palette().color(QPalette::WindowText)
                       : palette().color(QPalette::Disabled, QPalette::WindowText));
  p.drawText(rect(), flags, text);
}

void TRBLabel::enterEvent(QEnterEvent* event) {
  if (Sensible) SetTextStyle(tsRecessed);
  QLabel::enterEvent(event);
}

void TRBLabel::leaveEvent(QEvent* event) {
  if (Sensible) SetTextStyle(tsRaised);
  QLabel::leaveEvent(event);
}

TrbTnDrop::TrbTnDrop(QWidget* parent) : QToolButton(parent), menu_(new QMenu(this)) {
  resize(32, 22);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TrbTnDrop::mousePressEvent(QMouseEvent* event) {
  if (!isEnabled() || event->button() != Qt::LeftButton) return;
  pressed_ = true;
  // At the initial width of 32 the face is x below 23, and the arrow zone is the rest.
  onFace_ = event->position().x() < width() - kArrowWidth;
  setDown(true);
  update();
}

void TrbTnDrop::mouseReleaseEvent(QMouseEvent* event) {
  if (!isEnabled() || event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  setDown(false);
  update();
  if (onFace_) {
    // The face signals even when the pointer has left the button; the arrow zone also needs a
    // release inside it and a menu with entries.
    emit mouseUp();
  } else if (rect().contains(event->position().toPoint()) && !menu_->isEmpty()) {
    menu_->popup(mapToGlobal(QPoint(width() - kArrowWidth, height())));
  }
}

void TrbTnDrop::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  QPainter p(this);
  const int left = width() - kArrowWidth, mid = height() / 2;
  p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Dark));
  // Three lines of 5, 3 and 1 pixels, one below the other, form a triangle pointing down.
  for (int i = 0; i < 3; ++i) p.drawLine(left + 2 + i, mid - 1 + i, left + 6 - i, mid - 1 + i);
  p.setPen(palette().color(QPalette::Mid));
  p.drawLine(left, 2, left, height() - 3);
}
