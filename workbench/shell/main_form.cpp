#include "shell/main_form.h"

#include <QMouseEvent>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QPrintDialog>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "codegen/algo_to_flowchart.h"
#include "codegen/c_to_flowchart.h"
#include "codegen/config_options.h"
#include "codegen/converter_support.h"
#include "codegen/forms/editor_helpers.h"
#include "codegen/forms/dedies_form.h"
#include "codegen/route_form.h"
#include "flowchart/forms/pprint_form.h"
#include "codegen/router.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/files.h"
#include "flowchart/undo_listener.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/decision_fields.h"
#include "flowchart/document_commands.h"
#include "flowchart/forms/dialog_widgets.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/flowchart_text.h"
#include "flowchart/macro.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"
#include "platform/child_process.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"
#include "platform/registry.h"
#include "shell/about_box.h"
#include "shell/debug_form.h"
#include "shell/file_list.h"
#include "shell/message_panel.h"
#include "shell/script_runner.h"
#include "shell/single_instance.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

TMainForm* gMainForm = nullptr;

constexpr uint32_t kGreen = 0x008000;
constexpr uint32_t kOrange = 0x0070E0;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kNavy = 0x800000;
// The menu's routing items: each routes the active page as the button "bRoute" does.
constexpr const char* kRouteItems[] = {"Router1", "RouterenPasPas1", "OptimiserenPasPas1", "Routerlentement1",
                                       "Grilledetest1"};
const char* const kToolbarKey = "Software\\Dunor\\PlexoDesk\\Toolbars";

QColor qColor(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Stored form of a real path: the workbench's bytes, "/" kept (the resolver takes both).
std::string stored(const std::string& real) { return utf8ToCp1252(real); }
std::string real(const std::string& storedPath) { return resolvePath(storedPath); }

// Two stored paths naming one file (the same path, or links to one file).
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return real(a) == real(b) || fs::equivalent(real(a), real(b), ec);
}

std::string storedRoot() { return stored(dataRoot()); }

bool storedExists(const std::string& storedPath) {
  std::error_code ec;
  return !storedPath.empty() && fs::is_regular_file(real(storedPath), ec);
}

// A file's last change in nanoseconds since 1970 (always above 0); 0 when it is missing.
int64_t fileAge(const std::string& realPath) {
  struct stat st {};
  if (::stat(realPath.c_str(), &st) != 0) return 0;
  return int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
}

std::string absoluteStored(const std::string& utf8Arg) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(utf8Arg), ec);
  return stored((ec ? fs::path(utf8Arg) : p.lexically_normal()).string());
}

QsciScintilla* makeEditor(QWidget* parent, const char* name) {
  auto* e = new QsciScintilla(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setUtf8(true);
  e->setEolMode(QsciScintilla::EolWindows);
  e->setMarginWidth(0, QStringLiteral("00000"));
  // The horizontal scroll bar comes only with a line wider than the editor.
  e->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTH, 1);
  e->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTHTRACKING, 1);
  return e;
}

bool hasMainProgram(const TOBox& box) {
  for (int i = 0; i < box.ModuleCount(); ++i) {
    const TFigure* m = box.Module(i);
    if (m->Typ == ftStart && (m->Kind & kKindNatureMask) == snMainProgram) return true;
  }
  return false;
}

// The pointer shows the hourglass while a command runs, and returns to normal on every way out.
struct BusyCursor {
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

TMainForm* MainForm() { return gMainForm; }

// ---------------------------------------------------------------------------------------
// Pages

TTab::TTab(QWidget* parent) : QWidget(parent), box_(std::make_unique<TOBox>(TPrinterPage{4950, 7000})) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

TTab::~TTab() {
  delete view;
  view = nullptr;
  if (CurrentBox == box_.get()) CurrentBox = nullptr;
}

// ---------------------------------------------------------------------------------------
// Creation

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  gMainForm = this;
  SetUndoStepListener([this]() { followUndoSteps(); });
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(toQ("Plexo Desk"));
  // Most of the screen, as a drawing program wants it.
  QSize size(1024, 720);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    size = size.expandedTo(screen->availableGeometry().size() * 9 / 10);
  resize(size);
  buildCentre();
  buildActions();
  buildMenus();
  buildToolbars();
  buildStatusBar();
  buildConverterPanels();
  buildEditingCommands();
  buildToolEntries();
  buildMacroEntries();  // completes the menus the other commands built
  buildLaunchEntries();
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  qApp->installEventFilter(this);
  CleIniContext context;
  context.activePageFolder = [this]() -> std::optional<std::string> {
    TTab* tab = activeTab();
    if (!tab || !CurrentBox) return std::nullopt;
    return storedFolder(tab->Hint);
  };
  SetCleIniContext(context);
  // What the module dialogs need from the window: lexers and the active page.
  TModuleDialogServices& dialogs = ModuleDialogServices();
  dialogs.chooseLexer = ChoisitAnalyseur;
  dialogs.activePageFile = [this]() {
    TTab* tab = activeTab();
    return tab ? tab->Hint : std::string();
  };
  dialogs.activePageCaption = [this]() {
    const int index = classeur_->currentIndex();
    return index >= 0 ? pageCaption(index) : std::string();
  };
  dialogs.loadFlowchart = [this](const std::string& file) { ChargeSource(file); };
  // Every menu that opens sends the hints of items and buttons to the status line.
  for (QMenu* menu : findChildren<QMenu*>())
    connect(menu, &QMenu::aboutToShow, this, [this]() { hintHandler_ = true; });
  for (QAction* a : findChildren<QAction*>())
    if (a->statusTip().isEmpty()) a->setStatusTip(a->toolTip());
  // A text page enables the build button; there is none yet.
  action("bComp")->setEnabled(false);
  // The routing items of the menu, and their keys, route when the button does: a text page
  // whose flowchart is not built yet has nothing to route.
  const auto followRouteButton = [this](bool enabled) {
    for (const char* name : kRouteItems) action(name)->setEnabled(enabled);
  };
  connect(action("bRoute"), &QAction::enabledChanged, this, followRouteButton);
  followRouteButton(action("bRoute")->isEnabled());
  UpdateBM();
  InstallBuilders();
}

TMainForm::~TMainForm() {
  delete debugForm_;
  qApp->removeEventFilter(this);
  delete placementEvents_;  // it reaches the pages, which go next
  while (classeur_->count() > 0) delete classeur_->widget(0);
  if (gMainForm == this) gMainForm = nullptr;
  SetUndoStepListener({});
  ModuleDialogServices() = {};
  SetCleIniContext({});  // its active-page lookup points into this window
}

void TMainForm::buildCentre() {
  splitter_ = new QSplitter(Qt::Horizontal, this);
  pageStack_ = new QStackedWidget(splitter_);
  wb_ = new QTextBrowser(pageStack_);
  wb_->setObjectName(QStringLiteral("wb"));
  wb_->setOpenExternalLinks(true);
  classeur_ = new QTabWidget(pageStack_);
  classeur_->setObjectName(QStringLiteral("_Classeur"));
  classeur_->setTabsClosable(true);
  classeur_->setMovable(false);
  pageStack_->addWidget(wb_);
  pageStack_->addWidget(classeur_);
  connect(classeur_, &QTabWidget::currentChanged, this, [this](int) { pageChanged(); });
  // A tab's close button asks for the close; the page closes on the next turn of the loop
  // with the usual question.
  connect(classeur_, &QTabWidget::tabCloseRequested, this, [this](int index) {
    classeur_->setCurrentIndex(index);
    QTimer::singleShot(0, this, [this]() { Fermer1Click(); });
  });

  txtPanel_ = new QWidget(splitter_);
  txtPanel_->setObjectName(QStringLiteral("TxtPanel"));
  auto* layout = new QVBoxLayout(txtPanel_);
  layout->setContentsMargins(0, 0, 0, 0);
  txtClasseur_ = new QTabWidget(txtPanel_);
  txtClasseur_->setObjectName(QStringLiteral("TxtClasseur"));
  edAlgo_ = makeEditor(txtClasseur_, "edAlgo");
  edProto_ = makeEditor(txtClasseur_, "edProto");
  txtClasseur_->addTab(edAlgo_, toQ("Programme"));
  txtClasseur_->addTab(edProto_, toQ("En-tête"));
  layout->addWidget(txtClasseur_);
  splitter_->addWidget(pageStack_);
  splitter_->addWidget(txtPanel_);
  splitter_->setStretchFactor(0, 3);
  splitter_->setStretchFactor(1, 1);
  setCentralWidget(splitter_);
  buildTextPane();
}

QAction* TMainForm::act(const char* name, const std::string& text, std::function<void()> slot,
                        const QKeySequence& key) {
  auto* a = new QAction(toQ(text), this);
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty()) a->setShortcut(key);
  connect(a, &QAction::triggered, this, [slot]() { slot(); });
  return a;
}

QAction* TMainForm::action(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

void TMainForm::buildActions() {
  // Files.
  act("NewButton", "&Nouveau", [this]() { NewButtonClick(); });
  act("OpenButton", "&Ouvrir", [this]() { OpenButtonClick(); }, QKeySequence::Open);
  act("Enregistrer1", "&Enregistrer", [this]() { Save1Click(); }, QKeySequence::Save);
  act("Enregistrersous1", "Enregistrer &sous", [this]() { SaveAs(false); });
  act("Toutenregistrer1", "&Tout enregistrer", [this]() { Toutenregistrer1Click(true); });
  act("ExportAsText1", "Texte", [this]() { ExportAsText1Click(); });
  act("Fermer1", "&Fermer", [this]() { Fermer1Click(); });
  act("Fermertouslesautres1", "Fermer tous les &autres", [this]() { Fermertouslesautres1Click(); });
  act("Toutfermer1", "&Tout fermer", [this]() { Toutfermer1Click(); });
  act("Quitter1", "&Quitter", [this]() { close(); });
  act("Nouvelalgorithme1", "Nouvel algorit&hme", [this]() {
    NouvelAlgorithme("Saisir le nouvel algorithme\rdans cet éditeur de texte", 'g', false);
    edAlgo_->clear();
    if (TTab* tab = activeTab()) tab->SavedText.clear();  // an empty algorithm is nothing to save
    edAlgo_->setCursorPosition(0, 0);
    edAlgo_->setFocus();
  });
  // Routing.
  act("bRoute", "Router\rl'algorigramme", [this]() { bRouteClick(0, false); });
  act("bComp", "Construire un algorigramme", [this]() { bRouteClick(1, false); });
  act("Router1", "&Router", [this]() { bRouteClick(rvNormal, true); }, QKeySequence(Qt::Key_F9));
  act("RouterenPasPas1", "&Router en Pas à Pas", [this]() { bRouteClick(rvStepByStep, true); });
  act("OptimiserenPasPas1", "Router sans &optimisation", [this]() { bRouteClick(rvNoOptimisation, true); });
  act("Routerlentement1", "Router &lentement", [this]() { bRouteClick(rvSlowly, true); });
  act("Grilledetest1", "Voir &grille de test", [this]() { bRouteClick(rvTestGrid, true); });
  act("Routagedalgorigramme1", "Algorigramme &vers algorithme", [this]() { Routagedalgorigramme1Click(true); });
  act("Compilationdalgorithme1", "&Algorithme vers algorigramme", [this]() {
    if (!action("bRoute")->isEnabled()) return;
    Toutfermer1Click();
    action("Nouvelalgorithme1")->trigger();
  });
  act("Sauver1", "&Sauver ce texte", [this]() { Sauver1Click(); });
  // Editing. The page's editing keys are the window's own (they reach the page from any
  // control, see formKey): the menus name them after a tab without taking them.
  act("Defaire1", "&Défaire\tCtrl+Z", [this]() {
    if (CurrentBox) CurrentBox->Undo();
    refreshView();
    followUndoSteps();
  });
  act("Refaire1", "&Refaire", [this]() {
    if (CurrentBox) CurrentBox->Redo();
    refreshView();
    followUndoSteps();
  });
  act("bDefaire", "Défaire", [this]() { action("Defaire1")->trigger(); });
  act("bRefaire", "Refaire", [this]() { action("Refaire1")->trigger(); });
  act("Configurerlimprimante1", "&Configurer l'imprimante", [this]() {
    if (!CurrentBox) return;
    TPPrintForm form(*CurrentBox, 0, 0, this);
    form.bConfigPrinter->click();
  });
  act("Couper1", "Co&uper\tCtrl+X", [this]() {
    if (!CurrentBox) return;
    PushUndo(*CurrentBox);
    CurrentBox->Cut();
    refreshView();
  });
  act("Copier1", "&Copier\tCtrl+C", [this]() {
    if (CurrentBox) CurrentBox->Copy(true);
  });
  act("Coller1", "C&oller\tCtrl+V", [this]() {
    if (!CurrentBox) return;
    CurrentBox->Paste();
    refreshView();
  });
  act("Slectionnertout1", "&Sélectionner tout\tCtrl+A", [this]() {
    if (CurrentBox) CurrentBox->SetAllColor(0xC0C0C0);
    refreshView();
  });
  act("Dslectionnertout1", "&Désélectionner tout", [this]() {
    if (CurrentBox) CurrentBox->SetAllColor(0x000000);
    refreshView();
  });
  act("In1", "Zoom +", [this]() {
    if (CurrentBox && CurrentBox->Zoom > 0) SetZoom(*CurrentBox, CurrentBox->Zoom - 1);
    refreshView();
  });
  act("OutO1", "Zoom -", [this]() {
    if (CurrentBox && CurrentBox->Zoom < 4) SetZoom(*CurrentBox, CurrentBox->Zoom + 1);
    refreshView();
  });
  act("Proprits1", "&Propriétés", [this]() {
    if (CurrentBox && CurrentBox->CurrentModule) openModuleDialog(CurrentBox->CurrentModule);
  });
  // Tools and help.
  act("Options1", "&Options", [this]() {
    if (optionsDialogHook) optionsDialogHook();
  });
  act("Simulation1", "&Simulation", [this]() { Simulation1Click(); })->setCheckable(true);
  act("PlexoDesk1", "&Plexo Desk", []() { ShowHelpTopic(0, 0); }, QKeySequence::HelpContents);
  act("Apropos1", "à &propos de ..", [this]() {
    TAboutBox box(this);
    box.Go();
  });
}

void TMainForm::buildMenus() {
  QMenu* files = menuBar()->addMenu(toQ("&Fichiers"));
  files->setObjectName(QStringLiteral("Fichiers1"));
  modelsMenu_ = files->addMenu(toQ("&Nouvel algorigramme"));
  modelsMenu_->setObjectName(QStringLiteral("NouvelAlgorigramme1"));
  connect(files, &QMenu::aboutToShow, this, [this]() { fillModels(); });
  files->addAction(action("Nouvelalgorithme1"));
  files->addAction(action("OpenButton"));
  recentMenu_ = files->addMenu(toQ("&Réouvrir"));
  recentMenu_->setObjectName(QStringLiteral("Rouvrir1"));
  for (int i = 0; i < 10; ++i) {
    QAction* item = recentMenu_->addAction(QStringLiteral("-"));
    item->setObjectName(QStringLiteral("N%1").arg(i) + QStringLiteral("1"));
    connect(item, &QAction::triggered, this, [this, i]() { RouvrirClick(i); });
    recentItems_.push_back(item);
  }
  files->addSeparator();
  files->addAction(action("Enregistrer1"));
  files->addAction(action("Enregistrersous1"));
  files->addAction(action("Toutenregistrer1"));
  QMenu* exportMenu = files->addMenu(toQ("Exporter comme"));
  exportMenu->setObjectName(QStringLiteral("Exportercomme1"));
  exportMenu->addAction(action("ExportAsText1"));
  QMenu* print = files->addMenu(toQ("&Imprimer"));
  print->setObjectName(QStringLiteral("Imprimer1"));
  print->addAction(act("Lorganigramme1", "L'algori&gramme", [this]() { PrintOrganClick(); }));
  print->addAction(act("Lalgorithme1", "L'algori&thme", [this]() { Lalgorithme1Click(); }));
  files->addAction(action("Configurerlimprimante1"));
  files->addSeparator();
  files->addAction(action("Fermer1"));
  files->addAction(action("Fermertouslesautres1"));
  files->addAction(action("Toutfermer1"));
  files->addSeparator();
  files->addAction(action("Quitter1"));

  QMenu* edit = menuBar()->addMenu(toQ("&Edition"));
  edit->setObjectName(QStringLiteral("puEdition"));
  for (const char* name : {"Defaire1", "Refaire1", "Couper1", "Copier1", "Coller1",
                           "Slectionnertout1", "Dslectionnertout1", "In1", "OutO1", "Proprits1"})
    edit->addAction(action(name));

  QMenu* route = menuBar()->addMenu(toQ("&Routage"));
  route->setObjectName(QStringLiteral("Routage1"));
  for (const char* name : kRouteItems) route->addAction(action(name));
  route->addSeparator();
  for (const char* name : {"Routagedalgorigramme1", "Compilationdalgorithme1", "Sauver1"})
    route->addAction(action(name));

  QMenu* tools = menuBar()->addMenu(toQ("&Outils"));
  tools->setObjectName(QStringLiteral("Outils1"));
  tools->addAction(action("Options1"));
  tools->addAction(action("Simulation1"));

  QMenu* help = menuBar()->addMenu(toQ("&Aide"));
  help->setObjectName(QStringLiteral("Aide1"));
  help->addAction(action("PlexoDesk1"));
  help->addAction(action("Apropos1"));
  // "Erreurs visibles": a shown list of the outside tools' messages is hidden; a hidden one
  // comes back with the messages at the next look at their file.
  QAction* errors = act("ErreursVisibles1", "&Erreurs visibles", [this]() {
    const bool visible = errorPanel_ && errorPanel_->PanelHeight() > 0;
    action("ErreursVisibles1")->setChecked(!visible);
    if (visible)
      errorPanel_->SetPanelHeight(0);
    else
      errBtnAge_ = 0;
  });
  errors->setCheckable(true);
  help->addAction(errors);

  // Popup menus of the drawing surface and of its modules.
  surfaceMenu_ = new QMenu(this);
  surfaceMenu_->setObjectName(QStringLiteral("imPopupMenu"));
  for (const char* name : {"In1", "OutO1", "Coller1", "Slectionnertout1", "Dslectionnertout1"})
    surfaceMenu_->addAction(action(name));
  moduleMenu_ = new QMenu(this);
  moduleMenu_->setObjectName(QStringLiteral("figPopupMenu"));
  for (const char* name : {"Proprits1", "Couper1", "Copier1"}) moduleMenu_->addAction(action(name));
}

void TMainForm::buildToolbars() {
  tbFichier_ = addToolBar(toQ("Fichiers"));
  tbFichier_->setObjectName(QStringLiteral("tbFichier"));
  tbFichier_->addAction(action("NewButton"));
  // The open button's face opens a file; its arrow drops the recent files.
  auto* openDrop = new QToolButton(tbFichier_);
  openDrop->setObjectName(QStringLiteral("bOpenDrop1"));
  openDrop->setText(toQ("Ouvrir"));
  openDrop->setToolTip(toQ("Ouvrir / Réouvrir"));
  openDrop->setPopupMode(QToolButton::MenuButtonPopup);
  openDrop->setMenu(recentMenu_);
  connect(openDrop, &QToolButton::clicked, this, [this]() { OpenButtonClick(); });
  tbFichier_->addWidget(openDrop);
  for (const char* name : {"Enregistrer1", "Toutenregistrer1"}) tbFichier_->addAction(action(name));
  tbFichier_->addSeparator();
  tbFichier_->addAction(action("bDefaire"));
  tbFichier_->addAction(action("bRefaire"));
  // The routing, drawing and mode buttons fill a row of their own: beside the file buttons
  // the last ones would go behind the tool bar's extension arrow at the usual widths.
  addToolBarBreak();
  tbOrga_ = addToolBar(toQ("Routage"));
  tbOrga_->setObjectName(QStringLiteral("tbOrga"));
  tbOrga_->addAction(action("bRoute"));
  tbOrga_->addAction(action("bComp"));
  addToolBarBreak();  // the modules get a row of their own
  tbFigures_ = addToolBar(toQ("Modules"));
  tbFigures_->setObjectName(QStringLiteral("tbFigures"));
  struct Placement {
    const char* name;
    const char* text;
    uint8_t type;
  };
  static const Placement kButtons[] = {{"bDebut", "Début", ftStart},   {"bSeq", "Séquence", ftSequence},
                                       {"bTest", "Test", ftDecision},  {"bFin", "Fin", ftEnd},
                                       {"bTexte", "Commentaire", ftComment}};
  for (const Placement& p : kButtons) {
    QAction* a = act(p.name, p.text, [this, type = p.type]() { bFigMouseDown(type, true); });
    a->setData(p.type);
    a->setToolTip(p.type == ftSequence || p.type == ftDecision || p.type == ftEnd ? withPlacementHint(p.text)
                                                                                   : toQ(p.text));
    tbFigures_->addAction(a);
  }
  tbComp_ = addToolBar(toQ("Composants"));
  tbComp_->setObjectName(QStringLiteral("tbComp"));
}

void TMainForm::buildStatusBar() {
  static const char* const kHints[7] = {"", "Version du logiciel", "Mode de fonctionnement",
                                        "Coordonnées du pointeur", "Niveau de sous structure",
                                        "Niveau Undo/Redo", "Remarques"};
  static const int kWidths[7] = {5, 40, 46, 80, 16, 38, 0};
  for (int i = 0; i < 7; ++i) {
    panels_[i] = new QLabel(this);
    panels_[i]->setObjectName(QStringLiteral("Sb%1").arg(i));
    panels_[i]->setToolTip(toQ(kHints[i]));
    if (kWidths[i] > 0) panels_[i]->setMinimumWidth(kWidths[i]);
    if (i == 6)
      statusBar()->addWidget(panels_[i], 1);
    else
      statusBar()->addWidget(panels_[i]);
  }
  panels_[1]->setStyleSheet(QStringLiteral("color: blue"));
  panels_[2]->setStyleSheet(QStringLiteral("color: #008000"));
  panels_[4]->setStyleSheet(QStringLiteral("color: blue"));
  panels_[5]->setStyleSheet(QStringLiteral("color: red"));
}

// ---------------------------------------------------------------------------------------
// Start-up

bool TMainForm::Init(const QStringList& args) {
  wizardPending_ = false;
  if (!MissingInstallItem(dataRoot()).empty()) {
    WarnIncompleteInstall();
    return false;
  }
  if (!startupDone_) {
    startupDone_ = true;
    panels_[1]->setText(toQ(VersionStr(kProgramVersion)));
    ChoisitAnalyseur(edAlgo_, 'c');
    ChoisitAnalyseur(edProto_, 'c');
    FiliereIni.reset();
    LangChar = 0;
    TextModeChar = 0;
    HelpFiles[0] = storedRoot() + "Doc/plexoria";
    HelpFiles[1] = storedRoot() + "ModulesDedies/Modules dédiés";
    filesListStale_ = true;
    const int screenWidth = QGuiApplication::primaryScreen()
                                ? QGuiApplication::primaryScreen()->size().width()
                                : kHeadlessScreenWidth;
    if (VerifieConfig(screenWidth)) {
      wizardPending_ = ShowMsg(FirstUseQuestion(storedRoot()), 1, -45, 140);
      std::tm day{};
      day.tm_year = kReleaseYear - 1900;
      day.tm_mon = kReleaseMonth - 1;
      day.tm_mday = kReleaseDay;
      day.tm_hour = 12;
      const std::time_t date = std::mktime(&day);
      SetFilesAttr(storedRoot() + "Tutorial/", kAttrNormal, ".alm", date);
      SetFilesAttr(storedRoot() + "Projets/", kAttrNormal, ".alm", date);
    }
    pageNoticePending_ = Config.Msg != 0;
    restoreToolbars();
    MontreBarres();
    action("bGras")->setChecked(Config.TraitGras != 0);
    setPaneWidth(Config.AutoVolet ? 10 : Config.PanelWidth);
    ApplyFileFormOptions(Config);
    ActReouvrir();

    // Command line: only the first argument counts.
    const std::string arg = args.isEmpty() ? std::string() : fromQ(args.first());
    const TCommandArg what = ClassifyArgument(arg);
    switch (what.kind) {
      case TCommandArg::None:
        reopenLast();
        break;
      case TCommandArg::Ignored:
        DefCaption("");
        break;
      case TCommandArg::File: {
        // As the open dialog does: a C text or a French algorithm opens as a text page.
        show();
        const std::string file = absoluteStored(args.first().toStdString());
        if (!OpenFile(file)) ChargeSource(file);
        break;
      }
      case TCommandArg::Switch: {
        endAfterInit_ = true;
        if (ForwardSwitch(what.letter)) return false;
        standAloneMode_ = true;
        RunToolLetter(what.letter, arg);
        return false;
      }
    }
    startPage();
    UpdateBM();
  }
  // Simulation mode from the last run: entered as the menu item enters it.
  if (Config.ForceSim && !action("Simulation1")->isChecked()) {
    action("Simulation1")->setChecked(true);
    Simulation1Click();
  } else if (!Config.ForceSim) {
    bLanceCompIcon();
  }
  show();
  toolchainAge_ = FiliereIni ? fileAge(FiliereIni->path()) : 0;
  errBtnAge_ = Config.Folders[3].empty() ? 0 : fileAge(resolvePath(Config.Folders[3].str() + "ErrBtn.txt"));
  timer_->start();
  return true;
}

void TMainForm::RunToolLetter(char letter, const std::string& argument) {
  if (letter == '?') {
    ShowMsg(UsageText(), 0);
    return;
  }
  const char key = ForwardedKey(letter);
  if (key == 0) {
    ShowMsg("Commande inconnue: " + (argument.empty() ? std::string(1, '/') + letter : argument), 3);
    return;
  }
  if (GetFiliere() <= 0) return;
  if (letter == 'A' || letter == 'P') {
    StandAloneBuilder(letter == 'P');
    EcritConfig();
    return;
  }
  if (toolHook)
    toolHook(key);
  else
    ShowMsg("Cet outil n'est pas disponible dans cette version.", 2);
  EcritConfig();
}

void TMainForm::RunForwardedSwitch(char letter) {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  raise();
  activateWindow();
  const char key = ForwardedKey(letter);
  if (key == '?')
    ShowHelpTopic(0, 0);
  else if (key && toolHook)
    toolHook(key);
}

void TMainForm::OpenForwardedFile(const std::string& absolutePath) {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  const std::string file = absoluteStored(absolutePath);
  if (!OpenFile(file)) ChargeSource(file);
}

void TMainForm::reopenLast() {
  const std::string last = Config.LastFile.str();
  if (!Config.Dernier || last.empty() || last.find_first_of("\\/") == std::string::npos ||
      !FileExistsMsg(real(last), true)) {
    DefCaption("");
    return;
  }
  const char kind = ReopenKind(last);
  if (kind == 'C' || kind == 'c') {
    Toutfermer1Click();
    NouvelAlgorithme(last, 'c', true);
  } else if (kind == 'G' || kind == 'g') {
    NouvelAlgorithme(last, 'g', true);
  } else {
    show();
    ChargeSource(last);
    TextModeChar = 0;
  }
}

void TMainForm::startPage() {
  std::string html = Config.Html.str();
  if (html.empty() || !storedExists(html)) {
    html = storedRoot() + "Doc/html/Defaut.htm";
    Config.Html.assign(html);
  }
  if (storedExists(html)) wb_->setSource(QUrl::fromLocalFile(QString::fromStdString(real(html))));
  showStartPage(classeur_->count() == 0);
}

void TMainForm::MontreBarres() {
  tbFichier_->setVisible(Config.Toolbars & 1);
  tbOrga_->setVisible(Config.Toolbars & 2);
  tbFigures_->setVisible(Config.Toolbars & 4);
  if (auto* more = findChild<QToolBar*>(QStringLiteral("tbFiguresMore"))) more->setVisible(Config.Toolbars & 4);
  tbComp_->setVisible((Config.Toolbars & 8) && LangChar == 'c' && tbComp_->actions().size() > 0);
}

void TMainForm::restoreToolbars() {
  Registry registry = Registry::user();
  if (auto state = registry.readBinary(kToolbarKey, "State"))
    restoreState(QByteArray(state->data(), static_cast<qsizetype>(state->size())));
}

void TMainForm::saveToolbars() {
  const QByteArray state = saveState();
  Registry registry = Registry::user();
  registry.writeBinary(kToolbarKey, "State", std::string(state.constData(), static_cast<size_t>(state.size())));
}

void TMainForm::OptionsChanged() {
  ApplyFileFormOptions(Config);
  MontreBarres();
  edAlgo_->setMarginWidth(0, Config.Marge ? QStringLiteral("00000") : QString());
  bLanceCompIcon();
  EcritConfig();
}

// The close box, "&Quitter" and the end of a script: unsaved pages are asked about; the
// tool bars and the record are kept.
void TMainForm::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  saveToolbars();
  if (classeur_->count() == 0) {
    Config.LastFile.assign("");
  } else if (!Toutfermer1Click(true)) {
    event->ignore();
    return;
  }
  closing_ = true;
  timer_->stop();
  EcritConfig();
  event->accept();
}

// ---------------------------------------------------------------------------------------
// Caption and status line

void TMainForm::DefCaption(const std::string& fileName) {
  setWindowTitle(toQ(CaptionFor(Config.ForceSim != 0, shownPath(fileName), Config, LanguageName(LangChar))));
}

void TMainForm::Rem(const std::string& text, uint32_t colour) {
  statusColor_ = colour;
  const std::string flat = FlattenLines(text, " ");
  panels_[6]->setText(toQ(flat));
  panels_[6]->setStyleSheet(QStringLiteral("color: ") + qColor(colour).name());
  if (ScriptedMessages() && !flat.empty()) LogLine("[status] " + flat);
}

std::string TMainForm::statusText() const { return fromQ(panels_[6]->text()); }

void TMainForm::MyOnHint(const QString& hint) { Rem(fromQ(hint), 0x800000); }

bool TMainForm::SetPainter(QsciScintilla* editor) {
  action("Sauver1")->setEnabled(true);
  TTab* tab = activeTab();
  DefCaption(tab ? tab->Hint : std::string());
  editor->setMarginWidth(0, Config.Marge ? QStringLiteral("00000") : QString());
  if (LangChar != 'b' && LangChar != 'c' && LangChar != 'p') {
    const std::string target = cp1252Lower(TRouteForm::CleIni(FiliereIni.get(), "Info", "LangageCible"));
    LangChar = target.empty() ? '?' : target[0];
  }
  if (LangChar == 'b' || LangChar == 'c' || LangChar == 'p') {
    ChoisitAnalyseur(editor, LangChar);
    return true;
  }
  ShowMsg(std::string("Ce Langage n'est pas supporté: \"") + LangChar + "\"\r\r" +
              "Revoir les propriétés de cet algorigramme\r\r" + "Impossible de continuer...",
          3);
  return false;
}

// ---------------------------------------------------------------------------------------
// Pages

TTab* TMainForm::activeTab() const { return qobject_cast<TTab*>(classeur_->currentWidget()); }
int TMainForm::pageCount() const { return classeur_->count(); }
TTab* TMainForm::page(int index) const { return qobject_cast<TTab*>(classeur_->widget(index)); }
std::string TMainForm::pageCaption(int index) const { return fromQ(classeur_->tabText(index)); }

bool TMainForm::ExternFile() const {
  const int i = classeur_->currentIndex();
  return i >= 0 && pageCaption(i).find('.') != std::string::npos;
}

void TMainForm::showStartPage(bool show) { pageStack_->setCurrentWidget(show ? static_cast<QWidget*>(wb_) : classeur_); }

TTab* TMainForm::addPage() {
  auto* tab = new TTab();
  CurrentBox = &tab->box();
  auto* canvas = new TFlowCanvas(tab->box(), tab);
  canvas->SetPopupMenus(surfaceMenu_, textMenu_, linkMenu_, moduleMenu_);
  canvas->SetDirectEditMenu(findChild<QMenu*>(QStringLiteral("EdDirPopUp")));
  connect(canvas, &TFlowCanvas::moduleDoubleClicked, this, [this](TFigure* module) {
    if (moduleDialogHook) moduleDialogHook(module);
  });
  connect(canvas, &TFlowCanvas::documentChanged, this, [this, tab]() {
    if (ExternFile() && activeTab() == tab) tab->Tag = tab->box().Pbx().Modified ? 1 : 0;
  });
  tab->view = canvas;
  tab->layout()->addWidget(tab->view);
  const int index = classeur_->addTab(tab, toQ("SansNom"));
  classeur_->setCurrentIndex(index);
  return tab;
}

void TMainForm::setupNewDocument(TTab& tab) {
  TOBox& box = tab.box();
  box.LinkEndLift = Config.NoSuperp != 0;
  box.BoldLines = Config.TraitGrasDef != 0;
  if (!Config.Grille) box.Grid = 0xFFFFFF;
  box.AutoLinks = Config.AutoLink != 0;
  box.OnFigureDblClick = [this](TFigure& module) {
    if (moduleDialogHook) moduleDialogHook(&module);
  };
}

void TMainForm::NewClick() {
  AbortFlag = 0;
  action("bRoute")->setEnabled(true);
  action("bComp")->setEnabled(false);
  TTab* tab = addPage();
  setupNewDocument(*tab);
  if (GetFiliere() > 0) {
    // The component bar is filled from the toolchain once one is known.
    if (tbComp_->actions().isEmpty() && componentBarHook) componentBarHook();
    MontreBarres();
  }
  showStartPage(false);
  UpdateBM();
  if (edAlgo_->objectName().isEmpty() || TextModeChar != 'g') setEditorText(edAlgo_, "\r\nPas encore routé..");
}

bool TMainForm::DejaCharge(const std::string& name) {
  const std::string wanted = cp1252Lower(TrimAll(name));
  // A flowchart is looked for among the flowchart pages: a text of the same name is another file.
  for (int i = 0; i < classeur_->count(); ++i) {
    if (!page(i)->TextKind && cp1252Lower(TrimAll(pageCaption(i))) == wanted) {
      classeur_->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

bool TMainForm::ChargeSource(const std::string& file, bool untitled) {
  if (file.empty()) return false;
  if (DejaCharge(FileBaseName(file))) {
    if (TTab* tab = activeTab(); tab && tab->Hint != file && !untitled)
      Rem("Une page \"" + pageCaption(classeur_->currentIndex()) + "\" est déjà ouverte: " + tab->Hint);
    return false;
  }
  if (FileMissingMsg(real(file))) return false;
  NewClick();
  if (AbortFlag) return true;
  TTab* tab = activeTab();
  TOBox& box = tab->box();
  if (!box.LoadFromFile(real(file), file)) {
    // The load error was shown; the empty page goes again.
    delete tab;
    CurrentBox = activeTab() ? &activeTab()->box() : nullptr;
    if (classeur_->count() == 0) showStartPage(true);
    UpdateBM();
    return false;
  }
  box.Hint = file;
  box.BoldLines = action("bGras")->isChecked();
  if (!Config.Grille) box.Grid = BackColor;
  box.Pbx().Modified = false;
  box.SetAllColor(DrawColor);
  box.SetBlackBackground(box.Background & 2);
  const int index = classeur_->currentIndex();
  if (untitled) {
    classeur_->setTabText(index, toQ("SansNom"));
    tab->Hint.clear();
  } else {
    classeur_->setTabText(index, toQ(FileBaseName(file)));
    tab->Hint = file;
  }
  tbFigures_->setVisible((Config.Toolbars & 4) && !ExternFile());
  followDrawingToggles();
  DefCaption(tab->Hint);
  if (!ExternFile()) filesListStale_ = true;
  refreshView();
  tab->view->setFocus();
  return true;
}

void TMainForm::NouvelAlgorithme(const std::string& textOrFile, char letter, bool isFile) {
  NewClick();
  if (!CurrentBox) return;
  CurrentBox->FullArrowHead = true;
  CurrentBox->ArrowHeadSize = 20;
  TextModeChar = letter;
  ChoisitAnalyseur(edAlgo_, letter);
  setPaneWidth(paneTag_);
  TTab* tab = activeTab();
  tab->TextKind = letter;
  if (isFile) {
    std::string bytes;
    readFileBytes(real(textOrFile), bytes);
    setEditorText(edAlgo_, bytes);
    // The page owns the file its text came from: saving writes the text back there.
    tab->Hint = textOrFile;
    classeur_->setTabText(classeur_->currentIndex(), toQ(FileBaseName(textOrFile)));
  } else {
    setEditorText(edAlgo_, textOrFile);
  }
  tab->Text = editorText(edAlgo_);
  tab->PaneShowsText = true;
  tab->SavedText = tab->Text;
  action("bRoute")->setEnabled(false);
  action("bComp")->setEnabled(true);
  if (pageNoticePending_) {
    ShowMsg(std::string("Une page est créée pour recevoir un algorigramme\rconstruit à partir ") +
                (letter == 'c' ? "du texte C" : "de l'algorithme") + " ouvert.\r\r" +
                "Pour obtenir cet algorigramme, cliquer sur le bouton\r\"" + fromQ(action("bComp")->text()) +
                "\" de la barre d'outils" +
                (letter == 'c' ? std::string(",\rpuis sur \"Préparer texte\" et \"Contruire algo.\"") : std::string(".")) +
                "\r\r(Ce message ne sera plus affiché)",
            0);
    pageNoticePending_ = false;
  }
}

bool TMainForm::OpenFile(const std::string& file) {
  AbortFlag = 0;
  const std::string ext = cp1252Lower(extractFileExt(file));
  if (ext == ".alm" || ext == ".org" || ext == ".alt") {
    if (!ChargeSource(file)) return false;
    Config.Folders[0].assign(storedFolder(file));
    return true;
  }
  if (ext == ".c" || ext == ".cpp" || ext == ".alg") {
    // A text opens on a page of its own beside the pages already open.
    NouvelAlgorithme(file, ext == ".alg" ? 'g' : 'c', true);
    Config.LastFile.assign(file);
    return true;
  }
  return false;
}

void TMainForm::OpenButtonClick() {
  std::string folder = Config.Folders[0].str();
  if (folder.empty()) {
    folder = storedRoot() + "Tutorial/";
    Config.Folders[0].assign(folder);
  }
  const std::string file =
      askOpenPath("Ouvrir", folder,
                  QStringLiteral("Algorigrammes, algorithmes, textes C (*.al? *.AL? *.org *.ORG *.c *.cpp *.C);;Tous fichiers (*)"));
  if (!file.empty()) OpenFile(file);
}

void TMainForm::RouvrirClick(int index) {
  const std::string entry = Config.RecentFiles[index].str();
  if (entry == "-" || entry.empty()) return;
  const char kind = ReopenKind(entry);
  if (kind == 'C' || kind == 'c' || kind == 'G' || kind == 'g') {
    NouvelAlgorithme(entry, static_cast<char>(kind | 0x20), true);
    Config.LastFile.assign(entry);
  } else {
    ChargeSource(entry);
  }
}

void TMainForm::MenuReouvrir() {
  TTab* tab = activeTab();
  if (!tab) return;
  AddRecentFile(Config, tab->Hint);
  ActReouvrir();
}

void TMainForm::ActReouvrir() {
  PruneRecentFiles(Config, [](const std::string& p) { return storedExists(p); });
  for (int i = 0; i < 10; ++i) {
    const std::string entry = Config.RecentFiles[i].str();
    recentItems_[i]->setText(toQ(entry == "-" ? std::string("-") : storedFileName(entry)));
    recentItems_[i]->setEnabled(entry != "-");
    // Hovered, an entry shows its full path as the desktop writes it.
    const QString path = entry == "-" ? QString() : toQ(shownPath(entry));
    recentItems_[i]->setStatusTip(path);
    recentItems_[i]->setToolTip(path);
  }
  recentMenu_->setEnabled(Config.RecentFiles[0].str() != "-");
}

void TMainForm::fillModels() {
  modelsMenu_->clear();
  for (const std::string& name : ListeModeles())
    modelsMenu_->addAction(toQ(name), this, [this, name]() { ModelClick(name); });
}

void TMainForm::ModelClick(const std::string& name) {
  if (name == "Page vide" || name == "Page vide et liens auto") {
    NewClick();
  } else {
    // Model file names keep their case on disk; the list gives them in lower case.
    // A name is a binary model when one is there, else a text one.
    const std::string model = storedRoot() + "Modeles/" + name;
    const bool binary = !FileNameList(utf8ToCp1252(dataRoot()) + "Modeles/" + name + ".alm", "\n", false).empty();
    ChargeSource(model + (binary ? ".alm" : ".alt"), true);
  }
  if (name == "Page vide et liens auto" && CurrentBox) CurrentBox->AutoLinks = true;
}

bool TMainForm::Fermer1Click(bool fromProgramClose) {
  TTab* tab = activeTab();
  if (!tab) return true;
  const std::string caption = TrimAll(pageCaption(classeur_->currentIndex()));
  // Escape or the close box on a question keeps the page: one key never loses work; nor
  // does a save that did not happen. Each page saves what it is: a text page its text (and
  // the flowchart built from it, to a flowchart file of its own), a flowchart page its
  // flowchart.
  const auto ask = [](const std::string& question, const std::function<bool()>& save) {
    const int answer = AskYesNoCancel(question);
    return answer == 0 || (answer > 0 && save());
  };
  if (tab->TextKind) {
    if (textChanged(*tab) && !ask("Sauvegarder \"" + caption + "\" ?", [&]() { return saveTextPage(*tab); }))
      return false;
    if (tab->Routable && (tab->Tag > 0 || tab->box().Pbx().Modified) &&
        !ask("Sauvegarder l'algorigramme construit depuis \"" + caption + "\" ?",
             [&]() { return saveBuiltFlowchart(*tab); }))
      return false;
  } else if (tab->box().Pbx().Modified &&
             !ask("Sauvegarder \"" + caption + "\" ?", [this]() { return Save1Click(); })) {
    return false;
  }
  MenuReouvrir();
  const int index = classeur_->currentIndex();
  if (classeur_->count() == 1) {
    if (fromProgramClose && action("bRoute")->isEnabled()) Config.LastFile.assign(tab->Hint);
    delete tab;
    CurrentBox = nullptr;
    showStartPage(true);
    action("bRoute")->setEnabled(false);
    DefCaption("");
  } else {
    classeur_->setCurrentIndex(index > 0 ? index - 1 : 1);
    delete tab;
    pageChanged();
  }
  // The last page gone, nothing of a text page stays in the pane or in the commands.
  if (classeur_->count() == 0) {
    if (TextModeChar == 'c' || TextModeChar == 'g') edAlgo_->clear();
    followPageKind(nullptr);
  }
  UpdateBM();
  return true;
}

bool TMainForm::Toutfermer1Click(bool fromProgramClose) {
  while (classeur_->count() > 0) {
    if (!Fermer1Click(fromProgramClose)) return false;
  }
  return true;
}

void TMainForm::Fermertouslesautres1Click() {
  if (classeur_->count() == 0) return;
  QWidget* kept = classeur_->currentWidget();
  while (classeur_->count() > 1) {
    if (classeur_->currentWidget() == kept) {
      const int i = classeur_->currentIndex();
      classeur_->setCurrentIndex(i > 0 ? i - 1 : 1);
    }
    if (!Fermer1Click()) return;
  }
}

void TMainForm::keepShownText() {
  TTab* shown = shownTab_;
  shownTab_ = nullptr;
  if (!shown) return;
  shown->KeptText = editorText(edAlgo_);
  if (shown->TextKind && shown->PaneShowsText) shown->Text = shown->KeptText;
}

void TMainForm::keepPageText(TTab& tab) {
  if (!tab.TextKind || !tab.PaneShowsText) return;
  tab.Text = pageText(tab);
  tab.PaneShowsText = false;
}

std::string TMainForm::pageText(const TTab& tab) const {
  return &tab == shownTab_ && tab.PaneShowsText ? editorText(edAlgo_) : tab.Text;
}

bool TMainForm::textChanged(const TTab& tab) const { return tab.TextKind && pageText(tab) != tab.SavedText; }

void TMainForm::pageChanged() {
  AbortFlag = 0;
  Rem("");
  TTab* tab = activeTab();
  CurrentBox = tab ? &tab->box() : nullptr;
  // A page's routing messages name its lines and modules: they go with it, closed or left.
  if (errorPanel_ && messagesTab_ != tab && std::exchange(pageMessages_, false)) errorPanel_->Clear();
  if (!tab) return;
  // The pane's text goes back to its own page (found by the page, never by a position:
  // closing a page moves the others) and the pane takes the active page's.
  if (tab != shownTab_) {
    keepShownText();
    setEditorText(edAlgo_, tab->KeptText);
    tab->KeptText.clear();
    shownTab_ = tab;
  }
  followPageKind(tab);
  DefCaption(tab->Hint);
  tbFigures_->setVisible((Config.Toolbars & 4) && !ExternFile());
  followDrawingToggles();
  refreshView();
  if (TextModeChar == 0) tab->view->setFocus();
}

void TMainForm::followPageKind(const TTab* tab) {
  const char kind = tab ? tab->TextKind : 0;
  if (TextModeChar != kind) {
    TextModeChar = kind;
    ChoisitAnalyseur(edAlgo_, kind ? kind : LangChar ? LangChar : 'c');
  }
  if (!tab) {
    action("bRoute")->setEnabled(false);
    action("bComp")->setEnabled(false);
    return;
  }
  action("bRoute")->setEnabled(!kind || tab->Routable);
  action("bComp")->setEnabled(kind != 0);
}

void TMainForm::refreshView() {
  if (TTab* tab = activeTab(); tab && tab->view) {
    tab->view->update();
    tab->view->viewport()->update();
  }
}

void TMainForm::UpdateBM() {
  const bool any = classeur_->count() > 0;
  for (const char* name : {"Enregistrer1", "Enregistrersous1", "ExportAsText1", "Fermer1", "Toutfermer1",
                           "Fermertouslesautres1", "Toutenregistrer1", "Sauver1"})
    action(name)->setEnabled(any);
  if (!any) action("bRoute")->setEnabled(false);
  if (QAction* debug = action("bDebug")) debug->setEnabled(any && !Config.ForceSim);
  // Commands on a page wait for one (the timer follows the page's undo steps).
  for (const char* name :
       {"Configurerlimprimante1", "Lorganigramme1", "Slectionnertout1", "Dslectionnertout1", "In1", "OutO1"})
    action(name)->setEnabled(CurrentBox != nullptr);
  followUndoSteps();
  followDrawingToggles();
}

// Undo and redo are offered only when the active page has a step to take back or again.
void TMainForm::followUndoSteps() {
  const bool undo = CurrentBox && activeTab() && CurrentBox->UndoIndex > 0;
  const bool redo = CurrentBox && activeTab() && CurrentBox->RedoLimit > CurrentBox->UndoIndex;
  for (const char* name : {"Defaire1", "bDefaire"})
    if (QAction* a = action(name)) a->setEnabled(undo);
  for (const char* name : {"Refaire1", "bRefaire"})
    if (QAction* a = action(name)) a->setEnabled(redo);
}

// ---------------------------------------------------------------------------------------
// Saving

std::string TMainForm::askOpenPath(const std::string& title, const std::string& folder, const QString& filter) {
  if (ScriptedMessages()) {
    auto answer = TakeAnswer();
    return answer ? absoluteStored(cp1252ToUtf8(*answer)) : std::string();
  }
  const QString file = QFileDialog::getOpenFileName(this, toQ(title), QString::fromStdString(real(folder)), filter);
  return file.isEmpty() ? std::string() : stored(file.toStdString());
}

std::string TMainForm::askSavePath(const std::string& title, const std::string& proposed, const QString& filter) {
  if (ScriptedMessages()) {
    auto answer = TakeAnswer();
    return answer ? absoluteStored(cp1252ToUtf8(*answer)) : std::string();
  }
  const QString file = QFileDialog::getSaveFileName(this, toQ(title), QString::fromStdString(real(proposed)),
                                                    filter, nullptr, QFileDialog::DontConfirmOverwrite);
  return file.isEmpty() ? std::string() : stored(file.toStdString());
}

bool TMainForm::routeForSave(std::string& header) {
  if (ExternFile()) filesListStale_ = true;
  if (!FiliereIni) GetFiliere();
  const TRouteResult r = TRouteForm::Go(routeContext(rvNormal));
  applyRouteResult(r);
  if (AbortFlag && !ShowMsg("Erreur détectée... Sauver ?", 1)) return false;
  // A sub-flowchart file carries its routed code, which the flowcharts calling it take.
  header = r.aborted || r.refused ? std::string() : SubFlowchartHeader(r.program);
  return true;
}

bool TMainForm::Save1Click() {
  TTab* tab = activeTab();
  if (!tab) return false;
  // A text page saves its text: its flowchart is built from it, and saved when it closes.
  if (tab->TextKind) return saveTextPage(*tab);
  std::string file = tab->Hint;
  const std::string own = file;
  if (!file.empty()) {
    std::error_code ec;
    const std::string path = real(file);
    if (fs::exists(path, ec) && access(path.c_str(), W_OK) != 0) {
      const auto changed = fs::last_write_time(path, ec);
      const auto age = fs::file_time_type::clock::now() - changed;
      if (ec || age > std::chrono::hours(24)) {
        if (ShowMsg("Vous tentez d'écraser un exemple original.\r\rIl faudrait enregistrer le texte dans un\r"
                    "autre dossier et sous un autre nom.\r\rVoulez-vous le sauver maintenant ?",
                    1) &&
            SaveAs(false))
          MenuReouvrir();
        return false;
      }
    }
  }
  if (!file.empty()) file = storedFolder(file) + RemoveAccents(storedFileName(file), true, true);
  if (file.empty()) return SaveAs(false);
  file = changeFileExt(file, ".alm");
  // The page's flowchart goes to a file of another name (a text or ".alt" page, a name
  // without accents): a file there is another flowchart, replaced only when the user says so.
  std::error_code ec;
  if (file != own && fs::exists(real(file), ec) &&
      !ShowMsg("Le fichier \"" + storedFileName(file) + "\"\r" + "existe déjà. Voulez-vous l'écraser ?", 1))
    return false;
  tab->Hint = file;
  classeur_->setTabText(classeur_->currentIndex(), toQ(FileBaseName(file)));
  return writeFlowchart(*tab, file);
}

bool TMainForm::writeFlowchart(TTab& tab, const std::string& file) {
  std::string header;
  if (!hasMainProgram(tab.box()) && !routeForSave(header)) return false;
  std::string error;
  if (!SaveFlowchartSequence(tab.box(), real(file), header, Config.Bak != 0, Config.TextMode != 0, error)) {
    ShowMsg("Impossible d'enregistrer l'algorigramme:\r" + shownPath(file) + "\r\r" + error, 3);
    return false;
  }
  tab.box().Pbx().Modified = false;
  tab.Tag = 0;
  Rem("\"" + file + "\" enregistré", kGreen);
  return true;
}

bool TMainForm::writeText(const std::string& path, const std::string& text, const std::string& done) {
  bool backupMade = false;
  std::string error;
  if (!WriteTextKeepingFlowchart(real(path), text, backupMade, error)) {
    ShowMsg("Impossible d'écrire le fichier:\r" + shownPath(path) + "\r(" + error + ")", 3);
    return false;
  }
  // A flowchart replaced by the text is kept, and the status line says where.
  Rem("\"" + path + "\" " + done +
          (backupMade ? ", l'algorigramme remplacé est gardé dans \"" + storedFileName(BackupName(path)) + "\"" : ""),
      kGreen);
  return true;
}

bool TMainForm::saveTextPage(TTab& tab) {
  if (tab.Hint.empty()) return saveTextPageAs(tab);
  const std::string text = pageText(tab);
  if (!writeText(tab.Hint, text, "enregistré")) return false;
  tab.SavedText = text;
  Config.LastFile.assign(tab.Hint);
  return true;
}

bool TMainForm::saveBuiltFlowchart(TTab& tab) {
  const std::string path = chooseSavePath(SaveAsProposal(false), false);
  return !path.empty() && writeFlowchart(tab, path);
}

std::string TMainForm::SaveAsProposal(bool asMacro) const {
  const TTab* tab = activeTab();
  if (!tab) return {};
  // A page keeps its own folder; a page never saved starts in the data root.
  const std::string folder = asMacro             ? storedRoot() + "Structures/"
                             : !tab->Hint.empty() ? storedFolder(tab->Hint)
                                                  : storedRoot();
  return folder + FileBaseName(TrimAll(pageCaption(classeur_->currentIndex()))) + (asMacro ? ".Str" : ".alm");
}

std::string TMainForm::chooseSavePath(const std::string& proposed, bool asMacro) {
  const QString filter = asMacro ? QStringLiteral("Macrostructures (*.Str *.str);;Tous Fichiers (*)")
                                 : QStringLiteral("Algorigramme (*.alm *.Alm *.ALM);;Tous Fichiers (*)");
  std::string path;
  for (;;) {
    path = askSavePath("Enregistrer sous", proposed, filter);
    if (path.empty()) return {};
    std::string refusal;
    if (HasTwoPoints(path)) {
      refusal = "Impossible d'utiliser deux fois\rle point dans un nom de fichier.";
    } else {
      path = changeFileExt(path, asMacro ? ".Str" : ".alm");
      // A text page's file holds that page's text: no flowchart replaces it.
      if (textPageOwning(path))
        refusal = "Le fichier \"" + storedFileName(path) + "\"\rcontient le texte d'une page ouverte.\r"
                  "Choisissez un autre nom.";
    }
    if (refusal.empty()) break;
    ShowMsg(refusal, 2);
    if (ScriptedMessages()) return {};
  }
  if (storedExists(path) &&
      !ShowMsg("Le fichier \"" + storedFileName(path) + "\"\r" + "existe déjà. Voulez-vous l'écraser ?", 1))
    return {};
  return path;
}

bool TMainForm::SaveAs(bool asMacro) {
  TTab* tab = activeTab();
  if (!tab) return false;
  // A text page is saved as a text, under the name the user gives; its flowchart goes to a
  // file of its own when it closes.
  if (tab->TextKind && !asMacro) return saveTextPageAs(*tab);
  const std::string path = chooseSavePath(SaveAsProposal(asMacro), asMacro);
  if (path.empty()) return false;  // a refused overwrite leaves the page as it was
  tab->Hint = path;
  if (asMacro) {
    if (!SaveText(tab->box(), real(path), false)) return false;
    if (ShowMsg("Il faudra adapter le texte de cette macrostructure\ren fonction du processus désiré.\r\r"
                "Modifier le texte maintenant ?",
                1) &&
        textEditorHook)
      textEditorHook(real(path), {});
    return true;
  }
  DefCaption(path);
  return Save1Click();
}

void TMainForm::Toutenregistrer1Click(bool withSender) {
  if (classeur_->count() == 0) return;
  const int active = classeur_->currentIndex();
  // Before routing, only the routed flowchart and its sub-flowcharts, which the router reads
  // from their files, are written: never another page's work the user did not save, nor a
  // text page (its flowchart is routed as built, and its text is saved by its own command).
  const TTab* routed = activeTab();
  const std::string project = routed->TextKind || routed->Hint.empty() ? std::string() : MainFlowchartStem(routed->Hint);
  const auto routedProject = [&](const TTab* tab) {
    return !tab->TextKind && (tab == routed || (!project.empty() && !tab->Hint.empty() &&
                                                MainFlowchartStem(tab->Hint) == project));
  };
  std::string saved;
  for (int i = 0; i < classeur_->count(); ++i) {
    TTab* tab = page(i);
    if (!withSender && !routedProject(tab)) continue;
    classeur_->setCurrentIndex(i);
    if (withSender) {
      Save1Click();
      tab->Tag = 0;
    } else if (tab->Tag > 0 || (tab->box().Pbx().Modified && !tab->Hint.empty() && ExternFile())) {
      Save1Click();
      tab->Tag = 0;
      saved += FileBaseName(tab->Hint) + "\r";
    }
  }
  classeur_->setCurrentIndex(active);
  refreshView();
  if (!saved.empty()) ShowMsg("Algorigramme(s) sauvé(s) sur le disque:\r\r" + saved, 0);
}

void TMainForm::ExportAsText1Click() {
  TTab* tab = activeTab();
  if (!tab) return;
  const std::string proposed = tab->Hint.empty() ? storedRoot() + "SansNom.alt" : changeFileExt(tab->Hint, ".alt");
  // The text window shows it with the ".alt" file proposed; the user saves it from there.
  if (textEditorHook) {
    textEditorHook(real(proposed), FlowchartToText(tab->box(), FileBaseName(proposed)));
    return;
  }
  const std::string path = askSavePath("Exporter comme texte", proposed,
                                       QStringLiteral("Algorigramme texte (*.alt);;Tous Fichiers (*)"));
  if (path.empty()) return;
  if (!writeFileAtomic(real(path), FlowchartToText(tab->box(), FileBaseName(path))))
    ShowMsg("Impossible d'écrire le fichier:\r" + shownPath(path), 3);
}

void TMainForm::Lalgorithme1Click() {
  QsciPrinter printer;
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(toQ("Imprimer l'algorithme"));
  if (dialog.exec() == QDialog::Accepted) printer.printRange(edAlgo_);
}

void TMainForm::Voircommetexte1Click() {
  TTab* tab = activeTab();
  if (!tab || !textEditorHook) return;
  const std::string file = tab->Hint.empty() ? storedRoot() + "SansNom.alt" : changeFileExt(tab->Hint, ".alt");
  textEditorHook(real(file), FlowchartToText(tab->box(), FileBaseName(file)));
}

bool TMainForm::Sauver1Click() {
  TTab* tab = activeTab();
  if (!tab) return false;
  // A text page saves its own text, into its own file when it has one; a flowchart page, or
  // a text page showing the program routed from its flowchart, saves that program beside
  // the page's file.
  if (tab->PaneShowsText && (tab->TextKind == 'c' || tab->TextKind == 'g')) return saveTextPage(*tab);
  // A flowchart's program routed before the flowchart, the toolchain or the mode changed is
  // routed again: the text saved is the one the current toolchain and mode take.
  if (CurrentBox && !RoutedProgramCurrent()) {
    bRouteClick(0, false);
    if (AbortFlag || !RoutedProgramCurrent()) {
      ShowMsg("Le programme n'a pas pu être routé pour la filière et le mode actuels.\r\r"
              "Aucun texte n'a été sauvé.",
              2);
      return false;
    }
  }
  const std::string path = chooseTextPath(*tab, false);
  // The flowchart page keeps its own file, its name and its place in the recent files.
  return !path.empty() && WriteRoutedText(path);
}

std::string TMainForm::chooseTextPath(const TTab& tab, bool algorithm) {
  // The page's own folder (a flowchart's program goes beside it); for a page never saved
  // the data root's projects, or the tutorial's algorithms for an algorithm.
  const std::string folder = !tab.Hint.empty() ? storedFolder(tab.Hint)
                             : algorithm        ? storedRoot() + "Tutorial/Algorithmes/"
                                                : storedRoot() + "Projets/";
  std::string path = askSavePath("Sauver ce texte", folder + pageCaption(classeur_->currentIndex()),
                                 algorithm ? QStringLiteral("Algorithmes (*.alg);;Tous fichiers (*)")
                                           : QStringLiteral("Source C (*.c);;Tous fichiers (*)"));
  if (path.empty()) return {};
  if (extractFileExt(path).empty()) path += algorithm ? ".alg" : ".c";
  if (storedExists(path) &&
      !ShowMsg("Le fichier \"" + storedFileName(path) + "\"\r" + "existe déjà. Voulez-vous l'écraser ?", 1))
    return {};
  return path;
}

bool TMainForm::saveTextPageAs(TTab& tab) {
  const std::string path = chooseTextPath(tab, tab.TextKind == 'g');
  if (path.empty()) return false;
  const std::string text = pageText(tab);
  if (!writeText(path, text, "enregistré")) return false;
  // The page becomes that file, and of that kind.
  const std::string ext = cp1252Lower(extractFileExt(path));
  if (ext == ".c" || ext == ".cpp")
    tab.TextKind = 'c';
  else if (ext == ".alg")
    tab.TextKind = 'g';
  TextModeChar = tab.TextKind;
  Config.LastFile.assign(path);
  tab.Hint = path;
  classeur_->setTabText(classeur_->currentIndex(), toQ(FileBaseName(path)));
  tab.SavedText = text;
  return true;
}

// ---------------------------------------------------------------------------------------
// Routing

int TMainForm::GetFiliere() {
  const bool simulation = Config.ForceSim != 0;
  const std::string path = simulation ? Config.Folders[1].str() + "Tavrin.ini" : Config.ToolchainIni.str();
  bool defineNow = false;
  const FiliereOpen result = OpenFiliere(path.empty() ? std::string() : real(path), &defineNow);
  int status = 0;
  if (result == FiliereOpen::Missing) {
    if (!defineNow) return 0;
    // The toolchain chooser of the options dialog (a plain file choice until it exists);
    // the caller's command goes on once the user has chosen.
    std::string chosen;
    if (toolchainChooserHook) {
      if (!toolchainChooserHook()) return 0;
      return FiliereIni && (LangChar == 'b' || LangChar == 'c' || LangChar == 'p') ? 2 : 0;
    } else {
      chosen = askOpenPath("Choisir la filière", Config.Folders[1].str(),
                           QStringLiteral("Filières (*.ini *.INI);;Tous fichiers (*)"));
    }
    if (chosen.empty() || !storedExists(chosen) || chosen == path) return 0;
    Config.ToolchainIni.assign(chosen);
    status = GetFiliere() > 0 ? 2 : 0;
  } else if (result == FiliereOpen::NoLanguage) {
    Config.ToolchainIni.assign("");
    if (optionsDialogHook) optionsDialogHook();
    status = !Config.ToolchainIni.empty() && GetFiliere() > 0 ? 2 : 0;
  } else {
    status = 1;
  }
  toolchainAge_ = FiliereIni ? fileAge(FiliereIni->path()) : 0;
  return status;
}

TRouteContext TMainForm::routeContext(int8_t variant) const {
  TRouteContext context;
  const TTab* tab = activeTab();
  const std::string hint = tab ? tab->Hint : std::string();
  context.box = CurrentBox;
  context.toolchain = FiliereIni.get();
  context.dataRoot = storedRoot();
  context.pageCaption = tab ? pageCaption(classeur_->currentIndex()) : std::string();
  context.pageFolder = storedFolder(hint);
  // A page never saved is named in messages by its caption.
  context.documentName = hint.empty() ? TrimAll(context.pageCaption) : FileBaseName(hint);
  context.options = RouteOptionsFrom(Config);
  context.simulation = Config.ForceSim != 0;
  if (context.simulation) context.simHeader = SimHeaderFor(real(Config.ToolchainIni.str()), dataRoot() + "Sim/");
  context.variant = variant;
  const PathContext paths = RoutePaths(context);
  context.writeHeader = [paths](const std::string& storedPath, const std::string& text) {
    return writeFileAtomic(resolvePath(storedPath, paths), text);
  };
  return context;
}

void TMainForm::applyRouteResult(const TRouteResult& r) {
  AbortFlag = r.aborted ? 1 : AbortFlag;
  if (r.refused) return;
  // A text page's own text stays with the page while the pane shows the routed program.
  if (TTab* tab = activeTab()) keepPageText(*tab);
  routedToolchain_ = FiliereIni ? FiliereIni->path() : std::string();
  ChoisitAnalyseur(edAlgo_, LangChar);
  setEditorText(edAlgo_, r.program);
  setEditorText(edProto_, r.header);
  fitPaneToProgram();
  // The router's errors and warnings (a register the controller lacks) go to the message
  // list; the status line shows the first error.
  if (errorPanel_) {
    errorPanel_->Clear();
    messagesTab_ = activeTab();
    pageMessages_ = true;
    for (const TRouteMessage& m : r.messages) {
      TConvMessage shown;
      shown.type = m.kind;
      shown.text = m.text;
      errorPanel_->AddConverterMessage(shown);
    }
  }
  for (const TRouteMessage& m : r.messages)
    if (m.kind == 2) {
      Rem(m.text, kRed);
      break;
    }
}

const TTab* TMainForm::textPageOwning(const std::string& path) const {
  for (int i = 0; i < classeur_->count(); ++i)
    if (const TTab* tab = page(i); tab->TextKind && !tab->Hint.empty() && sameFile(path, tab->Hint)) return tab;
  return nullptr;
}

bool TMainForm::WriteRoutedText(const std::string& path) {
  // A text page's file holds that page's own text: no routed program replaces it.
  if (textPageOwning(path)) {
    ShowMsg("Le programme routé ne remplace pas le texte de la page:\r" + shownPath(path), 2);
    return false;
  }
  return writeText(path, editorText(edAlgo_), "écrit sur le disque");
}

void TMainForm::bRouteClick(int tag, bool menu) {
  BusyCursor busy;
  QCoreApplication::processEvents();
  Rem("");
  TTab* tab = activeTab();
  if (!CurrentBox || !tab) return;
  if (Config.AutoVolet) setPaneWidth(paneTag_);
  auto route = [&](int8_t variant) {
    AbortFlag = 0;
    if (GetFiliere() <= 0) {
      // Without a toolchain the router says why it cannot route.
      TRouteContext context = routeContext(variant);
      context.toolchain = nullptr;
      applyRouteResult(TRouteForm::Go(context));
      AbortFlag = 1;
      return;
    }
    if (!SetPainter(edAlgo_)) {
      AbortFlag = 1;
      return;
    }
    bool usesFiles = false;
    for (int i = 0; i < CurrentBox->ModuleCount(); ++i)
      usesFiles = usesFiles || !FileStem(CurrentBox->Module(i)->File).empty();
    if (subFlowchartsHook && filesListStale_ && usesFiles && !ExternFile()) {
      filesListStale_ = false;
      if (!subFlowchartsHook()) {
        filesListStale_ = true;
        AbortFlag = 1;
        return;
      }
    }
    applyRouteResult(TRouteForm::Go(routeContext(variant)));
  };
  // Only a routed program goes to the clipboard or over the program's file.
  const auto output = [&]() {
    switch (AbortFlag ? 0 : Config.ApresRoutag) {
      case 1:
        edAlgo_->selectAll(true);
        edAlgo_->copy();
        edAlgo_->selectAll(false);
        Rem("Texte dans le presse-papier", kGreen);
        break;
      case 2:
      case 3: {
        const std::string path =
            RoutedTextPath(Config, tab->Hint, pageCaption(classeur_->currentIndex()), LangChar);
        if (path.empty())
          Rem(Config.ApresRoutag == 2 ? "Algorigramme sans nom: texte non écrit sur le disque"
                                      : "Dossier cible non défini: texte non écrit sur le disque",
              kOrange);
        else
          WriteRoutedText(path);
        break;
      }
      default:
        break;
    }
  };
  if (menu) {
    Routagedalgorigramme1Click(false);
    route(static_cast<int8_t>(tag));
    action("bComp")->setEnabled(false);
    // "Router" (F9) hands the program over as the tool button does.
    if (tag == rvNormal) output();
    routeTail(false, false);
    return;
  }
  if (tag == 1) {
    if (TextModeChar != 'c' && TextModeChar != 'g') {
      ShowMsg("Nature du texte inconnue : " + std::string(1, TextModeChar ? TextModeChar : '0'), 2);
      return;
    }
    // The flowchart is built from the page's own text, which comes back into the pane
    // when the pane shows the program routed from it.
    if (!tab->PaneShowsText) {
      ChoisitAnalyseur(edAlgo_, tab->TextKind);
      setEditorText(edAlgo_, tab->Text);
      tab->PaneShowsText = true;
    }
    ConstruitDepuisTexte();
    return;
  }
  if (tag != 0) {
    routeTail(false, false);
    return;
  }
  const bool subFlowchart = ExternFile();
  Toutenregistrer1Click(false);
  route(rvNormal);
  if (!AbortFlag) edAlgo_->setPaper(Qt::white);
  action("bComp")->setEnabled(false);
  output();
  if (action("bAffExt")->isChecked()) AlgoBuild();
  routeTail(true, subFlowchart);
}

void TMainForm::Routagedalgorigramme1Click(bool withSender) {
  if (action("bRoute")->isEnabled()) return;
  if (TextModeChar == 'c' || TextModeChar == 'g') {
    if (ShowMsg("Sauver le texte C ?", 1)) Sauver1Click();
    action("bComp")->setEnabled(false);
  } else if (withSender) {
    Toutfermer1Click();
  }
  if (TTab* tab = activeTab()) keepPageText(*tab);
  action("bRoute")->setEnabled(true);
  ChoisitAnalyseur(edAlgo_, 'g');
  setEditorText(edAlgo_, "\rAucun algorigramme\r\nn'a été routé");
}

// ---------------------------------------------------------------------------------------
// Timer

void TMainForm::Timer1Timer() {
  // A duty's question or dialog runs the event loop; the ticks it delivers wait for it.
  if (inTick_) return;
  inTick_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{inTick_};
  if (timer_->interval() != 500) timer_->setInterval(500);
  ++tick_;
  if (closeRequest_) {
    closeRequest_ = false;
    Fermer1Click();
  }
  if (wizardPending_) {
    wizardPending_ = false;
    ConfigurationWizard();
    DefCaption("");
  }
  if (tick_ % 4 == 0) {
    VoirRenvoiErreur();
    PollDesktopOpeners();  // a help page no browser could show is reported
    // A toolchain file changed by another program is read again.
    const int64_t age = FiliereIni ? fileAge(FiliereIni->path()) : 0;
    if (age > toolchainAge_) GetFiliere();
    toolchainAge_ = age;
    // A bank holds one controller's modules: it goes when another controller is chosen.
    if (dediesForm_ && dediesForm_->isVisible() && Config.ToolchainIni.str() != dediesToolchain_) {
      dediesForm_->close();
      dediesForm_->Forget();
    }
  }
  if (tick_ % 2 == 0 && CurrentBox && activeTab()) PendingDropDuty();
  followMode();
  if (tick_ % 3 == 0) {
    ActFig();
    if (action("bComp")->isEnabled() && TextModeChar == 'g' && edAlgo_->hasFocus()) NormaliseKeywords();
    const bool doc = CurrentBox != nullptr;
    for (const char* name : {"Enregistrer1", "Toutenregistrer1", "bFind", "Couper1", "Copier1", "Coller1",
                             "Configurerlimprimante1", "Lorganigramme1",
                             "Encouleur1", "Ennoiretblanc1", "Image1", "Simplifierlestitres1", "Capturerunmodule1",
                             "Supprimerunmodule1", "Suptouscommentaires1"})
      if (QAction* a = action(name)) a->setEnabled(doc);
    keywordMenu_->setEnabled(action("bComp")->isEnabled());
  }
  if (!CurrentBox || !activeTab()) {
    followUndoSteps();
    return;
  }
  timerDocumentDuties();
}

void TMainForm::timerDocumentDuties() {
  TTab* tab = activeTab();
  TOBox& box = *CurrentBox;
  if (ExternFile()) tab->Tag = box.Pbx().Modified ? 1 : 0;
  if (tab->view)
    panels_[3]->setText(QStringLiteral("X:%1 Y:%2").arg(tab->view->editor().MouseX()).arg(tab->view->editor().MouseY()));
  // The sub-structure level: 0 for a main flowchart, 1 for its "<main>.<name>.alm" files ...
  panels_[4]->setText(QString::number(tab->Hint.empty() ? 0 : FileLevel(tab->Hint)));
  panels_[5]->setText(QStringLiteral("%1/%2").arg(box.UndoIndex).arg(box.RedoLimit));
  // While an iteration waits for its end, the end's button blinks by its colour: both
  // buttons stay usable, so no click is lost to a blink.
  int open = 0;
  for (int i = 0; i < box.ModuleCount(); ++i) {
    const TFigure* m = box.Module(i);
    if (m->Typ == ftSequence && m->Look == flIterationBegin) ++open;
    if (m->Typ == ftSequence && m->Look == flIterationEnd) --open;
  }
  action("bDebIt")->setEnabled(true);
  action("bFinIt")->setEnabled(true);
  const QString lit = open > 0 && tick_ % 2 == 0 ? QStringLiteral("background: #FFD966;") : QString();
  for (QObject* o : action("bFinIt")->associatedObjects())
    if (auto* button = qobject_cast<QToolButton*>(o); button && button->styleSheet() != lit) button->setStyleSheet(lit);
  // Over a link, the status line says whether a module may be inserted there.
  const bool idle = tab->view && tab->view->editor().mode() == TSurfaceEditor::Mode::Idle;
  if (box.Pbx().InsertCursor && idle) {
    const int r = CheckInsertPoint(box, true);
    action("Simple1")->setEnabled(r == 1 || r == 2);
    action("InsereTest1")->setEnabled(r == 1 && !SecureMode);
    if (!box.LastInsertMessage.empty() && r == 3)
      Rem(box.LastInsertMessage, kRed);
    else if (r == 1 || r == 2)
      Rem("Insertion possible ici. (frapper la touche S, P, X ou M)", kGreen);
    insertHintShown_ = true;
  } else if (insertHintShown_) {
    Rem("");
    insertHintShown_ = false;
  }
  followUndoSteps();
}

// Messages that outside tools leave in the buttons folder's "ErrBtn.txt" are listed once
// each time the file changes.
void TMainForm::VoirRenvoiErreur() {
  if (!errorPanel_) return;
  const std::string file = resolvePath(Config.Folders[3].str() + "ErrBtn.txt");
  const int64_t age = Config.Folders[3].empty() ? 0 : fileAge(file);
  if (age <= errBtnAge_) return;
  errBtnAge_ = age;
  // The file comes from outside tools: read as text, at most its first 64 KiB and 500
  // lines, a NUL ending the text.
  constexpr std::streamsize kMaxBytes = 64 * 1024;
  constexpr size_t kMaxLines = 500;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errorPanel_->Clear();
    errBtnAge_ = 0;
    return;
  }
  std::string bytes(static_cast<size_t>(kMaxBytes), '\0');
  in.read(bytes.data(), kMaxBytes);
  bytes.resize(static_cast<size_t>(in.gcount()));
  bytes.resize(std::min(bytes.size(), bytes.find('\0')));
  // Compilers write their locale's UTF-8 (gcc's quotes) around the source lines they quote,
  // which are the workbench's own bytes.
  bytes = childTextToCp1252(bytes);
  errorPanel_->Clear();
  std::vector<std::string> lines = TextToLines(bytes);
  if (lines.size() > kMaxLines) lines.resize(kMaxLines);
  for (const std::string& line : lines) errorPanel_->RenvoiErreur(line, true);
}

// ---------------------------------------------------------------------------------------
// Keyboard (seen before the focused control) and wheel

bool TMainForm::textInputFocused() const {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  return qobject_cast<QsciScintilla*>(focus) || focus->inherits("QLineEdit") ||
         focus->inherits("QTextEdit") || focus->inherits("QPlainTextEdit") || focus->inherits("QAbstractSpinBox");
}

// The keys with which the page control or its tab bar would change the page.
bool TMainForm::pageKey(const QKeyEvent& key, bool pageControl) {
  if (pageControl)
    return (key.modifiers() & Qt::ControlModifier) &&
           (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_PageUp ||
            key.key() == Qt::Key_PageDown);
  switch (key.key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  QWidget* w = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::StatusTip && w) {
    // Hints of this window's items and buttons, its popup menus included, go to the status
    // line's remark panel (never over the panels).
    QWidget* up = w;
    while (up && up != this) up = up->parentWidget();
    if (up) {
      if (hintHandler_) MyOnHint(static_cast<QStatusTipEvent*>(event)->tip());
      return true;
    }
  }
  if (!w || w->window() != this) return QMainWindow::eventFilter(watched, event);
  if (event->type() == QEvent::Enter && paneWidth() < paneTag_ && (w == txtPanel_ || txtPanel_->isAncestorOf(w)))
    setPaneWidth(paneTag_);  // a folded pane opens again under the pointer
  // A right press on a placement button drops by hand: the tool bars' menu must not open too.
  if (event->type() == QEvent::ContextMenu) {
    if (auto* button = qobject_cast<QToolButton*>(w); button && button->parentWidget() == tbFigures_ &&
                                                      button->defaultAction() && button->defaultAction()->data().isValid())
      return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Placement buttons act on the press: left for automatic placement, right to drop by hand.
    if (auto* button = qobject_cast<QToolButton*>(w); button && button->parentWidget() == tbFigures_) {
      const QAction* a = button->defaultAction();
      if (a && a->data().isValid() && a->isEnabled() && (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)) {
        bFigMouseDown(a->data().toInt(), mouse->button() == Qt::LeftButton);
        return true;
      }
    }
    // The status bar's panels: version, working mode, sub-structure level.
    if (w == panels_[1]) {
      TAboutBox box(this);
      box.Go();
      return true;
    }
    if (w == panels_[2] || w == panels_[4]) {
      ShowHelpTopic(0, w == panels_[2] ? 5 : 9);
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (w == edAlgo_ && edAlgoKeyPress(key)) return true;
    // A key that its first receiver leaves goes on to the parents: it is handled once, at
    // the focused control (or the window when no control has the focus).
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (w == first && formKey(key)) return true;
    // Keys the window leaves never change the page: only a click does.
    if ((w == classeur_ || w == classeur_->tabBar()) && pageKey(*key, w == classeur_)) return true;
  } else if (event->type() == QEvent::KeyRelease) {
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) keyCounter_ = 255;
  }
  return QMainWindow::eventFilter(watched, event);
}

TFigure* TMainForm::pointedModule() const {
  TTab* tab = activeTab();
  if (!tab || !tab->view || !tab->view->isVisible()) return nullptr;
  TFigure* m = tab->view->editor().MouseModule();
  return m && tab->box().Pbx().IndexOf(m) >= 0 ? m : nullptr;
}

bool TMainForm::formKey(QKeyEvent* key) {
  const bool ctrl = key->modifiers() & Qt::ControlModifier;
  // The simulation's step keys reach it from anywhere in the window, a text field included.
  if (!key->modifiers() && (key->key() == Qt::Key_F4 || key->key() == Qt::Key_F7 || key->key() == Qt::Key_F8))
    return simulationKeyHook && simulationKeyHook(key->key());
  if (textInputFocused() || (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))) return false;
  TTab* tab = activeTab();
  // While a second document is shown over the page (the read-only sub-flowchart view), the
  // page's keys rest.
  if (CurrentBox && tab && CurrentBox != &tab->box()) return false;
  if (!ctrl) {
    ++keyCounter_;
    if (key->key() == Qt::Key_twosuperior) {
      ++keyCounter_;
      return true;
    }
    // Auto-repeat acts on every fourth repetition outside simulation mode.
    if (key->isAutoRepeat() && !Config.ForceSim && keyCounter_ % 4 != 0) return true;
  }
  TFigure* pointed = pointedModule();
  if (!ctrl && pointed) {
    // The pointer on a module: its sub-flowchart is created, opened or shown, and no other
    // key of the window acts.
    switch (key->key()) {
      case Qt::Key_C:
        if (pointed->Typ == ftSequence && pointed->Look != flCall && HasControlKeyword(*pointed)) saCreer1Click(pointed);
        return true;
      case Qt::Key_O:
        saOuvrir1Click(pointed);
        return true;
      case Qt::Key_M:
        if (!pointed->File.empty()) tab->view->ShowSubStructure(pointed);
        return true;
      default:
        break;
    }
  }
  if (ctrl) {
    // The page's editing keys act on the page whichever control of the window has the focus.
    switch (key->key()) {
      case Qt::Key_A: case Qt::Key_C: case Qt::Key_V: case Qt::Key_X: case Qt::Key_Z:
        if (!CurrentBox || !tab || !tab->view || tab->view->hasFocus()) return false;
        QApplication::sendEvent(tab->view, key);
        return true;
      default:
        return false;
    }
  }
  if (pointed) return false;  // the letters below are not tools while the pointer is on a module
  return toolLetter(key);
}

// The tool letters. While a tool is not part of the program its letter stays the page's.
bool TMainForm::toolLetter(QKeyEvent* key) {
  const char letter = key->text().size() == 1 ? static_cast<char>(key->text().at(0).toLower().toLatin1()) : 0;
  switch (letter) {
    case 'd': case 'e':
      // With Shift these stay the surface's (port reading, iteration start).
      if (key->modifiers() & Qt::ShiftModifier) return false;
      [[fallthrough]];
    case 'a': case 't': case 'b': case 'c':
      if (!toolHook) return false;
      toolHook(letter);
      return true;
    case 'f':
      if (CurrentBox) {
        TRouteContext context = routeContext(rvNormal);
        context.frenchMode = 1;
        const TRouteResult result = TRouteForm::Go(context);
        applyRouteResult(result);
        if (!result.refused) ChoisitAnalyseur(edAlgo_, 'f');
      }
      return true;
    case 'g':
      Routagedalgorigramme1Click(false);
      bRouteClick(rvTestGrid, true);
      return true;
    default:
      return false;
  }
}
