#pragma once

// The one channel through which the workbench shows messages and asks short questions.
// The program installs a Qt implementation; tests and headless tools install a recorder
// that answers as told and keeps what it was shown. Nothing headless may block on a window.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Shows a message of the given kind (0 information, 1 question Yes/No, 2 warning,
  // 3 error, 4 warning Yes/No, 5 warning without buttons) and returns true only for Yes.
  // text is Windows-1252; "\r" breaks a line. dx, dy: placement offsets, 0 and 0 to centre.
  virtual bool show(const std::string& text, uint8_t kind, int16_t dx, int16_t dy) = 0;
  // A question answered Yes (1), No (0) or cancelled (-1: Escape, the close box,
  // "Annuler"). By default a Yes/No question that cannot be cancelled.
  virtual int askYesNoCancel(const std::string& text) { return show(text, 1, 0, 0) ? 1 : 0; }
  // Shows a transient notice that goes away by itself after ms milliseconds; hint (2 to
  // 100 characters, e.g. "Patienter") is shown small beside it. Headless: shows nothing.
  virtual void notice(const std::string& text, uint16_t ms, const std::string& hint) {
    (void)text, (void)ms, (void)hint;
  }
};

// The installed service. Until one is installed, a RecordingMessageService answering No.
MessageService& messageService();
// Installs service (not owned; must outlive its use). nullptr restores the default recorder.
void setMessageService(MessageService* service);

// Keeps every message shown and answers questions from a queue (No when it is empty).
class RecordingMessageService : public MessageService {
 public:
  struct Shown {
    std::string text;
    uint8_t kind;
    int16_t dx, dy;
  };
  struct Notice {
    std::string text;
    uint16_t ms;
    std::string hint;
  };
  bool show(const std::string& text, uint8_t kind, int16_t dx, int16_t dy) override;
  // Recorded with kind 6; a queued cancel answers first, then the Yes/No queue.
  int askYesNoCancel(const std::string& text) override {
    if (cancels_ > 0) {
      --cancels_;
      shown_.push_back({text, 6, 0, 0});
      return -1;
    }
    const bool yes = show(text, 6, 0, 0);
    return yes ? 1 : 0;
  }
  void queueCancel() { ++cancels_; }
  void notice(const std::string& text, uint16_t ms, const std::string& hint) override {
    notices_.push_back({text, ms, hint});
  }
  const std::vector<Notice>& notices() const { return notices_; }
  void queueAnswers(std::initializer_list<bool> answers) {
    for (bool a : answers) answers_.push_back(a);
  }
  const std::vector<Shown>& shown() const { return shown_; }
  void clear() { shown_.clear(); answers_.clear(); notices_.clear(); }

 private:
  std::vector<Shown> shown_;
  std::deque<bool> answers_;
  std::vector<Notice> notices_;
  int cancels_ = 0;
};

// Installs a service for the lifetime of a scope, then restores the previous one.
class ScopedMessageService {
 public:
  explicit ScopedMessageService(MessageService& service);
  ~ScopedMessageService();
  ScopedMessageService(const ScopedMessageService&) = delete;
  ScopedMessageService& operator=(const ScopedMessageService&) = delete;

 private:
  MessageService* previous_;
};
