#include "shell/tool_entries.h"

#include <sstream>

#include "codegen/route_form.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/codec.h"
#include "platform/ini_file.h"

std::string CSkeletonText(const IniFile* ini) {
  std::string text = "// Fichiers d'en-tête\r\n";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string value = TRouteForm::CleIni(ini, "EnTete", std::string("Inc") + letter);
    if (TrimAll(value).empty()) break;
    std::istringstream words(value);
    for (std::string w; words >> w;) text += "#include " + w + "\r\n";
  }
  text += "\r\n//Constantes et variables\r\n\r\n// Le code exécutable commence ici\r\n";
  text += TRouteForm::CleIni(ini, "Fonctions", "MainStyle");
  text += "\r\n{\r\n\r\n}";
  return text;
}

std::string ValideInterText(const IniFile* ini) {
  std::string enable = TRouteForm::CleIni(ini, "Inter0", "Enable");
  if (enable.empty()) enable = "enable()";
  return "\r\n" + enable + ";  // Fin initialisation: autoriser interruptions";
}

int BuilderKind(const std::string& toolchainPath) {
  return cp1252Lower(toolchainPath).find("atmel") != std::string::npos ? 1 : 2;
}

bool BuilderLanguageFits(const IniFile* ini) {
  const std::string lang = TrimAll(TRouteForm::CleIni(ini, "Info", "LangageCible"));
  return lang == "c" || lang == "C";
}

bool BuilderControllerFits(const IniFile* ini) {
  const std::string controller = cp1252Lower(TRouteForm::CleIni(ini, "Info", "ControleurCible"));
  return controller.find("atmega") != std::string::npos || controller.find("8535") != std::string::npos;
}

std::string ComponentListText(const IniFile& ini) {
  std::string text;
  for (const std::string& key : ini.readSection("Composants"))
    text += key + " = " + ini.readString("Composants", key, "") + "\r\n";
  return text;
}

std::vector<std::pair<std::string, std::string>> ParseComponentLines(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& line : TextToLines(text)) {
    // "key = value": the value is kept whole, blanks, colons and all, as paths need.
    const size_t equal = line.find('=');
    const std::string key = equal == std::string::npos ? NthWord(1, line, 2) : TrimAll(line.substr(0, equal));
    const std::string value =
        equal == std::string::npos ? TrimAll(NthWord(3, line, 1)) : TrimAll(line.substr(equal + 1));
    if (key.find_first_of(" \t") != std::string::npos) continue;
    if (key.empty() || value.empty()) continue;
    out.emplace_back(key, value);
  }
  return out;
}
