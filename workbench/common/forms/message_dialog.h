#pragma once

// The program's message dialog: the message service shown as a modal QMessageBox, and the
// window-layer hooks of the common services (event-processing wait, Control-key probe).

#include <QString>

#include "platform/message_service.h"

class QMessageBox;

// Shows each message as a modal QMessageBox: icon, caption and buttons by kind, placed by
// the offsets relative to the active window's client area (centred when both are 0).
class QtMessageService : public MessageService {
 public:
  bool show(const std::string& text, uint8_t kind, int16_t dx, int16_t dy) override;
  int askYesNoCancel(const std::string& text) override;
  // The transient notice window (TDelayMsgForm).
  void notice(const std::string& text, uint16_t ms, const std::string& hint) override;
};

// The text as the box shows it: Windows-1252 decoded, each "\r" (or "\r\n") a line break.
QString messageBoxText(const std::string& text);

// Sets up box for a message of the given kind (icon, caption, buttons, text); used by
// QtMessageService before it runs the box.
void prepareMessageBox(QMessageBox& box, const std::string& text, uint8_t kind);

// Installs the Qt message service, the event-processing wait behind WaitMs, the
// Control-key probe behind IsCtrlDown and the trash behind ShellDelete. Called once by the program
// after creating its QApplication; the installed objects live until the program ends.
void installQtCommonServices();
