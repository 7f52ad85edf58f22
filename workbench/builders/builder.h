#pragma once

// The frame common to the application builders: eight pages whose generated lines are kept
// in one buffer each, a list of entries (interrupt routines, initialisation sequences, the
// program skeleton) made from those buffers, the texts that the preview shows and that are
// placed into a flowchart or into the caller's editor, and the port page's direction lines.
// It knows nothing of any controller: each builder fills the buffers and adds its interrupt
// entries between BeginCode and FinishCode.

#include <cstdint>
#include <string>
#include <vector>

class IniFile;

enum TBuilderEntryKind : int { kEntryInterrupt = 1, kEntrySequence = 2, kEntrySkeleton = 3 };

struct TBuilderEntry {
  int kind = 0;
  std::string text;
};

// What placing a list entry asks of the window that opened the builder.
struct TBuilderPlacement {
  enum Action { None, CallerText, StartModule, SequenceModule } action = None;
  std::string text;      // CallerText: the caller's new lines; modules: the module text
  std::string title;     // module title
  std::string name;      // StartModule: the routine name (word 1)
  std::string vector;    // StartModule: the vector (word 2)
  bool automatic = false;  // SequenceModule: dropped at the insertion point
  bool last = false;       // the entry was the list's last one
};

constexpr int kBuilderPages = 8;

class TBuilder {
 public:
  // Binds the builder for one opening. kind: 1 AVR, 2 PIC. captions: the eight page
  // captions. toolchain may be null (missing keys give empty values). standAlone: the
  // builder is the whole program; hasCaller: opened from a sequence dialog on its text.
  void Init(int kind, std::vector<std::string> captions, const IniFile* toolchain, bool standAlone, bool hasCaller);

  int Kind = 0;
  bool StandAlone = false;
  bool HasCaller = false;
  bool InterruptsUsed = false;
  bool DisableFirst = false;
  // "Pas de commentaire dans le texte" and "Une séquence d'initialisation par page".
  bool NoComments = false;
  bool OneSeqPerPage = false;
  const IniFile* Toolchain = nullptr;
  std::vector<std::string> Captions;
  std::vector<int> Marks;            // 1 used, 0 unused, 2 changed (page 0)
  std::vector<std::string> Buffers;  // lines ended by CR
  std::vector<TBuilderEntry> Entries;
  // The texts of the entries placed since the builder was opened from the page: reopened
  // after a drop, it offers only what is left to place. Init keeps them; Go empties them
  // at an opening that is not such a reopening.
  std::vector<std::string> Placed;
  // The interrupt vectors whose routine the page already holds, given at each opening: an
  // interrupt routine is placed once per vector.
  std::vector<std::string> VectorsOnPage;
  // Removes from Entries the entries already placed, and the interrupt entries of a vector
  // the page already handles.
  void DropPlaced();

  // The preview's text before any entry is shown; how a click places an entry depends on
  // whether the page has an insertion point.
  std::string IntroText(bool hasInsertPoint) const;

  // --- code generation --------------------------------------------------------------------
  std::string Cts(const std::string& comment) const;
  // prefix + value + Cts(comment) + CR on page's buffer, nothing when value has at most one
  // character.
  void AddHint(int page, const std::string& prefix, const std::string& comment, const std::string& value);
  // Each line of text on page's buffer, without its "//" comment under NoComments.
  void AddLines(int page, const std::string& text);
  // A page heading, only when neither option box is checked.
  void AddHeading(int page, const std::string& heading);
  // One interrupt entry from a source word, a register name (may be empty) and a body.
  // clear: the statement that clears the interrupt's flag, last line of the routine's body
  // (empty where the hardware clears it).
  void AddInter(const std::string& source, const std::string& reg, const std::string& body,
                const std::string& clear = {});
  // Empties every buffer and the entry list.
  void BeginCode();
  // The CR that ends page 0's buffer when the pages make one sequence.
  void EndPage0();
  // The sequence entries: one per page with text (highest page first) or one titled entry.
  void AddSequenceEntries();
  // Trims every buffer's trailing blanks and line ends; in stand-alone mode the skeleton
  // entry comes last.
  void FinishCode();
  int nActive() const;

  // --- texts --------------------------------------------------------------------------------
  // Word 1 of the caption of page digit, or of the used pages (at most four, each followed by
  // a blank; with lineBreak a CR LF after the second).
  std::string PageTitles(bool lineBreak, char digit) const;
  // The initialisation text of one page (first is a digit) or of every page, last page first.
  std::string SequenceText(char first, bool disableFirst) const;
  // A routine skeleton for an interrupt entry.
  std::string InterruptRoutineText(const std::string& entry) const;
  // The preview text (forPlacing false) or placed text of entry index; empty when out of range.
  std::string ItemText(int index, bool forPlacing) const;
  // The program skeleton made of the entries before index.
  std::string SkeletonText(int index) const;
  // The text that ends an initialisation which enables interrupts.
  std::string ValideInter() const;
  // InterruptsUsed, entry index is a sequence and it is the list's only sequence.
  bool SingleSequenceWithInterrupts(int index) const;
  // What placing entry index asks; the entry leaves the list unless nothing is written
  // for lack of a place (stand-alone mode, empty list).
  TBuilderPlacement PlaceItem(int index, bool leftButton, bool hasInsertPoint);

  // --- port page ------------------------------------------------------------------------
  // "Port" + letter + " " + the value of [Ports] letter from its second word, for A.. until
  // the first empty value.
  static std::vector<std::string> PortItems(const IniFile* toolchain);
  // The mask text of value in format 'B' (binary), 'D' (decimal) or 'H' (hexadecimal).
  static std::string DdrStr(char format, uint8_t value);

 private:
  std::string ToolchainValue(const char* section, const char* key, const std::string& module = {}) const;
  std::string DirectValue(const char* section, const char* key, const char* fallback) const;
};

// Locale-free fixed format with the given decimals.
std::string FixedText(double value, int decimals);
// Upper-case hexadecimal digits of value, at least width of them.
std::string HexText(uint32_t value, int width);
// Eight binary digits of the low byte.
std::string BinText(uint32_t value);

// --- the builders' typed values -------------------------------------------------------------
// An entry of a choice list, empty when index is out of the list.
const std::string& ListItem(const std::vector<std::string>& list, int index);
// A typed number: an expression, "," read as the decimal point. False when unreadable.
bool ReadTypedNumber(const std::string& text, double& value);
// A whole number in any of the programmer's notations; false when unreadable.
bool ReadTypedInt(const std::string& text, int64_t& value);
// A port value typed from 0 to 255; false when empty, unreadable or out of range.
bool ReadPortValue(const std::string& text, int64_t& value);
// The crystal typed in kHz; false, with the refusal added to errors, when it is not a
// positive number that fits the frequency counters (32 bits in Hz).
bool ReadCrystal(const std::string& text, double& khz, std::vector<std::string>& errors);
// The period in seconds of a timer's typed value in its unit (ms, s, Hz, kHz, MHz); 0 and
// false when empty or not a positive number, with a refusal when the timer is used.
bool TimerPeriod(const std::string& value, int unit, bool used, int number, double& period,
                 std::vector<std::string>& errors);
// A period in seconds given back in a timer's unit.
double PeriodInUnit(int unit, double period);
// A choice given as text (by a test or a command): a yes/no word, or an entry of list by
// its text (case and surrounding blanks ignored) or by its number. False when unreadable.
bool ReadChoiceFlag(const std::string& text, bool& out);
bool ReadChoiceIndex(const std::string& text, const std::vector<std::string>& list, int& out);
