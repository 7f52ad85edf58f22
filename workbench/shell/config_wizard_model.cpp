/*
 * Turns a choice of controller and tool into the pieces the option record needs. The table's words
 * pick a toolchain file by its name, the opened file's access entries lead to a compiler, and the
 * resulting paths are fitted into fixed-size fields. Searches that fail return an empty string or
 * "?", and storing returns false, so the caller decides whether to go on.
 */
#include "shell/config_wizard_model.h"

#include <filesystem>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "common/tree_scanner.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "shell/tool_entries.h"

// The controllers and tools of the toolchain files shipped in the data tree; each tool's
// words name exactly one of them.
const std::vector<TControllerChoice>& ControllerChoices() {
  // Built at the first call and kept until the program ends, so references into it, such as the
  // wizard's tools and words, stay valid. Positions serve as radio button ids.
  static const std::vector<TControllerChoice> kChoices = {
      {"Atmel ATmega32", {{"avr-gcc (GNU AVR)", {"atmega32", "avr-gcc", nullptr}}}},
      {"Microchip PIC16F877A", {{"SDCC (C)", {"pic16f877a", "sdcc", nullptr}}}},
      {"Microchip PIC16F84A", {{"Basic (texte à compiler avec l'outil de son choix)", {"basic", "pic16f84a", nullptr}}}},
      {"Le processeur de ce PC", {{"Free Pascal (fpc)", {"pascal", "free", nullptr}}}},
  };
  return kChoices;
}

// The scanner reports files one by one to a handler, which keeps the first match. Blanks are put
// around both the words and the name, so that a plain substring search finds whole words only: "
// sdcc " is in " pic16f877a sdcc " but not in " pic16f877a sdcc2 ".
std::string FindToolchainFile(const std::string& realFolder, const std::string& shownFolder, const std::string& word1,
                              const std::string& word2, const std::string& word3) {
  std::vector<std::string> words;
  for (const std::string* w : {&word1, &word2, &word3})
    if (!w->empty()) words.push_back(" " + LowerCaseAnsi(*w) + " ");
  std::string found;
  TTreeScanner scanner;
  scanner.InitialDirectory = realFolder;
  scanner.FileMask = "*.ini";
  scanner.OnFileFound = [&](TTreeScanner& s) {
    // The scan goes on after a match; this keeps a later file from replacing the first.
    if (!found.empty()) return;
    const std::string base = toStoredPath(std::filesystem::path(s.FileFound()).stem().string());
    const std::string name = " " + LowerCaseAnsi(base) + " ";
    for (const std::string& w : words)
      if (name.find(w) == std::string::npos) return;
    found = s.FileFound();
  };
  // Without words every file would match, so no scan is made. That case and a missing folder both
  // end in the message below.
  if (!words.empty() && !realFolder.empty() && std::filesystem::is_directory(realFolder)) scanner.Execute();
  if (found.empty()) {
    std::string wanted;
    for (const std::string* w : {&word1, &word2, &word3})
      if (!w->empty()) wanted += (wanted.empty() ? "" : " ") + *w;
    ShowMsg("Filière non trouvée dans le dossier \"" + shownFolder + "\" :\raucun fichier \"*.ini\" dont le nom "
            "contient les mots : " + wanted,
            3);
  }
  return found;
}

std::string FindCompiler(const IniFile* toolchain) {
  if (!toolchain) return "?";
  // The same search as the toolchain choice's: as written, else by name on PATH.
  for (int n = 1; n <= 3; ++n) {
    const std::string found = TrouveAcces(toolchain, n);
    // An answer of fewer than two characters counts as not found, and the next entry is tried.
    if (found.size() >= 2) return found;
  }
  return "?";
}

std::string MissingToolHint(const IniFile* toolchain) {
  if (!toolchain) return "Aucune filière n'est ouverte : choisir d'abord le contrôleur et l'outil.";
  std::string access;
  // Stops at the first entry longer than three characters. An absent key reads as "-", so with
  // Acces1 absent and Acces2 set to "C:\avr\avr-gcc.exe" the loop ends with the second.
  for (int n = 1; n <= 3 && access.size() <= 3; ++n)
    access = TrimAll(toolchain->readString("EDI", "Acces" + std::to_string(n), "-"));
  if (access.size() <= 3)
    return "Cette filière ne nomme aucun compilateur : le programme produit est à compiler avec l'outil de votre "
           "choix.\rIndiquer ci-dessus l'emplacement de cet outil, ou laisser ce champ vide.";
  std::string tool = TrimAll(toolchain->readString("Info", "NomDuLogiciel", ""));
  std::string program = storedFileName(access);
  // Drops a drive still in front of the name: "C:sdcc.exe" becomes "sdcc.exe".
  if (const size_t colon = program.rfind(':'); colon != std::string::npos) program = program.substr(colon + 1);
  if (tool.empty()) tool = program;
  return "Le compilateur " + tool + " est introuvable sur ce poste : ni \"" + access + "\" ni \"" + program +
         "\" dans les dossiers du PATH.\rL'installer, ou indiquer ci-dessus l'emplacement du programme " + program + ".";
}

// Tries the full path, then the one relative to the data root. The field is assigned only once a
// form is known to fit, so a refusal leaves the old value.
bool StorePathField(ShortString<128>& field, const std::string& storedPath, const std::string& storedDataRoot) {
  constexpr size_t kCapacity = sizeof(field.chars);
  if (storedPath.size() <= kCapacity) {
    field.assign(storedPath);
    return true;
  }
  if (!storedDataRoot.empty() && storedPath.compare(0, storedDataRoot.size(), storedDataRoot) == 0) {
    // The placeholder takes 14 characters, so this helps when the root is longer. A path of 150
    // with a root of 40 becomes 14 + 110 = 124 and fits in 128.
    const std::string relative = "<DirPlexoria>\\" + storedPath.substr(storedDataRoot.size());
    if (relative.size() <= kCapacity) {
      field.assign(relative);
      return true;
    }
  }
  ShowMsg("Le chemin est trop long pour être gardé (128 caractères au plus) :\r" + storedPath, 2);
  return false;
}
