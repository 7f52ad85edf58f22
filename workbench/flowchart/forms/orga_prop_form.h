#pragma once

// The drawing properties dialog: grid contrast, arrow heads, black background, colours,
// shadows, module width and height, moving and re-framing the flowchart. Every change
// applies to the document at once; the undo snapshot taken at opening takes them all back.

#include <QDialog>
#include <array>

class QCheckBox;
class QSlider;
class QTimer;
class QToolButton;
class QWidget;
class TOBox;

class TOrgaPropForm : public QDialog {
  Q_OBJECT

 public:
  TOrgaPropForm(TOBox& box, int left, int top, QWidget* parent = nullptr);

  QSlider* tbGrille;
  QSlider* tbFleche;
  QCheckBox* cbPleines;
  QCheckBox* cbFNoir;
  QCheckBox* cbNoColor;
  QCheckBox* cbOmbrage;
  QWidget* PB;  // the preview of the module size
  QSlider* tbWF;
  QSlider* tbHF;
  std::array<QToolButton*, 6> moves;  // tags 2, 1, 0, 3, 9, 8
  QToolButton* SpeedButton7;          // re-framing
  QToolButton* bFermer;

  // The preview's module size.
  int previewWidth() const { return previewWidth_; }
  int previewHeight() const { return previewHeight_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TOBox& box_;
  QTimer* timer_;
  int direction_ = 0;
  bool big_ = false;
  int previewWidth_ = 100;
  int previewHeight_ = 50;
};
