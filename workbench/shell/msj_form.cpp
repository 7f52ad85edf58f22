/*
 * Compares the date of a program file on a server with that of a local file and reports the
 * outcome in a log. Go resets the window and sets the proxy, then VoirNouvelle checks the address
 * and sends one request; its handler compares the dates, and finish stores the result, sets the
 * download button and emits checked. An unusable address ends the check inside Go, before it
 * returns, so a listener must be connected beforehand; otherwise the answer comes later from the
 * event loop. reply_ holds the running request, which both the cancel button and the destructor
 * abort.
 */
#include "shell/msj_form.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QSslConfiguration>
#include <QTextEdit>
#include <QVBoxLayout>

#include <filesystem>

#include "common/common_services.h"
#include "platform/codec.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"
#include "shell/update_check.h"

namespace {

// The red byte is the lowest one: 0x0000FF is red and 0x800000 a dark blue.
QColor colourOf(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

TMsjForm::TMsjForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MsjForm"));
  setWindowTitle(toQ("Mise à jour rapide par internet"));
  auto* layout = new QVBoxLayout(this);
  rEd_ = new QTextEdit(this);
  rEd_->setObjectName(QStringLiteral("rEd"));
  rEd_->setReadOnly(true);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("ProgressBar1"));
  lab_ = new QLabel(this);
  lab_->setObjectName(QStringLiteral("Lab"));
  proxyGroup_ = new QGroupBox(toQ(" Serveur Proxy détecté "), this);
  proxyGroup_->setObjectName(QStringLiteral("ProxyGroup"));
  auto* proxyLayout = new QHBoxLayout(proxyGroup_);
  proxyName_ = new QLabel(proxyGroup_);
  proxyName_->setObjectName(QStringLiteral("ProxyNameLab"));
  proxyPort_ = new QLabel(proxyGroup_);
  proxyPort_->setObjectName(QStringLiteral("ProxyPortLab"));
  proxyLayout->addWidget(proxyName_);
  proxyLayout->addWidget(proxyPort_);
  auto* buttons = new QHBoxLayout;
  bTelech_ = new QPushButton(toQ("Télécharger"), this);
  bTelech_->setObjectName(QStringLiteral("bTelech"));
  bAnnuler_ = new QPushButton(toQ("&Annuler"), this);
  bAnnuler_->setObjectName(QStringLiteral("bAnnuler"));
  buttons->addWidget(bTelech_);
  buttons->addStretch(1);
  buttons->addWidget(bAnnuler_);
  layout->addWidget(rEd_);
  layout->addWidget(proxyGroup_);
  layout->addWidget(progress_);
  layout->addWidget(lab_);
  layout->addLayout(buttons);
  http_ = new QNetworkAccessManager(this);
  connect(bTelech_, &QPushButton::clicked, this, [this]() { bTelechClick(); });
  connect(bAnnuler_, &QPushButton::clicked, this, [this]() {
    // An aborted reply still emits finished, so the handler clears reply_ and reports through
    // finish.
    if (reply_) reply_->abort();
    close();
  });
  resize(480, 360);
}

TMsjForm::~TMsjForm() {
  // Done in the destructor's body, while the members and child widgets that the handler uses still
  // exist.
  if (reply_) reply_->abort();
}

void TMsjForm::Journal(const std::string& text, uint32_t colour) {
  rEd_->setTextColor(colourOf(colour));
  rEd_->append(QStringLiteral("---------"));
  // Only the carriage returns are taken out; line feeds in the text still break the line.
  rEd_->append(toQ(text).replace(QLatin1Char('\r'), QString()));
  // Back to black, so that lines appended without Journal do not take on the last colour.
  rEd_->setTextColor(Qt::black);
}

std::string TMsjForm::logText() const { return fromQ(rEd_->toPlainText()); }

bool TMsjForm::Go() {
  // The check is refused unless the data root holds a "Doc" folder; the window is then not shown
  // and checked is not emitted.
  if (!std::filesystem::is_directory(resolvePath(toStoredPath(dataRoot()) + "Doc"))) {
    ShowMsg("Mise à jour rapide impossible dans ce contexte.\rIl faut\r  - désinstaller cette version\r"
            "  - télécharger et installer la dernière version",
            2);
    return false;
  }
  // Until finish stores a result, bTelechClick has nothing to act on.
  result_ = -1;
  bTelech_->setEnabled(false);
  proxyGroup_->hide();
  // A range of 0 to 0 makes the bar show activity without a percentage; finish ends that.
  progress_->setRange(0, 0);
  rEd_->clear();
  rEd_->append(toQ("Patienter SVP.."));
  int port = 0;
  const std::string proxy = GetSystemProxy(port);
  if (!proxy.empty()) {
    proxyName_->setText(toQ(proxy));
    proxyPort_->setText(QString::number(port));
    proxyGroup_->show();
    http_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, toQ(proxy), static_cast<quint16>(port)));
  } else {
    // Set explicitly, so that a proxy from an earlier call of Go does not stay in use.
    http_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  }
  show();
  VoirNouvelle();
  return true;
}

void TMsjForm::VoirNouvelle() {
  server_ = UpdateServerAddress();
  // Both refusals end with 2 and leave the button as Go set it, disabled.
  switch (CheckServerAddress(server_)) {
    case ServerAddress::NotSet:
      Journal(kNotConfigured, 0x800000);
      return finish(2);
    case ServerAddress::NotHttps:
      Journal(kNotHttps, 0x0000FF);
      return finish(2);
    case ServerAddress::Usable:
      break;
  }
  QNetworkRequest request(QUrl(toQ(UpdateFileAddress(server_, "plexoria"))));
  // Never follow a redirection that leaves HTTPS.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  // These certificates are added to the default ones and do not replace them.
  if (!extraCa_.isEmpty()) ssl.addCaCertificates(extraCa_);
  request.setSslConfiguration(ssl);
  // A transfer stalled for 30 seconds is aborted and reaches the handler as an error.
  request.setTransferTimeout(30000);
  // HEAD brings the headers alone, which is enough as only the date is read.
  reply_ = http_->head(request);
  connect(reply_, &QNetworkReply::finished, this, [this]() {
    QNetworkReply* reply = reply_;
    // Cleared before anything else, so that neither the cancel button nor the destructor aborts a
    // reply that is already over.
    reply_ = nullptr;
    // The reply is still emitting its signal here, so it is deleted later from the event loop.
    reply->deleteLater();
    // Stays empty on a network error, a final address outside HTTPS or a missing date;
    // CompareUpdateDates receives that as no server date.
    std::optional<std::time_t> server;
    const QVariant date = reply->header(QNetworkRequest::LastModifiedHeader);
    const bool ok = reply->error() == QNetworkReply::NoError && reply->url().scheme() == QStringLiteral("https");
    if (ok && date.isValid()) server = date.toDateTime().toSecsSinceEpoch();
    const QString local =
        localFile_.empty() ? QCoreApplication::applicationFilePath() : QString::fromStdString(localFile_);
    // Both dates are seconds since the epoch, so time zones do not matter in the comparison.
    const std::time_t localDate = QFileInfo(local).lastModified().toSecsSinceEpoch();
    finish(CompareUpdateDates(server, localDate));
  });
}

void TMsjForm::finish(int result) {
  progress_->setRange(0, 1);
  progress_->setValue(0);
  result_ = result;
  // A result of 2 with an unusable address takes none of these branches, as VoirNouvelle has
  // already logged the reason.
  if (result == 0) {
    bTelech_->setEnabled(false);
    Journal(kUpToDate, 0x000000);
  } else if (result == 1) {
    bTelech_->setEnabled(true);
    Journal(kNewer, 0x008000);
    Journal("\"Télécharger\" ouvre la page de téléchargement dans le navigateur.", 0x008000);
  } else if (!server_.empty() && CheckServerAddress(server_) == ServerAddress::Usable) {
    bTelech_->setEnabled(false);
    rEd_->append(toQ("Test connexion internet.."));
    Journal("Connexion serveur introuvable", 0x0000FF);
  }
  // Emitted last, so that a listener finds result and logText up to date.
  emit checked(result);
}

void TMsjForm::bTelechClick() {
  if (result_ == 1) ShellOpen(server_);
}
