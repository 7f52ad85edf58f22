#pragma once

// The workbench's one general text window: edits a toolchain ini file, a user-buttons
// file, a macrostructure file or an exported text flowchart, and shows generated text.
// In ini mode a section tree sits beside the text and a help pane under it explains the
// section or key under the caret.

#include <QDialog>

#include <string>

class QAction;
class QSplitter;
class QTextBrowser;
class QTreeWidget;
class QWidget;
class QsciScintilla;

class TTextForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTextForm(QWidget* parent = nullptr);
  ~TTextForm() override;

  // Shows the file at realPath (text empty) or the given text. letter: 'b', 'c', 'p' or
  // 'i' (ini mode, with the help); any other keeps the lexer. False when the file is
  // missing (said so; the window is not shown).
  bool Go(const std::string& realPath, const std::string& text, bool treeVisible, int helpHeight, bool modal,
          char letter);

  void Ouvrir1Click();
  // Writes the text to the window's file; without one, acts as "Enregistrer sous".
  bool Enregistrer1Click();
  void Enregistrersous1Click();
  void Imprimer1Click();

  // The help shown for the caret's line (ini mode).
  std::string helpText() const;
  QsciScintilla* editor() const { return memo_; }
  const std::string& filePath() const { return path_; }
  // The caret moved to line (0-based): the help follows when the line changed.
  void IniMemoCaretPosChanged(int line);

 public slots:
  // Closing asks whether to save a changed file.
  void reject() override;

 private:
  bool writeTo(const std::string& realPath);
  void loadText(const std::string& bytes);
  void fillTree();
  void showHelpFor(const std::string& line);
  const std::string& keyHelp();
  std::string askPath(bool save);

  QsciScintilla* memo_ = nullptr;
  QTextBrowser* reHelp_ = nullptr;
  QWidget* tvPanel_ = nullptr;
  QTreeWidget* stv_ = nullptr;
  QAction* ouvrir_ = nullptr;
  QAction* enregistrer_ = nullptr;
  std::string path_;
  char letter_ = 0;
  int lastLine_ = -1;
  bool helpLoaded_ = false;
  std::string help_;
};
