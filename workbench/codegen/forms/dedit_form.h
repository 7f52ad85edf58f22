#pragma once

// The editor of banks of dedicated modules ("DED Editor"): the bank's text folded by group,
// its tree and its declared sub-programs beside it, a syntax check and a sub-program call
// check that mark the faulty line in the gutter.

#include <QMainWindow>

#include <functional>
#include <string>

#include "codegen/dedicated_modules.h"

class QListWidget;
class QTreeWidget;
class QsciScintilla;

class TDeditForm : public QMainWindow {
  Q_OBJECT

 public:
  // dataRoot: the real data root folder, which holds "ModulesDedies" and its "Exemple.Ded".
  // dedFile: the current bank (the option record's DedFile, a real path), kept up to date.
  TDeditForm(const std::string& dataRoot, std::string& dedFile, QWidget* parent = nullptr);

  // Shows the editor; the first time the current bank is loaded.
  void Go();
  // Loads a bank (a missing file starts a new one).
  void ChargeFichier(const std::string& realPath);
  void Nouveau1Click();
  void Ouvrir1Click();
  bool Enregistrer1Click();
  bool Enregistrersous1Click();
  // The syntax check; fromMenu: "no error" is said too. False on an error.
  bool Syntax1Click(bool fromMenu);
  // The sub-program call check of every call.
  void Sousprogrammes1Click();
  void TextSize(int delta);
  void Imprimer1Click();
  void Chercher1Click();
  void Remplacer1Click();

  bool modified() const;
  std::string text() const;

  // File dialogs (installed by the main window; the Qt dialogs otherwise): an empty answer
  // cancels.
  std::function<std::string(const std::string& folder)> askOpen;
  std::function<std::string(const std::string& proposed)> askSave;
  // The current bank changed (opened, new, saved under another name).
  std::function<void()> fileChanged;

  QsciScintilla* Editor;
  QTreeWidget* Tv;
  QListWidget* spMemo;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void setText(const std::string& text, bool modified);
  void refold();
  void foldAll(bool fold);
  bool offerSave(const std::string& question);
  void markLine(int index, const std::string& hint, int32_t colour);

  std::string dataRoot_;
  std::string& dedFile_;
  bool loaded_ = false;
  int textSize_ = 10;
  TDedTree tree_;
};
