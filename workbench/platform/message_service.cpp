/*
 * Routes messages through one process-wide pointer, falling back to a recorder when nothing is
 * installed, and lets a scope swap that pointer and put it back.
 */
#include "platform/message_service.h"

namespace {
MessageService* g_installed = nullptr;

RecordingMessageService& defaultRecorder() {
  // Built on first use, so it is ready even for calls made during static initialisation.
  static RecordingMessageService recorder;
  return recorder;
}
}  // namespace

MessageService& messageService() { return g_installed ? *g_installed : defaultRecorder(); }

void setMessageService(MessageService* service) { g_installed = service; }

bool RecordingMessageService::show(const std::string& text, uint8_t kind, int16_t dx, int16_t dy) {
  shown_.push_back({text, kind, dx, dy});
  // Only the questions take an answer (6: a Yes/No/Cancel question); the others never say Yes.
  if (kind != 1 && kind != 4 && kind != 6) return false;
  bool answer = false;
  // Only questions reach the queue, so other messages never use up an answer.
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  return answer;
}

// The initialiser saves the old pointer, possibly null, before the body overwrites it. Nested
// scopes must end in reverse order.
ScopedMessageService::ScopedMessageService(MessageService& service) : previous_(g_installed) {
  g_installed = &service;
}

ScopedMessageService::~ScopedMessageService() { g_installed = previous_; }
