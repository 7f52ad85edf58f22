// plexo-tool texttoint TEXT: the workbench's number reader, with its error message.
// plexo-tool eval EXPR [X]: the expression evaluator, with X standing for the variable X.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/evaluate.h"
#include "common/numbers.h"
#include "platform/message_service.h"
#include "plexo_tool/tool.h"

namespace {

// Passes messages on to the installed service and counts them.
class CountingMessages : public MessageService {
 public:
  CountingMessages() : next_(messageService()), scope_(*this) {}
  bool show(const std::string& text, uint8_t kind, int16_t dx, int16_t dy) override {
    ++count;
    return next_.show(text, kind, dx, dy);
  }
  int count = 0;

 private:
  MessageService& next_;
  ScopedMessageService scope_;
};

int runTextToInt(int argc, char** argv) {
  if (argc != 1) return usageError("texttoint");
  CountingMessages messages;
  const int32_t value = TextToInt(argText(argv[0]), true);
  printLine(std::to_string(value));
  // The reader reports a bad text by its sentinel value after its message.
  return value == kBadNumber && messages.count > 0 ? 1 : 0;
}

int runEval(int argc, char** argv) {
  if (argc != 1 && argc != 2) return usageError("eval");
  double x = 0;
  if (argc == 2) {
    std::string_view arg(argv[1]);
    auto res = std::from_chars(arg.data(), arg.data() + arg.size(), x);
    if (res.ec != std::errc() || res.ptr != arg.data() + arg.size()) return usageError("eval");
  }
  int errorPos = 0;
  const double v = Evaluate(argText(argv[0]), errorPos, 'X', x);
  if (errorPos != 0) {
    printLine("Erreur dans l'expression, position " + std::to_string(errorPos));
    return 1;
  }
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
  printLine(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
  return 0;
}

const ToolCommand kTextToInt{"texttoint", "texttoint TEXT", runTextToInt};
const ToolCommand kEval{"eval", "eval EXPR [X]", runEval};

}  // namespace
