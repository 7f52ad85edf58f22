/*
 * Provides a text editor for module definition files, with a tree of the modules and a list of
 * sub-programs beside the text. ChargeFichier or Nouveau1Click fills the editor, and Syntax1Click
 * parses the text into tree_ and refills both side views from it. Clicks in those views and errors
 * found by the checks go back to the text through markLine. Each edit recomputes the folds in
 * refold. dedFile_ holds the current path, and fileChanged is called after it changes; the
 * editor's modified flag decides whether offerSave asks.
 */
#include "codegen/forms/dedit_form.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPrintDialog>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <filesystem>

#include "codegen/forms/dedies_form.h"
#include "codegen/forms/editor_helpers.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/path_resolver.h"

namespace {

// Begins with ";---", the mark at which refold ends a group, so the lines from here to the next
// title are not folded under the group before.
const char* const kNewGroup = ";------------- Nouveau groupe ------------------";
const char* const kEndOfText = ";-------------- Fin du texte -------------------";
constexpr int32_t kMaroon = 0x000080;
constexpr int32_t kGreen = 0x00C000;
constexpr int32_t kListMark = 0x806040;

// A title starts in the first column: "Moteur" is one, " Moteur" and "; Moteur" are not, and
// neither is an empty line.
bool isGroupTitle(const std::string& line) { return !line.empty() && line[0] != ' ' && line[0] != '\t' && line[0] != ';'; }

}  // namespace

TDeditForm::TDeditForm(const std::string& dataRoot, std::string& dedFile, QWidget* parent)
    : QMainWindow(parent), dataRoot_(dataRoot), dedFile_(dedFile) {
  setObjectName(QStringLiteral("DeditForm"));
  setWindowTitle(toQ("DED Editor"));
  Editor = new QsciScintilla(this);
  Editor->setObjectName(QStringLiteral("Editor"));
  Editor->setEolMode(QsciScintilla::EolWindows);
  Editor->setUtf8(true);
  Editor->setMarginWidth(0, QStringLiteral("00000"));
  Editor->setMarginLineNumbers(0, true);
  Editor->setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
  Tv = new QTreeWidget(this);
  Tv->setObjectName(QStringLiteral("Tv"));
  Tv->setHeaderHidden(true);
  spMemo = new QListWidget(this);
  spMemo->setObjectName(QStringLiteral("spMemo"));
  auto* side = new QSplitter(Qt::Vertical);
  side->addWidget(Tv);
  side->addWidget(spMemo);
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(Editor);
  split->addWidget(side);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  setCentralWidget(split);
  resize(900, 640);

  // Makes one menu entry, with a shortcut only if a key is given. The action is returned so that
  // undo and copy can be enabled and disabled later.
  auto add = [this](QMenu* menu, const char* name, const char* text, auto slot, const QKeySequence& key = {}) {
    QAction* a = menu->addAction(toQ(text));
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* file = menuBar()->addMenu(toQ("&Fichier"));
  add(file, "Nouveau1", "&Nouveau", [this]() { Nouveau1Click(); }, QKeySequence::New);
  add(file, "Ouvrir1", "&Ouvrir", [this]() { Ouvrir1Click(); }, QKeySequence::Open);
  add(file, "Enregistrer1", "&Enregistrer", [this]() { Enregistrer1Click(); }, QKeySequence::Save);
  add(file, "Enregistrersous1", "Enregistrer &sous", [this]() { Enregistrersous1Click(); });
  add(file, "Imprimer1", "&Imprimer", [this]() { Imprimer1Click(); }, QKeySequence::Print);
  file->addSeparator();
  add(file, "Fermer1", "&Fermer", [this]() { close(); });
  QMenu* edit = menuBar()->addMenu(toQ("&Edition"));
  QAction* undo = add(edit, "Defaire1", "&Défaire", [this]() { Editor->undo(); }, QKeySequence::Undo);
  QAction* copy = add(edit, "Copier1", "&Copier", [this]() { Editor->copy(); }, QKeySequence::Copy);
  add(edit, "Chercher1", "&Chercher", [this]() { Chercher1Click(); }, QKeySequence::Find);
  add(edit, "Remplacer1", "&Remplacer", [this]() { Remplacer1Click(); }, QKeySequence::Replace);
  QMenu* view = menuBar()->addMenu(toQ("&Affichage"));
  add(view, "Toutreplier1", "Tout &replier", [this]() { foldAll(true); });
  add(view, "Toutdeplier1", "Tout &déplier", [this]() { foldAll(false); });
  add(view, "Texteplus1", "Texte &plus grand", [this]() { TextSize(2); }, QKeySequence::ZoomIn);
  add(view, "Textemoins1", "Texte plus &petit", [this]() { TextSize(-2); }, QKeySequence::ZoomOut);
  add(view, "Arbredeplie1", "Déplier l'&arbre", [this]() { Tv->expandAll(); });
  add(view, "Arbreplie1", "Replier l'a&rbre", [this]() {
    Tv->collapseAll();
    if (Tv->topLevelItemCount() > 0) Tv->topLevelItem(0)->setExpanded(true);
  });
  QMenu* check = menuBar()->addMenu(toQ("&Vérifier"));
  add(check, "Syntax1", "&Syntaxe", [this]() { Syntax1Click(true); }, QKeySequence(Qt::Key_F9));
  add(check, "Sousprogrammes1", "Appels de &sous programmes", [this]() { Sousprogrammes1Click(); });
  QMenu* help = menuBar()->addMenu(toQ("&Aide"));
  add(help, "Aide1", "&Aide", []() { ShowHelpTopic(1, 0); });

  // Copy and undo follow the selection and the undo state.
  auto follow = [this, undo, copy]() {
    copy->setEnabled(Editor->hasSelectedText());
    undo->setEnabled(Editor->isUndoAvailable());
  };
  connect(Editor, &QsciScintilla::selectionChanged, this, follow);
  connect(Editor, &QsciScintilla::textChanged, this, follow);
  // Setting fold levels does not change the text, so refold does not set off this signal again.
  connect(Editor, &QsciScintilla::textChanged, this, [this]() { refold(); });
  connect(Tv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // headerLine counts from 0 and goes to markLine as it is. The item is resolved in tree_, so Tv
    // and tree_ have to describe the same parse, which Syntax1Click sees to.
    if (const TDedModule* m = DedModuleOf(item, tree_)) markLine(m->headerLine, m->header, kGreen);
  });
  connect(spMemo, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const std::string line = fromQ(item->text());
    // The list text begins with a line number counted from 1: "12 ..." marks index 11. Text
    // without a leading number gives 0 from atoi and is ignored.
    const int n = std::atoi(line.c_str());
    if (n > 0) markLine(n - 1, line, kListMark);
  });
  // A change of 0 just applies the starting size to the editor and both side views.
  TextSize(0);
}

std::string TDeditForm::text() const { return fromQ(Editor->text()); }

bool TDeditForm::modified() const { return Editor->isModified(); }

void TDeditForm::setText(const std::string& text, bool modified) {
  Editor->setText(toQ(text));
  // Replacing the text counts as an edit, so the flag is settled afterwards; set before, a file
  // just loaded would look modified and closing would ask to save it.
  Editor->setModified(modified);
  refold();
}

// Each group title opens a fold that runs to the next group title or separator; the
// reader tells group titles from help lines.
void TDeditForm::refold() {
  const int lines = Editor->lines();
  std::vector<std::string> text;
  text.reserve(static_cast<size_t>(lines));
  // QScintilla returns each line with its end of line, which the parser must not see as part of a
  // title.
  for (int i = 0; i < lines; ++i) text.push_back(StripTrailingCRLF(fromQ(Editor->text(i))));
  TDedTree groups;
  ConstruitTV(groups, text, true);
  std::vector<bool> title(text.size(), false);
  // Groups without a title or with a line outside the text open no fold.
  for (const TDedGroup& g : groups.groups)
    if (g.line >= 0 && static_cast<size_t>(g.line) < title.size() && !g.title.empty()) title[static_cast<size_t>(g.line)] = true;
  constexpr int base = QsciScintillaBase::SC_FOLDLEVELBASE;
  bool inGroup = false;
  // For the lines "Moteur", " avance", ";-----", "; note" the levels are header, base + 1, base,
  // base: the separator ends the group, and what follows stays at base until the next title. A ";"
  // line with fewer than three dashes after it stays inside its group.
  for (int i = 0; i < lines; ++i) {
    int level = base;
    if (title[static_cast<size_t>(i)]) {
      level = base | QsciScintillaBase::SC_FOLDLEVELHEADERFLAG;
      inGroup = true;
    } else if (inGroup && text[static_cast<size_t>(i)].rfind(";---", 0) != 0) {
      level = base + 1;
    } else {
      inGroup = false;
    }
    Editor->SendScintilla(QsciScintillaBase::SCI_SETFOLDLEVEL, static_cast<unsigned long>(i), static_cast<long>(level));
  }
}

void TDeditForm::foldAll(bool fold) {
  // The levels are set afresh first, since the loop finds the groups by their header flag alone.
  refold();
  for (int i = 0; i < Editor->lines(); ++i) {
    const long level = Editor->SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, static_cast<unsigned long>(i));
    if (!(level & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG)) continue;
    const bool expanded = Editor->SendScintilla(QsciScintillaBase::SCI_GETFOLDEXPANDED, static_cast<unsigned long>(i)) != 0;
    // SCI_TOGGLEFOLD only reverses the state, so it is sent just to headers not yet as wanted:
    // with fold true, an open group is toggled, while one already folded is left alone or it would
    // open.
    if (expanded == fold) Editor->SendScintilla(QsciScintillaBase::SCI_TOGGLEFOLD, static_cast<unsigned long>(i));
  }
}

void TDeditForm::Go() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    resize(std::min(width(), area.width() - 20), area.height() - 60);
    move(area.left() + 10, area.top() + 2);
  }
  if (!loaded_) {
    // Set before the loading, so the file is read at the first showing only; later calls bring the
    // window back with the text as it was left.
    loaded_ = true;
    if (!dedFile_.empty()) ChargeFichier(dedFile_);
    else Nouveau1Click();
  }
  show();
  raise();
  activateWindow();
}

void TDeditForm::ChargeFichier(const std::string& realPath) {
  std::error_code ec;
  // The error_code form keeps exists from throwing on a path that cannot be examined; a file that
  // is not found opens a new text instead.
  if (!std::filesystem::exists(realPath, ec)) {
    Nouveau1Click();
    return;
  }
  std::vector<std::string> lines;
  std::string error;
  // On a failed read the editor and dedFile_ stay as they were.
  if (!ReadDedFile(realPath, lines, error)) {
    ShowMsg(error, 3);
    return;
  }
  std::vector<std::string> shown;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A separator goes between a blank line and the title after it: " avance", "", "Pompe" becomes
    // " avance", "", separator, "Pompe". Once saved, the line before the title is no longer blank,
    // so loading the file again does not add a second one. The first line never gets one.
    if (isGroupTitle(lines[i]) && i > 0 && TrimAll(lines[i - 1]).empty()) shown.push_back(kNewGroup);
    shown.push_back(lines[i]);
  }
  bool modified = false;
  // The text is to finish with a ";" line. The emptiness tests come first because the last test
  // reads the first character.
  if (shown.empty() || shown.back().empty() || shown.back()[0] != ';') {
    shown.push_back("");
    shown.push_back(kEndOfText);
    modified = true;
  }
  // The path has to be set before Syntax1Click below, which names the root of the tree after it.
  dedFile_ = realPath;
  if (fileChanged) fileChanged();
  setText(LinesToText(shown), modified);
  foldAll(true);
  // Fills the tree and the list; without fromMenu, a message appears only for an error.
  Syntax1Click(false);
  setWindowTitle(toQ("Fichier DED traité : " + utf8ToCp1252(realPath)));
}

// True means the caller may go on: nothing was modified, the user declined, or the save succeeded.
// False means that a save was wanted but failed or was cancelled.
bool TDeditForm::offerSave(const std::string& question) {
  if (!modified()) return true;
  if (ShowMsg(question, 1)) return Enregistrer1Click();
  return true;
}

void TDeditForm::Nouveau1Click() {
  if (modified()) offerSave("\"" + utf8ToCp1252(dedFile_) + "\" modifié\r\rLe sauver ?");
  const std::string folder = resolvePath("ModulesDedies\\", PathContext{{}, {}, dataRoot_});
  // A placeholder name: Enregistrer1Click recognises it and asks for a real one, so nothing is
  // written under it.
  dedFile_ = folder + "SansNom.ded";
  if (fileChanged) fileChanged();
  std::string example;
  readFileBytes(resolvePath("ModulesDedies\\Exemple.Ded", PathContext{{}, {}, dataRoot_}), example);
  // Only the example's beginning, up to the first run of five dashes, serves as the new text; the
  // line break left before the cut goes too. "abc\r\n-----xyz" gives "abc".
  if (const size_t cut = example.find("-----"); cut != std::string::npos) {
    example.erase(cut);
    if (example.size() >= 2 && example.compare(example.size() - 2, 2, "\r\n") == 0) example.erase(example.size() - 2);
  }
  setText(example, false);
  setWindowTitle(toQ("Fichier DED traité : " + utf8ToCp1252(dedFile_)));
}

void TDeditForm::Ouvrir1Click() {
  if (!offerSave("Le texte a été modifié\r\rLe sauver ?")) return;
  const std::string folder = resolvePath("ModulesDedies\\", PathContext{{}, {}, dataRoot_});
  const std::string chosen =
      askOpen ? askOpen(folder)
              : QFileDialog::getOpenFileName(this, toQ("Ouvrir"), QString::fromStdString(folder),
                                             toQ("définition de modules dédiés (*.ded);;tous fichiers (*)"))
                    .toStdString();
  if (chosen.empty()) return;
  ChargeFichier(chosen);
}

bool TDeditForm::Enregistrer1Click() {
  const std::string base = std::filesystem::path(dedFile_).stem().string();
  // The name is compared in lower case, so "SANSNOM.ded" asks for a name as well.
  // Enregistrersous1Click sets dedFile_ and calls back here; choosing the placeholder again
  // reopens its dialog, and cancelling ends the exchange with false.
  if (dedFile_.empty() || cp1252Lower(base) == "sansnom") return Enregistrersous1Click();
  // After a failed write the modified flag stays set, so the next close or open still offers to
  // save.
  if (!writeFileAtomic(dedFile_, text())) {
    ShowMsg("Impossible d'enregistrer le fichier\r" + utf8ToCp1252(dedFile_), 3);
    return false;
  }
  Editor->setModified(false);
  setWindowTitle(toQ("Fichier DED traité : " + utf8ToCp1252(dedFile_)));
  ShowNotice(2000, "\"" + utf8ToCp1252(std::filesystem::path(dedFile_).filename().string()) + "\" sauvé", "Patienter");
  return true;
}

bool TDeditForm::Enregistrersous1Click() {
  const std::string chosen =
      askSave ? askSave(dedFile_)
              : QFileDialog::getSaveFileName(this, toQ("Enregistrer sous"), QString::fromStdString(dedFile_),
                                             toQ("Fichiers DED (*.ded)"))
                    .toStdString();
  if (chosen.empty()) return false;
  // The extension is added only when there is none: "moteur" becomes "moteur.ded", "moteur.txt" is
  // kept.
  dedFile_ = std::filesystem::path(chosen).extension().empty() ? chosen + ".ded" : chosen;
  if (fileChanged) fileChanged();
  return Enregistrer1Click();
}

void TDeditForm::markLine(int index, const std::string& hint, int32_t colour) {
  MarqueLigne(Editor, index, 0, hint, colour);
  // The marked line may lie inside a folded group, which is opened here so that the mark can be
  // seen.
  Editor->ensureLineVisible(index);
}

bool TDeditForm::Syntax1Click(bool fromMenu) {
  tree_.rootText = utf8ToCp1252(std::filesystem::path(dedFile_).stem().string());
  const TDedSyntax syntax = DedSyntaxCheck(tree_, text());
  // The side views are refilled before any error is reported, so a text with an error still shows
  // what the check put in tree_.
  if (syntax.checked) {
    FillDedTree(Tv, tree_);
    spMemo->clear();
    for (const std::string& s : tree_.subPrograms) {
      std::string shown = s;
      // Tabs become spaces for display only; the number at the start, which the click handler
      // reads, is untouched.
      std::replace(shown.begin(), shown.end(), '\t', ' ');
      spMemo->addItem(toQ(shown));
    }
  }
  if (syntax.errorLine >= 0) {
    markLine(syntax.errorLine, tree_.error, kMaroon);
    ShowMsg(syntax.message, 3);
    return false;
  }
  if (fromMenu) ShowMsg("Aucune erreur de syntaxe n'est détectée", 0);
  return true;
}

void TDeditForm::Sousprogrammes1Click() {
  // The call check works on tree_, so the current text must first parse without error.
  if (!Syntax1Click(false)) return;
  for (const TDedCall& call : DedMissingCalls(tree_)) {
    markLine(call.line - 1, call.name + " non trouvé", kMaroon);
    if (!ShowMsg("Le sous programme \"" + call.name + "\" appelé ligne " + std::to_string(call.line) +
                     " n'a pas été trouvé..\r\rEn consulter la liste pour corriger le texte.\r\rContinuer ?",
                 1))
      return;
  }
  // Reached also when the user has gone through each missing call, so the list is asked for again:
  // success is announced only when it is empty.
  if (!DedMissingCalls(tree_).empty()) return;
  ShowMsg("Appels de sous programmes vérifiés sans erreur" + DedCallAdvice(tree_), 0);
  if (tree_.adviceLine >= 0) markLine(tree_.adviceLine, "Conseil", 0);
}

void TDeditForm::TextSize(int delta) {
  // Kept from 8 to 16 points: at 15, a step of 2 gives 16, not 17.
  textSize_ = std::clamp(textSize_ + delta, 8, 16);
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(textSize_);
  Editor->setFont(font);
  Editor->SendScintilla(QsciScintillaBase::SCI_STYLESETSIZE, static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT),
                        static_cast<long>(textSize_));
  QFont small = Tv->font();
  small.setPointSize(textSize_);
  Tv->setFont(small);
  spMemo->setFont(small);
}

void TDeditForm::Imprimer1Click() {
  QsciPrinter printer;
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(toQ("Imprimer"));
  // Without a line range, printRange prints the whole text.
  if (dialog.exec() == QDialog::Accepted) printer.printRange(Editor);
}

void TDeditForm::Chercher1Click() {
  bool ok = false;
  const QString word = QInputDialog::getText(this, toQ("Chercher"), toQ("Texte à chercher"), QLineEdit::Normal,
                                             Editor->selectedText(), &ok);
  if (!ok || word.isEmpty()) return;
  // Plain text, ignoring case and not limited to whole words. The search starts at the caret and
  // wraps round, so the message means that the word is nowhere in the text.
  if (!Editor->findFirst(word, false, false, false, true)) ShowMsg("\"" + fromQ(word) + "\" introuvable", 0);
}

void TDeditForm::Remplacer1Click() {
  QDialog dialog(this);
  dialog.setWindowTitle(toQ("Remplacer"));
  auto* from = new QLineEdit(Editor->selectedText(), &dialog);
  auto* to = new QLineEdit(&dialog);
  auto* form = new QFormLayout(&dialog);
  form->addRow(toQ("Chercher"), from);
  form->addRow(toQ("Remplacer par"), to);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted || from->text().isEmpty()) return;
  int count = 0;
  // Groups the replacements so that a single undo takes them all back.
  Editor->beginUndoAction();
  // Starts at the top of the text and does not wrap. The search goes on after each replaced piece,
  // so replacing "a" by "aa" ends at the last original "a"; with wrapping it would find its own
  // results for ever. An empty replacement deletes the matches.
  bool found = Editor->findFirst(from->text(), false, false, false, false, true, 0, 0);
  while (found) {
    Editor->replace(to->text());
    ++count;
    found = Editor->findNext();
  }
  Editor->endUndoAction();
  ShowMsg(std::to_string(count) + " remplacement(s)", 0);
}

void TDeditForm::closeEvent(QCloseEvent* event) {
  offerSave("Le texte a été modifié\r\rLe sauver ?");
  QMainWindow::closeEvent(event);
}
