#include "shell/config_wizard_model.h"

#include <filesystem>

#include "common/common_services.h"
#include "common/tree_scanner.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "shell/tool_entries.h"

const std::vector<TControllerChoice>& ControllerChoices() {
  static const std::vector<TControllerChoice> kChoices = {
      {"Atmel ATMEGAxx", {{"AVR Studio et WinAVR (GCC)", {"atmega", "studio", "winavr"}}}},
      {"Atmel ATMEGA90s8535",
       {{"Code Vision AVR", {"atmega8535", "codevisionavr", nullptr}}, {"ICC AVR", {"atmega8535", "iccavr", nullptr}}}},
      {"Microchip PIC16F84", {{"Lorkat84c", {"Lorkat84c", "pic16f84", nullptr}}}},
      {"Microchip PIC16F628", {{"Lorkat84c", {"Lorkat84c", "pic16f628", nullptr}}}},
      {"Microchip PIC16F87x",
       {{"Lorkat87x", {"Lorkat87x", nullptr, nullptr}}, {"MPLab & CC5X", {"MPLab", "cc5x", "pic16f87x"}}}},
      {"Microchip PIC18Fxxx", {{"MPLab & MCC18", {"MPLab", "mcc18", "PIC18Fxxx"}}}},
      {"Motorola 68HC908", {{"ImageCraft IDE & ICC08", {"Imagecraft", "ICC08", "HC08"}}}},
      {"Motorola 68HC11",
       {{"Vomrel11acps", {"Vomrel11", "HC11E", nullptr}}, {"ImageCraft IDE & ICC11", {"Imagecraft", "ICC11", "HC11"}}}},
      {"Motorola 68HC11F1",
       {{"Vomrel11acps", {"Vomrel11", "HC11F1", nullptr}}, {"ImageCraft IDE & ICC11", {"Imagecraft", "ICC11", "HC11"}}}},
      {"Motorola 68HC12", {{"ImageCraft IDE & ICC12", {"Imagecraft", "ICC12", "HC12"}}}},
      {"Le processeur de ce PC",
       {{"Borland C++ Builder", {"C++Builder", nullptr, nullptr}}, {"Borland Delphi", {"Delphi", nullptr, nullptr}}}},
  };
  return kChoices;
}

std::string FindToolchainFile(const std::string& realFolder, const std::string& storedFolder, const std::string& word1,
                              const std::string& word2, const std::string& word3) {
  std::vector<std::string> words;
  for (const std::string* w : {&word1, &word2, &word3})
    if (!w->empty()) words.push_back(" " + LowerCaseAnsi(*w) + " ");
  std::string found;
  TTreeScanner scanner;
  scanner.InitialDirectory = realFolder;
  scanner.FileMask = "*.ini";
  scanner.OnFileFound = [&](TTreeScanner& s) {
    if (!found.empty()) return;
    const std::string base = toStoredPath(std::filesystem::path(s.FileFound()).stem().string());
    const std::string name = " " + LowerCaseAnsi(base) + " ";
    for (const std::string& w : words)
      if (name.find(w) == std::string::npos) return;
    found = s.FileFound();
  };
  if (!words.empty() && !realFolder.empty() && std::filesystem::is_directory(realFolder)) scanner.Execute();
  if (found.empty())
    ShowMsg("Not found in \"" + storedFolder + "\" directory :\r" + word1 + "\r" + word2 + "\r" + word3 + "\r", 2);
  return found;
}

std::string FindCompiler(const IniFile* toolchain) {
  if (!toolchain) return "?";
  // The same search as the toolchain choice's: as written, else by name on PATH.
  for (int n = 1; n <= 3; ++n) {
    const std::string found = TrouveAcces(toolchain, n);
    if (found.size() >= 2) return found;
  }
  return "?";
}

bool StorePathField(ShortString<128>& field, const std::string& storedPath, const std::string& storedDataRoot) {
  constexpr size_t kCapacity = sizeof(field.chars);
  if (storedPath.size() <= kCapacity) {
    field.assign(storedPath);
    return true;
  }
  if (!storedDataRoot.empty() && storedPath.compare(0, storedDataRoot.size(), storedDataRoot) == 0) {
    const std::string relative = "<DirPlexoria>\\" + storedPath.substr(storedDataRoot.size());
    if (relative.size() <= kCapacity) {
      field.assign(relative);
      return true;
    }
  }
  ShowMsg("Le chemin est trop long pour être gardé (128 caractères au plus) :\r" + storedPath, 2);
  return false;
}
