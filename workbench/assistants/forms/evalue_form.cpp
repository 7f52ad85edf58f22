/*
 * Evaluates a typed expression and appends the outcome to a read-only memo that starts with the
 * instructions, so earlier results stay above the new one. CalculClick passes the text to
 * EvaluateBlock, prints the lines it returns and uses its error position to point at the faulty
 * character.
 */
#include "assistants/forms/evalue_form.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "assistants/evaluator_text.h"
#include "flowchart/forms/dialog_widgets.h"
#include "platform/codec.h"
#include "platform/message_service.h"

TEvalue::TEvalue(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Evalue"));
  setWindowTitle(q("Plexoria - Evaluer"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  Fonction = new QLineEdit(q("10*sin(pi/4)"), this);
  Fonction->setObjectName(QStringLiteral("Fonction"));
  Fonction->setToolTip(q("On peut utiliser toute fonction mathématique courante"));
  layout->addWidget(Fonction);
  Resultat = new QPlainTextEdit(this);
  Resultat->setObjectName(QStringLiteral("Resultat"));
  Resultat->setReadOnly(true);
  Resultat->setLineWrapMode(QPlainTextEdit::NoWrap);
  Resultat->setToolTip(q("Résultat du calcul"));
  Resultat->setTabStopDistance(8 * Resultat->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2);
  setMemoText(Resultat, EvaluatorInstructions());
  layout->addWidget(Resultat, 1);
  auto* buttons = new QHBoxLayout;
  BitBtn2 = new QPushButton(q("&Calculer"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  // As the default button it also answers Enter typed in the expression field.
  BitBtn2->setDefault(true);
  BitBtn1 = new QPushButton(q("&Fermer"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);
  layout->addLayout(buttons);
  resize(480, 460);
  connect(BitBtn2, &QPushButton::clicked, this, &TEvalue::CalculClick);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
}

// A modal call returns only when the window is closed. Otherwise the call returns at once, and
// raise and activateWindow bring forward a window that was already open.
void TEvalue::Go(bool modal) {
  if (modal) {
    exec();
  } else {
    show();
    raise();
    activateWindow();
  }
}

void TEvalue::CalculClick() {
  // A function outside its domain says so in a message; the text stays the expression's.
  const TEvaluation e = EvaluateBlock(fromQ(Fonction->text()));
  std::string block = "-------------------------------------";
  for (const std::string& l : e.lines) block += "\n" + l;
  Resultat->appendPlainText(q(block));
  // Appending does not by itself follow the text when the user has scrolled up, so the view is
  // moved to the new block.
  Resultat->verticalScrollBar()->setValue(Resultat->verticalScrollBar()->maximum());
  // errorPos counts from 1 and 0 means no error, while setSelection counts from 0: an error at 5
  // selects the single character at index 4.
  if (e.errorPos > 0) {
    Fonction->setFocus();
    Fonction->setSelection(e.errorPos - 1, 1);
  }
}
