#pragma once

// The code construction page of the sequence dialog, without the window: the toolchain's
// port table, the pin statement that sets a port's direction register, and the texts that
// the actions, operations and comparisons add to the page's provisional text, and its
// transfer into the module's text. Every output follows the language letter ('b' Basic,
// 'c' C, 'p' Pascal). Texts are Windows-1252, lines separated by CR LF.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IniFile;

// One port of the toolchain's [Ports] section.
struct TPortEntry {
  char letter = 'A';
  std::string reg;    // the port's register name (word 1 of the value)
  int pins = 8;       // word 2 of the value; 0 counts as 8
  std::string entry;  // "Port" + letter + " " + the value from its second word on
};
struct TPortTable {
  std::vector<TPortEntry> ports;  // keys "A" to "P" up to the first empty value
  std::string direction;          // prefix of the direction registers ("ddr", "tris")
  std::string accesBits;          // how single bits are written ("." for reg.bit)
};
// The table of the current toolchain (values read through CleIni).
TPortTable ReadPortTable(const IniFile* ini);

// What the pin configuration shows.
struct TPinRequest {
  char lang = 'c';
  std::string direction;  // prefix of the direction registers
  char port = 'A';        // the port's letter
  int pins = 8;           // the port's pin count
  uint8_t inputs = 0;     // bit i set: pin i's arrow points left (an input)
  bool single = false;    // configure one pin only
  int pin = 0;            // the pin clicked last (single-pin mode)
  bool directBit = false; // write the pin as register + accesBits + pin
  std::string accesBits;
};
// The statement of the pin configuration; empty when direction is empty.
std::string PinStatement(const TPinRequest& request);
// The text with the statement inserted as its first line, followed by a blank in Basic and
// by ";" otherwise.
std::string InsertPinStatement(const std::string& text, const std::string& statement, char lang);

// Asks one question of the page (explanation, choices each ended by "|", caption) and gives
// the index of the answer.
using TChooser = std::function<int(const std::string& explanation, const std::string& choices,
                                   const std::string& caption)>;

// The items of the three lists.
const std::vector<std::string>& ActionItems();
const std::vector<std::string>& OperationItems();
const std::vector<std::string>& CompareItems();

// Applies action item (0 to 8) to the provisional text memo. Refusals and the questions
// go through ShowMsg and choose. False when nothing was added.
bool ApplyAction(int action, std::string& memo, char lang, const std::string& accesBits,
                 const TChooser& choose);
// Applies operation item (0 to 18); headings and empty items do nothing.
bool ApplyOperation(int item, std::string& memo, char lang);
// Applies comparison item (0 to 7).
bool ApplyComparison(int item, std::string& memo, char lang);

// Appends a chosen symbol (a variable, register or pseudo-variable), first warning when the
// text ends with a symbol already.
void AppendSymbol(std::string& memo, const std::string& symbol);

// The provisional text moved into the module's text: each line gets its terminator (a
// blank in Basic; otherwise a blank after a tab or ";", else ";"), added at the end or
// inserted at the beginning in the same order. False (with the warning) when memo is empty.
bool TransferText(const std::string& memo, std::string& text, bool atBeginning, char lang);
