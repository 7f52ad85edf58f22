/*
 * Lets the user pick a ready-made flowchart structure, preview it with its code, and insert it
 * into a document. Go sets up a private preview box, makes it the global CurrentBox, and either
 * shows the dialog or, in modes 4 and 5, inserts directly without showing it. Choosing a row loads
 * the structure into the preview, where its modules can still be edited; inserting copies that
 * preview into the real box. CurrentBox must be handed back before the real box changes and on
 * every way out, which restore does. Result is 1 after an insertion or association, 0 otherwise.
 */
#include "codegen/forms/macro_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <vector>

#include "codegen/converter_support.h"
#include "codegen/forms/editor_helpers.h"
#include "codegen/macro_insert.h"
#include "codegen/macro_route.h"
#include "codegen/tool_source.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/figure.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/macro.h"
#include "flowchart/undo.h"
#include "platform/codec.h"

// Shared by all instances, so the next dialog opens on the row chosen last.
int TMacroForm::lastIndex_ = 0;

// The preview box is created in the initialiser list because the canvas built below takes a
// reference to it.
TMacroForm::TMacroForm(const std::string& dataRoot, QWidget* parent)
    : QDialog(parent), dataRoot_(dataRoot), preview_(std::make_unique<TOBox>(TPrinterPage{4950, 7000})) {
  setObjectName(QStringLiteral("MacroForm"));
  setWindowTitle(toQ("Utiliser une macro-structure"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(780, 560);

  MacList = new QListWidget(this);
  MacList->setObjectName(QStringLiteral("MacList"));
  MacList->setFixedWidth(220);
  sb = new TFlowCanvas(*preview_, this);
  sb->setObjectName(QStringLiteral("sb"));
  sb->setMinimumSize(300, 300);
  sxEdit = new QsciScintilla(this);
  sxEdit->setObjectName(QStringLiteral("sxEdit"));
  sxEdit->setMarginWidth(0, 0);
  sxEdit->setMarginWidth(1, 0);
  sxEdit->setReadOnly(true);
  sxEdit->setEolMode(QsciScintilla::EolWindows);
  ChoisitAnalyseur(sxEdit, 'c');
  edSP = new QLineEdit(this);
  edSP->setObjectName(QStringLiteral("edSP"));
  SPLab = new QLabel(toQ("Dans le sous-programme"), this);
  SPLab->setObjectName(QStringLiteral("SPLab"));
  bImplanter = new QPushButton(toQ("Implanter la structure"), this);
  bImplanter->setObjectName(QStringLiteral("bImplanter"));
  bCancel = new QPushButton(toQ("Annuler"), this);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  bZoom = new QPushButton(toQ("Zoom"), this);
  bZoom->setObjectName(QStringLiteral("bZoom"));
  AideLab = new QLabel(this);
  AideLab->setObjectName(QStringLiteral("AideLab"));

  auto* left = new QVBoxLayout;
  left->addWidget(MacList, 1);
  left->addWidget(SPLab);
  left->addWidget(edSP);
  auto* right = new QVBoxLayout;
  right->addWidget(sb, 3);
  right->addWidget(sxEdit, 2);
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bZoom);
  buttons->addWidget(AideLab, 1);
  buttons->addWidget(bImplanter);
  buttons->addWidget(bCancel);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top, 1);
  all->addLayout(buttons);

  connect(MacList, &QListWidget::currentRowChanged, this, [this]() { MacListClick(); });
  connect(bImplanter, &QPushButton::clicked, this, [this]() { bImplanterClick(); });
  connect(bCancel, &QPushButton::clicked, this, [this]() {
    Result = 0;
    // finished_ also covers a cancel made from beforeShow, in which case Go must not start exec.
    finished_ = true;
    close();
  });
  connect(bZoom, &QPushButton::clicked, this, [this]() { bZoomClick(); });
  connect(edSP, &QLineEdit::textEdited, this, [this]() { edSPChange(); });
  // The preview opens its module dialogs itself, in front of this window; an edit shows
  // the new code.
  connect(sb, &TFlowCanvas::documentChanged, this, [this]() { showCode(); });
  for (QWidget* w : {static_cast<QWidget*>(MacList), sb->viewport(), static_cast<QWidget*>(sxEdit),
                     sxEdit->viewport(), static_cast<QWidget*>(bZoom)}) {
    // Without tracking, Qt sends mouse moves only while a button is held, and the help text would
    // not follow the pointer.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

// Ensures CurrentBox does not keep pointing at the preview box, which is destroyed with the form.
TMacroForm::~TMacroForm() { restore(); }

// Tells which of the two lists applies. Modes 1, 2, 3, 5 and 6 use the sub-program list and mode 4
// the other; mode 0 depends on whether a sub-program name has been typed.
bool TMacroForm::subProgramList() const {
  return (mode_ >= 1 && mode_ <= 3) || mode_ == 5 || mode_ == 6 || (mode_ == 0 && !TrimAll(fromQ(edSP->text())).empty());
}

std::string TMacroForm::ChosenName() const {
  const QListWidgetItem* item = MacList->currentItem();
  return item ? fromQ(item->text()) : std::string();
}

std::string TMacroForm::SubProgramName() const { return TrimAll(fromQ(edSP->text())); }

void TMacroForm::fillList() {
  const bool sub = subProgramList();
  // Avoids a reload at each keystroke in the name field: the list changes only when the answer of
  // subProgramList does.
  if (listFilled_ && sub == listSub_) return;
  const int keep = std::max(0, MacList->currentRow());
  // Clearing and refilling change the current row, and each change would otherwise run
  // MacListClick and load a structure; callers run it themselves afterwards.
  const QSignalBlocker block(MacList);
  MacList->clear();
  for (const std::string& name : StructureNames(dataRoot_, sub)) MacList->addItem(toQ(name));
  listFilled_ = true;
  listSub_ = sub;
  if (MacList->count() > 0) MacList->setCurrentRow(keep < MacList->count() ? keep : 0);
}

// Runs one complete use of the form on box. The arguments are kept in members for the click
// handlers, and Result is reset first so that any early exit returns 0.
int TMacroForm::Go(TOBox& box, uint8_t mode, int index, int32_t x, int32_t y, char id, const std::string& subProgram) {
  Result = 0;
  head_ = nullptr;
  Code.clear();
  real_ = &box;
  mode_ = mode;
  id_ = id;
  x_ = x;
  y_ = y;
  CopyLayout(*preview_, box);
  preview_->Clear(false, true);
  SetZoom(*preview_, 2);
  // The former current box is remembered for restore; from here until then, code working on
  // CurrentBox acts on the preview.
  saved_ = CurrentBox;
  CurrentBox = preview_.get();

  const bool sub = mode >= 1 && mode <= 3;
  edSP->setText(toQ(mode == 5 ? subProgram : sub ? std::string("MacroSousProg") : std::string()));
  edSP->setVisible(mode != 6);
  SPLab->setVisible(mode != 6);
  bImplanter->setText(toQ(mode == 6 ? "Associer la structure" : sub ? "  Valider" : "Implanter la structure"));
  // Forces fillList to read the names again even if the same kind of list was shown by the
  // previous call.
  listFilled_ = false;
  fillList();

  // Modes 4 and 5 take the row from index and insert without showing the form. An index outside
  // the list gives a message and falls back to row 0; an empty list then ends with Result 0.
  if (mode == 4 || mode == 5) {
    int chosen = index;
    if (chosen < 0 || chosen >= MacList->count()) {
      ShowMsg("Aucune sortie de module n'est disponible\rpour y placer une macrostructure\r\rImpossible de continuer...",
              2);
      chosen = 0;
    }
    if (MacList->count() == 0) {
      restore();
      return Result;
    }
    {
      const QSignalBlocker block(MacList);
      MacList->setCurrentRow(chosen);
    }
    MacListClick();
    bImplanterClick();
    restore();
    return Result;
  }
  if (MacList->count() > 0) {
    const QSignalBlocker block(MacList);
    // The remembered row may come from a longer list: 9 in a list of five becomes 4.
    MacList->setCurrentRow(std::clamp(lastIndex_, 0, MacList->count() - 1));
  }
  // Called directly because the signal was blocked above; it also clears the preview and disables
  // the button when the list is empty.
  MacListClick();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Right edge of the screen, centred vertically, and never beyond the top left corner: with
    // 1040 pixels available and a height of 560, the form starts 240 below the top.
    move(std::max(area.left(), area.right() - width() - 3), std::max(area.top(), area.top() + (area.height() - height()) / 2));
  }
  finished_ = false;
  if (beforeShow) beforeShow(*this);
  // beforeShow may already have inserted or cancelled; exec would then show a form that has
  // nothing left to do.
  if (!finished_) exec();
  restore();
  return Result;
}

// May be called repeatedly: once CurrentBox is no longer the preview, a further call leaves it
// alone. Insertion, closing, Go and the destructor can therefore all call it.
void TMacroForm::restore() {
  if (CurrentBox == preview_.get()) CurrentBox = saved_;
  saved_ = nullptr;
}

// Loads the chosen structure into the preview, which discards edits made there, then refreshes the
// code, the canvas and the insert button.
void TMacroForm::MacListClick() {
  const std::string name = ChosenName();
  if (MacList->currentRow() >= 0) lastIndex_ = MacList->currentRow();
  const bool sub = subProgramList();
  const std::string spName = mode_ == 6 ? std::string("Sous structure") : SubProgramName();
  if (!name.empty() && LoadStructure(*preview_, dataRoot_, name, id_, sub, spName)) {
    if (mode_ == 6) {
      const size_t blank = name.find(' ');
      // The text after the first blank is the description: "Tri rapide" gives "rapide", and a name
      // without a blank gives an empty one.
      const std::string description = blank == std::string::npos ? std::string() : name.substr(blank + 1);
      for (int i = 0; i < preview_->ModuleCount(); ++i) {
        TFigure* m = preview_->Module(i);
        if (m->Typ == ftStart) {
          m->Title = "Sous structure\r\n";
          m->Hint = description;
          m->Kind = 1;
        } else if (m->Typ == ftEnd) {
          m->Title = "Fin\r\nsous-structure";
        }
      }
    }
  } else {
    preview_->Clear(false, true);
  }
  showCode();
  sb->viewport()->update();
  // Modes 0 and 6 can go ahead without a sub-program name; the others need one.
  bImplanter->setEnabled(MacList->currentRow() >= 0 && !name.empty() &&
                         (mode_ == 0 || mode_ == 6 || !SubProgramName().empty()));
}

void TMacroForm::showCode() {
  // Code keeps the text as generated; the indentation below applies to the displayed copy only.
  Code = ShownMacroCode(*preview_, id_);
  std::vector<std::string> lines = TextToLines(Code);
  TToolSource::Indente(lines, 2, 'c');
  std::string shown;
  for (size_t i = 0; i < lines.size(); ++i) shown += (i ? "\r\n" : "") + lines[i];
  sxEdit->setReadOnly(false);
  sxEdit->setText(toQ(shown));
  sxEdit->setReadOnly(true);
}

void TMacroForm::edSPChange() {
  // In mode 0, typing the first character or erasing the last one switches between the two lists.
  if (mode_ == 0) fillList();
  MacListClick();
  if (mode_ != 0) bImplanter->setEnabled(MacList->currentRow() >= 0 && !SubProgramName().empty());
}

void TMacroForm::bZoomClick() {
  // Toggles between zoom 2, set by Go, and 3.
  SetZoom(*preview_, preview_->Zoom == 2 ? 3 : 2);
  sb->viewport()->update();
}

// Inserts the preview into the real box and closes the form. Does nothing before Go has supplied a
// box or while no row is chosen.
void TMacroForm::bImplanterClick() {
  if (!real_ || ChosenName().empty()) return;
  if (mode_ == 6) {
    // The structure is associated by the caller, as a sub-structure file beside the page.
    Result = 1;
    finished_ = true;
    close();
    return;
  }
  const bool sub = subProgramList();
  TOBox& box = *real_;
  // The real document is current again before it changes; one undo step for the whole.
  restore();
  // Taken before the first change, so one undo removes both the structure and the call module
  // added for mode 1.
  PushUndo(box);
  head_ = sub ? ImplantSubProgram(box, *preview_, id_) : ImplantStructure(box, *preview_, id_, x_, y_);
  preview_->Clear(false, true);
  if (!head_) {
    // A failed insertion goes back to the state just pushed; Result stays 0.
    box.Undo();
    ShowMsg("Impossible d'implanter la structure \"" + ChosenName() + "\"", 2);
    finished_ = true;
    close();
    return;
  }
  if (mode_ == 1) {
    // The call of the new sub-program, where the structure was asked for.
    if (TFigure* call = box.Pbx().NewFigure(ftSequence)) {
      // The 96 unit offset shrinks with the zoom: 24 at zoom 2, 12 at zoom 3.
      call->Left = (96 >> box.Zoom) + x_;
      call->Top = y_;
      call->Look = flCall;
      call->Title = "Appel de\r\n" + SubProgramName();
      call->Text = ExprToName(SubProgramName()) + "();";
      call->Hint = call->Text;
      box.DroppedModule = nullptr;
    }
  }
  box.Pbx().Modified = true;
  Result = 1;
  finished_ = true;
  close();
}

void TMacroForm::closeEvent(QCloseEvent* event) {
  // Covers closing by the window frame, which does not pass through the buttons.
  restore();
  QDialog::closeEvent(event);
}

bool TMacroForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    const char* hint = nullptr;
    if (watched == MacList) hint = "Choisir une macro. Flèches clavier utilisables";
    else if (watched == sb->viewport()) hint = "Cliquer sur les modules pour les modifier";
    else if (watched == sxEdit || watched == sxEdit->viewport()) hint = "Code associé à cette structure";
    else if (watched == bZoom) hint = "Changer le zoom";
    if (hint) AideLab->setText(toQ(hint));
  } else if (event->type() == QEvent::KeyPress && (watched == sxEdit || watched == sxEdit->viewport())) {
    ShowMsg("Double-cliquer sur les modules\rpour modifier le code-source.", 2);
    // Swallows the key, so the code view does not react to it; changes are made through the
    // modules of the preview.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
