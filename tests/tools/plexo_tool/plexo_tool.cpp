// plexo-tool: a headless developer tool over the workbench libraries. Its output exists to
// be matched by tests: see tool.h for the conventions every subcommand follows.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/toolchain.h"
#include "platform/codec.h"
#include "platform/folders.h"
#include "platform/message_service.h"
#include "plexo_tool/tool.h"

namespace {

// The list lives inside the function so that it is built on first use. ToolCommand objects in
// other source files register while static objects are being initialised, and the order between
// source files is not defined, so a plain global vector might not exist yet when the first command
// arrives.
std::vector<const ToolCommand*>& commands() {
  static std::vector<const ToolCommand*> list;
  return list;
}

// Messages go to standard error; questions take their answers from PLEXO_ANSWERS.
class StderrMessageService : public MessageService {
 public:
  // Only y and n, in either case, count as answers and other characters are skipped, so "y, N"
  // gives two answers: yes, then no.
  StderrMessageService() {
    if (const char* env = std::getenv("PLEXO_ANSWERS"))
      for (const char* p = env; *p; ++p)
        if (*p == 'y' || *p == 'Y' || *p == 'n' || *p == 'N') answers_.push_back(*p == 'y' || *p == 'Y');
  }
  bool show(const std::string& text, uint8_t kind, int16_t, int16_t) override {
    std::string shown;
    for (char c : text) {
      if (c == '\r') shown += "\\r";
      else shown += c;
    }
    std::fprintf(stderr, "[kind %d] %s\n", kind, cp1252ToUtf8(shown).c_str());
    // Kinds other than 1 and 4 return here without using up an answer, so plain messages do not
    // shift the replies meant for later questions.
    if (kind != 1 && kind != 4) return false;
    // Once the answers run out, the size test gives false and next_ stays where it is.
    return next_ < answers_.size() && answers_[next_++];
  }

 private:
  std::vector<bool> answers_;
  size_t next_ = 0;
};

int usage() {
  std::fprintf(stderr, "usage: plexo-tool COMMAND [ARGS]\n");
  for (const auto* c : commands()) std::fprintf(stderr, "  plexo-tool %s\n", c->usage);
  return 2;
}

}  // namespace

ToolCommand::ToolCommand(const char* n, const char* u, int (*h)(int, char**))
    : name(n), usage(u), handler(h) {
  // The list keeps a bare pointer, so a command must have static storage and never be a temporary.
  commands().push_back(this);
}

void printLine(std::string_view cp1252) {
  std::string out = cp1252ToUtf8(cp1252);
  out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stdout);
}

std::string shownLines(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // A CR LF pair yields one line feed, while two CRs in a row yield two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool resolveToolchain(std::string& toolchain) {
  const std::string found = FindToolchain(dataRoot(), toolchain);
  if (!found.empty()) {
    toolchain = found;
    return true;
  }
  printError(utf8ToCp1252(toolchain) + ": filière introuvable");
  return false;
}

void printError(std::string_view cp1252) {
  std::fprintf(stderr, "plexo-tool: %s\n", cp1252ToUtf8(cp1252).c_str());
}

int usageError(const char* name) {
  for (const auto* c : commands())
    if (std::strcmp(c->name, name) == 0) std::fprintf(stderr, "usage: plexo-tool %s\n", c->usage);
  return 2;
}

std::string argText(const char* utf8) { return utf8ToCp1252(utf8); }

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "help") == 0) return usage();
  StderrMessageService messages;
  setMessageService(&messages);
  for (const auto* c : commands())
    if (std::strcmp(argv[1], c->name) == 0) {
      // The handler's argv[0] is its first own argument, since the program and command names are
      // skipped.
      int rc = c->handler(argc - 2, argv + 2);
      std::fflush(stdout);
      // The service is a local of main, so it is unregistered before it goes out of scope.
      setMessageService(nullptr);
      return rc;
    }
  return usage();
}
