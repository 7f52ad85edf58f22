/*
 * Keeps the current toolchain file open and answers lookups in it. OpenFiliere replaces the shared
 * FiliereIni and sets LangChar; the key readers then read that same object, so they return nothing
 * until an open has succeeded in finding a file. FindToolchain and SimHeaderFor work from paths
 * alone and leave this shared state untouched.
 */
#include "codegen/toolchain.h"

#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <filesystem>

#include "codegen/route_form.h"
#include "common/string_utils.h"
#include "common/common_services.h"

std::unique_ptr<IniFile> FiliereIni;
// Bound to the option record's byte, so assigning LangChar changes Config itself.
char& LangChar = Config.LangChar;

namespace {

// A regular file that this process may read.
bool readableFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path.c_str(), R_OK) == 0;
}

// Both key readers end here, differing only in the suffixes they build. The run has no holes: with
// suffixes 1 to 9 and keys 1, 2 and 4 present, two values come back.
std::vector<std::string> readRun(std::string_view section, std::string_view prefix,
                                 const std::vector<std::string>& suffixes, bool direct,
                                 std::string_view moduleText) {
  std::vector<std::string> values;
  const IniFile* ini = FiliereIni.get();
  if (ini == nullptr) return values;
  for (const std::string& suffix : suffixes) {
    const std::string key = std::string(prefix) + suffix;
    // Testing for the key, not for an empty value, lets a present but blank entry keep its place
    // in the result.
    if (!ini->valueExists(section, key)) break;
    values.push_back(direct ? ini->readString(section, key, "")
                            : TRouteForm::CleIni(ini, section, key, moduleText));
  }
  return values;
}

}  // namespace

// Only the first letter counts, so "Pascal" and "p" both give 'p', while a leading blank gives 0.
char LanguageLetter(std::string_view langageCible) {
  if (langageCible.empty()) return 0;
  char c = langageCible[0];
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return (c == 'b' || c == 'c' || c == 'p') ? c : 0;
}

FiliereOpen OpenFiliere(const std::string& path, bool* defineNow) {
  if (!readableFile(path)) {
    bool yes = ShowMsg("Filière non trouvée: " + path + "\r\r" + "Il faut définir le microcontrôleur\r" +
                           "et le langage à utiliser.\r\r" + "Définir la filière maintenant ?",
                       1);
    if (defineNow) *defineNow = yes;
    return FiliereOpen::Missing;
  }
  // The old IniFile is destroyed here, so raw pointers taken from FiliereIni before this call
  // dangle. This happens before the language check, hence also when NoLanguage is returned.
  FiliereIni = std::make_unique<IniFile>(path);
  char letter = LanguageLetter(TRouteForm::CleIni(FiliereIni.get(), "Info", "LangageCible"));
  if (letter == 0) return FiliereOpen::NoLanguage;
  LangChar = letter;
  return FiliereOpen::Opened;
}

std::vector<std::string> ReadNumberedKeys(std::string_view section, std::string_view prefix,
                                          int first, int last, bool direct,
                                          std::string_view moduleText) {
  std::vector<std::string> suffixes;
  for (int n = first; n <= last; ++n) suffixes.push_back(std::to_string(n));
  return readRun(section, prefix, suffixes, direct, moduleText);
}

std::vector<std::string> ReadLetterKeys(std::string_view section, std::string_view prefix,
                                        bool direct, std::string_view moduleText) {
  std::vector<std::string> suffixes;
  for (char c = 'A'; c <= 'Z'; ++c) suffixes.emplace_back(1, c);
  return readRun(section, prefix, suffixes, direct, moduleText);
}

std::string FindToolchain(const std::string& dataRoot, const std::string& name) {
  if (name.empty()) return {};
  if (readableFile(name)) return name;
  // The first folder is searched completely before the second: a match there that differs in case
  // wins over an exact one in Autres.
  for (const std::string& folder : {dataRoot + "Filieres/", dataRoot + "Filieres/Autres/"}) {
    for (const std::string& candidate : {name, name + ".ini"})
      if (readableFile(folder + candidate)) return folder + candidate;
    // The names the user sees may differ from the files' in letter case only.
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const std::string file = entry.path().filename().string();
      for (const std::string& candidate : {name, name + ".ini"})
        if (::strcasecmp(file.c_str(), candidate.c_str()) == 0 && readableFile(entry.path().string()))
          return entry.path().string();
    }
  }
  return {};
}

std::string SimHeaderFor(const std::string& realPath, const std::string& simFolder) {
  std::error_code ec;
  if (realPath.empty() || !std::filesystem::is_regular_file(realPath, ec)) return {};
  const std::string controller = TrimAll(IniFile(realPath).readString("Info", "ControleurCible", ""));
  // A separator would let the header name point outside simFolder.
  if (controller.empty() || controller.find_first_of("/\\") != std::string::npos) return {};
  const std::string header = controller + ".h";
  return std::filesystem::is_regular_file(simFolder + header, ec) ? header : std::string();
}
