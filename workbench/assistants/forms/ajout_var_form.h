#pragma once

// The variable declaration assistant: a tool window beside the start module's dialog that
// appends one declaration line to its declarations at each "Ajouter".

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class QsciScintilla;

class TAjoutVarForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAjoutVarForm(QWidget* parent = nullptr);
  // Opens without waiting for the declarations editor; beside sets the left edge and the
  // bottom. currentIsMainStart: the module edited starts the main program.
  void Go(QsciScintilla* declarations, bool volatileAdvice, bool currentIsMainStart, const QWidget* beside);
  void bAjoutClick();
  // The enabling rule, run every 200 ms.
  void Timer1Timer();

  QLineEdit* Edit1 = nullptr;
  QGroupBox* rgTyp = nullptr;
  QGroupBox* rgModif = nullptr;
  QGroupBox* rgVisib = nullptr;
  QPushButton* bAjout = nullptr;
  QPushButton* bFermer = nullptr;
  QStatusBar* SB = nullptr;

  std::string chosenType() const;
  std::string chosenModifier() const;
  int chosenVisibility() const;
  int typeColumns() const { return typeColumns_; }

 private:
  void fill(QGroupBox* box, QButtonGroup*& group, const std::vector<std::string>& words, int columns, bool hints);
  QButtonGroup* types_ = nullptr;
  QButtonGroup* modifiers_ = nullptr;
  QButtonGroup* visibility_ = nullptr;
  QTimer* timer_ = nullptr;
  QsciScintilla* editor_ = nullptr;
  bool mainStart_ = false;
  int typeColumns_ = 1;
};
