#pragma once

// The dedicated-modules window: one bank of dedicated modules shown as a tree (groups of
// modules by device). Resting the pointer on a module shows its code and help; moving the
// pointer, with modules selected, into the tree's left strip creates the module at the
// pointer in the flowchart, where the next click drops it and the main window completes it.

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codegen/dedicated_modules.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QsciScintilla;

// The tree of a bank in a tree widget: root, groups, modules shown by their title with the
// picture of their kind (the module's header line and code-line count in the item's data,
// as TDedModule::Data gives them).
void FillDedTree(QTreeWidget* tree, const TDedTree& bank);
// The module an item of such a tree stands for; nullptr for the root and the groups.
const TDedModule* DedModuleOf(const QTreeWidgetItem* item, const TDedTree& bank);

class TDediesForm : public QWidget {
  Q_OBJECT

 public:
  // dataRoot: the real data root folder, which holds "ModulesDedies".
  explicit TDediesForm(const std::string& dataRoot, QWidget* parent = nullptr);

  // Opens the window: the first time (or after Forget) the bank is chosen in an open
  // dialog (cancel: false). True when the window is shown.
  bool Go();
  // The next Go asks for the bank again.
  void Forget() { bank_.clear(); }
  // Loads a bank (real path) and builds its tree; an error is shown, the tree being built
  // up to its line. False when the file cannot be read (the window keeps what it showed).
  bool LoadBank(const std::string& realPath);
  // Deselects every node and shows the window; no drop pending.
  void UnSelect();
  // Number of selected modules, 0 when the selection cannot be dropped (said why).
  int SelectionValide();
  // The module that the pending drop creates (title, code, kind) for the main window.
  std::optional<TDedDrop> Chosen() const { return chosen_; }
  // Starts the drop of the selection as if the pointer had entered the left strip.
  bool StartDrop();
  bool DropPending() const { return dropPending_; }

  // Installed by the main window.
  std::function<bool(const TDedDrop&)> beginDrop;   // the module follows the pointer on the page
  std::function<bool()> autoLinks;                  // the document links modules automatically
  std::function<void()> manualLinks;                // switches automatic linking off
  std::function<bool()> testModules;                // test modules are listed (expert mode)
  std::function<std::string(const std::string& folder)> askBank;  // open dialog; empty: cancelled
  std::function<void()> closed;                     // the window closed: a pending module goes

  QTreeWidget* Tv;
  QsciScintilla* edCode;
  QPlainTextEdit* MemoCom;
  QPushButton* bHMax;
  QPushButton* bAide;
  const TDedTree& bank() const { return tree_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void hover(const QPoint& pos);
  void showModule(const TDedModule* m);
  std::vector<const TDedModule*> selection(std::string* group = nullptr) const;

  std::string dataRoot_;
  std::string bank_;  // real path of the bank shown
  TDedTree tree_;
  const TDedModule* hovered_ = nullptr;
  bool dropPending_ = false;
  std::optional<TDedDrop> chosen_;
};
