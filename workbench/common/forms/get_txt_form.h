#pragma once

// A multi-line text entry with OK and Cancel.

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

class TGetTxtForm : public QDialog {
  Q_OBJECT

 public:
  TGetTxtForm();

  // Shows text (CR LF line ends) for editing, modally. OK: true, text replaced by the edited
  // text; Cancel: false, text left alone. With clearOnMouse, the first mouse move over the
  // text clears it (the text given is then a placeholder).
  bool Go(const std::string& caption, std::string& text, bool clearOnMouse);

  QPlainTextEdit* reTexte;
  QPushButton* bOk;
  QPushButton* bAnnule;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool clearOnMouse_ = false;
};
