#pragma once

// The configuration wizard ("Assistant de configuration de filière"): at first use or when
// asked, sets the workbench up for simulation only, a real controller with its development
// tool, or the Hemisson robot. It works on a copy of the option record, written back only
// when the user finishes; cancelling leaves the record and the live toolchain as they were.

#include <QString>

#include <functional>
#include <string>

#include "common/config.h"
#include "shell/wizard_base.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The main window's services the wizard uses, handed down by whoever builds it.
struct TConfigWizardServices {
  std::function<void()> reopenToolchain;              // the toolchain choice (GetFiliere)
  std::function<void(bool)> setSimulation;            // the "Simulation" item's check
  std::function<void()> adaptComponents;              // components found again for the toolchain
  std::function<void(const std::string& stored)> openFlowchart;  // ChargeSource
  std::function<void()> toolchainWizard;              // the toolchain wizard
  std::function<std::string(const std::string& title, const std::string& realFolder, const QString& filter)>
      askOpenFile;                                    // real path, empty when cancelled
  std::function<void()> writeRecord;                  // stores the option record
};

class TWizConfigForm : public TfWiz97 {
  Q_OBJECT
 public:
  explicit TWizConfigForm(TConfigWizardServices services, QWidget* parent = nullptr);

  // Runs the wizard modally; true when it finished and the record was written.
  bool Go();
  // Shows the wizard without waiting (tests drive it and read the result).
  void Start();

  void btnNextClick() override;
  void btnBackClick() override;
  void rgStratClick(int choice);
  void rgMicClick(int choice);
  void rgNoListClick(int choice);
  void rgDevToolClick(int choice);
  void rgNoToolClick(int choice);

  const TConfig& working() const { return work_; }
  bool saved() const { return saved_; }

  QButtonGroup* rgStrat = nullptr;
  QButtonGroup* rgMic = nullptr;
  QButtonGroup* rgNoList = nullptr;
  QButtonGroup* rgDevTool = nullptr;
  QButtonGroup* rgNoTool = nullptr;
  QGroupBox* rgNoListBox = nullptr;
  QGroupBox* rgDevToolBox = nullptr;
  QGroupBox* rgNoToolBox = nullptr;
  QLineEdit* edDevTool = nullptr;
  QWidget* edDevToolPanel = nullptr;
  QLabel* labDevToolHint = nullptr;  // what to do when the tool is not found
  QCheckBox* cbExemple = nullptr;

 public slots:
  void reject() override;

 protected:
  void sheetShown(QWidget* sheet) override;

 private:
  void showFinish();
  void restoreLive();
  void finish();
  std::string storedRoot() const;
  TConfigWizardServices services_;
  TConfig original_{};
  TConfig work_{};
  bool saved_ = false;
  bool liveChanged_ = false;
  QWidget* pgStrat_ = nullptr;
  QWidget* tsFirst_ = nullptr;
  QWidget* pgEDI_ = nullptr;
};
