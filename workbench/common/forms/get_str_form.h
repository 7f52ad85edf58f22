#pragma once

// A one-line text entry or a choice in a list, used by many commands through AskString.

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QEventLoop;
class QLineEdit;
class QPushButton;
class QTimer;

// Options of AskString.
inline constexpr uint8_t kAskList = 1;       // show the list, filled from the text
inline constexpr uint8_t kAskListLines = 2;  // list entries are the text's lines, not its words
inline constexpr uint8_t kAskListAppend =
    4;  // the edit stays; chosen entries append to it with ","
inline constexpr uint8_t kAskListIsAnswer =
    32;  // the list's own (typed or chosen) text is the answer

class TGetStrForm : public QDialog {
  Q_OBJECT

 public:
  TGetStrForm();

  // Sets the form up for one question (see AskString) and runs it until it is answered.
  bool Ask(const std::string& caption, std::string& text, int width, uint8_t options,
           bool nearActiveForm);

  QLineEdit* Edit1;
  QComboBox* Cb1;
  QPushButton* bOk;
  QPushButton* bAnnul;
  QTimer* Timer1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void finish(bool accepted);
  void updateOk();
  void entryChosen(int index);

  bool done_ = false;
  bool accepted_ = false;
  uint8_t options_ = 0;
  QEventLoop* loop_ = nullptr;  // the loop of the question under way
};

// Asks for a text with caption (cut to 128 characters). text gives the initial value, or
// in list mode the list's entries; it receives the answer when the user confirmed (true).
// width other than 0 sets the dialog's width; with nearActiveForm the dialog sits at the
// active window's left + 50, at the top of its client area, else in the screen's centre.
bool AskString(const std::string& caption, std::string& text, int width, uint8_t options,
               bool nearActiveForm);
