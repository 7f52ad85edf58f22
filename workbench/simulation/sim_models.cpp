/*
 * Turns the interpreter's variable listings into the state of the pins and the rows of the grid. A
 * reading runs from BeginReading through AddListing to EndReading, and each global entry may pass
 * through ApplyRegister on its way to the grid. The register names chosen from the ini files
 * decide which entries are ports, and ChipInputValue works out what an input register should then
 * read. Both models remember earlier values, the pins to skip a repeated one and the grid to flag
 * a changed one.
 */
#include "simulation/sim_models.h"

#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/ini_file.h"

// With port 0x03, direction 0x01, input 0 and no inversion, bit 0 is an output at 1 and bit 1 an
// input pulled up, giving 3; with driven 0x02, bit 1 keeps its 0 and the result is 1. Bits above 7
// pass through unchanged.
int64_t ChipInputValue(int64_t input, int64_t port, int64_t direction, uint8_t driven, bool trisInversion) {
  int64_t value = input;
  for (int bit = 0; bit < 8; ++bit) {
    const int64_t mask = int64_t{1} << bit;
    const bool output = ((direction & mask) != 0) != trisInversion;
    if (!output && (driven & mask)) continue;
    if (!output && !(port & mask)) continue;
    value = (port & mask) ? (value | mask) : (value & ~mask);
  }
  return value;
}

bool SimRegisters::trisInversion() const { return LowerCaseAnsi(dirName) == "tris"; }

SimRegisters SimRegistersFor(const IniFile* toolchain, const IniFile& simulator) {
  const auto read = [](const IniFile& ini, const char* key) {
    return LowerCaseAnsi(TrimAll(ini.readString("Ports", key, "")));
  };
  SimRegisters r;
  // All the names come from one file, so a toolchain without a Direction key contributes none of
  // its other keys either.
  const IniFile& source = toolchain && !read(*toolchain, "Direction").empty() ? *toolchain : simulator;
  std::string port = read(source, "Nom");
  if (port.empty()) port = read(source, "Ecriture");
  if (!port.empty()) r.portName = port;
  if (const std::string dir = read(source, "Direction"); !dir.empty()) r.dirName = dir;
  // A Lecture equal to the port name leaves readName empty, which means inputs are read from the
  // port register.
  if (const std::string in = read(source, "Lecture"); in != r.portName) r.readName = in;
  return r;
}

void PinModel::Init(char level, bool clearLabels) {
  for (TBroche& p : pins_) {
    p.level = level;
    p.direction = 0;
    if (clearLabels) p.label.clear();
  }
  driven_.fill(false);
  // Without this, a first listing that repeats the old value would be skipped by ApplyRegister and
  // the pins would stay at reset.
  lastRegister_.clear();
}

uint8_t PinModel::DrivenMask(char port) const {
  uint8_t mask = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (driven_[static_cast<size_t>(index(port, bit))]) mask = static_cast<uint8_t>(mask | (1u << bit));
  return mask;
}

std::optional<PinModel::Listed> PinModel::RegisterValue(const std::string& name) const {
  const std::string wanted = LowerCaseAnsi(name);
  for (const auto& [listed, value] : lastRegister_)
    if (LowerCaseAnsi(listed) == wanted) return Listed{listed, value};
  return std::nullopt;
}

void PinModel::SetPinCount(int n) { pinCount_ = n < 16 ? 16 : n > 48 ? 48 : n; }

bool PinModel::Plus() {
  if (pinCount_ >= 48) return false;
  pinCount_ += 16;
  return true;
}

bool PinModel::Moins() {
  if (pinCount_ <= 16) return false;
  pinCount_ -= 16;
  return true;
}

bool PinModel::ApplyRegister(const std::string& name, int64_t value, const SimRegisters& regs) {
  // PORTB and portb are the same register (a chart written for a toolchain in capitals).
  const std::string lower = LowerCaseAnsi(name);
  // The name must be the prefix plus one letter from a to f: with prefix "port", "PORTB" gives 'b'
  // while "portb1" gives 0. The limit on letters also keeps the pin index below 48.
  const auto letterOf = [&](const std::string& prefix) -> char {
    const std::string p = LowerCaseAnsi(prefix);
    if (lower.size() != p.size() + 1 || lower.compare(0, p.size(), p) != 0) return 0;
    const char c = lower.back();
    return c >= 'a' && c <= 'f' ? c : 0;
  };
  const char dir = letterOf(regs.dirName);
  const char port = dir ? 0 : letterOf(regs.portName);
  const char input = dir || port || regs.readName.empty() ? 0 : letterOf(regs.readName);
  if (!dir && !port && !input) return false;
  auto last = lastRegister_.find(name);
  // A repeated value leaves the pins as they are but still counts as a register.
  if (last != lastRegister_.end() && last->second == value) return true;
  lastRegister_[name] = value;
  changed_ = true;
  const bool tris = regs.trisInversion();
  for (int bit = 0; bit < 8; ++bit) {
    TBroche& p = pins_[static_cast<size_t>(index(dir ? dir : port ? port : input, bit))];
    const bool set = (value >> bit) & 1;
    // A set bit means output for ddr and input for tris. Port bits reach output pins and
    // input-register bits reach input pins, so neither overwrites the other's levels.
    if (dir) p.direction = (set != tris) ? 1 : 0;
    else if ((p.direction == 1) == (port != 0)) p.level = set ? '1' : '0';
  }
  return true;
}

void PinModel::Drawn() {
  for (size_t i = 0; i < pins_.size(); ++i) {
    drawnDir_[i] = pins_[i].direction;
    drawnLevel_[i] = pins_[i].level;
  }
  changed_ = false;
}

void VarGridModel::BeginReading() { building_.clear(); }

void VarGridModel::Clear() {
  rows_.clear();
  building_.clear();
  last_.clear();
}

void VarGridModel::AddListing(const ListingEntry& e, bool global, const Filter& filter, const SimRegisters& regs,
                              PinModel* pins) {
  // The simulated time, kept by the simulator's header, shows with the program's variables.
  if (!filter.file.empty() && e.file != filter.file && e.name != kSimTimeName) return;
  if (e.name.rfind(kSimEndName, 0) == 0) return;  // the simulation's own end hook
  if (global) {
    // The pins are updated before the registers filter is looked at, so they follow the program
    // even when their rows are hidden.
    if (filter.pinView && pins && pins->ApplyRegister(e.name, SimValue(e.value), regs) && !filter.registers) return;
    if (!filter.globals) return;
    if (!filter.constants && !e.type.empty() && e.type[0] == 'A') return;
  }
  Row r;
  r.name = e.name;
  r.type = e.type;
  r.global = global;
  r.scope = global ? "Globale" : "Locale";
  r.raw = e.value;
  const std::string key = r.scope + ":" + r.name;
  auto last = last_.find(key);
  // Raw values are compared, so a new display base flags nothing; a variable seen for the first
  // time is not a change.
  r.changed = last != last_.end() && last->second != r.raw;
  last_[key] = r.raw;
  r.shown = FormatSimValue(r.raw, r.type, base_);
  building_.push_back(std::move(r));
}

// The old rows stay readable until the swap, so the grid never shows a half-read listing.
void VarGridModel::EndReading() { rows_.swap(building_); building_.clear(); }

void VarGridModel::SetBase(int base) {
  base_ = base;
  for (Row& r : rows_) r.shown = FormatSimValue(r.raw, r.type, base_);
}

void VarGridModel::SetManual(size_t row, const std::string& value) {
  if (row >= rows_.size()) return;
  // The raw value is left alone, so RawValueOf still gives the listed one and SetBase replaces
  // this text.
  rows_[row].shown = value + " (modification manuelle)";
  rows_[row].changed = true;
}

void VarGridModel::SetRaw(const std::string& name, const std::string& raw) {
  for (Row& r : rows_) {
    if (r.name != name) continue;
    r.changed = r.changed || r.raw != raw;
    r.raw = raw;
    r.shown = FormatSimValue(raw, r.type, base_);
    // Otherwise the next listing would be compared with the value from before the assignment.
    last_[r.scope + ":" + r.name] = raw;
  }
}

std::optional<std::string> VarGridModel::RawValueOf(const std::string& name) const {
  for (const Row& r : rows_)
    if (r.name == name) return r.raw;
  return std::nullopt;
}
