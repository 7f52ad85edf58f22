// plexo-tool: a headless developer tool over the workbench libraries.
// Output is meant to be matched by tests: results on standard output one per line (UTF-8),
// messages on standard error as "[kind N] text", exit 0 on success, 1 when the operation
// reports failure, 2 on a usage error.

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Command {
  const char* name;
  const char* usage;
  int (*handler)(int argc, char** argv);
};

int usage();

const Command kCommands[] = {
    {"help", "help", [](int, char**) { return usage(), 0; }},
};

int usage() {
  std::fprintf(stderr, "usage: plexo-tool COMMAND [ARGS]\n");
  for (const auto& c : kCommands) std::fprintf(stderr, "  plexo-tool %s\n", c.usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  for (const auto& c : kCommands)
    if (std::strcmp(argv[1], c.name) == 0) return c.handler(argc - 2, argv + 2);
  return usage();
}
