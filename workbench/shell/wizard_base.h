#pragma once

// The base of the workbench's wizards: a welcome page, the inner sheets shown one at a time
// under a header (the sheet's caption and hint), and a finish page; "< Précédent",
// "Suivant >" (which reads "Terminer" on the finish page) and "Abandon". Next and Back move
// over the enabled sheets only, so a wizard skips a sheet by disabling it.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QStackedWidget;
class TPageControlEx;

class TfWiz97 : public QDialog {
  Q_OBJECT
 public:
  explicit TfWiz97(QWidget* parent = nullptr);

  QPushButton* btnBack = nullptr;
  QPushButton* btnNext = nullptr;
  QPushButton* btnCancel = nullptr;
  QStackedWidget* pcWiz = nullptr;
  QWidget* tsWelcome = nullptr;
  QWidget* tsWiz = nullptr;
  QWidget* tsFinish = nullptr;
  QLabel* labWelcomeHeader = nullptr;
  QLabel* labWelcome = nullptr;
  QLabel* labContinue = nullptr;
  QLabel* labWizHeader = nullptr;
  QLabel* labWizSubHeader = nullptr;
  TPageControlEx* pcWizardSheets = nullptr;
  QLabel* labFinishHeader = nullptr;
  QLabel* labFinish = nullptr;
  QLabel* labFinishClick = nullptr;

  // The inner sheet shown (null on the welcome and finish pages' side of the sheets).
  QWidget* currentSheet() const { return sheet_; }
  bool onFinishPage() const;
  bool onWelcomePage() const;

  virtual void btnNextClick();
  virtual void btnBackClick();

 protected:
  // A new inner sheet with its header title and subtitle (Windows-1252).
  QWidget* addSheet(const char* name, const std::string& caption, const std::string& hint);
  // The navigation of the base alone.
  void baseNext();
  void baseBack();
  // A sheet was entered (the header already shows it).
  virtual void sheetShown(QWidget*) {}
  void showSheet(QWidget* sheet);
  // Straight to the finish page.
  void goToFinish();
  // Back to the welcome page, the window shown in front.
  void showWelcome();

 private:
  void afterMove();
  QWidget* sheet_ = nullptr;
};
