#pragma once

#include <QMainWindow>

// The workbench's main window: owns the flowchart pages, the program editors and the
// message list. Other parts reach the pages and editors through it.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
};
