#pragma once

// The texts behind the main window's tool entries that need no window: the C skeleton of
// "Nouveau texte C", the interrupt enabling line, the application builder's checks, and
// the component list shown and written back by "Editer".

#include <string>
#include <utility>
#include <vector>

class IniFile;

// "// Fichiers d'en-tête", one "#include" per word of [EnTete] IncA, IncB ... (up to the
// first empty one), the sections' comments, [Fonctions] MainStyle and an empty body.
std::string CSkeletonText(const IniFile* toolchain);
// CR LF, [Inter0] Enable ("enable()" when empty), ";  // Fin initialisation: autoriser interruptions".
std::string ValideInterText(const IniFile* toolchain);

// The builder for the toolchain: 1 AVR ("atmel" in the toolchain file's name), 2 PIC.
int BuilderKind(const std::string& toolchainPath);
// The language is C: [Info] LangageCible is "c" or "C" (not "C++").
bool BuilderLanguageFits(const IniFile* toolchain);
// The AVR controller is one the builder knows ("atmega" or "8535" in its name).
bool BuilderControllerFits(const IniFile* toolchain);

// [Composants] as "key = value" lines, values as stored (no placeholder resolved).
std::string ComponentListText(const IniFile& toolchain);
// The lines back as keys and values: "key = value", the value whole after the "=" (a line
// without "=" gives its first word and the rest from its third word); lines without a key
// or a value are dropped.
std::vector<std::pair<std::string, std::string>> ParseComponentLines(const std::string& text);
