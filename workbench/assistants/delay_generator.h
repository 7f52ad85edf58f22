#pragma once

// The delay generator's text: a duration split over the toolchain's delay routines for
// seconds, milliseconds and microseconds, one call per routine (or a counted loop in C),
// with the count corrected for the crystal when the toolchain asks for it.

#include <cstdint>
#include <string>
#include <vector>

class IniFile;

// The toolchain's delay keys ([Fonctions], first word of each value).
struct TDelayToolchain {
  std::string xtal = "1000";  // DelayXTAL: the crystal the routines were written for (kHz)
  bool correction = true;     // XtalCorrection is "1"
  std::string maxS, maxMs, maxUs;     // DelayMax_s, DelayMax_ms, DelayMax_us (empty: no routine)
  std::string nameS, nameMs, nameUs;  // delayName_s, delayName_ms, delayName_us
};
TDelayToolchain ReadDelayToolchain(const IniFile* toolchain);

struct TDelayRequest {
  uint64_t durationUs = 0;
  double crystalAtOpening = 0;  // kHz, X0
  double crystalTyped = 0;      // kHz, Xq
  char lang = 'c';              // 'b', 'c' or 'p'
  std::string compilerBase;     // the compiler option's file base name (lower case compared)
};

struct TDelayResult {
  bool produced = false;       // false with a zero crystal: no code at all
  std::string code;            // calls, each followed by CR LF
  std::string loopType;        // C loop variable: empty, "char" or "unsigned int"
  std::vector<std::string> warnings;  // units skipped for an unusable maximum or name
};

TDelayResult GenerateDelay(const TDelayToolchain& toolchain, const TDelayRequest& request);

// The duration as the time panel writes it: "1mn 2s 3ms 4us " (zero parts left out).
std::string DelayDurationText(uint64_t durationUs);
// The code as it is copied: its first line gets the comment naming the duration and the
// crystal (the comment mark "''" in Basic, "//" otherwise).
std::string DelayCommentedCode(const std::string& code, char lang, const std::string& durationText,
                               const std::string& crystalText);
// Parses a crystal text in kHz ("8000", "32.768" or "32,768"); 0 when it is not a number.
double DelayCrystal(const std::string& text);
