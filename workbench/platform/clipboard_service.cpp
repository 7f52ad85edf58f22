/*
 * Holds one pointer to the clipboard in use, which the scoped installer saves and later puts back.
 */
#include "platform/clipboard_service.h"

namespace {
ClipboardService* g_installed = nullptr;

MemoryClipboard& defaultClipboard() {
  static MemoryClipboard clipboard;
  return clipboard;
}
}  // namespace

ClipboardService& clipboardService() { return g_installed ? *g_installed : defaultClipboard(); }

void setClipboardService(ClipboardService* service) { g_installed = service; }

ScopedClipboardService::ScopedClipboardService(ClipboardService& service) : previous_(g_installed) {
  g_installed = &service;
}

// Nested scopes must end in reverse order to restore correctly.
ScopedClipboardService::~ScopedClipboardService() { g_installed = previous_; }
