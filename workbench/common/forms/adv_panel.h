#pragma once

// A panel with a frame style and, on the edge opposite its alignment, a grip that the user
// drags to resize it; and a small round or square lamp in one of five colours.

#include <QFrame>
#include <QWidget>
#include <cstdint>

class QRubberBand;

class TAdvPanel : public QFrame {
  Q_OBJECT
 public:
  enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
  enum TFrameStyle { fsNone, fsBump, fsCarved, fsLowered, fsRaised };
  enum THandleStyle { hsNone, hsNormal, hs3D };
  explicit TAdvPanel(QWidget* parent = nullptr);

  TAlign Align = alNone;
  void SetFrameStyle(TFrameStyle style, bool thick = false);
  int HandleSize = 4;
  THandleStyle HandleStyle = hsNormal;
  int MinSize = 20;

  // Frame width in pixels.
  int FrameWidth() const;
  // The grip's rectangle in the panel; empty without one.
  QRect GripRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TFrameStyle style_ = fsLowered;
  bool thick_ = false;
  bool dragging_ = false;
  QRubberBand* bar_ = nullptr;
};

// The panel's new height (top or bottom) or width (left or right) when the grip is released
// with the pointer at p in the parent, whose client size across the grip is client.
int AdvPanelDraggedSize(TAdvPanel::TAlign align, int p, int client, int handleSize, int minSize);

class TLEDPaint : public QWidget {
  Q_OBJECT
 public:
  enum TLEDColor { lcRed, lcGreen, lcBlue, lcYellow, lcOrange, lcNone };
  enum TLEDType { ltRound, ltRect };
  enum TBevel { bvNone, bvLowered, bvRaised, bvSpace };
  explicit TLEDPaint(QWidget* parent = nullptr);

  void SetLEDOn(bool on);
  bool LEDOn() const { return on_; }
  void SetLEDColor(TLEDColor c);
  TLEDType LEDType = ltRound;
  TBevel BevelOuter = bvRaised;
  TBevel BevelInner = bvRaised;
  int BevelWidth = 1;
  int Inset() const;

  QSize sizeHint() const override { return {19, 19}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool on_ = false;
  TLEDColor colour_ = lcRed;
};

// The lamp colour (0x00BBGGRR), lit or not; nullopt-free: lcNone gives 0xFFFFFFFF, meaning
// the button face.
uint32_t LedColour(TLEDPaint::TLEDColor colour, bool lit);
