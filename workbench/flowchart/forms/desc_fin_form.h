#pragma once

// The end module dialog (title, return value, comment, end text) and the arrow-head
// dialog (a slider over the points of the hit link).

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class TFigure;
class TOBox;

class TDescFinForm : public QDialog {
  Q_OBJECT

 public:
  TDescFinForm(TOBox& box, TFigure& module, QWidget* parent = nullptr);

  QPlainTextEdit* edTitre;
  QLineEdit* edRetour;
  QPlainTextEdit* MemoComm;
  QPlainTextEdit* reTexteFin;
  QTabWidget* pages;
  QPushButton* bValid;
  QPushButton* bAnnul;

 public slots:
  void accept() override;

 private:
  TOBox& box_;
  TFigure& module_;
};

class TDepFlecheForm : public QDialog {
  Q_OBJECT

 public:
  // On link output of module.
  TDepFlecheForm(TOBox& box, TFigure& module, int output, QWidget* parent = nullptr);

  QSlider* Tb;

 private:
  TOBox& box_;
  TFigure& module_;
  int output_;
  bool changed_ = false;
};
