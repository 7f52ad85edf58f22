#pragma once

// What the configuration wizard needs without a window: the controllers it offers with
// their development tools and the words that name each tool's toolchain file, the search of
// the toolchain tree for that file, the compiler search of a toolchain, and how a path goes
// into the option record without being cut. Texts and stored paths are Windows-1252.

#include <array>
#include <string>
#include <vector>

#include "common/config.h"

class IniFile;

struct TControllerChoice {
  struct Tool {
    const char* name;
    std::array<const char*, 3> words;  // null: no word
  };
  const char* controller;
  std::vector<Tool> tools;
};

// The controllers in the order shown, each with its tools.
const std::vector<TControllerChoice>& ControllerChoices();

// The fixed toolchain files, relative to the toolchain folder.
inline constexpr const char* kSimulationToolchain = "generique\\c.ini";
inline constexpr const char* kRobotToolchain = "microchip\\robot hemisson et CCS compiler.ini";

// The first "*.ini" file of the toolchain tree (real folder, scanned in sorted order) whose
// base name, lower-cased, holds each given word (lower-cased) as a whole word, blanks
// delimiting words. Empty when none fits, after an error message naming the folder
// (shownFolder) and the words.
std::string FindToolchainFile(const std::string& realFolder, const std::string& shownFolder,
                              const std::string& word1, const std::string& word2 = {},
                              const std::string& word3 = {});

// The compiler program of a toolchain: the first of its [EDI] Acces1 .. Acces3 found on this
// machine (TrouveAcces); "?" when none is or there is no toolchain.
std::string FindCompiler(const IniFile* toolchain);

// What the wizard tells when FindCompiler finds nothing: which tool of the toolchain is
// missing and what to do (install it, or give its place); for a toolchain that names no
// tool, that its program text goes to a tool of the user's choice.
std::string MissingToolHint(const IniFile* toolchain);

// Puts a stored path into a 128-character field of the option record without cutting it: a
// path that does not fit is kept relative to the data root ("<DirPlexoria>\..."); when that
// does not fit either, the field is left unchanged, the user is told, and the result is false.
bool StorePathField(ShortString<128>& field, const std::string& storedPath, const std::string& storedDataRoot);
