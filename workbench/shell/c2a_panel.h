#pragma once

// The C conversion pane of the main window: the log of the C converter and its three steps
// (prepare the text, build the flowchart, clear the log). The pane holds the program's one
// C converter; the main window tells it where the text, the page and the editor are.

#include <QFrame>

#include <functional>
#include <memory>
#include <string>

class QPushButton;
class QTextEdit;
class QsciScintilla;
class TC2A;
class TOBox;

class TC2APanel : public QFrame {
  Q_OBJECT
 public:
  explicit TC2APanel(QWidget* parent = nullptr);
  ~TC2APanel() override;

  // What the pane works on, given by the main window.
  std::function<QsciScintilla*()> editor;         // the program editor
  std::function<TOBox*()> document;               // the current document (none: no page)
  std::function<std::string()> pageFile;          // stored path of the current page
  std::function<int()> errorPanelHeight;          // advice and warnings are dropped above 100
  std::function<void(bool routable)> built;       // after a build: routing allowed or not
  std::function<void()> restoreTextPane;          // an error gives the text pane its width back

  TC2A& converter() { return *c2a_; }
  QTextEdit* ReC2A() const { return log_; }
  QPushButton* bPrep() const { return bPrep_; }
  QPushButton* bBuildAlgo() const { return bBuildAlgo_; }
  QPushButton* bGomme() const { return bGomme_; }

  // Starts a conversion: target "main"; with a document open the log is emptied, the build
  // button disabled and the pane shown.
  void Ouvre();
  // "Préparer texte": the editor's text without comments and blank lines, re-indented.
  void PrepareTexte();
  // "Contruire algo.": the flowchart of the prepared text replaces the document's.
  void ConstruitAlgo();
  // The log's text as shown, one entry per line.
  std::string LogText() const;

 private:
  void showNewLogLines();

  std::unique_ptr<TC2A> c2a_;
  QTextEdit* log_ = nullptr;
  QPushButton* bPrep_ = nullptr;
  QPushButton* bBuildAlgo_ = nullptr;
  QPushButton* bGomme_ = nullptr;
  QPushButton* bClose_ = nullptr;
  size_t shown_ = 0;  // converter log lines already in the pane
};
