// The main window's conversion entries: text pages built into flowcharts (the C pane and
// the message pane), and the pages that show the routed program in French.

#include <QAction>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "codegen/algo_to_flowchart.h"
#include "codegen/converter_support.h"
#include "codegen/c_to_flowchart.h"
#include "codegen/c_to_french.h"
#include "codegen/forms/algo_macro_form.h"
#include "codegen/macro_insert.h"
#include "codegen/toolchain.h"
#include "codegen/forms/editor_helpers.h"
#include "common/config.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/figure.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/macro.h"
#include "flowchart/undo.h"
#include "platform/codec.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"
#include "shell/c2a_panel.h"
#include "shell/click_placement.h"
#include "shell/main_form.h"
#include "shell/message_panel.h"

namespace {

// Turns program text into a flowchart on the active page and shows the program translated into
// French. buildConverterPanels creates the message and C panes and gives them callbacks, so it
// must run before the other methods, which use those panes and the actions it registers.
// ConstruitDepuisTexte builds a French algorithm at once, while C text goes through the C pane and
// returns through its built callback. Both routes record in the tab whether the result is routable
// and set the route button to match. bAlgoMacroClick instead adds a single structure, straight
// away or at the next click.
constexpr uint32_t kGreen = 0x008000;
// Red sits in the low byte: 0x0070E0 is red E0, green 70, blue 00.
constexpr uint32_t kOrange = 0x0070E0;
constexpr uint32_t kRed = 0x0000FF;

// Read-only stops the user's typing but not the program: setText still replaces the content, which
// is how AlgoBuild fills these pages.
QsciScintilla* makeTextEditor(QWidget* parent, const char* name, char letter) {
  auto* e = new QsciScintilla(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setUtf8(true);
  e->setEolMode(QsciScintilla::EolWindows);
  e->setReadOnly(true);
  ChoisitAnalyseur(e, letter);
  return e;
}

}  // namespace

void TMainForm::buildConverterPanels() {
  // The message pane under the pages, in a splitter of its own so that the user can size it.
  auto* left = new QSplitter(Qt::Vertical, splitter_);
  left->setObjectName(QStringLiteral("PagesAndMessages"));
  // The pages must take index 0, with the text pane at index 1: the stretch factor below and
  // restoreTextPane both rely on that order.
  splitter_->insertWidget(0, left);
  left->addWidget(pageStack_);
  errorPanel_ = new TErrorPanel(left);
  left->addWidget(errorPanel_);
  left->setStretchFactor(0, 1);
  left->setCollapsible(0, false);
  splitter_->setStretchFactor(0, 3);
  // The callbacks look up the editor and the active tab when they are called, not now, so the pane
  // follows page changes. The document is null when no page is open.
  errorPanel_->editor = [this]() { return edAlgo_; };
  errorPanel_->document = [this]() -> TOBox* {
    TTab* tab = activeTab();
    return tab ? &tab->box() : nullptr;
  };
  errorPanel_->frenchText = [this]() { return TextModeChar == 'g'; };
  errorPanel_->openExternal = [this](const std::string& name) { OuvreSourceExterne(name); };

  // The C pane under the program editor.
  c2aPanel_ = new TC2APanel(txtClasseur_->parentWidget());
  txtClasseur_->parentWidget()->layout()->addWidget(c2aPanel_);
  c2aPanel_->editor = [this]() { return edAlgo_; };
  c2aPanel_->document = [this]() -> TOBox* {
    TTab* tab = activeTab();
    return tab ? &tab->box() : nullptr;
  };
  c2aPanel_->pageFile = [this]() {
    TTab* tab = activeTab();
    return tab ? tab->Hint : std::string();
  };
  c2aPanel_->errorPanelHeight = [this]() { return errorPanel_->PanelHeight(); };
  // Widens the text pane back to its configured width by taking the difference from the pages, so
  // the total is unchanged: sizes {900, 100} with a PanelWidth of 300 become {700, 300}. A pane
  // already wide enough is left alone, and a configured width of 15 or less is ignored.
  c2aPanel_->restoreTextPane = [this]() {
    QList<int> sizes = splitter_->sizes();
    if (sizes.size() == 2 && Config.PanelWidth > 15 && sizes[1] < Config.PanelWidth)
      splitter_->setSizes({sizes[0] + sizes[1] - Config.PanelWidth, Config.PanelWidth});
  };
  // Runs when the C pane has finished a build. The route button is set even without a page; the
  // rest needs a tab to write to.
  c2aPanel_->built = [this](bool routable) {
    TTab* tab = activeTab();
    action("bRoute")->setEnabled(routable);
    if (!tab) return;
    tab->Routable = routable;
    if (routable) {
      tab->Tag = 1;
      Rem("Algorigramme construit", kGreen);
      // Sub-flowcharts are derived from the path of the page's file, so a page without a file gets
      // none. The list is emptied first because the converter is kept between builds and would
      // otherwise offer the earlier entries again.
      if (!tab->Hint.empty()) {
        TC2A& c2a = c2aPanel_->converter();
        c2a.SubFlowcharts.clear();
        if (c2a.SequencesEnSousAlgos(tab->box(), "", resolvePath(tab->Hint)) > 0) OpenSubFlowcharts(c2a.SubFlowcharts, tab);
      }
    } else {
      // Reads the log from its end, so that the status line shows the last entry of type 2 and no
      // earlier one.
      for (auto it = c2aPanel_->converter().Log.rbegin(); it != c2aPanel_->converter().Log.rend(); ++it)
        if (it->type == 2) {
          Rem(it->text, kRed);
          break;
        }
    }
    refreshView();
  };

  // The French pages, shown with the extended display.
  edFra_ = makeTextEditor(txtClasseur_, "edFra", 'f');
  syntFra_ = makeTextEditor(txtClasseur_, "SyntFra", 'f');
  // Children of the tab widget that are not yet tabs would be drawn over it when the window
  // appears, so they stay hidden until bAffExtClick adds them.
  edFra_->hide();
  syntFra_->hide();

  QAction* affExt = act("bAffExt", "Affichage étendu", [this]() { bAffExtClick(action("bAffExt")->isChecked()); });
  affExt->setCheckable(true);
  affExt->setToolTip(toQ("Affichage étendu : algorithme en français et synthèse"));
  tbOrga_->addAction(affExt);
  QAction* algoMacro = act("bAlgoMacro", "Structure depuis algorithme", [this]() { bAlgoMacroClick(); });
  tbFigures_->addAction(algoMacro);
  act("DepuisAlgorithmeenFrancais1", "Depuis un algorithme en &français", [this]() { DepuisAlgorithmeOuTexteC1Click(1); });
  act("DepuistexteC1", "Depuis un texte &C", [this]() { DepuisAlgorithmeOuTexteC1Click(2); });
  if (QMenu* tools = menuBar()->findChild<QMenu*>(QStringLiteral("Outils1"))) {
    QMenu* build = tools->addMenu(toQ("Construire algorigramme"));
    build->setObjectName(QStringLiteral("Construirealgorigramme1"));
    build->addAction(action("DepuisAlgorithmeenFrancais1"));
    build->addAction(action("DepuistexteC1"));
  }
}

void TMainForm::ConstruitDepuisTexte() {
  TTab* tab = activeTab();
  if (!tab) return;
  if (TextModeChar == 'c') {
    c2aPanel_->Ouvre();
    return;
  }
  // One line per editor line; a rewritten line ("Alors" added) goes back to the editor.
  TOBox& box = tab->box();
  std::vector<std::string> lines;
  const std::string text = fromQ(edAlgo_->text());
  size_t from = 0;
  // The test is <= so that the text after the last line end also counts as a line: "a\r\n" gives
  // "a" and "", and an empty text gives one empty line. Joining the lines again therefore keeps
  // the final line end.
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    from = end + 1;
  }
  const std::vector<std::string> before = lines;
  errorPanel_->Clear();
  TAlgo2Orga algo;
  const bool routable = algo.Construit(box, lines);
  // Construit may change the lines it receives. The editor is rewritten only in that case, and
  // before the marks are set below, so that they land on the new text.
  if (lines != before) {
    std::string rewritten;
    for (size_t i = 0; i < lines.size(); ++i) rewritten += (i ? "\r\n" : "") + lines[i];
    edAlgo_->setText(toQ(rewritten));
  }
  // Each message is listed; the editor shows the last marked line and the status line
  // the most serious message.
  MarqueLigne(edAlgo_, 0, 0, "", 0);
  const TConvMessage* shown = nullptr;
  for (const TConvMessage& m : algo.Messages) {
    errorPanel_->AddConverterMessage(m);
    if (m.mark >= 0 && m.line >= 0) MarqueLigne(edAlgo_, m.line, m.mark, m.text, 0);
    // Types above 2 stay in the list and never reach the status line. With >=, the later of two
    // equal types wins: types 1, 2, 1 show the second message in red, types 1, 1 the last one in
    // orange.
    if (m.type <= 2 && (!shown || m.type >= shown->type)) shown = &m;
  }
  if (shown)
    Rem(shown->text, shown->type == 2 ? kRed : kOrange);
  else if (routable)
    Rem("Algorigramme construit", kGreen);
  action("bRoute")->setEnabled(routable);
  tab->Routable = routable;
  if (routable) tab->Tag = 1;
  refreshView();
}

void TMainForm::DepuisAlgorithmeOuTexteC1Click(int tag) {
  if (!CurrentBox) {
    // A page receives the flowchart; the editor keeps the text to convert.
    const QString text = edAlgo_->text();
    NewClick();
    edAlgo_->setText(text);
  }
  if (tag == 1) {
    // The mode is forced to 'g' for the build: with 'c', ConstruitDepuisTexte would open the C
    // pane instead, and the message pane also reads this mode to know whether the text is French.
    const char saved = TextModeChar;
    TextModeChar = 'g';
    ConstruitDepuisTexte();
    TextModeChar = saved;
  } else if (tag == 2) {
    c2aPanel_->Ouvre();
  }
}

void TMainForm::AlgoBuild() {
  const std::string program = fromQ(edAlgo_->text());
  if (program.find("main") == std::string::npos) {
    edFra_->setText(toQ("Pas de traduction.."));
    return;
  }
  TC2F c2f;
  std::string translation;
  // Traduit must come first: the summary is then asked of the same converter object.
  c2f.Traduit(program, translation);
  edFra_->setText(toQ(translation));
  syntFra_->setText(toQ(SummaryWithoutBraces(c2f.Synthese())));
}

void TMainForm::bAffExtClick(bool down) {
  // An index of -1 means that the page is not a tab at present, so a repeated call neither adds a
  // page twice nor removes a missing one.
  const int fra = txtClasseur_->indexOf(edFra_);
  const int synt = txtClasseur_->indexOf(syntFra_);
  if (down) {
    if (fra < 0) txtClasseur_->addTab(edFra_, toQ("Algo FRA"));
    if (synt < 0) txtClasseur_->addTab(syntFra_, toQ("Synthèse"));
    AlgoBuild();
  } else {
    if (synt >= 0) txtClasseur_->removeTab(synt);
    // The index is looked up again because removing the other page shifts it when that page stood
    // before this one. Removing a tab does not delete its widget, so both editors can be added
    // again later.
    if (fra >= 0) txtClasseur_->removeTab(txtClasseur_->indexOf(edFra_));
    edFra_->hide();
    syntFra_->hide();
  }
}

void TMainForm::bAlgoMacroClick() {
  if (!CurrentBox) {
    if (LangChar == 0) GetFiliere();
    NewClick();
    if (!CurrentBox) return;
  }
  TTab* tab = activeTab();
  if (!tab || !tab->view) return;
  // A module chosen on the page gives an insertion point under it: the structure goes
  // there. Otherwise it goes where the user clicks next on the page.
  const bool insertMode = CurrentBox->CurrentModule && CurrentBox->InsertPoint.x != 0;
  TAlgoMacroForm dialog(dataRoot(), this);
  if (algoMacroDialogHook) algoMacroDialogHook(dialog);
  const uint8_t code = dialog.Go();
  if (code == amCancelled) return;
  // The model is copied because the dialog is gone when this method returns, while the placement
  // may run later, at the user's click.
  const TAlgoMacro model = dialog.model();
  // Becomes null if the page is closed before the click; the placement then does nothing.
  const QPointer<TTab> page(tab);
  auto implant = [this, page, code, model, insertMode](int32_t clickX, int32_t clickY) {
    if (!page) return;
    TOBox& box = page->box();
    TFigure* before = box.CurrentModule;
    // Centres the module on the click horizontally, at the current zoom: a ModuleWidth of 160 at
    // Zoom 1 is 80 wide, so a click at 300 gives a left edge of 260. In insert mode the position
    // comes from the module above instead, 40 below its bottom.
    int32_t x = clickX - (box.ModuleWidth >> box.Zoom) / 2, y = clickY;
    if (insertMode && before) {
      x = before->Left;
      y = before->Top + before->Height + 40;
    } else if (before && (before->Typ == ftEnd || before->DownStream[0])) {
      // Placed apart from the flow: linked only from a module whose way on is free.
      before = nullptr;
    }
    TFigure* head = nullptr;
    if (model.SubProgram && !TrimAll(model.SubProgramName).empty()) {
      const std::string name = TrimAll(model.SubProgramName);
      PushUndo(box);
      TFigure* call = box.Pbx().NewFigure(ftSequence);
      if (!call) return;
      PlaceConvertedModule(box, *call, x + (box.ModuleWidth >> box.Zoom) / 2, y + (box.ModuleHeight >> box.Zoom) / 2);
      call->Title = "Appeler\r\n" + name;
      call->Text = ExprToName(name) + "() ;";
      call->Hint = call->Text;
      call->Look = 2;
      if (before && before->Typ != ftEnd) {
        // The following module must be read before the first RouteLink, which gives output 0 a new
        // target. The call then sits between the two: before, call, after.
        TFigure* after = before->DownStream[0];
        box.RouteLink(before, call, 0);
        if (after) box.RouteLink(call, after, 0);
      }
      head = InsertStructure(box, dataRoot(), code, 0, 0, name, false);
    } else {
      head = InsertStructure(box, dataRoot(), code, x, y);
      if (head && insertMode) PlaceStructureAfter(box, before, StructChar(*head, 1));
      else if (head) LinkStructureAfter(box, before, StructChar(*head, 1));
    }
    if (!head) {
      refreshView();
      return;
    }
    model.Caracterise(box, head);
    // Resetting the colours comes before marking the head, otherwise the mark would be wiped out.
    box.SetAllColor(DrawColor);
    MarkModule(box, head, box.MarkColor, true, false);
    box.Pbx().Modified = true;
    page->Tag = 1;
    refreshView();
  };
  if (insertMode) {
    // The coordinates do not matter here: in insert mode the position is taken from the current
    // module.
    implant(0, 0);
    return;
  }
  Rem("Cliquer sur la page à l'endroit où placer la structure");
  TClickPlacement::Await(
      *tab->view,
      [this, implant](int32_t x, int32_t y) {
        Rem("");
        implant(x, y);
      },
      [this]() { Rem(""); });
}
