#pragma once

// The sequence module dialog: title, how the action is described (program text, another
// flowchart, a sub-program's flowchart), aspect, assembler and lock flags, label and
// comment, program text; its second page builds program text from the toolchain's ports,
// the registers and the visible variables.

#include <QDialog>
#include <array>
#include <string>

#include "codegen/code_construction.h"
#include "codegen/sequence_fields.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QsciScintilla;
class TFigure;
class TOBox;

class TDescSeqForm : public QDialog {
  Q_OBJECT

 public:
  // Fills every field from module; documentFolder is the stored folder of the page's file.
  TDescSeqForm(TOBox& box, TFigure& module, char lang, const std::string& documentFolder,
               QWidget* parent = nullptr);

  QTabWidget* pages;
  // "Propriétés"
  QPlainTextEdit* edTitre;
  QComboBox* cbTitre;
  std::array<QRadioButton*, 3> rgDesc;
  QLineEdit* edOrganig;
  QPushButton* bLocalise;
  QPushButton* bOpen;
  QCheckBox* cbAsm;
  std::array<QRadioButton*, 7> rgAspect;
  QCheckBox* cbVerrou;
  // "Construction du code"
  QComboBox* rgPorts;
  std::array<QToolButton*, 8> Flx;
  QCheckBox* cbUneBroche;
  QCheckBox* cbDirectBit;
  QLineEdit* edBroches;
  QPushButton* bImplanter;
  QComboBox* cbxVar;
  QComboBox* cbxReg;
  QComboBox* cbPseudo;
  QComboBox* CbxAction;
  QComboBox* cbxOperation;
  QComboBox* cbxCompare;
  QPlainTextEdit* MemoManip;
  QPushButton* bAdd;
  QPushButton* bIns;
  QPushButton* bEfface;
  QPushButton* bTestBits;
  QPushButton* bAffectBits;
  // "Paramètres avancés"
  QLineEdit* edSymbol;
  QPlainTextEdit* MemoComment;
  // "Résumé langage"
  QsciScintilla* ResumMemo;
  // Outside the pages.
  QsciScintilla* edSeqAlgo;
  QLabel* AutreLab;
  QPushButton* bAnnuler;
  QPushButton* bErase;
  QPushButton* bOk;
  QPushButton* bAvecCA;  // "Construire application"

 public slots:
  void accept() override;
  // "Construire application": the builder of the toolchain's controller on the program text.
  void bAvecCAClick();

 private:
  int mode() const;
  int aspect() const;
  void modeChanged();
  void aspectChanged(int index);
  void choosePort();
  void rebuildPinStatement();
  void chooseFile();
  void openLinked();
  bool validate(bool codeChecks);
  void addCallLine(const std::string& name);
  std::string memo() const;
  void setMemo(const std::string& text);
  void transfer(bool atBeginning);

  TOBox& box_;
  TFigure& module_;
  char lang_;
  std::string documentFolder_;
  bool simple_;
  bool modeEnabled_;
  TPortTable ports_;
  std::array<QLabel*, 8> pinNumbers_{};
  int lastPin_ = 0;
};
