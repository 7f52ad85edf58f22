#pragma once

// The start module dialog: the nature of what the module starts, its title, the routine's
// name, return type and interrupt, its comment and its declarations.

#include <QDialog>
#include <array>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class QsciScintilla;
class TFigure;
class TOBox;

class TDescDEBForm : public QDialog {
  Q_OBJECT

 public:
  TDescDEBForm(TOBox& box, TFigure& module, char lang, QWidget* parent = nullptr);

  QPlainTextEdit* edTitre;
  std::array<QRadioButton*, 5> rgNature;
  QLabel* NomLab;
  QLineEdit* edSymbol;
  QComboBox* cbxType;
  QComboBox* cbxInter;
  QPlainTextEdit* MemoComm;
  QPushButton* bElargir;
  QsciScintilla* edVar;
  QWidget* Panel3;
  QPushButton* bTable;
  QPushButton* bAjoutVar;
  QPushButton* bInclus;
  QPushButton* bEquiv;
  QPushButton* bValid;
  QPushButton* bAnnul;

 public slots:
  void accept() override;
  // "&Coller": pastes the clipboard into the declarations, then converts C declarations.
  void paste();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int nature() const;
  void natureChanged();
  void include();
  void editorMenu(const QPoint& at);

  QLabel* typeLab_;
  QLabel* interLab_;
  TOBox& box_;
  TFigure& module_;
  char lang_;
};
