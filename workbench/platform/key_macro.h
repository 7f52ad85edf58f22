#pragma once

// The key-macro language that user buttons and toolchain files use to type into other
// programs, read into a list of key events; and the title rules by which those programs'
// windows are found. No display is touched here: the X11 layer plays the events.
//
// Language (text in Windows-1252):
// - "+", "^", "%" hold Shift, Ctrl, Alt for the next key, or for a whole "(...)" group;
// - "~" is Enter; "@" pauses 10 ms, "£" 1000 ms, "²" 100 ms;
// - "{NAME}" a named key, "{NAME n}" that key n times, "{c}" the character c itself
//   ("{{}" and "{}}" type the braces); names compare upper-cased;
// - any other character is typed as the keyboard layout gives it.
// With the literal switch every character is typed as itself, and the Home key is pressed
// after each line break.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TKeyEvent {
  enum class Kind : uint8_t {
    Down,     // keysym pressed (a modifier held by "+", "^", "%")
    Up,       // keysym released
    Tap,      // keysym pressed and released count times
    Pause,    // ms milliseconds
    NumLock,  // the Num Lock state is toggled
  };
  Kind kind = Kind::Tap;
  uint32_t keysym = 0;  // X keysym
  int count = 1;
  int ms = 0;
  // Tap of a character: the layout decides the shift state that types it. Named keys
  // are typed with the modifiers held only.
  bool character = false;
  bool operator==(const TKeyEvent&) const = default;
};

struct TKeyScript {
  std::vector<TKeyEvent> events;
  // Messages for the user ("Nom de clé invalide: NAME", "Mauvaise commande", "No Close"),
  // shown once the keys are typed so that no box takes the focus half way.
  std::vector<std::string> messages;
  // False when a "{" was not closed: the events stop there.
  bool complete = true;
};

// Reads a key text. Modifiers still held at the end are released.
TKeyScript ParseKeySequence(std::string_view text, bool literal);

// Keysym of a key name ("LEFT", "F12", ...; upper case), 0 when the name is unknown.
// "NUMLOCK" gives the Num Lock keysym.
uint32_t KeyNameKeysym(std::string_view upperName);

// Keysym that types one Windows-1252 character; 0 for control characters that have none.
uint32_t CharacterKeysym(unsigned char c);

// Window titles: the index of the window to take for title among titles (UTF-8, as the
// windows carry them): the first whose title equals it exactly, else the first whose title
// begins with it without regard to case; -1 when none or title is empty.
int MatchWindowTitle(const std::vector<std::string>& titles, std::string_view title);
// True when title (UTF-8) begins with prefix, without regard to case.
bool TitleBeginsWith(std::string_view title, std::string_view prefix);
