#pragma once

// The exchange between the simulation window and the interpreter, as pure functions: the
// source file written for the interpreter, its argument vectors, the recognition of each
// output line, the current line named by a position or diagnostic line, the variable
// listing lines, the register values of a pin click and the display of a value. Text is
// Windows-1252 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Byte that starts the interpreter's marker lines (listing markers and position lines).
constexpr char kSimMarker = '\xFF';

// Register names found in a program: the port name, the direction-register name or the
// input-register name (when the controller has input registers of their own) followed by
// one letter a..f as a whole word, each after a blank (" porta ddra portb pinb"). pinCount
// becomes 16, 32 (ports c, d used) or 48 (ports e, f used).
std::string SimRegisterList(const std::string& program, const std::string& portName, const std::string& dirName,
                            int* pinCount, const std::string& readName = std::string());

// The content of the source file: the program's lines, each ended by CR LF, with the
// registers declared on line 2 so that line numbers match the editor's. An empty (or
// blank) line 2 becomes "unsigned char porta,ddrb; // registres du µC"; a line 2 with text
// keeps it after a complete declaration of its own ("unsigned char porta; int x;"), so that
// neither a comment nor a statement on that line swallows the names. With no register the
// lines are written unchanged. A program of one line gets an empty second line first.
std::string SimSourceText(const std::string& program, const std::string& registerList);

// Lines added after the program's last line (so that no program line moves): a function
// run by atexit() once main() has returned, which writes the globals listing (the listing
// marker, then the interpreter's own "g"), so that the end of a run shows the final values
// whether or not it ran under the debugger. Its names begin with kSimEndName; the variable
// grid leaves them out.
constexpr const char* kSimEndName = "plexo_fin";
// The simulated time in microseconds, which the delay routines of the simulator's headers
// (Sim/plexosim.h) add to.
constexpr const char* kSimTimeName = "plexo_temps_us";
std::string SimEndHook();

// Program and arguments of the interpreter: the data root's "Bin/Plexoria.Sim", the
// include folder as an absolute path, "-S" for a debugger session, the source path as one
// argument. dataRoot ends with "/".
struct SimCommand {
  std::string program;
  std::vector<std::string> arguments;
  std::string workingFolder;
  std::string commandLine() const;  // for messages only
};
SimCommand SimCommandFor(const std::string& dataRoot, const std::string& sourcePath, bool debug);

// The interpreter's line when main() has returned under the debugger (it then lists the
// final values and waits for a command).
bool IsEndOfMain(std::string_view line);

// What one complete output line is.
enum class SimLineKind { GlobalsMarker, LocalsMarker, Position, Error, Warning, Event, Output };
SimLineKind ClassifySimLine(std::string_view line);

// Line number (1-based) named after "Ligne:" in a position or diagnostic line, with the
// text cut before "Ligne:" and before "Fichier:"; nullopt when the text names no line.
struct NamedLine {
  int number;
  std::string text;
};
std::optional<NamedLine> ReadNamedLine(std::string_view line);

// The editor line (0-based) to show for a named line: limited to the last line; a line
// holding only "}" shows the next one, a line holding only "{" the previous one. -1 when
// the editor has no line.
int GetLine(int number, const std::vector<std::string>& editorLines);

// One variable listing line: "file line 0x<address> [access/storage words] type name value".
// The words are read from the address word on, so that storage words, multi-word types
// and blanks in the file name do not shift them. The first "unsigned " of the type becomes
// "U_" (an unsigned type stays one word for the display rules).
struct ListingEntry {
  std::string file;   // the declaring file's name, without its folder
  std::string type;
  std::string name;
  std::string value;  // the value as listed (first value word); empty when none
};
std::optional<ListingEntry> ParseListingLine(std::string_view line);

// A listed value read as a whole 64-bit number (decimal, or 0x hexadecimal); 0 when it is
// not one.
int64_t SimValue(std::string_view text);

// Value display: 0 decimal, 1 hexadecimal ("0x" and at least two digits), 2 binary ("0b").
// Only integer types (those whose text begins with "U", "c", "i" or "l") are converted;
// others, and values that are not whole numbers, are shown as read.
std::string FormatSimValue(const std::string& value, const std::string& type, int base);

// New value of a register after a pin click: bit (pin mod 8) of the current value is set
// or cleared. For a port register level "1" sets the bit; for a direction register an
// output ("1") sets it, inverted when the toolchain's direction registers are "tris" ones.
int64_t ModifPortValue(int64_t current, int pin, bool level, bool directionRegister, bool trisInversion);

// The assignment command for the interpreter; nullopt when the value could add a command
// of its own (a line break) or is empty.
std::optional<std::string> SimAssignment(const std::string& name, const std::string& value);
