/*
 * Creates and loads flowchart documents for the subcommands, and compares an input path with an
 * output path. Loading checks that the file exists, then fills a document created under a
 * recording message service, so only messages raised during construction are kept quiet.
 */
#include "plexo_tool/tool_flowchart.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "flowchart/box.h"
#include "platform/message_service.h"

std::unique_ptr<TOBox> newDocument() {
  RecordingMessageService quiet;
  ScopedMessageService scope(quiet);
  return std::make_unique<TOBox>();
}

std::unique_ptr<TOBox> loadDocument(const char* path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::fprintf(stderr, "plexo-tool: %s: fichier introuvable\n", path);
    return nullptr;
  }
  auto box = newDocument();
  if (!box->LoadFromFile(path)) return nullptr;
  return box;
}

bool sameFile(const char* in, const char* out) {
  std::error_code ec;
  // An existing output is compared by file identity, which also catches links; one not yet created
  // can only be compared by its resolved path.
  const bool same = std::filesystem::exists(out, ec) ? std::filesystem::equivalent(in, out, ec)
                                                     : std::filesystem::weakly_canonical(in, ec) ==
                                                           std::filesystem::weakly_canonical(out, ec);
  if (same) std::fprintf(stderr, "plexo-tool: %s: la sortie est le fichier d'entrée, refusé\n", out);
  return same;
}
