#pragma once

// A transient notice: a small borderless translucent window over the main window that
// shows a short message, optionally with a hint ("Patienter") at its top left, and goes
// away by itself.

#include <QWidget>

#include <cstdint>
#include <string>

class QLabel;

class TDelayMsgForm : public QWidget {
  Q_OBJECT

 public:
  // Centred on owner (on the screen without one).
  explicit TDelayMsgForm(QWidget* owner = nullptr);

  // Shows message (hint + ".." beside it when hint is 2 to 100 characters long); with a time
  // other than 0, beeps and waits ms milliseconds while events go on; then hides.
  void Go(uint16_t ms, const std::string& message, const std::string& hint);

  QLabel* dlLab;
  QLabel* ConseilLab;

 private:
  QWidget* owner_;
};
