#pragma once

// The table generator's window: N values of y(x(n)) as a constant table in the language's
// form, their graph, and the transfer to the caller's editor or the clipboard.

#include <QDialog>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QsciScintilla;

// The graph: grid, axes and the values joined by lines and steps.
class TTableGraph : public QWidget {
  Q_OBJECT
 public:
  explicit TTableGraph(QWidget* parent = nullptr);
  void setValues(std::vector<double> values);
  int step() const { return step_; }
  std::function<void(const QString&)> pointed;  // "n = ..   y = .." under the pointer

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::vector<double> values_;
  int step_ = 0;
};

class TGeneTable : public QDialog {
  Q_OBJECT
 public:
  explicit TGeneTable(QWidget* parent = nullptr);
  // Opens for the language letter. With a caller's editor the table goes to its top
  // ("Valider"), else to the clipboard ("Copier"). Modal or not.
  void Go(QsciScintilla* callerEditor, char lang, bool modal);
  // "Construire la table"; false when no table was built.
  bool TableClick();
  void GrapheClick();
  void bValidClick();
  void bCopyClick();
  const std::vector<std::string>& tableLines() const { return lines_; }
  // Asked for each value outside 0..255: true goes on (Ignore). Unset: a question.
  std::function<bool(int, double)> outOfRangeHook;

  QSpinBox* Npoints = nullptr;
  QLineEdit* Variable = nullptr;
  QLineEdit* Fonction = nullptr;
  QLabel* LEDPaint1 = nullptr;
  QLabel* xyMouse = nullptr;
  QPushButton* bTableEE = nullptr;
  QPushButton* bGraph = nullptr;
  QPushButton* bValid = nullptr;
  QPushButton* bCopy = nullptr;
  QPushButton* bferme = nullptr;
  QsciScintilla* edTable = nullptr;
  TTableGraph* Graph = nullptr;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void sTexteChange();
  void showError(int field, int pos, const std::string& text);
  void led(bool on);
  QStackedWidget* stack_ = nullptr;
  QsciScintilla* caller_ = nullptr;
  char lang_ = 'c';
  bool current_ = false;  // the table shown is built from the expressions as they stand
  std::vector<std::string> lines_;
};
