#pragma once

// Handing a message to the user's mail program through "xdg-email": every field is one
// argument of its own, so no text of the message is ever read as an option or by a shell.
// No windows here.

#include <string>
#include <vector>

struct MailMessage {
  std::string address;                   // "" lets the mail program ask for it
  std::string subject;                   // Windows-1252
  std::string text;                      // Windows-1252, CR LF breaks
  std::vector<std::string> attachments;  // real absolute paths (UTF-8)
};

// The body sent: the text, then the attached files' names, so that a mail program that
// drops attachments loses nothing silently (Windows-1252).
std::string MailBody(const MailMessage& message);

// The arguments of "xdg-email" for the message (UTF-8). Empty when the address could be
// read as an option (it begins with "-").
std::vector<std::string> MailArguments(const MailMessage& message);

// The French (language 1) or English (0) reason for an exit code of "xdg-email" ("" when
// there is none).
std::string MailFailureReason(int exitCode, int language);
