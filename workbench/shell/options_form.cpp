/*
 * Shows the settings of the shared Config record on six tabs and writes them back. The build
 * methods run once, from the constructor, and pair most check boxes and radio groups with the
 * address of their Config byte; Go loads the controls through these pairs and bFermerClick stores
 * them the same way. Some controls act sooner: the tool bar boxes, the toolchain choice and the
 * folder commands change Config at once. Every way of closing passes through reject, which applies
 * the grid to the active flowchart and saves the inserted text. Go has to run before the dialog is
 * used, as the constructor only creates the controls.
 */
#include "shell/options_form.h"

#include <QButtonGroup>
#include <QEvent>
#include <QCheckBox>
#include <QScreen>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "codegen/forms/editor_helpers.h"
#include "codegen/forms/syntax_style_form.h"
#include "codegen/route_form.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/forms/flow_canvas.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"
#include "shell/component_bar.h"
#include "shell/keystrokes.h"
#include "shell/main_form.h"
#include "shell/script_runner.h"
#include "shell/update_check.h"
#include "shell/user_toolbar.h"

namespace fs = std::filesystem;

namespace {

// Both tables are indexed by the row in repList_, which is also the index in Config.Folders. The
// short names go on the folder button, the long ones in the title of the folder dialog.
const char* const kFolderNames[5] = {"sources", "filières", "composants", "boutons", "mod. dédiés"};
const char* const kFolderTitles[5] = {"sources", "filières", "composants", "boutons", "modules dédiés"};
// Entry i belongs to Config.Folders[i + 1], because folder 0, the sources, has no default here.
// Each entry ends with a backslash, so file names can be appended directly.
const char* const kResourceFolders[4] = {"Filieres\\", "Composants\\", "Boutons\\", "ModulesDedies\\"};

std::string storedDataRoot() { return toStoredPath(dataRoot()); }

// The folders are kept in the record's form; the user sees them as the system writes them.
QString shownPath(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// Changes only what is painted: item->text() still returns the backslash form, which is what goes
// to Config and to the exported list.
class ShownPathDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    return shownPath(QStyledItemDelegate::displayText(value, locale));
  }
};

// The layout is made on first use, so the helpers below can be called on a fresh page in whatever
// order its controls should appear.
QVBoxLayout* column(QWidget* page) {
  if (auto* l = qobject_cast<QVBoxLayout*>(page->layout())) return l;
  return new QVBoxLayout(page);
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(toQ(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QLineEdit* lineEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

// A label and a control on one row.
void row(QWidget* page, const char* label, QWidget* control, QWidget* extra = nullptr) {
  auto* h = new QHBoxLayout;
  h->addWidget(new QLabel(toQ(label), page));
  // The control takes all the spare width; the label and the extra button keep their own size.
  h->addWidget(control, 1);
  if (extra) h->addWidget(extra);
  column(page)->addLayout(h);
}

}  // namespace

TOptionsForm::TOptionsForm(TMainForm& main, TUserToolbar& buttons)
    : QDialog(&main, Qt::Tool | Qt::WindowStaysOnTopHint), main_(main), buttons_(buttons) {
  setObjectName(QStringLiteral("OptionsForm"));
  setWindowTitle(toQ("Options"));
  // Not modal, so that the main window and the text editors opened from here stay usable while the
  // dialog is up.
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("Pagecontrol1"));
  const char* const names[6] = {"pgGeneral", "Filiere", "pgAlm", "pgProg", "pgRep", "CustomButtons"};
  const char* const titles[6] = {"Général", "Filière", "Algorigramme", "Programme", "Répertoires",
                                 "Boutons paramètrables"};
  QWidget* p[6];
  for (int i = 0; i < 6; ++i) {
    p[i] = new QWidget(pages_);
    p[i]->setObjectName(QString::fromLatin1(names[i]));
    pages_->addTab(p[i], toQ(titles[i]));
  }
  buildGeneral(p[0]);
  buildToolchain(p[1]);
  buildFlowchart(p[2]);
  buildProgram(p[3]);
  buildFolders(p[4]);
  buildButtons(p[5]);
  // Added after all the build methods, so that the stretch is the last item of each column and
  // pushes the controls to the top.
  for (QWidget* page : p) column(page)->addStretch(1);
  layout->addWidget(pages_);

  auto* bottom = new QHBoxLayout;
  QPushButton* defaults = button(this, "bDefaut", "Par &Défaut");
  QPushButton* helpButton = button(this, "bAide", "&Aide");
  QPushButton* closeButton = button(this, "bFermer", "&Fermer");
  bottom->addWidget(defaults);
  bottom->addWidget(helpButton);
  bottom->addStretch(1);
  bottom->addWidget(closeButton);
  layout->addLayout(bottom);
  connect(defaults, &QPushButton::clicked, this, [this]() { bDefautClick(); });
  connect(helpButton, &QPushButton::clicked, this, []() { ShowHelpTopic(0, 60); });
  connect(closeButton, &QPushButton::clicked, this, [this]() { bFermerClick(); });
  resize(700, 560);
}

TOptionsForm::~TOptionsForm() = default;

// The object name matters beyond styling: reject finds two of these boxes again by name.
QCheckBox* TOptionsForm::flag(QWidget* page, const char* name, const char* text) {
  auto* box = new QCheckBox(toQ(text), page);
  box->setObjectName(QString::fromLatin1(name));
  column(page)->addWidget(box);
  return box;
}

// Makes a framed group of radio buttons whose ids count from 0 in the order of items. The id is
// the very number stored in Config, so inserting or moving an item changes the meaning of values
// already saved. In "rgBulle", for example, "Mobile" is stored as 2.
QButtonGroup* TOptionsForm::choice(QWidget* page, const char* name, const char* title,
                                   std::initializer_list<const char*> items) {
  auto* frame = new QGroupBox(toQ(title), page);
  frame->setObjectName(QString::fromLatin1(name));
  auto* l = new QVBoxLayout(frame);
  auto* group = new QButtonGroup(frame);
  int id = 0;
  for (const char* item : items) {
    auto* r = new QRadioButton(toQ(item), frame);
    r->setObjectName(QString::fromLatin1(name) + QString::number(id));
    group->addButton(r, id++);
    l->addWidget(r);
  }
  column(page)->addWidget(frame);
  return group;
}

void TOptionsForm::buildGeneral(QWidget* page) {
  // Each pair holds a box and the address of its byte. Creating it changes nothing: Go reads the
  // byte into the box and bFermerClick writes it back. A setting added here needs no other code
  // for that.
  flags_.push_back({flag(page, "cbAutoVolet", "Replier automatiquement le volet de texte"), &Config.AutoVolet});
  flags_.push_back({flag(page, "cbSon", "Son"), &Config.Son});
  flags_.push_back({flag(page, "cbBulles", "Bulles d'aide"), &Config.Bulles});
  flags_.push_back({flag(page, "cbMsg", "Messages explicatifs"), &Config.Msg});
  flags_.push_back({flag(page, "cbDernier", "Rouvrir le dernier algorigramme au démarrage"), &Config.Dernier});
  flags_.push_back({flag(page, "cbForceSim", "Mode simulation"), &Config.ForceSim});
  flags_.push_back({flag(page, "cbExpert", "Mode expert disponible"), &Config.Expert});
  flags_.push_back({flag(page, "cbDedies", "Modules dédiés disponibles"), &Config.Dedies});
  flags_.push_back({flag(page, "cbPrevisu", "Aperçu des macrostructures"), &Config.Previsu});
  choices_.push_back({choice(page, "rgBulle", "Bulle d'aide", {"Aucune", "Fixe en haut à gauche", "Mobile"}), &Config.Bulle});

  auto* bars = new QGroupBox(toQ("Barres d'outils"), page);
  auto* bl = new QHBoxLayout(bars);
  const char* const names[4] = {"cbFichiers", "cbFondRoute", "cbFigAplacer", "cbComposants"};
  const char* const texts[4] = {"Fichiers", "Routage", "Modules", "Composants"};
  for (int i = 0; i < 4; ++i) {
    toolbarBoxes_[i] = new QCheckBox(toQ(texts[i]), bars);
    toolbarBoxes_[i]->setObjectName(QString::fromLatin1(names[i]));
    bl->addWidget(toolbarBoxes_[i]);
    // cbBarreDoutClick: the bit changes at once and the bars follow.
    connect(toolbarBoxes_[i], &QCheckBox::clicked, this, [this, i](bool on) {
      // Bit i belongs to box i and the other bits stay: with Toolbars at 0x05, ticking "Routage"
      // (i = 1) gives 0x07. The clicked signal comes from the user only, so Go can set the boxes
      // without running this.
      Config.Toolbars = static_cast<uint8_t>(on ? Config.Toolbars | (1 << i) : Config.Toolbars & ~(1 << i));
      main_.OptionsChanged();
    });
  }
  column(page)->addWidget(bars);

  edHtml_ = lineEdit(page, "edHtml");
  QPushButton* bHtml = button(page, "bHtml", "...");
  row(page, "Page d'accueil", edHtml_, bHtml);
  connect(bHtml, &QPushButton::clicked, this, [this]() {
    const std::string folder = storedFolder(fromQ(edHtml_->text()));
    const std::string file = askFile("Page d'accueil", folder, QStringLiteral("Html (*.htm *.html *.Html);;Tous fichiers (*)"), false);
    // An empty answer means the dialog was cancelled, and the field keeps its text.
    if (!file.empty()) edHtml_->setText(toQ(file));
  });

  edServeur_ = lineEdit(page, "edServeurMaj");
  edServeur_->setPlaceholderText(toQ("https://..."));
  row(page, "Serveur de mise à jour", edServeur_);
}

void TOptionsForm::buildToolchain(QWidget* page) {
  edIni_ = lineEdit(page, "edIni");
  // Read-only because it shows just the file's base name; the full path is kept in
  // Config.ToolchainIni and shown as the field's tooltip.
  edIni_->setReadOnly(true);
  QPushButton* bChoisir = button(page, "bChoisir", "&Choisir");
  row(page, "Fichier de filière", edIni_, bChoisir);
  infoLab_ = new QLabel(page);
  infoLab_->setObjectName(QStringLiteral("Infolab"));
  column(page)->addWidget(infoLab_);
  cbxComp_ = new QComboBox(page);
  cbxComp_->setObjectName(QStringLiteral("cbxComp"));
  // Editable, so that a compiler can also be typed; the list holds the compilers used before.
  cbxComp_->setEditable(true);
  QPushButton* bCherche = button(page, "bChercheComp", "...");
  row(page, "Compilateur", cbxComp_, bCherche);
  auto* h = new QHBoxLayout;
  QPushButton* bEdite = button(page, "bEdite", "&Editer la filière");
  QPushButton* bEnvoyer = button(page, "bEnvoyerINI", "&Envoyer par mail");
  h->addWidget(bEdite);
  h->addWidget(bEnvoyer);
  column(page)->addLayout(h);

  connect(bChoisir, &QPushButton::clicked, this, [this]() { bChoisirClick(); });
  connect(bCherche, &QPushButton::clicked, this, [this]() {
    const std::string file = askFile("Recherche du compilateur *", "/usr/bin/", QStringLiteral("Tous fichiers (*)"), false);
    if (file.empty()) return;
    // The choice goes into the open toolchain at once, without waiting for the dialog to close.
    // With no toolchain open, only the field and the list get it.
    if (FiliereIni) FiliereIni->writeString("EDI", "Acces1", file);
    cbxComp_->setCurrentText(toQ(file));
    addCompiler(file, false);
  });
  connect(bEdite, &QPushButton::clicked, this, [this]() {
    // Without a toolchain, or without an owner that supplied editText, the button does nothing.
    if (Config.ToolchainIni.empty() || !editText) return;
    // The editor at the screen's left edge, the dialog at its right edge.
    if (const QScreen* screen = this->screen())
      move(screen->availableGeometry().right() - frameGeometry().width() - 2, y());
    editText(resolvePath(Config.ToolchainIni.str()), true, 62, false);
  });
  connect(bEnvoyer, &QPushButton::clicked, this, [this]() {
    if (!Config.ToolchainIni.empty() && sendToolchain) sendToolchain(resolvePath(Config.ToolchainIni.str()));
  });
}

void TOptionsForm::buildFlowchart(QWidget* page) {
  flags_.push_back({flag(page, "cbAutoDebut", "Placer un module de début automatiquement"), &Config.AutoDebut});
  QCheckBox* bold = flag(page, "cbTraitGras", "Trait gras pour les nouveaux algorigrammes");
  flags_.push_back({bold, &Config.TraitGrasDef});
  // The click changes TraitGras, the setting in use, at once, while the paired TraitGrasDef is
  // written on closing.
  connect(bold, &QCheckBox::clicked, this, [](bool on) { Config.TraitGras = on; });
  QCheckBox* multi = flag(page, "cbMultiLineParam", "Paramètres d'appel sur plusieurs lignes");
  flags_.push_back({multi, &Config.MultiLineParam});
  // Here the same byte is written twice, now and again on closing, so that the option takes effect
  // without closing the dialog.
  connect(multi, &QCheckBox::clicked, this, [](bool on) { Config.MultiLineParam = on; });
  flags_.push_back({flag(page, "cbNoSuperp", "Tolérer les liens sur les modules"), &Config.NoSuperp});
  flags_.push_back({flag(page, "cbGrille", "Utiliser une grille"), &Config.Grille});
  flags_.push_back({flag(page, "cbAutoLink", "Liens automatiques"), &Config.AutoLink});
  flags_.push_back({flag(page, "cbBak", "Copie de sauvegarde (.bak)"), &Config.Bak});
  flags_.push_back({flag(page, "cbTextMode", "Enregistrer aussi sous forme texte"), &Config.TextMode});
  flags_.push_back({flag(page, "cbTranspar", "Fenêtre de suivi translucide"), &Config.Transpar});
  flags_.push_back({flag(page, "cbDebugButtons", "Fenêtre de suivi avec boutons"), &Config.DebugButtons});
  choices_.push_back({choice(page, "rgMaintientAspect", "Dialogue des séquences", {"Page générale", "Aspect précédent"}),
                      &Config.MaintientAspect});
  choices_.push_back({choice(page, "rgZoom", "Zoom du suivi", {"Normal", "Réduit"}), &Config.DebugZoom});
}

void TOptionsForm::buildProgram(QWidget* page) {
  flags_.push_back({flag(page, "cbDelimExt", "Délimiteurs de bloc extérieurs"), &Config.DelimExt});
  flags_.push_back({flag(page, "cbSepFonct", "Séparer les fonctions (C)"), &Config.SepFonct});
  flags_.push_back({flag(page, "cbAlgoCom", "Commentaires des modules"), &Config.ComModules});
  flags_.push_back({flag(page, "cbMarge", "Numéros de ligne"), &Config.Marge});
  flags_.push_back({flag(page, "cbGoto", "Autoriser \"goto\""), &Config.Goto});
  flags_.push_back({flag(page, "cbOptimBloc", "Optimiser les blocs"), &Config.OptimBloc});
  flags_.push_back({flag(page, "cbUseCourant", "Nom de fichier \"Courant\""), &Config.UseCourant});
  rgApresRoutag_ = choice(page, "rgApresRoutag", "Après routage",
                          {"Rien", "Texte dans le presse-papier", "Fichier dans le dossier du projet",
                           "Fichier dans le dossier cible"});
  choices_.push_back({rgApresRoutag_, &Config.ApresRoutag});
  // The target folder serves the last choice only, so its field and button follow each click.
  connect(rgApresRoutag_, &QButtonGroup::idClicked, this, [this](int) { cbDossierCibleClick(); });
  edDossierCible_ = lineEdit(page, "edDossierCible");
  bDossierCible_ = button(page, "bDossierCible", "...");
  row(page, "Dossier cible", edDossierCible_, bDossierCible_);
  connect(bDossierCible_, &QPushButton::clicked, this, [this]() {
    // With no target folder set yet, the dialog starts at the data root.
    const std::string start = Config.DossierCible.empty() ? storedDataRoot() : Config.DossierCible.str();
    const std::string folder = askFolder("Dossier cible", start);
    if (!folder.empty()) edDossierCible_->setText(toQ(folder + "\\"));
  });
  choices_.push_back({choice(page, "rgEntreEDI", "En entrant dans l'EDI",
                             {"Rien", "Compiler", "Compiler et déboguer", "Compiler et exécuter"}),
                      &Config.EntreEDI});
  // The colours of each language's syntax colouring.
  auto* colours = new QGroupBox(toQ("Couleurs de la syntaxe"), page);
  colours->setObjectName(QStringLiteral("rgCoulLang"));
  auto* cl = new QHBoxLayout(colours);
  // Left out of choices_ on purpose of use: this group stores no setting, it only says which
  // language bChangerClick opens.
  rgCoulLang_ = new QButtonGroup(colours);
  int id = 0;
  // The position of a name is the index handed to TSyntaxStyleForm, so the order here must agree
  // with that form.
  for (const char* language : {"Basic", "C", "Pascal", "Français", "Algorithme", "Ini"}) {
    auto* r = new QRadioButton(toQ(language), colours);
    r->setObjectName(QStringLiteral("rgCoulLang%1").arg(id));
    rgCoulLang_->addButton(r, id++);
    cl->addWidget(r);
  }
  bChangeCoul_ = button(colours, "bChangeCoul", "&Changer");
  // No language is selected at first; the first click on one enables the button.
  bChangeCoul_->setEnabled(false);
  cl->addWidget(bChangeCoul_);
  column(page)->addWidget(colours);
  connect(rgCoulLang_, &QButtonGroup::idClicked, this, [this](int) { bChangeCoul_->setEnabled(true); });
  connect(bChangeCoul_, &QPushButton::clicked, this, [this]() { bChangerClick(); });
  column(page)->addWidget(new QLabel(toQ("Texte inséré après l'en-tête des programmes"), page));
  insMemo_ = new QsciScintilla(page);
  insMemo_->setObjectName(QStringLiteral("InsMemo"));
  insMemo_->setUtf8(true);
  // Lines typed here end with CR LF, and that is how they reach the saved file.
  insMemo_->setEolMode(QsciScintilla::EolWindows);
  insMemo_->setMinimumHeight(70);
  column(page)->addWidget(insMemo_);
}

void TOptionsForm::buildFolders(QWidget* page) {
  repRacineLab_ = new QLabel(page);
  repRacineLab_->setObjectName(QStringLiteral("RepRacineLab"));
  column(page)->addWidget(repRacineLab_);
  repList_ = new QListWidget(page);
  repList_->setObjectName(QStringLiteral("RepListBox"));
  repList_->setItemDelegate(new ShownPathDelegate(repList_));
  column(page)->addWidget(repList_);
  // The signal also comes with row -1 when IniRep clears the selection; RepListBoxClick ignores
  // that row.
  connect(repList_, &QListWidget::currentRowChanged, this, [this](int) { RepListBoxClick(); });
  auto* h = new QHBoxLayout;
  bFindRep_ = button(page, "bFindRep", "Définir dossier");
  QPushButton* defaults = button(page, "bChemDef", "Dossiers par défaut");
  QPushButton* exportList = button(page, "bExportReps", "Exporter");
  QPushButton* importList = button(page, "bImportReps", "Importer");
  for (QPushButton* b : {bFindRep_, defaults, exportList, importList}) h->addWidget(b);
  column(page)->addLayout(h);
  edRegroup_ = lineEdit(page, "edRegroup");
  QPushButton* regroup = button(page, "bRegroup", "...");
  row(page, "Dossier utilisateur", edRegroup_, regroup);
  auto* h2 = new QHBoxLayout;
  cbRecopie_ = new QCheckBox(toQ("Recopier les ressources"), page);
  cbRecopie_->setObjectName(QStringLiteral("cbRecopie"));
  QPushButton* external = button(page, "bChemExt", "Regrouper les ressources");
  h2->addWidget(cbRecopie_);
  h2->addWidget(external);
  column(page)->addLayout(h2);

  connect(bFindRep_, &QPushButton::clicked, this, [this]() { bRechercheClick(); });
  connect(defaults, &QPushButton::clicked, this, [this]() { bChemDefClick(); });
  connect(external, &QPushButton::clicked, this, [this]() { bChemExtClick(); });
  connect(regroup, &QPushButton::clicked, this, [this]() {
    std::string folder = askFolder("Dossier utilisateur", toStoredPath(homeFolder()));
    if (folder.empty()) return;
    // The chosen folder gets the maker's and the product's levels unless it has them.
    folder += "\\";
    // The outer level is added first, then the one below it. Only the field changes here: the
    // folders follow when bChemExtClick is run.
    AddFolderItem("Dunor", folder);
    AddFolderItem("PlexoDesk", folder);
    edRegroup_->setText(toQ(folder));
  });
  // The two handlers below run long after this method has returned, so each captures its own copy
  // of the filter.
  const QString listFilter = QStringLiteral("Liste de dossiers (*.txt)");
  connect(exportList, &QPushButton::clicked, this, [this, listFilter]() {
    const std::string file = askFile("Fichier liste de dossiers", storedDataRoot(), listFilter, true,
                                     storedDataRoot() + "ListeDossiers.txt");
    if (file.empty()) return;
    std::vector<std::string> lines;
    // The item texts are written, not the painted ones, in row order. The import relies on that
    // order, as the lines carry no names.
    for (int i = 0; i < repList_->count(); ++i) lines.push_back(fromQ(repList_->item(i)->text()));
    if (!writeFileAtomic(resolvePath(file), LinesToText(lines)))
      ShowMsg("Le fichier \"" + file + "\" ne peut pas être écrit.", 3);
  });
  connect(importList, &QPushButton::clicked, this, [this, listFilter]() {
    const std::string file = askFile("Fichier liste de dossiers", storedDataRoot(), listFilter, false);
    std::string bytes;
    if (file.empty() || !readFileBytes(resolvePath(file), bytes)) return;
    // Lines are matched to rows by position: surplus lines are ignored and rows without a line
    // keep their text. Config gets the imported folders when the list is next validated or the
    // dialog closed with its button.
    const std::vector<std::string> lines = TextToLines(bytes);
    for (int i = 0; i < repList_->count() && i < static_cast<int>(lines.size()); ++i)
      repList_->item(i)->setText(toQ(lines[static_cast<size_t>(i)]));
  });
}

void TOptionsForm::buildButtons(QWidget* page) {
  edCmdLine_ = lineEdit(page, "edCmdLine");
  QPushButton* bLancer = button(page, "bLancer", "...");
  row(page, "Ligne de commande", edCmdLine_, bLancer);
  edReactiver_ = lineEdit(page, "EdReactiver");
  bTitreFen_ = button(page, "bTitreFen", "Trouver");
  bTitreFen_->setToolTip(toQ("Lancer la commande et lire le titre de sa fenêtre"));
  row(page, "Titre de la fenêtre", edReactiver_, bTitreFen_);
  connect(edCmdLine_, &QLineEdit::textChanged, this, [this]() { edCmdLineChange(); });
  // QLineEdit has no signal for a mouse click, so eventFilter watches the field and calls
  // EdReactiverClick.
  edReactiver_->installEventFilter(this);
  connect(bTitreFen_, &QPushButton::clicked, this, [this]() { bTitreFenClick(); });
  edKeys_ = lineEdit(page, "EdKeys");
  row(page, "Touches", edKeys_);
  edImage_ = lineEdit(page, "edImage");
  bVisu_ = button(page, "bVisu", "");
  bVisu_->setFixedSize(26, 26);
  row(page, "Image", edImage_, bVisu_);
  edBulle_ = lineEdit(page, "edBulle");
  row(page, "Bulle (# : à la ligne)", edBulle_);
  auto* h = new QHBoxLayout;
  bAddBouton_ = button(page, "bAddBouton", "Ajouter bouton");
  QPushButton* test = button(page, "bTester", "Tester");
  QPushButton* text = button(page, "bEditBouton", "Voir texte");
  auto* examples = new QComboBox(page);
  examples->setObjectName(QStringLiteral("cbExemples"));
  examples->addItem(toQ("Exemples"));
  examples->addItem(toQ("N : éditeur de texte"));
  examples->addItem(toQ("W : make et récupération des erreurs"));
  for (QWidget* w : std::initializer_list<QWidget*>{bAddBouton_, test, text, examples}) h->addWidget(w);
  column(page)->addLayout(h);
  auto* params = new QLabel(toQ("Paramètres : %file %ProjDir %ProjName %CntName %ClkFreq %ErrFile"), page);
  column(page)->addWidget(params);

  connect(bAddBouton_, &QPushButton::clicked, this, [this]() { bAddBoutonClick(); });
  // "Tester" runs the fields being edited.
  connect(test, &QPushButton::clicked, this, [this]() { TUserToolbar::Run(editedButton()); });
  connect(text, &QPushButton::clicked, this, [this]() {
    const std::string file = TUserToolbar::IniPath();
    if (!fs::exists(file)) {
      ShowMsg("Aucun bouton n'est défini", 2);
      return;
    }
    if (editText) editText(file, true, 62, false);
  });
  connect(examples, &QComboBox::activated, this, [this, examples](int index) {
    const std::string item = fromQ(examples->itemText(index));
    // The first letter of the item picks the example, so a new label must begin with the letter
    // bExempleClick expects. "Exemples" begins with neither letter and does nothing.
    if (!item.empty() && (item[0] == 'N' || item[0] == 'W')) bExempleClick(item[0]);
  });
  connect(bLancer, &QPushButton::clicked, this, [this]() {
    const std::string file = askFile("Programme", "/usr/bin/", QStringLiteral("Tous fichiers (*)"), false);
    if (!file.empty()) edCmdLine_->setText(toQ(file));
  });
  connect(bVisu_, &QPushButton::clicked, this, [this]() {
    const std::string file = askFile("Image", Config.Folders[3].str(),
                                     QStringLiteral("Images (*.bmp *.png *.xpm);;Tous fichiers (*)"), false);
    if (file.empty()) return;
    // The field shows forward slashes; editedButton turns them back into the stored form.
    edImage_->setText(toQ(shownPath(file)));
    bVisu_->setIcon(QIcon(QString::fromStdString(resolvePath(file))));
  });
}

// Returns the chosen file in Windows-1252, or an empty string when nothing was chosen. The caller
// must treat empty as a cancel and change nothing.
std::string TOptionsForm::askFile(const std::string& title, const std::string& folder, const QString& filter,
                                  bool save, const std::string& proposed) {
  // In scripted mode no dialog opens: the next prepared answer is used, and a missing one counts
  // as a cancel.
  if (ScriptedMessages()) {
    auto answer = TakeAnswer();
    return answer ? *answer : std::string();
  }
  // A proposed file sets both the start folder and the suggested name; otherwise the dialog just
  // opens in the folder.
  const QString start = QString::fromStdString(resolvePath(proposed.empty() ? folder : proposed));
  const QString file = save ? QFileDialog::getSaveFileName(this, toQ(title), start, filter)
                            : QFileDialog::getOpenFileName(this, toQ(title), start, filter);
  return file.isEmpty() ? std::string() : utf8ToCp1252(file.toStdString());
}

// Works like askFile, with the same meaning of an empty result. The callers append the closing
// backslash themselves.
std::string TOptionsForm::askFolder(const std::string& title, const std::string& start) {
  if (ScriptedMessages()) {
    auto answer = TakeAnswer();
    return answer ? *answer : std::string();
  }
  const QString folder =
      QFileDialog::getExistingDirectory(this, toQ(title), QString::fromStdString(resolvePath(start)));
  return folder.isEmpty() ? std::string() : utf8ToCp1252(folder.toStdString());
}

// This is a real path in the system's form, so it goes to the file functions without resolvePath.
std::string TOptionsForm::insTextPath() const { return dataRoot() + "Doc/InsText.Txt"; }

// Fills every page from Config and shows the window, so it also serves to refresh a dialog that is
// already open. Edits not yet stored are replaced. With modify, the button page changes the
// current button instead of adding one.
void TOptionsForm::Go(int page, bool modify) {
  modify_ = modify;
  // Only the toolchain page (1) and the button page (5) can be asked for; every other number opens
  // the first page.
  pages_->setCurrentIndex(page == 1 || page == 5 ? page : 0);
  bAddBouton_->setText(toQ(modify ? "Modifier" : "Ajouter bouton"));
  bTitreFen_->setEnabled(modify);

  // setChecked emits no clicked signal, so loading does not run the handlers that write to Config.
  for (auto& [box, field] : flags_) box->setChecked(*field != 0);
  for (auto& [group, field] : choices_)
    if (QAbstractButton* b = group->button(*field)) b->setChecked(true);
  for (int i = 0; i < 4; ++i) toolbarBoxes_[i]->setChecked(Config.Toolbars & (1 << i));
  setToolTipDuration(Config.Bulles ? -1 : 0);
  edHtml_->setText(toQ(Config.Html.str()));
  edServeur_->setText(toQ(UpdateServerAddress()));

  // The toolchain is reopened as the toolchain choice does it: in simulation mode the
  // simulation's own toolchain stays the current one.
  edIni_->clear();
  const std::string toolchain = Config.ToolchainIni.str();
  // With ForceSim set, the toolchain to open is "Tavrin.ini" in the toolchain folder, while the
  // field below still names the one chosen by the user.
  const std::string current = Config.ForceSim ? Config.Folders[1].str() + "Tavrin.ini" : toolchain;
  if (!current.empty() && fs::is_regular_file(resolvePath(current))) OpenFiliere(resolvePath(current));
  if (!toolchain.empty() && fs::is_regular_file(resolvePath(toolchain))) {
    // The name appears only for a file that exists, so an empty field shows that the recorded
    // toolchain is missing.
    edIni_->setText(toQ(FileBaseName(toolchain)));
    edIniChange();
  }

  edDossierCible_->setText(toQ(Config.DossierCible.str()));
  repList_->clear();
  // The rows follow the order of Config.Folders; the folder methods use the row number as index
  // and depend on this.
  for (const auto& folder : Config.Folders) repList_->addItem(toQ(folder.str()));
  IniRep();
  repRacineLab_->setText(shownPath(toQ(storedDataRoot())));

  cbxComp_->clear();
  // Unused slots hold an empty string and addCompiler drops them, so gaps and duplicates in the
  // record disappear from the list.
  for (const auto& c : Config.Compilers) addCompiler(c.str(), false);
  // Set after the list is filled, because the first item added to an empty combo box becomes its
  // current text.
  cbxComp_->setCurrentText(toQ(Config.Compiler.str()));
  // Called by hand, since checking a radio button from code emits no idClicked.
  cbDossierCibleClick();
  edRegroup_->setText(toQ(toStoredPath(userDataFolder()) + "Dunor\\PlexoDesk\\"));

  std::string ins;
  // If the file cannot be read, ins normally stays empty and the memo starts blank.
  readFileBytes(insTextPath(), ins);
  insMemo_->setText(toQ(ins));
  // Setting the text counts as a change. Clearing the flag makes reject write the file only after
  // an edit by the user.
  insMemo_->setModified(false);
  if (LangChar) prepareProgramEditor();
  show();
  raise();
}

void TOptionsForm::prepareProgramEditor() {
  // A text page's own text (an algorithm being typed, a French routing) keeps its colours.
  const char lexer = main_.editorLexer();
  if (lexer != 'g' && lexer != 'f') main_.SetPainter(main_.edAlgo());
}

// Adds a compiler to the end of the list unless it is already there. dropOldest makes room when
// eight are listed, the number bFermerClick stores; without it a ninth can be shown but is not
// stored.
void TOptionsForm::addCompiler(const std::string& path, bool dropOldest) {
  // Texts of three characters or fewer are no paths; this drops empty slots and the "?" of a
  // failed search.
  if (path.size() <= 3) return;
  for (int i = 0; i < cbxComp_->count(); ++i)
    if (fromQ(cbxComp_->itemText(i)) == path) return;
  // New entries go to the end, so entry 0 is the oldest.
  if (dropOldest && cbxComp_->count() >= 8) cbxComp_->removeItem(0);
  cbxComp_->addItem(toQ(path));
}

// Shows what the open toolchain says of itself. It reads FiliereIni, so the toolchain must be
// opened before this is called.
void TOptionsForm::edIniChange() {
  if (!FiliereIni) return;
  infoLab_->setText(toQ("Logiciel: " + TRouteForm::CleIni(FiliereIni.get(), "Info", "NomDuLogiciel") + "\rContrôleur: " +
                        TRouteForm::CleIni(FiliereIni.get(), "Info", "ControleurCible") + "\rLangage: " +
                        TRouteForm::CleIni(FiliereIni.get(), "Info", "LangageCible"))
                        .replace(QLatin1Char('\r'), QLatin1Char('\n')));
  // The field has only the base name, so the full path goes into the tooltip.
  edIni_->setToolTip(toQ(Config.ToolchainIni.str()));
}

// Returns true only when the new toolchain was opened. The steps depend on each other: the path
// goes into Config, the main form opens it, and only then can the compiler, the components and the
// details be read from it.
bool TOptionsForm::bChoisirClick() {
  const std::string file = askFile("Choisir un fichier de définition de filière", Config.Folders[1].str(),
                                   QStringLiteral("Filieres (*.ini *.INI)"), false);
  if (file.empty()) return false;
  // A path cut to the record's 128 characters would name another file: refused.
  if (file.size() > sizeof(Config.ToolchainIni.chars)) {
    ShowMsg("Le chemin de la filière est trop long (128 caractères au plus) :\r" + file, 2);
    return false;
  }
  if (Config.ForceSim) {
    // Choosing a toolchain ends simulation mode; otherwise Go would still open the simulation's
    // toolchain. The menu entry is unticked to match.
    Config.ForceSim = 0;
    if (QAction* sim = main_.findChild<QAction*>(QStringLiteral("Simulation1")); sim && sim->isCheckable())
      sim->setChecked(false);
    ShowMsg("La simulation est désactivée.", 0);
  }
  // GetFiliere receives no path, so the record has to hold the new one before the call.
  Config.ToolchainIni.assign(file);
  edIni_->clear();
  if (main_.GetFiliere() > 0) {
    prepareProgramEditor();
    // The toolchain's compiler as found on this machine ("?": none is).
    const std::string compiler = main_.ChercheComp();
    if (compiler != "?") {
      cbxComp_->setCurrentText(toQ(compiler));
      // Passing true lets a newly found compiler push out the oldest when the list is full, so it
      // is among the eight stored ones.
      addCompiler(compiler, true);
    } else {
      // A toolchain that names no compiler (the simulator's) keeps none of the previous one.
      cbxComp_->setCurrentText(QString());
    }
    // Component paths are put right before OptionsChanged tells the main form, so that it works
    // with the corrected toolchain.
    Adaptecomposants();
    edIni_->setText(toQ(FileBaseName(Config.ToolchainIni.str())));
    edIniChange();
    main_.OptionsChanged();
    return true;
  }
  return false;
}

// Repairs the component entries of the open toolchain: an entry whose file is missing is pointed
// at the components folder if a file of that name is there. Found files keep their entry, and so
// do those found nowhere.
void TOptionsForm::Adaptecomposants() {
  if (!FiliereIni) return;
  const std::vector<std::string> keys = FiliereIni->readSection("Composants");
  // A toolchain without components ends here, and the component list is not refilled either.
  if (keys.empty()) return;
  const std::string root = storedDataRoot();
  const std::string components = Config.Folders[2].str();
  for (const std::string& key : keys) {
    // Stored values can be relative to the data root. They are expanded for the test on disk and
    // shortened again by ToComponentPath when written.
    const std::string value = FromComponentPath(TRouteForm::CleIni(FiliereIni.get(), "Composants", key), root);
    if (value.empty() || fs::exists(resolvePath(value))) continue;
    // A component whose file is missing is looked for again in the components folder of
    // the data root: what follows that folder is kept.
    const std::string stored = FiliereIni->readString("Composants", key, "");
    const std::string name = storedFileName(stored);
    const std::string candidate = components + name;
    if (!name.empty() && fs::exists(resolvePath(candidate)))
      FiliereIni->writeString("Composants", key, ToComponentPath(candidate, root));
  }
  // Called even when no entry changed, because the toolchain itself may be a different one.
  if (refillComponents) refillComponents();
}

// Puts the folder button back to its neutral text and clears the selection. RepListBoxClick does
// not touch the text for row -1, so it is set here.
void TOptionsForm::IniRep() {
  bFindRep_->setText(toQ("Définir dossier"));
  repList_->setCurrentRow(-1);
}

void TOptionsForm::RepListBoxClick() {
  const int line = repList_->currentRow();
  if (line >= 0 && line < 5) bFindRep_->setText(toQ(std::string("Dossier des ") + kFolderNames[line]));
}

void TOptionsForm::bRechercheClick() {
  const int line = repList_->currentRow();
  // The button can be pressed with no row selected, in particular after each change, since
  // ValideListeChem clears the selection.
  if (line < 0 || line >= 5) {
    ShowMsg("Sélectionner d'abord le dossier dans la liste", 2);
    return;
  }
  std::string start = fromQ(repList_->item(line)->text());
  // Only the sources folder falls back to the data root; the other rows pass their text on, even
  // if empty.
  if (line == 0 && start.empty()) start = storedDataRoot();
  const std::string folder = askFolder(std::string("Dossier des ") + kFolderTitles[line], start);
  if (folder.empty()) return;
  // Folder paths end with a backslash, because file names are appended to them directly, as in
  // Config.Folders[1] + "Tavrin.ini".
  repList_->item(line)->setText(toQ(folder + "\\"));
  ValideListeChem();
}

// Copies the list into Config at once, so that dialogs opened before closing, such as the
// toolchain choice, already start in the new folders.
void TOptionsForm::ValideListeChem() {
  for (int i = 0; i < 5 && i < repList_->count(); ++i) Config.Folders[i].assign(fromQ(repList_->item(i)->text()));
  IniRep();
}

void TOptionsForm::bChemDefClick() {
  const std::string root = storedDataRoot();
  // Starts at row 1, so the sources folder stays as the user set it. Row 1 gets entry 0,
  // "Filieres\", below the data root.
  for (int i = 1; i < 5 && i < repList_->count(); ++i) repList_->item(i)->setText(toQ(root + kResourceFolders[i - 1]));
  IniRep();
  ValideListeChem();
}

// Moves the four resource folders below the user folder and, if asked, copies their content there.
// The sources folder is not touched.
void TOptionsForm::bChemExtClick() {
  const std::string target = fromQ(edRegroup_->text());
  if (TrimAll(target).empty()) return;
  // The parts are simply joined, so the field must end with a backslash, as the text set by Go
  // does: "Perso" without one would give "PersoFilieres\".
  for (int i = 1; i < 5 && i < repList_->count(); ++i) repList_->item(i)->setText(toQ(target + kResourceFolders[i - 1]));
  if (cbRecopie_->isChecked()) {
    // The resource folders are copied in this process (no script): what the target
    // already holds is kept.
    std::error_code ec;
    bool ok = true;
    for (const char* folder : kResourceFolders) {
      const std::string from = resolvePath(storedDataRoot() + folder);
      const std::string to = resolvePath(target + folder);
      fs::create_directories(to, ec);
      // The copy resets ec, so its own outcome is what ok collects. A folder that fails does not
      // stop the following ones.
      fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
      ok = ok && !ec;
    }
    if (!ok) ShowMsg("Les ressources n'ont pas toutes pu être recopiées dans\r" + target, 2);
  }
  // The new folders are taken over even when a copy failed; the message only informs the user.
  ValideListeChem();
}

void TOptionsForm::cbDossierCibleClick() {
  // Id 3 is the fourth item of "rgApresRoutag", the file in the target folder, so this number
  // depends on the order of the items in buildProgram.
  const bool on = rgApresRoutag_->checkedId() == 3;
  edDossierCible_->setEnabled(on);
  bDossierCible_->setEnabled(on);
}

// Gathers the fields into a button without saving anything, which lets "Tester" run a button that
// does not exist yet.
Tbtn TOptionsForm::editedButton() const {
  Tbtn b;
  b.Image = storedFromShown(fromQ(edImage_->text()));
  b.CmdLine = fromQ(edCmdLine_->text());
  b.Title = fromQ(edReactiver_->text());
  b.Keys = fromQ(edKeys_->text());
  b.Hint = fromQ(edBulle_->text());
  // A one-line field cannot hold a line break, so the user types "#": "Lancer#make" becomes a hint
  // of two lines.
  std::replace(b.Hint.begin(), b.Hint.end(), '#', '\r');
  return b;
}

void TOptionsForm::bAddBoutonClick() {
  const Tbtn b = editedButton();
  // A button without a command would do nothing, so a blank command line is ignored without a
  // message.
  if (TrimAll(b.CmdLine).empty()) return;
  // modify_ comes from the last call of Go and decides between a new button and a change to the
  // current one.
  if (!modify_) {
    buttons_.NewButton(b);
    buttons_.SaveIni();
  } else {
    buttons_.ModifyCurrent(b);
    ShowNotice(2000, "Bouton modifié", "Patienter");
  }
}

// Fills the fields with a ready example; nothing is saved until the user adds the button. A letter
// other than 'N' gives the make example.
void TOptionsForm::bExempleClick(char letter) {
  const std::string folder = Config.Folders[3].str();
  if (letter == 'N') {
    edCmdLine_->setText(toQ("xdg-open \"" + folder + "Example.txt\""));
    edKeys_->clear();
    edBulle_->setText(toQ("Ouvrir Example.txt#dans l'éditeur de texte"));
    edReactiver_->setText(toQ("Example.txt"));
    edImage_->setText(toQ(shownPath(folder + "Example.bmp")));
  } else {
    // "cd", "&&" and ">" are features of the shell, so the whole sequence is one quoted argument
    // of "sh -c". Both output streams go to the file named by %ErrFile.
    edCmdLine_->setText(toQ("sh -c \"cd %ProjDir&&make clean&&make all>%ErrFile 2>&1\""));
    edKeys_->clear();
    edBulle_->setText(toQ("Lancer make et récupérer#les éventuelles erreurs"));
    edReactiver_->setText(toQ("make"));
    edImage_->setText(toQ(shownPath(folder + "On.bmp")));
  }
}

void TOptionsForm::bChangerClick() {
  const int index = rgCoulLang_->checkedId();
  if (index < 0) return;
  TSyntaxStyleForm form(index, this);
  // The hook runs before the form is shown, so its owner can still set it up or drive it.
  if (styleDialogHook) styleDialogHook(form);
  form.Go();
}

// Runs at each change of the command line and enables the title button only when the first word
// names a program that can be started.
void TOptionsForm::edCmdLineChange() {
  // The title can be read from a program the first word names.
  const std::vector<std::string> words = SplitCommandLine(fromQ(edCmdLine_->text()));
  bool program = false;
  if (!words.empty()) {
    // The fields are read as Windows-1252, while the file system calls need UTF-8 names.
    const std::string first = cp1252ToUtf8(words[0]);
    if (first.find('/') != std::string::npos) {
      // The execute right alone is not enough, as folders usually have it too; the file must also
      // be a regular one.
      program = access(first.c_str(), X_OK) == 0 && fs::is_regular_file(first);
    } else if (const char* path = std::getenv("PATH")) {
      std::stringstream folders(path);
      std::string folder;
      // A bare name is searched along PATH until the first hit: "make all" with
      // "/usr/local/bin:/usr/bin" tries "/usr/local/bin/make", then "/usr/bin/make". Empty entries
      // are skipped.
      while (!program && std::getline(folders, folder, ':'))
        program = !folder.empty() && access((folder + "/" + first).c_str(), X_OK) == 0;
    }
  }
  bTitreFen_->setEnabled(program);
}

bool TOptionsForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edReactiver_ && event->type() == QEvent::MouseButtonRelease) EdReactiverClick();
  // The event is passed on, so the click still places the cursor as usual.
  return QDialog::eventFilter(watched, event);
}

void TOptionsForm::EdReactiverClick() {
  // A title that is already there is never replaced by a click.
  if (!edReactiver_->text().isEmpty()) return;
  // Environments whose window title the toolchain file knows.
  const std::string line = cp1252Lower(fromQ(edCmdLine_->text()));
  // The names are looked for anywhere in the lower-cased command line, so they must be written in
  // lower case here. The name only allows the lookup: the title itself comes from the "EDI"
  // section of the open toolchain.
  for (const char* name : {"avrstudio", "iccavr", "cvavr", "lorkat", "pcw", "mplab", "sourceboost", "vomrel", "icc08",
                           "icc11"}) {
    if (line.find(name) == std::string::npos) continue;
    if (FiliereIni) edReactiver_->setText(toQ(FiliereIni->readString("EDI", "Titre", "")));
    break;
  }
  if (!edReactiver_->text().isEmpty()) edReactiver_->selectAll();
}

void TOptionsForm::bTitreFenClick() {
  const std::string line = fromQ(edCmdLine_->text());
  const auto command = ExParam(line, CurrentButtonContext());
  // Taken before the launch: a window that opened quickly would otherwise count as an old one and
  // not be found.
  const std::vector<TWindowId> before = TopLevelWindows();
  if (!command || !LaunchArguments(command->argv, ProgramFolder(command->argv[0]), {}, 0,
                                   lpProgramFolder | lpNoWait | lpSilent)) {
    ShowMsg("Impossible de lancer\r" + line, 3);
    return;
  }
  // The program's window: the first one that was not there before (a window manager may
  // keep a new window behind), else the window in front; five seconds at most.
  TWindowId window = 0;
  for (int i = 0; i < 50 && !window; ++i) {
    // Waits a tenth of a second per round, and the loop ends as soon as a new window is seen.
    TickWait(100, false);
    for (TWindowId w : TopLevelWindows())
      if (std::find(before.begin(), before.end(), w) == before.end()) window = w;
  }
  if (!window) window = ForegroundWindow();
  // Read before the window is minimised, as some programs change their title then.
  const std::string title = WindowTitle(window);
  MinimiseWindow(window);
  if (!title.empty() && ShowMsg("Le titre trouvé est actuellement:\r" + title + "\r\r" +
                                    "Il faudra vérifier qu'il ne change pas.\r\r" + "Utiliser ce titre ?",
                                1))
    edReactiver_->setText(toQ(title));
}

// Stores all the pages in Config, then closes the window.
void TOptionsForm::bFermerClick() {
  for (auto& [box, field] : flags_) *field = box->isChecked() ? 1 : 0;
  for (auto& [group, field] : choices_)
    if (group->checkedId() >= 0) *field = static_cast<uint8_t>(group->checkedId());
  // Only the low four bits belong to these boxes: 0xF5 with the first two ticked goes through 0xF0
  // to 0xF3, and the high bits survive.
  Config.Toolbars = static_cast<uint8_t>(Config.Toolbars & ~0x0F);
  for (int i = 0; i < 4; ++i)
    if (toolbarBoxes_[i]->isChecked()) Config.Toolbars = static_cast<uint8_t>(Config.Toolbars | (1 << i));
  Config.Html.assign(fromQ(edHtml_->text()));
  Config.Compiler.assign(fromQ(cbxComp_->currentText()));
  // All eight slots are written; those beyond the list are emptied, so that removed compilers do
  // not come back.
  for (int i = 0; i < 8; ++i) Config.Compilers[i].assign(i < cbxComp_->count() ? fromQ(cbxComp_->itemText(i)) : "");
  Config.DossierCible.assign(fromQ(edDossierCible_->text()));
  for (int i = 0; i < 5 && i < repList_->count(); ++i) Config.Folders[i].assign(fromQ(repList_->item(i)->text()));
  const std::string server = TrimAll(fromQ(edServeur_->text()));
  // The address is kept outside Config by its own function, which is called only when the text
  // really changed.
  if (server != UpdateServerAddress() && !SetUpdateServerAddress(server))
    ShowMsg("L'adresse du serveur de mise à jour ne peut pas être enregistrée.", 2);
  // Closing a visible dialog runs reject, which updates the grid and the inserted text before the
  // last call below.
  close();
  // The record is written at once, so that the options hold in the next run.
  main_.OptionsChanged();
}

void TOptionsForm::bDefautClick() {
  if (!ShowMsg("Voulez-vous vraiment\rtout reconfigurer ?", 1)) return;
  ConfigParDefaut();
  std::error_code ec;
  // A missing style file is no error here. It has to be gone before reloadStyles, which would
  // otherwise read the old styles again.
  fs::remove(configFolder() + "Styles.s", ec);
  syntaxManager().reloadStyles();
  main_.OptionsChanged();
  // The controls still show the previous settings; without this reload, closing would write them
  // back over the defaults.
  Go(0, false);
}

// Runs for Escape and the window's close button as well as for bFermerClick. On the first two ways
// only the link and grid options below are stored; the other boxes read only by bFermerClick are
// dropped.
void TOptionsForm::reject() {
  // The boxes are found by the names given in buildFlowchart, and the result is used without a
  // test, so a renamed box must be renamed here too.
  Config.NoSuperp = findChild<QCheckBox*>(QStringLiteral("cbNoSuperp"))->isChecked();
  Config.Grille = findChild<QCheckBox*>(QStringLiteral("cbGrille"))->isChecked();
  if (TTab* tab = main_.activeTab()) {
    TOBox& box = tab->box();
    // The grid is drawn in the background colour XOR Grid; Grid equal to the background
    // means no grid. A grid switched on again gets a light one; a grid in use keeps its colour.
    const uint32_t none = BackColor & 0xFFFFFF;
    // On a white background the light grid is 0xFFFFFF XOR 0x101010, that is 0xEFEFEF, a pale
    // grey.
    if (!Config.Grille)
      box.Grid = none;
    else if (box.Grid == none)
      box.Grid = 0x101010;
    // The view is repainted so that the change of grid is seen at once.
    if (tab->view) tab->view->update();
  }
  // The inserted text is saved here and not in bFermerClick, so an edit is kept whichever way the
  // dialog is closed.
  if (insMemo_->isModified()) {
    if (!writeFileAtomic(insTextPath(), fromQ(insMemo_->text())))
      ShowMsg("Le fichier \"" + utf8ToCp1252(insTextPath()) + "\" ne peut pas être écrit.", 2);
    insMemo_->setModified(false);
  }
  QDialog::reject();
}
