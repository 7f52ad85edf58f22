#pragma once

// The toolchain wizard ("Assistant de définition de filière"): describes a controller, its
// development tool and language, and writes a new toolchain file in the toolchain folder's
// "Autres" subfolder, from empty fields or from an existing toolchain file.

#include <functional>
#include <string>

#include "shell/toolchain_wizard_model.h"
#include "shell/wizard_base.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

class TWizFilForm : public TfWiz97 {
  Q_OBJECT
 public:
  explicit TWizFilForm(QWidget* parent = nullptr);

  // Shows the wizard (not modal) on its welcome page.
  void Go();

  void btnNextClick() override;
  void rgBoitesClick(int choice);
  void rgLangClick(int choice);
  void bExEDIClick();
  void bEnTeteClick();

  // The fields as typed, and the fields shown.
  TToolchainFields fields() const;
  void setFields(const TToolchainFields& f);

  // Real path of the file the wizard will write.
  std::string targetPath() const;

  // Services of other windows, set by whoever builds the wizard. chooseToolchain returns
  // the real path of an existing toolchain file (empty: none chosen); editIni opens a file
  // in the text editor's ini mode; chooseFile asks for a file (title, start folder, filter).
  std::function<std::string()> chooseToolchain;
  std::function<void(const std::string& realPath)> editIni;
  std::function<std::string(const std::string& title, const std::string& folder, const QString& filter)> chooseFile;

  QButtonGroup* rgBoites = nullptr;
  QLineEdit* edMicro = nullptr;
  QLineEdit* EdEDI = nullptr;
  QButtonGroup* rgLang = nullptr;
  QLineEdit* edExecEDI = nullptr;
  QLineEdit* edTitre = nullptr;
  QLineEdit* edCompile = nullptr;
  QLineEdit* edPas = nullptr;
  QLineEdit* edStopDebug = nullptr;
  QPlainTextEdit* memoH = nullptr;
  QListWidget* VarList = nullptr;
  QListWidget* ModList = nullptr;
  QTableWidget* sagPorts = nullptr;
  QPlainTextEdit* MemoReg = nullptr;
  QComboBox* cbDDR = nullptr;
  QLineEdit* edDefInter = nullptr;
  QTableWidget* SagInter = nullptr;
  QCheckBox* cbVoir = nullptr;

 protected:
  void sheetShown(QWidget* sheet) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void clearFields();
  void updateFinishText();
  QWidget* tsFirst_ = nullptr;
  std::string pendingFileName_;
};
