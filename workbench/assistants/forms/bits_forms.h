#pragma once

// The bit test and bit assignment assistants: eight bit boxes over a variable or register
// of the list, a number format, and the C text built as they change.

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QsciScintilla;

class TBitsFormBase : public QDialog {
  Q_OBJECT
 public:
  // Opens modally on the variables (each a name, then its description), sorted or not;
  // documented registers show the status bar. The text built, empty when cancelled. In
  // stand-alone mode there is no cancel button.
  std::string Go(const std::vector<std::string>& variables, bool sorted, bool documented, bool standAlone);
  std::string result() const { return result_; }
  virtual void Actualise() = 0;

  QCheckBox* b[8] = {};  // b[i] is bit i
  QComboBox* cbVar = nullptr;
  QRadioButton* rgFormat[3] = {};
  QsciScintilla* CMemo = nullptr;
  QPushButton* bCopyClose = nullptr;
  QPushButton* bAnnuler = nullptr;
  QStatusBar* SB = nullptr;

 protected:
  TBitsFormBase(QWidget* parent, const char* caption);
  uint8_t mask() const;
  int format() const;
  std::string variable() const;
  void show(const std::string& text);
  // The controls of the form itself go between the bits and the result.
  QWidget* middle_ = nullptr;
  std::string result_;
  const char* caption_;
  int heights_[2] = {260, 225};
};

class TTestbitsForm : public TBitsFormBase {
  Q_OBJECT
 public:
  explicit TTestbitsForm(QWidget* parent = nullptr);
  void Actualise() override;
  QSpinBox* Edit01 = nullptr;
  QComboBox* cbVraie = nullptr;
  QCheckBox* cbNoPar = nullptr;
  QGroupBox* MasqueBox = nullptr;
};

class TAffectBitsForm : public TBitsFormBase {
  Q_OBJECT
 public:
  explicit TAffectBitsForm(QWidget* parent = nullptr);
  void Actualise() override;
  QComboBox* cbState = nullptr;
  QCheckBox* cbAutres = nullptr;
  QCheckBox* cbAutoAffect = nullptr;
};
