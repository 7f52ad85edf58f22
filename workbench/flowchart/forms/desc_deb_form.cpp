/*
 * Builds the dialog for a start module, fills it from LoadStart, and writes the module back in
 * accept once ValidateStart has agreed. The chosen nature decides which of the name, type and
 * interrupt fields are shown, and natureChanged applies that decision both at opening and after
 * each click. Commands on the declarations read the whole text of edVar, change it and set it
 * again, with CR LF between lines. Functions in ModuleDialogServices() may be empty, so each is
 * tested before it is called.
 */
#include "flowchart/forms/desc_deb_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "codegen/route_form.h"
#include "codegen/start_fields.h"
#include "codegen/tool_source.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/forms/choix_question.h"
#include "flowchart/forms/dialog_widgets.h"
#include "flowchart/forms/module_dialogs.h"
#include "platform/codec.h"

// Creates the widgets first, then loads the module, then connects the handlers. Filling the fields
// cannot clear the stored comment, because the handlers that do so listen to idClicked and
// activated, which Qt emits for user actions and not for changes made in code.
TDescDEBForm::TDescDEBForm(TOBox& box, TFigure& module, char lang, QWidget* parent)
    : QDialog(parent), box_(box), module_(module), lang_(lang) {
  setWindowTitle(q("Propriétés de \"" + FlattenLines(module.Title, " ") + "\""));
  auto* row = new QHBoxLayout(this);
  auto* left = new QGridLayout;
  left->addWidget(new QLabel(q("Titre (2 lignes maximum)"), this), 0, 0, 1, 2);
  edTitre = new QPlainTextEdit(this);
  edTitre->setLineWrapMode(QPlainTextEdit::NoWrap);
  edTitre->setMaximumHeight(52);
  left->addWidget(edTitre, 1, 0, 1, 2);
  auto* natureBox = new QGroupBox(q(" Début de"), this);
  auto* nl = new QVBoxLayout(natureBox);
  const char* natures[] = {"Programme principal", "Processus partagé", "Sous programme",
                           "Sous programme d'interruption", "Composant"};
  auto* group = new QButtonGroup(this);
  // The button id and the array index are both the nature's number. nature() returns that number
  // and natureChanged compares it with the sn constants, so reordering the captions alone would
  // change what is stored.
  for (int i = 0; i < 5; ++i) {
    rgNature[static_cast<size_t>(i)] = new QRadioButton(q(natures[i]), natureBox);
    group->addButton(rgNature[static_cast<size_t>(i)], i);
    nl->addWidget(rgNature[static_cast<size_t>(i)]);
  }
  left->addWidget(natureBox, 2, 0, 1, 2);
  NomLab = new QLabel(this);
  edSymbol = new QLineEdit(this);
  edSymbol->setToolTip(q("Facultatif"));
  left->addWidget(NomLab, 3, 0, 1, 2);
  left->addWidget(edSymbol, 4, 0, 1, 2);
  typeLab_ = new QLabel(q("Type"), this);
  left->addWidget(typeLab_, 5, 0);
  cbxType = new QComboBox(this);
  cbxType->setEditable(true);
  cbxType->setToolTip(q("Le type est le paramètre de sortie"));
  left->addWidget(cbxType, 5, 1);
  interLab_ = new QLabel(q("Interruption"), this);
  left->addWidget(interLab_, 6, 0);
  cbxInter = new QComboBox(this);
  left->addWidget(cbxInter, 6, 1);
  left->addWidget(new QLabel(q("Commentaire"), this), 7, 0, 1, 2);
  MemoComm = new QPlainTextEdit(this);
  MemoComm->setMaximumHeight(70);
  left->addWidget(MemoComm, 8, 0, 1, 2);
  bElargir = new QPushButton(q("Elargir >>"), this);
  bValid = new QPushButton(q("Valider"), this);
  bAnnul = new QPushButton(q("Annuler"), this);
  auto* bAide = new QPushButton(q("Aide"), this);
  left->addWidget(bElargir, 9, 0);
  left->addWidget(bAide, 9, 1);
  left->addWidget(bAnnul, 10, 0);
  left->addWidget(bValid, 10, 1);
  row->addLayout(left);
  auto* right = new QVBoxLayout;
  edVar = makeProgramEditor(this, lang);
  right->addWidget(edVar, 1);
  Panel3 = new QWidget(this);
  auto* p3 = new QHBoxLayout(Panel3);
  bTable = new QPushButton(q("Table"), Panel3);
  bInclus = new QPushButton(q("Texte inclus"), Panel3);
  bEquiv = new QPushButton(q("Pseudo-variable"), Panel3);
  bAjoutVar = new QPushButton(q("Ajouter une variable"), Panel3);
  bAjoutVar->setObjectName(QStringLiteral("bAjoutVar"));
  bTable->setObjectName(QStringLiteral("bTable"));
  for (QPushButton* b : {bAjoutVar, bTable, bInclus, bEquiv}) p3->addWidget(b);
  edVar->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edVar, &QWidget::customContextMenuRequested, this, &TDescDEBForm::editorMenu);
  right->addWidget(Panel3);
  row->addLayout(right, 1);

  // Fields from the module.
  const TStartFields f = LoadStart(module, lang);
  setEditorText(edVar, module.Text);
  setMemoText(MemoComm, f.comment);
  setMemoText(edTitre, f.title);
  edSymbol->setText(q(f.name));
  const std::string typesVar = TRouteForm::CleIni(FiliereIni.get(), "EnTete", "TypesVar");
  for (const std::string& t : StartTypeList(typesVar, lang)) cbxType->addItem(q(t));
  // A type the list lacks stays as stored.
  cbxType->setEditText(q(f.type));
  for (const std::string& e : InterruptEntries(FiliereIni.get())) cbxInter->addItem(q(e));
  // findText gives -1 for an interrupt that is not in the list, which leaves nothing selected.
  // Without this call the combo box would keep the first entry, which Qt selects when it is added
  // to an empty list.
  cbxInter->setCurrentIndex(cbxInter->findText(q(f.interrupt)));
  // A nature outside 0 to 4 checks no button; nature() then gives -1 and the optional fields stay
  // hidden.
  if (f.nature >= 0 && f.nature < 5) rgNature[static_cast<size_t>(f.nature)]->setChecked(true);
  const std::string caption = ModuleDialogServices().activePageCaption ? ModuleDialogServices().activePageCaption() : "";
  // A dot in the page caption locks the nature: the stored choice stays checked but cannot be
  // changed.
  if (caption.find('.') != std::string::npos)
    for (auto* b : rgNature) b->setEnabled(false);
  natureChanged();
  // Set a second time because natureChanged puts "void" in the type field for a C interrupt
  // routine, which would hide the stored type.
  cbxType->setEditText(q(f.type));
  const bool main = module.Kind == snMainProgram;
  // A main program opens wide with the declaration buttons visible. The other kinds open at 425
  // pixels without them, and "Elargir" brings them in once, then disables itself.
  Panel3->setVisible(main);
  resize(main ? 800 : 425, 460);
  bElargir->setEnabled(!main);
  // Decided after natureChanged, which sets the enabled state of the name field itself and would
  // undo this if it ran later.
  const bool nameEnabled = Config.Goto || module.Kind == 2 || module.Kind == 3 || module.Kind == 4;
  if (!nameEnabled) {
    NomLab->setEnabled(false);
    edSymbol->setEnabled(false);
  }

  // The word is looked for anywhere in the comment, and the whole comment goes when it is found.
  // The interrupt is deselected before natureChanged so that the new nature starts without one.
  connect(group, &QButtonGroup::idClicked, this, [this](int) {
    // A changed nature drops an interrupt comment and the interrupt chosen.
    if (memoText(MemoComm).find("Interruption") != std::string::npos) MemoComm->clear();
    cbxInter->setCurrentIndex(-1);
    natureChanged();
  });
  // Choosing an interrupt replaces the whole comment, including text typed by hand.
  connect(cbxInter, &QComboBox::activated, this,
          [this](int i) { setMemoText(MemoComm, InterruptComment(fromQ(cbxInter->itemText(i)))); });
  // Adds a template line at the end. "int a;" becomes "int a;", CR LF, "#define symbole
  // expression"; an empty text receives the template alone, without a leading blank line.
  connect(bEquiv, &QPushButton::clicked, this, [this] {
    std::string text = StripTrailingCRLF(editorText(edVar));
    setEditorText(edVar, (text.empty() ? "" : text + "\r\n") + "#define symbole expression");
  });
  connect(bInclus, &QPushButton::clicked, this, &TDescDEBForm::include);
  connect(bTable, &QPushButton::clicked, this, [this] {
    if (ModuleDialogServices().tableGenerator) ModuleDialogServices().tableGenerator(edVar, lang_);
  });
  connect(bAjoutVar, &QPushButton::clicked, this, [this] {
    if (ModuleDialogServices().addVariable) ModuleDialogServices().addVariable(edVar, this, nature() == 0);
  });
  // A button whose service is absent is greyed out when the dialog opens. The handlers still test
  // the service, since the table is read again at each click.
  bTable->setEnabled(static_cast<bool>(ModuleDialogServices().tableGenerator));
  bAjoutVar->setEnabled(static_cast<bool>(ModuleDialogServices().addVariable));
  connect(bElargir, &QPushButton::clicked, this, [this] {
    Panel3->setVisible(true);
    resize(800, height());
    bElargir->setEnabled(false);
  });
  connect(bValid, &QPushButton::clicked, this, &TDescDEBForm::accept);
  connect(bAnnul, &QPushButton::clicked, this, &TDescDEBForm::reject);
  connect(bAide, &QPushButton::clicked, this, [] { ShowHelpTopic(0, 31); });
  // A QLineEdit receives mouse presses itself, but a QPlainTextEdit receives them on its viewport,
  // so the second filter has to be installed there for eventFilter to see them.
  edSymbol->installEventFilter(this);
  MemoComm->viewport()->installEventFilter(this);
}

// Gives -1 when no button is checked, so callers must not use the result as an index without a
// test.
int TDescDEBForm::nature() const {
  for (int i = 0; i < 5; ++i)
    if (rgNature[static_cast<size_t>(i)]->isChecked()) return i;
  return -1;
}

// Hides and disables the optional fields first, then brings back those the nature needs. A shared
// process, or no nature at all, therefore needs no case of its own and ends with nothing shown.
void TDescDEBForm::natureChanged() {
  NomLab->hide();
  NomLab->clear();
  edSymbol->hide();
  cbxType->hide();
  cbxType->setEnabled(false);
  cbxInter->hide();
  cbxInter->setEnabled(false);
  typeLab_->hide();
  interLab_->hide();
  const int n = nature();
  switch (n) {
    case snMainProgram:
      // Only C gives the main routine a name, and it is fixed: the field shows "main" and cannot
      // be edited.
      if (lang_ == 'c') {
        NomLab->setText(q("Nom de la fonction principale"));
        NomLab->show();
        edSymbol->setText(q("main"));
        edSymbol->show();
        edSymbol->setEnabled(false);
      }
      break;
    case snSubProgram:
    case snComponent:
      NomLab->setText(q(n == snSubProgram ? "Nom du sous-programme" : "Nom du sous-programme composant"));
      NomLab->show();
      // Removes the name left by a previous choice of main program, so that a C sub-program does
      // not inherit "main".
      if (lang_ == 'c' && edSymbol->text() == q("main")) edSymbol->clear();
      edSymbol->show();
      edSymbol->setEnabled(true);
      cbxType->show();
      cbxType->setEnabled(true);
      break;
    case snInterruptSubProgram:
      // Simulation mode refuses interrupts: the early return leaves the fields hidden as they were
      // at the top of the method.
      if (ModuleDialogServices().simulationMode && ModuleDialogServices().simulationMode()) {
        ShowMsg("Impossible d'utiliser une interruption\rtant que le logiciel est en mode SIMULATION\r\r"
                "Définir une filière : menu Outils/Options",
                0);
        // No nature stays chosen.
        rgNature[static_cast<size_t>(n)]->setAutoExclusive(false);
        rgNature[static_cast<size_t>(n)]->setChecked(false);
        rgNature[static_cast<size_t>(n)]->setAutoExclusive(true);
        return;
      }
      NomLab->setText(q("Nom du sous-programme d'interruption"));
      NomLab->show();
      if (lang_ == 'c' && edSymbol->text() == q("main")) edSymbol->clear();
      edSymbol->show();
      edSymbol->setEnabled(true);
      cbxType->show();
      // In C the type of an interrupt routine is forced to "void". The field is shown for
      // information and stays disabled from the top of the method.
      if (lang_ == 'c') cbxType->setEditText(q("void"));
      // An empty interrupt list is kept hidden, and its label follows it below.
      cbxInter->setVisible(cbxInter->count() > 0);
      cbxInter->setEnabled(true);
      break;
    default:
      break;
  }
  // isVisibleTo ignores whether the dialog itself is on screen. isVisible would answer false
  // during the constructor's call, and both labels would stay hidden at opening.
  typeLab_->setVisible(cbxType->isVisibleTo(this));
  interLab_->setVisible(cbxInter->isVisibleTo(this));
}

// Offers a default at a mouse press in an empty field: the name comes from the first title line
// through ExprToName, and the comment from the name. The event is then passed on, so the press
// still places the caret.
bool TDescDEBForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == edSymbol && edSymbol->text().isEmpty()) {
      const std::vector<std::string> lines = TextToLines(memoText(edTitre));
      if (!lines.empty()) {
        edSymbol->setText(q(ExprToName(lines[0])));
        // Selected once the press has placed the caret: a name typed now replaces it.
        QTimer::singleShot(0, edSymbol, &QLineEdit::selectAll);
      }
    } else if (watched == MemoComm->viewport() && MemoComm->toPlainText().isEmpty()) {
      MemoComm->setPlainText(edSymbol->text());
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Puts an include line before the existing declarations. The pattern is the first "Inc" entry of
// the "EnTete" section, or an empty string when there is none; cancelling the file choice changes
// nothing.
void TDescDEBForm::include() {
  const QString chosen = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      q("Fichier d'en-tete (*.h);;Tous fichier (*.*)"));
  if (chosen.isEmpty()) return;
  const std::vector<std::string> inc = ReadLetterKeys("EnTete", "Inc", false);
  const std::string line = IncludeLine(inc.empty() ? std::string() : inc[0], fromQ(chosen));
  const std::string text = editorText(edVar);
  setEditorText(edVar, line + (text.empty() ? "" : "\r\n" + text));
}

void TDescDEBForm::editorMenu(const QPoint& at) {
  QMenu menu(this);
  menu.addAction(q("&Coller"), QKeySequence::Paste, this, &TDescDEBForm::paste);
  menu.addAction(q("Copier"), edVar, &QsciScintilla::copy);
  menu.addAction(q("Tout sélectionner"), edVar, [this] { edVar->selectAll(); });
  menu.addAction(q("Défaire"), edVar, &QsciScintilla::undo);
  // Handles services that take just a list of lines. SupprimeLignesVides has a second parameter
  // and so needs its own handler below. The menu actions copy this lambda, so they do not depend
  // on its lifetime.
  auto lineService = [this](void (*service)(std::vector<std::string>&)) {
    std::vector<std::string> lines = TextToLines(editorText(edVar));
    service(lines);
    setEditorText(edVar, StripTrailingCRLF(LinesToText(lines)));
  };
  menu.addAction(q("Supprimer lignes vides"), this, [this] {
    std::vector<std::string> lines = TextToLines(editorText(edVar));
    TToolSource::SupprimeLignesVides(lines, 0);
    setEditorText(edVar, StripTrailingCRLF(LinesToText(lines)));
  });
  QMenu* comments = menu.addMenu(q("Commentaires"));
  comments->addAction(q("Tous visibles"), this, [lineService] { lineService(&TToolSource::CommentairesVisibles); });
  comments->addAction(q("Tous cachés"), this, [lineService] { lineService(&TToolSource::CommentairesCaches); });
  menu.exec(edVar->mapToGlobal(at));
}

void TDescDEBForm::paste() {
  std::string text = StripTrailingCRLF(editorText(edVar));
  std::string pasted;
  // Brings line ends to one form: CR is dropped and LF becomes CR LF, so "a\r\nb" and "a\nb" both
  // give "a\r\nb".
  for (char c : fromQ(QApplication::clipboard()->text()))
    if (c != '\r') pasted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The conversion runs over the joined text, so declarations that were already in the editor pass
  // through it again along with the pasted ones.
  setEditorText(edVar, StripTrailingCRLF(ConvertPastedDeclarations((text.empty() ? "" : text + "\r\n") + pasted)));
}

// Collects the fields, settles the interrupt, then writes. A refusal by ValidateStart returns
// before anything is written and keeps the dialog open.
void TDescDEBForm::accept() {
  TStartFields f;
  f.title = memoText(edTitre);
  f.nature = nature();
  f.name = fromQ(edSymbol->text());
  f.type = fromQ(cbxType->currentText());
  f.typeVisible = cbxType->isVisibleTo(this);
  f.interrupt = fromQ(cbxInter->currentText());
  f.comment = memoText(MemoComm);
  f.declarations = editorText(edVar);
  if (!ValidateStart(f)) return;
  std::string key;
  TFigure* plantIn = nullptr;
  if (f.nature == snInterruptSubProgram) {
    // The key is the first word of the chosen interrupt entry. The generic word "Interruption" is
    // replaced by the answer of whichInterrupt when that service exists. For other natures the key
    // stays empty.
    key = NthWord(1, f.interrupt, 0);
    if (key == "Interruption" && ModuleDialogServices().whichInterrupt) key = ModuleDialogServices().whichInterrupt();
    if (key.compare(0, 4, "Open") == 0 && !InterruptCallPlanted(box_, key)) {
      // The interrupt's initialisation call goes into a sequence of the user's choice.
      std::vector<TFigure*> sequences;
      // "Aucun" takes answer 0, so answer n stands for sequences[n - 1]: with two sequences,
      // answer 2 selects sequences[1]. The list and the choices must therefore grow together in
      // the loop.
      std::string choices = "Aucun|";
      for (const auto& m : box_.Pbx().Components())
        if (m->Typ == ftSequence) {
          sequences.push_back(m.get());
          choices += FlattenLines(m->Title, " ") + "|";
        }
      // substr(4) drops the "Open" prefix tested above, so "OpenTimer" is shown as "Timer".
      const int choice = ChooseAnswer("Dans quelle séquence faut-il placer le code\rd'initialisation de l'interruption \"" +
                                          key.substr(4) + "\" ?",
                                      choices, "Choisir la rubrique désirée, puis Ok", this);
      // The answer may come from a replaced question function, so it is checked against the list
      // before use; anything else means that no call is added.
      if (choice > 0 && static_cast<size_t>(choice - 1) < sequences.size())
        plantIn = sequences[static_cast<size_t>(choice - 1)];
    }
  }
  WriteStart(box_, module_, f, key);
  // After the start module's snapshot, so that one undo takes both changes back.
  if (plantIn) plantIn->Text = AppendInterruptCall(plantIn->Text, key, TRouteForm::CleIni(FiliereIni.get(), "Inter1", key));
  box_.CurrentModule = &module_;
  if (ModuleDialogServices().notRouted) ModuleDialogServices().notRouted();
  QDialog::accept();
}
