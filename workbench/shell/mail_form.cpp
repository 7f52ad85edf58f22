/*
 * Builds the mail window, fills it and passes the composed message to "xdg-email" as a child
 * process. Go sets the language, captions and fields before the window shows; the Send button then
 * reads the fields back as the user left them, and sendMail turns them into arguments, starts the
 * program and judges its exit code. A failure is shown and leaves the fields in place for another
 * try, while success swaps the text for a confirmation. The forum prompt at the end is independent
 * of the window.
 */
#include "shell/mail_form.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/child_process.h"
#include "platform/codec.h"
#include "shell/mail.h"

namespace {

// How long the mail program is given to take the message before it is left running.
constexpr int kMailWaitMs = 30000;

}  // namespace

// Creates the widgets without captions: Go supplies them, so it must run before the window is of
// use.
TMailForm::TMailForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName(QStringLiteral("MailForm"));
  auto* grid = new QGridLayout(this);
  // Go and Montrer rely on this order: 0 address, 1 subject, 2 text, 3 attached files.
  for (int i = 0; i < 4; ++i) {
    labels_[i] = new QLabel(this);
    labels_[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
  }
  edAdresse_ = new QLineEdit(this);
  edAdresse_->setObjectName(QStringLiteral("edAdresse"));
  edObjet_ = new QLineEdit(this);
  edObjet_->setObjectName(QStringLiteral("edObjet"));
  memoTexte_ = new QPlainTextEdit(this);
  memoTexte_->setObjectName(QStringLiteral("memoTexte"));
  memoFichJoints_ = new QPlainTextEdit(this);
  memoFichJoints_->setObjectName(QStringLiteral("memoFichJoints"));
  comLab_ = new QLabel(this);
  comLab_->setObjectName(QStringLiteral("ComLab"));
  infoLab_ = new QLabel(this);
  infoLab_->setObjectName(QStringLiteral("InfoLab"));
  infoLab_->setStyleSheet(QStringLiteral("color: #000080; font-size: 16pt;"));
  infoLab_->setWordWrap(true);
  grid->addWidget(labels_[0], 0, 0);
  grid->addWidget(edAdresse_, 0, 1);
  grid->addWidget(labels_[1], 1, 0);
  grid->addWidget(edObjet_, 1, 1);
  grid->addWidget(labels_[2], 2, 0, Qt::AlignTop);
  grid->addWidget(memoTexte_, 2, 1);
  grid->addWidget(labels_[3], 3, 0, Qt::AlignTop);
  grid->addWidget(memoFichJoints_, 3, 1);
  grid->addWidget(infoLab_, 4, 0, 1, 2);
  grid->addWidget(comLab_, 5, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  bEnvoyer_ = new QPushButton(this);
  bEnvoyer_->setObjectName(QStringLiteral("bEnvoyer"));
  bCopy_ = new QPushButton(this);
  bCopy_->setObjectName(QStringLiteral("bCopy"));
  bFermer_ = new QPushButton(this);
  bFermer_->setObjectName(QStringLiteral("bFermer"));
  buttons->addWidget(bEnvoyer_);
  buttons->addWidget(bCopy_);
  buttons->addStretch(1);
  buttons->addWidget(bFermer_);
  grid->addLayout(buttons, 6, 0, 1, 2);
  connect(bEnvoyer_, &QPushButton::clicked, this, [this]() { bEnvoyerClick(); });
  connect(bCopy_, &QPushButton::clicked, this, [this]() { bCopyClick(); });
  connect(bFermer_, &QPushButton::clicked, this, &QDialog::close);
  resize(521, 656);
}

TMailForm::~TMailForm() = default;

void TMailForm::Go(const std::string& address, const std::string& subject, int language, const std::string& comment,
                   const std::string& attachments, const std::string& text, bool modal) {
  // Any value but 0 becomes 1, which keeps the index into kCaptions in range: 7 gives French.
  language_ = language == 0 ? 0 : 1;
  // Columns: 0 the title, 1 to 4 the labels, 5 Send, 6 Close, 7 Copy.
  static const char* const kCaptions[2][8] = {
      {"Send by EMail", "Mail address", "Summary", "Text", "Joined files", "Send", "Close", "Copy to clipboard"},
      {"Envoyer par EMail", "Adresse", "Objet", "Texte", "Fichiers joints", "Envoyer", "Fermer", "Copier"}};
  const char* const* c = kCaptions[language_];
  setWindowTitle(toQ(c[0]));
  for (int i = 0; i < 4; ++i) labels_[i]->setText(toQ(c[i + 1]));
  bEnvoyer_->setText(toQ(c[5]));
  bFermer_->setText(toQ(c[6]));
  bCopy_->setText(toQ(c[7]));
  sent_ = false;
  bCopy_->setEnabled(true);
  // Must come before the attachment test below: it shows the files field and its label, which are
  // then hidden again when there are no files.
  Montrer(true);
  edAdresse_->setText(toQ(address));
  edObjet_->setText(toQ(subject));
  memoTexte_->setPlainText(toQ(text));
  const bool withFiles = !TrimAll(attachments).empty();
  // The paths are UTF-8, which fromStdString decodes and sendMail's toStdString gives back
  // unchanged.
  memoFichJoints_->setPlainText(QString::fromStdString(attachments));
  memoFichJoints_->setVisible(withFiles);
  labels_[3]->setVisible(withFiles);
  memoTexte_->setMinimumHeight(withFiles ? 273 : 348);
  comLab_->setText(toQ(comment));
  bEnvoyer_->setEnabled(true);
  if (modal)
    exec();
  else
    show();
}

void TMailForm::Montrer(bool show) {
  labels_[2]->setVisible(show);
  labels_[3]->setVisible(show);
  memoTexte_->setVisible(show);
  memoFichJoints_->setVisible(show);
  infoLab_->setVisible(!show);
}

bool TMailForm::bEnvoyerClick() {
  const bool ok = sendMail(fromQ(edAdresse_->text()), fromQ(edObjet_->text()), fromQ(memoTexte_->toPlainText()));
  sent_ = true;
  return ok;
}

bool TMailForm::sendMail(const std::string& address, const std::string& subject, const std::string& text) {
  MailMessage message;
  message.address = address;
  message.subject = subject;
  message.text = text;
  // The list is read from the field, so the user's edits to it count. A relative path is completed
  // from the working directory: "a.txt" under "/home/u" becomes "/home/u/a.txt". Existence is not
  // checked here; exit code 2 reports a missing file.
  for (const QString& line : memoFichJoints_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) continue;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(trimmed.toStdString(), ec);
    message.attachments.push_back(ec ? trimmed.toStdString() : absolute.string());
  }
  auto failed = [this](const std::string& reason) {
    ShowMsg((language_ == 1 ? "Le message ne peut pas être envoyé\r\r" : "The message cannot be sent\r\r") + reason, 3);
    return false;
  };
  // Empty only for an address beginning with "-"; a blank address still yields the subject and
  // body arguments and goes on.
  const std::vector<std::string> args = MailArguments(message);
  if (args.empty()) return failed(language_ == 1 ? "Adresse incorrecte" : "BAD_ADDRESS");
  auto child = ChildProcess::start("xdg-email", args);
  if (!child) return failed(MailFailureReason(-1, language_));
  // The mail program may stay open with its composer: the answer is awaited a while, the
  // interface going on meanwhile, then the program is left to the user.
  std::optional<int> code;
  // wait(0) polls without blocking, first before any pause, then every 50 ms: at most 30000 / 50 =
  // 600 polls.
  for (int waited = 0; waited < kMailWaitMs && !(code = child->wait(0)); waited += 50) WaitMs(50);
  // No exit code by then counts as success, like code 0, and leads to the confirmation.
  if (!code)
    child->detach();
  else if (*code != 0)
    return failed(MailFailureReason(*code, language_));
  // Stays disabled until the next Go, so the same message is not sent twice.
  bEnvoyer_->setEnabled(false);
  infoLab_->setText(toQ(language_ == 1 ? "Le message a été placé dans la boite\rd'envoi de votre logiciel de messagerie"
                                        : "Message placed in consignment box")
                        .replace(QLatin1Char('\r'), QLatin1Char('\n')));
  Montrer(false);
  return true;
}

// Copies the text alone, without the subject or file names; Go enables the button again.
void TMailForm::bCopyClick() {
  QApplication::clipboard()->setText(memoTexte_->toPlainText());
  ShowMsg("Le message est dans le presse-papier", 0);
  bCopy_->setEnabled(false);
}

void ProposeForum() {
  if (ShowMsg("Les utilisateurs de PlexoDesk peuvent\rcommuniquer via un forum nommé \"Plexoforum\"\r\rAccéder au forum ?", 1))
    ShellOpen(kForumAddress);
}
