/*
 * Builds the tools around the main window and ties them together: the list of a flowchart's files,
 * the bar of components, and the forms, hooks and menu entries that InstallShellTools() connects.
 * The hooks let the main window, the options and the user buttons reach each other's forms through
 * functions set here. The file list follows the active page and also drives the rebuilding of
 * sub-flowcharts. The component bar is filled from the "Composants" section of the toolchain file,
 * FiliereIni, which can be null. Component paths are kept in stored form, and resolvePath() turns
 * them into real ones for file access.
 */
#include "shell/shell_tools.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include <filesystem>

#include "codegen/config_options.h"
#include "codegen/route_form.h"
#include "codegen/router.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/files.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/macro.h"
#include "flowchart/flowchart_stream.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/undo.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "shell/component_bar.h"
#include "shell/file_list.h"
#include "shell/mail_form.h"
#include "shell/main_form.h"
#include "shell/msj_form.h"
#include "shell/options_form.h"
#include "shell/script_runner.h"
#include "shell/text_form.h"
#include "shell/tool_entries.h"
#include "shell/user_toolbar.h"

namespace {

std::string storedDataRoot() { return toStoredPath(dataRoot()); }

// The viewport is updated as well, because a scroll area draws its content there and not on the
// view itself. Does nothing without an active page or its view.
void repaint(TMainForm& main) {
  if (TTab* tab = main.activeTab(); tab && tab->view) {
    tab->view->update();
    tab->view->viewport()->update();
  }
}

// owner is both the parent of the action and the context of the connection, so the two end with
// it. The object name is what a script's "trigger" line looks up. With a null menu the caller has
// to insert the action itself.
QAction* addAction(QObject* owner, QMenu* menu, const char* name, const char* text, std::function<void()> slot) {
  auto* a = new QAction(toQ(text), owner);
  a->setObjectName(QString::fromLatin1(name));
  QObject::connect(a, &QAction::triggered, owner, [slot]() { slot(); });
  if (menu) menu->addAction(a);
  return a;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// File list

TFilesPage::TFilesPage(TMainForm& main, QWidget* parent) : QWidget(parent), main_(main) {
  setObjectName(QStringLiteral("FilesList"));
  auto* layout = new QVBoxLayout(this);
  pathLab_ = new QLabel(this);
  pathLab_->setObjectName(QStringLiteral("PathLab"));
  sgFich_ = new QTableWidget(0, 4, this);
  sgFich_->setObjectName(QStringLiteral("sgFich"));
  sgFich_->setHorizontalHeaderLabels({QString(), toQ("Niveau"), toQ("Fichier"), toQ("Utilisé par")});
  sgFich_->verticalHeader()->hide();
  sgFich_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgFich_->horizontalHeader()->setStretchLastSection(true);
  sgFich_->setColumnWidth(0, 30);
  sgFich_->setColumnWidth(1, 50);
  sgFich_->setColumnWidth(2, 110);
  auto* buttons = new QHBoxLayout;
  auto* refresh = new QPushButton(toQ("Actualiser la liste"), this);
  refresh->setObjectName(QStringLiteral("bActList"));
  bEraseNotUsed_ = new QPushButton(toQ("Effacer les fichiers non utilisés"), this);
  bEraseNotUsed_->setObjectName(QStringLiteral("bEraseNotUsed"));
  bEraseNotUsed_->setToolTip(toQ("Placer dans la corbeille"));
  // Stays off until refresh() has found an unused file.
  bEraseNotUsed_->setEnabled(false);
  buttons->addWidget(refresh);
  buttons->addWidget(bEraseNotUsed_);
  layout->addWidget(pathLab_);
  layout->addWidget(sgFich_);
  layout->addLayout(buttons);
  connect(refresh, &QPushButton::clicked, this, [this]() { bFilesClick(); });
  connect(bEraseNotUsed_, &QPushButton::clicked, this, [this]() { bEraseNotUsedClick(); });
}

// Only the main flowchart's page can rebuild the list. Toutenregistrer1Click() runs before
// refresh(), since sub-flowcharts are looked up by file name while the main one is read from its
// open page.
void TFilesPage::bFilesClick() {
  if (!main_.activeTab()) return;
  if (main_.ExternFile()) {
    ShowMsg("La liste ne peut être reconstruite\rqu'à partir de l'algorigramme principal.\r\r"
            "Se placer dans l'algorigramme principal et recommencer.",
            2);
    return;
  }
  main_.Toutenregistrer1Click(false);
  refresh();
}

// Three cases: a named main flowchart refreshes the list, a sub-flowchart whose main stem equals
// shownStem_ leaves it alone, and any other page empties it. Once shownStem_ is cleared, a
// sub-flowchart shows no list again until refresh() has run for its main flowchart.
void TFilesPage::FollowActivePage() {
  TTab* tab = main_.activeTab();
  const std::string stem = tab && !tab->Hint.empty() ? MainFlowchartStem(tab->Hint) : std::string();
  if (tab && !tab->Hint.empty() && !main_.ExternFile()) {
    refresh();
    return;
  }
  // A sub-flowchart's page keeps the list of its main flowchart; any other page has none.
  if (!stem.empty() && stem == shownStem_) return;
  shownStem_.clear();
  folder_ = tab ? storedFolder(tab->Hint) : std::string();
  pathLab_->setText(toQ(folder_));
  sgFich_->setRowCount(0);
  bEraseNotUsed_->setEnabled(false);
}

std::vector<FileListRow> TFilesPage::refresh() {
  std::vector<FileListRow> rows;
  TTab* tab = main_.activeTab();
  if (!tab) return rows;
  shownStem_ = tab->Hint.empty() ? std::string() : MainFlowchartStem(tab->Hint);
  folder_ = storedFolder(tab->Hint);
  pathLab_->setText(toQ(folder_));
  if (!tab->Hint.empty()) {
    TOBox& open = tab->box();
    rows = BuildFileList(tab->Hint, [&open](const std::string& file, bool isMain) {
      return isMain ? DocumentReferences(open) : FileReferences(file);
    });
  }
  sgFich_->setRowCount(static_cast<int>(rows.size()));
  bool unused = false;
  for (size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r);
    sgFich_->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    sgFich_->setItem(row, 1, new QTableWidgetItem(QString::number(rows[r].level)));
    sgFich_->setItem(row, 2, new QTableWidgetItem(toQ(rows[r].name)));
    sgFich_->setItem(row, 3, new QTableWidgetItem(toQ(rows[r].usedBy)));
    // Row 0 is the main flowchart, which nothing has to use; from row 1 on, an empty usedBy marks
    // a file that can be erased. Three rows with usedBy "", "main" and "" turn the button on
    // because of the last one.
    unused = unused || (r > 0 && rows[r].usedBy.empty());
  }
  bEraseNotUsed_->setEnabled(unused);
  return rows;
}

// Reached through main.subFlowchartsHook. True also when there is nothing to rebuild, with no page
// or a page without a file name; false only when a sub-flowchart could not be routed. The list is
// refreshed first because its rows are what RebuildSubFlowcharts() works on.
bool TFilesPage::RebuildForRouting() {
  TTab* tab = main_.activeTab();
  if (!tab || tab->Hint.empty()) return true;
  main_.Toutenregistrer1Click(false);
  const std::vector<FileListRow> rows = refresh();
  const std::string root = storedDataRoot();
  const SubFlowchartRebuild r =
      RebuildSubFlowcharts(rows, folder_, [&root](TOBox& box, const std::string& file) -> std::optional<std::string> {
        // Each sub-flowchart gets a fresh context, so its names, folder and marker come from its
        // own file and nothing carries over from the one before.
        TRouteContext context;
        context.box = &box;
        context.toolchain = FiliereIni.get();
        context.dataRoot = root;
        context.pageCaption = FileBaseName(file);
        context.pageFolder = storedFolder(file);
        context.documentName = FileBaseName(file);
        context.options = RouteOptionsFrom(Config);
        context.simulation = Config.ForceSim != 0;
        if (context.simulation)
          context.simHeader = SimHeaderFor(resolvePath(Config.ToolchainIni.str()), dataRoot() + "Sim/");
        context.markerPart = FileStem(file);
        const PathContext paths = RoutePaths(context);
        // paths is captured by value: this function is stored inside context, so it holds its own
        // copy of what RoutePaths() worked out from the fields set above.
        context.writeHeader = [paths](const std::string& storedPath, const std::string& text) {
          return writeFileAtomic(resolvePath(storedPath, paths), text);
        };
        const TRouteResult routed = TRouteForm::Go(context);
        // An empty result tells RebuildSubFlowcharts() that there is no program for this file.
        if (routed.refused || routed.aborted) return std::nullopt;
        return routed.program;
      });
  if (r.failed) {
    // The error takes the place of the program in the editor, and AbortFlag is raised beside the
    // false result.
    main_.edAlgo()->setText(toQ("Routage impossible suite à une erreur\r\ndans la sous structure :\r\n\"" +
                                r.failedName + "\""));
    AbortFlag = 1;
    return false;
  }
  if (const std::string summary = RebuildSummary(r); !summary.empty()) main_.Rem(summary, 0x008000);
  return true;
}

// Judges the rows as displayed, reading the names and users back from columns 2 and 3; the cells
// exist because refresh() fills all four of each row. After the confirmation the files go to the
// trash, and bFilesClick() then rebuilds the list even when some of them could not be moved.
void TFilesPage::bEraseNotUsedClick() {
  TTab* tab = main_.activeTab();
  if (!tab || tab->Hint.empty() || sgFich_->rowCount() == 0) return;
  std::vector<FileListRow> rows;
  for (int r = 0; r < sgFich_->rowCount(); ++r) {
    FileListRow row;
    row.name = fromQ(sgFich_->item(r, 2)->text());
    row.usedBy = fromQ(sgFich_->item(r, 3)->text());
    rows.push_back(row);
  }
  const std::vector<std::string> files = UnusedFiles(rows, folder_);
  if (files.empty()) {
    ShowMsg("Aucun fichier non utilisé", 2);
    return;
  }
  if (!ShowMsg(CleanupQuestion(files, rows.front().name), 1)) return;
  const std::vector<std::string> failed = MoveFilesToTrash(files);
  if (!failed.empty()) {
    std::string text = "Ces fichiers n'ont pas pu être placés dans la corbeille :\r";
    for (const std::string& f : failed) text += "\r" + f;
    ShowMsg(text, 2);
  }
  bFilesClick();
}

// ---------------------------------------------------------------------------------------
// Component bar

TComponentBar::TComponentBar(TMainForm& main, QToolBar& bar) : QObject(&main), main_(main), bar_(bar) {
  bar_.setContextMenuPolicy(Qt::CustomContextMenu);
  auto* menu = new QMenu(&bar_);
  menu->setObjectName(QStringLiteral("puComp"));
  addAction(this, menu, "Ajouteruncomposant1", "&Ajouter un composant", [this]() { Ajouteruncomposant1Click(); });
  QAction* remove = addAction(this, menu, "Enlevercomposant1", "&Enlever ce composant", [this]() { Enlevercomposant1Click(); });
  QAction* show = addAction(this, menu, "Voirsonalgorigramme1", "Voir son algorigramme", [this]() {
    if (hovered_ >= 0) main_.ChargeSource(FromComponentPath(components_[static_cast<size_t>(hovered_)].file, storedDataRoot()));
  });
  QAction* mail = addAction(this, menu, "Envoyerparmail1", "Envoyer par mail", [this]() {
    if (hovered_ < 0 || !sendByMail) return;
    const Component& c = components_[static_cast<size_t>(hovered_)];
    sendByMail(resolvePath(FromComponentPath(c.file, storedDataRoot())), c.hint);
  });
  addAction(this, menu, "Actualiser1", "Actualiser", [this]() { InitBarreComp(); });
  // hovered_ is found before the menu opens, because the entries act on it once one is chosen. It
  // is -1 over an empty part of the bar; the three entries that need a component are then
  // disabled, while adding and refreshing stay available.
  connect(&bar_, &QWidget::customContextMenuRequested, this, [this, menu, remove, show, mail](const QPoint& at) {
    hovered_ = -1;
    if (QAction* a = bar_.actionAt(at))
      for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].action == a) hovered_ = static_cast<int>(i);
    for (QAction* a : {remove, show, mail}) a->setEnabled(hovered_ >= 0);
    menu->exec(bar_.mapToGlobal(at));
  });
}

// Three conditions must hold together: the bit of value 8 in Toolbars, LangChar equal to 'c' and
// at least one component. Toolbars 12 is 8 + 4 and passes the first test; 7 is 4 + 2 + 1 and does
// not.
void TComponentBar::showBar() {
  bar_.setVisible((Config.Toolbars & 8) && LangChar == 'c' && !components_.empty());
}

// Deleting a QAction also takes its button off the toolbar, so the bar is empty before it is
// filled again. hovered_ is reset because its index belonged to the old list. The last showBar()
// matters when the section is empty or there is no toolchain: NewComp() has then not run, and the
// emptied bar would stay visible.
void TComponentBar::InitBarreComp() {
  for (Component& c : components_) delete c.action;
  components_.clear();
  hovered_ = -1;
  if (FiliereIni) {
    for (const std::string& key : FiliereIni->readSection("Composants"))
      NewComp(FromComponentPath(TRouteForm::CleIni(FiliereIni.get(), "Composants", key), storedDataRoot()));
  }
  showBar();
}

// Adds a button to the bar without writing to the toolchain file; that is left to
// Ajouteruncomposant1Click(). The object name takes the count before the insertion, so the first
// button is "Composant0".
void TComponentBar::NewComp(const std::string& file) {
  Component c;
  c.file = ToComponentPath(file, storedDataRoot());
  c.hint = FileBaseName(file);
  // The picture beside the file, looked up with the data root written out.
  const QString picture = QString::fromStdString(resolvePath(changeFileExt(FromComponentPath(file, storedDataRoot()), ".bmp")));
  QIcon icon = QFileInfo(picture).isFile() ? QIcon(picture) : bar_.style()->standardIcon(QStyle::SP_FileIcon);
  c.action = new QAction(icon, toQ(c.hint), &bar_);
  c.action->setObjectName(QStringLiteral("Composant%1").arg(components_.size()));
  c.action->setToolTip(toQ(c.hint));
  // The slot keeps the action and searches for its index at each click, because removals shift the
  // indices: once component 1 is removed, the former 3 is 2.
  QAction* action = c.action;
  connect(action, &QAction::triggered, this, [this, action]() {
    for (size_t i = 0; i < components_.size(); ++i)
      if (components_[i].action == action) bCompClick(static_cast<int>(i));
  });
  bar_.addAction(action);
  components_.push_back(std::move(c));
  showBar();
}

// The button is added before the path is saved. Without a toolchain file it lives in memory only
// and goes at the next InitBarreComp(); a failed write gives a message and leaves the button in
// place. A cancelled choice, or no scripted answer, changes nothing.
void TComponentBar::Ajouteruncomposant1Click() {
  std::string file;
  if (ScriptedMessages()) {
    file = TakeAnswer().value_or("");
  } else {
    const QString chosen = QFileDialog::getOpenFileName(&main_, toQ("Ajouter un composant"),
                                                        QString::fromStdString(resolvePath(Config.Folders[2].str())),
                                                        toQ("Composants (*.alm);;Tous fichiers (*)"));
    // Stored as the toolchain files write paths, so that the data root becomes its placeholder.
    file = chosen.isEmpty() ? std::string() : toStoredPath(utf8ToCp1252(chosen.toStdString()));
  }
  if (file.empty()) return;
  NewComp(file);
  if (!FiliereIni) return;
  // The first free key: an existing component is never overwritten.
  const std::string key = FreeComponentKey(FiliereIni->readSection("Composants"));
  if (!FiliereIni->writeString("Composants", key, ToComponentPath(file, storedDataRoot())))
    ShowMsg("Le composant ne peut pas être enregistré dans la filière.", 2);
}

// Only the bar changes: the "Composants" section is not written, so the next InitBarreComp() shows
// the component again if it is listed there.
void TComponentBar::Enlevercomposant1Click() {
  if (hovered_ < 0 || hovered_ >= count()) return;
  const Component& c = components_[static_cast<size_t>(hovered_)];
  if (!ShowMsg("Enlever le composant \"" + c.hint + "\" ?", 1)) return;
  // c refers to the element erased next, so its hint is read before this point and not after.
  delete c.action;
  components_.erase(components_.begin() + hovered_);
  hovered_ = -1;
  showBar();
}

// A click only starts the placement: BeginPlacing() puts a module in CurrentBox->DroppedModule,
// and the fields worked out beforehand are copied onto it. DroppedModule may therefore be read
// only after BeginPlacing() has returned true.
void TComponentBar::bCompClick(int index) {
  if (index < 0 || index >= count()) return;
  // A copy, so that the component stays valid should the list change while a message is open.
  const Component c = components_[static_cast<size_t>(index)];
  main_.SecuVide(true);
  TTab* tab = main_.activeTab();
  if (!CurrentBox || !tab || !tab->view) return;
  const std::string file = FromComponentPath(c.file, storedDataRoot());
  std::string header;
  // When FileMissingMsg() returns true the header stays empty, and the module is still offered
  // with what the hint and the path give.
  if (!FileMissingMsg(file)) header = ReadHeaderText(resolvePath(file));
  const ComponentModule fields = MakeComponentModule(c.hint, c.file, header, LangChar);
  // The module follows the pointer until it is dropped, as the module buttons give one.
  if (!tab->view->editor().BeginPlacing(ftSequence)) return;
  TFigure* m = CurrentBox->DroppedModule;
  if (!m) return;
  m->Title = fields.Title;
  m->Hint = fields.Hint;
  m->Symbol = fields.Symbol;
  m->Look = 2;
  m->File = fields.File;
  // A Kind of 0 leaves the module the kind it was created with.
  if (fields.Kind) m->Kind = fields.Kind;
  // Without a call in the component's header the module has no code: not the default title.
  m->Text = fields.Text;
  m->SetHW();
  repaint(main_);
  // The call builds once its parameters are given: the student is told which, now.
  if (!fields.Missing.empty())
    ShowMsg("Le composant \"" + c.hint + "\" appelle " + fields.Function + "(" + fields.Missing +
                ").\r\rCompléter l'appel dans ce module : remplacer /* " + fields.Missing +
                " */\rpar les valeurs à transmettre.",
            0);
}

// ---------------------------------------------------------------------------------------
// Installation

TShellTools InstallShellTools(TMainForm& main) {
  TShellTools t;
  t.userToolbar = new TUserToolbar(main);
  t.options = new TOptionsForm(main, *t.userToolbar);
  t.text = new TTextForm(&main);
  t.mail = new TMailForm(&main);
  t.update = new TMsjForm(&main);

  // The functions below outlive t, a local that is returned by value, so they capture these
  // pointers and not t.
  TOptionsForm* options = t.options;
  TTextForm* text = t.text;
  TMailForm* mail = t.mail;
  TUserToolbar* buttons = t.userToolbar;

  options->editText = [text](const std::string& file, bool tree, int help, bool modal) {
    text->move(2, text->y());
    text->Go(file, {}, tree, help, modal, 'i');
  };
  main.textEditorHook = [text](const std::string& file, const std::string& content) {
    text->Go(file, content, true, 0, false, 'i');
  };
  options->sendToolchain = [mail](const std::string& file) {
    // The options stay on top: the modal mail window must come above them, not under.
    mail->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    mail->Go(kMakerAddress, "Un fichier INI pour Plexoria Desk", 1, "L'auteur vous en \rremercie vivement", file,
             "Veuillez trouver ci-joint un fichier INI décrivant l'outil\r\nde développement que j'utilise en aval de Plexo Desk.");
    // Taken off again because the component bar's mail goes through the same form and must not
    // inherit the flag. setWindowFlag() hides a visible window, so both changes stay outside Go().
    mail->setWindowFlag(Qt::WindowStaysOnTopHint, false);
  };
  main.toolchainChooserHook = [options]() { return options->bChoisirClick(); };
  main.optionsDialogHook = [options]() {
    const std::string toolchain = Config.ToolchainIni.str();
    // The empty name is tested first, so that no path is looked up for it. Go() receives 1 while
    // the toolchain file is still to be found and 0 otherwise.
    const bool missing = toolchain.empty() || !std::filesystem::is_regular_file(resolvePath(toolchain));
    options->Go(missing ? 1 : 0, false);
  };

  // True only when the options are open and b has been filled from their fields; with false, b is
  // untouched.
  buttons->editedFields = [options](Tbtn& b) {
    if (!options->isVisible()) return false;
    b = options->editedButton();
    return true;
  };
  buttons->newButtonRequested = [options]() {
    // Fields are found by object name, and one that does not exist is skipped. They are emptied
    // before Go(), so that the values of the button edited last do not show up in a new one.
    for (const char* name : {"edCmdLine", "EdKeys", "EdReactiver", "edImage", "edBulle"})
      if (auto* e = options->findChild<QLineEdit*>(QString::fromLatin1(name))) e->clear();
    options->Go(5, false);
  };
  buttons->modifyRequested = [options, buttons]() {
    // current() must be a valid index into buttons() here.
    const Tbtn& b = buttons->buttons()[static_cast<size_t>(buttons->current())].Button;
    std::string hint = b.Hint;
    // The hint's line breaks are CR characters, which do not suit a one-line field: a hint of
    // "Ouvrir", CR, "le plan" is edited as "Ouvrir#le plan".
    std::replace(hint.begin(), hint.end(), '\r', '#');
    const std::pair<const char*, std::string> fields[] = {
        {"edCmdLine", b.CmdLine}, {"EdKeys", b.Keys}, {"EdReactiver", b.Title}, {"edImage", b.Image}, {"edBulle", hint}};
    for (const auto& [name, value] : fields)
      if (auto* e = options->findChild<QLineEdit*>(QString::fromLatin1(name))) e->setText(toQ(value));
    options->Go(5, true);
  };
  buttons->editFileRequested = [buttons, text]() {
    // Saved first, so that the editor opens the buttons as they are now. The editor is modal, so
    // the question comes once it is closed. On yes, ClearButtons() precedes LoadIni() so that the
    // old buttons do not stay beside the reloaded ones. On no, the buttons in memory remain, and
    // the next SaveIni() writes them over the edited file.
    buttons->SaveIni();
    text->Go(TUserToolbar::IniPath(), {}, false, 0, true, 'i');
    if (ShowMsg("Si le fichier INI a changé, il faut actualiser la barre\rde boutons sinon les modifications seront perdues..\r\r"
                "Actualiser la barre de boutons ?",
                1)) {
      buttons->ClearButtons();
      buttons->LoadIni();
    }
  };
  buttons->LoadIni();
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, buttons, [buttons]() {
    // An empty bar is not saved, so the file keeps what it holds.
    if (!buttons->buttons().empty()) buttons->SaveIni();
  });

  // The file list, as a page of the text panel.
  if (auto* panel = main.findChild<QTabWidget*>(QStringLiteral("TxtClasseur"))) {
    t.files = new TFilesPage(main, panel);
    panel->addTab(t.files, toQ("Fichiers"));
    TFilesPage* files = t.files;
    main.subFlowchartsHook = [files]() { return files->RebuildForRouting(); };
    // Followed once the event in hand is over: a page being opened gets its file name
    // after it became the current one.
    if (auto* pages = main.findChild<QTabWidget*>(QStringLiteral("_Classeur")))
      QObject::connect(pages, &QTabWidget::currentChanged, files, [files](int) {
        // With files as its context, the call is dropped if the list is destroyed before it fires.
        QTimer::singleShot(0, files, [files]() { files->FollowActivePage(); });
      });
  }

  // The component bar.
  if (auto* bar = main.findChild<QToolBar*>(QStringLiteral("tbComp"))) {
    t.components = new TComponentBar(main, *bar);
    // Offered to the maker in the mail window: nothing leaves before its "Envoyer".
    t.components->sendByMail = [mail](const std::string& file, const std::string&) {
      const ComponentMail m = ComponentMailText(file, FiliereIni.get());
      mail->Go(kMakerAddress, m.subject, 1, m.comment, m.attachments, m.text);
    };
    // Filled once here; afterwards the options and the main window refill it through one shared
    // function.
    t.components->InitBarreComp();
    TComponentBar* components = t.components;
    options->refillComponents = [components]() { components->InitBarreComp(); };
    main.componentBarHook = options->refillComponents;
  }

  // Menu entries: sub-flowcharts in "Fichiers", the module's sub-flowchart in its popup,
  // the update check and the forum in "Aide".
  if (auto* files = main.findChild<QMenu*>(QStringLiteral("Fichiers1"))) {
    // The new entries go before the menu's fourth one. In a shorter menu this pointer is null, and
    // insertAction() then appends. Inserting each of them before the same action keeps them in the
    // order written.
    QAction* before = files->actions().size() > 3 ? files->actions().at(3) : nullptr;
    QAction* mainFlowchart = addAction(&main, nullptr, "Ouvrirlalgorigrammeprincipal1", "Ouvrir l'algorigramme &principal", [&main]() {
      if (TTab* tab = main.activeTab(); tab && !tab->Hint.empty()) main.ChargeSource(MainFlowchartStem(tab->Hint) + ".alm");
    });
    QAction* all = addAction(&main, nullptr, "Toutouvrir1", "To&ut ouvrir", [&main]() {
      TTab* tab = main.activeTab();
      if (!tab || tab->Hint.empty()) return;
      // A listed file that is not on disk is passed over without a message.
      for (const std::string& file : FilesToOpenAll(tab->Hint))
        if (std::filesystem::is_regular_file(resolvePath(file))) main.ChargeSource(file);
    });
    QAction* subFlowcharts = addAction(&main, nullptr, "Crersousalgorigrammes1", "Créer &sous-algorigrammes",
                                       [&main]() { main.Crersousalgorigrammes1Click(); });
    files->insertAction(before, mainFlowchart);
    files->insertAction(before, all);
    files->insertAction(before, subFlowcharts);
  }
  if (auto* modulePopup = main.findChild<QMenu*>(QStringLiteral("figPopupMenu"))) {
    QMenu* sub = modulePopup->addMenu(toQ("Sous-algorigramme"));
    QAction* create = addAction(&main, sub, "saCreer1", "&Créer     C", [&main]() {
      if (CurrentBox) main.saCreer1Click(CurrentBox->CurrentModule);
    });
    QAction* open = addAction(&main, sub, "saOuvrir1", "&Ouvrir    O", [&main]() {
      if (CurrentBox) main.saOuvrir1Click(CurrentBox->CurrentModule);
    });
    QAction* show = addAction(&main, sub, "saMontrer1", "&Montrer  M", []() {
      ShowMsg("Placer le pointeur de la souris sur le module contenant la sous structure\ret frapper la touche \"m\" ou "
              "\"M\" pour voir l'algorigramme associé.",
              0);
    });
    // "Créer" serves a plain sequence whose code holds a control keyword; "Ouvrir" and
    // "Montrer" a module with a file.
    QObject::connect(modulePopup, &QMenu::aboutToShow, create, [create, open, show]() {
      // Decided each time the popup opens, since the current module can change between openings;
      // without a module the three entries are disabled.
      const TFigure* m = CurrentBox ? CurrentBox->CurrentModule : nullptr;
      create->setEnabled(m && m->Typ == ftSequence && m->Look != flCall && HasControlKeyword(*m));
      open->setEnabled(m && !m->File.empty());
      show->setEnabled(m && !m->File.empty());
    });
  }
  if (auto* toolsMenu = main.findChild<QMenu*>(QStringLiteral("Outils1")); toolsMenu && t.components) {
    // The bar is hidden while it is empty: its first component is added from here.
    TComponentBar* components = t.components;
    // Offered only when the main window has the component toolbar, since the entry needs the
    // TComponentBar made for it.
    addAction(&main, toolsMenu, "Ajouteruncomposant2", "&Ajouter un composant", [components]() {
      components->Ajouteruncomposant1Click();
    });
  }
  if (auto* help = main.findChild<QMenu*>(QStringLiteral("Aide1"))) {
    TMsjForm* update = t.update;
    addAction(&main, help, "Miseajour1", "&Mise à jour", [update]() { update->Go(); });
    addAction(&main, help, "Forum1", "&Forum", []() { ProposeForum(); });
  }
  return t;
}
