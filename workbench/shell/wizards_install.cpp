/*
 * Creates the two wizards and the schematic viewer as children of the main window and joins them
 * to it through callbacks. The main window opens each dialog through a hook, and the configuration
 * wizard reaches back through a set of service functions. The lambdas hold plain pointers to the
 * dialogs, which stay good as long as the main window that owns them.
 */
#include "shell/wizards_install.h"

#include <QAction>
#include <QFileDialog>

#include "common/config.h"
#include "platform/codec.h"
#include "platform/path_resolver.h"
#include "shell/config_wizard.h"
#include "shell/main_form.h"
#include "shell/options_form.h"
#include "shell/sch_form.h"
#include "shell/text_form.h"
#include "shell/toolchain_wizard.h"

void InstallWizards(TMainForm& main, TTextForm* textEditor, TOptionsForm* options) {
  auto* toolchainWizard = new TWizFilForm(&main);
  if (textEditor)
    toolchainWizard->editIni = [textEditor](const std::string& path) {
      textEditor->Go(path, {}, true, 62, false, 'i');
    };
  main.toolchainWizardHook = [toolchainWizard]() { toolchainWizard->Go(); };

  // Filled before the configuration wizard is built, since its constructor receives them. Without
  // an options form, adaptComponents stays unset.
  TConfigWizardServices services;
  services.reopenToolchain = [&main]() { main.GetFiliere(); };
  services.setSimulation = [&main](bool on) {
    if (QAction* sim = main.findChild<QAction*>(QStringLiteral("Simulation1")); sim && sim->isCheckable())
      sim->setChecked(on);
  };
  if (options) services.adaptComponents = [options]() { options->Adaptecomposants(); };
  services.openFlowchart = [&main](const std::string& stored) { main.ChargeSource(stored); };
  services.toolchainWizard = [toolchainWizard]() { toolchainWizard->Go(); };
  services.askOpenFile = [&main](const std::string& title, const std::string& folder, const QString& filter) {
    const QString f = QFileDialog::getOpenFileName(&main, toQ(title), QString::fromStdString(folder), filter);
    // A cancelled dialog yields an empty string, the only sign of it the caller gets.
    return f.isEmpty() ? std::string() : f.toStdString();
  };
  services.writeRecord = []() { EcritConfig(); };
  auto* configWizard = new TWizConfigForm(services, &main);
  // The launch button follows the toolchain and compiler the wizard chose.
  main.configWizardHook = [configWizard, &main]() {
    configWizard->Go();
    main.bLanceCompIcon();
  };

  auto* viewer = new TSchForm(&main);
  main.schematicHook = [viewer](const std::string& realName) { return viewer->Go(realName); };
}
