#pragma once

// The expression evaluator's window: each "Calculer" appends the value of the expression
// with its 16-bit integer part and its 32-bit float codings to the result memo.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TEvalue : public QDialog {
  Q_OBJECT
 public:
  explicit TEvalue(QWidget* parent = nullptr);
  void Go(bool modal);
  void CalculClick();

  QLineEdit* Fonction = nullptr;
  QPlainTextEdit* Resultat = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn1 = nullptr;
};
