/*
 * Turns one value of a toolchain ini file into usable text: folder placeholders are filled from
 * one context shared by the whole program, module placeholders from the words of the module text
 * and the ini's own vector table. CleIni reads the context at each call, so what SetCleIniContext
 * installs takes effect at the next read. Until a page-folder callback is installed, "<DirAlgo>\"
 * stays in the text, and an empty data root falls back to that of folders.h.
 */
#include "codegen/route_form.h"

#include <utility>

#include "common/common_services.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"

namespace {

CleIniContext& context() {
  static CleIniContext c;
  return c;
}

// The search resumes after the inserted text, so a replacement that contains the token itself
// cannot loop.
void replaceAll(std::string& text, std::string_view token, std::string_view by) {
  size_t pos = 0;
  while ((pos = text.find(token, pos)) != std::string::npos) {
    text.replace(pos, token.size(), by);
    pos += by.size();
  }
}

void replaceFirst(std::string& text, std::string_view token, std::string_view by) {
  size_t pos = text.find(token);
  if (pos != std::string::npos) text.replace(pos, token.size(), by);
}

// The interrupt vector a module text names: its last word, or, when that is a number, the
// first word of the [Inter1] value of that key (the number itself when the key is absent).
std::string vectorOf(const IniFile& ini, const std::string& moduleText) {
  // For "Tick void 5" the last word "5" is looked up as a key; a value "TIMER0 x" then gives
  // "TIMER0".
  std::string vector = LastWord(moduleText);
  if (!vector.empty() && vector[0] >= '0' && vector[0] <= '9')
    vector = NthWord(1, ini.readString("Inter1", vector, vector), 2);
  return vector;
}

}  // namespace

void SetCleIniContext(CleIniContext c) { context() = std::move(c); }

const CleIniContext& GetCleIniContext() { return context(); }

std::string TRouteForm::CleIni(const IniFile* ini, std::string_view section, std::string_view key,
                               std::string_view moduleText) {
  if (ini == nullptr) return {};
  try {
    std::string result = ini->readString(section, key, "");
    if (result.empty()) return result;
    const CleIniContext& c = context();
    const std::string root = c.dataRoot.empty() ? toStoredPath(dataRoot()) : c.dataRoot;
    replaceAll(result, "<DirProj>\\", root + "Projets\\");
    if (c.activePageFolder) {
      if (std::optional<std::string> folder = c.activePageFolder())
        replaceAll(result, "<DirAlgo>\\", *folder);
    }
    replaceAll(result, "$", "\"");
    if (!moduleText.empty()) {
      const std::string text(moduleText);
      replaceFirst(result, "<Type>", NthWord(2, text, 2));
      const std::string vector = vectorOf(*ini, text);
      replaceFirst(result, "<Vecteur>", vector);
      replaceFirst(result, "<Nom>", NthWord(1, text, 2));
    }
    return result;
  } catch (...) {
    return {};
  }
}
