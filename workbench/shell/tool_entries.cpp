/*
 * Builds texts and answers from a toolchain's ini settings, without any window: a C skeleton, an
 * interrupt line, builder checks, the component list in both directions, a program's location and
 * a mail offering a component. The functions share no state. Those that touch the disk only test
 * whether files exist or can be run, and text results use CR LF line ends except where a single CR
 * separates lines.
 */
#include "shell/tool_entries.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "codegen/route_form.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/codec.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"

std::string CSkeletonText(const IniFile* ini) {
  std::string text = "// Fichiers d'en-tête\r\n";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string value = TRouteForm::CleIni(ini, "EnTete", std::string("Inc") + letter);
    // The first blank entry ends the list: with IncA "<a.h> <b.h>", IncB empty and IncC "<c.h>",
    // two includes are written and IncC is not read.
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
  // The semicolon is added below, so the setting holds the bare call: "sei()" gives "sei();".
  if (enable.empty()) enable = "enable()";
  return "\r\n" + enable + ";  // Fin initialisation: autoriser interruptions";
}

// The search covers the whole string, folders included, in any case: "C:\Atmel\x.ini" gives 1.
// Everything else, an empty path too, gives 2.
int BuilderKind(const std::string& toolchainPath) {
  return cp1252Lower(toolchainPath).find("atmel") != std::string::npos ? 1 : 2;
}

bool BuilderLanguageFits(const IniFile* ini) {
  const std::string lang = TrimAll(TRouteForm::CleIni(ini, "Info", "LangageCible"));
  return lang == "c" || lang == "C";
}

// Case is ignored: "ATmega32" and "AT90S8535" fit, "ATtiny13" does not.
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

// Keeps the order of the lines and any duplicate keys; the caller gets them all.
std::vector<std::pair<std::string, std::string>> ParseComponentLines(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& line : TextToLines(text)) {
    // "key = value": the value is kept whole, blanks, colons and all, as paths need.
    const size_t equal = line.find('=');
    const std::string key = equal == std::string::npos ? NthWord(1, line, 2) : TrimAll(line.substr(0, equal));
    const std::string value =
        equal == std::string::npos ? TrimAll(NthWord(3, line, 1)) : TrimAll(line.substr(equal + 1));
    // A key with a blank inside drops the line: "Led rouge = x" gives nothing.
    if (key.find_first_of(" \t") != std::string::npos) continue;
    if (key.empty() || value.empty()) continue;
    out.emplace_back(key, value);
  }
  return out;
}

namespace {

// The regular file test matters because folders usually have the execute right too; with the error
// code, a missing path gives false instead of an exception.
bool isProgram(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

std::string TrouveAcces(const IniFile* ini, int n) {
  if (!ini) return {};
  const std::string value = TrimAll(ini->readString("EDI", "Acces" + std::to_string(n), "-"));
  // Also rejects the "-" default and a bare drive such as "C:\".
  if (value.size() <= 3) return {};
  std::string real = resolvePath(value);
  // Cutting only the "~" keeps the slash: with HOME "/home/u", "~/bin/x" becomes "/home/u/bin/x".
  // Without HOME the value stays as it is and the PATH search follows.
  if (real.rfind("~/", 0) == 0)
    if (const char* home = std::getenv("HOME"); home && *home) real = std::string(home) + real.substr(1);
  if (isProgram(real)) return utf8ToCp1252(real);
  // The program's name, after the last "\" or "/" (and after a drive's ":").
  std::string name = storedFileName(value);
  // Handles a drive without a separator: "C:avr" gives "avr".
  if (const size_t colon = name.rfind(':'); colon != std::string::npos) name = name.substr(colon + 1);
  if (name.empty()) return {};
  const std::string realName = cp1252ToUtf8(name);
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // Empty PATH fields, which a shell reads as the current folder, are skipped.
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / realName;
    if (isProgram(candidate)) return utf8ToCp1252(candidate.string());
  }
  return {};
}

ComponentMail ComponentMailText(const std::string& realComponentPath, const IniFile* ini) {
  ComponentMail mail;
  mail.subject = "Un composant pour Plexoria Desk";
  mail.comment = "Au nom de tous les utilisateurs,\rL'auteur vous en remercie vivement";
  std::filesystem::path file(realComponentPath);
  // Any extension given is replaced, and this file is listed without a check that it exists; the
  // companions below are listed only when found.
  file.replace_extension(".alm");
  mail.attachments = file.string() + "\r\n";
  for (const char* ext : {".bas", ".c", ".pas", ".bmp", ".gif"}) {
    std::filesystem::path other = file;
    other.replace_extension(ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(other, ec)) mail.attachments += other.string() + "\r\n";
  }
  mail.text = "Veuillez trouver ci-joint un composant dont je suis l'auteur.\r\n"
              "Il pourra-t-ètre mis à disposition des autres utilisateurs.\r\n"
              "Il est adapté au contrôleur \"" +
              TRouteForm::CleIni(ini, "Info", "ControleurCible") + "\" et utilise la filière \"" +
              TRouteForm::CleIni(ini, "Info", "NomDuLogiciel") + "\"";
  return mail;
}
