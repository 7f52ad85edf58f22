/*
 * Shows a C program being simulated: its text output, a list of messages, a grid of watched
 * variables, a picture of the controller's pins and a small wait window. The session does the
 * work: buttons, keys and grid clicks become calls on it, and it answers through the window's
 * output, message, caption and refresh methods. fillGrid and drawSymb copy the session's models
 * into the tables, and a click is mapped back to its variable or pin by position alone. The editor
 * adapter gives the session the source text, the cursor line and the line marks. Go hands over the
 * registers, then places and shows the window.
 */
#include "simulation/sim_form.h"

#include <Qsci/qsciscintilla.h>

#include <QCloseEvent>
#include <QFontMetrics>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "codegen/forms/editor_helpers.h"
#include "common/common_services.h"
#include "common/forms/get_str_form.h"
#include "platform/codec.h"

namespace {

// Colours are written as 0xBBGGRR, red in the low byte: kNavy, 0x800000, gives red 0, green 0 and
// blue 128.
QColor bgr(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

constexpr uint32_t kNavy = 0x800000;
constexpr uint32_t kRedText = 0x0000FF;
const char* const kIntro = "Cet \xE9" "diteur re\xE7oit le flux de sortie texte";

QTableWidgetItem* cell(const std::string& text, uint32_t colour, Qt::Alignment align = Qt::AlignLeft) {
  auto* item = new QTableWidgetItem(toQ(text));
  item->setForeground(bgr(colour));
  item->setTextAlignment(align | Qt::AlignVCenter);
  // Enabled but neither editable nor selectable: clicks still reach cellClicked, but the user
  // cannot type into the table itself.
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

}  // namespace

// The place of a word in typesVar chooses its description: the third word is a signed 32-bit
// integer. The first word found anywhere inside type wins, so the order of the list matters when
// one word contains another. Without a match the type itself is returned.
std::string TypeHelp(const std::string& type, const std::string& typesVar) {
  static const char* const kinds[6] = {"entier 8 bits sign\xE9", "r\xE9" "el 64 bits", "entier 32 bits sign\xE9",
                                       "r\xE9" "el 32 bits", "entier 64 bits", "entier 16 bits sign\xE9"};
  for (int i = 1; i <= 25; ++i) {
    const std::string word = NthWord(static_cast<uint16_t>(i), typesVar, 0);
    if (word.empty()) break;
    if (type.find(word) == std::string::npos) continue;
    return "Le type\"" + word + "\" d\xE9signe un " + (i <= 6 ? kinds[i - 1] : "");
  }
  return type;
}

// ---- editor adapter --------------------------------------------------------------------

std::string ScintillaSimEditor::Text() const { return fromQ(editor_->text()); }

int ScintillaSimEditor::CurrentLine() const {
  int line = 0, index = 0;
  editor_->getCursorPosition(&line, &index);
  return line;
}

void ScintillaSimEditor::SetCurrentLine(int line) {
  if (line >= 0) editor_->setCursorPosition(line, 0);
}

void ScintillaSimEditor::MarkLine(int line, int kind, const std::string& hint) {
  MarqueLigne(editor_, line, kind, hint, 0);
  if (onMarkLine) onMarkLine(line, kind);
}

void ScintillaSimEditor::ClearMarks() {
  MarqueLigne(editor_, 0, 0, std::string(), 0);
  if (onClearMarks) onClearMarks();
}

bool SimKeyForwarder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // The window is asked for at each key press, so the filter copes with there being none.
    // Returning true keeps F4, F7 and F8 from the watched widget; other keys go on as usual.
    TSimForm* form = window_();
    if (form && form->edKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
  }
  return QObject::eventFilter(watched, event);
}

// ---- wait window -----------------------------------------------------------------------

TWaitForm::TWaitForm(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  auto* box = new QVBoxLayout(this);
  box->addWidget(new QLabel(toQ("Patienter SVP .."), this));
  LigneLab = new QLabel(this);
  box->addWidget(LigneLab);
  Sb = new QScrollBar(Qt::Horizontal, this);
  Sb->setRange(0, 5000);
  Sb->setToolTip(toQ("Positionner le curseur pour abr\xE9ger ou allonger l'attente"));
  box->addWidget(Sb);
  auto* buttons = new QHBoxLayout;
  auto* bDebut = new QPushButton(toQ("&D\xE9" "but"), this);
  auto* bFin = new QPushButton(toQ("&Fin"), this);
  buttons->addWidget(bDebut);
  buttons->addWidget(bFin);
  box->addLayout(buttons);
  sync_ = new QTimer(this);
  sync_->setInterval(50);
  // The caller's counter leads: it moves the slider 20 times a second, except while the user drags
  // it, when the slider writes to the counter instead.
  connect(sync_, &QTimer::timeout, this, [this] {
    if (position_ && !Sb->isSliderDown()) Sb->setValue(*position_);
  });
  connect(Sb, &QScrollBar::sliderMoved, this, [this](int v) {
    if (position_) *position_ = v;
  });
  connect(bDebut, &QPushButton::clicked, this, [this] {
    if (position_) *position_ = 0;
  });
  connect(bFin, &QPushButton::clicked, this, [this] {
    if (position_) *position_ = 4950;
  });
}

// Keeps the caller's pointer without owning it, so the integer must live until Done. A null
// position is accepted: the slider then starts at 0 and follows nothing.
void TWaitForm::Go(const std::string& action, int* position) {
  position_ = position;
  LigneLab->setText(toQ(action + ".."));
  Sb->setValue(position ? *position : 0);
  sync_->start();
  show();
}

void TWaitForm::Done() {
  sync_->stop();
  position_ = nullptr;
  hide();
}

// ---- simulation window -----------------------------------------------------------------

// A tool window: it stays in front of the main window while the user works there (the
// main window's F4, F7 and F8 step it).
TSimForm::TSimForm(SimEditor* editor, QWidget* parent) : QWidget(parent, Qt::Tool) {
  // Made before the connections below, whose slots use it.
  session_ = std::make_unique<SimSession>(editor, this);
  setWindowTitle(toQ("Simulation programme C"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QToolBar(this);
  // Pictures, each with its caption as hint: the captions side by side would be wider than
  // the window, and the last buttons (the steps and the stop) would hide behind the tool
  // bar's extension arrow.
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  const auto action = [&](const char* name, const std::string& hint, QStyle::StandardPixmap picture) {
    // The action's text is one line, so a \r becomes a space; the tooltip gets the hint unchanged.
    std::string text = hint;
    std::replace(text.begin(), text.end(), '\r', ' ');
    QAction* a = bar->addAction(style()->standardIcon(picture), toQ(text));
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(toQ(hint));
    return a;
  };
  bSyntax = action("bSyntax", "V\xE9rifier la syntaxe", QStyle::SP_DialogApplyButton);
  bRun = action("bRun", "Ex\xE9" "cuter librement F9", QStyle::SP_MediaPlay);
  bF7 = action("bF7", "Pas \xE0 pas approfondi F7", QStyle::SP_ArrowDown);
  bF8 = action("bF8", "Pas \xE0 pas en sautant\rles sous-programmes F8", QStyle::SP_MediaSkipForward);
  bF4 = action("bF4", "Ex\xE9" "cuter jusqu'au\rcurseur F4", QStyle::SP_MediaSeekForward);
  bStop = action("bStop", "Arr\xEAter l'ex\xE9" "cution\rCtrl-F2", QStyle::SP_MediaStop);
  bEraseJournal = action("bEraseJournal", "Effacer la zone de texte", QStyle::SP_DialogResetButton);
  bHmax = action("bHmax", "Hauteur maxi", QStyle::SP_TitleBarMaxButton);
  bHmax->setCheckable(true);
  QAction* bClose = action("ToolbarButton972", "Fermer", QStyle::SP_DialogCloseButton);
  layout->addWidget(bar);

  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  edJ = new QTextEdit(this);
  edJ->setReadOnly(true);
  edJ->setFontFamily(QStringLiteral("Courier New"));
  edJ->setPlainText(toQ(kIntro));
  left->addWidget(edJ, 2);
  ErrMSG = new QListWidget(this);
  ErrMSG->setMaximumHeight(128);
  ErrMSG->hide();
  left->addWidget(ErrMSG);

  auto* varBar = new QToolBar(this);
  varBar->setObjectName(QStringLiteral("varBar"));
  // Short captions, the full ones as hints: side by side the full ones are wider than the
  // window and the last buttons would hide behind the extension arrow.
  const auto toggle = [&](const char* name, const std::string& hint, const char* caption, bool down) {
    QAction* a = varBar->addAction(toQ(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(toQ(hint));
    a->setCheckable(true);
    a->setChecked(down);
    return a;
  };
  // Checked before any slot is connected, so these starting states do not reach the session's
  // filter; they have to agree with its own defaults.
  bDecimal = toggle("ToolbarButton971", "Afficher en d\xE9" "cimal", "D\xE9" "cimal", true);
  bHexa = toggle("bHexa", "Afficher en hexad\xE9" "cimal", "Hexa", false);
  bBinaire = toggle("bBinaire", "Afficher en binaire", "Binaire", false);
  bReg = toggle("bReg", "Surveiller registres", "Registres", true);
  bConst = toggle("bConst", "Surveiller les\rconstantes typ\xE9" "es", "Constantes", true);
  bGlob = toggle("bGlob", "Surveiller les\rvariables globales", "Globales", true);
  bUseSymbol = toggle("bUseSymbol", "Voir symbole du \xB5" "C", "Symboles \xB5" "C", false);
  bPlus = varBar->addAction(toQ("+ Ports"));
  bPlus->setObjectName(QStringLiteral("bPlus"));
  bPlus->setToolTip(toQ("Plus de ports"));
  bMoins = varBar->addAction(toQ("- Ports"));
  bMoins->setObjectName(QStringLiteral("bMoins"));
  bMoins->setToolTip(toQ("Moins de ports"));
  left->addWidget(varBar);
  VarGrid = new QTableWidget(0, 4, this);
  VarGrid->setHorizontalHeaderLabels({toQ("Variable"), toQ("Type"), toQ("Visibilit\xE9"), toQ("Valeur")});
  VarGrid->verticalHeader()->hide();
  // Each heading fits its column.
  // Each heading fits its column, with the header style's margins counted.
  const QFontMetrics heading(VarGrid->horizontalHeader()->font());
  const int widths4[3] = {100, 43, 42};
  for (int c = 0; c < 3; ++c)
    VarGrid->setColumnWidth(c, std::max({widths4[c], VarGrid->horizontalHeader()->sectionSizeHint(c) + 8,
                                         heading.horizontalAdvance(VarGrid->horizontalHeaderItem(c)->text()) + 24}));
  VarGrid->horizontalHeader()->setStretchLastSection(true);
  left->addWidget(VarGrid, 3);
  middle->addLayout(left, 1);

  SimulGrid = new QTableWidget(8, 8, this);
  SimulGrid->horizontalHeader()->hide();
  SimulGrid->verticalHeader()->hide();
  // The columns mirror each other around the middle: label, level, arrow and port name on the
  // left, then name, arrow, level and label on the right. drawSymb and simulGridClicked rely on
  // these positions.
  const int widths[8] = {64, 14, 14, 40, 40, 14, 14, 64};
  for (int c = 0; c < 8; ++c) SimulGrid->setColumnWidth(c, widths[c]);
  SimulGrid->verticalHeader()->setMinimumSectionSize(17);
  SimulGrid->verticalHeader()->setDefaultSectionSize(17);
  SimulGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SimulGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A width of 0 hides the pin view while it stays in the layout; showing it sets 285, enough for
  // the 264 of the columns.
  SimulGrid->setFixedWidth(0);
  SimulGrid->setToolTip(toQ("Repr\xE9sentation du \xB5" "C"));
  middle->addWidget(SimulGrid);
  layout->addLayout(middle, 1);
  wait_ = new TWaitForm(this);
  resize(760, 403);

  connect(bSyntax, &QAction::triggered, this, [this] { session_->Verify(); });
  connect(bRun, &QAction::triggered, this, [this] { session_->Run(); });
  connect(bF7, &QAction::triggered, this, [this] { session_->Step(SimSession::StepInto); });
  connect(bF8, &QAction::triggered, this, [this] { session_->Step(SimSession::StepOver); });
  connect(bF4, &QAction::triggered, this, [this] { session_->Step(SimSession::RunToCursor); });
  connect(bStop, &QAction::triggered, this, [this] { session_->Stop(); });
  connect(bEraseJournal, &QAction::triggered, this, [this] { edJ->clear(); });
  connect(bClose, &QAction::triggered, this, [this] { close(); });
  connect(bHmax, &QAction::toggled, this, [this](bool down) {
    if (down && parentWidget()) resize(width(), parentWidget()->window()->height() - 10);
    else resize(width(), 403);
  });
  const auto base = [this](QAction* chosen, int b) {
    // Makes the three buttons exclusive by hand. A click on the checked button unchecks it first,
    // and this loop checks it again. The connections use triggered, which setChecked does not
    // emit, so the loop cannot call itself.
    for (QAction* a : {bDecimal, bHexa, bBinaire}) a->setChecked(a == chosen);
    session_->Grid().SetBase(b);
    fillGrid();
  };
  connect(bDecimal, &QAction::triggered, this, [base, this] { base(bDecimal, 0); });
  connect(bHexa, &QAction::triggered, this, [base, this] { base(bHexa, 1); });
  connect(bBinaire, &QAction::triggered, this, [base, this] { base(bBinaire, 2); });
  connect(bReg, &QAction::toggled, this, [this](bool on) { session_->GridFilter().registers = on; });
  connect(bGlob, &QAction::toggled, this, [this](bool on) { session_->GridFilter().globals = on; });
  connect(bConst, &QAction::toggled, this, [this](bool on) {
    session_->GridFilter().constants = on;
    VarGrid->horizontalHeaderItem(0)->setText(toQ(on ? "Constante, Variable" : "Variable"));
  });
  // Connected to triggered, not toggled: Go and Refresh set this button from the filter, and that
  // must not run bUseSymbolClick, which initialises the pins.
  connect(bUseSymbol, &QAction::triggered, this, [this] { bUseSymbolClick(); });
  connect(bPlus, &QAction::triggered, this, [this] {
    if (session_->Pins().Plus()) drawSymb();
  });
  connect(bMoins, &QAction::triggered, this, [this] {
    if (session_->Pins().Moins()) drawSymb();
  });
  connect(VarGrid, &QTableWidget::cellClicked, this, [this](int r, int c) { varGridClicked(r, c); });
  connect(SimulGrid, &QTableWidget::cellClicked, this, [this](int r, int c) { simulGridClicked(r, c); });
}

// Ended here by hand: the session holds this window as its view, so it must go while the members
// and child widgets still exist.
TSimForm::~TSimForm() { session_.reset(); }

void TSimForm::Go(const SimRegisters& registers) {
  if (!isVisible()) {
    // Opened again: nothing of the last session's output or messages is left.
    edJ->setPlainText(toQ(kIntro));
    ClearMessages();
  }
  // Comes before the pin view is set up, since pinView and the pins are read from the session
  // afterwards.
  session_->Go(registers);
  const bool pins = session_->GridFilter().pinView;
  bUseSymbol->setChecked(pins);
  SimulGrid->setFixedWidth(pins ? 285 : 0);
  bPlus->setEnabled(pins);
  bMoins->setEnabled(pins);
  ErrMSG->hide();
  drawSymb();
  // Placed only when it opens; a window already shown stays where the user put it.
  if (!isVisible() && parentWidget()) {
    // Whole on the screen, in the corner where it hides the least of the flowchart that
    // the steps highlight.
    const QRect screen = parentWidget()->screen()->availableGeometry();
    const QRect clear = keepClear ? keepClear() : parentWidget()->window()->frameGeometry();
    // The window manager's frame (title bar and borders) around the window: known once the
    // window has been shown, else a generous guess, so that no edge falls off the screen.
    QSize frame = frameGeometry().size();
    if (frame == size()) frame += QSize(8, 34);
    move(SimWindowPlace(screen, frame, clear));
  }
  show();
  raise();
  activateWindow();
}

// Tries the four corners and takes the one that hides the least of keepClear. On a 1920 by 1080
// screen at 0,0, a frame of 768 by 437 gives right 1152 and bottom 643. The + 1 is there because
// QRect::right() is left + width - 1. A frame larger than the screen is held at the left or top
// edge, so its title bar stays reachable.
QPoint SimWindowPlace(const QRect& screen, const QSize& frame, const QRect& keepClear) {
  const int right = std::max(screen.left(), screen.right() + 1 - frame.width());
  const int bottom = std::max(screen.top(), screen.bottom() + 1 - frame.height());
  const QPoint corners[4] = {{right, bottom}, {right, screen.top()}, {screen.left(), bottom}, screen.topLeft()};
  const auto covered = [&](const QPoint& at) {
    const QRect both = QRect(at, frame) & keepClear;
    return both.isEmpty() ? 0LL : static_cast<long long>(both.width()) * both.height();
  };
  // The comparison is strict, so on a tie the earlier corner stays: bottom right when nothing is
  // covered.
  QPoint best = corners[0];
  for (const QPoint& at : corners)
    if (covered(at) < covered(best)) best = at;
  return best;
}

// Shared by keyPressEvent and SimKeyForwarder, so the step keys act alike here and in a watched
// widget. The result tells whether the key was used up.
bool TSimForm::edKeyDown(int key) {
  switch (key) {
    case Qt::Key_F4: session_->Step(SimSession::RunToCursor); return true;
    case Qt::Key_F7: session_->Step(SimSession::StepInto); return true;
    case Qt::Key_F8: session_->Step(SimSession::StepOver); return true;
    default: return false;
  }
}

// The window's own keys win over the main window's shortcuts (F9 routes there), which a
// tool window would otherwise share.
bool TSimForm::event(QEvent* event) {
  // Accepting ShortcutOverride makes Qt send the key as an ordinary key press, which keyPressEvent
  // then handles. A key added there must be added here too if the main window has a shortcut on
  // it.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() == Qt::ControlModifier;
    if ((!key->modifiers() && (key->key() == Qt::Key_F9 || key->key() == Qt::Key_F4 || key->key() == Qt::Key_F7 ||
                               key->key() == Qt::Key_F8)) ||
        (ctrl && key->key() == Qt::Key_F2)) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void TSimForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2 && (event->modifiers() & Qt::ControlModifier)) {
    session_->Stop();
    return;
  }
  if (event->key() == Qt::Key_F9) {
    session_->Run();
    return;
  }
  if (!edKeyDown(event->key())) QWidget::keyPressEvent(event);
}

void TSimForm::closeEvent(QCloseEvent* event) {
  session_->Close();
  // Done also drops the pointer into the session's wait position.
  wait_->Done();
  QWidget::closeEvent(event);
}

void TSimForm::AppendOutput(const std::string& text, uint32_t colour) {
  edJ->setTextColor(bgr(colour));
  edJ->append(toQ(text));
  edJ->setTextColor(bgr(kNavy));
}

void TSimForm::SetOutput(const std::string& text, uint32_t colour) {
  edJ->clear();
  if (!text.empty()) AppendOutput(text, colour);
}

// The newest message goes on top. Picture 2 is written in red, the others in 0x0080FF, which bgr
// turns into red 255, green 128, blue 0: orange.
void TSimForm::AddMessage(const std::string& text, int picture) {
  auto* item = new QListWidgetItem(toQ(text));
  item->setForeground(bgr(picture == 2 ? kRedText : 0x0080FF));
  ErrMSG->insertItem(0, item);
  ErrMSG->show();
}

void TSimForm::ClearMessages() {
  ErrMSG->clear();
  ErrMSG->hide();
}

void TSimForm::SetCaption(const std::string& caption) { setWindowTitle(toQ(caption)); }

void TSimForm::EnableActions(bool enabled) {
  // A session stopped on a line can go on freely: the run stays offered.
  bSyntax->setEnabled(enabled);
  for (QAction* a : {bRun, bF7, bF8, bF4}) a->setEnabled(true);
}

void TSimForm::Refresh() {
  // The program's registers are found again when a session starts: the pin view follows.
  const bool pins = session_->GridFilter().pinView;
  // The button is set before drawSymb runs, which reads it to enable the port buttons.
  if (bUseSymbol->isChecked() != pins) {
    bUseSymbol->setChecked(pins);
    SimulGrid->setFixedWidth(pins ? 285 : 0);
  }
  fillGrid();
  drawSymb();
}

void TSimForm::ShowWait(bool shown, const std::string& text) {
  // The wait window works directly on the session's counter, so moving its slider shortens or
  // lengthens the wait.
  if (shown) wait_->Go(text, &session_->waitPosition);
  else wait_->Done();
}

// Row i of the table is row i of the session's grid, which varGridClicked relies on. Globals get a
// yellow ground, locals a green one, and a changed value is written in red. setItem deletes the
// cell it replaces, so a refill needs no clearing first.
void TSimForm::fillGrid() {
  const auto& rows = session_->Grid().Rows();
  VarGrid->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    const QColor back = r.global ? QColor(255, 255, 208) : QColor(208, 255, 208);
    const int row = static_cast<int>(i);
    VarGrid->setItem(row, 0, cell(r.name, kNavy, Qt::AlignHCenter));
    VarGrid->setItem(row, 1, cell(r.type, kNavy));
    VarGrid->setItem(row, 2, cell(r.scope, kNavy));
    VarGrid->setItem(row, 3, cell(r.shown, r.changed ? kRedText : kNavy));
    for (int c = 0; c < 4; ++c) VarGrid->item(row, c)->setBackground(back);
  }
}

void TSimForm::drawSymb() {
  PinModel& pins = session_->Pins();
  const int rows = pins.PinCount() / 2;
  SimulGrid->setRowCount(rows);
  for (int r = 0; r < rows; ++r) SimulGrid->setRowHeight(r, 17);
  SimulGrid->setFixedHeight(rows * 17 + 4);
  // One colour per port, A to F: 48 pins make 24 rows and a highest group of 5, so a larger chip
  // would need more colours here.
  static const uint32_t nameColours[6] = {0x000000, 0x800000, 0x008000, 0xFF0000, 0x000080, 0x800080};
  for (int r = 0; r < rows; ++r) {
    for (int side = 0; side < 2; ++side) {
      // Eight rows make one pair of ports. Row 9 on the right side gives group 1 * 2 + 1 = 3 and
      // pin 3 * 8 + 1 = 25, named PD1.
      const int group = r / 8 * 2 + side;  // 0 A, 1 B, 2 C ...
      const int pin = group * 8 + r % 8;
      const TBroche& p = pins.Pin(pin);
      const std::string name = std::string("P") + static_cast<char>('A' + group) + static_cast<char>('0' + r % 8);
      // Direction 1 is an output. Its arrow points away from the chip, that of an input towards
      // it, on both sides.
      const bool out = p.direction == 1;
      // Left pins point left when they are outputs, right pins point right.
      const char16_t arrow = (side == 0) == out ? u'\u2190' : u'\u2192';
      auto* arrowItem = new QTableWidgetItem(QString(QChar(arrow)));
      arrowItem->setForeground(bgr(pins.DirectionChanged(pin) ? kRedText : kNavy));
      arrowItem->setFlags(Qt::ItemIsEnabled);
      arrowItem->setTextAlignment(Qt::AlignCenter);
      const int labelCol = side == 0 ? 0 : 7, levelCol = side == 0 ? 1 : 6, arrowCol = side == 0 ? 2 : 5,
                nameCol = side == 0 ? 3 : 4;
      SimulGrid->setItem(r, labelCol, cell(p.label, 0xFF0000));
      SimulGrid->setItem(r, levelCol, cell(std::string(1, p.level), pins.LevelChanged(pin) ? kRedText : kNavy, Qt::AlignHCenter));
      SimulGrid->setItem(r, arrowCol, arrowItem);
      SimulGrid->setItem(r, nameCol, cell(name, nameColours[group], Qt::AlignHCenter));
    }
  }
  // The view goes from 16 to 48 pins, and both buttons are off while it is hidden.
  bMoins->setEnabled(bUseSymbol->isChecked() && pins.PinCount() > 16);
  bPlus->setEnabled(bUseSymbol->isChecked() && pins.PinCount() < 48);
  // Called last, because the loop above still asks the model which levels and directions changed.
  pins.Drawn();
}

void TSimForm::bUseSymbolClick() {
  const bool down = bUseSymbol->isChecked();
  session_->GridFilter().pinView = down;
  SimulGrid->setFixedWidth(down ? 285 : 0);
  if (down) {
    // The pins are initialised at each switch-on; switching off leaves them alone and folds the
    // view away.
    session_->Pins().Init('0', true);
    drawSymb();
  }
  bPlus->setEnabled(down);
  bMoins->setEnabled(down);
}

void TSimForm::simulGridClicked(int row, int column) {
  // The inverse of the numbering in drawSymb. The row already counts 8 for each pair of ports
  // above, so only the pair and the side are added: row 9, column 6 gives (1 + 1) * 8 + 9 = 25,
  // again PD1.
  const int pin = (row / 8 + (column > 3 ? 1 : 0)) * 8 + row;
  if (column == 1 || column == 6) session_->ClickLevel(pin);
  else if (column == 2 || column == 5) session_->ClickDirection(pin);
  drawSymb();
}

void TSimForm::varGridClicked(int row, int column) {
  const auto& rows = session_->Grid().Rows();
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
  const auto& r = rows[static_cast<size_t>(row)];
  if (column == 1) {
    if (r.type == "Aucun")
      ShowMsg("Cet \xE9l\xE9ment n'est pas typ\xE9..\r\rC'est le cas des pseudo-constantes\rd\xE9" "clar\xE9" "es avec la directive \"#define\".", 0);
    else
      ShowMsg(TypeHelp(r.type, typesVar), 0);
  } else if (column == 2) {
    if (r.global)
      ShowMsg("Une variable globale est visible\rdans l'ensemble du programme", 0);
    else
      ShowMsg("Une variable locale n'est visible que dans\rla fonction qui comporte sa d\xE9" "claration.\r\r"
              "Son existance est limit\xE9" "e \xE0 cette fonction, sauf\rsi elle est d\xE9" "clar\xE9" "e avec le modificateur \"static\".\r\r"
              "Un param\xE8tre est une variable locale\raffect\xE9" "e par la fonction appelante.", 0);
  } else if (column == 3) {
    // Copied, since r refers to a row of the session that may change while the dialog is open or
    // during Assign.
    const std::string name = r.name;
    // Only the first word is offered for editing: "65 A" gives "65". A text without a space is
    // kept whole, since substr then gets npos.
    std::string value = r.shown.substr(0, r.shown.find(' '));
    // A cancelled dialog skips Assign, and the grid is refilled only when Assign returns true.
    if (AskString("Changer la valeur de \"" + name + "\"", value, 0, 0, true) && session_->Assign(name, value))
      fillGrid();
  }
}
