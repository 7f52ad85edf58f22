#pragma once

// The workbench's identity: the splash window shown while it starts, the about box, and
// the application that turns an error no command handled into a warning.

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <string>

class QLabel;

// The splash: a small borderless window centred on the screen. A click drags it; once an
// unhandled error occurred, a click asks whether to quit.
class TLogoForm : public QWidget {
  Q_OBJECT
 public:
  TLogoForm();
  // After an unhandled error: a click on the window asks whether to quit.
  void armQuit();
  bool quitMode() const { return quitMode_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* logicLab_;
  QLabel* versLab_;
  bool quitMode_ = false;
};

// The about box.
class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  // Shows the box modally; true when closed with OK.
  bool Go();
};

// The release date in the short date form of the user's locale.
std::string ReleaseDateText();

// The program's application: an exception that reaches the event loop is shown as a
// warning (kind 2) and the command that raised it is abandoned.
class TPlexoApplication : public QApplication {
 public:
  TPlexoApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
  // The splash to arm after an error (may be null).
  static void setSplash(TLogoForm* splash);
};

// Shows the warning for an error that no command handled, and arms the splash.
void AppException(const std::string& message);
