#pragma once

// The delay generator's window and its duration entry (minutes, seconds, milliseconds,
// microseconds).

#include <QDialog>
#include <QFrame>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QsciScintilla;

// A duration in four edits. While the pointer is over the panel it shows and edits its
// "on" value, else its "off" value; a fixed panel ignores the pointer.
class TTimePanel : public QFrame {
  Q_OBJECT
 public:
  explicit TTimePanel(QWidget* parent = nullptr);
  // The duration in microseconds (stored as the value being shown).
  uint32_t value();
  // "1mn 2s 3ms 4us " with the zero parts left out.
  std::string text();
  // Shows v; ignored while the pointer is over the panel.
  void set(uint32_t v);
  void setTitle(const std::string& title);
  void setAllColor(uint32_t bgr);
  std::string TitreOn, TitreOff;
  bool fixed = false;
  bool modified = false;
  uint32_t onValue = 0, offValue = 0;
  QSpinBox* edits[4] = {};  // minutes, seconds, milliseconds, microseconds

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  uint32_t read() const;
  void show(uint32_t v);
  QLabel* title_ = nullptr;
  bool hovered_ = false;
  bool showing_ = false;
};

class TTempoForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTempoForm(QWidget* parent = nullptr);
  // Opens modally for the language of lexer ('b', 'c', 'p'). With copy the OK button
  // copies the commented code to the clipboard, else the caller places it. True on OK.
  bool Go(char lexer, bool copy);
  // What the caller reads after closing: the code (empty when cancelled), the duration
  // text and the C loop variable's type.
  std::string code() const { return code_; }
  std::string durationText() const { return durationText_; }
  std::string loopType() const { return loopType_; }
  // One tick of the generation timer: the code again when the duration or crystal changed.
  void Timer1Timer();

  TTimePanel* TimePanel = nullptr;
  QLineEdit* edQuartz = nullptr;
  QLineEdit* edQuartzUtil = nullptr;
  QsciScintilla* MemoCode = nullptr;
  QPushButton* bCopyClose = nullptr;
  QPushButton* RBtn2 = nullptr;

 private:
  void edQuartzChange();
  void bCopyCloseClick();
  QLabel* usedLabels_[3] = {};
  QTimer* timer_ = nullptr;
  char lang_ = 'c';
  bool copy_ = false;
  bool correction_ = true;
  double x0_ = 0;
  std::string code_, durationText_, loopType_;
};
