#pragma once

// The shell's tool windows around the main window: the options dialog with the user
// toolbar, the text and ini editor, mail, the update check, the project's file list and
// the component bar. InstallShellTools builds them once the main window is initialised
// and connects them to its menus and hooks.

#include <QObject>
#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolBar;
class TMailForm;
class TMainForm;
class TMsjForm;
class TOptionsForm;
class TTextForm;
class TUserToolbar;

// The "Fichiers" page of the text panel: the project's flowchart files and which file
// uses which; the clean-up of files that no flowchart uses.
class TFilesPage : public QWidget {
  Q_OBJECT
 public:
  TFilesPage(TMainForm& main, QWidget* parent);
  // "Actualiser la liste".
  void bFilesClick();
  // "Effacer les fichiers non utilisés".
  void bEraseNotUsedClick();
  // Before the main flowchart is routed: routes and saves the sub-flowcharts it uses;
  // false (said in the program pane) when one of them cannot be routed.
  bool RebuildForRouting();
  QTableWidget* grid() const { return sgFich_; }
  // When another page becomes the active one: the list is that page's flowchart's.
  void FollowActivePage();

 private:
  std::vector<struct FileListRow> refresh();
  TMainForm& main_;
  QLabel* pathLab_ = nullptr;
  QTableWidget* sgFich_ = nullptr;
  QPushButton* bEraseNotUsed_ = nullptr;
  std::string folder_;
  std::string shownStem_;  // the main flowchart (stored, without extension) the list is of
};

// The component bar: one button per component of the toolchain's [Composants]; a click
// drops a sequence module that calls the component.
class TComponentBar : public QObject {
  Q_OBJECT
 public:
  TComponentBar(TMainForm& main, QToolBar& bar);
  void InitBarreComp();
  // Adds a button for the component file (stored path, placeholder allowed).
  void NewComp(const std::string& file);
  void Ajouteruncomposant1Click();
  void Enlevercomposant1Click();
  void bCompClick(int index);
  int count() const { return static_cast<int>(components_.size()); }

  std::function<void(const std::string& realAttachment, const std::string& name)> sendByMail;

 private:
  struct Component {
    std::string file;  // stored, with "<DirPlexoria>\" for the data root
    std::string hint;
    QAction* action = nullptr;
  };
  void showBar();
  TMainForm& main_;
  QToolBar& bar_;
  std::vector<Component> components_;
  int hovered_ = -1;
};

struct TShellTools {
  TUserToolbar* userToolbar = nullptr;
  TOptionsForm* options = nullptr;
  TTextForm* text = nullptr;
  TMailForm* mail = nullptr;
  TMsjForm* update = nullptr;
  TFilesPage* files = nullptr;
  TComponentBar* components = nullptr;
};

// Builds the tool windows, loads the user buttons and fills the component bar. The
// windows belong to the main window.
TShellTools InstallShellTools(TMainForm& main);
