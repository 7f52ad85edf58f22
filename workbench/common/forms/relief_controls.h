#pragma once

// Small controls of the workbench's forms: a label whose text is drawn in relief and may
// sink under the pointer, the plain check box, and a split button whose narrow arrow zone
// opens a menu while its face acts as a button.

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

class TRBLabel : public QLabel {
  Q_OBJECT
 public:
  enum TTextStyle { tsNone, tsRaised, tsRecessed };
  explicit TRBLabel(const QString& text = {}, QWidget* parent = nullptr);

  TTextStyle TextStyle() const { return style_; }
  void SetTextStyle(TTextStyle style);
  // The text sinks while the pointer is over the label and rises when it leaves.
  bool Sensible = false;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  TTextStyle style_ = tsRaised;
};

using TRBcb = QCheckBox;

// The split button: a press on the face gives mouseUp at the release; a press on the arrow
// zone (the rightmost 9 pixels) opens PMenu below that zone at the release. The press
// decides, not the release point. A disabled button does nothing.
class TrbTnDrop : public QToolButton {
  Q_OBJECT
 public:
  explicit TrbTnDrop(QWidget* parent = nullptr);
  static constexpr int kArrowWidth = 9;
  QMenu* PMenu() const { return menu_; }  // owned by the button

 signals:
  void mouseUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QMenu* menu_;
  bool pressed_ = false;
  bool onFace_ = false;
};
