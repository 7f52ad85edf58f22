/*
 * Turns a duration and a crystal frequency into delay code for the current toolchain. Edits in the
 * duration panel or the crystal field only raise the panel's modified flag; a timer polls it each
 * second and regenerates the code, so typing does not trigger a generation per keystroke.
 * TTempoForm::Go prepares the state, runs the dialog modally and reports whether there is code to
 * use. The panel can also hold two durations, one shown while the pointer is over it and one
 * otherwise, unless fixed is set, as this dialog does.
 */
#include "assistants/forms/tempo_form.h"

#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "assistants/delay_generator.h"
#include "codegen/forms/editor_helpers.h"
#include "codegen/toolchain.h"
#include "common/config.h"
#include "common/files.h"
#include "flowchart/forms/dialog_widgets.h"
#include "platform/codec.h"
#include "platform/clipboard_service.h"

namespace {

// The lowest byte of the colour is red and the third is blue, the reverse of the style sheet's
// order: 0xD0FFFF becomes #ffffd0. Each part is padded to two digits, without which a small value
// would shift the others.
QString colourSheet(uint32_t bgr) {
  return QStringLiteral("background-color: #%1%2%3")
      .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Duration panel

TTimePanel::TTimePanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 2, 6, 2);
  title_ = new QLabel(q("Instant"), this);
  row->addWidget(title_);
  static const struct {
    int max;
    const char* hint;
    const char* unit;
  } kEdits[4] = {{15, "0 à 15", "mn"}, {59, "0 à 59", "s"}, {999, "0 à 999", "ms"}, {999, "0 à 999", "µs"}};
  for (int i = 0; i < 4; ++i) {
    edits[i] = new QSpinBox(this);
    edits[i]->setRange(0, kEdits[i].max);
    edits[i]->setToolTip(q(kEdits[i].hint));
    edits[i]->setObjectName(QStringLiteral("TimeEdit%1").arg(i));
    row->addWidget(edits[i]);
    row->addWidget(new QLabel(q(kEdits[i].unit), this));
    connect(edits[i], &QSpinBox::valueChanged, this, [this]() {
      // show changes the four fields one after the other; without this guard each step would count
      // as a user's edit and store a half-updated duration in onValue.
      if (showing_) return;
      if (hovered_ || fixed) modified = true;
      if (hovered_) onValue = read();
    });
  }
}

uint32_t TTimePanel::read() const {
  // The total is in microseconds: 1 mn, 2 s, 3 ms and 4 µs give 62003004. With all fields at their
  // maximum it is 959999999, which fits in 32 bits.
  return static_cast<uint32_t>(edits[0]->value()) * 60000000u + static_cast<uint32_t>(edits[1]->value()) * 1000000u +
         static_cast<uint32_t>(edits[2]->value()) * 1000u + static_cast<uint32_t>(edits[3]->value());
}

// Not a plain getter: it also stores the duration read as the on or the off value, depending on
// where the pointer is.
uint32_t TTimePanel::value() {
  const uint32_t v = read();
  (hovered_ ? onValue : offValue) = v;
  return v;
}

std::string TTimePanel::text() { return DelayDurationText(value()); }

// Splits microseconds back into the four fields: 62003004 gives 4 µs, 3 ms, 2 s and 1 mn. The
// minutes are not reduced, so the spin box limits a longer duration to 15.
void TTimePanel::show(uint32_t v) {
  showing_ = true;
  edits[3]->setValue(static_cast<int>(v % 1000));
  edits[2]->setValue(static_cast<int>((v / 1000) % 1000));
  edits[1]->setValue(static_cast<int>((v / 1000000) % 60));
  edits[0]->setValue(static_cast<int>(v / 60000000));
  showing_ = false;
}

void TTimePanel::set(uint32_t v) {
  // While the pointer is over the panel the fields show the on value being edited, so a value set
  // from outside is ignored.
  if (hovered_) return;
  show(v);
}

void TTimePanel::setTitle(const std::string& title) { title_->setText(q(title)); }

void TTimePanel::setAllColor(uint32_t bgr) {
  setAutoFillBackground(true);
  setStyleSheet(colourSheet(bgr));
}

void TTimePanel::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  // A fixed panel has a single duration and never swaps.
  if (fixed) return;
  // The fields are saved before they are overwritten; in the other order the off duration would be
  // lost. leaveEvent does the same for the on duration.
  offValue = read();
  hovered_ = true;
  show(onValue);
  title_->setStyleSheet(QStringLiteral("color: red"));
  title_->setText(q(TitreOn));
}

void TTimePanel::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  if (fixed) return;
  onValue = read();
  hovered_ = false;
  title_->setStyleSheet(QStringLiteral("color: blue"));
  title_->setText(q(TitreOff));
  show(offValue);
}

// ---------------------------------------------------------------------------------------
// Delay generator

TTempoForm::TTempoForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TempoForm"));
  setWindowTitle(q("Définition d'une temporisation"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  TimePanel = new TTimePanel(this);
  layout->addWidget(TimePanel);
  auto* crystal = new QGridLayout;
  crystal->addWidget(new QLabel(q("Quartz"), this), 0, 0);
  usedLabels_[0] = new QLabel(q("demandée"), this);
  crystal->addWidget(usedLabels_[0], 0, 1);
  edQuartz = new QLineEdit(this);
  edQuartz->setObjectName(QStringLiteral("edQuartz"));
  crystal->addWidget(edQuartz, 0, 2);
  usedLabels_[1] = new QLabel(q("utilisée"), this);
  crystal->addWidget(usedLabels_[1], 0, 3);
  edQuartzUtil = new QLineEdit(this);
  edQuartzUtil->setObjectName(QStringLiteral("edQuartzUtil"));
  edQuartzUtil->setReadOnly(true);
  crystal->addWidget(edQuartzUtil, 0, 4);
  usedLabels_[2] = new QLabel(q("kHz"), this);
  crystal->addWidget(usedLabels_[2], 0, 5);
  layout->addLayout(crystal);
  MemoCode = makeProgramEditor(this, 'c');
  MemoCode->setObjectName(QStringLiteral("MemoCode"));
  MemoCode->setReadOnly(true);
  MemoCode->setMarginWidth(0, 0);
  MemoCode->setMinimumHeight(150);
  layout->addWidget(MemoCode, 1);
  auto* buttons = new QHBoxLayout;
  bCopyClose = new QPushButton(q("Copier et fermer"), this);
  bCopyClose->setObjectName(QStringLiteral("bCopyClose"));
  bCopyClose->setDefault(true);
  RBtn2 = new QPushButton(q("Annuler"), this);
  RBtn2->setObjectName(QStringLiteral("RBtn2"));
  buttons->addStretch();
  buttons->addWidget(bCopyClose);
  buttons->addWidget(RBtn2);
  layout->addLayout(buttons);
  resize(420, 300);
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TTempoForm::Timer1Timer);
  connect(edQuartz, &QLineEdit::textChanged, this, &TTempoForm::edQuartzChange);
  connect(bCopyClose, &QPushButton::clicked, this, &TTempoForm::bCopyCloseClick);
  connect(RBtn2, &QPushButton::clicked, this, [this]() {
    // Cancelled: no duration, so the caller writes nothing.
    TimePanel->set(0);
    code_.clear();
    loopType_.clear();
    reject();
  });
  // Whatever way the dialog ends, the polling stops with it.
  connect(this, &QDialog::finished, timer_, &QTimer::stop);
}

bool TTempoForm::Go(char lexer, bool copy) {
  // Only 'b' and 'p' are kept as languages of their own; any other letter generates C.
  lang_ = lexer == 'b' || lexer == 'p' ? lexer : 'c';
  copy_ = copy;
  bCopyClose->setEnabled(false);
  loopType_.clear();
  code_.clear();
  bCopyClose->setText(q(copy ? "Copier et fermer" : "Implanter le module"));
  ChoisitAnalyseur(MemoCode, lang_);
  const TDelayToolchain toolchain = ReadDelayToolchain(FiliereIni.get());
  const std::string quartz = Config.Quartz.str();
  // The configured crystal comes first, and the toolchain's own value serves only when none is
  // set.
  edQuartz->setText(q(quartz.empty() ? toolchain.xtal : quartz));
  correction_ = toolchain.correction;
  // With correction the second frequency has nothing to add, so its field and labels are hidden.
  for (QLabel* l : usedLabels_) l->setVisible(!correction_);
  edQuartzUtil->setVisible(!correction_);
  edQuartzUtil->setText(q(toolchain.xtal));
  edQuartzUtil->setToolTip(q("Les deux fréquences sont différentes\rcar c'est le compilateur qui prendra en\rcompte la "
                             "fréquence de quartz demandée."));
  // Taken once at opening and sent with every request beside the frequency typed since, so the
  // generator can compare the two.
  x0_ = DelayCrystal(fromQ(edQuartz->text()));
  TimePanel->setAllColor(0xD0FFFF);
  TimePanel->fixed = true;
  TimePanel->setTitle("Durée");
  // Raising the flag and calling the handler directly shows the first code at once instead of
  // after the first second.
  TimePanel->modified = true;
  Timer1Timer();
  timer_->start();
  const bool ok = exec() == QDialog::Accepted;
  timer_->stop();
  if (!ok) code_.clear();
  // Accepting is not enough: the caller gets true only when there is code to write.
  return ok && !code_.empty();
}

void TTempoForm::edQuartzChange() {
  TimePanel->modified = true;
  if (correction_) edQuartzUtil->setText(edQuartz->text());
  // The hint shows only while the two crystals differ.
  edQuartzUtil->setToolTipDuration(edQuartzUtil->text() != edQuartz->text() ? -1 : 0);
}

// Regenerates the code if something has changed since the last run. The flag is cleared first, so
// an unchanged dialog costs nothing at the following ticks.
void TTempoForm::Timer1Timer() {
  if (!TimePanel->modified) return;
  TimePanel->modified = false;
  setEditorText(MemoCode, "");
  TDelayRequest request;
  request.durationUs = TimePanel->value();
  request.crystalAtOpening = x0_;
  request.crystalTyped = DelayCrystal(fromQ(edQuartz->text()));
  request.lang = lang_;
  request.compilerBase = FileBaseName(Config.Compiler.str());
  const TDelayResult r = GenerateDelay(ReadDelayToolchain(FiliereIni.get()), request);
  std::string shown = r.code;
  // Warnings are added as comments to the displayed text only; code_ below takes r.code without
  // them, so they are not copied.
  for (const std::string& w : r.warnings) shown += (lang_ == 'b' ? "'' " : "// ") + w + "\r\n";
  setEditorText(MemoCode, shown);
  if (!r.produced) return;
  // A delay of zero cannot be copied, even if code was produced for it.
  bCopyClose->setEnabled(request.durationUs != 0);
  code_ = r.code;
  loopType_ = r.loopType;
}

void TTempoForm::bCopyCloseClick() {
  // An edit made since the last tick is not in code_ yet; this call brings it up to date, so that
  // the code matches the duration and crystal written in its comment.
  Timer1Timer();
  durationText_ = TimePanel->text();
  // The commented version replaces code_, so the editor, the clipboard and the value kept after
  // closing are the same.
  code_ = DelayCommentedCode(code_, lang_, durationText_, fromQ(edQuartz->text()));
  setEditorText(MemoCode, code_);
  clipboardService().setText(code_);
  accept();
}
