/*
 * Edits the condition, title, label, comment and flags of one decision module. The constructor
 * lays out the widgets and fills them from the module through LoadDecision, and from then on the
 * widgets hold the working state. The example lists, the variable lists, the bit-test assistant
 * and the event filter change only those widgets. The module is written in accept alone, once
 * fields() has gathered the entries and ValidateDecision has agreed, so leaving by reject keeps
 * none of the edits.
 */
#include "flowchart/forms/desc_test_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include "common/common_services.h"
#include "common/config.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/forms/choix_question.h"
#include "flowchart/forms/dialog_widgets.h"
#include "flowchart/forms/module_dialogs.h"
#include "platform/codec.h"
#include "flowchart/start_declarations.h"

namespace {

std::vector<std::string> lines(const std::string& text) { return TextToLines(text); }

}  // namespace

// box and module are kept by reference and written to on Ok, so both must outlive the dialog. The
// widgets have the dialog as parent, which deletes them.
TDescTestForm::TDescTestForm(TOBox& box, TFigure& module, char lang, QWidget* parent)
    : QDialog(parent), box_(box), module_(module), lang_(lang) {
  setWindowTitle(q("Propriétés de \"" + FlattenLines(module.Title, " ") + "\""));
  auto* grid = new QGridLayout(this);

  cbTexte = new QComboBox(this);
  cbTexte->setPlaceholderText(q("Expression conditionnelle (2 lignes maximum)   Exemples"));
  for (const std::string& line : lines(AideOperateurs(lang))) cbTexte->addItem(q(line));
  // The placeholder shows only while no item is current, so the index goes back to -1 after
  // filling. The other lists do the same.
  cbTexte->setCurrentIndex(-1);
  cbTexte->setMaxVisibleItems(16);
  grid->addWidget(cbTexte, 0, 0, 1, 3);
  edCond = makeProgramEditor(this, lang);
  edCond->setMinimumHeight(60);
  grid->addWidget(edCond, 1, 0, 1, 3);

  cbTitre = new QComboBox(this);
  cbTitre->setPlaceholderText(q("Titre (2 lignes maximum)   Exemples"));
  loadExampleList(cbTitre, "condition.txt");
  cbTitre->model()->sort(0);
  cbTitre->setCurrentIndex(-1);
  cbTitre->setMaxVisibleItems(16);
  grid->addWidget(cbTitre, 2, 0, 1, 3);
  edTitre = new QPlainTextEdit(this);
  edTitre->setLineWrapMode(QPlainTextEdit::NoWrap);
  edTitre->setMaximumHeight(52);
  grid->addWidget(edTitre, 3, 0, 1, 3);

  auto* labSymb = new QLabel(q("Symbole"), this);
  edSymbol = new QLineEdit(this);
  edSymbol->setToolTip(q("Facultatif"));
  grid->addWidget(labSymb, 4, 0);
  grid->addWidget(edSymbol, 4, 1, 1, 2);
  grid->addWidget(new QLabel(q("Commentaire"), this), 5, 0);
  MemoCom = new QPlainTextEdit(this);
  MemoCom->setToolTip(q("Bulle d'information facultative"));
  MemoCom->setMaximumHeight(52);
  grid->addWidget(MemoCom, 5, 1, 1, 2);

  GVarCombo = new QComboBox(this);
  GVarCombo->setPlaceholderText(q("Variables globales"));
  GVarCombo->setMaxVisibleItems(16);
  LVarCombo = new QComboBox(this);
  LVarCombo->setPlaceholderText(q("Variables locales visibles"));
  LVarCombo->setMaxVisibleItems(16);
  RegCombo = new QComboBox(this);
  RegCombo->setPlaceholderText(q("Registres"));
  RegCombo->setMaxVisibleItems(5);
  grid->addWidget(GVarCombo, 6, 0);
  grid->addWidget(LVarCombo, 6, 1);
  grid->addWidget(RegCombo, 6, 2);

  bTestBits = new QPushButton(q("Tester des bits"), this);
  cbAsm = new QCheckBox(q("Expression conditionnelle écrite en assembleur"), this);
  cbVerrou = new QCheckBox(q("Module vérouillé"), this);
  cbVerrou->setToolTip(q("Pour ne plus pouvoir le modifier"));
  grid->addWidget(bTestBits, 7, 0);
  grid->addWidget(cbAsm, 7, 1, 1, 2);
  grid->addWidget(cbVerrou, 8, 0);
  auto* buttons = new QHBoxLayout;
  bValid = new QPushButton(q("Ok"), this);
  bAnnul = new QPushButton(q("Annuler"), this);
  auto* bAide = new QPushButton(q("Aide"), this);
  buttons->addWidget(bAide);
  buttons->addStretch();
  buttons->addWidget(bAnnul);
  buttons->addWidget(bValid);
  grid->addLayout(buttons, 9, 0, 1, 3);
  bValid->setDefault(true);

  // Fields from the module.
  const TDecisionFields f = LoadDecision(module);
  setEditorText(edCond, module.Text);
  // Inside a macro structure the comment is greyed and the label hidden, yet both are still filled
  // below and read back by fields(), so their stored values still reach validation.
  const bool outsideMacro = StructChar(module, 1) == '0';
  MemoCom->setEnabled(outsideMacro);
  labSymb->setVisible(outsideMacro);
  edSymbol->setVisible(outsideMacro);
  setMemoText(MemoCom, f.comment);
  setMemoText(edTitre, f.title);
  edSymbol->setText(q(f.symbol));
  cbAsm->setChecked(f.assembler);
  // The declarations are listed with the comment marker of the target language: '' for 'b', // for
  // the others.
  const TDeclLanguage language{lang, lang == 'b' ? "''" : "//", Config.MultiLineParam != 0};
  for (const std::string& v : lines(AllDeclarations(box, language))) GVarCombo->addItem(q(v));
  GVarCombo->model()->sort(0);
  GVarCombo->setCurrentIndex(-1);
  // Language 'b' gets no local variables; its list stays empty and is hidden below.
  if (lang != 'b')
    for (const std::string& v : lines(VisibleVariables(box, &module, 'L', false, 0, language)))
      LVarCombo->addItem(q(v));
  LVarCombo->model()->sort(0);
  LVarCombo->setCurrentIndex(-1);
  LVarCombo->setVisible(lang != 'b');
  GVarCombo->setEnabled(GVarCombo->count() > 0);
  LVarCombo->setEnabled(LVarCombo->count() > 0);
  // The registers come from an optional service. Without it the list is simply empty.
  if (ModuleDialogServices().registers)
    for (const std::string& r : ModuleDialogServices().registers()) RegCombo->addItem(q(r));
  RegCombo->model()->sort(0);
  RegCombo->setCurrentIndex(-1);
  bTestBits->setEnabled(lang == 'c');

  // Picking an example replaces the whole condition, whereas the variable and register lists below
  // add to it.
  connect(cbTexte, &QComboBox::activated, this, [this](int i) {
    setEditorText(edCond, CopyBefore("(", fromQ(cbTexte->itemText(i)), 1));
  });
  connect(cbTitre, &QComboBox::activated, this, [this](int i) { edTitre->setPlainText(cbTitre->itemText(i)); });
  // An entry can be a full declaration, so only one word of it goes into the condition.
  for (QComboBox* combo : {GVarCombo, LVarCombo, RegCombo})
    connect(combo, &QComboBox::activated, this,
            [this, combo](int i) { appendToCondition(NthWord(1, fromQ(combo->itemText(i)), 2)); });
  connect(bTestBits, &QPushButton::clicked, this, &TDescTestForm::testBits);
  connect(bValid, &QPushButton::clicked, this, &TDescTestForm::accept);
  connect(bAnnul, &QPushButton::clicked, this, &TDescTestForm::reject);
  connect(bAide, &QPushButton::clicked, this, [] { ShowHelpTopic(0, 35); });
  edSymbol->installEventFilter(this);
  // A QPlainTextEdit receives mouse presses on its viewport, so the filter must sit there and
  // eventFilter must compare with the viewport, not the memo itself.
  MemoCom->viewport()->installEventFilter(this);
  edTitre->viewport()->installEventFilter(this);
  resize(520, 480);
}

// Adds at the end of the text, wherever the caret stands.
void TDescTestForm::appendToCondition(const std::string& word) {
  edCond->append(q(word));
}

// Clicking an empty label, comment or title proposes a text drawn from the condition. With a > 3
// as condition, the comment becomes "Si a > 3" and the title "a > 3 ?". A field that already has
// text is left alone, and cond[0] is read only when CondSimple has accepted the condition. The
// press is then passed on, so the field still takes the focus and caret.
bool TDescTestForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    std::vector<std::string> cond = TextToLines(editorText(edCond));
    const bool single = CondSimple(cond);
    if (watched == edSymbol && edSymbol->text().isEmpty() && single) {
      edSymbol->setText(q(ConditionLabel(cond[0], lang_)));
      // Selected once the press has placed the caret: a label typed now replaces it.
      QTimer::singleShot(0, edSymbol, &QLineEdit::selectAll);
    } else if (watched == MemoCom->viewport() && MemoCom->toPlainText().isEmpty() && single)
      setMemoText(MemoCom, "Si " + cond[0]);
    else if (watched == edTitre->viewport() && edTitre->toPlainText().isEmpty() && single)
      setMemoText(edTitre, FlattenLines(cond[0], " ") + " ?");
  }
  return QDialog::eventFilter(watched, event);
}

// Offers the registers first, then the listed variables, to the bit-test service and merges the
// expression it returns. Without the service, or with an empty answer, the condition stays as it
// is.
void TDescTestForm::testBits() {
  if (!ModuleDialogServices().bitTest) return;
  const TDeclLanguage language{lang_, "//", false};
  std::vector<std::string> vars;
  if (ModuleDialogServices().registers) vars = ModuleDialogServices().registers();
  for (const std::string& v : TextToLines(ListVariables(box_, true, language))) vars.push_back(v);
  const std::string e = ModuleDialogServices().bitTest(vars);
  if (e.empty()) return;
  const std::string old = editorText(edCond);
  // A blank condition has nothing to combine with, so the expression goes in without a question.
  if (TrimAll(old).empty()) {
    setEditorText(edCond, e);
    return;
  }
  const int choice = ChooseAnswer("Comment utiliser l'expression\r\n" + e + "  ?",
                                  "Remplacer l'expression existante|Former un ET logique avec l'expression|"
                                  "Former un OU logique avec l'expression|Insérer au début de l'expression|"
                                  "Ajouter à la fin de l'expression|Abandonner|",
                                  "Choisir la rubrique désirée, puis Ok", this);
  // The cases follow the order of the answers above, from 0. Answer 5, "Abandonner", and any other
  // value change nothing.
  switch (choice) {
    case 0: setEditorText(edCond, e); break;
    case 1: setEditorText(edCond, CombineConditions(old, e, "&&")); break;
    case 2: setEditorText(edCond, CombineConditions(old, e, "||")); break;
    case 3: setEditorText(edCond, e + "\r\n" + old); break;
    // Trailing line ends are removed first so that no blank line separates the old condition from
    // the added one.
    case 4: setEditorText(edCond, StripTrailingCRLF(old) + "\r\n" + e); break;
    default: break;
  }
}

TDecisionFields TDescTestForm::fields() const {
  TDecisionFields f;
  f.condition = TextToLines(editorText(edCond));
  f.title = memoText(edTitre);
  f.comment = memoText(MemoCom);
  f.symbol = fromQ(edSymbol->text());
  f.assembler = cbAsm->isChecked();
  f.lock = cbVerrou->isChecked();
  return f;
}

// Validation works on a copy of the entries and may change it. When it fails, the dialog stays
// open with the adjusted texts and the module is untouched.
void TDescTestForm::accept() {
  TDecisionFields f = fields();
  const bool ok = ValidateDecision(f, lang_);
  // The check tidies the condition and may fill the title and comment: show what it did.
  setEditorText(edCond, StripTrailingCRLF(LinesToText(f.condition)));
  setMemoText(edTitre, f.title);
  setMemoText(MemoCom, f.comment);
  if (!ok) return;
  // Confirmation is asked only when the lock box is ticked, and without that service the lock is
  // granted. Refusing it does not cancel Ok: the fields are still written, just unlocked.
  const bool lock = f.lock && (!ModuleDialogServices().confirmLock || ModuleDialogServices().confirmLock());
  WriteDecision(box_, module_, f, lock);
  if (!box_.ViewOnly && ModuleDialogServices().notRouted) ModuleDialogServices().notRouted();
  QDialog::accept();
}
