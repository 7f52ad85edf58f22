// The main window's hand-over to the outside development environment: the launch button,
// the simulation switch, the debug button and the debugger follower's entries.

#include <QAction>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <Qsci/qsciscintilla.h>

#include <filesystem>

#include "codegen/forms/editor_helpers.h"
#include "flowchart/forms/dialog_widgets.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "platform/clipboard_service.h"
#include "platform/key_macro.h"
#include "platform/codec.h"
#include "platform/path_resolver.h"
#include "shell/debug_form.h"
#include "shell/edi_launch.h"
#include "shell/keystrokes.h"
#include "shell/main_form.h"
#include "shell/tool_entries.h"

namespace {

constexpr uint32_t kOrange = 0x0070E0;
// The launch button's picture when the toolchain names no environment window.
constexpr int kClipboardPicture = 63;

struct BusyPointer {
  BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
};

std::string baseName(const std::string& path) {
  std::string name = path;
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  return name.substr(0, name.rfind('.'));
}

// The tool a hand-over names: the compiler when it is one of the toolchain's tools, else the
// toolchain's own first tool (a compiler left from another toolchain is not this one's).
std::string toolchainToolName(const IniFile* toolchain, const std::string& compiler) {
  const std::string chosen = baseName(compiler);
  std::string first;
  for (int n = 1; n <= 3 && toolchain; ++n) {
    const std::string value = TrimAll(toolchain->readString("EDI", "Acces" + std::to_string(n), "-"));
    if (value.size() <= 3) continue;
    const std::string name = baseName(value);
    if (name == chosen) return chosen;
    if (first.empty()) first = name;
  }
  return first.empty() ? chosen : first;
}

// The first line of a text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

void TMainForm::buildLaunchEntries() {
  QAction* launch = act("bLanceComp", "Lancer le compilateur", [this]() { LancerComp(); });
  QAction* debug = act("bDebug", "Pas à pas", [this]() { bDebugClick(action("bDebug")->isChecked()); });
  debug->setCheckable(true);
  debug->setToolTip(toQ("Suivre l'algorigramme pendant le débogage"));
  debug->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
  tbOrga_->insertAction(action("bComp"), launch);
  tbOrga_->insertAction(action("bComp"), debug);
  // The full-screen entries: F5 and the edition menu open the follower full screen, the
  // page's menu also closes it.
  QAction* full = act("Pleincran1", "&Mode plein écran", [this]() { PleinEcran1Click(); }, QKeySequence(Qt::Key_F5));
  full->setShortcutContext(Qt::WindowShortcut);
  if (QMenu* edit = menuBar()->findChild<QMenu*>(QStringLiteral("puEdition"))) edit->addAction(full);
  if (surfaceMenu_) surfaceMenu_->addAction(full);
  QAction* configure = act("Configurerlesimulateur1", "&Configurer le simulateur", [this]() { Cofiguirerlesimulateur1Click(); });
  if (QMenu* tools = menuBar()->findChild<QMenu*>(QStringLiteral("Outils1"))) {
    const QList<QAction*> items = tools->actions();
    const int at = static_cast<int>(items.indexOf(action("Simulation1")));
    tools->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, configure);
  }
  bLanceCompIcon();
}

std::string TMainForm::activeCaption() const {
  const int index = classeur_->currentIndex();
  return index >= 0 ? pageCaption(index) : std::string();
}

void TMainForm::setFullScreenText(const std::string& text) {
  if (QAction* a = action("Pleincran1")) a->setText(toQ(text));
}

TDebugForm* TMainForm::debugForm() {
  if (!debugForm_) debugForm_ = new TDebugForm(*this);
  return debugForm_;
}

void TMainForm::PleinEcran1Click() {
  if (debugForm_ && debugForm_->isVisible()) {
    debugForm_->close();
    return;
  }
  debugForm()->Go(true);
}

void TMainForm::bLanceCompIcon() {
  QAction* launch = action("bLanceComp");
  if (!launch) return;
  if (Config.ForceSim && action("Simulation1")->isChecked()) {
    lanceCompPicture_ = 62;
    launch->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    launch->setToolTip(toQ("Simulation C"));
    return;
  }
  const std::string compiler = Config.Compiler.str();
  if (compiler.size() < 2) {
    lanceCompPicture_ = 3;
    launch->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    launch->setToolTip(toQ("Lancer le compilateur"));
    return;
  }
  // A toolchain that names no environment window only gets the program on the clipboard.
  if (FiliereIni && ReadEdiKeys(FiliereIni.get()).Titre.empty()) {
    lanceCompPicture_ = kClipboardPicture;
    launch->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    launch->setToolTip(toQ("Copier le programme dans le presse-papiers (" + toolchainToolName(FiliereIni.get(), compiler) +
                           " n'a pas de fenêtre d'environnement à lancer)"));
    return;
  }
  const QFileInfo file(QString::fromStdString(resolvePath(compiler)));
  QIcon icon = file.isFile() ? QFileIconProvider().icon(file) : QIcon();
  // Without an icon theme the provider gives an icon with nothing to draw.
  if (!icon.isNull() && icon.pixmap(16).isNull()) icon = QIcon();
  if (!icon.isNull()) {
    lanceCompPicture_ = -1;
    launch->setIcon(icon);
    launch->setToolTip(toQ("Lancer " + baseName(compiler)));
  } else {
    lanceCompPicture_ = file.exists() ? 61 : 3;
    launch->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    launch->setToolTip(toQ(file.exists() ? "Lancer " + baseName(compiler) + " sous DOS" : "Lancer le compilateur"));
  }
}

std::string TMainForm::ChercheComp() {
  if (!FiliereIni) {
    ShowMsg("Il faut absolument définir la\rfilière de développement utilisée", 2);
    if (optionsDialogHook) optionsDialogHook();
    return "?";
  }
  // The compiler follows the toolchain: the previous one is not kept when none is found.
  Config.Compiler.assign("");
  for (int n = 1; n <= 3; ++n) {
    const std::string path = TrouveAcces(FiliereIni.get(), n);
    if (path.size() < 2) continue;
    // A path cut to the record's size would name another file.
    if (path.size() <= sizeof(Config.Compiler.chars)) Config.Compiler.assign(path);
    bLanceCompIcon();
    return path;
  }
  bLanceCompIcon();
  return "?";
}

bool TMainForm::LancerComp() {
  if (launching_) return true;
  bLanceCompIcon();
  launching_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{launching_};
  if (lanceCompPicture_ == 3) {
    bool found = false;
    if (ShowMsg("L'accès au compilateur n'est pas encore défini..\r\rLe rechercher maintenant ?", 1))
      found = ChercheComp() != "?";
    if (!found) {
      ShowMsg("Compilateur introuvable..\r\rLe rechercher manuellement depuis:\r - menu \"Outils/Options\"\r"
              " - onglet \"filière\"",
              2);
      return true;
    }
  }
  // A flowchart's program is the routing for the current toolchain and mode, never a stale one.
  const bool flowchartPage = CurrentBox && !showsPageText();
  if (lanceCompPicture_ != 62 && (flowchartPage ? !RoutedProgramCurrent()
                                                : editorLexer() == 'g' || edAlgo_->lines() < 5)) {
    if (!ShowMsg("L'algorigramme n'a pas encore été routé..\r\rLe router maintenant ?", 1)) return false;
    bRouteClick(0, false);
    if (AbortFlag) return true;
  }
  // The window's timer rests while the environment is driven.
  struct TimerBack {
    QTimer* timer;
    bool active;
    ~TimerBack() {
      if (active) timer->start();
    }
  } timerBack{timer_, timer_->isActive()};
  timer_->stop();
  if (lanceCompPicture_ == 62) {
    if (simulationHook) simulationHook();
    return true;
  }
  BusyPointer busy;
  const std::string program = editorText(edAlgo_);
  clipboardService().setText(program);
  TickWait(10, false);
  TDebugForm* follower = debugForm();
  follower->LaunchMode = elmPresent;
  const TEdiKeys keys = ReadEdiKeys(FiliereIni.get());
  if (keys.Titre.empty()) {
    Rem("Programme copié dans le presse-papiers : " + toolchainToolName(FiliereIni.get(), Config.Compiler.str()) +
        " n'a pas de fenêtre d'environnement à lancer");
    return true;
  }
  const std::string compiler = Config.Compiler.str();
  std::string command = compiler;
  if (!keys.LigneCde.empty()) command += " " + keys.LigneCde;
  int mode = elmPresent;
  const TWindowId remembered = RememberedWindow();
  if (!(remembered && AppActivate(remembered, {}, false)) && !AppActivate(0, keys.Titre, false)) {
    mode = IsProgrammerTool(compiler) ? elmProgrammer : elmStarted;
    follower->LaunchMode = mode;
    TickWait(100, false);
    // The command is split into arguments and started without a shell.
    const std::string parameters = keys.ProjetParDefaut == "-" ? std::string() : keys.ProjetParDefaut;
    if (!LaunchProgram(command, parameters, keys.Titre, 25, mode == elmStarted ? lpMaximised : lpProgramFolder))
      return true;
    // The window in front is taken as the environment's only when its title says so.
    const TWindowId front = ForegroundWindow();
    if (front && TitleBeginsWith(cp1252ToUtf8(WindowTitle(front)), cp1252ToUtf8(keys.Titre))) RememberedWindow() = front;
  }
  const TWindowId ide = RememberedWindow();
  // No window known to be the environment's: nothing is typed anywhere.
  if (!ide) return true;
  const std::string header = FiliereIni ? FiliereIni->readString("EnTete", "HeaderComment", "") : std::string();
  // Every key goes to the environment's window, checked before each key: when it leaves the
  // front the hand-over stops.
  auto type = [&](const std::string& text) {
    if (SendKeys(text, true, false, ide)) return true;
    Rem("La fenêtre \"" + keys.Titre + "\" n'est plus au premier plan : transfert interrompu", kOrange);
    return false;
  };
  for (const TEdiStep& step : EdiSteps(keys, mode, Config.EntreEDI)) {
    bool ok = true;
    switch (step.kind) {
      case TEdiStep::Kind::Keys:
        ok = type(step.text);
        break;
      case TEdiStep::Kind::Wait:
        TickWait(step.ms, false);
        break;
      case TEdiStep::Kind::FindEditor:
        clipboardService().setText("");
        for (int i = 0; i < 6 && ok; ++i) {
          ok = type(kCopyFirstLineKeys);
          TickWait(100, false);
          if (!ok || IsGeneratedHeader(firstLine(clipboardService().text()), header)) break;
          ok = type(step.text);
          TickWait(100, false);
        }
        break;
      case TEdiStep::Kind::CopyProgram:
        clipboardService().setText(program);
        break;
    }
    if (!ok) break;
  }
  return true;
}

void TMainForm::Simulation1Click() {
  QAction* sim = action("Simulation1");
  QAction* launch = action("bLanceComp");
  const std::string file = Config.Folders[1].str() + "Tavrin.ini";
  const bool wasSimulation = Config.ForceSim != 0;
  auto leave = [&]() {
    sim->setChecked(false);
    Config.ForceSim = 0;
    lanceCompPicture_ = 3;
    if (GetFiliere() > 0) bLanceCompIcon();
  };
  if (sim->isChecked()) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(resolvePath(file), ec)) {
      Config.ForceSim = 1;
      if (GetFiliere() > 0) {
        bLanceCompIcon();
      } else {
        sim->setChecked(false);
        Config.ForceSim = 0;
        lanceCompPicture_ = 3;
        launch->setToolTip(toQ("Lancer le compilateur"));
      }
    } else {
      ShowMsg("Le fichier \"" + file + "\" n'a pas été trouvé\r\rImpossible d'utiliser la simulation..", 3);
      leave();
    }
  } else {
    leave();
  }
  const bool switched = wasSimulation != sim->isChecked();
  Config.ForceSim = sim->isChecked() ? 1 : 0;
  action("bDebug")->setEnabled(!Config.ForceSim);
  EcritConfig();
  // The program shown was routed for the other mode: the next step or save routes again.
  if (switched) {
    if (simulationModeHook) simulationModeHook();
    MarkNotRouted();
  }
  TTab* tab = activeTab();
  DefCaption(tab ? activeCaption() : std::string());
}

void TMainForm::Cofiguirerlesimulateur1Click() {
  const std::string file = Config.Folders[1].str() + "Tavrin.ini";
  if (textEditorHook)
    textEditorHook(resolvePath(file), {});
  else
    ShowMsg("Le fichier \"" + file + "\" ne peut pas être édité ici.", 2);
}

void TMainForm::bDebugClick(bool down) {
  if (!debugNoticeShown_) {
    debugNoticeShown_ = true;
    ShowMsg("Si ce bouton est enfoncé, en cliquant sur\rle bouton \"Router l'algorigramme\", on lance\r"
            "l' E.D.I. tout en conservant l'algorigramme.\r\rOn peut donc progresser pas à pas dans le texte\r"
            "et voir la position courante dans l'algorigramme.\r\r(Ce message ne sera plus affiché)",
            0);
  }
  // The router then marks every generated line with its module.
  if (down) Config.ComModules = 1;
}

void TMainForm::routeTail(bool routeButton, bool subFlowchart) {
  QAction* debug = action("bDebug");
  if (AbortFlag || !debug || !debug->isChecked() || launching_) return;
  if (routeButton && subFlowchart) {
    Rem("Impossible de déboguer depuis une sous structure", kOrange);
    return;
  }
  debugForm()->Go(false);
  LancerComp();
}
