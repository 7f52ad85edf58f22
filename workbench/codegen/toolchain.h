#pragma once

// The current toolchain file (a "filière"): one ini file that holds everything that
// depends on the target (language, controller, external tools, program head, interrupt
// forms, ports, delays, components). Every reader goes through FiliereIni, most of them
// through TRouteForm::CleIni (route_form.h), which applies the value placeholders.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"
#include "platform/ini_file.h"

// The open current toolchain file; null until a toolchain is chosen. Replaced (never
// edited in place) whenever the current file changes.
extern std::unique_ptr<IniFile> FiliereIni;

// Target language letter: 'b' Basic, 'c' C, 'p' Pascal, '?' not known yet, 0 before any
// toolchain was read. It is the option record's byte (Config.LangChar), stored with it.
extern char& LangChar;

// The language letter a [Info] LangageCible value gives: its first letter lower-cased when
// that is 'b', 'c' or 'p'; 0 for any other value (the toolchain is then refused).
char LanguageLetter(std::string_view langageCible);

// Result of opening a toolchain file as the current one.
enum class FiliereOpen {
  Opened,      // FiliereIni replaced, LangChar set from [Info] LangageCible
  Missing,     // no readable file at that path: FiliereIni and LangChar unchanged
  NoLanguage,  // FiliereIni replaced, but LangageCible gives no language: LangChar unchanged
};

// Opens path (a real path) as the current toolchain. A path that is empty, names no file
// or names a file that cannot be read asks the user whether to define the toolchain now
// ("Filière non trouvée: ..."); *defineNow, when given, receives the answer.
FiliereOpen OpenFiliere(const std::string& path, bool* defineNow = nullptr);

// Values of the keys prefix + first, prefix + (first + 1), ... up to prefix + last, in
// order, stopping at the first key absent from the section. Read through CleIni with
// moduleText, or raw when direct is set. Empty without a current toolchain.
std::vector<std::string> ReadNumberedKeys(std::string_view section, std::string_view prefix,
                                          int first, int last, bool direct,
                                          std::string_view moduleText = {});
// The same for the keys prefix + "A" .. prefix + "Z".
std::vector<std::string> ReadLetterKeys(std::string_view section, std::string_view prefix,
                                        bool direct, std::string_view moduleText = {});

// The toolchain file a user names: an existing file as it stands, otherwise the file of
// that name (with or without ".ini", letter case aside) in the Filieres folder of the data
// root (a real path ending with "/") or its Autres sub-folder. Empty when none is found.
std::string FindToolchain(const std::string& dataRoot, const std::string& name);

// The simulator's header for the controller of a real toolchain file (realPath): the
// [Info] ControleurCible value + ".h" when the data root's "Sim" folder (simFolder, a real
// path ending with "/") holds that file; empty otherwise (no such toolchain or header).
std::string SimHeaderFor(const std::string& realPath, const std::string& simFolder);
