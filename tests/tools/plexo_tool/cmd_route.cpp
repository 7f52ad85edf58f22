// Routing of flowcharts:
//   route FILE [--toolchain TC] [--variant N] [--french] [--simulation]
//              [--no-comments] [--no-optim] [--goto]
//       prints the program text (UTF-8, one line per line) on standard output and the
//       router's messages on standard error ("[kind K] text", K 0 remark, 1 warning,
//       2 error); exit 1 when the routing is refused or aborted.
//   route-selftest DIR [--toolchain TC]
//       routes every .alm and .alt file of DIR (names in byte order) as the self-test does,
//       prints one line per file ("ok NAME" or "erreur NAME") and ends with
//       "Erreurs non prévues : K / N". A file is an unexpected error when it fails and its
//       name does not contain "Erreur" (unless it fails only on what the toolchain cannot
//       express), or routes and its name does contain it.
//   route-bench FILE COUNT [--toolchain TC]
//       routes FILE COUNT times and prints the mean time of one routing in microseconds.
// TC is a toolchain file, or a toolchain's name (its file name under the data root's Filieres,
// with or without ".ini"). The toolchain defaults to the data root's Filieres/generique/c.ini.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codegen/router.h"
#include "codegen/toolchain.h"
#include "common/files.h"
#include "flowchart/box.h"
#include "platform/codec.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "plexo_tool/tool.h"
#include "plexo_tool/tool_flowchart.h"

namespace {

struct RouteArgs {
  std::string file;
  std::string toolchain;
  TRouteContext context;
  long count = 0;
};

// Parses FILE (and COUNT when wantCount) and the options; false on a usage error.
bool parseArgs(int argc, char** argv, RouteArgs& a, bool wantCount) {
  int positional = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--toolchain") {
      const char* v = value();
      if (!v) return false;
      a.toolchain = v;
    } else if (arg == "--variant") {
      const char* v = value();
      if (!v) return false;
      const int n = std::atoi(v);
      if (n < -1 || n > 3) return false;
      a.context.variant = static_cast<int8_t>(n);
    } else if (arg == "--french") {
      a.context.frenchMode = 1;
    } else if (arg == "--simulation") {
      a.context.simulation = true;
    } else if (arg == "--no-comments") {
      a.context.options.comModules = false;
    } else if (arg == "--no-optim") {
      a.context.options.optimBloc = false;
    } else if (arg == "--goto") {
      a.context.options.gotoMode = true;
    } else if (arg.compare(0, 2, "--") == 0) {
      return false;
    } else if (positional == 0) {
      a.file = arg;
      ++positional;
    } else if (positional == 1 && wantCount) {
      a.count = std::atol(arg.c_str());
      ++positional;
    } else {
      return false;
    }
  }
  if (a.toolchain.empty()) a.toolchain = dataRoot() + "Filieres/generique/c.ini";
  return positional == (wantCount ? 2 : 1) && (!wantCount || a.count > 0);
}

// The context of routing the document of file (a real path).
void fillContext(TRouteContext& c, TOBox& box, const IniFile& ini, const std::string& file) {
  std::string root = toStoredPath(dataRoot());
  c.box = &box;
  c.toolchain = &ini;
  c.dataRoot = root;
  const std::string stored = toStoredPath(std::filesystem::absolute(file).string());
  c.pageFolder = storedFolder(stored);
  c.documentName = FileBaseName(stored);
  c.pageCaption = c.documentName;
}

void printText(const std::string& text, FILE* out) {
  std::string utf8 = cp1252ToUtf8(text);
  std::string clean;
  for (char ch : utf8)
    if (ch != '\r') clean += ch;
  std::fwrite(clean.data(), 1, clean.size(), out);
}

int runRoute(int argc, char** argv) {
  RouteArgs a;
  if (!parseArgs(argc, argv, a, false)) return usageError("route");
  if (!resolveToolchain(a.toolchain)) return 1;
  auto box = loadDocument(a.file.c_str());
  if (!box) return 1;
  const IniFile ini(a.toolchain);
  fillContext(a.context, *box, ini, a.file);
  const TRouteResult r = RouteDocument(a.context);
  printText(r.program, stdout);
  for (const TRouteMessage& m : r.messages)
    printText("[kind " + std::to_string(m.kind) + "] " + m.text + "\n", stderr);
  return r.refused || r.aborted ? 1 : 0;
}

int runSelfTest(int argc, char** argv) {
  RouteArgs a;
  if (!parseArgs(argc, argv, a, false)) return usageError("route-selftest");
  if (!resolveToolchain(a.toolchain)) return 1;
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(a.file, ec)) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".alm" || ext == ".alt") files.push_back(e.path().string());
  }
  if (ec) {
    std::fprintf(stderr, "plexo-tool: %s: dossier illisible\n", a.file.c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  const IniFile ini(a.toolchain);
  int unexpected = 0;
  for (const std::string& f : files) {
    const std::string name = std::filesystem::path(f).filename().string();
    bool ok = false;
    bool toolchainLimit = false;
    if (auto box = loadDocument(f.c_str())) {
      TRouteContext c = a.context;
      c.batch = true;
      fillContext(c, *box, ini, f);
      const TRouteResult r = RouteDocument(c);
      ok = !r.refused && !r.aborted && r.blockOK;
      toolchainLimit = r.toolchainLimit;
    }
    const bool expectedError = name.find("Erreur") != std::string::npos;
    if (ok == expectedError && !(toolchainLimit && !expectedError)) ++unexpected;
    printLine(utf8ToCp1252((ok ? "ok " : "erreur ") + name));
  }
  printLine("Erreurs non prévues : " + std::to_string(unexpected) + " / " + std::to_string(files.size()));
  return unexpected == 0 ? 0 : 1;
}

int runBench(int argc, char** argv) {
  RouteArgs a;
  if (!parseArgs(argc, argv, a, true)) return usageError("route-bench");
  if (!resolveToolchain(a.toolchain)) return 1;
  auto box = loadDocument(a.file.c_str());
  if (!box) return 1;
  const IniFile ini(a.toolchain);
  fillContext(a.context, *box, ini, a.file);
  const auto t0 = std::chrono::steady_clock::now();
  bool failed = false;
  for (long i = 0; i < a.count; ++i) failed |= RouteDocument(a.context).aborted;
  const auto t1 = std::chrono::steady_clock::now();
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(t1 - t0).count() / a.count;
  printLine("routages " + std::to_string(a.count) + " moyenne_us " + std::to_string(us) +
            (failed ? " erreurs" : ""));
  return failed ? 1 : 0;
}

const ToolCommand kRoute{"route",
                         "route FILE [--toolchain TC] [--variant N] [--french] [--simulation] "
                         "[--no-comments] [--no-optim] [--goto]",
                         runRoute};
const ToolCommand kSelfTest{"route-selftest", "route-selftest DIR [--toolchain TC]", runSelfTest};
const ToolCommand kBench{"route-bench", "route-bench FILE COUNT [--toolchain TC]", runBench};

}  // namespace
