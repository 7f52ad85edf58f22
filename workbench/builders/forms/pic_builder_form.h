/*
 * Declares a Qt form on top of TBuilderFrame whose controls are public pointers, so code outside
 * the class can read or set them directly. The user's settings leave through choices() as a
 * separate value, while the computed results sit in one member that shown() exposes. The protected
 * overrides are the points where the frame calls into this form for recomputing, page marks,
 * validity and generated text. Private page builders create the widgets.
 */
#pragma once

// "Constructeur d'application pour PIC": the eight pages of the PIC builder over the frame,
// each control feeding the model's choices and showing its computed values.

#include <array>

#include "builders/forms/builder_frame.h"
#include "builders/pic_builder.h"

// Forward declarations are enough because only pointers to these classes appear here; a source
// file that uses their members must include the Qt headers.
class QGroupBox;
class QSpinBox;

class TPicBuilderForm : public TBuilderFrame {
  Q_OBJECT

 public:
  explicit TPicBuilderForm(QWidget* parent = nullptr);

  TPicChoices choices() const;
  // Returns a reference to the member, not a copy: it is valid only while the form lives, and its
  // contents change when shown_ does.
  const TPicShown& shown() const { return shown_; }

  // A bundle of plain pointers with no initialisers, so each one must be assigned before it is
  // read. Copying the struct copies the pointers, and both copies then refer to the same widgets.
  struct TimerControls {
    QCheckBox* used;
    QLineEdit* value;
    QComboBox* unit;
    QLineEdit* calc;
    QLineEdit* obtained;
    QLineEdit* error;
    QLineEdit* decimal;
    QLineEdit* adopted;
    QCheckBox* overflowInt;
  };
  // Page 0.
  QComboBox* cbMic;
  QComboBox* XtalBox;
  QLineEdit* edFSyst;
  QCheckBox* cbRegMaj;
  QComboBox* rgInt;
  QCheckBox* cbRBI;
  QCheckBox* cbEEI;
  // Page 1.
  std::array<QLineEdit*, 5> edAffect;
  // Timers.
  std::array<TimerControls, 3> timers;
  QComboBox* cbHorlogeT0;
  QLineEdit* edClockT0;
  QComboBox* rgFrontRA4;
  QComboBox* rgClkT1;
  QLineEdit* edFreqT1;
  QComboBox* rgPredivT1;
  QCheckBox* cbSynchroT1;
  QComboBox* cbHorlogeT2;
  QComboBox* cbPostT2;
  QComboBox* cbCCP1;
  QComboBox* cbCCP2;
  QComboBox* cbCCP1Con54;
  QLineEdit* edCCP1;
  QLineEdit* edCCP2;
  QCheckBox* cbInterCCP1;
  QCheckBox* cbInterCCP2;
  QGroupBox* gbPWM;
  QLineEdit* edPR2;
  QLineEdit* edCCPR1;
  QLineEdit* edPWMT;
  QLineEdit* edPWMF;
  QLineEdit* edPWMR;
  // Page 5.
  QGroupBox* gbCA;
  QCheckBox* cbCA;
  QComboBox* cbCAioModes;
  QCheckBox* cbInvC1;
  QCheckBox* cbInvC2;
  QCheckBox* cbCIS;
  QComboBox* cbRefInterne;
  QLineEdit* edVdd;
  QCheckBox* cbAlimRef;
  QCheckBox* cbRefRA2;
  QCheckBox* cbLowRef;
  QCheckBox* cbInterCA;
  QGroupBox* gbCAN;
  QCheckBox* cbCAN;
  QComboBox* cbHorlogeCAN;
  QComboBox* cbBrocheCan;
  QComboBox* cbPCFG;
  QCheckBox* cbStartCAN;
  QCheckBox* cbJustDroite;
  QCheckBox* cbInterCAN;
  // Page 6.
  QGroupBox* gbUART;
  QCheckBox* cbUseRX;
  QCheckBox* cbUseTX;
  QComboBox* cbBauds;
  QCheckBox* cbUartSync;
  QCheckBox* cbBRGH;
  QCheckBox* cbTx9;
  QCheckBox* cbRx9;
  QCheckBox* cbInterRX;
  QCheckBox* cbInterTX;
  QLineEdit* edSPBRG;
  QLineEdit* edSPBRGdec;
  QLineEdit* edBaudObt;
  QLineEdit* edErrBaud;
  // Page 7.
  QCheckBox* cbSPI;
  QComboBox* cbModeSPI;
  QCheckBox* cbH1repos;
  QCheckBox* cbInterSPI;
  QLineEdit* edFSPI;
  QCheckBox* cbI2c;
  QComboBox* cbModeI2C;
  QCheckBox* cbGenCall;
  QCheckBox* cbAckInv;
  QSpinBox* edSSPADD;
  QLineEdit* edFSCL;

 protected:
  void recompute() override;
  std::array<int, kBuilderPages> pageMarks() const override;
  bool choicesValid() const override;
  void generate(bool skeletonSender) override;
  std::string frequencyCaption() const override;
  std::string directionRegister(char letter) const override;
  std::string pullUpLine(const std::string& port) const override;
  uint8_t directionValue(uint8_t outputs) const override;
  void opening() override;

 private:
  QWidget* cpuPage();
  QWidget* timerPage(int n);
  QWidget* analogPage();
  QWidget* uartPage();
  QWidget* serialPage();
  // Takes row by reference, so a call can move it on for whatever is laid out next in the same
  // grid.
  TimerControls timerControls(QWidget* page, class QGridLayout* grid, int& row, int n);
  void setList(QComboBox* box, const std::vector<std::string>& items, int chosen);
  std::string openingController_, openingCrystal_;
  TPicShown shown_;
  bool opened_ = false;
  bool firstOpening_ = true;
};
