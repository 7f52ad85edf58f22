#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/config.h"
#include "common/forms/message_dialog.h"
#include "codegen/toolchain.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"
#include "shell/about_box.h"
#include "shell/desktop_clipboard.h"
#include "shell/main_form.h"
#include "shell/screen_fit.h"
#include "shell/script_runner.h"
#include "shell/shell_tools.h"
#include "shell/wizards_install.h"
#include "shell/single_instance.h"
#include "shell/tool_tips.h"
#include "shell/startup.h"
#include "platform/ini_file.h"
#include "simulation/sim_form.h"

#include <Qsci/qsciscintilla.h>

namespace {

// The installed read-only data tree: <prefix>/share/plexoria/data beside the program's
// <prefix>/bin (the build tree has the same layout).
std::string templateFolder(const QString& programFolder) {
  return QDir(programFolder).absoluteFilePath(QStringLiteral("../share/plexoria/data")).toStdString();
}

// Ends the event loop once the window is first on the screen (start-up benchmark).
class QuitWhenShown : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  TPlexoApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Plexoria Desk"));
  installQtCommonServices();
  // Every window opens whole on the screen, whatever its own placement asks.
  TScreenFit screenFit;
  app.installEventFilter(&screenFit);
  // Hints written on several lines show on several lines.
  TToolTipLines tipLines;
  app.installEventFilter(&tipLines);
  // Texts handed to other programs go through the desktop's clipboard.
  DesktopClipboard clipboard;
  setClipboardService(&clipboard);
  // Qt's own dialogs (file choice, colours, printing) speak French like the rest.
  QTranslator qtFrench;
  if (qtFrench.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtFrench);
  // The names of the editors' colouring styles too (the syntax colours dialog lists them).
  QTranslator editorFrench;
  if (editorFrench.load(QStringLiteral("qscintilla_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&editorFrench);
  std::unique_ptr<ScriptMessageService> scripted;
  if (ScriptedMessages()) {
    scripted = std::make_unique<ScriptMessageService>();
    setMessageService(scripted.get());
  }

  // A file named while an instance runs on this display is opened there, before anything
  // here asks a question.
  const QStringList args = QCoreApplication::arguments().mid(1);
  const TCommandArg what = ClassifyArgument(args.isEmpty() ? std::string() : args.first().toStdString());
  if (what.kind == TCommandArg::File && ForwardFile(QFileInfo(args.first()).absoluteFilePath().toStdString())) return 0;

  const QString programFolder = QCoreApplication::applicationDirPath();
  ProvisionDataRoot(templateFolder(programFolder), dataRoot(),
                    QDir(programFolder).absoluteFilePath(QStringLiteral("tavrin")).toStdString());

  TLogoForm splash;
  if (!std::getenv("PLEXO_NO_SPLASH")) splash.show();
  QCoreApplication::processEvents();

  TMainForm form;
  // The instance listens before its start-up questions, so that a later start hands its
  // file over instead of asking them again; what comes meanwhile waits for the window. A
  // tool switch start forwards its letter to a running instance instead.
  bool ready = false;
  std::vector<std::function<void()>> waiting;
  auto whenReady = [&](std::function<void()> work) {
    if (ready)
      work();
    else
      waiting.push_back(std::move(work));
  };
  TInstanceServer server([&](char letter) { whenReady([&form, letter]() { form.RunForwardedSwitch(letter); }); },
                         [&](const std::string& path) { whenReady([&form, path]() { form.OpenForwardedFile(path); }); });
  if (what.kind != TCommandArg::Switch) server.listen();
  const bool shown = form.Init(args);
  splash.close();
  if (!shown) return form.endsAfterInit() ? 0 : 1;

  // Options, user buttons, editors, mail, update check, file list and component bar.
  const TShellTools tools = InstallShellTools(form);
  // The configuration and toolchain wizards and the schematic viewer.
  InstallWizards(form, tools.text, tools.options);

  // The simulation window works on the program editor; F4, F7 and F8 typed there step it.
  ScintillaSimEditor simEditor(form.edAlgo());
  // The module the simulation showed loses its colour with the line marks.
  simEditor.onClearMarks = [&form]() { form.ClearSimulatedModule(); };
  std::unique_ptr<TSimForm> simulation;
  // The module of each line the simulation marks is highlighted in view beside its window.
  simEditor.onMarkLine = [&](int line, int kind) {
    form.ShowSimulatedModule(line, kind, simulation && simulation->isVisible() ? simulation->frameGeometry() : QRect());
  };
  form.simulationHook = [&]() {
    // A flowchart's program is routed first when the one shown is not its routing.
    if (!form.RouteForSimulation()) return;
    if (!simulation) {
      simulation = std::make_unique<TSimForm>(&simEditor, &form);
      simulation->keepClear = [&form]() { return form.FlowchartOnScreen(); };
    }
    const IniFile ini(dataRoot() + "Filieres/Tavrin.ini");
    // The pins are those of the controller chosen in the options when its registers come
    // with the program (its simulation header), else the simulator's own ports.
    const std::string controller = resolvePath(Config.ToolchainIni.str());
    const bool controllerRegisters = !SimHeaderFor(controller, dataRoot() + "Sim/").empty();
    const IniFile toolchain(controllerRegisters ? controller : std::string());
    const SimRegisters registers = SimRegistersFor(controllerRegisters ? &toolchain : nullptr, ini);
    simulation->typesVar = ini.readString("EnTete", "TypesVar", "");
    simulation->Go(registers);
  };
  form.simulationModeHook = [&]() {
    if (simulation) simulation->close();
  };
  // F4, F7 and F8 typed anywhere in the main window step the simulation while its window
  // is shown; in simulation mode they start it first.
  form.simulationKeyHook = [&](int key) {
    if (!simulation || !simulation->isVisible()) {
      if (!Config.ForceSim) return false;
      form.simulationHook();
    }
    return simulation && simulation->isVisible() && simulation->edKeyDown(key);
  };
  SimKeyForwarder simKeys([&]() { return simulation && simulation->isVisible() ? simulation.get() : nullptr; });
  if (form.edAlgo()) form.edAlgo()->installEventFilter(&simKeys);

  ready = true;
  QTimer::singleShot(0, &form, [&waiting]() {
    for (auto& work : std::exchange(waiting, {})) work();
  });

  QuitWhenShown quitWhenShown;
  if (std::getenv("PLEXO_QUIT_WHEN_SHOWN") && form.windowHandle())
    form.windowHandle()->installEventFilter(&quitWhenShown);

  if (const char* script = std::getenv("PLEXO_SCRIPT")) {
    auto* runner = new TScriptRunner(form, script);
    runner->start();
  }
  const int code = app.exec();
  // A close refused by the user keeps the window; the loop only ends once it is gone.
  return code;
}
