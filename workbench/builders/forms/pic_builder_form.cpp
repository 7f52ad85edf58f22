/*
 * Builds the eight PIC pages and ties their controls to the PIC model. choices() copies the
 * controls into a TPicChoices; recompute passes it to ComputePic, keeps the result in shown_ and
 * writes it back to the read-only fields, lists, colours and tabs; generate later gives fresh
 * choices and shown_ to GeneratePic. Several lists start empty and get their items from the first
 * recompute, so an index of -1 is possible until then. opening sets the controls from the
 * toolchain the first time and records the controller and crystal against which choices() detects
 * a change.
 */
#include "builders/forms/pic_builder_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "builders/avr_builder.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/codec.h"

TPicBuilderForm::TPicBuilderForm(QWidget* parent) : TBuilderFrame(2, kPicPageCaptions, parent) {
  setObjectName(QStringLiteral("PicBuilderForm"));
  // Has to be first: adding a tab makes the frame refresh its title through frequencyCaption,
  // which reads cbMic and XtalBox. The tab order also fixes the page numbers that recompute uses
  // for tabs 3 to 7.
  _Classeur->addTab(cpuPage(), toQ(kPicPageCaptions[0]));
  _Classeur->addTab(portPage(edAffect), toQ(kPicPageCaptions[1]));
  // Timers 0, 1 and 2 take tabs and captions 2, 3 and 4.
  for (int n = 0; n < 3; ++n) _Classeur->addTab(timerPage(n), toQ(kPicPageCaptions[static_cast<size_t>(2 + n)]));
  _Classeur->addTab(analogPage(), toQ(kPicPageCaptions[5]));
  _Classeur->addTab(uartPage(), toQ(kPicPageCaptions[6]));
  _Classeur->addTab(serialPage(), toQ(kPicPageCaptions[7]));
  setWindowTitle(toQ("Constructeur d'application pour PIC"));
}

QWidget* TPicBuilderForm::cpuPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  cbMic = combo(kPicControllers, page);
  // A starting selection that stays when opening finds no matching controller for the toolchain.
  cbMic->setCurrentIndex(4);
  XtalBox = combo(kAvrCrystals, page, true);
  XtalBox->setMaxVisibleItems(24);
  // On an editable list this changes the typed text, not the chosen row, so the crystal is read
  // back with currentText and not by index.
  XtalBox->setCurrentText(QStringLiteral("4000"));
  XtalBox->setToolTip(toQ("Fréquence du quartz en kHz (une autre valeur peut être tapée)"));
  edFSyst = shownEdit(page);
  cbRegMaj = check("Registres en majuscules", page);
  cbRegMaj->setChecked(true);
  rgInt = combo(kPicRb0Edges, page);
  cbRBI = check("Interruption si changement sur RB4..RB7", page);
  cbEEI = check("Interruption en fin d'écriture EEPROM", page);
  form->addRow(label("Microcontrôleur :", page), cbMic);
  form->addRow(label("Quartz (kHz) :", page), XtalBox);
  form->addRow(label("Horloge système (kHz) :", page), edFSyst);
  form->addRow(cbRegMaj);
  form->addRow(label(" RB0 sensible à  ", page), rgInt);
  form->addRow(cbRBI);
  form->addRow(cbEEI);
  // Watching comes after the initial values. A change signalled earlier would run recompute, whose
  // choices() reads controls of pages that do not exist yet.
  for (QObject* c : std::initializer_list<QObject*>{cbMic, XtalBox, cbRegMaj, rgInt, cbRBI, cbEEI}) watch(c);
  return page;
}

// Creates the rows common to the three timers. r is passed by reference and left on the next free
// row, where timerPage continues with the controls of its own timer. The returned structure holds
// pointers to widgets owned by the page.
TPicBuilderForm::TimerControls TPicBuilderForm::timerControls(QWidget* page, QGridLayout* grid, int& r, int n) {
  TimerControls t;
  t.used = check(n == 0 ? "Utiliser le timer 0" : n == 1 ? "Utiliser le timer 1" : "Utiliser le timer 2", page);
  t.value = edit("50", page);
  t.unit = combo(kAvrUnits, page);
  t.unit->setCurrentIndex(2);
  t.calc = shownEdit(page);
  t.obtained = shownEdit(page);
  t.error = shownEdit(page);
  t.decimal = shownEdit(page);
  t.adopted = shownEdit(page);
  t.overflowInt = check(n == 2 ? "Interruption si TMR2 = PR2" : "Interruption sur débordement", page);
  grid->addWidget(t.used, r++, 0, 1, 2);
  grid->addWidget(label("Période ou fréquence :", page), r, 0);
  grid->addWidget(t.value, r, 1);
  grid->addWidget(t.unit, r++, 2);
  grid->addWidget(label("Valeur calculée :", page), r, 0);
  grid->addWidget(t.calc, r, 1);
  grid->addWidget(label("Décimal adopté :", page), r, 2);
  grid->addWidget(t.decimal, r++, 3);
  grid->addWidget(label(n == 0 ? "TMR0 (hexa) :" : n == 1 ? "TMR1H TMR1L (hexa) :" : "TMR2 (hexa) :", page), r, 0);
  grid->addWidget(t.adopted, r++, 1);
  grid->addWidget(label("Valeur obtenue :", page), r, 0);
  grid->addWidget(t.obtained, r, 1);
  grid->addWidget(label("Erreur (%) :", page), r, 2);
  grid->addWidget(t.error, r++, 3);
  grid->addWidget(t.overflowInt, r++, 0, 1, 3);
  // The read-only results are left out: recompute writes them, and watching them would make it
  // call itself.
  for (QObject* c : std::initializer_list<QObject*>{t.used, t.value, t.unit, t.overflowInt}) watch(c);
  return t;
}

QWidget* TPicBuilderForm::timerPage(int n) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  int r = 0;
  timers[static_cast<size_t>(n)] = timerControls(page, grid, r, n);
  if (n == 0) {
    // Left empty here; recompute fills it with frequencies derived from the crystal.
    cbHorlogeT0 = combo({}, page);
    edClockT0 = edit("", page, 110);
    edClockT0->setToolTip(toQ("Horloge externe sur RA4 en Hz (vide : horloge du prédiviseur)"));
    rgFrontRA4 = combo(kPicRa4Edges, page);
    rgFrontRA4->setEnabled(false);
    grid->addWidget(label("Horloge (Hz) :", page), r, 0);
    grid->addWidget(cbHorlogeT0, r++, 1);
    grid->addWidget(label("Horloge externe RA4 (Hz) :", page), r, 0);
    grid->addWidget(edClockT0, r, 1);
    grid->addWidget(label("Front :", page), r, 2);
    grid->addWidget(rgFrontRA4, r++, 3);
    // An external frequency replaces the prescaler clock, so the list and the edge choice are
    // enabled in turn; spaces alone count as no frequency. Connected before watch, this runs ahead
    // of the recomputation caused by the same keystroke.
    connect(edClockT0, &QLineEdit::textChanged, this, [this](const QString& t) {
      cbHorlogeT0->setEnabled(t.trimmed().isEmpty());
      rgFrontRA4->setEnabled(!t.trimmed().isEmpty());
    });
    for (QObject* c : std::initializer_list<QObject*>{cbHorlogeT0, edClockT0, rgFrontRA4}) watch(c);
  } else if (n == 1) {
    rgClkT1 = combo(kPicT1Clocks, page);
    edFreqT1 = edit("", page);
    rgPredivT1 = combo(kPicT1Prescalers, page);
    cbSynchroT1 = check("Synchroniser l'horloge externe", page);
    grid->addWidget(label("Horloge :", page), r, 0);
    grid->addWidget(rgClkT1, r, 1, 1, 2);
    grid->addWidget(edFreqT1, r++, 3);
    grid->addWidget(label("Prédiviseur :", page), r, 0);
    grid->addWidget(rgPredivT1, r, 1);
    grid->addWidget(cbSynchroT1, r++, 2, 1, 2);
    // Choice 0 runs from the system clock: the field is locked and takes the text of edFSyst,
    // which recompute then keeps up to date. Other choices let the user type a frequency, and
    // synchronisation is open to choice 1 alone.
    connect(rgClkT1, &QComboBox::currentIndexChanged, this, [this](int i) {
      edFreqT1->setReadOnly(i == 0);
      edFreqT1->setStyleSheet(i == 0 ? QStringLiteral("background: #FFFFCE") : QString());
      if (i == 0) edFreqT1->setText(edFSyst->text());
      cbSynchroT1->setEnabled(i == 1);
    });
    for (QObject* c : std::initializer_list<QObject*>{rgClkT1, edFreqT1, rgPredivT1, cbSynchroT1}) watch(c);
  } else {
    cbHorlogeT2 = combo({}, page);
    cbPostT2 = combo(kPicT2Postscalers, page);
    grid->addWidget(label("Horloge (kHz) :", page), r, 0);
    grid->addWidget(cbHorlogeT2, r, 1);
    grid->addWidget(label("Postdiviseur :", page), r, 2);
    grid->addWidget(cbPostT2, r++, 3);
    auto* ccp = new QGroupBox(toQ("Capture / Comparaison"), page);
    auto* cg = new QGridLayout(ccp);
    // Both units share one list of modes. recompute uses the row number to decide when the compare
    // field is open, so the order of kPicCcpModes matters.
    cbCCP1 = combo(kPicCcpModes, ccp);
    cbCCP2 = combo(kPicCcpModes, ccp);
    edCCP1 = edit("0000", ccp, 70);
    edCCP2 = edit("0000", ccp, 70);
    edCCP1->setToolTip(toQ("Valeur de comparaison (hexadécimal, 0000 à FFFF)"));
    edCCP2->setToolTip(edCCP1->toolTip());
    cbInterCCP1 = check("Interruption", ccp);
    cbInterCCP2 = check("Interruption", ccp);
    cg->addWidget(label("CCP1 :", ccp), 0, 0);
    cg->addWidget(cbCCP1, 0, 1);
    cg->addWidget(edCCP1, 0, 2);
    cg->addWidget(cbInterCCP1, 0, 3);
    cg->addWidget(label("CCP2 :", ccp), 1, 0);
    cg->addWidget(cbCCP2, 1, 1);
    cg->addWidget(edCCP2, 1, 2);
    cg->addWidget(cbInterCCP2, 1, 3);
    grid->addWidget(ccp, r++, 0, 1, 4);
    // recompute enables the whole group from shown_.pwmEnabled. PR2, CCPR1L and the two low bits
    // are typed here; period, frequency and duty cycle are results.
    gbPWM = new QGroupBox(toQ("PWM"), page);
    auto* pg = new QGridLayout(gbPWM);
    edPR2 = edit("80", gbPWM, 60);
    edCCPR1 = edit("100", gbPWM, 60);
    cbCCP1Con54 = combo(kPicCcpLowBits, gbPWM);
    edPWMT = shownEdit(gbPWM);
    edPWMF = shownEdit(gbPWM);
    edPWMR = shownEdit(gbPWM);
    pg->addWidget(label("PR2 :", gbPWM), 0, 0);
    pg->addWidget(edPR2, 0, 1);
    pg->addWidget(label("Période (ms) :", gbPWM), 0, 2);
    pg->addWidget(edPWMT, 0, 3);
    pg->addWidget(label("CCPR1L :", gbPWM), 1, 0);
    pg->addWidget(edCCPR1, 1, 1);
    pg->addWidget(label("Fréquence (Hz) :", gbPWM), 1, 2);
    pg->addWidget(edPWMF, 1, 3);
    pg->addWidget(label("Bits 5..4 :", gbPWM), 2, 0);
    pg->addWidget(cbCCP1Con54, 2, 1);
    pg->addWidget(label("Rapport cyclique :", gbPWM), 2, 2);
    pg->addWidget(edPWMR, 2, 3);
    grid->addWidget(gbPWM, r++, 0, 1, 4);
    for (QObject* c : std::initializer_list<QObject*>{cbHorlogeT2, cbPostT2, cbCCP1, cbCCP2, edCCP1, edCCP2,
                                                      cbInterCCP1, cbInterCCP2, edPR2, edCCPR1, cbCCP1Con54})
      watch(c);
  }
  // r is now the row below the last control; giving it the stretch keeps the controls together at
  // the top.
  grid->setRowStretch(r, 1);
  return page;
}

QWidget* TPicBuilderForm::analogPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  // Both groups of this page are created whatever the controller, and recompute shows one of them:
  // comparators for controllers 1 and 2, the converter otherwise.
  gbCA = new QGroupBox(toQ("Comparateurs et référence de tension"), page);
  auto* cg = new QGridLayout(gbCA);
  cbCA = check("Utiliser les comparateurs", gbCA);
  cbCAioModes = combo(kPicComparatorModes, gbCA);
  cbInvC1 = check("Inverser C1", gbCA);
  cbInvC2 = check("Inverser C2", gbCA);
  cbCIS = check("Commutation d'entrées (CIS)", gbCA);
  // Filled by recompute once reference voltages have been computed; before that choices() reads
  // its index -1 as 0.
  cbRefInterne = combo({}, gbCA);
  edVdd = edit("5,00", gbCA, 60);
  cbAlimRef = check("Alimentée", gbCA);
  cbRefRA2 = check("Sortie sur RA2", gbCA);
  cbLowRef = check("Faibles tensions", gbCA);
  cbInterCA = check("Interruption", gbCA);
  cg->addWidget(cbCA, 0, 0);
  cg->addWidget(cbCAioModes, 0, 1, 1, 3);
  cg->addWidget(cbInvC1, 1, 0);
  cg->addWidget(cbInvC2, 1, 1);
  cg->addWidget(cbCIS, 1, 2);
  cg->addWidget(label("Vdd (V) :", gbCA), 2, 0);
  cg->addWidget(edVdd, 2, 1);
  cg->addWidget(label("Référence (V) :", gbCA), 2, 2);
  cg->addWidget(cbRefInterne, 2, 3);
  cg->addWidget(cbAlimRef, 3, 0);
  cg->addWidget(cbRefRA2, 3, 1);
  cg->addWidget(cbLowRef, 3, 2);
  cg->addWidget(cbInterCA, 3, 3);
  gbCAN = new QGroupBox(toQ("Convertisseur analogique-numérique"), page);
  auto* ng = new QGridLayout(gbCAN);
  cbCAN = check("Utiliser le convertisseur", gbCAN);
  cbHorlogeCAN = combo({}, gbCAN);
  cbBrocheCan = combo(kPicAdcChannels, gbCAN);
  cbPCFG = combo(kPicAdcConfigs, gbCAN);
  cbPCFG->setToolTip(toQ("Entrées analogiques / références externes"));
  cbStartCAN = check("Démarrer une conversion", gbCAN);
  cbJustDroite = check("Justifier à droite", gbCAN);
  cbInterCAN = check("Interruption en fin de conversion", gbCAN);
  ng->addWidget(cbCAN, 0, 0);
  ng->addWidget(label("Horloge (kHz) :", gbCAN), 1, 0);
  ng->addWidget(cbHorlogeCAN, 1, 1);
  ng->addWidget(label("Canal :", gbCAN), 1, 2);
  ng->addWidget(cbBrocheCan, 1, 3);
  ng->addWidget(label("Entrées analogiques / réf. :", gbCAN), 2, 0);
  ng->addWidget(cbPCFG, 2, 1);
  ng->addWidget(cbStartCAN, 3, 0);
  ng->addWidget(cbJustDroite, 3, 1);
  ng->addWidget(cbInterCAN, 3, 2, 1, 2);
  v->addWidget(gbCA);
  v->addWidget(gbCAN);
  v->addStretch(1);
  for (QObject* c : std::initializer_list<QObject*>{cbCA, cbCAioModes, cbInvC1, cbInvC2, cbCIS, cbRefInterne, edVdd,
                                                    cbAlimRef, cbRefRA2, cbLowRef, cbInterCA, cbCAN, cbHorlogeCAN,
                                                    cbBrocheCan, cbPCFG, cbStartCAN, cbJustDroite, cbInterCAN})
    watch(c);
  return page;
}

QWidget* TPicBuilderForm::uartPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* use = new QHBoxLayout;
  cbUseRX = check("Utiliser la réception", page);
  cbUseTX = check("Utiliser l'émission", page);
  use->addWidget(cbUseRX);
  use->addWidget(cbUseTX);
  v->addLayout(use);
  gbUART = new QGroupBox(toQ("Vitesse"), page);
  auto* g = new QGridLayout(gbUART);
  // Editable, so a rate outside the list can be typed; choices() passes the text on, not the row.
  cbBauds = combo(kAvrBauds, gbUART, true);
  cbBauds->setCurrentIndex(3);
  cbUartSync = check("Synchrone", gbUART);
  cbBRGH = check("BRGH (grande vitesse)", gbUART);
  // These four fields show what ComputePic found for the rate; two of them, and the title of the
  // group, turn red when uartOk is false.
  edSPBRG = shownEdit(gbUART);
  edSPBRGdec = shownEdit(gbUART);
  edBaudObt = shownEdit(gbUART, 110);
  edErrBaud = shownEdit(gbUART);
  g->addWidget(label("Bauds :", gbUART), 0, 0);
  g->addWidget(cbBauds, 0, 1);
  g->addWidget(cbUartSync, 0, 2);
  g->addWidget(cbBRGH, 0, 3);
  g->addWidget(label("SPBRG :", gbUART), 1, 0);
  g->addWidget(edSPBRG, 1, 1);
  g->addWidget(label("Décimal :", gbUART), 1, 2);
  g->addWidget(edSPBRGdec, 1, 3);
  g->addWidget(label("Vitesse obtenue :", gbUART), 2, 0);
  g->addWidget(edBaudObt, 2, 1);
  g->addWidget(label("Erreur (%) :", gbUART), 2, 2);
  g->addWidget(edErrBaud, 2, 3);
  v->addWidget(gbUART);
  auto* f = new QGroupBox(toQ("Trame et interruptions"), page);
  auto* fg = new QGridLayout(f);
  cbTx9 = check("Emission sur 9 bits", f);
  cbRx9 = check("Réception sur 9 bits", f);
  cbInterTX = check("Interruption en émission", f);
  cbInterRX = check("Interruption en réception", f);
  fg->addWidget(cbRx9, 0, 0);
  fg->addWidget(cbTx9, 0, 1);
  fg->addWidget(cbInterRX, 1, 0);
  fg->addWidget(cbInterTX, 1, 1);
  v->addWidget(f);
  v->addStretch(1);
  for (QObject* c : std::initializer_list<QObject*>{cbUseRX, cbUseTX, cbBauds, cbUartSync, cbBRGH, cbTx9, cbRx9,
                                                    cbInterTX, cbInterRX})
    watch(c);
  return page;
}

QWidget* TPicBuilderForm::serialPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* spi = new QGroupBox(toQ("SPI"), page);
  auto* sg = new QGridLayout(spi);
  cbSPI = check("Utiliser le SPI", spi);
  cbModeSPI = combo(kPicSpiModes, spi);
  cbH1repos = check("Horloge à 1 au repos", spi);
  cbInterSPI = check("Interruption en fin de transfert", spi);
  edFSPI = shownEdit(spi, 120);
  sg->addWidget(cbSPI, 0, 0);
  sg->addWidget(cbModeSPI, 0, 1);
  sg->addWidget(cbH1repos, 1, 0);
  sg->addWidget(cbInterSPI, 1, 1);
  sg->addWidget(label("Horloge SCK (Hz) :", spi), 2, 0);
  sg->addWidget(edFSPI, 2, 1);
  auto* i2c = new QGroupBox(toQ("I2C"), page);
  auto* ig = new QGridLayout(i2c);
  cbI2c = check("Utiliser l'I2C", i2c);
  cbModeI2C = combo(kPicI2cModes, i2c);
  cbModeI2C->setCurrentIndex(2);
  cbGenCall = check("Appel général", i2c);
  cbAckInv = check("Acquittement inversé", i2c);
  // The spin box keeps the value between 0 and 127 by itself, so it needs no check on typed text;
  // choices() hands it to the model as a string.
  edSSPADD = new QSpinBox(i2c);
  edSSPADD->setRange(0, 127);
  edSSPADD->setValue(127);
  edFSCL = shownEdit(i2c, 120);
  ig->addWidget(cbI2c, 0, 0);
  ig->addWidget(cbModeI2C, 0, 1, 1, 3);
  ig->addWidget(cbGenCall, 1, 0);
  ig->addWidget(cbAckInv, 1, 1);
  ig->addWidget(label("SSPADD :", i2c), 2, 0);
  ig->addWidget(edSSPADD, 2, 1);
  ig->addWidget(label("SCL (Hz) :", i2c), 2, 2);
  ig->addWidget(edFSCL, 2, 3);
  v->addWidget(spi);
  v->addWidget(i2c);
  v->addStretch(1);
  // SPI and I2C share the port: one at a time.
  connect(cbSPI, &QCheckBox::toggled, this, [i2c](bool on) { i2c->setEnabled(!on); });
  connect(cbI2c, &QCheckBox::toggled, this, [spi](bool on) { spi->setEnabled(!on); });
  // watch does not handle spin boxes, so this one is connected directly.
  connect(edSSPADD, &QSpinBox::valueChanged, this, &TBuilderFrame::Actualiser);
  for (QObject* c : std::initializer_list<QObject*>{cbSPI, cbModeSPI, cbH1repos, cbInterSPI, cbI2c, cbModeI2C,
                                                    cbGenCall, cbAckInv})
    watch(c);
  return page;
}

// Replaces the items of a computed list without disturbing the user's selection. recompute calls
// it at every change, so an identical list is left alone.
void TPicBuilderForm::setList(QComboBox* box, const std::vector<std::string>& items, int chosen) {
  bool same = box->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < box->count(); ++i) same = fromQ(box->itemText(i)) == items[static_cast<size_t>(i)];
  if (same) return;
  // Without the blocker, clearing and refilling would signal index changes and enter recompute
  // again from within itself.
  const QSignalBlocker block(box);
  // Read before clear, which resets it to -1.
  const int index = box->currentIndex();
  box->clear();
  for (const std::string& s : items) box->addItem(toQ(s));
  // The position is kept, not the text: after a change of crystal, row 5 still means the same rank
  // with a new frequency. A first fill starts from -1 and takes chosen, as does a list now too
  // short for the old row.
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : chosen);
}

// Takes a snapshot of all the pages, whether or not their tabs are enabled. Numbers typed by the
// user stay text here; their interpretation is left to the model.
TPicChoices TPicBuilderForm::choices() const {
  TPicChoices c;
  c.controller = cbMic->currentIndex();
  c.crystal = fromQ(XtalBox->currentText());
  // opened_ is false until opening has recorded its two reference texts, so nothing counts as
  // changed before that. Returning to both opening values clears the flag again.
  c.changed = opened_ && (fromQ(cbMic->currentText()) != openingController_ || c.crystal != openingCrystal_);
  c.upperCase = cbRegMaj->isChecked();
  c.rb0 = rgInt->currentIndex();
  c.rbChange = cbRBI->isChecked();
  c.eepromWrite = cbEEI->isChecked();
  // A disabled field belongs to a port that the controller lacks; its leftover text is replaced by
  // an empty string.
  for (size_t i = 0; i < 5; ++i) c.portValues[i] = edAffect[i]->isEnabled() ? fromQ(edAffect[i]->text()) : std::string();
  c.directionMemo = fromQ(ddrMemo->toPlainText());
  // The table lets one loop copy the common controls into the three timer choices, in the order of
  // the timers array.
  TPicTimerChoice* ts[] = {&c.t0, &c.t1, &c.t2};
  for (size_t n = 0; n < 3; ++n) {
    ts[n]->used = timers[n].used->isChecked();
    ts[n]->value = fromQ(timers[n].value->text());
    ts[n]->unit = timers[n].unit->currentIndex();
    ts[n]->overflowInt = timers[n].overflowInt->isChecked();
  }
  // The clock lists are filled from the first computation: until then, their defaults.
  if (cbHorlogeT0->currentIndex() >= 0) c.t0Clock = cbHorlogeT0->currentIndex();
  c.t0External = fromQ(edClockT0->text());
  c.ra4Edge = rgFrontRA4->currentIndex();
  c.t1Clock = rgClkT1->currentIndex();
  c.t1Frequency = fromQ(edFreqT1->text());
  c.t1Prescaler = rgPredivT1->currentIndex();
  c.t1Synchro = cbSynchroT1->isChecked();
  if (cbHorlogeT2->currentIndex() >= 0) c.t2Clock = cbHorlogeT2->currentIndex();
  c.t2Postscaler = cbPostT2->currentIndex();
  c.ccp1 = cbCCP1->currentIndex();
  c.ccp2 = cbCCP2->currentIndex();
  c.ccp1Low = cbCCP1Con54->currentIndex();
  c.ccp1Compare = fromQ(edCCP1->text());
  c.ccp2Compare = fromQ(edCCP2->text());
  c.ccp1Int = cbInterCCP1->isChecked();
  c.ccp2Int = cbInterCCP2->isChecked();
  c.pr2 = fromQ(edPR2->text());
  c.ccpr1 = fromQ(edCCPR1->text());
  c.comparator = cbCA->isChecked();
  c.comparatorMode = cbCAioModes->currentIndex();
  c.invC1 = cbInvC1->isChecked();
  c.invC2 = cbInvC2->isChecked();
  c.cis = cbCIS->isChecked();
  // Before the first fill, index -1 becomes 0, the same row that recompute selects when it fills
  // the list.
  c.reference = std::max(0, cbRefInterne->currentIndex());
  c.vdd = fromQ(edVdd->text());
  c.referenceOn = cbAlimRef->isChecked();
  c.referenceOut = cbRefRA2->isChecked();
  c.lowRange = cbLowRef->isChecked();
  c.comparatorInt = cbInterCA->isChecked();
  c.adc = cbCAN->isChecked();
  c.adcClock = std::max(0, cbHorlogeCAN->currentIndex());
  c.adcChannel = cbBrocheCan->currentIndex();
  c.adcConfig = cbPCFG->currentIndex();
  c.adcStart = cbStartCAN->isChecked();
  c.adcRight = cbJustDroite->isChecked();
  c.adcInt = cbInterCAN->isChecked();
  c.rx = cbUseRX->isChecked();
  c.tx = cbUseTX->isChecked();
  c.baud = fromQ(cbBauds->currentText());
  c.sync = cbUartSync->isChecked();
  c.brgh = cbBRGH->isChecked();
  c.tx9 = cbTx9->isChecked();
  c.rx9 = cbRx9->isChecked();
  c.rxInt = cbInterRX->isChecked();
  c.txInt = cbInterTX->isChecked();
  c.spi = cbSPI->isChecked();
  c.spiMode = cbModeSPI->currentIndex();
  c.ckp = cbH1repos->isChecked();
  c.spiInt = cbInterSPI->isChecked();
  // The serial port serves one protocol: should both boxes be checked, SPI wins and I2C is
  // dropped.
  c.i2c = cbI2c->isChecked() && !c.spi;
  c.i2cMode = cbModeI2C->currentIndex();
  c.generalCall = cbGenCall->isChecked();
  c.ackInv = cbAckInv->isChecked();
  c.sspadd = std::to_string(edSSPADD->value());
  return c;
}

// Works in one pass: read the controls, compute, then write the results back. Lists and fields
// that are watched are changed with their signals blocked, since each signal would start another
// pass.
void TPicBuilderForm::recompute() {
  const TPicChoices c = choices();
  shown_ = ComputePic(c);
  edFSyst->setText(toQ(shown_.fsText));
  // On the first pass the list is still empty and ComputePic has used the default clock of
  // TPicChoices. No second pass follows the fill, so the rows given here, 7 and 2, have to name
  // the same clocks as those defaults for shown_ to agree with the lists.
  setList(cbHorlogeT0, shown_.t0Clocks, 7);
  setList(cbHorlogeT2, shown_.t2Clocks, 2);
  setList(cbHorlogeCAN, shown_.adcClocks, 0);
  // With no references computed, the old items stay, and with them the row that the user chose.
  if (!shown_.references.empty()) setList(cbRefInterne, shown_.references, 0);
  // On the internal clock, timer 1's field follows the system clock when the crystal changes. The
  // comparison spares needless writes, and the blocker keeps the watch on this field from calling
  // recompute.
  if (rgClkT1->currentIndex() == 0 && edFreqT1->text() != edFSyst->text()) {
    const QSignalBlocker block(edFreqT1);
    edFreqT1->setText(edFSyst->text());
  }
  for (size_t n = 0; n < 3; ++n) {
    const TimerControls& w = timers[n];
    const TPicTimerShown& s = shown_.timers[n];
    w.calc->setText(toQ(s.calc));
    paint(w.calc, s.calcOk ? kNavy : kRed);
    w.obtained->setText(toQ(s.obtained));
    w.error->setText(toQ(s.error));
    w.decimal->setText(toQ(s.decimal));
    // High and low parts share one field, as the TMR1H TMR1L label of timer 1 suggests.
    w.adopted->setText(toQ(s.adopted + s.adoptedLow));
  }
  // PWM group: green while one unit is in PWM mode with timer 2 set.
  gbPWM->setEnabled(shown_.pwmEnabled);
  paintGroup(gbPWM, shown_.pwmEnabled ? kGreen : kRed);
  edPWMT->setText(toQ(shown_.pwmPeriod));
  edPWMF->setText(toQ(shown_.pwmFrequency));
  edPWMR->setText(toQ(shown_.pwmDuty));
  // Rows 5 to 8 of the mode list are those with a compare value to type; in another mode the field
  // is locked but keeps its text.
  edCCP1->setEnabled(c.ccp1 >= 5 && c.ccp1 <= 8);
  edCCP2->setEnabled(c.ccp2 >= 5 && c.ccp2 <= 8);
  // What the chosen controller has.
  const bool f84 = c.controller == 0;
  const bool f62x = c.controller == 1 || c.controller == 2;
  // Ports are counted from A: a controller with three of them enables fields 0 to 2 and locks the
  // two others.
  for (size_t i = 0; i < edAffect.size(); ++i) edAffect[i]->setEnabled(static_cast<int>(i) < PicPortCount(c.controller));
  gbCA->setVisible(f62x);
  gbCAN->setVisible(!f62x);
  const bool ccp2 = c.controller >= 5;
  cbCCP2->setEnabled(ccp2);
  cbInterCCP2->setEnabled(ccp2);
  static const char* kWords[] = {"Timer1", "Timer2", "Analog", "UART", "SPI_I2C"};
  for (int p = 3; p <= 7; ++p) {
    // Controller 0 loses all five tabs from 3 to 7 and keeps the processor, port and timer 0
    // pages. Tab 7 also needs PicHasMssp.
    const bool has = !f84 && (p != 7 || PicHasMssp(c.controller));
    _Classeur->setTabEnabled(p, has);
    // Tab 3 takes word 0 and tab 7 word 4; a disabled tab has no text at all.
    _Classeur->setTabText(p, has ? toQ(kWords[p - 3]) : QString());
    _Classeur->tabBar()->setTabTextColor(p, QColor(QLatin1String(has ? kNavy : kGrey)));
  }
  // USART.
  edSPBRG->setText(toQ(shown_.spbrgText));
  edSPBRGdec->setText(toQ(shown_.spbrgDecimal));
  edBaudObt->setText(toQ(shown_.baudObtained));
  edErrBaud->setText(toQ(shown_.baudError));
  const char* uartColour = shown_.uartOk ? kGreen : kRed;
  paint(edSPBRG, uartColour);
  paint(edErrBaud, uartColour);
  paintGroup(gbUART, uartColour);
  edFSPI->setText(toQ(shown_.spiFrequency));
  // The register value and the resulting SCL frequency appear and disappear together, as the
  // second is derived from the first.
  edSSPADD->setVisible(shown_.sspaddShown);
  edFSCL->setVisible(shown_.sspaddShown);
  edFSCL->setText(toQ(shown_.scl));
  setErrors(shown_.errors);
  // The title quotes the controller and the crystal, either of which may be what has just changed.
  setWindowTitle(toQ(frequencyCaption()));
}

std::array<int, kBuilderPages> TPicBuilderForm::pageMarks() const { return shown_.marks; }

bool TPicBuilderForm::choicesValid() const { return shown_.valid; }

void TPicBuilderForm::generate(bool skeletonSender) {
  // Works on a copy: a skeleton treats the port page as used, while shown_ and the mark on the tab
  // stay as they were.
  TPicShown s = shown_;
  if (skeletonSender) s.marks[1] = 1;
  GeneratePic(choices(), s, builder_, skeletonSender);
}

std::string TPicBuilderForm::frequencyCaption() const {
  return fromQ(cbMic->currentText()) + " cadencé à " + fromQ(XtalBox->currentText()) + " kHz";
}

// Yields the register name for a port, such as the prefix TRIS and letter B passed through PicReg.
// The trailing space is what FlechesClick trims before it adds a bit suffix.
std::string TPicBuilderForm::directionRegister(char letter) const {
  std::string prefix = FiliereIni ? TrimAll(FiliereIni->readString("Ports", "Direction", "TRIS")) : std::string("TRIS");
  // The default in readString covers a missing key; this covers a key that is present but blank.
  if (prefix.empty()) prefix = "TRIS";
  return PicReg(choices(), prefix + letter) + " ";
}

std::string TPicBuilderForm::pullUpLine(const std::string& port) const {
  // Compared in upper case, which bAjouterClick has already applied to the name. Other ports get
  // no line.
  if (port.empty() || port.back() != 'B') return {};
  const bool direct = FiliereIni && TrimAll(FiliereIni->readString("Ports", "AccesBits", "")) == ".";
  // One bit commands all the pull-ups of port B, so bit 7 is written to 0 and the pin buttons,
  // unlike in the frame's own version, play no part.
  return PicReg(choices(), "option_reg") + PicSetBit(direct, 7, 0) + ";" +
         builder_.Cts("  // /RBPU à 0 : résistances de tirage");
}

// A TRIS bit at 1 makes the pin an input.
uint8_t TPicBuilderForm::directionValue(uint8_t outputs) const { return static_cast<uint8_t>(~outputs); }

void TPicBuilderForm::opening() {
  // Lowered while the controls are being set, so that choices() cannot compare them with the texts
  // of an earlier opening.
  opened_ = false;
  if (firstOpening_) {
    // The toolchain's controller when the list has it, else the one without its trailing "A".
    std::string wanted = FiliereIni ? TrimAll(FiliereIni->readString("Info", "ControleurCible", "")) : std::string();
    // findText compares case by default, so the toolchain's name is put in capitals before the
    // search.
    for (char& ch : wanted) ch = UpperChar(ch);
    int index = cbMic->findText(toQ(wanted));
    if (index < 0 && !wanted.empty() && wanted.back() == 'A')
      index = cbMic->findText(toQ(wanted.substr(0, wanted.size() - 1)));
    if (index >= 0) {
      // Go recomputes right after opening, so the intermediate states set here need no pass of
      // their own.
      const QSignalBlocker block(cbMic);
      cbMic->setCurrentIndex(index);
    }
    const std::string delay = FiliereIni ? FiliereIni->readString("Fonctions", "DelayXTAL", "4000") : "4000";
    // Keeps the first word: "8000 abc" gives 8000. Without a space or tab the whole text is used,
    // and an empty one leaves the crystal as it was.
    const std::string crystal = delay.substr(0, delay.find_first_of(" \t"));
    if (!crystal.empty()) {
      const QSignalBlocker block(XtalBox);
      XtalBox->setCurrentText(toQ(crystal));
    }
    const QSignalBlocker block(rgInt);
    rgInt->setCurrentIndex(0);
    // Port B's pull-ups are switched all together (/RBPU): the box, without the pins' buttons.
    cbPullUp->setChecked(false);
    for (auto* p : PullUps) p->setVisible(false);
    cbUneBroche->setChecked(false);
    // Later openings skip this block and keep the controller, crystal and edge that the user last
    // chose.
    firstOpening_ = false;
  }
  // Done at every opening, because the toolchain may differ. The resulting call to FlechesClick
  // returns quietly, as Go has just left the port list without a selection.
  cbAccesDirect->setChecked(false);
  cbAccesDirect->setEnabled(false);
  // Recorded after the toolchain's values are in place, so that these do not count as a change by
  // the user; opened_ is raised last, once both texts are valid.
  openingController_ = fromQ(cbMic->currentText());
  openingCrystal_ = fromQ(XtalBox->currentText());
  opened_ = true;
}
