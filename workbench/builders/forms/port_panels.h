#pragma once

// The two small port controls of the builders and of the port modules' dialog:
// TPortsPanel shows one label per pin (port name + pin digit) that a click marks (red) or
// unmarks (blue); TFlechesPanel shows one direction arrow per pin, painted, whose left
// arrows make the direction value.

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class TPortsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TPortsPanel(QWidget* parent = nullptr);

  // Pin count 1 to 8 (0 or more than 8 count as 8); the height follows.
  void SetBits(int bits);
  int Bits() const { return bits_; }
  // The port name of the pin labels; the width follows its length.
  void SetNomPort(const std::string& name);
  const std::string& NomPort() const { return name_; }
  // Clicking a pin toggles its mark.
  bool Sensib = true;
  // Pins whose bit is set read ">" + name + digit.
  void SetStimulis(uint8_t mask);
  // Bit i set when pin i is marked.
  uint8_t MarkedMask() const { return marked_; }
  // "?" when no pin is marked, the marked pin's label with exactly one, empty with more.
  std::string SingleMark() const;
  void ClearMarks();
  // The panel's tag + the index of the pin clicked last.
  int LastPin() const { return tag_ + lastPin_; }
  void SetTag(int tag) { tag_ = tag; }
  // What a click on pin does.
  void ClickPin(int pin);
  std::string PinText(int pin) const;
  // The rectangle of pin's label.
  QRect PinRect(int pin) const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  QSize sizeHint() const override;

 private:
  void resizeToContents();
  int bits_ = 8;
  std::string name_;
  uint8_t marked_ = 0;
  uint8_t stimuli_ = 0;
  int tag_ = 0;
  int lastPin_ = 0;
};

class TFlechesPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TFlechesPanel(QWidget* parent = nullptr);

  void SetBits(int bits);
  int Bits() const { return bits_; }
  // Bit i set while arrow i points left; complemented when Gauche differs from SurPic.
  uint8_t DDR() const;
  // Sets the arrows from v (complemented likewise); arrows that change are painted red.
  void SetDDR(uint8_t v);
  // Whether a click flips an arrow; without it a click is refused with a message.
  bool AutoriseSens = false;
  bool Gauche = false;
  bool SurPic = false;
  int LastArrow() const { return lastArrow_; }
  // What a click on arrow does.
  void ClickArrow(int arrow);
  // True while arrow points left, and while it is painted red (changed by the last write).
  bool PointsLeft(int arrow) const { return (arrows_ >> arrow) & 1; }
  bool Changed(int arrow) const { return (red_ >> arrow) & 1; }
  QRect ArrowRect(int arrow) const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  QSize sizeHint() const override;

 private:
  int bits_ = 8;
  uint8_t arrows_ = 0;  // left-arrow mask
  uint8_t shown_ = 0;   // the value the last write showed
  uint8_t red_ = 0;     // arrows changed by the last write
  int lastArrow_ = 0;
};
