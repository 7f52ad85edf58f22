/*
 * Declares the AVR window that plugs into TBuilderFrame: the frame owns the timer, the entry list
 * and the preview, and calls the overrides declared here. A change to a watched control reaches
 * recompute through the frame; the timer tick then reads pageMarks and choicesValid and, when the
 * choices are valid, calls generate. The control pointers are public members, while the computed
 * values are reached through shown().
 */
#pragma once

// "Constructeur d'application pour ATMEGA": the eight pages of the AVR builder over the
// frame, each control feeding the model's choices and showing its computed values.

#include <array>

#include "builders/avr_builder.h"
#include "builders/forms/builder_frame.h"

class QGroupBox;

class TAtmelBuilderForm : public TBuilderFrame {
  Q_OBJECT

 public:
  explicit TAtmelBuilderForm(QWidget* parent = nullptr);

  // The choices the controls hold, and the values last shown.
  TAvrChoices choices() const;
  // The reference stays bound to the member, so a caller that wants to keep one state across a
  // later change has to copy it.
  const TAvrShown& shown() const { return shown_; }

  struct TimerControls {
    QCheckBox* used;
    QLineEdit* value;
    QComboBox* unit;
    QComboBox* clock;
    QLineEdit* calc;
    QLineEdit* obtained;
    QLineEdit* error;
    QLineEdit* decimal;
    QLineEdit* adopted;
    QLineEdit* ocr;
    QComboBox* compare;
    QCheckBox* pwm;      // timers 0 and 2
    QCheckBox* clear;
    QLineEdit* pwmFreq;
    QCheckBox* overflowInt;
    QCheckBox* compareInt;
    QLabel* compareLabel;
  };
  // Page 0.
  QComboBox* cbMic;
  QComboBox* XTALBox;
  QComboBox* rgInt0;
  QComboBox* rgInt1;
  QComboBox* rgInt2;
  // Page 1.
  std::array<QLineEdit*, 4> edAffect;
  // Pages 2 to 4.
  std::array<TimerControls, 3> timers;
  QComboBox* cbPWMT1;
  QComboBox* cbCompareBT1;
  QCheckBox* cbCompT1B;
  QCheckBox* cbIC1Inter;
  QCheckBox* cbFrontMontantT1;
  QCheckBox* cbSupBruitT1;
  QCheckBox* cbBrocheSensT1;
  QGroupBox* gbInputcapt1;
  QCheckBox* cbAsyncT2;
  QComboBox* cbFreqAsyncT2;
  // Page 5.
  QCheckBox* cbCA;
  QComboBox* cbSourceInterCA;
  QCheckBox* cbRefCA;
  QCheckBox* cbInterCA;
  QCheckBox* cbIcT1;
  QCheckBox* cbMuxCA;
  QCheckBox* cbCAN;
  QComboBox* cbPredivCAN;
  QComboBox* cbDeclCAN;
  QCheckBox* cbStartCAN;
  QCheckBox* cbFreeCAN;
  QCheckBox* cbInterCAN;
  QCheckBox* cbJustGauche;
  QLineEdit* edDurCAN;
  // Page 6.
  QCheckBox* cbUART;
  QGroupBox* gbUART;
  QComboBox* cbBauds;
  QLineEdit* edUBRR;
  QLineEdit* edErrBaud;
  QCheckBox* cbVitDouble;
  QCheckBox* cbRX;
  QCheckBox* cbTX;
  QCheckBox* cbInterRX;
  QCheckBox* cbInterTX;
  QCheckBox* cbEmpty;
  QComboBox* cbParite;
  QComboBox* cbCharSize;
  // Page 7.
  QCheckBox* cbSPI;
  QCheckBox* cbInterSPI;
  QCheckBox* cbLSBFirst;
  QCheckBox* cbMasterSPI;
  QCheckBox* cbH1repos;
  QCheckBox* cbDataChangeH0;
  QComboBox* cbClockSPI;
  QCheckBox* cbVitDoubleSPI;
  QLineEdit* edFSPI;
  QCheckBox* cbTWI;
  QLineEdit* edBitRate;
  QComboBox* cbPredivTWI;
  QLineEdit* edFSCL;
  QLineEdit* edAdrSlave;
  QCheckBox* cbGenCall;
  QCheckBox* cbAck;
  QCheckBox* cbInterTWI;

 protected:
  // Runs at a watched change and once in Go after opening; a watched control altered in here comes
  // back through Actualiser unless its signals are blocked.
  void recompute() override;
  std::array<int, kBuilderPages> pageMarks() const override;
  bool choicesValid() const override;
  void generate(bool skeletonSender) override;
  std::string frequencyCaption() const override;
  std::string directionRegister(char letter) const override;
  // One bit per pin, 1 for an output: pins 0 and 3 as outputs arrive as 0x09.
  uint8_t directionValue(uint8_t outputs) const override;
  void opening() override;
  // The frame's closeEvent stops ExpTimer, so an override has to call it or the ticks go on after
  // the window is closed.
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* interruptPage();
  QWidget* timerPage(int n);
  QWidget* analogPage();
  QWidget* uartPage();
  QWidget* serialPage();
  void showTimer(int n);
  void setCompareList(int n, bool pwm);
  void setTimer2Clocks(const std::vector<std::string>& clocks);
  QLabel* int2Label_ = nullptr;
  std::string openingController_, openingCrystal_;
  TAvrShown shown_;
  bool opened_ = false;
};
