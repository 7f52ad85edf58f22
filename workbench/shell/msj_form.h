#pragma once

// The update check window: asks the maker's server (HTTPS, certificate checked) for the
// date of the program file and says whether a newer version exists. It never downloads or
// runs anything: "Télécharger" opens the download page in the desktop's browser.

#include <QDialog>
#include <QList>
#include <QSslCertificate>

#include <cstdint>
#include <string>

class QLabel;
class QGroupBox;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QTextEdit;

class TMsjForm : public QDialog {
  Q_OBJECT
 public:
  explicit TMsjForm(QWidget* parent = nullptr);
  ~TMsjForm() override;

  // Prepares and shows the window and starts the check (its answer comes later: see
  // checked). False when the check cannot run here (said so).
  bool Go();

  // Certificates trusted besides the system's (tests with their own server).
  void addCaCertificates(const QList<QSslCertificate>& certificates) { extraCa_ += certificates; }
  // The program file whose date is compared (default: the running program).
  void setLocalFile(const std::string& realPath) { localFile_ = realPath; }

  // The log as plain text (Windows-1252).
  std::string logText() const;
  // The last result: 0 not newer, 1 newer, 2 no answer, -1 no check made.
  int result() const { return result_; }

  void Journal(const std::string& text, uint32_t colour);
  void bTelechClick();

 signals:
  void checked(int result);

 private:
  void VoirNouvelle();
  void finish(int result);

  QTextEdit* rEd_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* lab_ = nullptr;
  QPushButton* bTelech_ = nullptr;
  QPushButton* bAnnuler_ = nullptr;
  QGroupBox* proxyGroup_ = nullptr;
  QLabel* proxyName_ = nullptr;
  QLabel* proxyPort_ = nullptr;
  QNetworkAccessManager* http_ = nullptr;
  QNetworkReply* reply_ = nullptr;
  QList<QSslCertificate> extraCa_;
  std::string localFile_;
  std::string server_;
  int result_ = -1;
};
