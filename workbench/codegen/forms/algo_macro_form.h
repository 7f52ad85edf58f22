#pragma once

// The dialog that gets one control structure from a short French algorithm: a click on a
// line of the choice screen picks the kind of structure, the placeholders of its template
// are filled by typing or from the example lists, and OK hands back the structure number
// (and, when asked, the name of the sub-program that is to hold it).

#include <QDialog>

#include <string>

#include "codegen/algo_macro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QsciScintilla;

class TAlgoMacroForm : public QDialog {
  Q_OBJECT

 public:
  // dataRoot: the real data root folder, which holds the example lists.
  explicit TAlgoMacroForm(const std::string& dataRoot, QWidget* parent = nullptr);

  // Shows the dialog modally from its choice screen; the structure number (255: cancelled).
  uint8_t Go();
  // The dialog's state: result, lines, sub-program choice.
  TAlgoMacro& model() { return model_; }
  // After the caller inserted the macrostructure: its members get the titles.
  void Caracterise(TOBox& box, TFigure* current) const { model_.Caracterise(box, current); }

  // The memo's line n was clicked.
  void SmClick(int n);
  // A sentence of the example list was chosen.
  void cbExemplesChange(int index);

  QsciScintilla* Sm;
  QComboBox* cbExemples;
  QPushButton* bOk;
  QPushButton* bCancel;
  QPushButton* bAide;
  QCheckBox* cbSP;
  QLineEdit* edSProg;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void showModel();
  void memoEdited();

  std::string dataRoot_;
  TAlgoMacro model_;
  bool showing_ = false;
};
