/*
 * Draws two small pin controls and turns mouse presses on them into changes of an eight-bit mask.
 * Both place row i at 2 + 14 i pixels, so a marking panel and an arrow panel set side by side line
 * up pin for pin. A press becomes a row index, ClickPin or ClickArrow changes the mask and
 * repaints, then clicked is emitted for the owner to read the new state. Widget sizes are fixed
 * from the pin count, so a change of count has to go through SetBits.
 */
#include "builders/forms/port_panels.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/common_services.h"
#include "platform/codec.h"

namespace {

constexpr int kRow = 14;  // one pin per 14 pixels
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);

// Out-of-range counts become 8 instead of the nearest bound: 0 and 12 both give 8, while 5 stays
// 5. The masks built with 1u << bits therefore fit a byte.
int clampBits(int bits) { return bits <= 0 || bits > 8 ? 8 : bits; }

QFont pinFont() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(8);
  return f;
}

}  // namespace

// --- TPortsPanel ------------------------------------------------------------------------------

TPortsPanel::TPortsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PortsPanel"));
  setCursor(Qt::PointingHandCursor);
  resizeToContents();
}

void TPortsPanel::SetBits(int bits) {
  bits_ = clampBits(bits);
  // Marks on pins that disappear are dropped, or MarkedMask would still report them: going to 5
  // pins keeps only the bits of 0x1F.
  marked_ &= static_cast<uint8_t>((1u << bits_) - 1);
  resizeToContents();
}

void TPortsPanel::SetNomPort(const std::string& name) {
  if (bits_ <= 0 || bits_ > 8) bits_ = 8;
  name_ = name;
  resizeToContents();
}

void TPortsPanel::SetStimulis(uint8_t mask) {
  if (mask == stimuli_) return;
  stimuli_ = mask;
  update();
}

std::string TPortsPanel::PinText(int pin) const {
  return ((stimuli_ >> pin) & 1 ? ">" : "") + name_ + std::to_string(pin);
}

std::string TPortsPanel::SingleMark() const {
  int count = 0, which = 0;
  for (int i = 0; i < bits_; ++i)
    if ((marked_ >> i) & 1) {
      ++count;
      which = i;
    }
  if (count == 0) return "?";
  return count == 1 ? name_ + std::to_string(which) : std::string();
}

void TPortsPanel::ClearMarks() {
  marked_ = 0;
  update();
}

void TPortsPanel::ClickPin(int pin) {
  if (pin < 0 || pin >= bits_) return;
  lastPin_ = pin;
  // With Sensib off the click leaves the marks alone, but LastPin is still updated and clicked
  // still goes out.
  if (Sensib) marked_ ^= static_cast<uint8_t>(1u << pin);
  update();
  emit clicked();
}

QRect TPortsPanel::PinRect(int pin) const { return QRect(3, 2 + pin * kRow, width() - 6, kRow); }

QSize TPortsPanel::sizeHint() const {
  return QSize(static_cast<int>(name_.size()) * 7 + 18 + 12, bits_ * kRow + 3);
}

void TPortsPanel::resizeToContents() {
  setFixedSize(sizeHint());
  update();
}

void TPortsPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(palette().mid().color());
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setFont(pinFont());
  for (int i = 0; i < bits_; ++i) {
    const bool marked = (marked_ >> i) & 1;
    p.setPen(marked ? kRed : kBlue);
    p.drawText(PinRect(i), Qt::AlignLeft | Qt::AlignVCenter, toQ(PinText(i)));
  }
}

void TPortsPanel::mousePressEvent(QMouseEvent* event) {
  // Division truncates toward zero, so the two pixels above the first row also count as pin 0; y =
  // 16 is the first pixel of pin 1.
  const int pin = (event->position().toPoint().y() - 2) / kRow;
  if (pin >= 0 && pin < bits_) ClickPin(pin);
}

// --- TFlechesPanel ----------------------------------------------------------------------------

TFlechesPanel::TFlechesPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FlechesPanel"));
  setCursor(Qt::PointingHandCursor);
  SetBits(8);
  SetDDR(0);
}

void TFlechesPanel::SetBits(int bits) {
  bits_ = clampBits(bits);
  setFixedSize(sizeHint());
  update();
}

QSize TFlechesPanel::sizeHint() const { return QSize(16, bits_ * kRow + 4); }

uint8_t TFlechesPanel::DDR() const {
  const uint8_t mask = static_cast<uint8_t>((1u << bits_) - 1);
  const uint8_t left = arrows_ & mask;
  // The mask is applied before the complement, so complemented values have the bits above the pin
  // count set: 5 pins with arrows 0x03 give 0xFC.
  return Gauche != SurPic ? static_cast<uint8_t>(~left) : left;
}

void TFlechesPanel::SetDDR(uint8_t v) {
  if (bits_ == 0) return;
  if (Gauche != SurPic) v = static_cast<uint8_t>(~v);
  // Arrows that change are red until the next write; v becomes the value shown.
  red_ = static_cast<uint8_t>(v ^ shown_);
  arrows_ = v;
  shown_ = v;
  update();
}

void TFlechesPanel::ClickArrow(int arrow) {
  if (arrow < 0 || arrow >= bits_) return;
  lastArrow_ = arrow;
  if (!AutoriseSens) {
    ShowMsg("Impossible de changer le sens de transfert", 2);
    return;
  }
  // Flipping the bit in the DDR value flips the arrow under either convention, since SetDDR undoes
  // the complement. Only this arrow ends up red.
  SetDDR(static_cast<uint8_t>(DDR() ^ (1u << arrow)));
  emit clicked();
}

QRect TFlechesPanel::ArrowRect(int arrow) const { return QRect(0, 2 + arrow * kRow, width(), kRow); }

void TFlechesPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), palette().window());
  for (int i = 0; i < bits_; ++i) {
    const QRect r = ArrowRect(i).adjusted(2, 3, -2, -3);
    const bool left = PointsLeft(i);
    const QColor colour = Changed(i) ? kRed : kNavy;
    p.setPen(QPen(colour, 1.6));
    const int y = r.center().y();
    p.drawLine(r.left(), y, r.right(), y);
    QPainterPath head;
    const int tip = left ? r.left() : r.right();
    // The head's base lies 5 pixels inside the row from the tip.
    const int back = left ? tip + 5 : tip - 5;
    head.moveTo(tip, y);
    head.lineTo(back, y - 4);
    head.lineTo(back, y + 4);
    head.closeSubpath();
    p.fillPath(head, colour);
  }
}

void TFlechesPanel::mousePressEvent(QMouseEvent* event) {
  const int arrow = (event->position().toPoint().y() - 2) / kRow;
  if (arrow >= 0 && arrow < bits_) ClickArrow(arrow);
}
