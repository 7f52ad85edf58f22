/*
 * Runs a modal dialog that fills in one flowchart module just dropped in a box, the drop's letter
 * choosing the use: 'i' sets pin directions, 'e' and 's' read or write a port, 'd' and 'f' begin
 * or end a loop. Go takes the pending module and its note from the box, shows the matching group
 * and blocks until the dialog closes. The controls build a statement, Ajoute appends it to module
 * and note, and finish decides which of the two stay. The figures belong to the box, so alive is
 * asked before they are touched.
 */
#include "builders/forms/port_loop_form.h"

#include "builders/forms/port_panels.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "codegen/route_form.h"
#include "builders/port_loop_code.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/numbers.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/placement.h"
#include "flowchart/start_declarations.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"
#include "platform/codec.h"
#include "platform/ini_file.h"

namespace {

// Gives the buttons ids 0, 1, 2 and so on in the order of items. Callers compare or cast
// checkedId() to enum values, so the captions must stay in the order of those enums. With nothing
// checked, checkedId() is -1.
QButtonGroup* radioGroup(QWidget* parent, QLayout* into, const char* title, std::initializer_list<const char*> items) {
  auto* box = new QGroupBox(toQ(title), parent);
  auto* layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  int id = 0;
  for (const char* item : items) {
    auto* b = new QRadioButton(toQ(item), box);
    layout->addWidget(b);
    group->addButton(b, id++);
  }
  into->addWidget(box);
  return group;
}

// The title memo shows LF line ends; titles keep CR LF.
QString toMemo(const std::string& text) { return toQ(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
// Turns the memo's "a\nb" back into "a\r\nb", the form in which titles are stored. No line end is
// added after the last line.
std::string fromMemo(const QPlainTextEdit& memo) {
  return fromQ(memo.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// Word n (from 1) of text.
std::string wordOf(const std::string& text, int n) { return NthWord(static_cast<uint16_t>(n), text, 2); }

// A pin count from 1 to 8 read from text; 8 otherwise.
int pinCount(const std::string& text) {
  const int32_t n = TextToInt(text, false);
  return n >= 1 && n <= 8 ? n : 8;
}

}  // namespace

// Builds the controls for every use of the dialog once; Go later shows the group that fits the
// dropped module and hides the others.
TSpecialForm::TSpecialForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SpecialForm"));
  auto* main = new QVBoxLayout(this);

  gbBroches = new QGroupBox(toQ("Configuration des broches"), this);
  auto* config = new QVBoxLayout(gbBroches);
  rgPorts = new QComboBox(gbBroches);
  rgPorts->setObjectName(QStringLiteral("rgPorts"));
  config->addWidget(rgPorts);
  auto* arrows = new QHBoxLayout;
  PortsPanel1 = new TPortsPanel(gbBroches);
  PortsPanel1->Sensib = false;
  FlechesPanel1 = new TFlechesPanel(gbBroches);
  FlechesPanel1->AutoriseSens = true;
  FlechesPanel1->setToolTip(toQ("Cliquer sur une flèche pour changer le sens de la broche"));
  arrows->addWidget(PortsPanel1, 0, Qt::AlignTop);
  arrows->addWidget(FlechesPanel1, 0, Qt::AlignTop);
  arrows->addStretch(1);
  config->addLayout(arrows);
  connect(FlechesPanel1, &TFlechesPanel::clicked, this, [this]() { FlechesClick(); });
  // Directions are set on the arrows, so a click on this port drawing just tells the user where to
  // click.
  connect(PortsPanel1, &TPortsPanel::clicked, this, []() {
    ShowMsg("Cliquer sur les flèches pour définir\rune configuration de broches.", 0);
  });
  cbUneBroche = new QCheckBox(toQ("Une seule broche"), gbBroches);
  config->addWidget(cbUneBroche);
  edBroches = new QLineEdit(gbBroches);
  edBroches->setObjectName(QStringLiteral("edBroches"));
  config->addWidget(edBroches);
  bImplanter = new QPushButton(toQ("Ajouter"), gbBroches);
  config->addWidget(bImplanter);
  main->addWidget(gbBroches);
  // activated is emitted for a choice by the user, not for setCurrentIndex, which is why Go calls
  // rgPortsClick itself after selecting the first port.
  connect(rgPorts, &QComboBox::activated, this, [this]() { rgPortsClick(); });
  connect(cbUneBroche, &QCheckBox::toggled, this, [this]() {
    // Without this test, ticking the box before a port is chosen would bring up FlechesClick's
    // request to choose one.
    if (rgPorts->currentIndex() >= 0) FlechesClick();
  });
  connect(edBroches, &QLineEdit::textChanged, this, [this]() { refresh(); });
  connect(bImplanter, &QPushButton::clicked, this, [this]() {
    Ajoute(fromQ(edBroches->text()));
    bOk->setEnabled(true);
    bClose->setEnabled(true);
  });

  gbAcces = new QGroupBox(this);
  auto* access = new QVBoxLayout(gbAcces);
  cbPorts = new QComboBox(gbAcces);
  cbPorts->setObjectName(QStringLiteral("cbPorts"));
  access->addWidget(cbPorts);
  PortsPanel2 = new TPortsPanel(gbAcces);
  PortsPanel2->setToolTip(toQ("Cliquer sur les broches à marquer (rouge)"));
  access->addWidget(PortsPanel2);
  connect(PortsPanel2, &TPortsPanel::clicked, this, [this]() { refresh(); });
  rgQuoi = radioGroup(gbAcces, access, " Entrer ",
                      {"Port complet", "Port masqué par ET", "Port masqué par OU", "Un seul bit"});
  masqueLab = new QLabel(gbAcces);
  access->addWidget(masqueLab);
  auto* value = new QHBoxLayout;
  cbVarConst = new QComboBox(gbAcces);
  cbVarConst->setObjectName(QStringLiteral("cbVarConst"));
  cbVarConst->setEditable(true);
  value->addWidget(cbVarConst, 1);
  bValue = new QPushButton(gbAcces);
  value->addWidget(bValue);
  access->addLayout(value);
  cbActMan = new QCheckBox(toQ("Action manuelle"), gbAcces);
  access->addWidget(cbActMan);
  mmTitre = new QPlainTextEdit(gbAcces);
  mmTitre->setObjectName(QStringLiteral("mmTitre"));
  mmTitre->setMaximumHeight(60);
  access->addWidget(mmTitre);
  bAjouter2 = new QPushButton(toQ("Ajouter"), gbAcces);
  bAjouter2->setObjectName(QStringLiteral("bAjouter2"));
  access->addWidget(bAjouter2);
  main->addWidget(gbAcces);
  connect(cbPorts, &QComboBox::activated, this, [this]() { cbPortsClick(); });
  connect(rgQuoi, &QButtonGroup::idClicked, this, [this]() { refresh(); });
  connect(cbVarConst, &QComboBox::editTextChanged, this, [this]() { refresh(); });
  // Copies the hexadecimal mask on the button into the value field, for example "  0x05" as
  // "0x05". Trimming matters because refresh refuses a value that contains a blank. A read needs a
  // variable to receive the port, so a constant is turned down there.
  connect(bValue, &QPushButton::clicked, this, [this]() {
    if (letter_ == 'e') {
      ShowMsg("Impossible d'affecter une constante..", 0);
      return;
    }
    cbVarConst->setEditText(bValue->text().trimmed());
  });
  // Takes effect on the module at once, without waiting for a statement to be added.
  connect(cbActMan, &QCheckBox::toggled, this, [this](bool manual) {
    if (alive(module_)) module_->Look = manual ? flManual : flInputOutput;
    if (repaint_) repaint_();
  });
  connect(bAjouter2, &QPushButton::clicked, this, [this]() { bAjouter2Click(); });

  gbIter = new QGroupBox(toQ("Itération"), this);
  auto* iter = new QVBoxLayout(gbIter);
  rgIt = radioGroup(gbIter, iter, "Forme",
                    {"0..N ( Décision au début )", "1..N ( Décision à la fin )", "Avec variable de contrôle"});
  rgCond = radioGroup(gbIter, iter, "Condition",
                      {"Rester dans la boucle si", "Sortir de la boucle si", "Rester toujours  (bouclage infini)"});
  edCond = new QLineEdit(gbIter);
  edCond->setObjectName(QStringLiteral("edCond"));
  iter->addWidget(edCond);
  cbFinAuto = new QCheckBox(toQ("Placer automatiquement la fin de boucle"), gbIter);
  iter->addWidget(cbFinAuto);
  cbLier = new QCheckBox(toQ("Lier le début et la fin"), gbIter);
  iter->addWidget(cbLier);
  bImpIt = new QPushButton(toQ("Ajouter"), gbIter);
  bImpIt->setObjectName(QStringLiteral("bImpIt"));
  iter->addWidget(bImpIt);
  main->addWidget(gbIter);
  // A loop run at least once, for ever, until the user says otherwise.
  rgIt->button(itDecisionLast)->setChecked(true);
  // setChecked does not emit idClicked, so these defaults do not run rgCondClick; Go calls it when
  // a loop module is opened.
  rgCond->button(icForever)->setChecked(true);
  connect(rgCond, &QButtonGroup::idClicked, this, [this]() { rgCondClick(); });
  connect(rgIt, &QButtonGroup::idClicked, this, [this]() { rgCondClick(); });
  connect(edCond, &QLineEdit::textChanged, this, [this]() { refresh(); });
  // Linking is offered only while automatic placing is on, since placeLoopEnd is the one place
  // that reads it.
  connect(cbFinAuto, &QCheckBox::toggled, this, [this](bool on) { cbLier->setVisible(on); });
  connect(bImpIt, &QPushButton::clicked, this, [this]() { bImpItClick(); });

  auto* buttons = new QHBoxLayout;
  bEffacer = new QPushButton(toQ("Effacer"), this);
  bOk = new QPushButton(toQ("Valider"), this);
  bOk->setObjectName(QStringLiteral("bOk"));
  bOk->setToolTip(toQ("Valider et supprimer l'annotation"));
  bClose = new QPushButton(toQ("Fermer"), this);
  bClose->setObjectName(QStringLiteral("bClose"));
  bClose->setToolTip(toQ("Valider et garder l'annotation"));
  bAnnule = new QPushButton(toQ("Annuler"), this);
  bAnnule->setObjectName(QStringLiteral("bAnnule"));
  bAnnule->setToolTip(toQ("Supprimer module et annotation"));
  // Push buttons in a QDialog are auto-default, so Enter typed in a field could press one of these
  // and erase the text or close the dialog. Turning that off prevents it.
  for (QPushButton* b : {bEffacer, bOk, bClose, bAnnule}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  main->addLayout(buttons);
  connect(bEffacer, &QPushButton::clicked, this, [this]() { bEffacerClick(); });
  connect(bOk, &QPushButton::clicked, this, [this]() { finish(0); });
  connect(bClose, &QPushButton::clicked, this, [this]() { finish(1); });
  connect(bAnnule, &QPushButton::clicked, this, [this]() { finish(2); });
  Timer1 = new QTimer(this);
  // While the dialog is open, refresh also runs twice a second, in addition to the calls made by
  // the controls' signals.
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this]() { refresh(); });
}

// Searches the box for the pointer instead of reading the figure here, so a figure that has left
// the box gives false. It is also false for null and before Go has set box_.
bool TSpecialForm::alive(const TFigure* m) const { return m && box_ && box_->Pbx().IndexOf(m) >= 0; }

// The box is kept by address and must outlive the dialog. The pending fields are taken over and
// cleared before any check, so one drop is handled once even when it is refused below.
void TSpecialForm::Go(TOBox& box, std::function<void()> repaint) {
  box_ = &box;
  repaint_ = std::move(repaint);
  letter_ = box.PendingDrop;
  module_ = box.PendingModule;
  note_ = box.PendingNote;
  box.PendingDrop = 0;
  box.PendingModule = nullptr;
  box.PendingNote = nullptr;
  // Anything other than the five known letters, or a module no longer in the box, ends here
  // without a dialog, an undo entry or a change to a figure.
  if (!alive(module_) || std::string("defis").find(letter_) == std::string::npos || letter_ == 0) return;
  // The note is optional: without it the statements still go to the module.
  if (!alive(note_)) note_ = nullptr;
  // Must come before bEffacerClick, which already empties the texts. This one snapshot covers
  // everything done in the dialog, and placeLoopEnd relies on it.
  PushUndo(box);
  cbLier->hide();
  cbFinAuto->hide();
  bEffacerClick();
  gbBroches->setVisible(letter_ == 'i');
  gbAcces->setVisible(letter_ == 'e' || letter_ == 's');
  gbIter->setVisible(letter_ == 'd' || letter_ == 'f');
  const IniFile* ini = FiliereIni.get();
  // The ports of the toolchain: "PortB 8 bits" for "B = PORTB 8 bits".
  std::vector<std::string> items;
  portNames_.fill({});
  // Stops at the first letter without an entry, so ports must follow one another from A, up to P.
  // Because none is skipped, a list position is also the index in portNames_: "B = PORTB 8 bits"
  // puts "PORTB" at index 1, beside the second item.
  for (int i = 0; i < 16; ++i) {
    const std::string value = TRouteForm::CleIni(ini, "Ports", std::string(1, static_cast<char>('A' + i)), "");
    if (value.empty()) break;
    portNames_[static_cast<size_t>(i)] = wordOf(value, 1);
    const size_t blank = value.find(' ');
    items.push_back("Port" + std::string(1, static_cast<char>('A' + i)) + " " +
                    (blank == std::string::npos ? std::string() : TrimAll(value.substr(blank + 1))));
  }
  if (letter_ == 'd' || letter_ == 'f') {
    cbFinAuto->setChecked(false);
    // The automatic end belongs to a loop begin alone, and only when LangChar is 'c'.
    cbFinAuto->setVisible(letter_ == 'd' && LangChar == 'c');
    rgCondClick();
    setWindowTitle(toQ(letter_ == 'd' ? "Caractériser le début d'itération" : "Caractériser la fin d'itération"));
  } else if (letter_ == 'e' || letter_ == 's') {
    const bool read = letter_ == 'e';
    cbActMan->setEnabled(read);
    cbPorts->clear();
    for (const std::string& item : items) cbPorts->addItem(toQ(item));
    // No port is chosen at first. The empty text contains no blank, which keeps the Ajouter button
    // disabled in refresh.
    cbPorts->setCurrentIndex(-1);
    cbPorts->setEditText(toQ("Port"));
    PortsPanel2->ClearMarks();
    PortsPanel2->SetNomPort("?");
    PortsPanel2->hide();
    mmTitre->setPlainText(toMemo(module_->Title));
    TDeclLanguage language;
    language.lang = LangChar ? LangChar : 'c';
    cbVarConst->clear();
    const std::string globals = VisibleVariables(box, nullptr, 'G', true, 0, language);
    for (const std::string& name : TextToLines(globals))
      if (!TrimAll(name).empty()) cbVarConst->addItem(toQ(TrimAll(name)));
    // Both prompts contain a blank, and refresh rejects a value with a blank, so the prompt itself
    // can never be added as a variable.
    cbVarConst->setEditText(toQ(read ? "Variable " : "Variable ou constante"));
    // The parent of a radio button is the group box made in radioGroup. It is reached as a plain
    // QWidget, hence the title set by property name.
    rgQuoi->button(0)->parentWidget()->setProperty("title", toQ(read ? " Entrer " : " Sortir "));
    gbAcces->setTitle(toQ(read ? "Entrer  <<" : "Sortir  >>"));
    setWindowTitle(toQ(read ? "Entrer" : "Sortir"));
  } else {
    module_->Look = flPreparation;
    rgPorts->clear();
    for (const std::string& item : items) rgPorts->addItem(toQ(item));
    direction_ = TRouteForm::CleIni(ini, "Ports", "Direction", "");
    // A Direction entry starting with '*' rules out the single-pin choice. An empty entry leaves
    // the box enabled, but FlechesClick then writes no statement.
    cbUneBroche->setEnabled(direction_.empty() || direction_[0] != '*');
    edBroches->clear();
    rgPorts->setCurrentIndex(items.empty() ? -1 : 0);
    rgPortsClick();
    setWindowTitle(toQ("Initialisation"));
  }
  refresh();
  if (repaint_) repaint_();
  Timer1->start();
  // Against the screen's right edge, once shown: its width is known only then.
  QTimer::singleShot(0, this, [this]() {
    if (QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().right() - frameGeometry().width() - 3, y());
  });
  // Blocks until finish or reject closes the dialog; the timer is stopped afterwards so that
  // refresh does not go on running for a closed dialog.
  exec();
  Timer1->stop();
}

// Appends one statement and its CR LF to the module and, if there is one, to the note, so both
// keep the same lines. Repeated calls add up: "A" then "B" gives "A\r\nB\r\n".
void TSpecialForm::Ajoute(const std::string& text) {
  if (!alive(module_)) return;
  // A note holding just "?" is taken as not yet filled in: it and the module's text are emptied
  // before the first statement goes in.
  if (alive(note_) && note_->Text == "?") {
    note_->Text.clear();
    module_->Text.clear();
  }
  module_->Text += text + "\r\n";
  if (alive(note_)) {
    note_->Text += text + "\r\n";
    note_->SetHW();
  }
  box_->Pbx().Modified = true;
  if (repaint_) repaint_();
}

// Also disables Valider and Fermer, so after erasing, the dialog can be accepted only once a new
// statement has been added. The title is left alone.
void TSpecialForm::bEffacerClick() {
  if (alive(module_)) module_->Text.clear();
  if (alive(note_)) {
    note_->Text.clear();
    note_->SetHW();
  }
  if (repaint_) repaint_();
  bOk->setEnabled(false);
  bClose->setEnabled(false);
}

void TSpecialForm::rgPortsClick() {
  const std::string item = fromQ(rgPorts->currentText());
  // The second word of the item is the pin count: "PortB 6 bits" gives 6, and a value outside 1 to
  // 8 gives 8.
  pins_ = pinCount(wordOf(item, 2));
  const int index = rgPorts->currentIndex();
  PortsPanel1->SetBits(pins_);
  FlechesPanel1->SetBits(pins_);
  PortsPanel1->SetNomPort(index >= 0 && index < 16 ? portNames_[static_cast<size_t>(index)] : std::string());
  // With no port in the list the panels are still reset, but FlechesClick is skipped because it
  // would show its warning.
  if (index >= 0) FlechesClick();
}

// Rebuilds the whole statement from the arrows and replaces the text in edBroches, including
// anything typed there by hand. The change of text then runs refresh, which enables Ajouter.
void TSpecialForm::FlechesClick() {
  if (direction_.empty()) return;
  const std::string item = fromQ(rgPorts->currentText());
  if (rgPorts->currentIndex() < 0 || item.empty()) {
    ShowMsg("Veuillez choisir un port SVP", 2);
    return;
  }
  const std::string port = wordOf(item, 1);
  // An AccesBits entry of "." means single bits can be addressed directly, and the statement
  // builder is told so.
  const bool direct = TrimAll(TRouteForm::CleIni(FiliereIni.get(), "Ports", "AccesBits", "")) == ".";
  edBroches->setText(toQ(PinDirectionStatement(LangChar ? LangChar : 'c', direction_, port.back(), pins_,
                                               FlechesPanel1->DDR(), FlechesPanel1->LastArrow(),
                                               cbUneBroche->isChecked(), direct)));
}

void TSpecialForm::cbPortsClick() {
  const std::string item = fromQ(cbPorts->currentText());
  const std::string word = wordOf(item, 1);
  if (word.empty()) return;
  const char letter = word.back();
  pins_ = pinCount(wordOf(item, 2));
  // Line 2 of the title names the port.
  std::vector<std::string> lines = TextToLines(fromMemo(*mmTitre));
  if (lines.empty()) lines.push_back(letter_ == 'e' ? "Lecture du" : "Ecriture sur");
  if (lines.size() < 2) lines.resize(2);
  lines[1] = "port " + std::string(1, letter);
  std::string title;
  for (size_t i = 0; i < lines.size(); ++i) title += (i ? "\r\n" : "") + lines[i];
  mmTitre->setPlainText(toMemo(title));
  if (alive(module_)) module_->Title = title;
  const int index = cbPorts->currentIndex();
  // The toolchain's own name for the port is preferred; the word from the list stands in when the
  // index is out of range.
  const std::string name = index >= 0 && index < 16 ? portNames_[static_cast<size_t>(index)] : word;
  PortsPanel2->SetBits(pins_);
  PortsPanel2->SetNomPort(name);
  PortsPanel2->show();
  const std::string prefix =
      TRouteForm::CleIni(FiliereIni.get(), "Ports", letter_ == 'e' ? "Lecture" : "Ecriture", "");
  // Proposes a variable named after the port: with no prefix entry, port C gives "ImagePortC". It
  // replaces whatever was in the field.
  cbVarConst->setEditText(toQ("Image" + (prefix.empty() ? std::string("Port") : prefix) + std::string(1, letter)));
  if (repaint_) repaint_();
  refresh();
}

uint8_t TSpecialForm::markedMask() const { return PortsPanel2->MarkedMask(); }

std::string TSpecialForm::singleMark() const { return PortsPanel2->SingleMark(); }

void TSpecialForm::bAjouter2Click() {
  TPortStatementInput in;
  in.language = LangChar ? LangChar : 'c';
  in.read = letter_ == 'e';
  // checkedId() is -1 when no access is selected; max turns that into 0, the first choice, so the
  // cast gets a listed value.
  in.access = static_cast<TPortAccess>(std::max(0, rgQuoi->checkedId()));
  in.variable = TrimAll(fromQ(cbVarConst->currentText()));
  in.portWord = wordOf(fromQ(cbPorts->currentText()), 1);
  in.prefix = TRouteForm::CleIni(FiliereIni.get(), "Ports", in.read ? "Lecture" : "Ecriture", "");
  in.mask = markedMask();
  in.singlePin = singleMark();
  in.directBits = TrimAll(TRouteForm::CleIni(FiliereIni.get(), "Ports", "AccesBits", "")) == ".";
  Ajoute(PortStatement(in));
  // Titles typed in the memo reach the module here; until then only cbPortsClick has stored one.
  if (alive(module_)) module_->Title = fromMemo(*mmTitre);
  if (repaint_) repaint_();
  // A variable that the main program does not declare may be declared now.
  TFigure* start = MainStartModule(*box_);
  // The question comes last in the chain, so the user is asked only if the statement uses a
  // declarable variable, a start module exists and its text does not already contain the name. On
  // a yes the declaration goes in front of the existing text.
  if (PortStatementDeclares(in) && start && WordPos(in.variable, start->Text, false) == 0 &&
      ShowMsg("Une variable \"" + in.variable + "\" est utilisée.\rElle peut être déclarée comme variable globale de type "
              "\"char\".\r\rDéclarer \"" + in.variable + "\" maintenant ?",
              1))
    start->Text = "G char " + in.variable + ";\r\n" + start->Text;
  bOk->setEnabled(true);
  bClose->setEnabled(true);
}

void TSpecialForm::rgCondClick() {
  const int cond = rgCond->checkedId();
  // The two defaults are opposites, so each describes the same loop under its own option: stay
  // while i <= 10, leave when i > 10. They are filled in only if the field is blank, which
  // preserves a typed condition.
  if (cond == icStayIf && edCond->text().trimmed().isEmpty()) edCond->setText(QStringLiteral(" i <= 10"));
  if (cond == icLeaveIf && edCond->text().trimmed().isEmpty()) edCond->setText(QStringLiteral(" i >  10"));
  // An endless loop has no condition to test, so the form is fixed to the decision at the end, and
  // the condition field and form choices are taken away.
  if (cond == icForever) rgIt->button(itDecisionLast)->setChecked(true);
  edCond->setVisible(cond != icForever);
  for (QAbstractButton* b : rgIt->buttons()) b->setEnabled(cond != icForever);
  refresh();
}

// Writes the loop statement and keeps the matching end's title and text for placeLoopEnd. Valider
// and Fermer are enabled only after this, so the end strings are set before finish can use them.
void TSpecialForm::bImpItClick() {
  const TIterationStatement s =
      IterationStatement(LangChar ? LangChar : 'c', letter_ == 'd', static_cast<TIterationForm>(rgIt->checkedId()),
                         static_cast<TIterationCond>(rgCond->checkedId()), fromQ(edCond->text()));
  Ajoute(s.text);
  if (alive(module_)) module_->Title += "\r\n" + s.label;
  endTitle_ = s.endTitle;
  endText_ = s.endText;
  bOk->setEnabled(true);
  bClose->setEnabled(true);
  if (repaint_) repaint_();
}

// Closes the dialog in one of three ways: 0 keeps the module and deletes the note, 1 keeps both, 2
// deletes both. The pointers are cleared as figures go, so they are not used again.
void TSpecialForm::finish(int how) {
  if (how != 1 && alive(note_)) DeleteFigure(note_, 0);
  note_ = nullptr;
  if (how == 2) {
    if (alive(module_)) DeleteFigure(module_, 2);
    module_ = nullptr;
  } else if (alive(module_)) {
    if (box_->AutoLinks) box_->Pbx().LastModule = module_;
    // Must run before done(): once the dialog is hidden, isVisible() is false and the loop end
    // would not be placed.
    if (cbFinAuto->isVisible() && cbFinAuto->isChecked()) placeLoopEnd();
  }
  box_->Pbx().Modified = true;
  if (repaint_) repaint_();
  done(how == 2 ? QDialog::Rejected : QDialog::Accepted);
}

// The loop's end three heights below its begin, on the page, leaving room for the body
// between them. A begin already linked onward (inserted into a link) gets its end in that
// link, the modules below going down to make the room: the end is then linked whatever
// "Lier" says, as a loop end left apart would leave the flow broken. The begin stays the
// current module, so that what is placed next goes into the loop.
void TSpecialForm::placeLoopEnd() {
  TOBox& box = *box_;
  TFigure* end = nullptr;
  // Computed in 64 bits so that the sum cannot overflow. With Top 100 and Height 40 the end
  // belongs at 220, leaving 80 free below the begin's bottom at 140.
  const int64_t endTop = int64_t{module_->Top} + 3 * int64_t{module_->Height};
  if (module_->DownStream[0]) {
    // The insertion's own undo snapshot is not kept: the dialog's opening took one.
    const uint8_t undo = box.UndoIndex;
    const uint16_t redo = box.RedoLimit;
    // On success the inserted figure is the box's current module; on failure end stays null and
    // the pushing loop below does nothing. That loop also stops after four pushes, even if endTop
    // is not reached.
    if (InsertIntoLinkBelow(box, *module_, ftSequence)) end = box.CurrentModule;
    box.UndoIndex = undo;
    box.RedoLimit = redo;
    // Each push moves the end and everything below it down by a module and its gap.
    for (int i = 0; end && end->Top < endTop && i < 4; ++i) PushDown(box, module_);
  } else if (box.Pbx().NewFigure(ftSequence)) {
    TFigure* e = box.DroppedModule;
    // The page height is scaled down by the zoom shift before use: 1000 at zoom 1 is 500, so an
    // end 40 high may start at 460 at the lowest.
    const int64_t bottom = int64_t{box.PageHeight >> box.Zoom} - e->Height;
    // Centres the end under the begin: Left 100 and Width 80 with an end 60 wide gives 100 + 40 -
    // 30 = 110. The top is the wanted position or the page limit, whichever is higher on the page.
    const TPagePoint at{
        ClampCoord(int64_t{module_->Left} + module_->Width / 2 - e->Width / 2),
        ClampCoord(std::min(int64_t{module_->Top} + 3 * int64_t{module_->Height}, bottom))};
    if (PlaceFigure(box, false, at)) {
      end = e;
      if (cbLier->isChecked()) box.RouteLink(module_, end, 0);
    }
  }
  // If the end could not be inserted or placed, the begin stays as it is and the box's current
  // module is not reset here.
  if (!end) return;
  end->Look = flIterationEnd;
  end->Title = endTitle_;
  end->Text = endText_;
  end->Hint = endText_;
  box.CurrentModule = module_;
  box.Pbx().LastModule = module_;
  box.InsertPoint = {ClampCoord(module_->CenterX()), ClampCoord(int64_t{module_->Bottom()} + (100 >> box.Zoom))};
}

// Escape or the close box: the modules stay as they are.
void TSpecialForm::reject() {
  // finish is not run on this way out: statements already added remain, the note is not deleted
  // and no loop end is placed.
  if (repaint_) repaint_();
  QDialog::reject();
}

// Brings the buttons and the mask display into line with the controls. It changes no figure, so it
// can be called at any time, including from the timer.
void TSpecialForm::refresh() {
  if (letter_ == 'e' || letter_ == 's') {
    const uint8_t mask = markedMask();
    // C writes its constants in hexadecimal as "0x"; the other languages take "$".
    bValue->setText(toQ((LangChar == 'c' ? "  0x" : "  $") + HexByte(mask)));
    const int quoi = rgQuoi->checkedId();
    std::string symbols;
    for (int i = 7; i >= 0; --i) {
      const bool set = (mask >> i) & 1;
      // Shows bit 7 first, with X for a bit left unchanged. Mask 0x05 reads "0 0 0 0 0 X 0 X" for
      // AND, which clears the unmarked bits, and "X X X X X 1 X 1" for OR, which sets the marked
      // ones.
      symbols += quoi == paAnd ? (set ? "X " : "0 ") : (set ? "1 " : "X ");
    }
    masqueLab->setText(toQ(symbols));
    masqueLab->setVisible(quoi == paAnd || quoi == paOr);
    const std::string v = fromQ(cbVarConst->currentText());
    // A statement needs an access type, a value without blanks and a chosen port; a list item such
    // as "PortB 8 bits" is recognised by its blank.
    bool enabled = quoi >= 0 && v.find(' ') == std::string::npos && !TrimAll(v).empty() &&
                   cbPorts->currentText().contains(QLatin1Char(' '));
    // A mask with no pin marked is refused for AND and OR.
    if (quoi == paAnd || quoi == paOr) enabled = enabled && mask != 0;
    // Single-bit access needs a usable mark from the panel, and a hexadecimal constant is not
    // accepted as its value.
    if (quoi == paOneBit) enabled = enabled && !singleMark().empty() && singleMark() != "?" && !IsHexText(v);
    bAjouter2->setEnabled(enabled);
  }
  bImplanter->setEnabled(!edBroches->text().isEmpty());
  // A condition is required unless the loop is endless, where the field is hidden and its text
  // does not matter.
  bImpIt->setEnabled(rgCond->checkedId() == icForever || !edCond->text().trimmed().isEmpty());
}
