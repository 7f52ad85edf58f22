#pragma once

#include <QObject>

// Hints are kept as written, a CR between their lines: shown, each line goes on its own
// line of the tool tip.
class TToolTipLines : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
