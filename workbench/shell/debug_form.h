#pragma once

// The external-debugger follower: a small stay-on-top window beside the development
// environment that shows the flowchart and keeps lit the module that produced the line the
// environment's debugger stands on. It copies that line out of the environment with keys,
// reads the module marker at its end, and looks again when one of the toolchain's step
// keys was pressed (or every 800 ms when there are none). The same window also shows the
// flowchart full screen. TInfoPermForm is the small note window at the screen's corner.
//
// The follower shows a copy of the page's flowchart: its zoom, its moves to the window's
// corner and any other flowchart a marker names are loaded into the copy, so that the
// page and its unsaved changes are never touched.

#include <QByteArray>
#include <QWidget>

#include <memory>
#include <string>

#include "shell/edi_launch.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSocketNotifier;
class QTimer;
class QToolBar;
class TFlowCanvas;
class TKeyWatcher;
class TMainForm;
class TOBox;

class TInfoPermForm : public QWidget {
  Q_OBJECT
 public:
  explicit TInfoPermForm(QWidget* parent = nullptr);
  // Shows text in a window of height x width at the bottom right of the screen.
  void Go(const std::string& text, int height, int width);

 private:
  QPlainTextEdit* Memo1 = nullptr;
};

class TDebugForm : public QWidget {
  Q_OBJECT
 public:
  explicit TDebugForm(TMainForm& main);
  ~TDebugForm() override;

  // Follows the current page's flowchart (full screen: only shows it). False without one.
  bool Go(bool fullScreen);
  bool fullScreen() const { return fullScreen_; }
  // How the environment was reached by the last launch (0 there, 1 started, 2 programmer).
  int LaunchMode = 0;

  // The key watcher: on with the window's step keys, off. HookOn is a no-op without a
  // display that reports raw keys.
  void HookOn(const std::string& keys);
  void HookOff();
  bool hooked() const { return watcher_ != nullptr; }
  // A named key seen by the watcher.
  void KeyEvent(const std::string& name, bool released);

  // One look at the environment's line (the timer's tick).
  void Timer1Timer();
  // The line copied from the environment: marks its module when it changed. True when it
  // changed.
  bool NewModule(const std::string& line);
  // The number of the module lit in the follower (-1: none).
  int currentModuleNumber() const;
  TOBox* document() const { return doc_.get(); }
  const std::string& stepKeys() const { return stepKeys_; }
  bool timerActive() const;
  bool otherFlowchartLoaded() const { return otherLoaded_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void buildView();
  void FixeDim();
  void dockRight();
  void ActiveEDI();
  void bStepButtonsClick(int tag);
  void AppliDebug1Click();
  void ReduitBouton1Click();
  void bRevoirClick();
  void RetourPlexoDesk1Click();
  std::string caption() const;

  TMainForm& main_;
  std::unique_ptr<TOBox> doc_;
  TFlowCanvas* view_ = nullptr;
  QToolBar* tbDebug_ = nullptr;
  QAction* buttons_[7] = {};
  QMenu* DebugPopup_ = nullptr;
  QAction* zoom1_ = nullptr;
  QAction* Lienclignotant1_ = nullptr;
  QAction* ReduitBouton1_ = nullptr;
  QAction* Opacit1_ = nullptr;
  QPushButton* bRevoir_ = nullptr;
  QTimer* Timer1_ = nullptr;
  std::unique_ptr<TKeyWatcher> watcher_;
  QSocketNotifier* watcherNotifier_ = nullptr;
  std::string watchedKeys_;
  TStepKeyText keyText_;  // the modifier held, from HookOn on
  std::string stepKeys_;
  int zoom_ = 3;
  bool movedByUser_ = false;
  bool placing_ = false;  // the window is being placed by the program, not the user
  bool fullScreen_ = false;
  bool otherLoaded_ = false;
  QRect reducedFrom_;
  // The main window's place, size and state when the follower hid it: it comes back as it
  // was, whatever the window manager does with a window shown again.
  QByteArray mainGeometry_;
  Qt::WindowStates mainState_;
  void showMain();
  std::unique_ptr<TInfoPermForm> note_;
};
