/*
 * Watches the application's Show events and brings top-level windows, other than popups, tool tips
 * and splash screens, back inside their screen. eventFilter() only schedules Fit(), which shrinks
 * first and moves second, because the limits of the position depend on the final frame size.
 */
#include "shell/screen_fit.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

bool TScreenFit::Fit(QWidget* window) {
  if (!window || !window->isWindow() || !window->isVisible() || window->isMaximized() || window->isFullScreen())
    return false;
  QScreen* screen = window->screen();
  if (!screen) return false;
  const QRect free = screen->availableGeometry();
  QRect frame = window->frameGeometry();
  if (free.contains(frame)) return false;
  // The frame's borders and title bar, which the window's own size does not hold.
  const int extraW = frame.width() - window->width();
  const int extraH = frame.height() - window->height();
  if (frame.width() > free.width() || frame.height() > free.height()) {
    const int w = std::max(window->minimumWidth(), std::min(window->width(), free.width() - extraW));
    const int h = std::max(window->minimumHeight(), std::min(window->height(), free.height() - extraH));
    window->resize(w, h);
    frame.setSize(QSize(w + extraW, h + extraH));
  }
  // QRect::right() is left + width - 1, hence the + 1: in an area 1920 wide from 0, a frame 600
  // wide at x 1500 moves to 1320. The inner max keeps the upper limit from falling below the lower
  // one, which std::clamp requires, when the minimum size exceeds the area.
  const int x = std::clamp(frame.x(), free.left(), std::max(free.left(), free.right() + 1 - frame.width()));
  const int y = std::clamp(frame.y(), free.top(), std::max(free.top(), free.bottom() + 1 - frame.height()));
  window->move(x, y);
  return true;
}

bool TScreenFit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    const Qt::WindowType type = w->windowType();
    if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen) {
      // Once the window manager has framed and placed it.
      const QPointer<QWidget> window(w);
      QTimer::singleShot(0, w, [window]() { Fit(window); });
      QTimer::singleShot(150, w, [window]() { Fit(window); });
    }
  }
  return QObject::eventFilter(watched, event);
}
