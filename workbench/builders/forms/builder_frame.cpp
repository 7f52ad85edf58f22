/*
 * Runs the window shared by the builders: it turns control changes into a delayed regeneration and
 * lets the user preview, copy or place the results. A watched control calls Actualiser, which
 * recomputes the shown values at once, empties the list and raises regenerate_; the next tick of
 * ExpTimer rebuilds the code through construitCode, and refillList shows builder_.Entries in the
 * same order. ShowItem and PlaceItem rely on list rows and entry indexes being equal. A derived
 * class must have built its port page before Go, which uses rgPorts and bAjouter.
 */
#include "builders/forms/builder_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/forms/module_dialogs.h"
#include "platform/codec.h"
#include "platform/file_io.h"

namespace {

// The page marks: 0 unused (grey), 1 used (green), 2 crystal or controller changed (orange).
QIcon markIcon(int mark) {
  QPixmap p(14, 14);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // A mark other than 1 or 2 falls through to grey.
  const QColor colour = mark == 1 ? QColor(0, 160, 0) : mark == 2 ? QColor(230, 130, 0) : QColor(170, 170, 170);
  g.setBrush(colour);
  g.setPen(colour.darker(150));
  g.drawEllipse(1, 1, 12, 12);
  return QIcon(p);
}

// The entry pictures: an interrupt routine (a start module), a sequence (a preparation
// module), the program skeleton (a page).
QIcon entryIcon(int kind) {
  QPixmap p(28, 18);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1));
  if (kind == kEntryInterrupt) {
    g.setBrush(QColor(255, 200, 200));
    g.drawRoundedRect(1, 2, 26, 14, 7, 7);
    g.drawText(QRect(1, 2, 26, 14), Qt::AlignCenter, QStringLiteral("IT"));
  } else if (kind == kEntrySequence) {
    g.setBrush(QColor(200, 220, 255));
    const QPointF hexagon[] = {{1, 9}, {6, 2}, {22, 2}, {27, 9}, {22, 16}, {6, 16}};
    g.drawPolygon(hexagon, 6);
  } else {
    g.setBrush(QColor(255, 250, 200));
    g.drawRect(6, 1, 16, 16);
    // Gives four text lines, at y = 5, 8, 11 and 14, inside the page drawn from 1 to 17.
    for (int y = 5; y < 16; y += 3) g.drawLine(9, y, 19, y);
  }
  return QIcon(p);
}

}  // namespace

TBuilderFrame::TBuilderFrame(int kind, const std::vector<std::string>& captions, QWidget* parent)
    : QDialog(parent), kind_(kind) {
  // No toolchain or opening mode is known yet; Go calls Init again with both, reading the captions
  // back from builder_.
  builder_.Init(kind, captions, nullptr, false, false);
  auto* outer = new QHBoxLayout(this);
  auto* orga = new QWidget(this);
  orga->setObjectName(QStringLiteral("OrgaPanel"));
  orga->setFixedWidth(190);
  auto* orgaLayout = new QVBoxLayout(orga);
  orgaLayout->setContentsMargins(0, 0, 0, 0);
  orgaLayout->addWidget(new QLabel(toQ("Modules à placer :"), orga));
  SPListBox = new QListWidget(orga);
  SPListBox->setObjectName(QStringLiteral("SPListBox"));
  // Without tracking, Qt reports pointer moves only while a button is held, and the preview in
  // eventFilter would not follow the pointer.
  SPListBox->setMouseTracking(true);
  SPListBox->setIconSize(QSize(28, 18));
  SPListBox->setWordWrap(true);
  // Mouse events arrive at the viewport and key events at the list itself, hence the same filter
  // on both.
  SPListBox->viewport()->installEventFilter(this);
  SPListBox->installEventFilter(this);
  orgaLayout->addWidget(SPListBox, 1);
  outer->addWidget(orga);

  auto* right = new QVBoxLayout;
  _Classeur = new QTabWidget(this);
  _Classeur->setObjectName(QStringLiteral("_Classeur"));
  right->addWidget(_Classeur, 3);
  auto* options = new QHBoxLayout;
  cbNoComments = new QCheckBox(toQ("Pas de commentaire dans le texte"), this);
  cbUneSeq = new QCheckBox(toQ("Une séquence d'initialisation par page"), this);
  bOssat = new QPushButton(toQ("Créer une\nossature simple"), this);
  bCopy = new QPushButton(toQ("Copier"), this);
  bSave = new QPushButton(toQ("Enregistrer..."), this);
  bFermer = new QPushButton(toQ("Fermer"), this);
  options->addWidget(cbNoComments);
  options->addWidget(cbUneSeq);
  options->addStretch(1);
  options->addWidget(bOssat);
  options->addWidget(bCopy);
  options->addWidget(bSave);
  options->addWidget(bFermer);
  right->addLayout(options);
  errorLabel = new QLabel(this);
  errorLabel->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
  errorLabel->setWordWrap(true);
  errorLabel->hide();
  right->addWidget(errorLabel);
  edCodeInit = new QsciScintilla(this);
  edCodeInit->setObjectName(QStringLiteral("edCodeInit"));
  edCodeInit->setReadOnly(true);
  edCodeInit->setEolMode(QsciScintilla::EolWindows);
  edCodeInit->setMinimumHeight(170);
  right->addWidget(edCodeInit, 2);
  outer->addLayout(right, 1);

  ExpTimer = new QTimer(this);
  ExpTimer->setInterval(1000);
  connect(ExpTimer, &QTimer::timeout, this, &TBuilderFrame::ExpTimerTimer);
  connect(cbNoComments, &QCheckBox::toggled, this, [this] {
    // The preview still holds code made under the old option, so it goes before the entries are
    // rebuilt.
    edCodeInit->clear();
    Actualiser();
  });
  connect(cbUneSeq, &QCheckBox::toggled, this, [this] {
    edCodeInit->clear();
    Actualiser();
  });
  connect(bCopy, &QPushButton::clicked, this, &TBuilderFrame::bCopyClick);
  connect(bSave, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(this, toQ("Enregistrer le code"), QString(),
                                                      toQ("Texte C (*.c *.h *.txt);;Tous les fichiers (*)"));
    // An empty name means that the dialog was cancelled, which is not reported as a failure.
    if (!file.isEmpty() && !SaveToFile(file.toStdString()))
      ShowMsg("Impossible d'écrire le fichier\r" + fromQ(file), 3);
  });
  connect(bOssat, &QPushButton::clicked, this, &TBuilderFrame::bOssatClick);
  connect(bFermer, &QPushButton::clicked, this, &QDialog::close);
  // Clearing the list signals row -1. It must not reach ShowItem, which takes a negative index as
  // a request for the last entry.
  connect(SPListBox, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowItem(row);
  });
  // Adding the first tab already emits currentChanged, so frequencyCaption can run while the
  // derived constructor is still adding pages. The controls it reads must belong to the page built
  // first.
  connect(_Classeur, &QTabWidget::currentChanged, this, [this] { setWindowTitle(toQ(frequencyCaption())); });
}

TBuilderFrame::~TBuilderFrame() = default;

QComboBox* TBuilderFrame::combo(const std::vector<std::string>& items, QWidget* parent, bool editable) {
  auto* c = new QComboBox(parent);
  for (const std::string& i : items) c->addItem(toQ(i));
  c->setEditable(editable);
  return c;
}

QLineEdit* TBuilderFrame::shownEdit(QWidget* parent, int width) {
  QLineEdit* e = edit("", parent, width);
  e->setReadOnly(true);
  return e;
}

QLineEdit* TBuilderFrame::edit(const char* text, QWidget* parent, int width) {
  auto* e = new QLineEdit(toQ(text), parent);
  e->setMaximumWidth(width);
  return e;
}

QCheckBox* TBuilderFrame::check(const char* text, QWidget* parent) { return new QCheckBox(toQ(text), parent); }

QLabel* TBuilderFrame::label(const char* text, QWidget* parent) { return new QLabel(toQ(text), parent); }

// The new sheet replaces the former one entirely, so a null colour also removes the red frame left
// by an earlier call.
void TBuilderFrame::paint(QWidget* w, const char* colour) {
  QString sheet = colour ? QStringLiteral("color: %1;").arg(QLatin1String(colour)) : QString();
  // An empty field has no text to show its colour: a wrong one is framed in red as well.
  if (colour && QLatin1String(colour) == QLatin1String(kRed) && qobject_cast<QLineEdit*>(w))
    sheet += QStringLiteral(" border: 2px solid %1;").arg(QLatin1String(kRed));
  w->setStyleSheet(sheet);
}

void TBuilderFrame::paintGroup(QGroupBox* g, const char* colour) {
  g->setStyleSheet(QStringLiteral("QGroupBox { color: %1 }").arg(QLatin1String(colour)));
}

// Creates the port controls and stores them in the members, and fills values with one new field
// per element; the span must therefore refer to storage that outlives the page's use, such as an
// array member of the derived form. The page has no parent until the caller adds it to the tabs.
QWidget* TBuilderFrame::portPage(std::span<QLineEdit*> values) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  rgPorts = new QComboBox(page);
  rgPorts->setObjectName(QStringLiteral("rgPorts"));
  grid->addWidget(new QLabel(toQ("Port à configurer :"), page), 0, 0);
  grid->addWidget(rgPorts, 0, 1, 1, 3);
  auto* pins = new QGridLayout;
  pins->addWidget(new QLabel(toQ("Broche"), page), 0, 0);
  pins->addWidget(new QLabel(toQ("Direction"), page), 1, 0);
  pins->addWidget(new QLabel(toQ("Rappel"), page), 2, 0);
  for (int i = 0; i < 8; ++i) {
    // Pin 7 is at the left, as in a binary constant, while Fleches and PullUps stay indexed by pin
    // number: column 1 is pin 7, column 8 is pin 0.
    const int pin = 7 - i;
    pins->addWidget(new QLabel(QString::number(pin), page), 0, i + 1, Qt::AlignCenter);
    auto* arrow = new QToolButton(page);
    arrow->setCheckable(true);
    arrow->setText(toQ("\xAB E"));
    arrow->setToolTip(toQ("Cliquer pour entrer ou sortir"));
    arrow->setMinimumWidth(42);
    connect(arrow, &QToolButton::toggled, this, [this, arrow, pin](bool out) {
      arrow->setText(toQ(out ? "S \xBB" : "\xAB E"));
      // cbBroche signals nothing when it already stands on this pin, so the pin is recorded and
      // the line rebuilt here too, not just in that list's own handler.
      lastPin_ = pin;
      cbBroche->setCurrentIndex(pin);
      FlechesClick();
    });
    Fleches[static_cast<size_t>(pin)] = arrow;
    pins->addWidget(arrow, 1, i + 1);
    auto* pull = new QToolButton(page);
    pull->setCheckable(true);
    pull->setText(toQ("R"));
    pull->setToolTip(toQ("Résistance de rappel (rouge : connectée)"));
    // A pull-up does not enter the direction line in edBroches, so no line is rebuilt; the button
    // is read when the user presses bAjouter.
    connect(pull, &QToolButton::toggled, this, [this, pull](bool on) {
      pull->setStyleSheet(on ? QStringLiteral("color: white; background: #c00000") : QString());
      bAjouter->setEnabled(true);
    });
    PullUps[static_cast<size_t>(pin)] = pull;
    pins->addWidget(pull, 2, i + 1);
  }
  grid->addLayout(pins, 1, 0, 1, 4);
  cbUneBroche = new QCheckBox(toQ("Une seule broche :"), page);
  cbBroche = new QComboBox(page);
  for (int i = 0; i < 8; ++i) cbBroche->addItem(QString::number(i));
  cbAccesDirect = new QCheckBox(toQ("Accès direct au bit"), page);
  cbAccesDirect->setEnabled(false);
  cbPullUp = new QCheckBox(toQ("Résistances de rappel"), page);
  grid->addWidget(cbUneBroche, 2, 0);
  grid->addWidget(cbBroche, 2, 1);
  grid->addWidget(cbAccesDirect, 2, 2);
  grid->addWidget(cbPullUp, 2, 3);
  edBroches = new QLineEdit(page);
  bFormat = new QToolButton(page);
  bFormat->setText(QStringLiteral("B"));
  bFormat->setToolTip(toQ("Format : Binaire, Hexadécimal, Décimal"));
  bAjouter = new QPushButton(toQ("Ajouter"), page);
  bAjouter->setEnabled(false);
  bEffacer = new QPushButton(toQ("Effacer"), page);
  grid->addWidget(edBroches, 3, 0, 1, 2);
  grid->addWidget(bFormat, 3, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bAjouter);
  buttons->addWidget(bEffacer);
  grid->addLayout(buttons, 3, 3);
  ddrMemo = new QPlainTextEdit(page);
  ddrMemo->setObjectName(QStringLiteral("ddrMemo"));
  grid->addWidget(ddrMemo, 4, 0, 1, 4);
  connect(rgPorts, &QComboBox::currentIndexChanged, this, [this] { FlechesClick(); });
  connect(cbUneBroche, &QCheckBox::toggled, this, [this](bool on) {
    // Direct access needs both a single chosen pin and a toolchain whose AccesBits entry is a dot.
    // Disabling the box leaves its check mark in place, which is why FlechesClick tests both
    // states.
    const bool direct = FiliereIni && FiliereIni->readString("Ports", "AccesBits", "") == ".";
    cbAccesDirect->setEnabled(on && direct);
    FlechesClick();
  });
  connect(cbBroche, &QComboBox::currentIndexChanged, this, [this](int pin) {
    lastPin_ = pin;
    if (cbUneBroche->isChecked()) FlechesClick();
  });
  connect(cbAccesDirect, &QCheckBox::toggled, this, [this] { FlechesClick(); });
  // Pull-ups can be added without a direction line, but not without a port, since bAjouterClick
  // takes the name from rgPorts.
  connect(cbPullUp, &QCheckBox::toggled, this, [this] { bAjouter->setEnabled(rgPorts->currentIndex() >= 0); });
  connect(bFormat, &QToolButton::clicked, this, &TBuilderFrame::bFormatClick);
  connect(bAjouter, &QPushButton::clicked, this, &TBuilderFrame::bAjouterClick);
  connect(bEffacer, &QPushButton::clicked, this, &TBuilderFrame::bEffacerClick);
  // Text typed by hand in the memo counts as a choice, like the lines that bAjouterClick appends.
  connect(ddrMemo, &QPlainTextEdit::textChanged, this, &TBuilderFrame::Actualiser);
  auto* valueGroup = new QGroupBox(toQ("Valeurs à écrire dans les ports"), page);
  auto* vl = new QHBoxLayout(valueGroup);
  for (size_t i = 0; i < values.size(); ++i) {
    // The label follows the position in the span: element 0 is PORTA, element 2 is PORTC.
    vl->addWidget(new QLabel(toQ(std::string("PORT") + static_cast<char>('A' + i)), valueGroup));
    values[i] = edit("", valueGroup, 60);
    values[i]->setToolTip(toQ("Valeur de 0 à 255 (décimal, 0x.. hexadécimal, %.. binaire)"));
    vl->addWidget(values[i]);
    watch(values[i]);
  }
  grid->addWidget(valueGroup, 5, 0, 1, 4);
  return page;
}

// Other control types are ignored without a message; a QSpinBox, for instance, has to be connected
// by the page that creates it.
void TBuilderFrame::watch(QObject* control) {
  if (auto* c = qobject_cast<QCheckBox*>(control))
    connect(c, &QCheckBox::toggled, this, &TBuilderFrame::Actualiser);
  else if (auto* b = qobject_cast<QComboBox*>(control)) {
    connect(b, &QComboBox::currentIndexChanged, this, &TBuilderFrame::Actualiser);
    // Typing does not move the index, so an editable list needs the second signal. isEditable is
    // read at this moment, so the list must be made editable before it is watched.
    if (b->isEditable()) connect(b, &QComboBox::editTextChanged, this, &TBuilderFrame::Actualiser);
  } else if (auto* e = qobject_cast<QLineEdit*>(control))
    connect(e, &QLineEdit::textChanged, this, &TBuilderFrame::Actualiser);
}

// Prepares the window for one of its three modes, then shows it. Both pointers are kept, not
// copied, so the caller's text and the host must stay alive while the window can still place an
// entry, which in modeless mode is after this call has returned.
void TBuilderFrame::Go(std::string* callerText, const TBuilderHost* host, bool modeless, bool resume) {
  callerText_ = callerText;
  host_ = host;
  standAlone_ = !callerText && !host;
  // A fresh opening offers all entries again. A resumed one keeps Placed, so that DropPlaced in
  // construitCode leaves out those already used.
  if (!resume || !host) builder_.Placed.clear();
  builder_.Init(kind_, builder_.Captions, FiliereIni.get(), standAlone_, callerText != nullptr);
  builder_.VectorsOnPage = host && host->vectorsOnPage ? host->vectorsOnPage() : std::vector<std::string>{};
  SPListBox->clear();
  // The introduction is plain text; ShowItem installs the C lexer when the first entry is shown.
  edCodeInit->setLexer(nullptr);
  edCodeInit->setText(toQ(builder_.IntroText(host_ && host_->hasInsertPoint && host_->hasInsertPoint())));
  // The port list from the toolchain.
  {
    // Refilling would otherwise select the first port and run FlechesClick. With index -1 no port
    // is chosen until the user picks one.
    const QSignalBlocker block(rgPorts);
    rgPorts->clear();
    for (const std::string& item : TBuilder::PortItems(FiliereIni.get())) rgPorts->addItem(toQ(item));
    rgPorts->setCurrentIndex(-1);
  }
  bAjouter->setEnabled(false);
  cbNoComments->setChecked(false);
  bCopy->setVisible(standAlone_);
  bCopy->setEnabled(false);
  bSave->setVisible(standAlone_);
  bSave->setEnabled(false);
  bOssat->setVisible(standAlone_);
  // Reopened after a drop, the builder goes on with the choices the entries came from.
  if (!resume || !host) opening();
  // Comes after opening, which may set the controls that the computation reads.
  recompute();
  // The direct tick fills the list before the window appears, instead of a second later.
  regenerate_ = true;
  ExpTimerTimer();
  resize(960, 700);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    if (standAlone_ || !parentWidget()) {
      move(area.center() - rect().center());
    } else {
      QWidget* main = parentWidget()->window();
      // Aligned with the right edge of the main window less 8 pixels, but not beyond the screen's
      // left or top edge: a main window at x = 100 and 1400 wide puts a 960-wide builder at 100 +
      // 1400 - 960 - 8 = 532.
      move(std::max(area.left(), main->x() + main->width() - width() - 8), std::max(area.top(), main->y()));
    }
  }
  setWindowTitle(toQ(frequencyCaption()));
  ExpTimer->start();
  // A window already on screen is just raised. In these cases Go returns at once, whereas exec
  // blocks until the window closes.
  if (modeless || isVisible()) {
    show();
    raise();
    return;
  }
  exec();
}

// Values are recomputed immediately, code later: several changes between two ticks cost one
// regeneration. The list is emptied meanwhile so that no outdated entry can be picked from it.
void TBuilderFrame::Actualiser() {
  recompute();
  SPListBox->clear();
  regenerate_ = true;
}

// Runs at every tick ahead of the generation, so builder_.Marks agrees with the tabs when the code
// is made.
void TBuilderFrame::updateMarks() {
  const auto marks = pageMarks();
  for (int p = 0; p < kBuilderPages && p < _Classeur->count(); ++p) {
    builder_.Marks[static_cast<size_t>(p)] = marks[static_cast<size_t>(p)];
    _Classeur->setTabIcon(p, markIcon(marks[static_cast<size_t>(p)]));
  }
}

void TBuilderFrame::ExpTimerTimer() {
  updateMarks();
  if (!regenerate_) return;
  // Lowered before the work, so that a change signalled during generation raises it again for the
  // next tick.
  regenerate_ = false;
  if (choicesValid()) {
    construitCode(false);
  } else {
    // With invalid choices nothing may be offered for placing, so the entries go along with the
    // rows; of the page buffers, just the current page's is emptied.
    SPListBox->clear();
    builder_.Entries.clear();
    const int page = _Classeur->currentIndex();
    if (page >= 0 && page < kBuilderPages) builder_.Buffers[static_cast<size_t>(page)].clear();
  }
}

void TBuilderFrame::construitCode(bool skeletonSender) {
  // generate works on builder_, so both options have to be copied there first. Placed entries are
  // dropped next and the list is filled last, from what remains.
  builder_.NoComments = cbNoComments->isChecked();
  builder_.OneSeqPerPage = cbUneSeq->isChecked();
  generate(skeletonSender);
  if (!standAlone_) builder_.DropPlaced();
  refillList();
}

void TBuilderFrame::refillList() {
  // Keeps the row changes of the refill from calling ShowItem, so the preview stays as it is.
  const QSignalBlocker block(SPListBox);
  SPListBox->clear();
  for (const TBuilderEntry& e : builder_.Entries) {
    std::string shown = e.text;
    // An interrupt shows the first word of its text after the verb. Without a space, find returns
    // npos and substr keeps the whole text.
    if (e.kind == kEntryInterrupt) shown = "Traiter " + shown.substr(0, shown.find(' '));
    auto* item = new QListWidgetItem(entryIcon(e.kind), toQ(shown), SPListBox);
    item->setData(Qt::UserRole, e.kind);
    item->setToolTip(toQ(ToCrLf(e.text)));
  }
}

void TBuilderFrame::ShowItem(int index) {
  // Any negative index stands for the last entry. With no entries this gives -1 again, and the
  // next test returns.
  if (index < 0) index = static_cast<int>(builder_.Entries.size()) - 1;
  if (index < 0 || index >= static_cast<int>(builder_.Entries.size())) return;
  if (SPListBox->currentRow() != index) {
    // Moving the row would otherwise call this method a second time through currentRowChanged.
    const QSignalBlocker block(SPListBox);
    SPListBox->setCurrentRow(index);
  }
  if (!edCodeInit->lexer() && ModuleDialogServices().chooseLexer) ModuleDialogServices().chooseLexer(edCodeInit, 'c');
  edCodeInit->setText(toQ(ToCrLf(builder_.ItemText(index, false))));
  if (standAlone_) {
    bCopy->setEnabled(true);
    bSave->setEnabled(true);
  }
}

// Asks the builder what placing this entry means, then carries the action out: a message, a
// replacement of the caller's text, or a module handed to the host. Stand-alone mode has no place
// to put an entry and leaves at once.
void TBuilderFrame::PlaceItem(int index, bool leftButton) {
  if (standAlone_ || builder_.Entries.empty()) return;
  const bool insertPoint = host_ && host_->hasInsertPoint && host_->hasInsertPoint();
  const TBuilderPlacement p = builder_.PlaceItem(index, leftButton, insertPoint);
  // Refilled before the action, since the window may close in what follows and the rows must match
  // builder_.Entries whatever the placement did to them.
  refillList();
  switch (p.action) {
    case TBuilderPlacement::None:
      if (callerText_) ShowMsg("Une routine d'interruption ne peut pas être placée dans le texte d'un module", 2);
      break;
    case TBuilderPlacement::CallerText:
      *callerText_ = p.text;
      close();
      break;
    case TBuilderPlacement::StartModule:
    case TBuilderPlacement::SequenceModule:
      // A module dropped by hand needs the page: the builder steps aside until the drop.
      // So does the builder whose last entry this was: nothing is left to place.
      if ((p.action == TBuilderPlacement::SequenceModule && !p.automatic) || p.last) close();
      // A true result means that the module still follows the pointer, so a builder left open by
      // the test above now steps aside; isVisible avoids a second close.
      if (host_ && host_->place && host_->place(p, kind_) && isVisible()) close();
      break;
  }
}

void TBuilderFrame::bCopyClick() {
  const std::string text = fromQ(edCodeInit->text());
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(toQ(text));
  edCodeInit->selectAll(false);
  // Stays disabled until another entry is shown, which tells the user that the copy is done.
  bCopy->setEnabled(false);
}

bool TBuilderFrame::SaveToFile(const std::string& realPath) {
  // Saves the text of the preview, not the whole entry list. fromQ yields the program's cp1252
  // form, converted here to UTF-8 for the file.
  return writeFileAtomic(realPath, cp1252ToUtf8(fromQ(edCodeInit->text())));
}

void TBuilderFrame::bOssatClick() {
  SPListBox->clear();
  edCodeInit->clear();
  // Goes straight to the generation with the skeleton flag, without waiting for a tick or asking
  // choicesValid; ShowItem(-1) then displays the last entry produced.
  construitCode(true);
  ShowItem(-1);
  bCopy->setEnabled(true);
  bSave->setEnabled(true);
}

// Builds the direction line for edBroches from the arrows, the chosen port, the format and the
// single-pin options. Nothing reaches the memo until bAjouterClick.
void TBuilderFrame::FlechesClick() {
  if (rgPorts->currentIndex() < 0) {
    // These three controls may change before a port is chosen, so they leave quietly; an arrow
    // click gets the message.
    if (sender() == rgPorts || sender() == cbUneBroche || sender() == cbAccesDirect) return;
    ShowMsg("Veuillez choisir un port SVP", 2);
    return;
  }
  // Bit n stands for pin n: pins 7 and 0 as outputs give 0x81. directionValue turns this into the
  // register's own convention; where 1 means input, it becomes 0x7E.
  uint8_t outputs = 0;
  for (int pin = 0; pin < 8; ++pin)
    if (Fleches[static_cast<size_t>(pin)]->isChecked()) outputs |= static_cast<uint8_t>(1 << pin);
  const std::string item = fromQ(rgPorts->currentText());
  // In a name such as PORTB the letter is the fifth character; a shorter item falls back to A.
  const char letter = item.size() > 4 ? item[4] : 'A';
  const std::string reg = directionRegister(letter);
  const uint8_t w = directionValue(outputs);
  const char format = bFormat->text().toStdString()[0];
  std::string text;
  if (cbUneBroche->isChecked()) {
    // One pin must leave the other seven untouched: for pin 2, a 1 is written with |= and the mask
    // 0x04, a 0 with &= and the mask 0xFB.
    const int p = lastPin_;
    const bool bit = (w >> p) & 1;
    // A disabled box may still be checked, so both states count. The register text is trimmed
    // because a trailing space would separate the name from its bit suffix.
    if (cbAccesDirect->isEnabled() && cbAccesDirect->isChecked())
      text = TrimEnd(reg) + "." + std::to_string(p) + " = " + (bit ? "1" : "0") + ";";
    else if (bit)
      text = reg + " |= " + TBuilder::DdrStr(format, static_cast<uint8_t>(1 << p));
    else
      text = reg + " &= " + TBuilder::DdrStr(format, static_cast<uint8_t>(~(1 << p)));
  } else {
    text = reg + " = " + TBuilder::DdrStr(format, w);
  }
  edBroches->setText(toQ(text));
  bAjouter->setEnabled(true);
}

void TBuilderFrame::bFormatClick() {
  const QString next = bFormat->text() == QStringLiteral("B")   ? QStringLiteral("H")
                       : bFormat->text() == QStringLiteral("H") ? QStringLiteral("D")
                                                                : QStringLiteral("B");
  bFormat->setText(next);
  // Rewrites a line that exists; without a port, FlechesClick would answer a mere change of format
  // with its message.
  if (rgPorts->currentIndex() >= 0 && !edBroches->text().isEmpty()) FlechesClick();
}

void TBuilderFrame::bAjouterClick() {
  const std::string item = fromQ(rgPorts->currentText());
  std::string port = item.substr(0, item.find(' '));
  for (char& c : port) c = UpperChar(c);
  // Taken from the field rather than rebuilt, so a correction typed there is kept.
  const std::string line = fromQ(edBroches->text());
  if (!line.empty())
    ddrMemo->appendPlainText(toQ(line + builder_.Cts("  // Direction de données pour " + port)));
  if (cbPullUp->isChecked()) {
    const std::string pull = pullUpLine(port);
    if (!pull.empty()) ddrMemo->appendPlainText(toQ(pull));
  }
  // Prevents the same line from being added twice; a new change to the port, the arrows or the
  // pull-ups enables it again.
  bAjouter->setEnabled(false);
  Actualiser();
}

std::string TBuilderFrame::pullUpLine(const std::string& port) const {
  uint8_t mask = 0;
  // An output pin is left out even when its pull-up button is checked: buttons 0, 1 and 7 with pin
  // 7 as an output give the mask 0x03. An empty mask produces no line.
  for (int pin = 0; pin < 8; ++pin)
    if (PullUps[static_cast<size_t>(pin)]->isChecked() && !Fleches[static_cast<size_t>(pin)]->isChecked())
      mask |= static_cast<uint8_t>(1 << pin);
  if (port.empty() || !mask) return {};
  return port + " = 0b" + BinText(mask) + ";" + builder_.Cts("  // Résistances de rappel");
}

void TBuilderFrame::bEffacerClick() {
  ddrMemo->clear();
  Actualiser();
}

void TBuilderFrame::setErrors(const std::vector<std::string>& errors) {
  std::string text;
  for (const std::string& e : errors) text += (text.empty() ? "" : "\n") + e;
  errorLabel->setText(toQ(text));
  errorLabel->setVisible(!errors.empty());
}

void TBuilderFrame::closeEvent(QCloseEvent* event) {
  // A closed window would otherwise go on regenerating at each tick; Go starts the timer again.
  ExpTimer->stop();
  QDialog::closeEvent(event);
}

// Supplies the list's behaviour: hovering previews an entry, a left or right click places it,
// Enter places the current one.
bool TBuilderFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SPListBox->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      const auto* m = static_cast<QMouseEvent*>(event);
      const int row = SPListBox->row(SPListBox->itemAt(m->position().toPoint()));
      // Outside the items the row is -1 and the last preview stays.
      if (row >= 0) ShowItem(row);
    } else if (event->type() == QEvent::MouseButtonPress) {
      const auto* m = static_cast<QMouseEvent*>(event);
      const int row = SPListBox->row(SPListBox->itemAt(m->position().toPoint()));
      if (row >= 0) {
        ShowItem(row);
        if (m->button() == Qt::LeftButton || m->button() == Qt::RightButton)
          PlaceItem(row, m->button() == Qt::LeftButton);
      }
      // The press is consumed, even outside the items: PlaceItem may have rebuilt the list or
      // closed the window, and the list's own handling must not follow.
      return true;
    }
  } else if (watched == SPListBox && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && SPListBox->currentRow() >= 0) {
      PlaceItem(SPListBox->currentRow(), true);
      // Consumed because QDialog would otherwise use Enter to press its default button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
