#pragma once

// The simulation window: a toolbar of actions, the program's output, the message list,
// the variable grid and the pin view, all thin widgets over the SimSession controller and
// its models; the wait window shown while the interpreter is slow to answer; and the
// adapter that lets the simulation mark the lines of a program editor.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "simulation/sim_session.h"

class QAction;
class QLabel;
class QListWidget;
class QScrollBar;
class QTableWidget;
class QTextEdit;
class QTimer;
class QToolButton;
class QsciScintilla;

// The program editor as the simulation sees it: marks through the editor's one line mark,
// the current line is the caret's.
class ScintillaSimEditor : public SimEditor {
 public:
  explicit ScintillaSimEditor(QsciScintilla* editor) : editor_(editor) {}
  std::string Text() const override;
  int CurrentLine() const override;
  void SetCurrentLine(int line) override;
  void MarkLine(int line, int kind, const std::string& hint) override;
  void ClearMarks() override;
  // Also run when the marks go (the flowchart's highlighted module goes with them).
  std::function<void()> onClearMarks;
  // Run once a line is marked (kind 0 error, 1 warning, 2 current position): the module
  // that produced it is shown.
  std::function<void(int line, int kind)> onMarkLine;

 private:
  QsciScintilla* editor_;
};

// "Patienter SVP ..": shown while a wait lasts; its bar follows the wait's progress and
// the user may move it to shorten or lengthen the wait.
// The help shown for a type: the first of the toolchain's type words found in it.
std::string TypeHelp(const std::string& type, const std::string& typesVar);

class TWaitForm : public QDialog {
  Q_OBJECT
 public:
  explicit TWaitForm(QWidget* parent = nullptr);
  void Go(const std::string& action, int* position);
  void Done();
  QLabel* LigneLab;
  QScrollBar* Sb;

 private:
  QTimer* sync_;
  int* position_ = nullptr;
};

class TSimForm;

// Where the simulation window's frame goes on the screen: the first corner of the screen
// (bottom right, top right, bottom left, top left) whose place covers the least of
// keepClear, the part of the main window the user follows while stepping.
QPoint SimWindowPlace(const QRect& screen, const QSize& frame, const QRect& keepClear);

// Hands F4, F7 and F8 typed in the program editor to the simulation window while it is open.
class SimKeyForwarder : public QObject {
 public:
  explicit SimKeyForwarder(std::function<TSimForm*()> window) : window_(std::move(window)) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<TSimForm*()> window_;
};

class TSimForm : public QWidget, public SimView {
  Q_OBJECT
 public:
  explicit TSimForm(SimEditor* editor, QWidget* parent = nullptr);
  ~TSimForm() override;

  // Prepares the window for the editor's program and shows it.
  void Go(const SimRegisters& registers);
  // F4, F7 and F8 forwarded by the main window; true when the key was taken.
  bool edKeyDown(int key);
  SimSession& Session() { return *session_; }
  // The toolchain's [EnTete] TypesVar: the type words the type help describes.
  std::string typesVar;
  // The screen rectangle the window avoids covering when it opens (the flowchart being
  // stepped); without it, the main window.
  std::function<QRect()> keepClear;

  // SimView
  void AppendOutput(const std::string& text, uint32_t colour) override;
  void SetOutput(const std::string& text, uint32_t colour) override;
  void AddMessage(const std::string& text, int picture) override;
  void ClearMessages() override;
  void SetCaption(const std::string& caption) override;
  void EnableActions(bool enabled) override;
  void Refresh() override;
  void ShowWait(bool shown, const std::string& text) override;
  bool IsShown() const override { return isVisible(); }

  QTextEdit* edJ;
  QListWidget* ErrMSG;
  QTableWidget* VarGrid;
  QTableWidget* SimulGrid;
  QAction *bSyntax, *bStop, *bF4, *bF8, *bF7, *bRun, *bHmax, *bEraseJournal;
  QAction *bHexa, *bBinaire, *bDecimal, *bReg, *bConst, *bGlob, *bUseSymbol, *bPlus, *bMoins;

 protected:
  void closeEvent(class QCloseEvent* event) override;
  void keyPressEvent(class QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void drawSymb();
  void fillGrid();
  void varGridClicked(int row, int column);
  void simulGridClicked(int row, int column);
  void bUseSymbolClick();

  std::unique_ptr<SimSession> session_;
  TWaitForm* wait_;
};
