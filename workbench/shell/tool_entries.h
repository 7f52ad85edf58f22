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

// [EDI] "Acces" + n of the toolchain ("-" when absent) as a program that is there: a value
// of more than 3 characters is taken as written (placeholders and "~/" expanded) when it
// names an executable file, else its file name is looked up on PATH (a path written for
// another machine, drive letter and all, still finds the program installed here). Returns
// the program's path (Windows-1252 bytes, "/" separators), "" when none is found.
std::string TrouveAcces(const IniFile* toolchain, int n);

// The mail that offers a component to the maker. attachments: the component's ".alm" file
// and, when they are beside it, its ".bas", ".c", ".pas", ".bmp" and ".gif" files, one real
// path a line; the texts are Windows-1252.
struct ComponentMail {
  std::string subject;
  std::string comment;
  std::string attachments;
  std::string text;
};
ComponentMail ComponentMailText(const std::string& realComponentPath, const IniFile* toolchain);
