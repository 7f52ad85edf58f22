/*
 * Edits one text in a Scintilla editor, with a tree of its "[" lines on the left and a help pane
 * below. Go sets the path, the lexer and the visible panels, then loads the given text or the file
 * through loadText, which resets the modified flag and rebuilds the tree. Caret moves and tree
 * clicks end in showHelpFor. The modified flag drives the save action and the questions asked
 * before another file is opened or the window closes; path_, empty when the text has no file,
 * decides where a save goes.
 */
#include "shell/text_form.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include "codegen/forms/editor_helpers.h"
#include "common/common_services.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"
#include "shell/ini_help.h"
#include "shell/script_runner.h"

TTextForm::TTextForm(QWidget* parent) : QDialog(parent, Qt::Window) {
  setObjectName(QStringLiteral("TextForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);

  QMenu* file = bar->addMenu(toQ("&Fichier"));
  // The returned action matters only for opening and saving, which Go and the modified flag enable
  // or disable later.
  auto add = [this](QMenu* menu, const char* name, const char* text, auto slot, QKeySequence key = {}) {
    QAction* a = menu->addAction(toQ(text));
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  ouvrir_ = add(file, "Ouvrir1", "&Ouvrir", [this]() { Ouvrir1Click(); }, QKeySequence::Open);
  enregistrer_ = add(file, "Enregistrer1", "&Enregistrer", [this]() { Enregistrer1Click(); }, QKeySequence::Save);
  add(file, "Enregistrersous1", "Enregistrer &sous", [this]() { Enregistrersous1Click(); });
  add(file, "Imprimer1", "Imprimer", [this]() { Imprimer1Click(); });
  add(file, "Quitter1", "&Quitter", [this]() { close(); });

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  tvPanel_ = new QWidget(splitter);
  tvPanel_->setObjectName(QStringLiteral("tvPanel"));
  auto* treeLayout = new QVBoxLayout(tvPanel_);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  stv_ = new QTreeWidget(tvPanel_);
  stv_->setObjectName(QStringLiteral("Stv"));
  stv_->setHeaderHidden(true);
  auto* hide = new QPushButton(toQ("Masquer l'arbre"), tvPanel_);
  hide->setObjectName(QStringLiteral("MasquerPanel"));
  treeLayout->addWidget(stv_);
  treeLayout->addWidget(hide);
  connect(hide, &QPushButton::clicked, tvPanel_, &QWidget::hide);

  auto* right = new QSplitter(Qt::Vertical, splitter);
  memo_ = new QsciScintilla(right);
  memo_->setObjectName(QStringLiteral("IniMemo"));
  memo_->setUtf8(true);
  // Sets the line ends of newly typed lines; those of a loaded text are not converted.
  memo_->setEolMode(QsciScintilla::EolWindows);
  memo_->setMarginWidth(0, QStringLiteral("0000"));
  reHelp_ = new QTextBrowser(right);
  reHelp_->setObjectName(QStringLiteral("reHelp"));
  right->addWidget(memo_);
  right->addWidget(reHelp_);
  right->setStretchFactor(0, 1);
  splitter->addWidget(tvPanel_);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter);

  QMenu* edit = bar->addMenu(toQ("&Edition"));
  add(edit, "Defaire1", "&Défaire", [this]() { memo_->undo(); }, QKeySequence::Undo);
  add(edit, "Couper1", "Co&uper", [this]() { memo_->cut(); }, QKeySequence::Cut);
  add(edit, "Copier1", "&Copier", [this]() { memo_->copy(); }, QKeySequence::Copy);
  add(edit, "Coller1", "C&oller", [this]() { memo_->paste(); }, QKeySequence::Paste);
  add(edit, "Toutselectionner1", "&Sélectionner tout", [this]() { memo_->selectAll(true); }, QKeySequence::SelectAll);

  connect(memo_, &QsciScintilla::cursorPositionChanged, this, [this](int line, int) { IniMemoCaretPosChanged(line); });
  connect(memo_, &QsciScintilla::modificationChanged, this, [this](bool m) { enregistrer_->setEnabled(m); });
  // Moving the caret already brings the help in ini mode, but not when the caret was on that line
  // or another lexer is active, hence the direct call with the section's header.
  connect(stv_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    const int line = item->data(0, Qt::UserRole).toInt();
    memo_->setCursorPosition(line, 0);
    memo_->ensureLineVisible(line);
    showHelpFor(fromQ(item->text(0)));
  });
  resize(760, 640);
}

TTextForm::~TTextForm() = default;

// The window can be shown again with another text: the state of the previous one is reset here,
// except the letter when the new one is unknown.
bool TTextForm::Go(const std::string& realPath, const std::string& text, bool treeVisible, int helpHeight,
                   bool modal, char letter) {
  lastLine_ = -1;
  path_ = realPath;
  // The pane may grow to twice the given height, so 60 allows 120 pixels; 0 or less hides it.
  reHelp_->setMaximumHeight(helpHeight > 0 ? helpHeight * 2 : 16777215);
  reHelp_->setVisible(helpHeight > 0);
  tvPanel_->setVisible(treeVisible);
  // An unknown letter leaves both the lexer and letter_ alone, so ini help stays on if it was on.
  if (SyntaxManager::indexOfLetter(letter) >= 0) {
    letter_ = letter;
    ChoisitAnalyseur(memo_, letter);
  }
  if (!text.empty()) {
    setWindowTitle(toQ("Texte source"));
    ouvrir_->setEnabled(false);
    loadText(text);
  } else {
    if (!FileExistsMsg(utf8ToCp1252(realPath), true)) return false;
    std::string bytes;
    readFileBytes(realPath, bytes);
    setWindowTitle(QString::fromStdString(realPath));
    ouvrir_->setEnabled(true);
    loadText(bytes);
  }
  // Comes after loading, so that whatever signals the load sent, saving starts disabled until the
  // first edit.
  enregistrer_->setEnabled(false);
  if (modal) {
    exec();
  } else {
    show();
    raise();
  }
  return true;
}

// The flag is reset after setText, which counts as a change. lastLine_ goes back to -1 so that the
// first caret move in the new text shows help even on the same line number.
void TTextForm::loadText(const std::string& bytes) {
  memo_->setText(toQ(bytes));
  memo_->setModified(false);
  lastLine_ = -1;
  reHelp_->clear();
  fillTree();
}

// Runs on loading only. Each item keeps its 0-based line number in UserRole, which the click
// handler uses to place the caret.
void TTextForm::fillTree() {
  stv_->clear();
  const std::vector<std::string> lines = TextToLines(fromQ(memo_->text()));
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string trimmed = TrimAll(lines[i]);
    if (trimmed.empty() || trimmed[0] != '[') continue;
    // Cuts after the first "]": "[Info] ; x" is listed as "[Info]".
    auto* item = new QTreeWidgetItem(stv_, QStringList(toQ(trimmed.substr(0, trimmed.find(']') + 1))));
    item->setData(0, Qt::UserRole, static_cast<int>(i));
  }
}

// Reads the key help on first need. The flag is set before the read, so a failure leaves an empty
// help and is not tried again.
const std::string& TTextForm::keyHelp() {
  if (!helpLoaded_) {
    // Loaded once for the window's life; a missing file is said once.
    helpLoaded_ = true;
    const std::string file = resolvePath(toStoredPath(dataRoot()) + "Doc\\AideIni.txt");
    if (!readFileBytes(file, help_)) {
      help_.clear();
      ShowMsg("Le fichier d'aide des clés est introuvable :\r" + utf8ToCp1252(file), 2);
    }
  }
  return help_;
}

void TTextForm::showHelpFor(const std::string& line) {
  const std::string trimmed = TrimAll(line);
  // Only a key line needs the help file; blank lines, ";" comments and "[" headers pass an empty
  // text and so never trigger its loading.
  const bool isKey = !trimmed.empty() && trimmed[0] != ';' && trimmed[0] != '[';
  const std::string help = HelpForLine(line, path_, isKey ? keyHelp() : std::string());
  reHelp_->setPlainText(toQ(help));
}

void TTextForm::IniMemoCaretPosChanged(int line) {
  // The signal also comes when only the column changes; comparing lines avoids rebuilding the same
  // help.
  if (letter_ != 'i' || line == lastLine_) return;
  lastLine_ = line;
  showHelpFor(fromQ(memo_->text(line)));
}

std::string TTextForm::helpText() const { return fromQ(reHelp_->toPlainText()); }

// Returns a real path, or empty when the choice is cancelled. In scripted mode no dialog opens:
// the next answer, in Windows-1252, is converted to UTF-8.
std::string TTextForm::askPath(bool save) {
  if (ScriptedMessages()) {
    auto answer = TakeAnswer();
    return answer ? cp1252ToUtf8(*answer) : std::string();
  }
  const QString start = QString::fromStdString(path_);
  const QString file = save ? QFileDialog::getSaveFileName(this, toQ("Enregistrer sous"), start,
                                                           toQ("Fichiers INI, ALT (*.ini *.Ini *.alt *.Alt);;Tous fichiers (*)"))
                            : QFileDialog::getOpenFileName(this, toQ("Ouvrir"), start, toQ("Tous fichiers (*)"));
  return file.toStdString();
}

// Leaves path_ and the modified flag alone, since a copy saved elsewhere must not mark the
// window's own file as saved.
bool TTextForm::writeTo(const std::string& realPath) {
  if (writeFileAtomic(realPath, fromQ(memo_->text()))) return true;
  ShowMsg("Le fichier \"" + utf8ToCp1252(realPath) + "\" ne peut pas être écrit.", 3);
  return false;
}

bool TTextForm::Enregistrer1Click() {
  if (path_.empty()) {
    Enregistrersous1Click();
    // Saving under a new name returns nothing, but clears the flag once the file is written; a
    // changed text still flagged means a cancel or a failed write.
    return !memo_->isModified();
  }
  if (!writeTo(path_)) return false;
  memo_->setModified(false);
  ShowNotice(300, "Fichier sauvé", "Patienter");
  enregistrer_->setEnabled(false);
  return true;
}

void TTextForm::Enregistrersous1Click() {
  const std::string file = askPath(true);
  // A cancel or failed write changes nothing in the window. When it already has a file, the flag
  // also stays set after a successful copy, so closing still asks about that file.
  if (file.empty() || !writeTo(file)) return;
  // A window showing a given text takes the file as its own; one editing a file keeps it.
  if (path_.empty()) {
    path_ = file;
    setWindowTitle(QString::fromStdString(file));
    memo_->setModified(false);
  }
}

// Answering yes and then failing to save abandons the opening; answering no goes on and drops the
// changes.
void TTextForm::Ouvrir1Click() {
  if (memo_->isModified() && ShowMsg("Le texte a été modifié\r\rLe sauver ?", 1) &&
      !Enregistrer1Click())
    return;
  const std::string file = askPath(false);
  std::string bytes;
  // The file is read before path_ or the title change, so a cancel or failed read keeps the
  // current text and its path together.
  if (file.empty() || !readFileBytes(file, bytes)) return;
  path_ = file;
  setWindowTitle(QString::fromStdString(file));
  loadText(bytes);
}

void TTextForm::Imprimer1Click() {
  QsciPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) printer.printRange(memo_);
}

// Only a text with a file is asked about. If the answer is yes and the write fails, the window
// stays open with its changes.
void TTextForm::reject() {
  // Every way of closing (close box, "&Quitter", Escape) comes here.
  if (!path_.empty() && memo_->isModified() && ShowMsg("Le texte a été modifié\r\rLe sauver ?", 1) && !writeTo(path_))
    return;
  // Also reached after a refusal to save: the hidden window then no longer counts as changed.
  memo_->setModified(false);
  QDialog::reject();
}
