#pragma once

// The decision module dialog: the condition in the target language, the title, label and
// comment, the assembler flag and the lock, with example conditions, the visible variables
// and registers, and the bit-test assistant in C.

#include <QDialog>

#include "flowchart/decision_fields.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QsciScintilla;
class TFigure;
class TOBox;

class TDescTestForm : public QDialog {
  Q_OBJECT

 public:
  // Fills every field from module; lang is the target language letter.
  TDescTestForm(TOBox& box, TFigure& module, char lang, QWidget* parent = nullptr);

  QsciScintilla* edCond;
  QComboBox* cbTexte;
  QPlainTextEdit* edTitre;
  QComboBox* cbTitre;
  QLineEdit* edSymbol;
  QPlainTextEdit* MemoCom;
  QComboBox* GVarCombo;
  QComboBox* LVarCombo;
  QComboBox* RegCombo;
  QPushButton* bTestBits;
  QCheckBox* cbAsm;
  QCheckBox* cbVerrou;
  QPushButton* bValid;
  QPushButton* bAnnul;

 public slots:
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TDecisionFields fields() const;
  void appendToCondition(const std::string& word);
  void testBits();

  TOBox& box_;
  TFigure& module_;
  char lang_;
};
