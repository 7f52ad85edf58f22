#pragma once

// The mail window: composes a message with attached files and hands it to the user's mail
// program; and the prompt that offers the users' forum.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The maker's mail address and the forum's web address.
inline constexpr const char* kMakerAddress = "plexodesk@dunor.example";
inline constexpr const char* kForumAddress = "https://www.dunor.example/plexoforum/";

class TMailForm : public QDialog {
  Q_OBJECT
 public:
  explicit TMailForm(QWidget* parent = nullptr);
  ~TMailForm() override;

  // Fills the window (language 0 English, 1 French; attachments: one real path a line)
  // and shows it; modal unless modal is cleared (tests).
  void Go(const std::string& address, const std::string& subject, int language, const std::string& comment,
          const std::string& attachments, const std::string& text, bool modal = true);

  // Hands the message to the mail program; false (reported) when it could not.
  bool bEnvoyerClick();
  void bCopyClick();
  bool sent() const { return sent_; }

 private:
  bool sendMail(const std::string& address, const std::string& subject, const std::string& text);
  void Montrer(bool show);

  QLineEdit* edAdresse_ = nullptr;
  QLineEdit* edObjet_ = nullptr;
  QPlainTextEdit* memoTexte_ = nullptr;
  QPlainTextEdit* memoFichJoints_ = nullptr;
  QLabel* comLab_ = nullptr;
  QLabel* infoLab_ = nullptr;
  QLabel* labels_[4] = {};
  QPushButton* bEnvoyer_ = nullptr;
  QPushButton* bCopy_ = nullptr;
  QPushButton* bFermer_ = nullptr;
  int language_ = 1;
  bool sent_ = false;
};

// Asks whether to open the users' forum and opens it in the browser on Yes.
void ProposeForum();
