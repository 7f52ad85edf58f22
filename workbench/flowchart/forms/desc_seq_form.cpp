/*
 * Builds the dialog for a sequence module, which is described by its own text, by another
 * flowchart, or by a sub-program's flowchart; modeChanged adapts the widgets to that choice. On
 * the code page, the lists build an expression in MemoManip that transfer moves into the text,
 * while the pin buttons build a statement in edBroches that has its own insert button. The module
 * is written in validate alone, which the OK button, the opening of the linked flowchart and the
 * planting of a sub-program all go through before closing.
 */
#include "flowchart/forms/desc_seq_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/forms/choix_question.h"
#include "flowchart/forms/dialog_widgets.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/start_declarations.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/path_resolver.h"

namespace {

// A letter other than 'b' or 'p' counts as C, as it does for the file extensions and the summary
// further down.
const char* languageTitle(char lang) { return lang == 'b' ? "Basic" : lang == 'p' ? "Pascal" : "C"; }

// QComboBox shows its placeholder while no item is current, so the prompt serves as the list's
// caption and no separate label is needed.
QComboBox* listCombo(QWidget* parent, const char* prompt) {
  auto* combo = new QComboBox(parent);
  combo->setPlaceholderText(toQ(prompt));
  combo->setCurrentIndex(-1);
  return combo;
}

}  // namespace

// Creates the pages, loads the module, fills the code page and connects the handlers last. The
// order matters here because textChanged and toggled also fire for changes made in code: connected
// earlier, modeChanged and rebuildPinStatement would run on half-loaded fields.
TDescSeqForm::TDescSeqForm(TOBox& box, TFigure& module, char lang, const std::string& documentFolder,
                           QWidget* parent)
    : QDialog(parent),
      box_(box),
      module_(module),
      lang_(lang),
      documentFolder_(documentFolder),
      simple_(IsSimpleModule(module.File)),
      modeEnabled_(true) {
  setWindowTitle(q(std::string("Description algorithmique (") + languageTitle(lang) + ") de la séquence \"" +
                   FlattenLines(module.Title, " ") + "\""));
  auto* outer = new QVBoxLayout(this);
  pages = new QTabWidget(this);
  outer->addWidget(pages);

  // --- "Propriétés"
  auto* props = new QWidget(this);
  auto* pg = new QGridLayout(props);
  cbTitre = listCombo(props, "Titre (2 lignes maxi)  Exemples");
  loadExampleList(cbTitre, "action.txt");
  cbTitre->setCurrentIndex(-1);
  pg->addWidget(cbTitre, 0, 0, 1, 2);
  edTitre = new QPlainTextEdit(props);
  edTitre->setLineWrapMode(QPlainTextEdit::NoWrap);
  edTitre->setMaximumHeight(52);
  pg->addWidget(edTitre, 1, 0, 1, 2);
  auto* descBox = new QGroupBox(q(" Séquence décrite par "), props);
  auto* descLayout = new QVBoxLayout(descBox);
  const char* descTexts[] = {"Algorithme (texte Basic,C ou Pascal)", "Autre algorigramme (processus partagé)",
                             "Algorigramme de sous-programme"};
  auto* descGroup = new QButtonGroup(this);
  // The ids are the mode numbers used throughout: 0 for text, 1 for another flowchart, 2 for a
  // sub-program's flowchart.
  for (int i = 0; i < 3; ++i) {
    rgDesc[static_cast<size_t>(i)] = new QRadioButton(q(descTexts[i]), descBox);
    descGroup->addButton(rgDesc[static_cast<size_t>(i)], i);
    descLayout->addWidget(rgDesc[static_cast<size_t>(i)]);
  }
  pg->addWidget(descBox, 2, 0);
  pg->addWidget(new QLabel(q("Fichier de l'algorigramme associé"), props), 3, 0);
  auto* fileRow = new QHBoxLayout;
  edOrganig = new QLineEdit(props);
  bLocalise = new QPushButton(q("..."), props);
  bLocalise->setMaximumWidth(40);
  fileRow->addWidget(edOrganig, 1);
  fileRow->addWidget(bLocalise);
  pg->addLayout(fileRow, 4, 0);
  bOpen = new QPushButton(q("   Ouvrir cet algorigramme\n  et  fermer  cette fenêtre"), props);
  pg->addWidget(bOpen, 5, 0);
  cbAsm = new QCheckBox(q("écrit en assembleur"), props);
  pg->addWidget(cbAsm, 6, 0);
  cbVerrou = new QCheckBox(q("Vérouiller ce module"), props);
  pg->addWidget(cbVerrou, 7, 0);
  auto* aspectBox = new QGroupBox(q(" Aspect graphique  ISO 5807 "), props);
  auto* aspectLayout = new QVBoxLayout(aspectBox);
  const char* aspects[] = {"Action générale", "Appel sous-prog.", "Entrée / Sortie ", "Action manuelle",
                           "Préparation", "Début d'itération", "Fin d'itération"};
  auto* aspectGroup = new QButtonGroup(this);
  // The position of a caption is the aspect's number. Other methods rely on it: 1 is the
  // sub-program call, 2 input/output and 4 the preparation.
  for (int i = 0; i < 7; ++i) {
    rgAspect[static_cast<size_t>(i)] = new QRadioButton(q(aspects[i]), aspectBox);
    aspectGroup->addButton(rgAspect[static_cast<size_t>(i)], i);
    aspectLayout->addWidget(rgAspect[static_cast<size_t>(i)]);
  }
  pg->addWidget(aspectBox, 2, 1, 6, 1);
  pages->addTab(props, q("Propriétés"));

  // --- "Construction du code"
  auto* code = new QWidget(this);
  auto* cg = new QVBoxLayout(code);
  auto* pinBox = new QGroupBox(q(" Configuration des broches "), code);
  auto* pinLayout = new QGridLayout(pinBox);
  rgPorts = listCombo(pinBox, "Ports utilisables");
  pinLayout->addWidget(rgPorts, 0, 0, 1, 8);
  // The columns run from pin 7 on the left to pin 0 on the right, but the arrays are indexed by
  // pin number. Column 2, for example, holds pin 5 and is stored in Flx[5].
  for (int i = 0; i < 8; ++i) {
    auto* number = new QLabel(q(std::to_string(7 - i)), pinBox);
    number->setAlignment(Qt::AlignCenter);
    pinNumbers_[static_cast<size_t>(7 - i)] = number;
    pinLayout->addWidget(number, 1, i);
    auto* b = new QToolButton(pinBox);
    b->setCheckable(true);
    b->setToolTip(q("Broche " + std::to_string(7 - i)));
    Flx[static_cast<size_t>(7 - i)] = b;
    pinLayout->addWidget(b, 2, i);
  }
  cbUneBroche = new QCheckBox(q("Ne configurer qu'une broche "), pinBox);
  cbDirectBit = new QCheckBox(q("Accès direct aux bits"), pinBox);
  edBroches = new QLineEdit(pinBox);
  edBroches->setReadOnly(true);
  bImplanter = new QPushButton(q("Insérer"), pinBox);
  pinLayout->addWidget(cbUneBroche, 3, 0, 1, 4);
  pinLayout->addWidget(cbDirectBit, 3, 4, 1, 4);
  pinLayout->addWidget(edBroches, 4, 0, 1, 6);
  pinLayout->addWidget(bImplanter, 4, 6, 1, 2);
  cg->addWidget(pinBox);
  auto* manip = new QGroupBox(q(" Manipulation des registres et variables "), code);
  auto* mg = new QGridLayout(manip);
  cbxVar = listCombo(manip, "Variables visibles ici");
  cbxVar->setToolTip(q("Globales et locales"));
  cbxReg = listCombo(manip, "Registres");
  cbPseudo = listCombo(manip, "Pseudo-variables");
  CbxAction = listCombo(manip, "Action");
  cbxOperation = listCombo(manip, "Opération");
  cbxCompare = listCombo(manip, "Comparaison");
  // ApplyAction, ApplyOperation and ApplyComparison receive the index of the chosen item and not
  // its text, so the order of these lists must match what those functions expect.
  for (const auto& item : ActionItems()) CbxAction->addItem(q(item));
  for (const auto& item : OperationItems()) cbxOperation->addItem(q(item));
  for (const auto& item : CompareItems()) cbxCompare->addItem(q(item));
  mg->addWidget(cbxVar, 0, 0);
  mg->addWidget(cbxReg, 0, 1);
  mg->addWidget(cbPseudo, 0, 2);
  mg->addWidget(CbxAction, 1, 0);
  mg->addWidget(cbxOperation, 1, 1);
  mg->addWidget(cbxCompare, 1, 2);
  MemoManip = new QPlainTextEdit(manip);
  MemoManip->setMaximumHeight(80);
  mg->addWidget(MemoManip, 2, 0, 1, 3);
  bAdd = new QPushButton(q("Ajouter au texte"), manip);
  bIns = new QPushButton(q("Insérer au début"), manip);
  bEfface = new QPushButton(q("Effacer"), manip);
  bTestBits = new QPushButton(q("Tester des bits"), manip);
  bAffectBits = new QPushButton(q("Affecter des Bits"), manip);
  mg->addWidget(bAdd, 3, 0);
  mg->addWidget(bIns, 3, 1);
  mg->addWidget(bEfface, 3, 2);
  mg->addWidget(bTestBits, 4, 0);
  mg->addWidget(bAffectBits, 4, 1);
  cg->addWidget(manip);
  pages->addTab(code, q("Construction du code"));

  // --- "Paramètres avancés"
  auto* adv = new QWidget(this);
  auto* ag = new QVBoxLayout(adv);
  ag->addWidget(new QLabel(q("Etiquette"), adv));
  edSymbol = new QLineEdit(adv);
  edSymbol->setToolTip(q("L'étiquette marque une position dans l'algorithme.\nN'est utilisée qu'en cas de saut absolu  ( Goto.. )"));
  ag->addWidget(edSymbol);
  ag->addWidget(new QLabel(q("Commentaires"), adv));
  MemoComment = new QPlainTextEdit(adv);
  MemoComment->setToolTip(q("Cette bulle d'information apparait quand le\npointeur de la souris se trouve sur le module."));
  ag->addWidget(MemoComment);
  ag->addWidget(new QLabel(q("Ces informations sont facultatives"), adv));
  pages->addTab(adv, q("Paramètres avancés"));

  // --- "Résumé langage"
  ResumMemo = makeProgramEditor(this, lang);
  ResumMemo->setReadOnly(true);
  pages->addTab(ResumMemo, q("Résumé langage"));

  // --- outside the pages
  AutreLab = new QLabel(q("Ce processus est décrit par un autre algorigramme"), this);
  outer->addWidget(AutreLab);
  edSeqAlgo = makeProgramEditor(this, lang);
  edSeqAlgo->setMinimumHeight(120);
  outer->addWidget(edSeqAlgo, 1);
  auto* buttons = new QHBoxLayout;
  auto* bAide = new QPushButton(q("Aide"), this);
  bErase = new QPushButton(q("Effacer"), this);
  bAnnuler = new QPushButton(q("Annuler"), this);
  bOk = new QPushButton(q("Valider"), this);
  bAvecCA = new QPushButton(q("Construire application"), this);
  buttons->addWidget(bAide);
  buttons->addWidget(bErase);
  buttons->addWidget(bAvecCA);
  buttons->addStretch();
  buttons->addWidget(bAnnuler);
  buttons->addWidget(bOk);
  outer->addLayout(buttons);

  // Pages 2 to 4 only for a module described by text.
  for (int i = 1; i < 4; ++i) pages->setTabVisible(i, simple_);
  bAvecCA->setVisible(simple_ && lang == 'c');

  // Fields from the module.
  const TSequenceFields f = LoadSequence(module, Config.MaintientAspect != 0);
  modeEnabled_ = f.modeEnabled;
  const bool outsideMacro = StructChar(module, 1) == '0';
  // A disabled comment is still loaded, so validate passes on the text that was there and not an
  // empty one.
  MemoComment->setEnabled(outsideMacro);
  setMemoText(MemoComment, f.comment);
  setMemoText(edTitre, f.title);
  edSymbol->setText(q(f.symbol));
  setEditorText(edSeqAlgo, f.text);
  edOrganig->setText(q(f.file));
  // The mode is used as an index directly, so LoadSequence has to give 0, 1 or 2. The aspect is
  // limited further down: a value of 9 would check button 6.
  rgDesc[static_cast<size_t>(f.mode)]->setChecked(true);
  for (auto* b : rgDesc) b->setEnabled(f.modeEnabled);
  cbAsm->setEnabled(f.modeEnabled);
  pages->setTabEnabled(1, f.modeEnabled);
  cbAsm->setChecked(f.assembler);
  rgAspect[static_cast<size_t>(std::min(f.aspect, 6))]->setChecked(true);
  {
    std::string summary;
    // The path is built in the stored form, with a backslash, and resolvePath turns it into one
    // that can be opened. When the file is missing the summary page stays empty.
    const std::string name = storedDataRoot() + "Doc\\" + (lang == 'b' ? "basic" : lang == 'p' ? "pascal" : "c") + ".txt";
    if (FileExistsMsg(name, true) && readFileBytes(resolvePath(name), summary)) setEditorText(ResumMemo, summary);
  }

  // The code construction page.
  ports_ = ReadPortTable(FiliereIni.get());
  for (const TPortEntry& p : ports_.ports) rgPorts->addItem(q(p.entry));
  // A direction pattern that is empty or starts with '*' rules out configuring a single pin.
  // Direct bit access starts disabled because it depends on that box being checked.
  cbUneBroche->setEnabled(!ports_.direction.empty() && ports_.direction[0] != '*');
  cbDirectBit->setEnabled(false);
  bTestBits->setEnabled(lang == 'c');
  // The comment sign follows the language: two apostrophes for Basic, two slashes for C and
  // Pascal.
  const TDeclLanguage language{lang, lang == 'b' ? "''" : "//", Config.MultiLineParam != 0};
  for (const std::string& v : TextToLines(AllDeclarations(box, language))) cbxVar->addItem(q(v));
  for (const std::string& v : TextToLines(VisibleVariables(box, &module, 'L', false, 0, language))) cbxVar->addItem(q(v));
  if (ModuleDialogServices().registers)
    for (const std::string& r : ModuleDialogServices().registers()) cbxReg->addItem(q(r));
  for (const std::string& v : TextToLines(DefineNames(box))) cbPseudo->addItem(q(v));
  for (QComboBox* c : {cbxVar, cbxReg, cbPseudo}) c->setCurrentIndex(-1);
  // The first port is selected for the user. choosePort is called by hand because setCurrentIndex
  // does not emit activated, and without the call the pin buttons would not match the port.
  if (!ports_.ports.empty()) {
    rgPorts->setCurrentIndex(0);
    choosePort();
  }

  // Handlers.
  connect(descGroup, &QButtonGroup::idClicked, this, [this](int) { modeChanged(); });
  connect(aspectGroup, &QButtonGroup::idClicked, this, &TDescSeqForm::aspectChanged);
  // Reacts to typing and also to setText, so a file picked in chooseFile or replaced in openLinked
  // refreshes the buttons and the call line without a further call.
  connect(edOrganig, &QLineEdit::textChanged, this, [this] { modeChanged(); });
  connect(cbTitre, &QComboBox::activated, this, [this](int i) { edTitre->setPlainText(cbTitre->itemText(i)); });
  connect(bErase, &QPushButton::clicked, this, [this] { edSeqAlgo->clear(); });
  connect(bOk, &QPushButton::clicked, this, &TDescSeqForm::accept);
  connect(bAvecCA, &QPushButton::clicked, this, &TDescSeqForm::bAvecCAClick);
  connect(bAnnuler, &QPushButton::clicked, this, &TDescSeqForm::reject);
  connect(bAide, &QPushButton::clicked, this, [] { ShowHelpTopic(0, 34); });
  connect(bLocalise, &QPushButton::clicked, this, &TDescSeqForm::chooseFile);
  connect(bOpen, &QPushButton::clicked, this, &TDescSeqForm::openLinked);
  connect(rgPorts, &QComboBox::activated, this, [this](int) { choosePort(); });
  for (int i = 0; i < 8; ++i)
    connect(Flx[static_cast<size_t>(i)], &QToolButton::toggled, this, [this, i](bool input) {
      // A pressed button means input and shows "<"; a released one means output and shows ">". The
      // pin toggled last is remembered, as it is the one used when a single pin is configured.
      Flx[static_cast<size_t>(i)]->setText(input ? q("<") : q(">"));
      lastPin_ = i;
      rebuildPinStatement();
    });
  connect(cbUneBroche, &QCheckBox::toggled, this, [this](bool on) {
    // Direct bit access needs both a single pin and an access pattern that begins with a dot.
    cbDirectBit->setEnabled(on && !ports_.accesBits.empty() && ports_.accesBits[0] == '.');
    rebuildPinStatement();
  });
  connect(cbDirectBit, &QCheckBox::toggled, this, [this] { rebuildPinStatement(); });
  connect(bImplanter, &QPushButton::clicked, this, [this] {
    if (!edBroches->text().isEmpty())
      setEditorText(edSeqAlgo, InsertPinStatement(editorText(edSeqAlgo), fromQ(edBroches->text()), lang_));
  });
  for (QComboBox* c : {cbxVar, cbxReg, cbPseudo})
    connect(c, &QComboBox::activated, this, [this, c](int i) {
      std::string m = memo();
      const std::string entry = fromQ(c->itemText(i));
      // A pseudo-variable is added as it stands in its list. Entries for variables and registers
      // can hold more than the name, so just their first word is taken.
      AppendSymbol(m, c == cbPseudo ? entry : NthWord(1, entry, 2));
      setMemo(m);
    });
  // Lets ApplyAction ask the user something without knowing this dialog. It goes through
  // ChooseAnswer, so a replaced question function is used here too.
  const TChooser chooser = [this](const std::string& e, const std::string& choices, const std::string& caption) {
    return ChooseAnswer(e, choices, caption, this);
  };
  connect(CbxAction, &QComboBox::activated, this, [this, chooser](int i) {
    std::string m = memo();
    // The work is done on a copy, and the memo is changed only if the function reports success.
    if (ApplyAction(i, m, lang_, ports_.accesBits, chooser)) setMemo(m);
  });
  connect(cbxOperation, &QComboBox::activated, this, [this](int i) {
    std::string m = memo();
    if (ApplyOperation(i, m, lang_)) setMemo(m);
  });
  connect(cbxCompare, &QComboBox::activated, this, [this](int i) {
    std::string m = memo();
    if (ApplyComparison(i, m, lang_)) setMemo(m);
  });
  connect(bAdd, &QPushButton::clicked, this, [this] { transfer(false); });
  connect(bIns, &QPushButton::clicked, this, [this] { transfer(true); });
  connect(bEfface, &QPushButton::clicked, this, [this] { MemoManip->clear(); });
  // Serves both bit buttons. It offers the registers, when that service exists, followed by the
  // document's variables. An empty result adds nothing; otherwise the expression goes on a line of
  // its own after what the memo already holds.
  auto assistant = [this](bool test) {
    auto& s = ModuleDialogServices();
    const auto& service = test ? s.bitTest : s.bitAssign;
    if (!service) return;
    std::vector<std::string> vars;
    if (s.registers) vars = s.registers();
    for (const std::string& v : TextToLines(ListVariables(box_, true, TDeclLanguage{lang_, "//", false})))
      vars.push_back(v);
    const std::string e = service(vars);
    if (e.empty()) return;
    std::string m = memo();
    if (!m.empty()) m += "\r\n";
    setMemo(m + e);
  };
  connect(bTestBits, &QPushButton::clicked, this, [assistant] { assistant(true); });
  connect(bAffectBits, &QPushButton::clicked, this, [assistant] { assistant(false); });
  // Sets the first state of the widgets that depend on the mode, since no handler was connected
  // while the fields were loaded.
  modeChanged();
  resize(640, 620);
}

// Falls back to 0, the text description, so the result can always be used as a mode.
int TDescSeqForm::mode() const {
  for (int i = 0; i < 3; ++i)
    if (rgDesc[static_cast<size_t>(i)]->isChecked()) return i;
  return 0;
}

int TDescSeqForm::aspect() const {
  for (int i = 0; i < 7; ++i)
    if (rgAspect[static_cast<size_t>(i)]->isChecked()) return i;
  return 0;
}

// Runs at opening, when a mode is clicked and whenever the file name changes, so it must be
// harmless to repeat. The text editor is hidden in mode 1 alone; in mode 2 it stays visible
// because it holds the call.
void TDescSeqForm::modeChanged() {
  const int m = mode();
  bOpen->setEnabled(m != 0 && !edOrganig->text().isEmpty());
  bErase->setVisible(m == 0);
  edSeqAlgo->setVisible(m != 1);
  for (auto* b : rgAspect) b->setEnabled(m != 2);
  if (m == 2) {
    // setChecked does not emit idClicked, so aspectChanged is not run and its question does not
    // appear. The aspect buttons are disabled in this mode, which keeps the sub-program shape.
    rgAspect[1]->setChecked(true);
    // The call of the sub-program that the linked flowchart's source declares.
    std::string source;
    // The source is looked for beside the linked flowchart under the same name: "pompe.alm" leads
    // to "pompe.c" in C, "pompe.bas" in Basic and "pompe.pas" in Pascal. If it cannot be read, no
    // call is suggested.
    const std::string file = ReplaceFilePlaceholders(fromQ(edOrganig->text()), documentFolder_, storedDataRoot());
    const std::string ext = lang_ == 'b' ? ".bas" : lang_ == 'p' ? ".pas" : ".c";
    if (!file.empty() && readFileBytes(resolvePath(changeFileExt(file, ext)), source)) {
      const std::string name = SourceRoutineName(lang_, source);
      // The search for the name keeps repeated runs from adding the call again. The dots mark what
      // the user has to complete, the result before the name and the parameters after it.
      if (!name.empty() && editorText(edSeqAlgo).find(name) == std::string::npos)
        setEditorText(edSeqAlgo, editorText(edSeqAlgo) + "\r\n.." + name + "(..);");
    }
  }
  edOrganig->setEnabled(m != 0);
  bLocalise->setEnabled(m != 0);
  AutreLab->setVisible(bOpen->isEnabled());
}

// Trailing line ends are removed first, so the call lands on the next line with no blank line
// between; in an empty editor it becomes the first line.
void TDescSeqForm::addCallLine(const std::string& name) {
  std::string text = StripTrailingCRLF(editorText(edSeqAlgo));
  if (!text.empty()) text += "\r\n";
  setEditorText(edSeqAlgo, text + SubProgramCallLine(lang_, name));
}

// Asks only when the sub-program shape is clicked for a module described by text in a dialog that
// is on screen; any other click just changes the shape.
void TDescSeqForm::aspectChanged(int index) {
  if (index != 1 || mode() != 0 || !isVisible()) return;
  std::string choices = "Ne rien faire|Implanter un nouveau sous-programme|";
  // The names are separated by blanks; a document without sub-program offers no call.
  std::vector<std::string> names;
  // Words are counted from 1, and the first empty one ends the list.
  for (uint16_t i = 1;; ++i) {
    const std::string n = NthWord(i, SubProgramNames(box_), 2);
    if (n.empty()) break;
    names.push_back(n);
  }
  for (const std::string& n : names) choices += "Ajouter un appel à \"" + n + "\"|";
  // Answers 0 and 1 are the two fixed choices, so the names begin at 2: answer 3 adds a call to
  // names[1]. An answer outside the list does nothing.
  const int choice = ChooseAnswer("Appel de sous-programme :\r\rQue voulez-vous faire ?", choices,
                                  "Appeler / implanter un sous-programme", this);
  if (choice == 1) {
    // Planting needs the main window; it leaves the name waiting on the document.
    if (ModuleDialogServices().plantSubProgram) ModuleDialogServices().plantSubProgram();
    // An empty title means that no sub-program is waiting to be placed, so no call is added.
    if (!box_.PendingTitle.empty()) {
      addCallLine(box_.PendingTitle);
      // Closes through QDialog::accept and not through this class's accept, which would validate a
      // second time with the code checks on. If the user declines or the validation fails, the
      // dialog stays open and the call line remains in the text.
      if (ShowMsg("Vous pourrez implanter le\rsous-programme \"" + box_.PendingTitle + "\"\r" +
                      "après fermeture de cette fenêtre.\r\r" + "Valider et fermer maintenant ?",
                  1) &&
          validate(false))
        QDialog::accept();
    }
  } else if (choice >= 2 && static_cast<size_t>(choice - 2) < names.size()) {
    addCallLine(names[static_cast<size_t>(choice - 2)]);
  }
}

// Shows as many pins as the port has: with 5 pins, buttons 0 to 4 are visible and 5 to 7 hidden.
// The arrows are set here as well, because the toggled handler writes them only for a button that
// changes.
void TDescSeqForm::choosePort() {
  const int i = rgPorts->currentIndex();
  if (i < 0 || static_cast<size_t>(i) >= ports_.ports.size()) return;
  const int pins = ports_.ports[static_cast<size_t>(i)].pins;
  for (int p = 0; p < 8; ++p) {
    Flx[static_cast<size_t>(p)]->setVisible(p < pins);
    pinNumbers_[static_cast<size_t>(p)]->setVisible(p < pins);
    Flx[static_cast<size_t>(p)]->setText(Flx[static_cast<size_t>(p)]->isChecked() ? q("<") : q(">"));
  }
  rebuildPinStatement();
}

// Recomputes the whole statement from the current state of the buttons, so it may be called after
// any change. Without a direction pattern there is nothing to build and it returns silently;
// without a valid port it tells the user.
void TDescSeqForm::rebuildPinStatement() {
  if (ports_.direction.empty()) return;
  const int i = rgPorts->currentIndex();
  if (i < 0 || static_cast<size_t>(i) >= ports_.ports.size()) {
    ShowMsg("Veuillez choisir un port SVP", 2);
    return;
  }
  TPinRequest r;
  r.lang = lang_;
  // The leading '*' is only a mark for the single-pin box, so it is removed before the pattern is
  // used.
  r.direction = ports_.direction[0] == '*' ? ports_.direction.substr(1) : ports_.direction;
  r.port = ports_.ports[static_cast<size_t>(i)].letter;
  r.pins = ports_.ports[static_cast<size_t>(i)].pins;
  // Bit p is set when pin p is an input: pins 0 and 3 pressed give 1 + 8 = 9.
  for (int p = 0; p < 8; ++p)
    if (Flx[static_cast<size_t>(p)]->isChecked()) r.inputs = static_cast<uint8_t>(r.inputs | (1u << p));
  r.single = cbUneBroche->isChecked();
  r.pin = lastPin_;
  // Disabling a check box does not uncheck it, so its enabled state is tested too. Otherwise
  // direct access would stay in force after the single-pin box is cleared.
  r.directBit = cbDirectBit->isChecked() && cbDirectBit->isEnabled();
  r.accesBits = ports_.accesBits;
  edBroches->setText(q(PinStatement(r)));
}

std::string TDescSeqForm::memo() const { return memoText(MemoManip); }
void TDescSeqForm::setMemo(const std::string& text) { setMemoText(MemoManip, text); }

// TransferText works on a copy of the editor's text, which is written back only when it succeeds.
void TDescSeqForm::transfer(bool atBeginning) {
  std::string text = editorText(edSeqAlgo);
  if (TransferText(memo(), text, atBeginning, lang_)) setEditorText(edSeqAlgo, text);
}

// Starts in the folder of the file already named, or in the document's folder when the field is
// empty. The chosen path is converted to the stored form before its level is compared and before
// it goes into the field.
void TDescSeqForm::chooseFile() {
  const std::string field = fromQ(edOrganig->text());
  const std::string start = field.empty() ? documentFolder_ : storedFolder(field);
  const QString chosen = QFileDialog::getOpenFileName(this, QString(), toQ(resolvePath(start)),
                                                      q("algorigrammes (*.alm)"));
  if (chosen.isEmpty()) return;
  const std::string stored = toStoredPath(chosen.toStdString());
  const std::string current = ModuleDialogServices().activePageFile ? ModuleDialogServices().activePageFile() : "";
  const int level = FileLevel(stored), currentLevel = FileLevel(current);
  // The linked flowchart must be exactly one level below the active page: from level 1, a file of
  // level 2 is accepted, while levels 1 and 3 are refused and the field keeps its old value.
  if (level != currentLevel + 1) {
    ShowMsg(LevelMessage(level, currentLevel), 2);
    return;
  }
  edOrganig->setText(q(stored));
}

// Finds the linked file, saves this module, closes the dialog and only then loads the other
// flowchart. A missing file or a refused validation stops the sequence with the dialog still open.
void TDescSeqForm::openLinked() {
  // With Ctrl held, the click only reveals the text editor, which mode 1 keeps hidden.
  if (IsCtrlDown(false)) {
    edSeqAlgo->show();
    return;
  }
  if (edOrganig->text().isEmpty()) {
    ShowMsg("Aucun algorigramme n'a été défini..\r\rVeuillez le rechercher sur le disque.", 2);
    return;
  }
  std::string file = ReplaceFilePlaceholders(fromQ(edOrganig->text()), documentFolder_, storedDataRoot());
  if (!FileExistsMsg(file, false)) {
    // Second chance when the stored location is out of date: a file of the same name in the
    // document's folder is proposed. If accepted, the field is updated too, so the new path is
    // what validate saves.
    const std::string local = documentFolder_ + storedFileName(file);
    if (FileExistsMsg(local, false) &&
        ShowMsg("L'algorigramme n'est pas trouvé à l'endroit indiqué mais\run fichier de même nom est disponible dans le répertoire\r" +
                    documentFolder_ + "\r\r" + "Utiliser ce fichier ?",
                1)) {
      edOrganig->setText(q(local));
      file = local;
    }
  }
  if (FileMissingMsg(file)) return;
  if (!validate(false)) return;
  QDialog::accept();
  if (ModuleDialogServices().loadFlowchart) ModuleDialogServices().loadFlowchart(file);
}

// Gathers the widgets into one set of fields and writes the module only if ValidateSequence
// accepts them; false means nothing was written. codeChecks is true for the OK button and false
// when the dialog closes for another reason.
bool TDescSeqForm::validate(bool codeChecks) {
  TSequenceFields f;
  f.title = memoText(edTitre);
  f.symbol = fromQ(edSymbol->text());
  f.comment = memoText(MemoComment);
  f.text = editorText(edSeqAlgo);
  f.file = fromQ(edOrganig->text());
  f.mode = mode();
  f.aspect = aspect();
  f.assembler = cbAsm->isChecked();
  f.lock = cbVerrou->isChecked();
  const TSequenceContext context{lang_, documentFolder_, storedDataRoot(), codeChecks};
  if (!ValidateSequence(f, module_, context)) return false;
  // A lock that was asked for needs the confirmation as well, but without a confirmation service
  // it is applied directly. Validation comes first, so the user is not asked about fields that are
  // refused.
  const bool lock = f.lock && (!ModuleDialogServices().confirmLock || ModuleDialogServices().confirmLock());
  WriteSequence(box_, module_, f, lang_, lock);
  // In view-only mode the document is not reported as changed since its last routing.
  if (!box_.ViewOnly && ModuleDialogServices().notRouted) ModuleDialogServices().notRouted();
  return true;
}

void TDescSeqForm::bAvecCAClick() {
  // Without a toolchain file the name is empty and matches neither family, so the first message
  // appears. Lower case makes the search independent of spelling: "ATmega328P" contains "atmega"
  // and is accepted.
  const std::string controller =
      LowerCaseAnsi(FiliereIni ? FiliereIni->readString("Info", "ControleurCible", "") : std::string());
  if (controller.find("atmega") == std::string::npos && controller.find("pic16f") == std::string::npos) {
    ShowMsg("Le constructeur d'application n'est utilisable qu'avec\rAtmel ATMEGA et Microchip PIC16F..", 2);
    return;
  }
  if (!ModuleDialogServices().applicationBuilder) {
    ShowMsg("Le constructeur d'application n'est pas disponible dans cette version.", 2);
    return;
  }
  // The builder receives a copy, so the editor keeps its text when the builder returns false.
  std::string text = editorText(edSeqAlgo);
  if (!ModuleDialogServices().applicationBuilder(text)) return;
  setEditorText(edSeqAlgo, text);
  // An initialisation is drawn as a preparation.
  if (aspect() != 2) rgAspect[4]->setChecked(true);
}

// A failed check leaves the dialog open; the code checks are requested here and in no other path.
void TDescSeqForm::accept() {
  if (validate(true)) QDialog::accept();
}
