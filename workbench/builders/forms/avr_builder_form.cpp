/*
 * Turns the state of eight tab pages of widgets into AVR initialisation code. The constructor
 * creates the widgets, and choices() copies their state into a plain TAvrChoices. recompute()
 * passes that to ComputeAvr, keeps the answer in shown_ and writes the results, colours and error
 * messages back to the pages. pageMarks(), choicesValid() and generate() read shown_, so they
 * reflect the last recompute() and not necessarily the widgets of the moment. opening() prepares
 * the form for a new use and records the controller and crystal against which later changes are
 * judged; closeEvent() keeps the crystal for the next opening.
 */
#include "builders/forms/avr_builder_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/common_services.h"
#include "common/config.h"
#include "common/string_utils.h"
#include "platform/codec.h"

// The order of the addTab calls is the page numbering used elsewhere: captions, marks and buffers
// are indexed by it, with 0 for interrupts, 1 for ports, 2 to 4 for timers 0 to 2, then 5 analog,
// 6 USART and 7 serial. Moving a tab means moving its caption and its mark too. No watched widget
// may change before the last page is built, because choices() dereferences widgets from all the
// pages.
TAtmelBuilderForm::TAtmelBuilderForm(QWidget* parent) : TBuilderFrame(1, kAvrPageCaptions, parent) {
  setObjectName(QStringLiteral("AtmelBuilderForm"));
  _Classeur->addTab(interruptPage(), toQ(kAvrPageCaptions[0]));
  _Classeur->addTab(portPage(edAffect), toQ(kAvrPageCaptions[1]));
  for (int n = 0; n < 3; ++n) _Classeur->addTab(timerPage(n), toQ(kAvrPageCaptions[static_cast<size_t>(2 + n)]));
  _Classeur->addTab(analogPage(), toQ(kAvrPageCaptions[5]));
  _Classeur->addTab(uartPage(), toQ(kAvrPageCaptions[6]));
  _Classeur->addTab(serialPage(), toQ(kAvrPageCaptions[7]));
  setWindowTitle(toQ("Constructeur d'application pour ATMEGA"));
}

// Builds page 0. The page is created without a parent: addTab gives it to the tab widget, and the
// child widgets are then destroyed with it.
QWidget* TAtmelBuilderForm::interruptPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  cbMic = combo(kAvrControllers, page);
  XTALBox = combo(kAvrCrystals, page, true);
  XTALBox->setMaxVisibleItems(24);
  XTALBox->setToolTip(toQ("Fréquence du quartz en kHz (une autre valeur peut être tapée)"));
  rgInt0 = combo(kAvrIntLevels, page);
  rgInt1 = combo(kAvrIntLevels, page);
  rgInt2 = combo(kAvrInt2Edges, page);
  form->addRow(label("Microcontrôleur :", page), cbMic);
  form->addRow(label("Quartz (kHz) :", page), XTALBox);
  form->addRow(label("Interruption INT0 sur :", page), rgInt0);
  form->addRow(label("Interruption INT1 sur :", page), rgInt1);
  // Kept as a member, unlike the other row labels, because recompute() hides it together with
  // rgInt2; hiding the combo alone would leave an orphan caption.
  int2Label_ = label("Interruption INT2 sur :", page);
  form->addRow(int2Label_, rgInt2);
  // The casts give the braced list one element type, which a range-for over mixed widget classes
  // needs. Watching comes after the lists are filled, so that the index changes caused by filling
  // them are not taken for user choices.
  for (QObject* c : {static_cast<QObject*>(cbMic), static_cast<QObject*>(XTALBox), static_cast<QObject*>(rgInt0),
                     static_cast<QObject*>(rgInt1), static_cast<QObject*>(rgInt2)})
    watch(c);
  return page;
}

// One layout serves the three timers; n must be 0, 1 or 2, since it indexes timers and selects the
// register names. Timer 1 gets a PWM mode list, a second compare channel and the input capture
// group, timer 2 the asynchronous crystal, and timers 0 and 2 a plain PWM check box. The controls
// are stored in timers[n], through which choices(), showTimer() and setCompareList() reach them.
QWidget* TAtmelBuilderForm::timerPage(int n) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  TimerControls& t = timers[static_cast<size_t>(n)];
  t.used = check("Utiliser ce timer", page);
  t.value = edit("50", page);
  t.unit = combo(kAvrUnits, page);
  t.unit->setCurrentIndex(2);
  t.clock = combo(n == 2 ? kAvrTimer2Clocks : kAvrClocks, page);
  // Starting clock entry per timer: index 4 for timer 0, 2 for timer 1 and 6 for timer 2. Timer 2
  // has its own clock list, so equal indices do not mean equal clocks across timers.
  t.clock->setCurrentIndex(n == 1 ? 2 : n == 2 ? 6 : 4);
  t.calc = shownEdit(page);
  t.obtained = shownEdit(page);
  t.error = shownEdit(page);
  t.decimal = shownEdit(page);
  t.adopted = shownEdit(page);
  t.ocr = shownEdit(page);
  t.compare = combo(kAvrCompareActions, page);
  // Null for timer 1, whose PWM is chosen in cbPWMT1. Code that goes through timers must test this
  // pointer before using it, as choices() does.
  t.pwm = n == 1 ? nullptr : check("M.L.I.", page);
  t.clear = check("Remettre OCR à zéro", page);
  t.pwmFreq = shownEdit(page);
  t.overflowInt = check("Interruption sur débordement", page);
  t.compareInt = check(n == 1 ? "Interruption si TCNT1 == OCR1A" : "Interruption sur comparaison", page);
  t.compareLabel = label(n == 0 ? "Si TCNT0 == OCR0 :" : n == 1 ? "Si TCNT1 == OCR1A :" : "Si TCNT2 == OCR2 :", page);
  // r is the grid row being filled. The last widget of a row advances it with r++, so a widget
  // added to an existing row must be placed before that one and use plain r.
  int r = 0;
  grid->addWidget(t.used, r++, 0, 1, 2);
  grid->addWidget(label("Période ou fréquence :", page), r, 0);
  grid->addWidget(t.value, r, 1);
  grid->addWidget(t.unit, r++, 2);
  grid->addWidget(label("Horloge :", page), r, 0);
  grid->addWidget(t.clock, r++, 1, 1, 3);
  grid->addWidget(label("Valeur calculée :", page), r, 0);
  grid->addWidget(t.calc, r, 1);
  grid->addWidget(label("Décimal adopté :", page), r, 2);
  grid->addWidget(t.decimal, r++, 3);
  grid->addWidget(label(n == 1 ? "TCNT1 adopté (hexa) :" : n == 0 ? "TCNT0 adopté (hexa) :" : "TCNT2 adopté (hexa) :", page), r, 0);
  grid->addWidget(t.adopted, r, 1);
  grid->addWidget(label(n == 1 ? "OCR1A (hexa) :" : n == 0 ? "OCR0 (hexa) :" : "OCR2 (hexa) :", page), r, 2);
  grid->addWidget(t.ocr, r++, 3);
  grid->addWidget(label("Valeur obtenue :", page), r, 0);
  grid->addWidget(t.obtained, r, 1);
  grid->addWidget(label("Erreur (%) :", page), r, 2);
  grid->addWidget(t.error, r++, 3);
  grid->addWidget(t.compareLabel, r, 0);
  grid->addWidget(t.compare, r++, 1, 1, 2);
  if (n == 1) {
    cbPWMT1 = combo(kAvrPwm1, page);
    cbCompareBT1 = combo(kAvrCompareActions, page);
    grid->addWidget(label("M.L.I. :", page), r, 0);
    grid->addWidget(cbPWMT1, r++, 1);
    grid->addWidget(label("Si TCNT1 == OCR1B :", page), r, 0);
    grid->addWidget(cbCompareBT1, r++, 1, 1, 2);
  } else {
    grid->addWidget(t.pwm, r++, 0);
  }
  grid->addWidget(t.clear, r, 0, 1, 2);
  grid->addWidget(label("Fréquence M.L.I. :", page), r, 2);
  grid->addWidget(t.pwmFreq, r++, 3);
  grid->addWidget(t.overflowInt, r, 0, 1, 2);
  grid->addWidget(t.compareInt, r++, 2, 1, 2);
  // These members exist once, not per timer, and are set only in this pass. choices() reads them
  // unconditionally, so the constructor has to build the page for n == 1.
  if (n == 1) {
    cbCompT1B = check("Interruption si TCNT1 == OCR1B", page);
    grid->addWidget(cbCompT1B, r++, 2, 1, 2);
    gbInputcapt1 = new QGroupBox(toQ("Capture d'entrée"), page);
    auto* g = new QHBoxLayout(gbInputcapt1);
    cbIC1Inter = check("Interruption", gbInputcapt1);
    cbFrontMontantT1 = check("Front montant", gbInputcapt1);
    cbSupBruitT1 = check("Suppression du bruit", gbInputcapt1);
    cbBrocheSensT1 = check("Broche sensible", gbInputcapt1);
    for (QCheckBox* c : {cbIC1Inter, cbFrontMontantT1, cbSupBruitT1, cbBrocheSensT1}) {
      g->addWidget(c);
      watch(c);
    }
    grid->addWidget(gbInputcapt1, r++, 0, 1, 4);
    watch(cbPWMT1);
    watch(cbCompareBT1);
    watch(cbCompT1B);
    // Entry 0 of the mode list stands for no PWM; a higher index switches both compare lists of
    // timer 1 to the PWM actions. Going from mode 1 to mode 2 also refills them, which puts both
    // back on their first entry.
    connect(cbPWMT1, &QComboBox::currentIndexChanged, this, [this](int i) { setCompareList(1, i > 0); });
  }
  if (n == 2) {
    cbAsyncT2 = check("Autoriser l'horloge asynchrone (quartz sur TOSC1-TOSC2)", page);
    cbFreqAsyncT2 = combo(kAvrCrystals, page, true);
    cbFreqAsyncT2->setCurrentIndex(0);
    grid->addWidget(cbAsyncT2, r, 0, 1, 2);
    grid->addWidget(label("Quartz (kHz) :", page), r, 2);
    grid->addWidget(cbFreqAsyncT2, r++, 3);
    watch(cbAsyncT2);
    watch(cbFreqAsyncT2);
  }
  // r is now the first unused row. Giving it the stretch makes it absorb the spare height, which
  // keeps the rows above packed at the top whatever the timer's row count.
  grid->setRowStretch(r, 1);
  // The result fields made by shownEdit are left out: recompute() writes them, and they carry no
  // choice.
  for (QObject* c : {static_cast<QObject*>(t.used), static_cast<QObject*>(t.value), static_cast<QObject*>(t.unit),
                     static_cast<QObject*>(t.clock), static_cast<QObject*>(t.compare), static_cast<QObject*>(t.clear),
                     static_cast<QObject*>(t.overflowInt), static_cast<QObject*>(t.compareInt)})
    watch(c);
  if (t.pwm) {
    watch(t.pwm);
    // The lambda captures n by value because it runs long after this call has returned. The label
    // states a compare condition, which does not introduce the PWM actions, so it is hidden while
    // PWM is on.
    connect(t.pwm, &QCheckBox::toggled, this, [this, n](bool on) {
      setCompareList(n, on);
      timers[static_cast<size_t>(n)].compareLabel->setVisible(!on);
    });
  }
  return page;
}

// Builds page 5, the analog comparator and the converter, as two independent groups. edDurCAN is a
// result that recompute() fills, so it is absent from the watched list.
QWidget* TAtmelBuilderForm::analogPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* ca = new QGroupBox(toQ("Comparateur analogique"), page);
  auto* cg = new QGridLayout(ca);
  cbCA = check("Utiliser le comparateur", ca);
  cbSourceInterCA = combo(kAvrComparatorSources, ca);
  cbRefCA = check("Référence interne (bande interdite)", ca);
  cbInterCA = check("Interruption", ca);
  cbIcT1 = check("Déclenche la capture du timer 1", ca);
  cbMuxCA = check("Entrée par le multiplexeur du CAN", ca);
  cg->addWidget(cbCA, 0, 0);
  cg->addWidget(label("Interruption si :", ca), 1, 0);
  cg->addWidget(cbSourceInterCA, 1, 1);
  cg->addWidget(cbRefCA, 2, 0);
  cg->addWidget(cbInterCA, 2, 1);
  cg->addWidget(cbIcT1, 3, 0);
  cg->addWidget(cbMuxCA, 3, 1);
  auto* can = new QGroupBox(toQ("Convertisseur analogique-numérique"), page);
  auto* ng = new QGridLayout(can);
  cbCAN = check("Utiliser le convertisseur", can);
  cbPredivCAN = combo(kAvrAdcPrescalers, can);
  cbDeclCAN = combo(kAvrAdcTriggers, can);
  cbStartCAN = check("Démarrer une conversion", can);
  cbFreeCAN = check("Conversions en continu", can);
  cbInterCAN = check("Interruption en fin de conversion", can);
  cbJustGauche = check("Justifier à gauche", can);
  edDurCAN = shownEdit(can, 110);
  ng->addWidget(cbCAN, 0, 0);
  ng->addWidget(label("Prédivision :", can), 1, 0);
  ng->addWidget(cbPredivCAN, 1, 1);
  ng->addWidget(label("Durée de conversion :", can), 1, 2);
  ng->addWidget(edDurCAN, 1, 3);
  ng->addWidget(label("Déclenchement :", can), 2, 0);
  ng->addWidget(cbDeclCAN, 2, 1, 1, 3);
  ng->addWidget(cbStartCAN, 3, 0);
  ng->addWidget(cbFreeCAN, 3, 1);
  ng->addWidget(cbInterCAN, 4, 0);
  ng->addWidget(cbJustGauche, 4, 1);
  v->addWidget(ca);
  v->addWidget(can);
  v->addStretch(1);
  for (QObject* c : std::initializer_list<QObject*>{cbCA, cbSourceInterCA, cbRefCA, cbInterCA, cbIcT1, cbMuxCA, cbCAN,
                                                    cbPredivCAN, cbDeclCAN, cbStartCAN, cbFreeCAN, cbInterCAN,
                                                    cbJustGauche})
    watch(c);
  return page;
}

// Builds page 6. gbUART is a member because recompute() colours the whole speed group according to
// the baud rate verdict; the frame group below is never touched again and stays local.
QWidget* TAtmelBuilderForm::uartPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  cbUART = check("Utiliser l'USART", page);
  v->addWidget(cbUART);
  gbUART = new QGroupBox(toQ("Vitesse"), page);
  auto* g = new QGridLayout(gbUART);
  cbBauds = combo(kAvrBauds, gbUART, true);
  cbBauds->setCurrentIndex(3);
  edUBRR = shownEdit(gbUART);
  edErrBaud = shownEdit(gbUART);
  cbVitDouble = check("Vitesse double", gbUART);
  g->addWidget(label("Bauds :", gbUART), 0, 0);
  g->addWidget(cbBauds, 0, 1);
  g->addWidget(cbVitDouble, 0, 2);
  g->addWidget(label("UBRR (hexa) :", gbUART), 1, 0);
  g->addWidget(edUBRR, 1, 1);
  g->addWidget(label("Erreur (%) :", gbUART), 1, 2);
  g->addWidget(edErrBaud, 1, 3);
  v->addWidget(gbUART);
  auto* f = new QGroupBox(toQ("Trame et interruptions"), page);
  auto* fg = new QGridLayout(f);
  cbRX = check("Autoriser la réception", f);
  cbTX = check("Autoriser l'émission", f);
  cbInterRX = check("Interruption si caractère reçu", f);
  cbInterTX = check("Interruption si caractère envoyé", f);
  cbEmpty = check("Interruption si UDR vide", f);
  cbParite = combo(kAvrParities, f);
  cbCharSize = combo(kAvrCharSizes, f);
  cbCharSize->setCurrentIndex(3);
  fg->addWidget(cbRX, 0, 0);
  fg->addWidget(cbTX, 0, 1);
  fg->addWidget(cbInterRX, 1, 0);
  fg->addWidget(cbInterTX, 1, 1);
  fg->addWidget(cbEmpty, 2, 0);
  fg->addWidget(label("Parité :", f), 3, 0);
  fg->addWidget(cbParite, 3, 1);
  fg->addWidget(label("Bits de données :", f), 4, 0);
  fg->addWidget(cbCharSize, 4, 1);
  v->addWidget(f);
  v->addStretch(1);
  for (QObject* c : std::initializer_list<QObject*>{cbUART, cbBauds, cbVitDouble, cbRX, cbTX, cbInterRX, cbInterTX,
                                                    cbEmpty, cbParite, cbCharSize})
    watch(c);
  return page;
}

// Builds page 7, SPI above I2C. edBitRate and edAdrSlave accept free text and start empty; nothing
// is checked here, ComputeAvr judges them and recompute() shows the verdict as their colour.
QWidget* TAtmelBuilderForm::serialPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* spi = new QGroupBox(toQ("SPI"), page);
  auto* sg = new QGridLayout(spi);
  cbSPI = check("Utiliser le SPI", spi);
  cbInterSPI = check("Interruption en fin de transfert", spi);
  cbLSBFirst = check("Poids faible en premier", spi);
  cbMasterSPI = check("Maître", spi);
  cbH1repos = check("Horloge à 1 au repos", spi);
  cbDataChangeH0 = check("Donnée lue sur le second front", spi);
  cbClockSPI = combo(kAvrSpiClocks, spi);
  cbVitDoubleSPI = check("Vitesse double", spi);
  edFSPI = shownEdit(spi, 120);
  sg->addWidget(cbSPI, 0, 0);
  sg->addWidget(cbInterSPI, 0, 1);
  sg->addWidget(cbMasterSPI, 1, 0);
  sg->addWidget(cbLSBFirst, 1, 1);
  sg->addWidget(cbH1repos, 2, 0);
  sg->addWidget(cbDataChangeH0, 2, 1);
  sg->addWidget(label("Division d'horloge :", spi), 3, 0);
  sg->addWidget(cbClockSPI, 3, 1);
  sg->addWidget(cbVitDoubleSPI, 4, 0);
  sg->addWidget(edFSPI, 4, 1);
  auto* twi = new QGroupBox(toQ("I2C (TWI)"), page);
  auto* tg = new QGridLayout(twi);
  cbTWI = check("Utiliser l'I2C", twi);
  edBitRate = edit("", twi);
  cbPredivTWI = combo(kAvrTwiPrescalers, twi);
  edFSCL = shownEdit(twi, 120);
  edAdrSlave = edit("", twi);
  edAdrSlave->setToolTip(toQ("Adresse sur 7 bits, en hexadécimal (00 à 7F)"));
  cbGenCall = check("Répondre à l'appel général", twi);
  cbAck = check("Acquittement", twi);
  cbInterTWI = check("Interruption", twi);
  tg->addWidget(cbTWI, 0, 0);
  tg->addWidget(label("Taux de bits (TWBR) :", twi), 1, 0);
  tg->addWidget(edBitRate, 1, 1);
  tg->addWidget(label("Prédivision :", twi), 1, 2);
  tg->addWidget(cbPredivTWI, 1, 3);
  tg->addWidget(label("Fréquence SCL :", twi), 2, 0);
  tg->addWidget(edFSCL, 2, 1);
  tg->addWidget(label("Adresse esclave (hexa) :", twi), 3, 0);
  tg->addWidget(edAdrSlave, 3, 1);
  tg->addWidget(cbGenCall, 3, 2, 1, 2);
  tg->addWidget(cbAck, 4, 0);
  tg->addWidget(cbInterTWI, 4, 1);
  v->addWidget(spi);
  v->addWidget(twi);
  v->addStretch(1);
  for (QObject* c : std::initializer_list<QObject*>{cbSPI, cbInterSPI, cbLSBFirst, cbMasterSPI, cbH1repos,
                                                    cbDataChangeH0, cbClockSPI, cbVitDoubleSPI, cbTWI, edBitRate,
                                                    cbPredivTWI, edAdrSlave, cbGenCall, cbAck, cbInterTWI})
    watch(c);
  return page;
}

// Swaps the action list of timer n between compare actions and PWM actions, and colours it to
// match. Timer 1 has two channels, A and B, which share one PWM mode and therefore change
// together. The old selection is dropped, since the same index names a different action in the
// other list.
void TAtmelBuilderForm::setCompareList(int n, bool pwm) {
  const std::vector<std::string>& list = pwm ? kAvrPwmActions : kAvrCompareActions;
  std::vector<QComboBox*> boxes = {timers[static_cast<size_t>(n)].compare};
  if (n == 1) boxes.push_back(cbCompareBT1);
  for (QComboBox* box : boxes) {
    // Clearing and refilling a combo emits index changes, which would start computations on a
    // half-filled list. The blocker lasts for one pass of the loop, and the single Actualiser()
    // call at the end stands in for the silenced signals.
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& i : list) box->addItem(toQ(i));
    box->setCurrentIndex(0);
    paint(box, pwm ? kGreen : kNavy);
  }
  Actualiser();
}

// Gives timer 2 the clock list that ComputeAvr returned. It is called from recompute(), hence the
// blocked signals: a refill that signalled would re-enter the computation.
void TAtmelBuilderForm::setTimer2Clocks(const std::vector<std::string>& clocks) {
  QComboBox* box = timers[2].clock;
  bool same = box->count() == static_cast<int>(clocks.size());
  for (int i = 0; same && i < box->count(); ++i) same = fromQ(box->itemText(i)) == clocks[static_cast<size_t>(i)];
  // An identical list is left alone, which is the usual case; otherwise each recomputation would
  // rebuild the combo and disturb the selection.
  if (same) return;
  const QSignalBlocker block(box);
  const int index = box->currentIndex();
  box->clear();
  for (const std::string& c : clocks) box->addItem(toQ(c));
  // The index must be read before clear(), which loses it. With the asynchronous clock checked, a
  // selection other than entry 0 goes to entry 1: 6 becomes 1, while 0 stays 0. Without it the
  // index is kept, and -1 (nothing selected) becomes 0.
  box->setCurrentIndex(cbAsyncT2->isChecked() && index != 0 ? 1 : std::max(index, 0));
}

// Takes a snapshot of all the pages without validating anything: typed fields travel as text and
// lists as indices, for ComputeAvr and GenerateAvr to interpret. Hidden or disabled widgets are
// read like the others, so a choice made before changing controller is still reported.
TAvrChoices TAtmelBuilderForm::choices() const {
  TAvrChoices c;
  c.controller = cbMic->currentIndex();
  c.crystal = fromQ(XTALBox->currentText());
  // Compares with the values recorded by opening(), so typing another crystal and then restoring
  // the first one makes this false again. While opened_ is false the recorded values are stale and
  // no change is reported.
  c.changed = opened_ && (fromQ(cbMic->currentText()) != openingController_ || c.crystal != openingCrystal_);
  c.int0 = rgInt0->currentIndex();
  c.int1 = rgInt1->currentIndex();
  c.int2 = rgInt2->currentIndex();
  for (size_t i = 0; i < 4; ++i) c.portValues[i] = fromQ(edAffect[i]->text());
  c.directionMemo = fromQ(ddrMemo->toPlainText());
  TAvrTimerChoice* ts[] = {&c.t0, &c.t1, &c.t2};
  for (size_t n = 0; n < 3; ++n) {
    const TimerControls& w = timers[n];
    TAvrTimerChoice& t = *ts[n];
    t.used = w.used->isChecked();
    t.value = fromQ(w.value->text());
    t.unit = w.unit->currentIndex();
    t.clock = w.clock->currentIndex();
    // A combo without a current entry returns -1; it is brought to 0 so that the value can serve
    // as a list index.
    t.compare = std::max(0, w.compare->currentIndex());
    t.pwm = w.pwm && w.pwm->isChecked();
    t.clear = w.clear->isChecked();
    t.overflowInt = w.overflowInt->isChecked();
    t.compareInt = w.compareInt->isChecked();
  }
  c.pwm1 = cbPWMT1->currentIndex();
  c.compareB1 = std::max(0, cbCompareBT1->currentIndex());
  c.compareBInt1 = cbCompT1B->isChecked();
  c.captureInt1 = cbIC1Inter->isChecked();
  c.risingEdge1 = cbFrontMontantT1->isChecked();
  c.noiseCanceler1 = cbSupBruitT1->isChecked();
  c.captureSensitive1 = cbBrocheSensT1->isChecked();
  c.async2 = cbAsyncT2->isChecked();
  c.asyncCrystal = fromQ(cbFreqAsyncT2->currentText());
  c.comparator = cbCA->isChecked();
  c.comparatorSource = cbSourceInterCA->currentIndex();
  c.comparatorBandgap = cbRefCA->isChecked();
  c.comparatorInt = cbInterCA->isChecked();
  c.comparatorCapture = cbIcT1->isChecked();
  c.comparatorMux = cbMuxCA->isChecked();
  c.adc = cbCAN->isChecked();
  c.adcPrescaler = std::max(0, cbPredivCAN->currentIndex());
  c.adcTrigger = std::max(0, cbDeclCAN->currentIndex());
  c.adcStart = cbStartCAN->isChecked();
  c.adcFree = cbFreeCAN->isChecked();
  c.adcInt = cbInterCAN->isChecked();
  c.adcLeft = cbJustGauche->isChecked();
  c.uart = cbUART->isChecked();
  c.baud = fromQ(cbBauds->currentText());
  c.doubleSpeed = cbVitDouble->isChecked();
  c.rx = cbRX->isChecked();
  c.tx = cbTX->isChecked();
  c.rxInt = cbInterRX->isChecked();
  c.txInt = cbInterTX->isChecked();
  c.udreInt = cbEmpty->isChecked();
  c.parity = cbParite->currentIndex();
  c.charSize = cbCharSize->currentIndex();
  c.spi = cbSPI->isChecked();
  c.spiInt = cbInterSPI->isChecked();
  c.lsbFirst = cbLSBFirst->isChecked();
  c.spiMaster = cbMasterSPI->isChecked();
  c.cpol = cbH1repos->isChecked();
  c.cpha = cbDataChangeH0->isChecked();
  c.spiClock = cbClockSPI->currentIndex();
  c.spiDouble = cbVitDoubleSPI->isChecked();
  c.twi = cbTWI->isChecked();
  c.bitRate = fromQ(edBitRate->text());
  c.twiPrescaler = cbPredivTWI->currentIndex();
  c.slaveAddress = fromQ(edAdrSlave->text());
  c.generalCall = cbGenCall->isChecked();
  c.ack = cbAck->isChecked();
  c.twiInt = cbInterTWI->isChecked();
  return c;
}

// Writes the computed results of timer n from shown_, so shown_ must be refreshed first.
void TAtmelBuilderForm::showTimer(int n) {
  const TimerControls& w = timers[static_cast<size_t>(n)];
  const TAvrTimerShown& s = shown_.timers[static_cast<size_t>(n)];
  w.calc->setText(toQ(s.calc));
  paint(w.calc, s.calcOk ? kNavy : kRed);
  w.obtained->setText(toQ(s.obtained));
  w.error->setText(toQ(s.error));
  w.decimal->setText(toQ(s.decimal));
  // The value comes as two text pieces that are joined, not added: "0B" and "DC" show as "0BDC".
  // The compare value on the next line is joined this way for timer 1 alone.
  w.adopted->setText(toQ(s.adopted + s.adoptedLow));
  w.ocr->setText(toQ(n == 1 ? s.ocr + s.ocrLow : s.ocr));
  w.pwmFreq->setText(toQ(s.pwm));
  // The caption of the check box follows the computation and replaces the one given when the page
  // was built.
  w.clear->setText(toQ(s.clearCaption));
  paint(w.compareLabel, s.pwmOn ? kGreen : kNavy);
}

// Runs the whole cycle: read the widgets, compute, display. ComputeAvr comes first because
// everything below, including timer 2's clock list, is taken from its answer.
void TAtmelBuilderForm::recompute() {
  const TAvrChoices c = choices();
  shown_ = ComputeAvr(c);
  setTimer2Clocks(shown_.timer2Clocks);
  for (int n = 0; n < 3; ++n) showTimer(n);
  // What the chosen controller has.
  rgInt2->setVisible(c.controller >= 1);
  int2Label_->setVisible(c.controller >= 1);
  gbInputcapt1->setVisible(c.controller >= 1);
  // Controller 0 is the one entry of the list without these functions. Disabling does not uncheck
  // or reset a widget, so the user's settings come back when another controller is chosen.
  timers[0].compare->setEnabled(c.controller >= 1);
  timers[0].pwm->setEnabled(c.controller >= 1);
  cbCompareBT1->setEnabled(c.controller >= 1);
  cbPWMT1->setEnabled(c.controller >= 1);
  edDurCAN->setText(toQ(shown_.adcTime));
  edUBRR->setText(toQ(shown_.ubrrText));
  edErrBaud->setText(toQ(shown_.baudError));
  const char* uartColour = shown_.uartOk ? kGreen : kRed;
  paint(edUBRR, uartColour);
  paint(edErrBaud, uartColour);
  paintGroup(gbUART, uartColour);
  edFSPI->setText(toQ(shown_.spiFrequency));
  edFSCL->setText(toQ(shown_.scl));
  paint(edBitRate, shown_.bitRateOk ? kGreen : kRed);
  paint(edAdrSlave, shown_.slaveOk ? kGreen : kRed);
  setErrors(shown_.errors);
  setWindowTitle(toQ(frequencyCaption()));
}

std::array<int, kBuilderPages> TAtmelBuilderForm::pageMarks() const { return shown_.marks; }

bool TAtmelBuilderForm::choicesValid() const { return shown_.valid; }

// Generates into builder_ from the current widgets and the last computed results; recompute() must
// have run since the last change, or the two would disagree.
void TAtmelBuilderForm::generate(bool skeletonSender) {
  TAvrShown s = shown_;
  // The program skeleton needs the port page even when it was not filled in, so it is marked as
  // used. The mark is set on a copy, which leaves shown_ and pageMarks() unchanged.
  if (skeletonSender) s.marks[1] = 1;
  GenerateAvr(choices(), s, builder_, skeletonSender);
}

std::string TAtmelBuilderForm::frequencyCaption() const {
  return fromQ(cbMic->currentText()) + " cadencé à " + fromQ(XTALBox->currentText()) + " kHz";
}

// For example 'B' gives "DDRB ", trailing blank included.
std::string TAtmelBuilderForm::directionRegister(char letter) const { return std::string("DDR") + letter + " "; }

// A DDR bit at 1 makes the pin an output on AVR, so the mask of outputs is already the register
// value: 0x0F drives pins 0 to 3.
uint8_t TAtmelBuilderForm::directionValue(uint8_t outputs) const { return outputs; }

// Prepares each opening of an already built form. Controller, crystal, external interrupts and
// three port options are set again; the timer, analog, USART and serial check boxes are not reset
// here. opened_ stays false until the new reference values are recorded, so that the changes made
// on the way do not count as the user's.
void TAtmelBuilderForm::opening() {
  opened_ = false;
  {
    // The toolchain's controller when the list has it, else the ATmega32.
    const std::string wanted = FiliereIni ? FiliereIni->readString("Info", "ControleurCible", "") : std::string();
    // Index used when no name matches, which includes a null FiliereIni. The comparison ignores
    // case and surrounding blanks.
    int index = 3;
    for (size_t i = 0; i < kAvrControllers.size(); ++i)
      if (LowerCaseAnsi(kAvrControllers[i]) == LowerCaseAnsi(TrimAll(wanted))) index = static_cast<int>(i);
    const QSignalBlocker block(cbMic);
    cbMic->setCurrentIndex(index);
  }
  // The crystal kept from the last closing wins over the toolchain's. Otherwise the first word of
  // DelayXTAL is used: "8000 abc" gives "8000", and a value without a blank is taken whole because
  // find_first_of then returns npos.
  std::string crystal = Config.Quartz.str();
  if (crystal.empty()) {
    const std::string delay = FiliereIni ? FiliereIni->readString("Fonctions", "DelayXTAL", "1000") : "1000";
    crystal = delay.substr(0, delay.find_first_of(" \t"));
  }
  {
    const QSignalBlocker block(XTALBox);
    XTALBox->setCurrentText(toQ(crystal));
  }
  for (QComboBox* c : {rgInt0, rgInt1, rgInt2}) {
    const QSignalBlocker block(c);
    c->setCurrentIndex(0);
  }
  cbPullUp->setChecked(false);
  cbUneBroche->setChecked(false);
  cbAccesDirect->setChecked(false);
  cbAccesDirect->setEnabled(false);
  // Brings the compare lists in line with the PWM choices that survived from the previous use.
  // This also puts the compare actions back on their first entry.
  setCompareList(0, timers[0].pwm->isChecked());
  setCompareList(1, cbPWMT1->currentIndex() > 0);
  setCompareList(2, timers[2].pwm->isChecked());
  // Recorded after both combos have their final text; taken earlier, the form would report a
  // change the user never made.
  openingController_ = fromQ(cbMic->currentText());
  openingCrystal_ = fromQ(XTALBox->currentText());
  opened_ = true;
  // recompute() puts the controller and frequency in the title, so the general title is restored
  // last.
  setWindowTitle(toQ("Constructeur d'application pour ATMEGA"));
}

// Saves the crystal text as typed, valid or not, cut to its first 20 bytes. opening() reads it
// back, which is how the frequency survives from one use to the next.
void TAtmelBuilderForm::closeEvent(QCloseEvent* event) {
  Config.Quartz.assign(fromQ(XTALBox->currentText()).substr(0, 20));
  TBuilderFrame::closeEvent(event);
}
