// The main window's side of stepping a program in the simulation window: the module of
// the current line is highlighted where the user can see it, beside the simulation
// window rather than under it.

#include <QRect>
#include <Qsci/qsciscintilla.h>
#include <QStackedWidget>
#include <QWidget>
#include <algorithm>

#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/figure.h"
#include "flowchart/forms/flow_canvas.h"
#include "shell/main_form.h"

namespace {

constexpr int kLinesPerModule = 60;  // the most lines one module's code is looked for in

// The page's view in page coordinates.
TExtent pageView(const TOBox& box, const QWidget* viewport) {
  if (box.VisibleArea) return box.VisibleArea();
  return TExtent{0, 0, viewport->width(), viewport->height()};
}

QRect onScreen(const QWidget* viewport, const TExtent& view, int32_t left, int32_t top, int32_t width, int32_t height) {
  return QRect(viewport->mapToGlobal(QPoint(left - view.Left, top - view.Top)), QSize(width, height));
}

long long area(const QRect& r) { return r.isEmpty() ? 0LL : static_cast<long long>(r.width()) * r.height(); }

}  // namespace

QRect TMainForm::FlowchartOnScreen() const {
  TTab* tab = activeTab();
  if (!tab || !tab->view || !CurrentBox || CurrentBox != &tab->box())
    return QRect(pageStack_->mapToGlobal(QPoint(0, 0)), pageStack_->size());
  const QWidget* viewport = tab->view->viewport();
  const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
  const TExtent v = pageView(*CurrentBox, viewport);
  QRect drawn;
  for (int i = 0; i < CurrentBox->ModuleCount(); ++i) {
    const TFigure* m = CurrentBox->Module(i);
    drawn |= onScreen(viewport, v, m->Left, m->Top, m->Width, m->Height);
  }
  // The links run a little outside the modules.
  drawn = (drawn.adjusted(-20, -20, 20, 20)) & view;
  return drawn.isEmpty() ? view : drawn;
}

void TMainForm::ShowSimulatedModule(int line, int kind, const QRect& covered) {
  TTab* tab = activeTab();
  if (!CurrentBox || !tab || !tab->view || CurrentBox != &tab->box()) return;
  // A line without a module marker belongs to the module whose code it continues: the
  // nearest marked line above it in the same function.
  TFigure* module = caretLineModule(line);
  for (int above = line - 1; !module && above > 0 && above >= line - kLinesPerModule; --above) {
    if (edAlgo_->text(above).startsWith(QLatin1Char('}'))) break;  // the end of another function
    module = caretLineModule(above);
  }
  if (!module) return;
  // The caret on that line is the simulation's: its move, reported later, leaves the
  // highlight alone.
  simulatedLine_ = line;
  // An error line's module is red, any other takes the current-module colour (lime). The
  // caret may have made the module current already, or the marks of the previous step left
  // it current but plain.
  const uint32_t colour = kind == 0 ? 0x0000FF : 0x00FF00;
  if (CurrentBox->CurrentModule != module)
    MarkModule(*CurrentBox, module, colour, true, false);
  else
    module->ModuleColor = colour;
  caretModule_ = module;

  QWidget* viewport = tab->view->viewport();
  const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
  const QRect hidden = covered & view;
  QRect shown = onScreen(viewport, pageView(*CurrentBox, viewport), module->Left, module->Top, module->Width,
                         module->Height);
  if (!hidden.isEmpty() && shown.intersects(hidden) && CurrentBox->OnScrollBy) {
    // The four bands of the view around the covered part; the largest one that holds the
    // module receives it (the largest of all when none does).
    const QRect bands[4] = {QRect(QPoint(view.left(), view.top()), QPoint(hidden.left() - 1, view.bottom())),
                            QRect(QPoint(hidden.right() + 1, view.top()), QPoint(view.right(), view.bottom())),
                            QRect(QPoint(view.left(), view.top()), QPoint(view.right(), hidden.top() - 1)),
                            QRect(QPoint(view.left(), hidden.bottom() + 1), QPoint(view.right(), view.bottom()))};
    const QRect* best = nullptr;
    for (const QRect& band : bands) {
      if (band.isEmpty()) continue;
      const bool fits = band.width() >= shown.width() && band.height() >= shown.height();
      const bool bestFits = best && best->width() >= shown.width() && best->height() >= shown.height();
      if (!best || (fits && !bestFits) || (fits == bestFits && area(band) > area(*best))) best = &band;
    }
    if (best) CurrentBox->OnScrollBy(shown.center().x() - best->center().x(), shown.center().y() - best->center().y());
  }
  refreshView();
}

void TMainForm::ClearSimulatedModule() {
  simulatedLine_ = -1;
  if (CurrentBox) MarkModule(*CurrentBox, nullptr, 0, false, false);
}
