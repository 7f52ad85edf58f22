#pragma once

// The system clipboard's text, behind a small interface: the program installs one over
// the desktop clipboard; tests and headless tools keep the default, held in memory.

#include <string>

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  // Text as Windows-1252 bytes (implementations convert at their edge).
  virtual std::string text() const = 0;
  virtual void setText(const std::string& text) = 0;
};

// A clipboard held in memory.
class MemoryClipboard : public ClipboardService {
 public:
  std::string text() const override { return text_; }
  void setText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

// The installed clipboard. Until one is installed, a MemoryClipboard.
ClipboardService& clipboardService();
// Installs service (not owned; must outlive its use). nullptr restores the default.
void setClipboardService(ClipboardService* service);

// Installs a clipboard for the lifetime of a scope, then restores the previous one.
class ScopedClipboardService {
 public:
  explicit ScopedClipboardService(ClipboardService& service);
  ~ScopedClipboardService();
  ScopedClipboardService(const ScopedClipboardService&) = delete;
  ScopedClipboardService& operator=(const ScopedClipboardService&) = delete;

 private:
  ClipboardService* previous_;
};
