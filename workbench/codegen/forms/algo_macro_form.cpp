#include "codegen/forms/algo_macro_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "codegen/forms/editor_helpers.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/codec.h"

TAlgoMacroForm::TAlgoMacroForm(const std::string& dataRoot, QWidget* parent) : QDialog(parent), dataRoot_(dataRoot) {
  setObjectName(QStringLiteral("AlgoMacroForm"));
  setWindowTitle(toQ("  Obtenir une structure depuis un algorithme"));
  auto* layout = new QVBoxLayout(this);
  Sm = new QsciScintilla(this);
  Sm->setObjectName(QStringLiteral("Sm"));
  Sm->setUtf8(true);
  Sm->setEolMode(QsciScintilla::EolWindows);
  Sm->setMarginWidth(1, 0);
  Sm->setMinimumSize(420, 170);
  ChoisitAnalyseur(Sm, 'f');
  layout->addWidget(Sm, 1);
  cbExemples = new QComboBox(this);
  cbExemples->setObjectName(QStringLiteral("cbExemples"));
  cbExemples->setToolTip(toQ("Exemples"));
  layout->addWidget(cbExemples);
  auto* sub = new QHBoxLayout;
  cbSP = new QCheckBox(toQ("A placer dans le sous-programme"), this);
  cbSP->setObjectName(QStringLiteral("cbSP"));
  edSProg = new QLineEdit(this);
  edSProg->setObjectName(QStringLiteral("edSProg"));
  edSProg->setToolTip(toQ("Nom du sous-programme"));
  sub->addWidget(cbSP);
  sub->addWidget(edSProg, 1);
  layout->addLayout(sub);
  auto* buttons = new QHBoxLayout;
  bAide = new QPushButton(toQ("Aide"), this);
  bAide->setObjectName(QStringLiteral("bAide"));
  bCancel = new QPushButton(toQ("Annuler"), this);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  bOk = new QPushButton(toQ("OK"), this);
  bOk->setObjectName(QStringLiteral("bOk"));
  // Enter belongs to the memo (next line to fill), not to the help button.
  for (QPushButton* b : {bAide, bCancel, bOk}) b->setAutoDefault(false);
  buttons->addWidget(bAide);
  buttons->addStretch(1);
  buttons->addWidget(bCancel);
  buttons->addWidget(bOk);
  layout->addLayout(buttons);

  Sm->viewport()->installEventFilter(this);
  Sm->installEventFilter(this);
  connect(Sm, &QsciScintilla::textChanged, this, [this]() { memoEdited(); });
  connect(cbExemples, qOverload<int>(&QComboBox::activated), this, [this](int i) { cbExemplesChange(i); });
  connect(cbSP, &QCheckBox::toggled, this, [this](bool on) {
    model_.SubProgram = on;
    edSProg->setEnabled(on);
  });
  connect(edSProg, &QLineEdit::textChanged, this, [this](const QString& t) { model_.SubProgramName = fromQ(t); });
  connect(bOk, &QPushButton::clicked, this, [this]() {
    model_.Ok();
    edSProg->setText(toQ(model_.SubProgramName));
    accept();
  });
  connect(bCancel, &QPushButton::clicked, this, &TAlgoMacroForm::reject);
  connect(bAide, &QPushButton::clicked, this, []() { ShowHelpTopic(0, 7); });
}

uint8_t TAlgoMacroForm::Go() {
  model_.Reset();
  cbSP->setChecked(false);
  edSProg->clear();
  showModel();
  // The memo takes the focus once the dialog is on the screen.
  QTimer::singleShot(0, Sm, [this]() { Sm->setFocus(); });
  exec();
  return model_.Result;
}

void TAlgoMacroForm::showModel() {
  showing_ = true;
  int line = 0, index = 0;
  Sm->getCursorPosition(&line, &index);
  Sm->setText(toQ(model_.Text()));
  // On the choice screen the lines are only clicked.
  Sm->setReadOnly(model_.Structure == 0);
  if (model_.Filling >= 0 && model_.Filling < Sm->lines())
    Sm->setCursorPosition(model_.Filling, static_cast<int>(Sm->text(model_.Filling).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).size()));
  else if (line < Sm->lines())
    Sm->setCursorPosition(line, 0);
  bOk->setEnabled(model_.OkEnabled);
  cbExemples->setEnabled(model_.ExamplesEnabled);
  cbExemples->clear();
  for (const std::string& s : model_.Examples) cbExemples->addItem(toQ(s));
  cbExemples->setPlaceholderText(toQ(model_.ExamplesText));
  cbExemples->setCurrentIndex(-1);
  cbSP->setEnabled(model_.SubProgramEnabled);
  edSProg->setEnabled(model_.SubProgramEnabled && cbSP->isChecked());
  showing_ = false;
}

void TAlgoMacroForm::SmClick(int n) {
  model_.Click(n, dataRoot_);
  showModel();
}

void TAlgoMacroForm::cbExemplesChange(int index) {
  if (index < 0 || index >= static_cast<int>(model_.Examples.size())) return;
  model_.ChooseExample(model_.Examples[static_cast<size_t>(index)]);
  showModel();
}

void TAlgoMacroForm::memoEdited() {
  if (showing_) return;
  // Typed text: each line that changed goes to the state; OK follows the placeholders left.
  const std::vector<std::string> lines = TextToLines(fromQ(Sm->text()));
  for (size_t i = 0; i < lines.size() && i < model_.Lines.size(); ++i)
    if (lines[i] != model_.Lines[i]) model_.SetLine(static_cast<int>(i), lines[i]);
  bOk->setEnabled(model_.OkEnabled);
}

// "Annuler", Escape and the close box leave the document as it was.
void TAlgoMacroForm::reject() {
  model_.Cancel();
  QDialog::reject();
}

bool TAlgoMacroForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Sm->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      const int line = Sm->lineAt(mouse->position().toPoint());
      if (line >= 0) QTimer::singleShot(0, this, [this, line]() { SmClick(line); });
    }
  } else if (watched == Sm && event->type() == QEvent::KeyPress) {
    // The template's lines stay where they are: Up and Down do nothing, and Enter never
    // breaks a line. On the choice screen Enter chooses the line of the caret; in a
    // template it goes on to the next line to fill, and with none left it is OK.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) return true;
    // The memo would take Escape for itself: it closes the dialog as "Annuler" does.
    if (key == Qt::Key_Escape) {
      reject();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      int line = 0, index = 0;
      Sm->getCursorPosition(&line, &index);
      if (model_.Structure == 0) {
        SmClick(line);
      } else if (const int next = model_.NextPlaceholder(line); next >= 0) {
        SmClick(next);
      } else if (bOk->isEnabled()) {
        bOk->click();
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
