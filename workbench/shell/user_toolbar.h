#pragma once

// The user toolbar: buttons that each start a person's own tool, kept in "UserBtn.ini" of
// the buttons folder. The toolbar exists only while it holds a button.

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "shell/user_buttons.h"

class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

class TUserToolbar : public QObject {
  Q_OBJECT
 public:
  explicit TUserToolbar(QMainWindow& window);
  ~TUserToolbar() override;

  // The file of the buttons (real path), in the buttons folder of the record.
  static std::string IniPath();

  // Adds the buttons of "UserBtn.ini" at the end of the toolbar.
  void LoadIni();
  // Writes "UserBtn.ini" (deletes it without buttons); a failed write is reported.
  bool SaveIni();
  // Removes every button and the toolbar.
  void ClearButtons();
  // Adds a button at the end of the toolbar, made when there is none.
  void NewButton(const Tbtn& button);
  // Gives the current button a new description.
  void ModifyCurrent(const Tbtn& button);
  // Removes the current button (the toolbar goes with the last one).
  void DeleteCurrent();

  const std::vector<TaggedButton>& buttons() const { return buttons_; }
  // The button the pointer last moved over (-1: none).
  int current() const { return current_; }
  void setCurrent(int index) { current_ = index; }
  QToolBar* toolbar() const { return bar_; }

  // Runs a button's description: expands its command line and starts the program without
  // a shell. False when nothing was started (the reason was shown).
  static bool Run(const Tbtn& button);

  // A button's click: the options dialog may answer with the fields it is editing.
  std::function<bool(Tbtn&)> editedFields;
  // The popup menu's entries that need the options dialog.
  std::function<void()> newButtonRequested;
  std::function<void()> modifyRequested;
  std::function<void()> editFileRequested;

 private:
  void clicked(int index);
  void makeToolbar();
  void refreshGlyph(int index);

  QMainWindow& window_;
  QToolBar* bar_ = nullptr;
  QMenu* menu_ = nullptr;
  std::vector<TaggedButton> buttons_;
  std::vector<QToolButton*> widgets_;
  int current_ = -1;
};

// What a user button's program learns of the project and the toolchain now.
ButtonContext CurrentButtonContext();
// Writes "InfoBtn.ini" in the buttons folder; false when it could not be written.
bool WriteInfoFile(const ButtonContext& context);
