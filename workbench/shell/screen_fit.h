#pragma once

// Keeps every window of the program whole on its screen: a window shown partly outside
// the screen's free area (a dialog placed beside a module near the right edge, a form
// taller than a 800-pixel screen) is shrunk to that area when it is larger, then moved
// inside it. Installed once on the application.

#include <QObject>

class QWidget;

class TScreenFit : public QObject {
 public:
  using QObject::QObject;
  // Moves (and when needed shrinks) window so that its frame lies in its screen's free
  // area. True when it changed anything.
  static bool Fit(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
