/*
 * Passes texts to and from the system clipboard through Qt; without a clipboard, reads are empty
 * and writes are dropped.
 */
#include "shell/desktop_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/codec.h"

std::string DesktopClipboard::text() const {
  QClipboard* c = QGuiApplication::clipboard();
  return c ? fromQ(c->text()) : std::string();
}

void DesktopClipboard::setText(const std::string& text) {
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(toQ(text));
}
