#pragma once

// The models behind the simulation window's pin view and variable grid: filled from the
// interpreter's variable listings, read by thin widgets. No Qt.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "simulation/simulation_link.h"

// One port pin.
struct TBroche {
  uint8_t direction = 0;  // 1 output, 0 input
  char level = '0';       // '0' or '1'
  std::string label;
};

class IniFile;

// The register names of the toolchain: port, direction-register and input-register
// prefixes, in lower case. A controller whose program reads its inputs from registers of
// their own (pinb beside portb) has an input prefix; otherwise inputs are read from the
// port register itself.
struct SimRegisters {
  std::string portName = "port";
  std::string dirName = "ddr";
  std::string readName;  // empty: the port register
  bool trisInversion() const;  // direction registers hold 1 for an input
  // The register whose bits are the input pins' levels.
  const std::string& inputName() const { return readName.empty() ? portName : readName; }
};

// What an input register reads, as the chip makes it from its pins: an output pin reads its
// port bit; an input pin the student drives (driven: one bit per pin, set by a click in the
// pin view) keeps the level driven; an input pin left alone reads 1 while its pull-up is on
// (its port bit set), and keeps its level otherwise.
int64_t ChipInputValue(int64_t input, int64_t port, int64_t direction, uint8_t driven, bool trisInversion);

// The registers of the program's toolchain ([Ports] Nom or Ecriture, Direction, Lecture),
// or those of the simulator's own toolchain when the program's names no direction
// registers.
SimRegisters SimRegistersFor(const IniFile* toolchain, const IniFile& simulator);

class PinModel {
 public:
  static constexpr int kPins = 64;
  // Pin index of port letter p ('a'..'f') and bit b.
  static int index(char port, int bit) { return (port - 'a') * 8 + bit; }

  // Every pin back to its state at reset: an input of level level that nobody drives;
  // labels cleared on request.
  void Init(char level, bool clearLabels);
  int PinCount() const { return pinCount_; }
  void SetPinCount(int n);
  bool Plus();   // +16 pins up to 48; false when nothing changed
  bool Moins();  // -16 pins down to 16

  // A listed register value: directions from a direction register, output levels from a
  // port register, input levels from an input register. Returns true when name is one of
  // the registers.
  bool ApplyRegister(const std::string& name, int64_t value, const SimRegisters& regs);

  const TBroche& Pin(int i) const { return pins_[static_cast<size_t>(i)]; }
  TBroche& Pin(int i) { return pins_[static_cast<size_t>(i)]; }
  // Whether a pin's direction or level changed since the last drawing; Drawn() remembers
  // the current state as drawn.
  bool DirectionChanged(int i) const { return pins_[static_cast<size_t>(i)].direction != drawnDir_[static_cast<size_t>(i)]; }
  bool LevelChanged(int i) const { return pins_[static_cast<size_t>(i)].level != drawnLevel_[static_cast<size_t>(i)]; }
  void Drawn();
  bool Changed() const { return changed_; }

  // The student set the level of an input pin: it no longer follows its pull-up.
  void Drive(int i) { driven_[static_cast<size_t>(i)] = true; }
  // One bit per pin of port letter p ('a'..'f'): the pins the student drives.
  uint8_t DrivenMask(char port) const;
  // The value last listed for a register, found whatever the case of its name, with the
  // name as the program writes it; nullopt when none was listed.
  struct Listed {
    std::string name;
    int64_t value;
  };
  std::optional<Listed> RegisterValue(const std::string& name) const;

 private:
  std::array<TBroche, kPins> pins_{};
  std::array<uint8_t, kPins> drawnDir_{};
  std::array<char, kPins> drawnLevel_{};
  std::array<bool, kPins> driven_{};
  std::map<std::string, int64_t> lastRegister_;
  int pinCount_ = 16;
  bool changed_ = false;
};

// The variable grid: one row per variable shown, values kept per scope and name so that a
// change shows in red whatever row the variable lands in.
class VarGridModel {
 public:
  struct Row {
    std::string name, type, scope;  // scope "Globale" or "Locale"
    std::string raw;                // the value as listed
    std::string shown;              // the value as displayed
    bool changed = false;           // differs from the value of the previous listing
    bool global = true;
  };
  struct Filter {
    bool globals = true;    // bGlob
    bool constants = true;  // bConst: untyped "#define" constants (type "Aucun")
    bool registers = true;  // bReg
    bool pinView = true;    // bUseSymbol
    std::string file;       // only entries declared in this file (empty: all)
  };

  void BeginReading();
  // Forgets every row and value (another program).
  void Clear();
  // One listing line in globals (global true) or locals mode; registers also go to pins.
  void AddListing(const ListingEntry& e, bool global, const Filter& filter, const SimRegisters& regs,
                  PinModel* pins);
  void EndReading();

  // Display base: 0 decimal, 1 hexadecimal, 2 binary; re-formats every row.
  void SetBase(int base);
  int Base() const { return base_; }
  const std::vector<Row>& Rows() const { return rows_; }
  // A value typed by the user, shown until the next listing.
  void SetManual(size_t row, const std::string& value);
  // A value the simulation gave a variable itself (an input register following its pins):
  // shown as a change, and the base of the next listing's comparison.
  void SetRaw(const std::string& name, const std::string& raw);
  // The value last listed for the row named name (whatever the display base), nullopt
  // when no row shows it.
  std::optional<std::string> RawValueOf(const std::string& name) const;

 private:
  std::vector<Row> rows_;
  std::vector<Row> building_;
  std::map<std::string, std::string> last_;  // scope + ":" + name -> raw value
  int base_ = 0;
};
