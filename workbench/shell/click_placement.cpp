/*
 * Takes over a canvas's input until the user clicks a point or gives up. Await() installs an event
 * filter object and keeps it in gWaiting; eventFilter() turns the next press into a call to
 * finish(), which removes the filter and runs exactly one of the two callbacks, if it is set.
 */
#include "shell/click_placement.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "flowchart/forms/flow_canvas.h"

namespace {
TClickPlacement* gWaiting = nullptr;
}

TClickPlacement::TClickPlacement(TFlowCanvas& view, Place place, std::function<void()> cancelled)
    : QObject(&view), view_(&view), place_(std::move(place)), cancelled_(std::move(cancelled)) {
  view.viewport()->installEventFilter(this);
  // Mouse events arrive at the viewport, while Escape may arrive at the view itself, so both are
  // filtered.
  view.installEventFilter(this);
  view.viewport()->setCursor(Qt::PointingHandCursor);
}

void TClickPlacement::Await(TFlowCanvas& view, Place place, std::function<void()> cancelled) {
  // The earlier placement's cancelled callback runs here, before the new one starts.
  Cancel();
  gWaiting = new TClickPlacement(view, std::move(place), std::move(cancelled));
}

bool TClickPlacement::Waiting() { return gWaiting != nullptr; }

void TClickPlacement::Cancel() {
  if (gWaiting) gWaiting->finish(false);
}

void TClickPlacement::finish(bool placed, int32_t x, int32_t y) {
  // Cleared before the callbacks run, so that a callback can start another placement.
  if (gWaiting == this) gWaiting = nullptr;
  if (view_) {
    view_->viewport()->removeEventFilter(this);
    view_->removeEventFilter(this);
    view_->viewport()->unsetCursor();
  }
  // The callbacks may open windows: this object goes once the event is over.
  Place place = std::move(place_);
  std::function<void()> cancelled = std::move(cancelled_);
  deleteLater();
  if (placed && place) place(x, y);
  if (!placed && cancelled) cancelled();
}

bool TClickPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (!view_) return false;
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    finish(false);
    return true;
  }
  if (watched != view_->viewport()) return false;
  // Swallowed so the canvas does not act on them while the placement waits; Qt sends a double
  // click in place of the second press.
  if (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonRelease) return true;
  if (event->type() != QEvent::MouseButtonPress) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() == Qt::LeftButton) {
    const QRect page = view_->visiblePage();
    // The viewport position is shifted by the scrolled origin: a click at (30, 40) with the page
    // at left 200, top 500 gives (230, 540).
    finish(true, static_cast<int32_t>(mouse->position().x()) + page.left(),
           static_cast<int32_t>(mouse->position().y()) + page.top());
  } else {
    finish(false);
  }
  return true;
}
