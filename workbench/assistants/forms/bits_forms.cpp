/*
 * Builds a C bit expression from eight tick boxes, a variable list and a number format, and shows
 * it as the controls change. The base dialog owns the shared controls and calls the virtual
 * Actualise at each change; the two derived dialogs fill middle_ with their own controls, gather
 * everything into a request and hand the resulting text to show. That text is kept in result_,
 * which Go returns once the modal loop ends. Go has to fill the variable list before the dialog
 * runs, since each rebuild reads the current entry.
 */
#include "assistants/forms/bits_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include "assistants/bit_assistants.h"
#include "codegen/forms/editor_helpers.h"
#include "common/common_services.h"
#include "common/numbers.h"
#include "common/string_utils.h"
#include "flowchart/forms/dialog_widgets.h"
#include "platform/codec.h"
#include "platform/clipboard_service.h"

// The connections made here lead to Actualise, which is still pure virtual while this constructor
// runs. No connected control may therefore change state in here: the list is filled and the format
// chosen later, in Go.
TBitsFormBase::TBitsFormBase(QWidget* parent, const char* caption) : QDialog(parent), caption_(caption) {
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* varRow = new QHBoxLayout;
  varRow->addWidget(new QLabel(q("Variable"), this));
  cbVar = new QComboBox(this);
  cbVar->setObjectName(QStringLiteral("cbVar"));
  cbVar->setMinimumWidth(160);
  varRow->addWidget(cbVar, 1);
  layout->addLayout(varRow);
  auto* bitsBox = new QGroupBox(q("Bits"), this);
  auto* bits = new QHBoxLayout(bitsBox);
  // Created from 7 down to 0 so that the boxes read like a binary number, highest bit on the left,
  // while b[i] still holds bit i.
  for (int i = 7; i >= 0; --i) {
    b[i] = new QCheckBox(QString::number(i), bitsBox);
    b[i]->setObjectName(QStringLiteral("b%1").arg(i));
    b[i]->setToolTip(q("Poids " + std::to_string(1 << i)));
    bits->addWidget(b[i]);
    connect(b[i], &QCheckBox::toggled, this, [this]() { Actualise(); });
  }
  layout->addWidget(bitsBox);
  middle_ = new QWidget(this);
  layout->addWidget(middle_);
  auto* formatBox = new QGroupBox(q("Format"), this);
  auto* formats = new QHBoxLayout(formatBox);
  static const char* const kFormats[3][2] = {{"Décimal", "Base 10"}, {"Hexadécimal", "Base 16"}, {"Binaire", "Base 2"}};
  for (int i = 0; i < 3; ++i) {
    rgFormat[i] = new QRadioButton(q(kFormats[i][0]), formatBox);
    rgFormat[i]->setToolTip(q(kFormats[i][1]));
    formats->addWidget(rgFormat[i]);
    // Changing the format toggles two radio buttons, one off and one on; reacting only to the one
    // switched on rebuilds the text once.
    connect(rgFormat[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) Actualise();
    });
  }
  layout->addWidget(formatBox);
  CMemo = makeProgramEditor(this, 'c');
  CMemo->setObjectName(QStringLiteral("CMemo"));
  CMemo->setMarginWidth(0, 0);
  CMemo->setMarginWidth(1, 0);
  CMemo->setFixedHeight(48);
  layout->addWidget(CMemo);
  auto* buttons = new QHBoxLayout;
  bCopyClose = new QPushButton(q("Copier et fermer"), this);
  bCopyClose->setObjectName(QStringLiteral("bCopyClose"));
  bCopyClose->setDefault(true);
  bCopyClose->setToolTip(q("Dans le presse-papier"));
  bAnnuler = new QPushButton(q("Annuler"), this);
  bAnnuler->setObjectName(QStringLiteral("bAnnuler"));
  buttons->addStretch();
  buttons->addWidget(bCopyClose);
  buttons->addWidget(bAnnuler);
  layout->addLayout(buttons);
  SB = new QStatusBar(this);
  SB->setSizeGripEnabled(false);
  layout->addWidget(SB);
  connect(cbVar, &QComboBox::currentIndexChanged, this, [this](int i) {
    // The status bar names what the register is.
    const std::string entry = i >= 0 ? fromQ(cbVar->itemText(i)) : std::string();
    const std::string name = NthWord(1, entry, 0);
    SB->showMessage(q(entry.size() > name.size() ? TrimAll(entry.substr(name.size())) : std::string()));
    Actualise();
  });
  connect(bCopyClose, &QPushButton::clicked, this, [this]() {
    // An empty text leaves the clipboard as it was instead of wiping it.
    const std::string text = editorText(CMemo);
    if (!text.empty()) clipboardService().setText(text);
    accept();
  });
  connect(bAnnuler, &QPushButton::clicked, this, [this]() {
    result_.clear();
    reject();
  });
}

// Prepares the controls, runs the dialog modally and returns the text of the last rebuild. Blank
// entries and headings are dropped first, so the list can end up empty even when variables is not.
std::string TBitsFormBase::Go(const std::vector<std::string>& variables, bool sorted, bool documented, bool standAlone) {
  std::vector<std::string> list;
  // The list's headings ("---Registres---") are not variables.
  for (const std::string& v : variables)
    if (!TrimAll(v).empty() && v.rfind("---", 0) != 0) list.push_back(v);
  if (sorted) std::sort(list.begin(), list.end());
  // Clearing and filling the list would fire currentIndexChanged, and with it a rebuild on a
  // half-filled list; one explicit Actualise below does the work when everything is in place.
  cbVar->blockSignals(true);
  cbVar->clear();
  for (const std::string& v : list) cbVar->addItem(q(v));
  cbVar->setCurrentIndex(list.empty() ? -1 : 0);
  cbVar->blockSignals(false);
  SB->setVisible(documented);
  // This fires a rebuild only if another format was selected before, so the call to Actualise
  // further down is still needed when the dialog is opened again in decimal.
  rgFormat[0]->setChecked(true);
  bAnnuler->setVisible(!standAlone);
  ChoisitAnalyseur(CMemo, 'c');
  setWindowTitle(q(caption_));
  adjustSize();
  Actualise();
  // Escape and the window's close button also end in a rejection, without passing through the
  // handler of bAnnuler, so the text is cleared here too.
  if (exec() != QDialog::Accepted) result_.clear();
  return result_;
}

// Packs the boxes into one byte, b[i] giving the weight 1 << i: with boxes 7 and 0 ticked, 128 | 1
// gives 129. No box ticked gives 0.
uint8_t TBitsFormBase::mask() const {
  uint8_t m = 0;
  for (int i = 0; i < 8; ++i)
    if (b[i]->isChecked()) m = static_cast<uint8_t>(m | (1 << i));
  return m;
}

// The index follows the order of kFormats: 0 decimal, 1 hexadecimal, 2 binary. Decimal is also the
// answer while no button is checked, as before the first Go.
int TBitsFormBase::format() const {
  for (int i = 0; i < 3; ++i)
    if (rgFormat[i]->isChecked()) return i;
  return 0;
}

std::string TBitsFormBase::variable() const { return fromQ(cbVar->currentText()); }

// Both Actualise overrides end here, which keeps result_, the editor and the button in step. An
// empty text disables the copy button, so there is nothing to accept with it.
void TBitsFormBase::show(const std::string& text) {
  result_ = text;
  setEditorText(CMemo, text);
  bCopyClose->setEnabled(!text.empty());
}

// ---------------------------------------------------------------------------------------

TTestbitsForm::TTestbitsForm(QWidget* parent) : TBitsFormBase(parent, "Plexoria - Tester des bits") {
  setObjectName(QStringLiteral("TestbitsForm"));
  auto* row = new QHBoxLayout(middle_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(q("sont à"), middle_));
  Edit01 = new QSpinBox(middle_);
  Edit01->setObjectName(QStringLiteral("Edit01"));
  Edit01->setRange(0, 1);
  Edit01->setValue(1);
  row->addWidget(Edit01);
  row->addWidget(new QLabel(q("l'expression est"), middle_));
  cbVraie = new QComboBox(middle_);
  cbVraie->setObjectName(QStringLiteral("cbVraie"));
  cbVraie->addItem(q(" vraie"));
  cbVraie->addItem(q("fausse"));
  row->addWidget(cbVraie);
  cbNoPar = new QCheckBox(q("Pas de parenthèses"), middle_);
  cbNoPar->setObjectName(QStringLiteral("cbNoPar"));
  row->addWidget(cbNoPar);
  MasqueBox = new QGroupBox(middle_);
  MasqueBox->setObjectName(QStringLiteral("MasqueBox"));
  MasqueBox->setMinimumWidth(110);
  row->addWidget(MasqueBox);
  // Connected only after the initial values are set, because Actualise reads all the controls of
  // this row and must not run before they exist.
  connect(Edit01, &QSpinBox::valueChanged, this, [this]() { Actualise(); });
  connect(cbVraie, &QComboBox::currentIndexChanged, this, [this]() { Actualise(); });
  connect(cbNoPar, &QCheckBox::toggled, this, [this]() { Actualise(); });
}

void TTestbitsForm::Actualise() {
  TBitTest t;
  t.variable = variable();
  t.mask = mask();
  t.state = Edit01->value();
  // Only entry 1, "fausse", asks for the negated test; a combo box without a selection (-1) counts
  // as true.
  t.isTrue = cbVraie->currentIndex() != 1;
  t.noBrackets = cbNoPar->isChecked();
  t.format = format();
  // The title shows the mask BitTestMask derives from the whole request, written in the chosen
  // format, not simply the ticked bits.
  MasqueBox->setTitle(q("Masque: " + ByteToText(t.format, BitTestMask(t))));
  show(BitTestText(t));
}

// ---------------------------------------------------------------------------------------

TAffectBitsForm::TAffectBitsForm(QWidget* parent) : TBitsFormBase(parent, "Plexoria - Affecter des bits") {
  setObjectName(QStringLiteral("AffectBitsForm"));
  auto* row = new QHBoxLayout(middle_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(q("sont"), middle_));
  cbState = new QComboBox(middle_);
  cbState->setObjectName(QStringLiteral("cbState"));
  for (const char* s : {"affectés de 0", "affectés de 1", "complémentés"}) cbState->addItem(q(s));
  row->addWidget(cbState);
  cbAutres = new QCheckBox(q("Autres bits à 1"), middle_);
  cbAutres->setObjectName(QStringLiteral("cbAutres"));
  row->addWidget(cbAutres);
  cbAutoAffect = new QCheckBox(q("Auto-affectation"), middle_);
  cbAutoAffect->setObjectName(QStringLiteral("cbAutoAffect"));
  row->addWidget(cbAutoAffect);
  connect(cbState, &QComboBox::currentIndexChanged, this, [this]() { Actualise(); });
  connect(cbAutres, &QCheckBox::toggled, this, [this]() { Actualise(); });
  connect(cbAutoAffect, &QCheckBox::toggled, this, [this]() { Actualise(); });
}

// The order matters: the state decides whether cbAutres applies, cbAutres then decides whether
// cbAutoAffect can be used, and only after that are the boxes read into the request.
void TAffectBitsForm::Actualise() {
  // A combo box without a selection gives -1, which is treated as the first state, assignment to
  // 0.
  const int state = cbState->currentIndex() < 0 ? 0 : cbState->currentIndex();
  cbAutres->setText(q(BitAssignOthersCaption(state)));
  // Complementing has no use for the other bits. The tick is removed, not just hidden, because
  // a.others is read from the box whatever its visibility; the signals are blocked so that
  // unticking does not re-enter this method.
  if (state == 2 && cbAutres->isChecked()) {
    cbAutres->blockSignals(true);
    cbAutres->setChecked(false);
    cbAutres->blockSignals(false);
  }
  cbAutres->setVisible(state != 2);
  // isVisibleTo tells whether the box would show once the dialog is open. isVisible would be false
  // during the rebuild Go makes before exec, and the ticked box would then be ignored.
  cbAutoAffect->setEnabled(!(cbAutres->isVisibleTo(this) && cbAutres->isChecked()));
  TBitAssign a;
  a.variable = variable();
  a.mask = mask();
  a.state = state;
  a.others = cbAutres->isChecked();
  a.selfAssign = cbAutoAffect->isChecked();
  a.format = format();
  show(BitAssignText(a));
}
