// The main window's program text pane: the program editor's popup, typing into generated
// text, the caret and the current module following each other, the keyword normalisation
// of a French algorithm being typed, and the pane that folds to a strip.

#include <QAction>
#include <array>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include "codegen/forms/editor_helpers.h"
#include "codegen/route_form.h"
#include "codegen/router.h"
#include "codegen/tool_source.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/forms/dialog_widgets.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/module_markers.h"
#include "platform/codec.h"
#include "platform/folders.h"
#include "shell/editing_rules.h"
#include "shell/main_form.h"

namespace {

constexpr uint32_t kCaretModuleColour = 0x91C4FB;
constexpr int kFoldedPane = 10;

// Byte offsets of the editor (UTF-8) for offsets of our Windows-1252 text, and back.
size_t utf8Length(unsigned char byte) {
  static const auto table = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<uint8_t>(cp1252ToUtf8(std::string(1, static_cast<char>(b))).size());
    return t;
  }();
  return table[byte];
}
size_t toEditorOffset(const std::string& text, size_t offset) {
  size_t u = 0;
  for (size_t i = 0; i < offset && i < text.size(); ++i) u += utf8Length(static_cast<unsigned char>(text[i]));
  return u;
}
size_t fromEditorOffset(const std::string& text, size_t editorOffset) {
  size_t u = 0, i = 0;
  while (i < text.size() && u < editorOffset) u += utf8Length(static_cast<unsigned char>(text[i++]));
  return i;
}

std::string lineText(QsciScintilla* editor, int line) {
  std::string text = fromQ(editor->text(line));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

void TMainForm::buildTextPane() {
  txtPanel_->setMinimumWidth(kFoldedPane);
  txtClasseur_->setMinimumWidth(0);
  edAlgo_->setMinimumWidth(0);
  // Every width above 15 pixels is the one the pane comes back to; the user's width is kept
  // in the record.
  connect(splitter_, &QSplitter::splitterMoved, this, [this]() {
    const int width = paneWidth();
    if (width > 15) {
      paneTag_ = width;
      Config.PanelWidth = static_cast<uint16_t>(width);
    }
  });
  connect(edAlgo_, &QsciScintilla::cursorPositionChanged, this, [this](int line, int) { edAlgoCaretPosChanged(line); });
  // A change of the text forgets the line marks.
  connect(edAlgo_, &QsciScintilla::textChanged, this, [this]() {
    if (CurrentMark(edAlgo_)) MarqueLigne(edAlgo_, 0, 0, "", 0);
  });

  keywordMenu_ = new QMenu(toQ("&Ajouter un mots-clé"), this);
  keywordMenu_->setObjectName(QStringLiteral("MotsCles1"));
  for (const std::string& keyword : AlgorithmKeywords())
    keywordMenu_->addAction(toQ(keyword), this, [this, keyword]() { MotsClesClick(keyword); });
  edAlgo_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edAlgo_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    hintHandler_ = true;
    menu.addAction(toQ("Co&uper"), edAlgo_, &QsciScintilla::cut);
    menu.addAction(toQ("&Copier"), edAlgo_, &QsciScintilla::copy);
    menu.addAction(toQ("C&oller"), edAlgo_, &QsciScintilla::paste);
    menu.addAction(toQ("&Sélectionner tout"), edAlgo_, [this]() { edAlgo_->selectAll(true); });
    menu.addAction(toQ("&Défaire"), edAlgo_, &QsciScintilla::undo);
    menu.addSeparator();
    keywordMenu_->setEnabled(action("bComp")->isEnabled());
    menu.addMenu(keywordMenu_);
    menu.addAction(toQ("&Enlever les lignes vides"), this, [this]() { Enleverligneslesvides1Click(); });
    // Indenting serves the sequence dialog's text, so it is offered only while it is open.
    QAction* indent = menu.addAction(toQ("Indenter"), this, [this]() { Indenter1Click(); });
    bool sequenceDialog = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->inherits("TDescSeqForm")) sequenceDialog = true;
    indent->setEnabled(sequenceDialog);
    menu.addAction(action("Sauver1"));
    menu.exec(edAlgo_->mapToGlobal(at));
  });
}

char TMainForm::editorLexer() const {
  const QsciLexer* lexer = edAlgo_->lexer();
  const QString name = lexer ? lexer->objectName() : QString();
  return name.size() >= 3 ? static_cast<char>(name.at(2).toLatin1()) : 0;
}

int TMainForm::paneWidth() const {
  const QList<int> sizes = splitter_->sizes();
  return sizes.size() == 2 ? sizes[1] : 0;
}

void TMainForm::setPaneWidth(int paneWidth) {
  const QList<int> sizes = splitter_->sizes();
  if (sizes.size() != 2) return;
  // Before the window is first shown the splitter has no size of its own yet.
  const int total = splitter_->isVisible() ? sizes[0] + sizes[1] : QWidget::width() - splitter_->handleWidth();
  splitter_->setSizes({std::max(0, total - paneWidth), paneWidth});
  if (paneWidth > 15) paneTag_ = paneWidth;
}

int TMainForm::programPaneWidthNeeded() const {
  QsciScintilla* e = edAlgo_;
  const long xOffset = e->SendScintilla(QsciScintilla::SCI_GETXOFFSET);
  long widest = 0;
  for (int line = 0; line < e->lines(); ++line) {
    const long end = e->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
    widest = std::max(widest, e->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, end) + xOffset);
  }
  // What the pane spends around the editor's text area: frames, tabs, and the vertical
  // scroll bar that a long program shows.
  const int around = std::max(0, txtPanel_->width() - e->viewport()->width());
  const int scrollBar = e->verticalScrollBar()->isVisible() ? 0 : e->verticalScrollBar()->sizeHint().width();
  return static_cast<int>(widest) + around + scrollBar + 8;  // room for the caret after the line
}

void TMainForm::fitPaneToProgram() {
  const int width = paneWidth();
  if (width <= 15) return;  // a folded pane stays folded
  const QList<int> sizes = splitter_->sizes();
  const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
  const int wanted = std::min(programPaneWidthNeeded(), total * 45 / 100);
  if (wanted > width) setPaneWidth(wanted);
}

// ---------------------------------------------------------------------------------------
// Caret and modules

TFigure* TMainForm::caretLineModule(int line) const {
  if (!CurrentBox || line < 0 || line >= edAlgo_->lines() || editorLexer() == 'g') return nullptr;
  std::string text = lineText(edAlgo_, line);
  if (TrimAll(text) == "}" && line + 1 < edAlgo_->lines()) text = lineText(edAlgo_, line + 1);
  std::string name;
  if (DecodeModuleMarker(*CurrentBox, text, name) == 0) return nullptr;
  if (!name.empty()) return nullptr;  // a line of a sub-flowchart's own text
  return FindModule(*CurrentBox, "", static_cast<uint8_t>(std::atoi(text.c_str())));
}

TFigure* TMainForm::TrouveModule(int line, uint32_t colour) {
  TFigure* module = caretLineModule(line);
  if (!module) return nullptr;
  caretModule_ = module;
  MarkModule(*CurrentBox, module, colour, true, false);
  refreshView();
  return module;
}

void TMainForm::openModuleDialog(TFigure* module) {
  if (moduleDialogHook)
    moduleDialogHook(module);
  else if (CurrentBox && OpenModuleDialog(*CurrentBox, module, this))
    refreshView();
}

void TMainForm::edAlgoCaretPosChanged(int line) {
  hintHandler_ = false;
  if (editorLexer() == 'g' || edAlgo_->hasSelectedText() || line <= 0 || line == simulatedLine_) return;
  caretModule_ = nullptr;
  TrouveModule(line, kCaretModuleColour);
}

void TMainForm::MarqueTexte(const TFigure& module, const std::string& hint) {
  if (editorLexer() != 'c') return;
  const std::string marker = "`" + FlattenLines(module.Title, " ") + "`";
  for (int line = 0; line < edAlgo_->lines(); ++line) {
    if (lineText(edAlgo_, line).find(marker) == std::string::npos) continue;
    const auto mark = CurrentMark(edAlgo_);
    if (!mark || mark->line != line) MarqueLigne(edAlgo_, line, 5, hint, 0);
    return;
  }
}

void TMainForm::ActFig() {
  TTab* tab = activeTab();
  if (!CurrentBox || !tab || !CurrentBox->CurrentModule) return;
  TFigure* current = CurrentBox->CurrentModule;
  if (tab->view && tab->view->editor().MouseModule() == current) MarqueTexte(*current, FlattenLines(current->Title, " "));
  const char macro = StructChar(*current, 1);
  if (!CurrentBox->BoldLines && macro >= '1' && CurrentBox->Macro.HighlightedMacro != macro) {
    CurrentBox->Macro.PreviousHighlightedMacro = CurrentBox->Macro.HighlightedMacro;
    CurrentBox->Macro.HighlightedMacro = macro;
    refreshView();
    const std::string file = FindMacroFile(utf8ToCp1252(dataRoot()) + "Structures/", StructChar(*current, 3));
    if (!file.empty()) Rem(" Macro de type: " + file, 0x800000);
  }
}

// Typing into generated text: the text belongs to the flowchart, so a key either becomes
// an edit of the module that produced the line or goes in after a warning.
bool TMainForm::edAlgoKeyPress(QKeyEvent* key) {
  if (action("bComp")->isEnabled()) return false;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString typed = key->text();
  if (typed.isEmpty() || (typed.at(0).unicode() < 0x20 && typed != QStringLiteral("\r") &&
                          typed != QStringLiteral("\b") && typed != QStringLiteral("\t")))
    return false;
  int line = 0, index = 0;
  edAlgo_->getCursorPosition(&line, &index);
  TFigure* module = caretLineModule(line);
  if (!module) {
    ShowMsg("Impossible de modifier l'algorithme maintenant", 2);
    return true;
  }
  if (!ShowMsg("Modifier directement l'algorithme est déconseillé.\r\rModifier le texte de la séquence \"" +
                   FlattenLines(module->Title, " ") + "\" ?",
               1))
    return false;
  CurrentBox->CurrentModule = module;
  openModuleDialog(module);
  AbortFlag = 0;
  if (CurrentBox && GetFiliere() > 0) applyRouteResult(TRouteForm::Go(routeContext(rvNormal)));
  return true;
}

// ---------------------------------------------------------------------------------------
// French algorithm keywords

void TMainForm::NormaliseKeywords() {
  const std::string text = editorText(edAlgo_);
  const std::vector<TTextEdit> edits = KeywordEdits(text);
  if (edits.empty()) return;
  const size_t caret = fromEditorOffset(text, static_cast<size_t>(edAlgo_->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)));
  // Each word is replaced where it stands, so the undo history and the view stay.
  edAlgo_->beginUndoAction();
  for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
    const std::string bytes = cp1252ToUtf8(e->text);
    edAlgo_->SendScintilla(QsciScintilla::SCI_SETTARGETSTART, toEditorOffset(text, e->pos));
    edAlgo_->SendScintilla(QsciScintilla::SCI_SETTARGETEND, toEditorOffset(text, e->pos + e->len));
    edAlgo_->SendScintilla(QsciScintilla::SCI_REPLACETARGET, bytes.size(), bytes.c_str());
  }
  edAlgo_->endUndoAction();
  const std::string after = ApplyEdits(text, edits);
  edAlgo_->SendScintilla(QsciScintilla::SCI_SETEMPTYSELECTION, toEditorOffset(after, CaretAfterEdits(caret, edits)));
}

void TMainForm::MotsClesClick(const std::string& keyword) {
  std::string word = keyword;
  if (TextModeChar == 'c') {
    const auto c = CKeywordFor(keyword);
    if (!c) {
      ShowMsg("L'instruction \"" + keyword + "\" n'a pas d'équivalent en C", 2);
      return;
    }
    word = *c;
  }
  edAlgo_->append(toQ(word));
}

void TMainForm::Enleverligneslesvides1Click() {
  std::vector<std::string> lines = TextToLines(editorText(edAlgo_));
  TToolSource::SupprimeLignesVides(lines, 1);
  setEditorText(edAlgo_, LinesToText(lines));
}

void TMainForm::Indenter1Click() {
  std::vector<std::string> lines = TextToLines(editorText(edAlgo_));
  TToolSource::Indente(lines, 2, '?');
  setEditorText(edAlgo_, LinesToText(lines));
}

// ---------------------------------------------------------------------------------------
// Routed or not

// The module dialogs changed the flowchart: the program shown is no longer its routing.
void TMainForm::MarkNotRouted() {
  if (editorLexer() != 'c' || edAlgo_->lines() == 0) return;
  // A C text page's own text is no routed program.
  if (const TTab* tab = activeTab(); tab && tab->TextKind && tab->PaneShowsText) return;
  if (lineText(edAlgo_, 0).rfind(kNotRoutedLine, 0) == 0) return;
  edAlgo_->insertAt(toQ(std::string(kNotRoutedLine) + "\n"), 0, 0);
}

bool TMainForm::showsPageText() const {
  const TTab* tab = activeTab();
  return (TextModeChar == 'c' || TextModeChar == 'g') && (!tab || !tab->TextKind || tab->PaneShowsText);
}

bool TMainForm::ProgramRouted() const {
  return editorLexer() == 'c' && edAlgo_->lines() >= 5 && lineText(edAlgo_, 0).rfind(kNotRoutedLine, 0) != 0 &&
         FiliereIni && FiliereIni->path() == routedToolchain_;
}

bool TMainForm::ProgramStale() {
  if (lineText(edAlgo_, 0).rfind(kNotRoutedLine, 0) == 0) return true;
  GetFiliere();
  return !routedToolchain_.empty() && FiliereIni && FiliereIni->path() != routedToolchain_;
}

bool TMainForm::RoutedProgramCurrent() {
  if (ProgramStale()) return false;
  const char lexer = editorLexer();
  return lexer != 'g' && lexer != 'f' && edAlgo_->lines() >= 5 && FiliereIni && FiliereIni->path() == routedToolchain_;
}

// Before the simulation starts from the flowchart: a program not routed yet (or routed
// before the flowchart or the toolchain changed) is routed on request.
bool TMainForm::RouteForSimulation() {
  // A text page showing its own text runs that text; one showing the program routed from
  // the flowchart built from it is a flowchart's program like any other.
  if (!CurrentBox || showsPageText()) return true;
  GetFiliere();  // the simulation's own toolchain in simulation mode
  if (ProgramRouted()) return true;
  if (!ShowMsg("L'algorigramme n'a pas encore été routé..\r\rLe router maintenant ?", 1)) return false;
  bRouteClick(0, false);
  return !AbortFlag && ProgramRouted();
}
