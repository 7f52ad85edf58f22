// config-defaults FILE: writes the default option record, as it would be stored.

#include <cstdio>
#include <cstring>

#include "common/config.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "plexo_tool/tool.h"

namespace {

int runConfigDefaults(int argc, char** argv) {
  if (argc != 1) return usageError("config-defaults");
  TConfig config;
  std::memset(&config, 0, sizeof config);
  ConfigParDefaut(config);
  if (!writeFileAtomic(argv[0], ConfigBytes(config))) {
    std::fprintf(stderr, "plexo-tool: %s: %s\n", argv[0],
                 cp1252ToUtf8("écriture impossible").c_str());
    return 1;
  }
  return 0;
}

const ToolCommand kConfigDefaults{"config-defaults", "config-defaults FILE", runConfigDefaults};

}  // namespace
