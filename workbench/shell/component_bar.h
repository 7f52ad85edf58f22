#pragma once

// The component bar's logic: a component is a flowchart file listed in the toolchain's
// [Composants] section; its button drops a sequence module that calls it. No windows here.

#include <cstdint>
#include <string>
#include <vector>

class IniFile;

inline constexpr const char* kDataRootPlaceholder = "<DirPlexoria>\\";

// Breaks a title in two lines: when it is longer than n, the last blank among positions n
// down to 2 (from 1) becomes CR LF; otherwise, or without such a blank, it is unchanged.
std::string Split(const std::string& text, size_t n);

// The stored path with its first occurrence of the data root (stored form) written as the
// placeholder, and back (the first placeholder, exact case, becomes the data root).
std::string ToComponentPath(const std::string& stored, const std::string& dataRoot);
std::string FromComponentPath(const std::string& stored, const std::string& dataRoot);

// The key a new component gets in [Composants]: the first "C<n>" (n from 0) that the
// section does not hold in any case, so an existing component is never overwritten.
std::string FreeComponentKey(const std::vector<std::string>& keys);

// The module that a component button drops.
struct ComponentModule {
  std::string Title;   // the hint split at 20
  std::string Hint;    // the component's base name
  std::string Symbol;  // "Call_" + the hint as a name
  std::string File;    // the component's file (with the placeholder)
  uint8_t Kind = 0;    // 4 when the header text has a second line
  std::string Text;      // in C: the call of the component's routine
  std::string Function;  // the routine's name, as the component's start module gives it
  std::string Missing;   // the parameters the student must give in the call (empty: none)
};

// headerText: the component file's header text ("" when it is missing).
ComponentModule MakeComponentModule(const std::string& hint, const std::string& file,
                                    const std::string& headerText, char langChar);
