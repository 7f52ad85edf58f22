/*
 * Reads typed values, formats numbers and assembles the C code that a builder page offers the
 * user. After Init, one generation runs from BeginCode through AddHint, AddLines and AddInter to
 * AddSequenceEntries and FinishCode. Buffers holds code by page; Entries holds the list to pick
 * from, and an entry's text doubles as data, since its first character or words tell ItemText and
 * PlaceItem what to fetch. Buffer lines end with a lone carriage return, and PlaceItem converts
 * them on the way out. PlaceItem also removes what it hands over, and DropPlaced keeps such
 * entries from returning after a new generation.
 */
#include "builders/builder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "codegen/route_form.h"
#include "common/common_services.h"
#include "common/evaluate.h"
#include "common/numbers.h"
#include "common/string_utils.h"
#include "platform/ini_file.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Word n (from 1) of text, words separated by blanks and tabs only.
std::string word(const std::string& text, int n) {
  // Carriage returns are not blanks here, so they stay inside a word. Asking for a word past the
  // end gives an empty string, which the callers use as their loop end.
  size_t at = 0;
  for (int i = 1;; ++i) {
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at >= text.size()) return {};
    size_t end = at;
    while (end < text.size() && !isBlank(text[end])) ++end;
    if (i == n) return text.substr(at, end - at);
    at = end;
  }
}

// The text from word n to the end.
std::string wordsFrom(const std::string& text, int n) {
  size_t at = 0;
  for (int i = 1;; ++i) {
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at >= text.size()) return {};
    // The rest is returned untouched, inner blanks and line ends included, because it is code and
    // not a list of words.
    if (i == n) return text.substr(at);
    while (at < text.size() && !isBlank(text[at])) ++at;
  }
}

// The cast to unsigned keeps accented characters, which are negative in a signed char, from being
// trimmed as if they were controls.
std::string trimTrailingControls(std::string text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
  return text;
}

std::string upper(std::string text) {
  for (char& c : text) c = UpperChar(c);
  return text;
}

}  // namespace

std::string FixedText(double value, int decimals) {
  // The largest double has 309 digits before the point, so 400 bytes leave room for ordinary
  // decimal counts; a result that still does not fit comes back as "?".
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return "?";
  std::string out(buf, res.ptr);
  // A tiny negative value can round to zero and keep its sign: -0.001 with 2 decimals gives
  // "-0.00", which becomes "0.00".
  if (out.rfind("-0.", 0) == 0 && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string HexText(uint32_t value, int width) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, 16);
  std::string out = upper(std::string(buf, res.ptr));
  // The width is a minimum and nothing is cut: 10 with width 2 gives "0A", 300 gives "12C".
  if (static_cast<int>(out.size()) < width) out.insert(0, static_cast<size_t>(width) - out.size(), '0');
  return out;
}

// Only the low eight bits are shown, highest first: 5 gives "00000101".
std::string BinText(uint32_t value) {
  std::string out(8, '0');
  for (int i = 0; i < 8; ++i)
    if (value & (1u << (7 - i))) out[static_cast<size_t>(i)] = '1';
  return out;
}

const std::string& ListItem(const std::vector<std::string>& list, int index) {
  // The result is a reference, so an index out of range needs an empty string that outlives the
  // call.
  static const std::string none;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : none;
}

// Accepts an expression as well as a plain number, with a comma or a point as decimal mark. On
// failure value may already have been overwritten, so callers must look at the result first.
bool ReadTypedNumber(const std::string& text, double& value) {
  std::string t = TrimAll(text);
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty()) return false;
  int errorPos = 0;
  value = Evaluate(t, errorPos, 0, 0);
  return errorPos == 0 && std::isfinite(value);
}

bool ReadTypedInt(const std::string& text, int64_t& value) {
  const std::string t = TrimAll(text);
  if (t.empty()) return false;
  const int32_t v = TextToInt(t, false);
  // A zero from TextToInt may mean a real zero or text it could not read. Text made only of zeros
  // and these prefix marks, such as "0x00", is taken as zero; anything else goes to the evaluator,
  // which must yield a whole number.
  if (v == 0 && t.find_first_not_of("0$xXhH%#") != std::string::npos) {
    double d = 0;
    // The 1e15 limit stays below 2^53, where a double still holds every whole number exactly, so
    // the cast loses nothing.
    if (!ReadTypedNumber(t, d) || d != std::floor(d) || std::fabs(d) > 1e15) return false;
    value = static_cast<int64_t>(d);
    return true;
  }
  value = v;
  return true;
}

bool ReadPortValue(const std::string& text, int64_t& value) {
  return !TrimAll(text).empty() && ReadTypedInt(text, value) && value >= 0 && value <= 255;
}

bool ReadCrystal(const std::string& text, double& khz, std::vector<std::string>& errors) {
  // The upper bound is the largest 32-bit count of Hz, as the frequency is given in kHz: 8000
  // means 8000000 Hz. Empty text is refused with a message too, and khz is then 0.
  if (ReadTypedNumber(text, khz) && khz > 0 && khz * 1000 <= 4294967295.0) return true;
  errors.push_back("Fréquence du quartz incorrecte : \"" + text + "\" (en kHz)");
  khz = 0;
  return false;
}

bool TimerPeriod(const std::string& value, int unit, bool used, int number, double& period,
                 std::vector<std::string>& errors) {
  period = 0;
  // An empty value is no error, it just leaves the period at 0, meaning none. An unreadable or
  // non-positive one is reported only when the timer is in use.
  if (TrimAll(value).empty()) return false;
  double x = 0;
  if (!ReadTypedNumber(value, x) || x <= 0) {
    if (used)
      errors.push_back("Timer " + std::to_string(number) + " : la valeur \"" + value + "\" n'est pas un nombre positif");
    return false;
  }
  period = ConvertPeriod(unit, x);
  return true;
}

// Units follow the order ms, s, Hz, kHz, MHz. A period of 0.02 s gives 20, 0.02, 50, 0.05 and
// 0.00005. The last three divide by the period, so it must not be 0.
double PeriodInUnit(int unit, double period) {
  switch (unit) {
    case 0: return period * 1000;
    case 1: return period;
    case 2: return 1 / period;
    case 3: return 0.001 / period;
    case 4: return 0.000001 / period;
    default: return period;
  }
}

// On an unknown word out keeps its former value.
bool ReadChoiceFlag(const std::string& text, bool& out) {
  const std::string l = LowerCaseAnsi(TrimAll(text));
  if (l == "1" || l == "oui" || l == "o" || l == "true" || l == "vrai") return out = true, true;
  if (l == "0" || l == "non" || l == "n" || l == "false" || l == "faux") return out = false, true;
  return false;
}

bool ReadChoiceIndex(const std::string& text, const std::vector<std::string>& list, int& out) {
  const std::string t = LowerCaseAnsi(TrimAll(text));
  // Entry texts are tried before indexes, so in a list 5, 6, 7, 8 typing "7" selects index 2, the
  // entry that reads 7. A number matching no text, such as "0", is then taken as an index.
  for (size_t i = 0; i < list.size(); ++i)
    if (LowerCaseAnsi(TrimAll(list[i])) == t) return out = static_cast<int>(i), true;
  // At most three digits are let through, so atoi cannot overflow.
  if (!t.empty() && t.size() < 4 && t.find_first_not_of("0123456789") == std::string::npos) {
    const int n = std::atoi(t.c_str());
    if (n >= 0 && n < static_cast<int>(list.size())) return out = n, true;
  }
  return false;
}

void TBuilder::Init(int kind, std::vector<std::string> captions, const IniFile* toolchain, bool standAlone,
                    bool hasCaller) {
  Kind = kind;
  Captions = std::move(captions);
  // Captions, Marks and Buffers share the page index, so all three must have kBuilderPages
  // elements.
  Captions.resize(kBuilderPages);
  // Only the pointer is kept: the file must outlive its use here. It may be null, in which case
  // the lookups give an empty string or their fallback.
  Toolchain = toolchain;
  StandAlone = standAlone;
  HasCaller = hasCaller;
  InterruptsUsed = false;
  DisableFirst = false;
  Marks.assign(kBuilderPages, 0);
  Buffers.assign(kBuilderPages, {});
  Entries.clear();
}

std::string TBuilder::IntroText(bool hasInsertPoint) const {
  std::string text = "\r\n * Lorsque les différents modules \r\napparaîtront dans la liste de gauche,\r\n";
  if (StandAlone)
    text += "Cliquer sur le bouton \"Copier\" pour\r\nplacer le code dans le presse-papier";
  else if (hasInsertPoint || HasCaller)
    text += "\r\n - Cliquer gauche pour les placer automatiquement\r\n - Cliquer droit  pour les placer manuellement";
  else
    // Without a module chosen on the page, either click hands the module to be dropped by hand.
    text += "\r\n - Cliquer pour les placer manuellement\r\n   (choisir d'abord un module de la page\r\n"
            "    pour les placer automatiquement)";
  return text;
}

std::string TBuilder::ToolchainValue(const char* section, const char* key, const std::string& module) const {
  return Toolchain ? TRouteForm::CleIni(Toolchain, section, key, module) : std::string();
}

std::string TBuilder::DirectValue(const char* section, const char* key, const char* fallback) const {
  return Toolchain ? Toolchain->readString(section, key, fallback) : std::string(fallback);
}

std::string TBuilder::Cts(const std::string& comment) const { return NoComments ? std::string() : comment; }

void TBuilder::AddHint(int page, const std::string& prefix, const std::string& comment, const std::string& value) {
  // A value of one character or none writes no line, so callers can pass an empty value without
  // testing it.
  if (page < 0 || page >= kBuilderPages || value.size() <= 1) return;
  Buffers[static_cast<size_t>(page)] += prefix + value + Cts(comment) + "\r";
}

void TBuilder::AddLines(int page, const std::string& text) {
  for (std::string line : TextToLines(text)) {
    // With comments off, a line holding only a comment becomes empty here and AddHint then drops
    // it.
    if (NoComments)
      if (const size_t at = line.find("//"); at != std::string::npos) line = TrimEnd(line.substr(0, at));
    AddHint(page, "", "", line);
  }
}

void TBuilder::AddHeading(int page, const std::string& heading) {
  if (!NoComments && !OneSeqPerPage) AddHint(page, "", "", heading);
}

// Source must supply two words, because the entry is later split by position: word 1 names the
// source, word 2 the vector, and the code starts at word 3. With register TCNT0 and body 3C that
// code reads "TCNT0 = 0x3C;". Without a register the body becomes a comment.
void TBuilder::AddInter(const std::string& source, const std::string& reg, const std::string& body,
                        const std::string& clear) {
  std::string regPart = reg;
  std::string text = body;
  if (!regPart.empty())
    regPart += " = 0x";
  else
    text = " // " + text;
  if (text.empty()) {
    regPart = "// " + regPart;
    text = "??";
  }
  std::string entry = source + " " + regPart + text + ";";
  if (!clear.empty()) entry += "\r" + clear + ";";
  Entries.push_back({kEntryInterrupt, entry});
}

// Marks are left alone: AddSequenceEntries still needs them to build the joined title.
void TBuilder::BeginCode() {
  Buffers.assign(kBuilderPages, {});
  Entries.clear();
}

void TBuilder::EndPage0() {
  if (!OneSeqPerPage) Buffers[0] += "\r";
}

void TBuilder::AddSequenceEntries() {
  if (OneSeqPerPage) {
    for (int p = kBuilderPages - 1; p >= 0; --p)
      if (!Buffers[static_cast<size_t>(p)].empty())
        Entries.push_back({kEntrySequence, std::to_string(p) + " " + Captions[static_cast<size_t>(p)]});
  } else {
    // The joined title must not start with a digit, or SequenceText would take it for a single
    // page.
    const std::string title = PageTitles(false, ' ');
    if (!title.empty()) Entries.push_back({kEntrySequence, title});
  }
}

void TBuilder::FinishCode() {
  for (std::string& b : Buffers) b = trimTrailingControls(b);
  // The skeleton goes last because SkeletonText covers only the entries placed before it.
  if (StandAlone) Entries.push_back({kEntrySkeleton, "Ebauche de programme"});
}

int TBuilder::nActive() const {
  int n = 0;
  for (int m : Marks) n += m == 1;
  return n;
}

std::string TBuilder::PageTitles(bool lineBreak, char digit) const {
  // A digit asks for one page's title, any other character for those of the first four marked
  // pages. With Ports, Timer0 and Timer1 marked and lineBreak set, the break falls after Timer0.
  if (digit >= '0' && digit <= '9') {
    const size_t p = static_cast<size_t>(digit - '0');
    return p < Captions.size() ? word(Captions[p], 1) : std::string();
  }
  std::string out;
  int count = 0;
  for (size_t p = 0; p < Captions.size() && count < 4; ++p) {
    if (Marks[p] != 1) continue;
    out += word(Captions[p], 1) + " ";
    if (++count == 2 && lineBreak) out += "\r\n";
  }
  while (!out.empty() && (out.back() == '\r' || out.back() == '\n')) out.pop_back();
  return out;
}

std::string TBuilder::SequenceText(char first, bool disableFirst) const {
  std::string text;
  if (first >= '0' && first <= '9') {
    const size_t p = static_cast<size_t>(first - '0');
    if (p < Buffers.size()) text = Buffers[p];
  } else {
    // Pages are joined from the last to the first, so the code of page 0 closes the sequence.
    for (int p = kBuilderPages - 1; p >= 0; --p) text += "\r" + Buffers[static_cast<size_t>(p)];
  }
  if (disableFirst) {
    std::string disable = ToolchainValue("Inter0", "Disable");
    if (disable.empty()) disable = "disable()";
    text = disable + ";  // Pas d'interruption pendant l'initialisation\r" + text;
  }
  text.erase(0, text.find_first_not_of('\r') == std::string::npos ? text.size() : text.find_first_not_of('\r'));
  // Empty pages leave runs of line ends: at most one blank line between two pages.
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skips a third carriage return in a row: four between two pages come out as two, that is one
    // blank line.
    if (text[i] == '\r' && out.size() >= 2 && out[out.size() - 1] == '\r' && out[out.size() - 2] == '\r') continue;
    out += text[i];
  }
  return out;
}

std::string TBuilder::InterruptRoutineText(const std::string& entry) const {
  // The name and vector are passed along with the key, so that the toolchain's prolog and
  // declaration can be completed for this routine.
  const std::string module = word(entry, 1) + " void " + word(entry, 2);
  std::string prolog = ToolchainValue("Inter0", "Prolog0", module);
  if (!prolog.empty()) prolog += "\r\r";
  const std::string declaration = ToolchainValue("Inter0", "Declaration", module) + "\r";
  return prolog + declaration + "{\r" + wordsFrom(entry, 3) + "\r\t/*** placer votre code ici ***/\r} // " +
         declaration + "\r";
}

std::string TBuilder::ItemText(int index, bool forPlacing) const {
  if (index < 0 || index >= static_cast<int>(Entries.size())) return {};
  const TBuilderEntry& e = Entries[static_cast<size_t>(index)];
  const char first = e.text.empty() ? ' ' : e.text[0];
  if (forPlacing) return SequenceText(first, DisableFirst);
  switch (e.kind) {
    // Stand-alone, the user needs the complete routine; otherwise only the body is given, as
    // PlaceItem passes the name and vector separately.
    case kEntryInterrupt: return StandAlone ? InterruptRoutineText(e.text) : wordsFrom(e.text, 3);
    case kEntrySequence: return SequenceText(first, DisableFirst);
    case kEntrySkeleton: return SkeletonText(index);
    default: return {};
  }
}

std::string TBuilder::SkeletonText(int index) const {
  std::string header = "/** En-tête **/\r";
  const std::string includes = DirectValue("EnTete", "IncA", "");
  for (int i = 1; i <= 25; ++i) {
    const std::string w = word(includes, i);
    if (w.empty()) break;
    header += "#include " + w + "\r";
  }
  header += "\r/** Fonctions **/\r";
  const std::string mainStyle = DirectValue("Fonctions", "MainStyle", "void main()");
  const size_t paren = mainStyle.find('(');
  // The initialisation functions borrow the parameter list of main: "void main()" gives "()", and
  // a style without a parenthesis gives nothing.
  const std::string params = paren == std::string::npos ? std::string() : mainStyle.substr(paren);
  std::string functions;
  std::string calls;
  bool routineWritten = false;
  index = std::min(index, static_cast<int>(Entries.size()));
  for (int i = index - 1; i >= 0; --i) {
    const TBuilderEntry& e = Entries[static_cast<size_t>(i)];
    if (e.kind == kEntryInterrupt) {
      functions += InterruptRoutineText(e.text);
      routineWritten = true;
    } else if (e.kind == kEntrySequence) {
      const std::string name = "Init" + ExprToName(LowerCaseAnsi(Entries[0].text));
      const std::string defined = name + params;
      std::string body;
      // "Init" fills the first four characters, so the page name starts at offset 4. The size test
      // guarantees five characters to compare. Each register named by the toolchain then gets a
      // line to complete by hand.
      if (defined.size() >= 9 && defined.compare(4, 5, "Ports") == 0) {
        const std::string init = ToolchainValue("Ports", "Init");
        for (int w = 1; w <= 100; ++w) {
          const std::string reg = word(init, w);
          if (reg.empty()) break;
          body += "\t" + reg + " = ? ;\r";
        }
      }
      functions += "void " + defined + " // Initialisation\r{\r" + body + "} // " + defined + "\r\r";
      // A call names no parameter types, whatever the declaration of main has.
      calls += "\t" + name + "(); // Initialisation\r";
    }
  }
  std::string mainText = mainStyle + "\r{\r" + calls;
  // Interrupts are enabled only when a routine was written, and after the initialisation calls, so
  // none can fire on a half-configured peripheral.
  if (routineWritten) {
    const std::string enable = ToolchainValue("Inter0", "Enable");
    if (!enable.empty()) mainText += "\t" + enable + "; // Autoriser interruptions\r";
  }
  mainText += "\twhile(1)\r\t{\r\t/*** placer votre code ici ***/\r\t} // while(1)\r} // main()\r";
  const std::string pos = word(DirectValue("Fonctions", "MainPos", ""), 1);
  // Main comes first only for "Begin"; any other setting puts the functions ahead of the calls to
  // them.
  if (pos == "Begin") return header + mainText + "\r" + functions;
  return header + functions + mainText;
}

std::string TBuilder::ValideInter() const {
  std::string enable = ToolchainValue("Inter0", "Enable");
  if (enable.empty()) enable = "enable()";
  // Uses CR LF directly because PlaceItem appends this after its text has been converted.
  return "\r\n" + enable + ";  // Fin initialisation: autoriser interruptions";
}

bool TBuilder::SingleSequenceWithInterrupts(int index) const {
  if (!InterruptsUsed || index < 0 || index >= static_cast<int>(Entries.size())) return false;
  if (Entries[static_cast<size_t>(index)].kind != kEntrySequence) return false;
  int sequences = 0;
  for (const auto& e : Entries) sequences += e.kind == kEntrySequence;
  // Counts the sequences still in the list. With two, the first one placed gets no enable line;
  // once it is removed the second is alone and gets it, so interrupts start after the last
  // initialisation.
  return sequences == 1;
}

TBuilderPlacement TBuilder::PlaceItem(int index, bool leftButton, bool hasInsertPoint) {
  TBuilderPlacement r;
  if (StandAlone || index < 0 || index >= static_cast<int>(Entries.size())) return r;
  // A copy, since the element is erased before the function ends.
  const TBuilderEntry entry = Entries[static_cast<size_t>(index)];
  r.last = Entries.size() == 1;
  if (HasCaller) {
    // With a caller, an interrupt entry yields no text but is still taken off the list.
    if (entry.kind != kEntryInterrupt) {
      r.action = TBuilderPlacement::CallerText;
      r.text = ToCrLf(ItemText(index, false));
    }
  } else if (entry.kind == kEntryInterrupt) {
    r.action = TBuilderPlacement::StartModule;
    r.name = word(entry.text, 1);
    r.vector = word(entry.text, 2);
    r.title = "Traiter " + r.name;
    r.text = ToCrLf(wordsFrom(entry.text, 3));
  } else if (entry.kind == kEntrySequence) {
    r.action = TBuilderPlacement::SequenceModule;
    r.automatic = leftButton && hasInsertPoint;
    r.title = PageTitles(true, entry.text.empty() ? ' ' : entry.text[0]);
    std::string text = ToCrLf(ItemText(index, true));
    // Must run before the erase below, as it looks up and counts the entries, this one included.
    if (SingleSequenceWithInterrupts(index)) text += ValideInter();
    r.text = text;
  }
  // Remembered by its full text so that DropPlaced can recognise it once the list is rebuilt.
  if (!HasCaller) Placed.push_back(entry.text);
  Entries.erase(Entries.begin() + index);
  return r;
}

void TBuilder::DropPlaced() {
  std::erase_if(Entries, [this](const TBuilderEntry& e) {
    // An interrupt is also dropped when its vector is already on the page, even if its code has
    // changed since and no longer matches a placed text.
    if (e.kind == kEntryInterrupt &&
        std::find(VectorsOnPage.begin(), VectorsOnPage.end(), word(e.text, 2)) != VectorsOnPage.end())
      return true;
    return std::find(Placed.begin(), Placed.end(), e.text) != Placed.end();
  });
}

std::vector<std::string> TBuilder::PortItems(const IniFile* toolchain) {
  std::vector<std::string> items;
  if (!toolchain) return items;
  for (char letter = 'A'; letter <= 'P'; ++letter) {
    const std::string value = TRouteForm::CleIni(toolchain, "Ports", std::string(1, letter));
    // Stops at the first letter without a value: with A, B and D defined, only A and B are listed.
    if (value.empty()) break;
    items.push_back("Port" + std::string(1, letter) + " " + TrimEnd(NthWord(2, value, 1)));
  }
  return items;
}

// For 5, 'D' gives "5;", 'H' gives "0x05;" and any other format "0b00000101;".
std::string TBuilder::DdrStr(char format, uint8_t value) {
  switch (format) {
    case 'D': return std::to_string(value) + ";";
    case 'H': return "0x" + HexText(value, 2) + ";";
    default: return "0b" + BinText(value) + ";";
  }
}
