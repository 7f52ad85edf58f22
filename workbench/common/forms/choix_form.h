#pragma once

// A question with a few answers: an explanation on the left, one radio button per answer
// on the right; a click on an answer is the choice.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QRadioButton;
class QTextEdit;

class TChoixForm : public QDialog {
  Q_OBJECT

 public:
  TChoixForm();
  ~TChoixForm() override;

  // Shows the question modally. choices holds the answers, each ended by "|"
  // ("0|1|Annuler|"); a last answer without "|" is dropped. The explanation's CRs break
  // its lines. Afterwards ChosenIndex and ChosenText give the answer.
  void Choisir(const std::string& explanation, const std::string& choices,
               const std::string& caption);

  uint8_t ChosenIndex() const { return chosenIndex_; }
  const std::string& ChosenText() const { return chosenText_; }

  QWidget* Panel1;
  QGroupBox* rg;
  QTextEdit* REd;

 protected:
  void reject() override {}  // there is no way out but an answer

 private:
  std::vector<std::unique_ptr<QRadioButton>> buttons_;  // this question's answers
  uint8_t chosenIndex_ = 0;
  std::string chosenText_;
};
