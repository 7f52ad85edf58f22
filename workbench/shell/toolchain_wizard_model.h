#pragma once

// What the toolchain wizard needs without a window: the fields it collects, the toolchain
// file it writes from them (Windows-1252, CR LF), the fields read back from an existing
// toolchain file, the name of the file, and the key-macro text of a key typed into one of
// its key fields. Texts are Windows-1252.

#include <array>
#include <string>
#include <vector>

class IniFile;

struct TToolchainFields {
  struct Port {
    std::string names;  // "Noms des broches"
    std::string count;  // "Nombre de broches"
    bool operator==(const Port&) const = default;
  };
  struct Interrupt {
    std::string vector;       // "Vecteur ou drapeau"
    std::string description;  // "Description de l'interruption"
    bool operator==(const Interrupt&) const = default;
  };
  std::string micro;      // the controller
  std::string tool;       // the development tool
  std::string exec;       // its main program
  std::string title;      // its main window's title while a source is open
  std::string compile;    // key macro: compile
  std::string stepRun;    // key macro: start step by step
  std::string stopDebug;  // key macro: stop debugging
  char language = 0;      // 'b', 'c', 'p'; 0 while none is chosen
  std::vector<std::string> headers;    // one header file per line
  std::vector<std::string> types;      // the variable types chosen
  std::vector<std::string> modifiers;  // the modifiers chosen
  std::array<Port, 15> ports;          // rows A to O
  std::string registers;               // register names separated by blanks
  std::string direction = "Direction de données";
  std::string interruptSyntax;
  std::array<Interrupt, 15> interrupts;
  bool operator==(const TToolchainFields&) const = default;
};

// The variable types offered for a language ('b', 'c', 'p'); empty for any other letter.
std::vector<std::string> LanguageTypes(char language);
// The modifiers offered (C only).
const std::vector<std::string>& ModifierChoices();

// The register text cut into the values of R0, R1, ...: each piece ends at the first blank
// at or after its 60th character (a piece without one is cut after 81 characters), and the
// next piece starts at that blank. At most 11 pieces: the eleventh takes all the rest, so
// that no register is lost.
std::vector<std::string> RegisterPieces(const std::string& text);

// The toolchain file's bytes, every line ended by CR LF; "[Fonctions]" for C only.
std::string BuildToolchainFile(const TToolchainFields& fields);

// The file name: tool + " pour " + controller + ".Ini". Path separators and control
// characters typed in either field become "_", so the file always lies in its folder.
std::string ToolchainFileName(const std::string& tool, const std::string& micro);

// The fields read from an existing toolchain file: the reverse of BuildToolchainFile for
// every field (language, modifiers and direction included), so a file written by the
// wizard comes back as it was typed.
TToolchainFields PrefillToolchain(const IniFile& ini);

// The key-macro text of a key typed into a key field: a letter ('A'..'Z') gives itself,
// after "^" with Ctrl or "%" with Alt; a function key (functionKey 1..12) gives "{Fn}" after
// one of "^", "%", "+" (Ctrl, then Alt, then Shift); any other key gives "^" or "%" alone,
// or nothing.
std::string KeyMacroText(char letter, int functionKey, bool ctrl, bool alt, bool shift);
