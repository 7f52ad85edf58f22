#include "shell/mail.h"

#include "common/string_utils.h"
#include "platform/codec.h"

std::string MailBody(const MailMessage& m) {
  std::string body = m.text;
  if (!m.attachments.empty()) {
    body += "\r\n\r\nFichiers joints :\r\n";
    for (const std::string& a : m.attachments) body += utf8ToCp1252(a) + "\r\n";
  }
  return body;
}

std::vector<std::string> MailArguments(const MailMessage& m) {
  const std::string address = TrimAll(m.address);
  if (!address.empty() && address[0] == '-') return {};
  std::vector<std::string> args{"--utf8", "--subject", cp1252ToUtf8(m.subject), "--body", cp1252ToUtf8(MailBody(m))};
  for (const std::string& a : m.attachments) {
    args.push_back("--attach");
    args.push_back(a);
  }
  if (!address.empty()) args.push_back(cp1252ToUtf8(address));
  return args;
}

std::string MailFailureReason(int exitCode, int language) {
  // xdg-email's exit codes, read as the mail interface's error codes they stand for.
  int code = 2;
  if (exitCode == 2) code = 11;  // a file given does not exist
  if (exitCode == 5) code = 12;  // no permission to read a file given
  if (language == 1) {
    if (code == 11) return "Fichier attaché non trouvé";
    if (code == 12) return "Impossible d'ouvrir le fichier attaché";
    return {};
  }
  if (code == 11) return "ATTACHMENT_NOT_FOUND";
  if (code == 12) return "ATTACHMENT_OPEN_FAILURE";
  return "FAILURE";
}
