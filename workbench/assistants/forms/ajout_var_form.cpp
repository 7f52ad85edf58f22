/*
 * Runs a small tool window that adds variable declarations to an editor. Go must be called before
 * the window is of use: it stores the target editor, rebuilds the three radio groups from the
 * current toolchain and language, and starts a timer. While the timer runs, each tick reads the
 * choices and enables the add button according to DeclarationAllowed. A click reads them again,
 * builds the line with DeclarationLine and appends it to the editor's text.
 */
#include "assistants/forms/ajout_var_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include <sstream>

#include "assistants/declaration_assistant.h"
#include "codegen/route_form.h"
#include "codegen/toolchain.h"
#include "common/string_utils.h"
#include "flowchart/forms/dialog_widgets.h"
#include "platform/codec.h"

namespace {

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

TAjoutVarForm::TAjoutVarForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AjoutVarForm"));
  setWindowTitle(q("Ajouter une variable"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* name = new QHBoxLayout;
  name->addWidget(new QLabel(q("Nom"), this));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setToolTip(q("Choisir un nom signifiant (représentatif du rôle de la variable)"));
  Edit1->setStatusTip(Edit1->toolTip());
  name->addWidget(Edit1, 1);
  layout->addLayout(name);
  auto* lists = new QHBoxLayout;
  rgTyp = new QGroupBox(q(" Type "), this);
  rgTyp->setObjectName(QStringLiteral("rgTyp"));
  rgTyp->setToolTip(q("Définit la taille et l'organisation interne de la variable"));
  rgModif = new QGroupBox(q(" Modificateur "), this);
  rgModif->setObjectName(QStringLiteral("rgModif"));
  rgModif->setToolTip(q("ou attribut"));
  rgVisib = new QGroupBox(q(" Visibilité "), this);
  rgVisib->setObjectName(QStringLiteral("rgVisib"));
  for (QGroupBox* g : {rgTyp, rgModif, rgVisib}) {
    // fill casts each box's layout to QGridLayout without checking, so the grids have to be
    // installed here.
    new QGridLayout(g);
    lists->addWidget(g, 0, Qt::AlignTop);
  }
  layout->addLayout(lists);
  auto* buttons = new QHBoxLayout;
  bAjout = new QPushButton(q("Ajouter"), this);
  bAjout->setObjectName(QStringLiteral("bAjout"));
  bFermer = new QPushButton(q("Fermer"), this);
  bFermer->setObjectName(QStringLiteral("bFermer"));
  buttons->addStretch();
  buttons->addWidget(bAjout);
  buttons->addWidget(bFermer);
  layout->addLayout(buttons);
  SB = new QStatusBar(this);
  SB->setSizeGripEnabled(false);
  layout->addWidget(SB);
  // The button state is polled every 200 ms, so neither the name field nor the radio buttons,
  // which fill keeps replacing, need connections of their own.
  timer_ = new QTimer(this);
  timer_->setInterval(200);
  connect(timer_, &QTimer::timeout, this, &TAjoutVarForm::Timer1Timer);
  connect(bAjout, &QPushButton::clicked, this, &TAjoutVarForm::bAjoutClick);
  connect(bFermer, &QPushButton::clicked, this, &QDialog::close);
  // Closing the window ends the polling; the next Go starts it again.
  connect(this, &QDialog::finished, timer_, &QTimer::stop);
}

// Replaces the radio buttons of one box. Button ids are the list indexes, which the callers rely
// on when they preselect an entry or read the visibility. group refers to the caller's own
// pointer, which has to be null or a live group on entry.
void TAjoutVarForm::fill(QGroupBox* box, QButtonGroup*& group, const std::vector<std::string>& list, int columns,
                         bool hints) {
  auto* grid = static_cast<QGridLayout*>(box->layout());
  // Deleting a layout item does not delete its widget, so both are freed. takeAt returns null once
  // the grid is empty, which ends the loop.
  while (QLayoutItem* item = grid->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  delete group;
  group = new QButtonGroup(box);
  // Rounds up, and the grid is then filled column by column: 7 entries in 2 columns make 4 rows,
  // and entry 5 lands in row 1, column 1.
  const int rows = (static_cast<int>(list.size()) + columns - 1) / columns;
  for (size_t i = 0; i < list.size(); ++i) {
    auto* r = new QRadioButton(q(list[i]), box);
    if (hints) {
      r->setToolTip(q(DeclarationWordHint(list[i])));
      r->setStatusTip(r->toolTip());
    }
    group->addButton(r, static_cast<int>(i));
    grid->addWidget(r, static_cast<int>(i) % std::max(rows, 1), static_cast<int>(i) / std::max(rows, 1));
  }
}

// Can be called again for another module or toolchain: the groups are rebuilt and their selections
// reset, while the name typed in Edit1 stays.
void TAjoutVarForm::Go(QsciScintilla* declarations, bool volatileAdvice, bool currentIsMainStart,
                       const QWidget* beside) {
  editor_ = declarations;
  mainStart_ = currentIsMainStart;
  const bool c = LangChar == 'c';
  // "(Aucun)" holds index 0 in every language, so the fallback of DefaultModifierIndex always
  // finds a button. A default of "2" selects the toolchain's second modifier.
  std::vector<std::string> modifiers = {"(Aucun)"};
  bool hasVolatile = false;
  if (c) {
    for (const std::string& w : words(TRouteForm::CleIni(FiliereIni.get(), "EnTete", "Modificateurs"))) {
      modifiers.push_back(w);
      hasVolatile = hasVolatile || w == "volatile";
    }
  }
  fill(rgModif, modifiers_, modifiers, 2, c);
  rgModif->setEnabled(c);
  SB->clearMessage();
  if (c && volatileAdvice && hasVolatile) SB->showMessage(q("Utiliser le modificateur \"volatile\" pour les variables globales"));
  const std::string def = TRouteForm::CleIni(FiliereIni.get(), "EnTete", "ModifParDefaut");
  if (QAbstractButton* m = modifiers_->button(DefaultModifierIndex(def, static_cast<int>(modifiers.size()))))
    m->setChecked(true);
  const std::vector<std::string> types = words(TRouteForm::CleIni(FiliereIni.get(), "EnTete", "TypesVar"));
  typeColumns_ = types.size() < 7 ? 1 : 2;
  // No type is preselected, so chosenType is empty and the add button stays disabled until the
  // user picks one.
  fill(rgTyp, types_, types, typeColumns_, c);
  // The order matters: ids 0, 1 and 2 are the visibility values that DeclarationLine turns into G,
  // L and P.
  fill(rgVisib, visibility_, {"Globale", "Locale", "Paramètre"}, 1, false);
  const bool visibility = c || LangChar == 'p';
  rgVisib->setEnabled(visibility);
  if (visibility)
    for (int i = 0; i < 3; ++i) {
      visibility_->button(i)->setToolTip(q(VisibilityHints()[static_cast<size_t>(i)]));
      visibility_->button(i)->setStatusTip(visibility_->button(i)->toolTip());
    }
  // In Basic the box is disabled, and this leaves the choice at 0, the one value
  // DeclarationAllowed accepts there.
  visibility_->button(0)->setChecked(true);
  // Must come before the move, which uses the height of the window with its new buttons.
  adjustSize();
  if (beside) {
    const QRect frame = beside->frameGeometry();
    // Lines up the left and bottom edges with the neighbour: a bottom at 900 and a height of 400
    // put the top at 500. The top never goes above 0, even when this window is the taller one.
    move(frame.left(), std::max(0, frame.bottom() - frameGeometry().height()));
  }
  // Sets the button state now rather than at the first tick, 200 ms after the window appears.
  Timer1Timer();
  timer_->start();
  show();
  raise();
}

// The group does not exist until Go has filled it, hence the null test; no group and no selection
// both read as empty.
std::string TAjoutVarForm::chosenType() const {
  QAbstractButton* b = types_ ? types_->checkedButton() : nullptr;
  return b ? fromQ(b->text()) : std::string();
}

std::string TAjoutVarForm::chosenModifier() const {
  QAbstractButton* b = modifiers_ ? modifiers_->checkedButton() : nullptr;
  return b ? fromQ(b->text()) : std::string();
}

// checkedId is -1 when nothing is checked, and that is raised to 0, global.
int TAjoutVarForm::chosenVisibility() const { return visibility_ ? std::max(0, visibility_->checkedId()) : 0; }

void TAjoutVarForm::Timer1Timer() {
  const TDeclarationChoice choice{LangChar, fromQ(Edit1->text()), chosenType(), chosenModifier(), chosenVisibility()};
  bAjout->setEnabled(editor_ && DeclarationAllowed(choice, mainStart_));
}

void TAjoutVarForm::bAjoutClick() {
  if (!editor_) return;
  const TDeclarationChoice choice{LangChar, fromQ(Edit1->text()), chosenType(), chosenModifier(), chosenVisibility()};
  // Checked again because the button state can be up to one timer interval old, for instance just
  // after the name was cleared.
  if (!DeclarationAllowed(choice, mainStart_)) return;
  const std::string line = DeclarationLine(choice);
  if (line.empty()) return;
  // Trailing line ends are removed before one CR LF is put back, so no blank line builds up
  // between declarations. An empty editor receives the line alone, and the result has no line end
  // after it.
  std::string text = editorText(editor_);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  setEditorText(editor_, (text.empty() ? "" : text + "\r\n") + line);
}
