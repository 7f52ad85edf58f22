/*
 * Collects the description of a controller and its development tool page by page and turns it into
 * a toolchain file. The constructor builds the pages and connects their signals, then Go labels
 * the tables and shows the welcome page. Data moves as one TToolchainFields value: setFields
 * spreads a value read by PrefillToolchain over the widgets, and fields gathers the widgets back
 * for BuildToolchainFile. The language choice steers the rest: it decides the types offered,
 * whether modifiers can be picked, and whether Next is enabled on the language page. Writing
 * happens in btnNextClick, on the finish page.
 */
#include "shell/toolchain_wizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "common/common_services.h"
#include "common/config.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"

namespace fs = std::filesystem;

namespace {

// Button ids follow the order of the items, from 0. The click handlers and the letter tables
// depend on that: for the languages, id 0 is 'b', 1 is 'c' and 2 is 'p', so reordering the
// captions means reordering those tables too.
QButtonGroup* radioGroup(QWidget* page, QVBoxLayout* into, const char* name, const char* title,
                         std::initializer_list<const char*> items) {
  auto* box = new QGroupBox(toQ(title), page);
  box->setObjectName(QString::fromLatin1(name));
  auto* col = new QVBoxLayout(box);
  auto* group = new QButtonGroup(page);
  group->setObjectName(QString::fromLatin1(name));
  int id = 0;
  for (const char* item : items) {
    auto* b = new QRadioButton(toQ(item), box);
    col->addWidget(b);
    group->addButton(b, id++);
  }
  into->addWidget(box);
  return group;
}

// Fills columns 0 and 1 of the row; column 2 stays free, which is where the browse button of the
// main program goes.
QLineEdit* field(QWidget* page, QGridLayout* grid, int row, const char* name, const char* caption) {
  grid->addWidget(new QLabel(toQ(caption), page), row, 0);
  auto* e = new QLineEdit(page);
  e->setObjectName(QString::fromLatin1(name));
  grid->addWidget(e, row, 1);
  return e;
}

// The 15 rows match the 15 ports and 15 interrupts of TToolchainFields; the loops over rows in
// this class count on the same number. Cells have no item until setCell gives them one.
QTableWidget* grid(QWidget* page, const char* name, const QStringList& headings) {
  auto* t = new QTableWidget(15, static_cast<int>(headings.size()), page);
  t->setObjectName(QString::fromLatin1(name));
  t->setHorizontalHeaderLabels(headings);
  t->horizontalHeader()->setMinimumHeight(30);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

// A cell without an item reads as empty text. Trimming makes a name of blanks only count as empty
// too, and BuildToolchainFile ends its list of ports or interrupts at the first empty name.
std::string cellText(const QTableWidget* t, int row, int column) {
  const QTableWidgetItem* item = t->item(row, column);
  return item ? fromQ(item->text().trimmed()) : std::string();
}

// The table owns the new item and deletes the one it replaces, so no pointer to a cell's item
// should be kept across a call.
void setCell(QTableWidget* t, int row, int column, const std::string& text, bool editable = true) {
  auto* item = new QTableWidgetItem(toQ(text));
  if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  t->setItem(row, column, item);
}

}  // namespace

TWizFilForm::TWizFilForm(QWidget* parent) : TfWiz97(parent) {
  setObjectName(QStringLiteral("WizFilForm"));
  setWindowTitle(toQ("Assistant de définition de filière"));
  resize(620, 480);
  labWelcomeHeader->setText(toQ("Assistant de définition de filière"));
  labWelcome->setText(toQ("Cet assistant décrit un microcontrôleur, son outil de développement et son langage, "
                          "et écrit un nouveau fichier de filière dans le dossier \"Autres\" des filières."));
  labFinishHeader->setText(toQ("Fin de la définition de filière"));

  // Empty fields or an existing file.
  QWidget* s1 = addSheet("TabSheet1", "Boites de saisie", "Partir de champs vides ou d'un fichier de filière existant");
  {
    auto* col = new QVBoxLayout(s1);
    rgBoites = radioGroup(s1, col, "rgBoites", " Je préfère ",
                          {"Des champs de saisie vides", "M'inspirer d'un fichier INI existant"});
    col->addStretch(1);
    // idClicked answers a click on a button, not setChecked. That lets clearFields and setFields
    // change the language buttons without running rgLangClick, which would refill the list of
    // types.
    connect(rgBoites, &QButtonGroup::idClicked, this, [this](int id) { rgBoitesClick(id); });
  }

  tsFirst_ = addSheet("tsFirst", "Infos générales", "Le microcontrôleur, l'outil de développement et le langage");
  {
    auto* col = new QVBoxLayout(tsFirst_);
    auto* g = new QGridLayout;
    edMicro = field(tsFirst_, g, 0, "edMicro", "Microcontrôleur");
    EdEDI = field(tsFirst_, g, 1, "EdEDI", "Outil de développement");
    col->addLayout(g);
    rgLang = radioGroup(tsFirst_, col, "rgLang", " Utiliser le langage ", {"Basic", "C", "Pascal"});
    col->addStretch(1);
    connect(rgLang, &QButtonGroup::idClicked, this, [this](int id) { rgLangClick(id); });
  }

  QWidget* pgEDI = addSheet("pgEDI", "EDI", "Le programme de l'outil et ses touches (taper la touche dans le champ)");
  {
    auto* g = new QGridLayout(pgEDI);
    edExecEDI = field(pgEDI, g, 0, "edExecEDI", "Programme principal");
    auto* browse = new QPushButton(QStringLiteral("..."), pgEDI);
    browse->setObjectName(QStringLiteral("bExEDI"));
    connect(browse, &QPushButton::clicked, this, [this]() { bExEDIClick(); });
    g->addWidget(browse, 0, 2);
    edTitre = field(pgEDI, g, 1, "edTitre", "Titre de la fenêtre (un source ouvert)");
    edCompile = field(pgEDI, g, 2, "edCompile", "Pour compiler le texte");
    edPas = field(pgEDI, g, 3, "edPas", "Lancer en mode Pas à Pas");
    edStopDebug = field(pgEDI, g, 4, "edStopDebug", "Arrêter le débogage");
    // The three key fields record a key press as macro text instead of taking typed characters;
    // eventFilter does the conversion.
    for (QLineEdit* key : {edCompile, edPas, edStopDebug}) key->installEventFilter(this);
    g->setRowStretch(5, 1);
  }

  QWidget* pgVar = addSheet("pgVar", "En-tête", "Fichiers d'en-tête, types de variables et modificateurs");
  {
    auto* g = new QGridLayout(pgVar);
    g->addWidget(new QLabel(toQ("Fichiers d'en-tête"), pgVar), 0, 0);
    memoH = new QPlainTextEdit(pgVar);
    memoH->setObjectName(QStringLiteral("memoH"));
    g->addWidget(memoH, 1, 0);
    auto* add = new QPushButton(toQ("Ajouter..."), pgVar);
    add->setObjectName(QStringLiteral("bEnTete"));
    connect(add, &QPushButton::clicked, this, [this]() { bEnTeteClick(); });
    g->addWidget(add, 2, 0);
    g->addWidget(new QLabel(toQ("Types de variables"), pgVar), 0, 1);
    VarList = new QListWidget(pgVar);
    VarList->setObjectName(QStringLiteral("VarList"));
    VarList->setSelectionMode(QAbstractItemView::MultiSelection);
    g->addWidget(VarList, 1, 1, 2, 1);
    g->addWidget(new QLabel(toQ("Modificateurs"), pgVar), 0, 2);
    ModList = new QListWidget(pgVar);
    ModList->setObjectName(QStringLiteral("ModList"));
    ModList->setSelectionMode(QAbstractItemView::MultiSelection);
    // The modifiers are listed once, here. Later code only selects, deselects, enables or disables
    // them, whereas the list of types is emptied and refilled.
    for (const std::string& m : ModifierChoices()) ModList->addItem(toQ(m));
    g->addWidget(ModList, 1, 2, 2, 1);
  }

  QWidget* pgPorts = addSheet("pgPortsReg", "Ports et registres", "Les ports, les registres et la direction des données");
  {
    auto* g = new QGridLayout(pgPorts);
    sagPorts = grid(pgPorts, "sagPorts",
                    {QStringLiteral("Port"), toQ("Noms des\nbroches"), toQ("Nombre de\nbroches")});
    sagPorts->verticalHeader()->hide();
    // The three columns fit the grid's width: no sideways scrolling hides the letters.
    sagPorts->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    sagPorts->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    sagPorts->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    g->addWidget(sagPorts, 0, 0, 3, 1);
    g->addWidget(new QLabel(toQ("Registres (séparés par des blancs)"), pgPorts), 0, 1);
    MemoReg = new QPlainTextEdit(pgPorts);
    MemoReg->setObjectName(QStringLiteral("MemoReg"));
    g->addWidget(MemoReg, 1, 1);
    cbDDR = new QComboBox(pgPorts);
    cbDDR->setObjectName(QStringLiteral("cbDDR"));
    cbDDR->setEditable(true);
    cbDDR->addItems({QStringLiteral("ddr"), QStringLiteral("DDR"), QStringLiteral("tris"), QStringLiteral("TRIS")});
    // "TRIS" typed stays "TRIS": the register names' case matters.
    if (cbDDR->completer()) cbDDR->completer()->setCaseSensitivity(Qt::CaseSensitive);
    g->addWidget(cbDDR, 2, 1);
  }

  QWidget* pgInter = addSheet("pgInter", "Interrupions", "La déclaration des interruptions, leurs vecteurs ou drapeaux");
  {
    auto* col = new QVBoxLayout(pgInter);
    auto* g = new QGridLayout;
    edDefInter = field(pgInter, g, 0, "edDefInter", "Syntaxe de déclaration");
    col->addLayout(g);
    SagInter = grid(pgInter, "SagInter", {toQ("Vecteur ou\ndrapeau"), toQ("Description de l'interruption")});
    col->addWidget(SagInter, 1);
  }

  cbVoir = new QCheckBox(toQ("Voir, modifier le fichier INI obtenu"), tsFinish);
  cbVoir->setObjectName(QStringLiteral("cbVoir"));
  cbVoir->setChecked(true);
  if (auto* col = tsFinish->findChild<QVBoxLayout*>(QStringLiteral("finishColumn"))) col->insertWidget(3, cbVoir);

  // The path comes back as UTF-8, so its users convert it with fromStdString and not with toQ. A
  // cancelled dialog gives an empty string, which the callers take as "change nothing".
  chooseFile = [this](const std::string& title, const std::string& folder, const QString& filter) {
    const QString f = QFileDialog::getOpenFileName(this, toQ(title), QString::fromStdString(folder), filter);
    return f.isEmpty() ? std::string() : f.toStdString();
  };
  // Goes through the chooseFile member at the time of the call, so replacing chooseFile also
  // redirects this choice unless chooseToolchain is replaced as well.
  chooseToolchain = [this]() {
    return chooseFile("Choisir un fichier de définition de filière", resolvePath(Config.Folders[1].str()),
                      QStringLiteral("Filieres (*.ini *.INI *.Ini)"));
  };
  // Has to come last: it touches widgets of several pages, which must exist by now.
  clearFields();
}

// Column 0 of the ports gets the letters A to O, read-only because the row number alone decides
// the letter written to the file. Go itself does not empty the fields; clearFields does that, from
// the constructor or on the choice of empty fields.
void TWizFilForm::Go() {
  for (int row = 0; row < 15; ++row) {
    setCell(sagPorts, row, 0, std::string(1, static_cast<char>('A' + row)), false);
    sagPorts->setRowHeight(row, 22);
  }
  QStringList inter;
  for (int row = 0; row < 15; ++row) inter << toQ("Inter " + std::to_string(row));
  SagInter->setVerticalHeaderLabels(inter);
  showWelcome();
}

// Brings the pages back to the state of a default TToolchainFields, including its direction text.
// The choice between empty fields and an existing file is left as it is, since this also runs from
// that choice's click handler.
void TWizFilForm::clearFields() {
  // The search goes through the children at every depth, so a line edit added to a page later is
  // cleared without a change here. The combo box's inner edit is skipped because it gets its own
  // text below.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (e != cbDDR->lineEdit()) e->clear();
  for (int row = 0; row < 15; ++row) {
    setCell(sagPorts, row, 1, "");
    setCell(sagPorts, row, 2, "");
    setCell(SagInter, row, 0, "");
    setCell(SagInter, row, 1, "");
  }
  MemoReg->clear();
  memoH->clear();
  VarList->clear();
  ModList->clearSelection();
  // Index -1 leaves no entry chosen and can empty the edit text, so the prompt text is set after
  // it.
  cbDDR->setCurrentIndex(-1);
  cbDDR->setEditText(toQ("Direction de données"));
  // An exclusive group does not let its checked button be unchecked. Exclusivity is lifted for the
  // loop and then restored, leaving no language chosen.
  rgLang->setExclusive(false);
  for (QAbstractButton* b : rgLang->buttons()) b->setChecked(false);
  rgLang->setExclusive(true);
  ModList->setEnabled(false);
}

// Choice 0 wipes what was typed. The other choice replaces the fields with those of the chosen
// file; cancelling, or having no chooser set, keeps them untouched.
void TWizFilForm::rgBoitesClick(int choice) {
  if (choice == 0) {
    clearFields();
    return;
  }
  const std::string path = chooseToolchain ? chooseToolchain() : std::string();
  if (path.empty()) return;
  setFields(PrefillToolchain(IniFile(path)));
}

// Refilling the list drops the types selected so far. For example id 2 gives 'p', nine Pascal
// types and a disabled list of modifiers; an id outside 0 to 2 gives letter 0 and an empty list.
void TWizFilForm::rgLangClick(int choice) {
  static const char kLetters[] = {'b', 'c', 'p'};
  const char letter = choice >= 0 && choice < 3 ? kLetters[choice] : 0;
  VarList->clear();
  for (const std::string& t : LanguageTypes(letter)) VarList->addItem(toQ(t));
  ModList->setEnabled(letter == 'c');
  // Next is touched only while the language page is displayed; for a page being entered,
  // sheetShown sets it.
  if (currentSheet() == tsFirst_) btnNext->setEnabled(letter != 0);
}

void TWizFilForm::bExEDIClick() {
  const std::string file = chooseFile ? chooseFile("Programme principal de l'outil", QDir::homePath().toStdString(),
                                                   QStringLiteral("Programmes (*);;Tous fichiers (*)"))
                                      : std::string();
  if (!file.empty()) edExecEDI->setText(QString::fromStdString(file));
}

// Keeps just the file name, between angle brackets, and adds it as a new line: the folder of
// /usr/include/stdio.h is dropped. Lines already there stay, and a file chosen twice is listed
// twice.
void TWizFilForm::bEnTeteClick() {
  const std::string file = chooseFile ? chooseFile("Fichier d'en-tête", QDir::homePath().toStdString(),
                                                   QStringLiteral("En-têtes (*.h *.H *.inc);;Tous fichiers (*)"))
                                      : std::string();
  if (file.empty()) return;
  memoH->appendPlainText(toQ("<" + toStoredPath(fs::path(file).filename().string()) + ">"));
}

// Each key press replaces the whole text of the field: Ctrl then F9 ends as "^{F9}", and Backspace
// alone empties it, since KeyMacroText gives nothing for it. Returning true keeps the line edit
// from also inserting the character. Other events and other widgets go to the base class.
bool TWizFilForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || (watched != edCompile && watched != edPas && watched != edStopDebug))
    return TfWiz97::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Tab still moves between the fields.
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
  const Qt::KeyboardModifiers m = key->modifiers();
  char letter = 0;
  int function = 0;
  // Qt reports Key_A to Key_Z whatever the state of Shift, so the letter is a capital. Function
  // keys are numbered from 1: F5 gives 5.
  if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) letter = static_cast<char>('A' + (key->key() - Qt::Key_A));
  if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12) function = key->key() - Qt::Key_F1 + 1;
  static_cast<QLineEdit*>(watched)->setText(toQ(KeyMacroText(letter, function, m & Qt::ControlModifier,
                                                             m & Qt::AltModifier, m & Qt::ShiftModifier)));
  return true;
}

// Takes a snapshot of the widgets and changes none of them. Selected types and modifiers come out
// in list order, not in the order they were clicked.
TToolchainFields TWizFilForm::fields() const {
  TToolchainFields f;
  f.micro = fromQ(edMicro->text());
  f.tool = fromQ(EdEDI->text());
  static const char kLetters[] = {'b', 'c', 'p'};
  // checkedId is -1 while no language is chosen, which becomes letter 0.
  const int lang = rgLang->checkedId();
  f.language = lang >= 0 && lang < 3 ? kLetters[lang] : 0;
  f.exec = fromQ(edExecEDI->text());
  f.title = fromQ(edTitre->text());
  f.compile = fromQ(edCompile->text());
  f.stepRun = fromQ(edPas->text());
  f.stopDebug = fromQ(edStopDebug->text());
  // Splitting an empty text would still give one empty line, hence the test: no text means no
  // header at all.
  const QString headers = memoH->toPlainText();
  if (!headers.isEmpty())
    for (const QString& line : headers.split(QLatin1Char('\n'))) f.headers.push_back(fromQ(line));
  for (int i = 0; i < VarList->count(); ++i)
    if (VarList->item(i)->isSelected()) f.types.push_back(fromQ(VarList->item(i)->text()));
  for (int i = 0; i < ModList->count(); ++i)
    if (ModList->item(i)->isSelected()) f.modifiers.push_back(fromQ(ModList->item(i)->text()));
  for (int row = 0; row < 15; ++row) {
    f.ports[row] = {cellText(sagPorts, row, 1), cellText(sagPorts, row, 2)};
    f.interrupts[row] = {cellText(SagInter, row, 0), cellText(SagInter, row, 1)};
  }
  f.registers = fromQ(MemoReg->toPlainText());
  f.direction = fromQ(cbDDR->currentText());
  f.interruptSyntax = fromQ(edDefInter->text());
  return f;
}

// Every field is overwritten, also by empty values, so nothing of an earlier description remains.
// Next is not updated here; sheetShown does it when the language page appears.
void TWizFilForm::setFields(const TToolchainFields& f) {
  edMicro->setText(toQ(f.micro));
  EdEDI->setText(toQ(f.tool));
  // An unknown letter gives -1, which matches no button id and so leaves all three unchecked.
  const int lang = f.language == 'b' ? 0 : f.language == 'c' ? 1 : f.language == 'p' ? 2 : -1;
  rgLang->setExclusive(false);
  for (QAbstractButton* b : rgLang->buttons()) b->setChecked(rgLang->id(b) == lang);
  rgLang->setExclusive(true);
  ModList->setEnabled(f.language == 'c');
  edExecEDI->setText(toQ(f.exec));
  edTitre->setText(toQ(f.title));
  edCompile->setText(toQ(f.compile));
  edPas->setText(toQ(f.stepRun));
  edStopDebug->setText(toQ(f.stopDebug));
  std::string headers;
  for (size_t i = 0; i < f.headers.size(); ++i) headers += (i ? "\n" : "") + f.headers[i];
  memoH->setPlainText(toQ(headers));
  // Shows just the types in f, all selected, rather than the full choice for the language.
  // Clicking a language button afterwards brings the full list back, unselected.
  VarList->clear();
  for (const std::string& t : f.types) {
    VarList->addItem(toQ(t));
    VarList->item(VarList->count() - 1)->setSelected(true);
  }
  // Modifiers in f that are not in the fixed list are passed over, and those not in f are
  // deselected.
  for (int i = 0; i < ModList->count(); ++i) {
    bool chosen = false;
    for (const std::string& m : f.modifiers) chosen = chosen || fromQ(ModList->item(i)->text()) == m;
    ModList->item(i)->setSelected(chosen);
  }
  for (int row = 0; row < 15; ++row) {
    setCell(sagPorts, row, 1, f.ports[row].names);
    setCell(sagPorts, row, 2, f.ports[row].count);
    setCell(SagInter, row, 0, f.interrupts[row].vector);
    setCell(SagInter, row, 1, f.interrupts[row].description);
  }
  MemoReg->setPlainText(toQ(f.registers));
  cbDDR->setEditText(toQ(f.direction));
  edDefInter->setText(toQ(f.interruptSyntax));
}

// Worked out again from the tool and controller fields at each call, so the path follows any
// change made after going back a page.
std::string TWizFilForm::targetPath() const {
  return resolvePath(Config.Folders[1].str() + "Autres\\" +
                     ToolchainFileName(fromQ(EdEDI->text()), fromQ(edMicro->text())));
}

// The message is composed with CR between its lines; the label needs LF to break them, hence the
// final replacement.
void TWizFilForm::updateFinishText() {
  const std::string name = ToolchainFileName(fromQ(EdEDI->text()), fromQ(edMicro->text()));
  const std::string folder = Config.Folders[1].str() + "Autres\\";
  labFinish->setText(toQ("Le fichier\r\"" + name + "\"\rva-t-être créé dans le répertoire\r\"" +
                         shownPath(folder) + "\"")
                         .replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TWizFilForm::sheetShown(QWidget* sheet) {
  // The language decides the file's content: no way on without one.
  btnNext->setEnabled(sheet != tsFirst_ || rgLang->checkedId() >= 0);
}

// Before the finish page this just moves on, after refreshing the finish text so that it names the
// current file. On the finish page it writes the file, and the wizard closes only once the write
// has succeeded.
void TWizFilForm::btnNextClick() {
  updateFinishText();
  if (onFinishPage()) {
    const std::string path = targetPath();
    std::error_code ec;
    // The error code keeps a failure here from throwing; a folder that could not be made then
    // shows up as a failed write below.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Refusing to replace an existing file keeps the wizard open with everything typed.
    if (fs::exists(path, ec) && !ShowMsg("Le fichier existe déjà..\rVoulez-vous le remplacer ?", 1)) return;
    if (!writeFileAtomic(path, BuildToolchainFile(fields()))) {
      ShowMsg("Impossible d'écrire le fichier:\r" + toStoredPath(path), 3);
      return;
    }
    // Runs after the write, so the editor finds the new content, and only if an editor service was
    // set.
    if (cbVoir->isChecked() && editIni) editIni(path);
    close();
    return;
  }
  baseNext();
}
