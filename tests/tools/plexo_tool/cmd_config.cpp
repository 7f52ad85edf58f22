// config-defaults FILE: writes the default option record, as it would be stored.
// config-set NAME=VALUE...: sets fields of the user's stored record (the settings folder
//   of XDG_CONFIG_HOME), starting from the defaults when none is stored yet.

#include <cstdio>
#include <cstring>

#include "codegen/config_options.h"
#include "common/config.h"
#include "platform/registry.h"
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

int runConfigSet(int argc, char** argv) {
  if (argc < 1) return usageError("config-set");
  Registry registry = Registry::user();
  TConfig config;
  std::memset(&config, 0, sizeof config);
  if (LitConfig(config, registry) != 0) {
    std::memset(&config, 0, sizeof config);
    ConfigParDefaut(config);
  }
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argText(argv[i]);
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || !SetConfigOption(config, arg.substr(0, eq), arg.substr(eq + 1))) {
      printError(arg + ": option inconnue");
      return 2;
    }
  }
  EcritConfig(config, registry);
  return 0;
}

const ToolCommand kConfigSet{"config-set", "config-set NAME=VALUE...", runConfigSet};
const ToolCommand kConfigDefaults{"config-defaults", "config-defaults FILE", runConfigDefaults};

}  // namespace
