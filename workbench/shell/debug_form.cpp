/*
 * Shows a copy of the current flowchart in a small window and marks the module that matches the
 * line being debugged in another program's window. A timer has that program copy its current line
 * to the clipboard, and NewModule reads the module marker from the text and moves the mark. When
 * step keys are known, the timer rests after each new line until a step key or button restarts it.
 * The view refers to doc_, so it is deleted before the document wherever either is replaced. Go
 * hides the main window in this mode, and closing brings it back.
 */
#include "shell/debug_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "common/common_services.h"
#include "common/config.h"
#include "codegen/toolchain.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/module_markers.h"
#include "platform/clipboard_service.h"
#include "platform/codec.h"
#include "platform/key_watcher.h"
#include "platform/path_resolver.h"
#include "shell/edi_launch.h"
#include "shell/keystrokes.h"
#include "shell/main_form.h"

namespace {

// Lime marks the current module; silver becomes the flowchart's background once Run has been
// pressed.
constexpr uint32_t kLime = 0x00FF00;
constexpr uint32_t kSilver = 0xC0C0C0;

// The line a follower copied last: kept while the workbench runs, so that a line seen
// before the follower reopened is not taken for a move.
std::string& lastLine() {
  static std::string line;
  return line;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Note window

TInfoPermForm::TInfoPermForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("InfoPermForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setStyleSheet(QStringLiteral("background: #FFFFE0; color: navy; font-family: 'Comic Sans MS', 'DejaVu Sans';"));
  layout->addWidget(Memo1);
}

// Height comes before width in the parameters. The note goes to the lower right of the screen, 5
// pixels from the side and 20 from the bottom: at 180 by 70 on a 1920 by 1080 screen it lands at
// 1735, 990.
void TInfoPermForm::Go(const std::string& text, int height, int width) {
  resize(width, height);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    move(s.width() - width - 5, s.height() - height - 20);
  }
  std::string shown = text;
  std::replace(shown.begin(), shown.end(), '\r', '\n');
  Memo1->setPlainText(toQ(shown));
  show();
  raise();
}

// ---------------------------------------------------------------------------------------
// Follower

TDebugForm::TDebugForm(TMainForm& main) : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), main_(main) {
  setObjectName(QStringLiteral("DebugForm"));
  resize(170, 146);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  tbDebug_ = new QToolBar(toQ("Debug"), this);
  tbDebug_->setObjectName(QStringLiteral("tbDebug"));
  // Tags 1 to 6 number the step keys, and button n sits in buttons_[n - 1]; 255 leaves the
  // follower. The order has to stay that of the pictures array, which is read with the same index.
  const struct {
    const char* name;
    const char* text;
    int tag;
  } buttons[] = {{"bGoto", "Goto cursor", 1}, {"bInto", "Step into", 2}, {"bOver", "Step over", 3},
                 {"bOut", "Step out", 4},     {"bRun", "Run", 5},        {"bReset", "Reset", 6},
                 {"bRet", "Retour vers Plexo Desk", 255}};
  // Pictures with the names as hints keep the tool bar narrow beside the flowchart.
  const QStyle::StandardPixmap pictures[] = {QStyle::SP_ArrowRight,      QStyle::SP_ArrowDown,
                                             QStyle::SP_MediaSkipForward, QStyle::SP_ArrowUp,
                                             QStyle::SP_MediaPlay,       QStyle::SP_MediaStop,
                                             QStyle::SP_DialogCloseButton};
  tbDebug_->setIconSize(QSize(16, 16));
  int i = 0;
  for (const auto& b : buttons) {
    QAction* a = tbDebug_->addAction(style()->standardIcon(pictures[i]), toQ(b.text));
    a->setObjectName(QString::fromLatin1(b.name));
    connect(a, &QAction::triggered, this, [this, tag = b.tag]() { bStepButtonsClick(tag); });
    buttons_[i++] = a;
  }
  layout->addWidget(tbDebug_);

  bRevoir_ = new QPushButton(toQ("Revoir l'algorigramme"), this);
  bRevoir_->setObjectName(QStringLiteral("bRevoir"));
  bRevoir_->hide();
  connect(bRevoir_, &QPushButton::clicked, this, [this]() { bRevoirClick(); });
  layout->addWidget(bRevoir_);

  DebugPopup_ = new QMenu(this);
  DebugPopup_->setObjectName(QStringLiteral("DebugPopup"));
  auto add = [this](const char* name, const char* text, std::function<void()> slot) {
    QAction* a = DebugPopup_->addAction(toQ(text));
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [slot]() { slot(); });
    return a;
  };
  add("AppliDebug1", "&Application de débogage", [this]() { AppliDebug1Click(); });
  zoom1_ = add("zoom1", "&Zoom", [this]() {
    // Only the levels 2 and 3 are used. Config keeps them as 0 and 1, and Go adds 2 when reading
    // them back.
    zoom_ = zoom_ == 2 ? 3 : 2;
    if (doc_) MarkModule(*doc_, nullptr, 0, false, false);
    FixeDim();
    Config.DebugZoom = static_cast<uint8_t>(zoom_ == 3 ? 1 : 0);
    Timer1_->setInterval(800);
  });
  // The action itself does nothing; NewModule reads its check mark when it marks a module.
  Lienclignotant1_ = add("Lienclignotant1", "Lien clignotant", []() {});
  Lienclignotant1_->setCheckable(true);
  Lienclignotant1_->setChecked(true);
  ReduitBouton1_ = add("ReduitBouton1", "Réduire à un &bouton", [this]() { ReduitBouton1Click(); });
  Opacit1_ = add("Opacit1", "Opacité", [this]() {
    // Translucency needs a compositing window manager; without one the window stays opaque.
    if (windowOpacity() < 1.0) {
      setWindowOpacity(1.0);
    } else if (!CompositingDesktop()) {
      // The timer rests while the message is open, so no tick activates the other program or types
      // keys behind it.
      Timer1_->stop();
      ShowMsg("Sans gestionnaire de composition de fenêtres,\rles fenêtres sont toujours opaques", 2);
      Timer1_->start();
    } else {
      setWindowOpacity(175 / 255.0);
    }
    Timer1_->setInterval(800);
  });
  add("RetourPlexoDesk1", "&Retour à Plexo Desk", [this]() { RetourPlexoDesk1Click(); });
  connect(DebugPopup_, &QMenu::aboutToShow, this, [this]() {
    // A tick could take the focus away from the open menu, so the next one is put off to 5
    // seconds. Timer1Timer sets the usual 800 ms again.
    Timer1_->setInterval(5000);
    zoom1_->setText(toQ(zoom_ == 2 ? "&Vue réduite" : "Vue &agrandie"));
    Opacit1_->setText(toQ(windowOpacity() >= 1.0 ? "Fenêtre &translucide" : "Fenêtre &opaque"));
  });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { DebugPopup_->popup(mapToGlobal(p)); });

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setInterval(800);
  connect(Timer1_, &QTimer::timeout, this, [this]() { Timer1Timer(); });
}

TDebugForm::~TDebugForm() {
  HookOff();
  // The view reaches its document until it is gone.
  delete view_;
  view_ = nullptr;
}

std::string TDebugForm::caption() const { return "Débogage de \"" + main_.activeCaption() + "\""; }

// Needs doc_ to be set, as the view keeps a reference to it. Index 1 puts the view between the
// tool bar and the bRevoir_ button, and the stretch gives it the remaining height.
void TDebugForm::buildView() {
  delete view_;
  view_ = new TFlowCanvas(*doc_, this);
  view_->setObjectName(QStringLiteral("DebugView"));
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->SetPopupMenus(DebugPopup_);
  connect(view_, &TFlowCanvas::moduleDoubleClicked, this, [this](TFigure*) { RetourPlexoDesk1Click(); });
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, view_, 1);
}

// Opens the follower on the current page, either full screen as a plain view without timer or key
// watching, or as a small window that follows the debugger. It returns false without a page or
// when the copy cannot be read, before the old view or the main window is touched.
bool TDebugForm::Go(bool fullScreen) {
  if (!CurrentBox || !main_.activeTab()) return false;
  zoom_ = 3;
  otherLoaded_ = false;
  // The follower's own copy of the page's flowchart.
  std::string stream;
  // The copy is made by writing the flowchart to a string and reading it into a new document, so
  // marks, zoom and shifts stay off the page. Hint and colour are set separately.
  CurrentBox->WriteStream(stream, false);
  auto copy = std::make_unique<TOBox>(TPrinterPage{4950, 7000});
  if (!copy->ReadStream(stream, false)) return false;
  copy->Hint = CurrentBox->Hint;
  copy->CurrentModule = nullptr;
  copy->Color = CurrentBox->Color;
  delete view_;
  view_ = nullptr;
  doc_ = std::move(copy);
  buildView();
  bRevoir_->hide();
  stepKeys_ = StepKeyList(FiliereIni.get());
  const bool keys = HasStepKeys(stepKeys_);
  tbDebug_->setVisible(Config.DebugButtons && keys);
  // A step whose key text has fewer than two characters cannot be sent, so its button is disabled.
  for (int n = 1; n <= 6; ++n) buttons_[n - 1]->setEnabled(StepKey(stepKeys_, n).size() > 1);
  ReduitBouton1_->setEnabled(tbDebug_->isHidden());
  fullScreen_ = fullScreen;
  FixeDim();
  if (fullScreen) {
    // Changing the flags of a window hides it in Qt, so both modes show it again afterwards.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    main_.setFullScreenText("&Mode normal");
    setWindowTitle(toQ(caption()));
    showFullScreen();
    return true;
  }
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setWindowOpacity(Config.Transpar ? 175 / 255.0 : 1.0);
  main_.setFullScreenText("&Retour");
  // Full screen uses level 3; the small window takes the saved level and so has to be measured a
  // second time.
  zoom_ = Config.DebugZoom + 2;
  FixeDim();
  doc_->DebugFollow = true;
  if (main_.isVisible()) {
    // Saved only while the main window is visible. If the follower is started again with it
    // already hidden, the earlier place is kept.
    mainGeometry_ = main_.saveGeometry();
    mainState_ = main_.windowState();
  }
  main_.hide();
  setWindowTitle(toQ(caption()));
  if (keys) HookOn(stepKeys_);
  Timer1_->setInterval(800);
  Timer1_->start();
  show();
  // Docked again after show(), because the width of the window's frame is known only then.
  dockRight();
  return true;
}

// Fits the flowchart and the window to each other: sets the zoom, moves the drawing to the corner,
// then sizes the window within the limits of the screen. Full screen needs only the first two.
void TDebugForm::FixeDim() {
  if (!doc_ || !view_) return;
  SetZoom(*doc_, static_cast<uint8_t>(zoom_));
  const TExtent e = doc_->GetExtent(1);
  // Brings the upper left of the drawing to 4, 4: with Left at 30, everything moves by -26.
  doc_->MoveModules(4 - e.Left, 4 - e.Top, true, -1, true);
  if (fullScreen_) {
    view_->show();
    doc_->Repaint();
    return;
  }
  const int toolbar = tbDebug_->isHidden() ? 0 : tbDebug_->sizeHint().height();
  // The extra margin shrinks with the zoom level: 40 pixels at level 2 and 20 at level 3. A
  // drawing 200 wide at level 2 gives 200 + 8 + 40 = 248, before the tool bar's needs and the
  // limit of half the screen.
  int w = e.Right - e.Left + 8 + (160 >> zoom_);
  if (!tbDebug_->isHidden()) w = std::max({w, 160, tbDebug_->sizeHint().width()});
  int h = e.Bottom - e.Top + 8 + toolbar + 30;
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    w = std::min(w, s->availableGeometry().width() / 2);
    h = std::min(h, s->availableGeometry().height() - 40);
  }
  resize(std::max(w, 120), std::max(h, 80));
  dockRight();
  view_->show();
  doc_->Repaint();
}

void TDebugForm::dockRight() {
  if (movedByUser_ || fullScreen_) return;
  const QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect a = s->availableGeometry();
  // Tells moveEvent that this move is the program's own.
  placing_ = true;
  // right() is the last pixel inside the area, hence the + 1: with right() at 1919 and a frame of
  // 250, x is 1670 and the window ends exactly at the edge.
  move(a.right() - frameGeometry().width() + 1, a.top());
  placing_ = false;
}

// The pressed mouse button tells a drag from a placement by the window manager. Once movedByUser_
// is set, dockRight does nothing, and later size changes leave the window in its place.
void TDebugForm::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A move the program did not make is the user's: the window stays where it was put.
  if (!placing_ && isVisible() && !fullScreen_ && event->oldPos() != event->pos() && QGuiApplication::mouseButtons())
    movedByUser_ = true;
}

// An open watcher is kept and only the list of keys changes. When none can be opened the follower
// still works, but a key pressed in the other program no longer restarts a resting timer.
void TDebugForm::HookOn(const std::string& keys) {
  watchedKeys_ = keys;
  keyText_ = TStepKeyText();
  if (!watcher_) {
    watcher_ = TKeyWatcher::open();
    if (!watcher_) return;
    watcherNotifier_ = new QSocketNotifier(watcher_->fd(), QSocketNotifier::Read, this);
    connect(watcherNotifier_, &QSocketNotifier::activated, this, [this]() {
      if (watcher_) watcher_->drain([this](const std::string& name, bool released) { KeyEvent(name, released); });
    });
  }
}

// The notifier goes first, because it listens on the watcher's descriptor.
void TDebugForm::HookOff() {
  delete watcherNotifier_;
  watcherNotifier_ = nullptr;
  watcher_.reset();
}

// A step key pressed in the debugger restarts the timer, so the new line is fetched one interval
// later. Releases are passed to keyText_ as well as presses.
void TDebugForm::KeyEvent(const std::string& name, bool released) {
  if (IsStepKey(watchedKeys_, keyText_.Key(name, released))) Timer1_->start();
}

bool TDebugForm::timerActive() const { return Timer1_->isActive(); }

int TDebugForm::currentModuleNumber() const {
  return doc_ && doc_->CurrentModule ? doc_->CurrentModule->Number : -1;
}

// Hands the focus back to the debugger's window, but only when the follower itself has it, and not
// while a widget holds the mouse, as an open menu does.
void TDebugForm::ActiveEDI() {
  QCoreApplication::processEvents();
  const TWindowId ide = RememberedWindow();
  if (ide && ForegroundWindow() == static_cast<TWindowId>(winId()) && !QWidget::mouseGrabber()) {
    AppActivate(ide, {}, false);
    TickWait(20, false);
  }
  show();
}

// One round of following: give the focus back, have the current line copied, and pass it to
// NewModule.
void TDebugForm::Timer1Timer() {
  // Ends a shorter or longer wait set elsewhere, such as the 20 ms after a step button or the 5
  // seconds of the menu.
  Timer1_->setInterval(800);
  if (!doc_) return;
  if (doc_->Scrolling) {
    MarkModule(*doc_, nullptr, 0, false, false);
    return;
  }
  ActiveEDI();
  bool changed = false;
  // Keys go to the environment's own window only; without one known nothing is typed.
  const TWindowId ide = RememberedWindow();
  if (LaunchMode == 0 || LaunchMode == 1) {
    // Emptied first, so that text found afterwards is not what the clipboard held before the copy.
    clipboardService().setText("");
    if (ide != 0 && SendKeys(kCopyCurrentLineKeys, false, false, ide)) {
      // The environment answers the copy in its own time: a second at most.
      std::string copied;
      for (int i = 0; i < 50 && copied.empty(); ++i) {
        TickWait(20, false);
        copied = clipboardService().text();
      }
      if (!copied.empty()) changed = NewModule(copied);
    }
  }
  // After a move nothing changes until the next step, and KeyEvent or a step button restarts the
  // timer then. Without step keys nothing would wake it, so it goes on ticking.
  if (changed && HasStepKeys(stepKeys_)) Timer1_->stop();
  QCoreApplication::processEvents();
}

// Returns true for any line that differs from the last, even one without a usable marker: the
// result says that the debugger moved, not that a module was marked.
bool TDebugForm::NewModule(const std::string& copied) {
  std::string line = copied;
  if (line == lastLine()) return false;
  // Remembered before decoding, so a line that leads nowhere is not tried again at each tick.
  lastLine() = line;
  std::string name;
  if (DecodeModuleMarker(*doc_, line, name) == 0) return true;
  if (!name.empty()) {
    // Another flowchart of the project: a plain file name beside the page's own file.
    if (!SafeFlowchartName(name)) return true;
    const std::string file = main_.ExternFileName(name);
    auto other = std::make_unique<TOBox>(TPrinterPage{4950, 7000});
    // The other flowchart is loaded completely before the shown one is dropped, so a file that
    // cannot be read leaves the view as it is.
    if (file.empty() || !other->LoadFromFile(resolvePath(file))) return true;
    DeleteComments(*other);
    delete view_;
    view_ = nullptr;
    doc_ = std::move(other);
    doc_->DebugFollow = true;
    doc_->LastMarkerFlowchart = name;
    buildView();
    FixeDim();
    otherLoaded_ = true;
  }
  // Reads the leading digits and stops once past 255, which also prevents overflow. "12;" gives
  // 12; "2560" stops at 256 and is refused, as is 255, since 254 is the highest number accepted.
  int number = 0;
  for (char c : line) {
    if (c < '0' || c > '9' || number > 255) break;
    number = number * 10 + (c - '0');
  }
  if (number > 254 || line.empty()) return true;
  // Without such a module the previous mark stays.
  if (TFigure* module = FindModule(*doc_, "", static_cast<uint8_t>(number)))
    MarkModule(*doc_, module, kLime, true, Lienclignotant1_->isChecked());
  return true;
}

// The debugger's window has to be in front before keys are typed; with none remembered, or if it
// cannot be activated, nothing is sent.
void TDebugForm::bStepButtonsClick(int tag) {
  if (tag == 255) {
    RetourPlexoDesk1Click();
    return;
  }
  const TWindowId ide = RememberedWindow();
  if (!ide || !AppActivate(ide, {}, false)) return;
  SendKeys(StepKey(stepKeys_, tag), true, false, ide);
  if (tag == 5 && doc_) doc_->Color = kSilver;
  // Reset takes the silver of a running program away by returning to the page's colour.
  if (tag == 6 && doc_ && CurrentBox) doc_->Color = CurrentBox->Color;
  if (doc_) doc_->Repaint();
  // A first look after 20 ms makes the mark follow the button quickly.
  Timer1_->start(20);
}

// Lets the user point out the debugger by clicking in it: the window in front is noted, then
// polled until a different one comes forward.
void TDebugForm::AppliDebug1Click() {
  // Ticks would activate the old window and spoil the choice, so the timer rests until the end.
  Timer1_->stop();
  if (!note_) note_ = std::make_unique<TInfoPermForm>();
  note_->Go("Pour définir l'application de débogage, cliquer maintenant dans le texte à déboguer...", 70, 180);
  TickWait(300, false);
  // The next window the user brings to the front is the one to follow.
  const TWindowId before = ForegroundWindow();
  TWindowId chosen = before;
  // Up to 600 waits of 100 ms, about a minute. The follower and the note are passed over, since
  // they belong to this program.
  for (int i = 0; i < 600 && (chosen == before || chosen == static_cast<TWindowId>(winId()) ||
                              chosen == static_cast<TWindowId>(note_->winId()));
       ++i) {
    TickWait(100, false);
    chosen = ForegroundWindow();
  }
  TickWait(100, false);
  note_->close();
  raise();
  // If the front window is still the first one or the follower itself, the former choice is kept
  // and following resumes.
  if (chosen == before || chosen == static_cast<TWindowId>(winId())) {
    Timer1_->start();
    return;
  }
  ShowMsg("Application de débogage:\r\"" + WindowTitle(chosen) + "\"\r\rEn mode \"Pas à Pas\", il faudra peut-étre cliquer\r"
          "sur la ligne-cible pour actualiser l'algorigramme",
          0);
  // Later copies and step keys go to this window.
  RememberedWindow() = chosen;
  Timer1_->start();
}

// The view is hidden, not deleted, and the timer keeps its rhythm, so following goes on behind the
// button. The geometry is kept for bRevoirClick.
void TDebugForm::ReduitBouton1Click() {
  reducedFrom_ = geometry();
  if (view_) view_->hide();
  bRevoir_->show();
  setWindowTitle(toQ("Suivi"));
  resize(bRevoir_->sizeHint().width() + 8, bRevoir_->sizeHint().height() + 8);
  Timer1_->setInterval(800);
}

void TDebugForm::bRevoirClick() {
  bRevoir_->hide();
  if (view_) view_->show();
  if (reducedFrom_.isValid()) setGeometry(reducedFrom_);
  setWindowTitle(toQ(caption()));
}

// close() runs closeEvent, which already shows the main window; the call to showMain then finds it
// visible and returns.
void TDebugForm::RetourPlexoDesk1Click() {
  Timer1_->stop();
  close();
  if (note_) note_->close();
  showMain();
}

void TDebugForm::showMain() {
  if (main_.isVisible()) return;
  // Nothing was saved if the main window was not visible when the follower started, so it is
  // simply shown.
  if (mainGeometry_.isEmpty()) {
    main_.show();
    return;
  }
  main_.restoreGeometry(mainGeometry_);
  main_.setWindowState(mainState_);
  main_.show();
  // A window manager places a window shown again by its own rules: once shown, the main
  // window is put back where it was, and again after the window system has placed it.
  main_.restoreGeometry(mainGeometry_);
  // The delayed call keeps its own copy, as a new start of the follower could replace
  // mainGeometry_ meanwhile.
  const QByteArray geometry = mainGeometry_;
  QTimer::singleShot(100, &main_, [this, geometry]() {
    // A window maximised or made full screen in the meantime is left alone.
    if (main_.isVisible() && !(main_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
      main_.restoreGeometry(geometry);
  });
}

// In full screen F5 closes the view and other keys are ignored. In the small window Escape closes
// it, and another key brings the debugger to the front without being passed on.
void TDebugForm::keyPressEvent(QKeyEvent* event) {
  if (fullScreen_) {
    if (event->key() == Qt::Key_F5) close();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (const TWindowId ide = RememberedWindow()) AppActivate(ide, {}, false);
}

// Every way out ends here. The timer and the key watcher stop first, so that nothing asks for the
// document while it is taken down.
void TDebugForm::closeEvent(QCloseEvent* event) {
  Timer1_->stop();
  HookOff();
  setWindowOpacity(1.0);
  main_.setFullScreenText("&Mode plein écran");
  showMain();
  QWidget::closeEvent(event);
  // The follower's copy goes; the page was never touched.
  delete view_;
  view_ = nullptr;
  // Timer1Timer and currentModuleNumber test doc_ and do nothing with it once it is empty.
  doc_.reset();
  fullScreen_ = false;
}
