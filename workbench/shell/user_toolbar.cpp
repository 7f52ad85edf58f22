/*
 * Shows the user buttons as a Qt toolbar with a popup menu and starts the programs behind them.
 * buttons_ and widgets_ run in parallel, so one index gives both the description and the widget,
 * and every insertion or removal must touch both. The pointer sets current_, on which the menu's
 * modify and delete entries act. ModifyCurrent and DeleteCurrent save the file themselves, while
 * NewButton and ClearButtons leave that to their caller. A click passes through clicked to Run,
 * which expands the command line, writes the information file if asked, finds or starts the
 * program and finally types the keys.
 */
#include "shell/user_toolbar.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>


#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "shell/keystrokes.h"
#include "shell/main_form.h"

namespace {

std::string buttonsFolder() { return resolvePath(Config.Folders[3].str()); }

// The pointer over a button makes it the current one.
class HoverWatch : public QObject {
 public:
  HoverWatch(TUserToolbar& bar, int index, QObject* parent) : QObject(parent), bar_(bar), index_(index) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // A context menu request counts as well, so the current button is set before the popup opens.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove ||
        event->type() == QEvent::ContextMenu)
      bar_.setCurrent(index_);
    // The event is only observed; returning false lets the button handle it as usual.
    return false;
  }

 private:
  TUserToolbar& bar_;
  int index_;
};

}  // namespace

// The window is the Qt parent and deletes this object, so the reference window_ stays valid for
// the toolbar's working life.
TUserToolbar::TUserToolbar(QMainWindow& window) : QObject(&window), window_(window) {}

TUserToolbar::~TUserToolbar() = default;

std::string TUserToolbar::IniPath() { return buttonsFolder() + "UserBtn.ini"; }

void TUserToolbar::LoadIni() {
  // Existing buttons are not cleared, so loading twice doubles them. Tags are given anew: on an
  // empty toolbar, sections "Button0" and "Button5" become Tags 0 and 1.
  for (const Tbtn& b : ParseUserButtons(IniFile(IniPath()))) NewButton(b);
}

bool TUserToolbar::SaveIni() {
  // The folder is needed only for writing; without buttons SaveUserButtons just deletes the file.
  if (!buttons_.empty()) makeFolders(buttonsFolder());
  if (SaveUserButtons(IniPath(), buttons_)) return true;
  ShowMsg("Les boutons paramètrables ne peuvent pas être enregistrés dans\r" + utf8ToCp1252(IniPath()), 2);
  return false;
}

void TUserToolbar::ClearButtons() {
  // Deleting the bar also deletes its children, the menu, the tool buttons and their hover
  // watchers, so the pointers below are merely dropped.
  delete bar_;
  bar_ = nullptr;
  menu_ = nullptr;
  buttons_.clear();
  widgets_.clear();
  current_ = -1;
}

void TUserToolbar::makeToolbar() {
  bar_ = new QToolBar(toQ("Boutons"), &window_);
  bar_->setObjectName(QStringLiteral("UserToolbar"));
  window_.addToolBar(Qt::TopToolBarArea, bar_);
  // This policy makes the bar emit customContextMenuRequested, which opens the popup at the end of
  // this method.
  bar_->setContextMenuPolicy(Qt::CustomContextMenu);
  menu_ = new QMenu(bar_);
  menu_->setObjectName(QStringLiteral("ppBoutons"));
  auto add = [this](const char* name, const char* text, std::function<void()> slot) {
    QAction* a = menu_->addAction(toQ(text));
    a->setObjectName(QString::fromLatin1(name));
    // The slot is captured by value because the parameter is gone once add returns.
    connect(a, &QAction::triggered, this, [slot]() { slot(); });
  };
  add("Nouveaubouton1", "&Nouveau bouton", [this]() {
    // The callbacks are optional; calling an empty std::function would throw.
    if (newButtonRequested) newButtonRequested();
  });
  add("Modifiercebouton1", "&Modifier ce bouton", [this]() {
    if (current_ >= 0 && modifyRequested) modifyRequested();
  });
  add("Supprimerlebouton1", "&Supprimer le bouton", [this]() {
    if (current_ >= 0 && ShowMsg("Voulez-vous vraiment supprimer ce bouton ?", 1)) DeleteCurrent();
  });
  add("EditerfichierINI1", "&Editer le fichier INI", [this]() {
    if (editFileRequested) editFileRequested();
  });
  add("Supprimertouslesboutons1", "Supprimer &tous les boutons", [this]() {
    if (ShowMsg("Voulez-vous vraiment supprimer tous les boutons ?", 1)) {
      ClearButtons();
      // With no buttons left, this deletes "UserBtn.ini".
      SaveIni();
    }
  });
  connect(bar_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->exec(bar_->mapToGlobal(at)); });
}

void TUserToolbar::NewButton(const Tbtn& button) {
  if (!bar_) makeToolbar();
  const int index = static_cast<int>(buttons_.size());
  // The Tag is the index at creation; later buttons keep theirs when one is removed.
  const int tag = buttons_.empty() ? 0 : buttons_.back().Tag + 1;
  // The Tag is one above the last button's: when Tags 0 and 2 remain after a removal, the next
  // button gets Tag 3 at index 2. The description must be stored before refreshGlyph reads it.
  buttons_.push_back({tag, button});
  auto* w = new QToolButton(bar_);
  w->setObjectName(QStringLiteral("UserButton%1").arg(index));
  w->setFixedSize(26, 26);
  w->setAutoRaise(false);
  // The watcher belongs to the button and is deleted with it.
  w->installEventFilter(new HoverWatch(*this, index, w));
  w->setContextMenuPolicy(Qt::NoContextMenu);  // the toolbar's popup serves the buttons too
  // The index is looked up at the time of the click, since removing an earlier button shifts the
  // positions.
  connect(w, &QToolButton::clicked, this, [this, w]() {
    for (size_t i = 0; i < widgets_.size(); ++i)
      if (widgets_[i] == w) clicked(static_cast<int>(i));
  });
  bar_->addWidget(w);
  widgets_.push_back(w);
  refreshGlyph(index);
  bar_->show();
}

void TUserToolbar::refreshGlyph(int index) {
  const TaggedButton& t = buttons_[static_cast<size_t>(index)];
  QToolButton* w = widgets_[static_cast<size_t>(index)];
  w->setToolTip(toQ(t.Button.Hint));
  const QString image = QString::fromStdString(resolvePath(t.Button.Image));
  QIcon icon;
  if (!t.Button.Image.empty() && QFileInfo(image).isFile()) icon = QIcon(image);
  // Without a picture, two stock icons alternate by Tag, odd and even. As a Tag does not change,
  // removing a neighbour leaves the icon as it was.
  if (icon.isNull())
    icon = w->style()->standardIcon(t.Tag % 2 ? QStyle::SP_CommandLink : QStyle::SP_MediaPlay);
  w->setIcon(icon);
}

void TUserToolbar::ModifyCurrent(const Tbtn& button) {
  // With no current button nothing is changed or saved.
  if (current_ < 0 || current_ >= static_cast<int>(buttons_.size())) return;
  buttons_[static_cast<size_t>(current_)].Button = button;
  refreshGlyph(current_);
  SaveIni();
}

void TUserToolbar::DeleteCurrent() {
  if (current_ < 0 || current_ >= static_cast<int>(buttons_.size())) return;
  const size_t i = static_cast<size_t>(current_);
  delete widgets_[i];
  widgets_.erase(widgets_.begin() + static_cast<long>(i));
  buttons_.erase(buttons_.begin() + static_cast<long>(i));
  // The old index would now mean the following button, or lie past the end.
  current_ = -1;
  // An empty toolbar is taken down here, and the SaveIni that follows then removes the file.
  if (buttons_.empty()) ClearButtons();
  SaveIni();
}

void TUserToolbar::clicked(int index) {
  current_ = index;
  // Works on a copy, so fields still being edited in the dialog can be tried without altering the
  // stored button.
  Tbtn b = buttons_[static_cast<size_t>(index)].Button;
  if (editedFields) editedFields(b);
  Run(b);
}

bool TUserToolbar::Run(const Tbtn& button) {
  // The title is required because it is how the program's window is found, both to reuse a running
  // copy and to aim the keys.
  if (TrimAll(button.Title).empty()) {
    ShowMsg("Le titre de la fenêtre de l'application\rà lancer ne peut pas être vide\r\rImpossible de continuer...", 2);
    return false;
  }
  // Taken once, so the command line and the information file describe the same project state.
  const ButtonContext context = CurrentButtonContext();
  const auto command = ExParam(button.CmdLine, context);
  auto failed = [&](const std::string& why) {
    ShowMsg("La ligne de commande :\r\r" + button.CmdLine + "\r\rn'a pas pu être exécutée.." +
                (why.empty() ? std::string() : "\r\r" + why),
            2);
    return false;
  };
  if (!command) return failed("");
  // Written before the start, so that the program finds it ready.
  if (command->writeInfoFile && !WriteInfoFile(context))
    return failed("Le fichier \"InfoBtn.ini\" ne peut pas être écrit.");
  const bool typing = !button.Keys.empty();
  // A window of that title already there is taken instead of a second copy of the program.
  if (!AppActivate(0, button.Title, false)) {
    // The program's window is awaited only when keys are to be typed into it; a line that
    // runs a shell command has no window to wait for.
    const int flags = lpProgramFolder | lpSilent | (typing && !command->runsShell ? 0 : lpNoWait);
    // A failed launch stops Run only when it gives an error text; otherwise control goes on to the
    // steps below. argv[0] exists because ExParam returns no command with an empty vector.
    std::string error;
    if (!LaunchArguments(command->argv, ProgramFolder(command->argv[0]), button.Title, 25, flags, &error) &&
        !error.empty())
      return failed(error);
  }
  if (!typing) return true;
  // The keys go only to the window of that title, checked again before every key: never
  // into whatever window happens to be in front.
  const TWindowId target = RememberedWindow();
  if (target == 0 || ForegroundWindow() != target)
    return failed("La fenêtre \"" + button.Title + "\" n'est pas au premier plan : aucune touche n'a été frappée.");
  // An incomplete typing is reported only when the target has lost the foreground.
  if (!SendKeys(button.Keys, true, false, target) && ForegroundWindow() != target)
    return failed("La fenêtre \"" + button.Title + "\" a quitté le premier plan : la frappe a été interrompue.");
  return true;
}

ButtonContext CurrentButtonContext() {
  ButtonContext c;
  c.dataRoot = dataRoot();
  c.errorFile = buttonsFolder() + "ErrBtn.txt";
  if (TMainForm* form = MainForm()) {
    // The tab's Hint holds the path of its file; with an empty one the page counts as not open,
    // and the project values stay empty.
    if (TTab* tab = form->activeTab(); tab && !tab->Hint.empty()) {
      const std::string realPath = resolvePath(tab->Hint);
      c.pageOpen = true;
      // Keeps the final slash: "/work/demo.x" gives "/work/". Without a slash, npos + 1 wraps to 0
      // and the folder is empty.
      c.projectFolder = realPath.substr(0, realPath.rfind('/') + 1);
      c.projectName = cp1252ToUtf8(FileBaseName(tab->Hint));
    }
  }
  // Without a toolchain the four values stay empty strings.
  if (FiliereIni) {
    c.langageCible = FiliereIni->readString("Info", "LangageCible", "");
    c.nomDuLogiciel = FiliereIni->readString("Info", "NomDuLogiciel", "");
    c.controleurCible = FiliereIni->readString("Info", "ControleurCible", "");
    c.delayXtal = FiliereIni->readString("Fonctions", "DelayXTAL", "");
  }
  return c;
}

bool WriteInfoFile(const ButtonContext& context) {
  // The result is not looked at here: a folder that cannot be made shows up as a failed write.
  makeFolders(buttonsFolder());
  return writeFileAtomic(buttonsFolder() + "InfoBtn.ini", InfoFileText(context));
}
