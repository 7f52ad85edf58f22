#pragma once

// The desktop's clipboard behind the clipboard service: what the program installs, so that
// texts handed to other programs (the development environment's paste) and copied back
// from them go through the system clipboard.

#include "platform/clipboard_service.h"

class DesktopClipboard : public ClipboardService {
 public:
  std::string text() const override;
  void setText(const std::string& text) override;
};
