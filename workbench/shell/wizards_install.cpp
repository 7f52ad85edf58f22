#include "shell/wizards_install.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "common/config.h"
#include "platform/codec.h"
#include "platform/path_resolver.h"
#include "shell/config_wizard.h"
#include "shell/main_form.h"
#include "shell/sch_form.h"
#include "shell/text_form.h"
#include "shell/toolchain_wizard.h"

void InstallWizards(TMainForm& main, TTextForm* textEditor) {
  auto* toolchainWizard = new TWizFilForm(&main);
  if (textEditor)
    toolchainWizard->editIni = [textEditor](const std::string& path) {
      textEditor->Go(path, {}, true, 62, false, 'i');
    };
  main.toolchainWizardHook = [toolchainWizard]() { toolchainWizard->Go(); };

  TConfigWizardServices services;
  services.reopenToolchain = [&main]() { main.GetFiliere(); };
  services.setSimulation = [&main](bool on) {
    if (QAction* sim = main.findChild<QAction*>(QStringLiteral("Simulation1")); sim && sim->isCheckable())
      sim->setChecked(on);
  };
  services.openFlowchart = [&main](const std::string& stored) { main.ChargeSource(stored); };
  services.toolchainWizard = [toolchainWizard]() { toolchainWizard->Go(); };
  services.askOpenFile = [&main](const std::string& title, const std::string& folder, const QString& filter) {
    const QString f = QFileDialog::getOpenFileName(&main, toQ(title), QString::fromStdString(folder), filter);
    return f.isEmpty() ? std::string() : f.toStdString();
  };
  services.writeRecord = []() { EcritConfig(); };
  auto* configWizard = new TWizConfigForm(services, &main);
  main.configWizardHook = [configWizard, &main]() {
    configWizard->Go();
    main.DefCaption("");
  };

  auto* viewer = new TSchForm(&main);
  main.schematicHook = [viewer](const std::string& realName) { return viewer->Go(realName); };

  // The "Outils" entries, unless the main window already has its own.
  if (QMenu* tools = main.menuBar()->findChild<QMenu*>(QStringLiteral("Outils1"))) {
    if (!main.findChild<QAction*>(QStringLiteral("Assistantdeconfiguration1"))) {
      QAction* a = tools->addAction(toQ("Assistant de &configuration"), &main, [&main]() { main.configWizardHook(); });
      a->setObjectName(QStringLiteral("Assistantdeconfiguration1"));
    }
    if (!main.findChild<QAction*>(QStringLiteral("Dfinitionnouvellefilire1"))) {
      QAction* a =
          tools->addAction(toQ("&Définition nouvelle filière"), &main, [&main]() { main.toolchainWizardHook(); });
      a->setObjectName(QStringLiteral("Dfinitionnouvellefilire1"));
    }
  }
}
