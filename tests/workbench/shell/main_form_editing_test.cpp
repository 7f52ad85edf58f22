// Editing the page from the window: the find, simplify and comment commands, the link menu,
// the wheel over a linked output, the drawing toggles and the module menu, and the direct
// editor.
#include "main_form_fixture.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QWheelEvent>

#include "common/forms/owner_drawn_lists.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/figure_geometry.h"
#include "flowchart/flowchart_text.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/forms/pprint_form.h"
#include "flowchart/placement.h"
#include "flowchart/surface_editor.h"
#include "platform/codec.h"

namespace {

// The link menu's "Insérer" lists each kind of insertion once.
TEST_F(MainFormTest, TheLinkMenuInsertsEachKindOnce) {
  TMainForm form;
  start(form);
  QMenu* insert = form.findChild<QMenu*>(QStringLiteral("Inserer1"));
  ASSERT_NE(insert, nullptr);
  std::vector<std::string> texts;
  for (QAction* a : insert->actions()) texts.push_back(fromQ(a->text()));
  // The texts joined with "|" serve only as the failure message, so a wrong count shows the whole
  // menu.
  std::string all;
  for (const std::string& t : texts) all += t + "|";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Structure e&xterne"), 1) << all;
  // Sorting a copy brings equal texts next to each other, so one adjacent_find catches a duplicate
  // of any entry, not just the one counted above.
  std::vector<std::string> sorted = texts;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// Each command is checked by its effect on the page, read through FlowchartToText, or by the
// message it records, matched on kind and opening words.
TEST_F(MainFormTest, EditCommandsFindSimplifyAndDeleteComments) {
  TMainForm form;
  start(form);
  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  TOBox& box = form.activeTab()->box();
  {
    // The two bFind triggers take these answers in order: the first word is found, the second is
    // not. The inner block drops any answer left over before the next commands run.
    ScriptedAnswers answers{"moteur", "introuvable"};
    trigger(form, "bFind");
    EXPECT_TRUE(asked(0, "\"moteur\" trouvé dans le module \""));
    trigger(form, "bFind");
    EXPECT_TRUE(asked(2, "Le mot \"introuvable\" n'a pas été trouvé.."));
  }
  // The page's text form is the snapshot: simplifying must change it, and one undo must bring back
  // exactly the same text.
  const std::string before = FlowchartToText(box, "");
  trigger(form, "Simplifierlestitres1");
  EXPECT_NE(FlowchartToText(box, ""), before);
  trigger(form, "Defaire1");
  EXPECT_EQ(FlowchartToText(box, ""), before);
  // Emptied so that the check below can only match a message shown by the comment command.
  messages.clear();
  trigger(form, "Suptouscommentaires1");
  EXPECT_TRUE(asked(2, "Aucun commentaire n'a été trouvé.."));
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// The wheel over a linked output moves that link's arrow head one point along the link,
// never past the second point nor the one before the last.
TEST_F(MainFormTest, TheWheelOverALinkedOutputMovesItsArrowHead) {
  TMainForm form;
  start(form);
  form.NewClick();
  TOBox& box = form.activeTab()->box();
  QWidget* page = form.activeTab()->view->viewport();
  const TSurfaceEditor& editor = form.activeTab()->view->editor();
  // NewFigure leaves the new module as the dropped one, and PlaceFigure sets that one down at the
  // given page point, which is why the figure is not passed to it.
  auto add = [&box](uint8_t type, uint16_t x, uint16_t y) {
    TFigure* m = box.Pbx().NewFigure(type);
    PlaceFigure(box, false, TPagePoint{x, y});
    return m;
  };
  TFigure* seq = add(ftSequence, 100, 60);
  TFigure* test = add(ftDecision, 100, 220);
  TFigure* far = add(ftSequence, 420, 420);
  ASSERT_TRUE(box.RouteLink(seq, test, 0));
  ASSERT_TRUE(box.RouteLink(test, far, 1));
  // A long enough link for the head to move both ways.
  for (TLien* link : {seq->Link[0].get(), test->Link[1].get()}) {
    // Reset drops the routed path, then six points give twelve coordinate values. Head counts
    // values and not points, so one point along the link is a step of 2.
    link->Reset();
    for (uint16_t k = 0; k < 6; ++k) link->AddPoint(static_cast<uint16_t>(20 + k), static_cast<uint16_t>(300 + 10 * k));
  }
  // The decision's second output can leave from either side; this flag decides both where the
  // pointer must go and which cursor is expected.
  const bool leftSide = (test->Gauche & kGaucheLeftSide) != 0;
  const struct {
    const char* what;
    TFigure* module;
    int output;
    int32_t x, y;
  } cases[] = {
      {"sequence, output 0", seq, 0, seq->CenterX(), seq->Top + seq->Height - 2},
      {"decision, side output", test, 1, leftSide ? test->Left + 2 : test->Left + test->Width - 2,
       test->Top + test->Height / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The move has to come before the wheel: it makes the editor notice the module and the linked
    // output under the pointer, which the two assertions below confirm. Page coordinates are used
    // directly as viewport coordinates.
    QMouseEvent move(QEvent::MouseMove, QPointF(c.x, c.y), page->mapToGlobal(QPointF(c.x, c.y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    ASSERT_EQ(editor.MouseModule(), c.module);
    const TSurfaceCursor expected = c.output == 0 ? TSurfaceCursor::LinkedDown
                                    : leftSide    ? TSurfaceCursor::LinkedLeft
                                                  : TSurfaceCursor::LinkedRight;
    ASSERT_EQ(editor.cursor(), expected);
    TLien& link = *c.module->Link[static_cast<size_t>(c.output)];
    link.Head = 6;
    const uint8_t zoom = box.Zoom;
    // Sends one wheel turn at the same spot and returns the resulting head position. A delta of
    // 120 is one notch of a usual wheel.
    auto wheel = [&](int delta) {
      QWheelEvent event(QPointF(c.x, c.y), page->mapToGlobal(QPointF(c.x, c.y)), QPoint(), QPoint(0, delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(page, &event);
      return static_cast<int>(link.Head);
    };
    // Starting from 6, the three upward turns give 4, 2 and 2 again, and the downward one returns
    // to 4.
    EXPECT_EQ(wheel(120), 4);   // up: towards the start
    EXPECT_EQ(wheel(120), 2);
    EXPECT_EQ(wheel(120), 2);   // not before the second point
    EXPECT_EQ(wheel(-120), 4);  // down: towards the end
    link.Head = 10;             // the one before the last of twelve values
    EXPECT_EQ(wheel(-120), 10);
    EXPECT_EQ(box.Zoom, zoom);  // the wheel did not zoom meanwhile
    EXPECT_EQ(box.CurrentModule, c.module);
  }
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

// The drawing toggles act on the active page and follow it when pages change; the module
// menu deletes the link of the output it names, as the module shows it.
TEST_F(MainFormTest, DrawingTogglesFollowThePageAndTheModuleMenuDeletesALink) {
  TMainForm form;
  start(form);
  // Returns null for an unknown name, and the callers use the result without a check, so a renamed
  // action crashes the test instead of failing it.
  auto item = [&form](const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); };
  EXPECT_FALSE(item("bFondNoir")->isEnabled());
  form.NewClick();
  TOBox& fresh = form.activeTab()->box();
  // Pairs each action with a live reading of the state it drives. Background holds several toggles
  // as separate bits, and bLiensManu is the inverse of AutoLinks.
  const struct {
    const char* name;
    std::function<bool()> on;
  } toggles[] = {
      {"bFondNoir", [&] { return (fresh.Background & 2) != 0; }},
      {"bOmbrage", [&] { return (fresh.Background & 4) != 0; }},
      {"bGras", [&] { return fresh.BoldLines; }},
      {"bLiensManu", [&] { return !fresh.AutoLinks; }},
  };
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.name);
    ASSERT_TRUE(item(t.name)->isEnabled());
    // Compared with its earlier value, so this step doesn't depend on how a new page is set up.
    const bool before = t.on();
    item(t.name)->trigger();
    EXPECT_NE(t.on(), before);
  }
  // Direct editing, ended by printing.
  item("bEditDir")->trigger();
  EXPECT_TRUE(fresh.DirectEdit);
  EXPECT_TRUE(item("bEditDir")->isChecked());
  {
    // Set up before the trigger so that the dialog is rejected as soon as it shows; fired() then
    // proves that it did appear.
    WhenShown<TPPrintForm> close([](TPPrintForm* dialog) { dialog->reject(); });
    item("Lorganigramme1")->trigger();
    EXPECT_TRUE(close.fired());
  }
  {
    WhenShown<QPrintDialog> close([](QPrintDialog* dialog) { dialog->reject(); });
    item("Lalgorithme1")->trigger();
    EXPECT_TRUE(close.fired());
  }
  // Direct editing has ended although both dialogs were cancelled.
  EXPECT_FALSE(fresh.DirectEdit);
  EXPECT_FALSE(item("bEditDir")->isChecked());

  ASSERT_TRUE(form.ChargeSource(utf8ToCp1252(dir.file("p/moteur.alm"))));
  // The loaded page is now the active one, so the actions must show its state and not that of the
  // page toggled above.
  EXPECT_FALSE(item("bFondNoir")->isChecked());
  EXPECT_FALSE(item("bOmbrage")->isChecked());
  TOBox& moteur = form.activeTab()->box();
  TFigure* decision = nullptr;
  // There is no break, so the last decision on the page is the one kept.
  for (int i = 0; i < moteur.ModuleCount(); ++i)
    if (moteur.Module(i)->Typ == ftDecision) decision = moteur.Module(i);
  ASSERT_NE(decision, nullptr);
  // Both outputs must be linked at the start, otherwise the checks below could not tell the
  // deleted link from the one that must survive.
  ASSERT_NE(decision->DownStream[0], nullptr);
  ASSERT_NE(decision->DownStream[1], nullptr);
  // The menu command works on the current module, so it is chosen before the trigger.
  moteur.CurrentModule = decision;
  // The inverse output is normally 1 and becomes 0 when the module shows its outputs swapped. The
  // command must empty that slot and leave slot 1 - inverse alone.
  const int inverse = (decision->Gauche & kGaucheSwapped) ? 0 : 1;
  item("Lieninverse1")->trigger();
  EXPECT_EQ(decision->DownStream[static_cast<size_t>(inverse)], nullptr);
  EXPECT_NE(decision->DownStream[static_cast<size_t>(1 - inverse)], nullptr);
  moteur.Pbx().Modified = false;
  form.Fermer1Click();
  EXPECT_TRUE(item("bFondNoir")->isChecked());  // the first page again
  EXPECT_TRUE(item("bLiensManu")->isChecked());
  fresh.Pbx().Modified = false;
  form.Toutfermer1Click();
  EXPECT_FALSE(item("bFondNoir")->isEnabled());
}

// The pointer over a module opens the direct editor, which is then enlarged and cleaned of blank
// lines. Zoom1 is disabled for as long as DirectEdit is on.
TEST_F(MainFormTest, TheDirectEditorGrowsAndTheZoomWaitsForDirectEditToEnd) {
  TMainForm form;
  start(form);
  form.NewClick();
  auto item = [&form](const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); };
  TTab* tab = form.activeTab();
  TOBox& box = tab->box();
  // Away from the page's left edge, where the editor would be held back.
  auto add = [&box](uint8_t type, uint16_t y, const std::string& text) {
    TFigure* m = box.Pbx().NewFigure(type);
    PlaceFigure(box, false, TPagePoint{700, y});
    m->Text = text;
    return m;
  };
  TFigure* sequence = add(ftSequence, 200, "a = 1;");
  TFigure* decision = add(ftDecision, 400, "a == 1");
  EXPECT_TRUE(item("Zoom1")->isEnabled());
  item("bEditDir")->trigger();
  ASSERT_TRUE(box.DirectEdit);
  EXPECT_FALSE(item("Zoom1")->isEnabled());
  QWidget* page = tab->view->viewport();
  // With the page scrolled to its origin, a module's page coordinates can serve as the pointer
  // position in the viewport.
  tab->view->scrollToPage(0, 0);
  for (TFigure* m : {sequence, decision}) {
    SCOPED_TRACE(m->Typ);
    const QPointF at(m->CenterX(), m->Middle());
    QMouseEvent move(QEvent::MouseMove, at, page->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Moving over the module is what brings up its editor, so DirectEditor() is asked for only
    // afterwards.
    QApplication::sendEvent(page, &move);
    QPlainTextEdit* editor = tab->view->DirectEditor();
    ASSERT_NE(editor, nullptr);
    // Size and centre are taken before enlarging, as the checks below are relative to them.
    const QSize before = editor->size();
    const int centre = editor->geometry().center().x();
    item("Agrandir1")->trigger();
    // Integer arithmetic: a width of 101 would become 151. A decision's editor grows in width
    // only, a sequence's in both directions.
    EXPECT_EQ(editor->width(), before.width() * 3 / 2);
    EXPECT_EQ(editor->height(), m->Typ == ftDecision ? before.height() : before.height() * 3 / 2);
    // Centred on the module again (it may not rise above the page's top).
    EXPECT_LE(std::abs(editor->geometry().center().x() - centre), 1);
    EXPECT_TRUE(editor->geometry().contains(at.toPoint()));
  }
  // This is the decision's editor, the last one opened. The sample holds an empty line and one
  // made only of spaces; both must go, while the final line break stays.
  tab->view->DirectEditor()->setPlainText(QStringLiteral("a = 1;\n\n  \nb = 2;\n"));
  item("Enleverlignesvides2")->trigger();
  EXPECT_EQ(tab->view->DirectEditor()->toPlainText(), QStringLiteral("a = 1;\nb = 2;\n"));
  item("bEditDir")->trigger();
  EXPECT_FALSE(box.DirectEdit);
  EXPECT_TRUE(item("Zoom1")->isEnabled());
  box.Pbx().Modified = false;
  form.Toutfermer1Click();
}

}  // namespace
