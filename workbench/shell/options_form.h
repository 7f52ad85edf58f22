#pragma once

// The options dialog: six pages that show and edit the option record, choose the
// toolchain file, edit the resource folders and define user buttons. A tool window that
// stays on top and does not block the main window.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "shell/user_buttons.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QsciScintilla;
class TMainForm;
class TUserToolbar;

class TOptionsForm : public QDialog {
  Q_OBJECT
 public:
  TOptionsForm(TMainForm& main, TUserToolbar& buttons);
  ~TOptionsForm() override;

  // Fills the dialog from the record and shows it on page 1 or 5 (any other value: 0);
  // modify: the buttons page edits the current user button.
  void Go(int page, bool modify);

  // "&Fermer": the dialog's values go into the record, which is written back.
  void bFermerClick();
  // "Par &Défaut" after its question.
  void bDefautClick();
  // Chooses the toolchain file; false when none was taken.
  bool bChoisirClick();
  // Components of the toolchain whose file is missing are looked for in the components folder.
  void Adaptecomposants();
  // Adds or modifies the user button from the buttons page.
  void bAddBoutonClick();
  // Fills the buttons page with an example ('N' editor, 'W' make).
  void bExempleClick(char letter);
  // The fields of the buttons page as a button description.
  Tbtn editedButton() const;
  // "Changer": the colours of the language chosen in "Couleurs de la syntaxe".
  void bChangerClick();
  // "Trouver": starts the command line and offers the title of its window.
  void bTitreFenClick();
  // A click in the empty title field: the title of a known environment's window comes from
  // the toolchain's [EDI] Titre.
  void EdReactiverClick();
  // Run on the colours dialog before it is shown (tests fill and close it).
  std::function<void(class TSyntaxStyleForm&)> styleDialogHook;

  // Services of other windows, set by whoever builds the dialog.
  std::function<void(const std::string& realPath, bool tree, int helpHeight, bool modal)> editText;
  std::function<void(const std::string& realAttachment)> sendToolchain;
  std::function<void()> refillComponents;

 public slots:
  // Every close: the grid and overlap switches and the inserted text are kept.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The main window's program editor takes the toolchain's language.
  void prepareProgramEditor();
  struct Flag;
  struct Choice;
  void buildGeneral(QWidget* page);
  void buildToolchain(QWidget* page);
  void buildFlowchart(QWidget* page);
  void buildProgram(QWidget* page);
  void buildFolders(QWidget* page);
  void buildButtons(QWidget* page);
  QCheckBox* flag(QWidget* page, const char* name, const char* text);
  QButtonGroup* choice(QWidget* page, const char* name, const char* title, std::initializer_list<const char*> items);
  std::string askFile(const std::string& title, const std::string& folder, const QString& filter, bool save,
                      const std::string& proposed = {});
  std::string askFolder(const std::string& title, const std::string& start);
  void edIniChange();
  void IniRep();
  void ValideListeChem();
  void RepListBoxClick();
  void bRechercheClick();
  void bChemDefClick();
  void bChemExtClick();
  void cbDossierCibleClick();
  void edCmdLineChange();
  void addCompiler(const std::string& path, bool dropOldest);
  std::string insTextPath() const;

  TMainForm& main_;
  TUserToolbar& buttons_;
  QTabWidget* pages_ = nullptr;
  std::vector<std::pair<QCheckBox*, uint8_t*>> flags_;
  std::vector<std::pair<QButtonGroup*, uint8_t*>> choices_;
  QCheckBox* toolbarBoxes_[4] = {};
  QLineEdit* edHtml_ = nullptr;
  QLineEdit* edServeur_ = nullptr;
  QLineEdit* edIni_ = nullptr;
  QLabel* infoLab_ = nullptr;
  QComboBox* cbxComp_ = nullptr;
  QLineEdit* edDossierCible_ = nullptr;
  QPushButton* bDossierCible_ = nullptr;
  QButtonGroup* rgApresRoutag_ = nullptr;
  QsciScintilla* insMemo_ = nullptr;
  QListWidget* repList_ = nullptr;
  QLabel* repRacineLab_ = nullptr;
  QPushButton* bFindRep_ = nullptr;
  QLineEdit* edRegroup_ = nullptr;
  QCheckBox* cbRecopie_ = nullptr;
  QLineEdit* edCmdLine_ = nullptr;
  QLineEdit* edKeys_ = nullptr;
  QLineEdit* edReactiver_ = nullptr;
  QLineEdit* edImage_ = nullptr;
  QLineEdit* edBulle_ = nullptr;
  QPushButton* bVisu_ = nullptr;
  QPushButton* bAddBouton_ = nullptr;
  QPushButton* bTitreFen_ = nullptr;
  QButtonGroup* rgCoulLang_ = nullptr;
  QPushButton* bChangeCoul_ = nullptr;
  bool modify_ = false;
};
