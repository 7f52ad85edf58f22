/*
 * Builds the text and arguments handed to the interpreter and turns its output lines back into
 * typed values. On the way out, the register names found in the program become the declaration
 * that SimSourceText puts near the top of the source. On the way back, a line is first sorted by
 * kind, then a named line can be mapped to an editor line, or a listing line split into type, name
 * and value for display. The functions keep no state between calls and perform no input or output.
 * Numbers pass through one strict reader, which rejects text it cannot consume to the end.
 */
#include "simulation/simulation_link.h"

#include <charconv>

#include "common/string_utils.h"

namespace {

// Only ASCII letters, digits and the underscore count, whatever the locale, so an accented
// Windows-1252 letter ends a word.
bool isWordChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}

// word occurs in text with no word character on either side.
bool hasWholeWord(const std::string& text, const std::string& word) {
  // A rejected hit does not end the search: in "xporta porta" the hit at 1 fails because of the
  // "x", and the one at 7 succeeds.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && isWordChar(text[at - 1]);
    const size_t end = at + word.size();
    const bool after = end < text.size() && isWordChar(text[end]);
    if (!before && !after) return true;
  }
  return false;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      // CR LF counts as one break; without this skip each Windows line would be followed by an
      // empty one and line numbers would double.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur.push_back(c);
    }
  }
  // A last line without a break is kept, while a final break adds no empty line: "a\r\n" gives one
  // line, "a\r\n\r\n" two.
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// The whole text must be used up, so "12a", "1.5" and a bare "0x" give nullopt, as does a number
// too large for 64 bits.
std::optional<int64_t> wholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t v = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    uint64_t u = 0;
    auto r = std::from_chars(first + 2, last, u, 16);
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    // Hexadecimal is read unsigned so that all 64 bits fit; 0xFFFFFFFFFFFFFFFF therefore comes
    // back as -1.
    return static_cast<int64_t>(u);
  }
  auto r = std::from_chars(first, last, v, 10);
  if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
  return v;
}

bool isNumberWord(const std::string& w) {
  if (w.empty()) return false;
  const char c = w[0];
  if (!((c >= '0' && c <= '9') || ((c == '-' || c == '+' || c == '.') && w.size() > 1))) return false;
  // Tried first because the floating-point reader below does not take a "0x" prefix and would stop
  // at the "x".
  if (wholeNumber(w)) return true;
  double d = 0;
  auto r = std::from_chars(w.data(), w.data() + w.size(), d);
  if (r.ec == std::errc() && r.ptr == w.data() + w.size()) return true;
  // Values such as "inf" or "nan" never begin with a digit; "1e+10" is read above.
  return false;
}

}  // namespace

std::string SimRegisterList(const std::string& program, const std::string& portName, const std::string& dirName,
                            int* pinCount, const std::string& readName) {
  std::string list;
  // A chart drawn for a toolchain whose registers are written in capitals (PORTB, DDRB)
  // simulates unchanged: both spellings are registers.
  const auto add = [&](const std::string& name) {
    std::string upper = name;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    bool found = false;
    if (hasWholeWord(program, name)) {
      list += " " + name;
      found = true;
    }
    // The comparison keeps a name already in capitals from being listed twice.
    if (upper != name && hasWholeWord(program, upper)) {
      list += " " + upper;
      found = true;
    }
    return found;
  };
  for (char letter = 'a'; letter <= 'f'; ++letter) {
    const bool port = add(portName + letter);
    // The single "|" evaluates both sides, so the input register is added to the list even when
    // the port was already found; "||" would skip it. A null pinCount drops only the count, not
    // the names.
    if ((port | (!readName.empty() && add(readName + letter))) && pinCount) {
      // The count only rises here: ports c and d lift it to at least 32, e and f to 48, while a
      // and b leave the caller's value. Direction registers alone do not change it.
      if ((letter == 'c' || letter == 'd') && *pinCount < 32) *pinCount = 32;
      if (letter == 'e' || letter == 'f') *pinCount = 48;
    }
    add(dirName + letter);
  }
  return list;
}

std::string SimSourceText(const std::string& program, const std::string& registerList) {
  std::vector<std::string> lines = splitLines(program);
  while (lines.size() < 2) lines.emplace_back();
  std::string names;
  int count = 0;
  for (const std::string& w : words(registerList)) {
    // At most 20 names are declared; the twenty-first word ends the loop.
    if (count++ == 20) break;
    names += (names.empty() ? "" : ",") + w;
  }
  if (!names.empty()) {
    std::string& second = lines[1];
    const std::string declaration = "unsigned char " + names + ";";
    if (TrimAll(second).empty()) {
      // The literal is split because a hexadecimal escape takes every hex digit that follows, and
      // "C" would be read as part of it.
      second = declaration + " // registres du \xB5" "C";
    } else if (TrimStart(second).rfind('#', 0) == 0 && TrimStart(lines[0]).rfind('#', 0) != 0) {
      // A preprocessor line must stay whole: the declaration goes in front of line 1.
      lines[0] = declaration + " " + lines[0];
    } else {
      second = declaration + " " + second;
    }
  }
  std::string out;
  // The last line gets its CR LF too, so text appended afterwards starts on a line of its own.
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The format prints byte 255, the same as kSimMarker, followed by "G", which ClassifySimLine
// reports as GlobalsMarker ahead of the listing. The initialiser of the "_ok" variable is what
// makes the atexit() call, so the program's own main() needs no change.
std::string SimEndHook() {
  return std::string("void ") + kSimEndName + "(void) { printf(\"%cG\\n\", 255); G__process_cmd(\"g\", 0, 0, 0, 0); }\r\n" +
         "int " + kSimEndName + "_ok = atexit(" + kSimEndName + ");\r\n";
}

std::string SimCommand::commandLine() const {
  std::string text = program;
  // Arguments are joined without quotes, so a path with blanks cannot be split back into arguments
  // from this text.
  for (const std::string& a : arguments) text += " " + a;
  return text;
}

SimCommand SimCommandFor(const std::string& dataRoot, const std::string& sourcePath, bool debug) {
  SimCommand c;
  c.program = dataRoot + "Bin/Plexoria.Sim";
  c.workingFolder = dataRoot + "Bin/";
  c.arguments.push_back("-I" + dataRoot + "Sim");
  if (debug) c.arguments.push_back("-S");
  c.arguments.push_back(sourcePath);
  return c;
}

bool IsEndOfMain(std::string_view line) { return line.rfind("!Retour de main()", 0) == 0; }

// The order of the tests decides: the marker byte comes first, so a position line whose file name
// contains "Erreur" stays a Position. A line with both "Erreur" and "Attention" is an Error, and a
// "!" line is an Event only when neither word occurs in it.
SimLineKind ClassifySimLine(std::string_view line) {
  if (!line.empty() && line[0] == kSimMarker) {
    if (line.size() > 1 && line[1] == 'G') return SimLineKind::GlobalsMarker;
    if (line.size() > 1 && line[1] == 'L') return SimLineKind::LocalsMarker;
    if (line.size() > 1 && line[1] == 'F') return SimLineKind::Position;
    return SimLineKind::Output;
  }
  if (line.find("Erreur") != std::string_view::npos) return SimLineKind::Error;
  // A program the interpreter cannot take (a construct it does not support) is refused at
  // a line of the program, as an error is: the run has not happened.
  if (line.rfind("Limitation", 0) == 0 && line.find("Ligne:") != std::string_view::npos) return SimLineKind::Error;
  if (line.find("Attention") != std::string_view::npos) return SimLineKind::Warning;
  if (!line.empty() && line[0] == '!') return SimLineKind::Event;
  return SimLineKind::Output;
}

std::optional<NamedLine> ReadNamedLine(std::string_view line) {
  std::string text(line);
  const size_t at = text.find("Ligne:");
  if (at == std::string::npos) return std::nullopt;
  // At most five characters are taken, then trailing non-digits dropped: "Ligne:12 Fi" yields "12
  // Fi", then "12". The number must follow the colon directly, since a leading blank makes the
  // conversion fail. The copy is made before the text is cut below.
  std::string digits = text.substr(at + 6, 5);
  while (!digits.empty() && !(digits.back() >= '0' && digits.back() <= '9')) digits.pop_back();
  text.erase(at);
  const size_t file = text.find("Fichier:");
  if (file != std::string::npos) text.erase(file);
  int n = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return NamedLine{n, text};
}

int GetLine(int number, const std::vector<std::string>& editorLines) {
  if (editorLines.empty()) return -1;
  const int last = static_cast<int>(editorLines.size()) - 1;
  // Numbers outside the program are clamped: with 10 lines, 0 gives index 0 and 12 gives index 9.
  // The brace step that follows moves by one line at most and stays inside the same limits.
  int line = number - 1;
  if (line < 0) line = 0;
  if (line > last) line = last;
  const std::string t = TrimAll(editorLines[static_cast<size_t>(line)]);
  if (t == "}" && line < last) ++line;
  else if (t == "{" && line > 0) --line;
  return line;
}

// Takes the address word as the anchor. For "my file.c 12 0x5f00 unsigned char porta 255" it is
// word 3, so the file is "my file.c", and the words after it give name "porta", value "255" and
// type "U_char".
std::optional<ListingEntry> ParseListingLine(std::string_view line) {
  std::vector<std::string> w = words(line);
  // The search starts at the third word because a file name and a line number must come before the
  // address.
  size_t i = 2;
  while (i < w.size() && w[i].rfind("0x", 0) != 0) ++i;
  if (i + 1 >= w.size() || i < 2) return std::nullopt;
  // The file: the words before the line number, named after its last "/" or "\".
  std::string file;
  for (size_t k = 0; k + 1 < i; ++k) file += (k ? " " : "") + w[k];
  const size_t slash = file.find_last_of("/\\");
  if (slash != std::string::npos) file.erase(0, slash + 1);
  ++i;
  // Access and storage words between the address and the type.
  for (;;) {
    if (i < w.size() && (w[i] == "private:" || w[i] == "protected:" || w[i] == "static")) {
      ++i;
    } else if (i + 2 < w.size() && w[i] == "body" && w[i + 1] == "of") {
      i += 2;
    } else if (i + 2 < w.size() && w[i] == "fichier") {
      // "fichier FILE static": a file name with blanks ends at its "static".
      size_t s = i + 1;
      while (s < w.size() && w[s] != "static") ++s;
      if (s >= w.size()) break;
      i = s + 1;
    } else {
      break;
    }
  }
  std::vector<std::string> rest(w.begin() + static_cast<long>(i), w.end());
  if (rest.empty()) return std::nullopt;
  ListingEntry e;
  e.file = file;
  size_t nameAt = std::string::npos;
  for (size_t k = 0; k < rest.size(); ++k) {
    const size_t eq = rest[k].find('=');
    // A "=" in the first word is ignored, since at least one type word has to precede the name.
    // "char buf[4]=0x5f10" gives value "0x5f10" and name "buf[4]", whose bracket is cut further
    // down.
    if (eq != std::string::npos && k > 0) {
      // Arrays and pointers: "name=0x..." or "name[4]=0x...".
      e.name = rest[k].substr(0, eq);
      e.value = rest[k].substr(eq + 1);
      nameAt = k;
      break;
    }
    if (rest[k] == "," && k > 1) {  // a class object: "type name , size=N"
      nameAt = k - 1;
      e.name = rest[k - 1];
      break;
    }
    // The first number word from the third one on is the value, and the word before it the name,
    // so a type of several words needs no special case.
    if (k >= 2 && isNumberWord(rest[k])) {
      nameAt = k - 1;
      e.name = rest[k - 1];
      e.value = rest[k];
      break;
    }
  }
  // Without a value, the last word is taken as the name and the value stays empty.
  if (nameAt == std::string::npos) {
    if (rest.size() < 2) return std::nullopt;
    nameAt = rest.size() - 1;
    e.name = rest.back();
  }
  const size_t bracket = e.name.find('[');
  if (bracket != std::string::npos && bracket > 0) e.name.erase(bracket);
  for (size_t k = 0; k < nameAt; ++k) e.type += (e.type.empty() ? "" : " ") + rest[k];
  if (e.type.empty()) return std::nullopt;
  const size_t u = e.type.find("unsigned ");
  if (u != std::string::npos) e.type.replace(u, 9, "U_");
  return e;
}

int64_t SimValue(std::string_view text) { return wholeNumber(text).value_or(0); }

std::string FormatSimValue(const std::string& value, const std::string& type, int base) {
  if (base == 0 || type.empty()) return value;
  // Every whole-number type: unsigned ones (written "U_..."), char, int, long, and the
  // signed short and signed char spellings.
  const char t = type[0];
  if (t != 'U' && t != 'c' && t != 'i' && t != 'l' && t != 's') return value;
  // The first-letter test above also lets "struct" or "class" through; their empty or non-numeric
  // values are returned unchanged here.
  const std::optional<int64_t> v = wholeNumber(value);
  if (!v) return value;
  // Negative values show the two's complement of the type's width.
  uint64_t u = static_cast<uint64_t>(*v);
  // The sign extension to 64 bits is cut to the type's width: -1 as a char becomes 0xFF, -2 as a
  // short 0xFFFE, -1 as an int 0xFFFFFFFF. A long keeps all 64 bits.
  if (*v < 0) {
    const bool wide = type.find("long") != std::string::npos;
    const bool narrow = type.find("char") != std::string::npos;
    const bool half = type.find("short") != std::string::npos;
    if (narrow) u &= 0xFFu;
    else if (half) u &= 0xFFFFu;
    else if (!wide) u &= 0xFFFFFFFFu;
  }
  // Large enough for the longest result, 64 binary digits; to_chars writes no terminating zero,
  // hence the strings built from r.ptr.
  char buf[80];
  if (base == 1) {
    auto r = std::to_chars(buf, buf + sizeof buf, u, 16);
    std::string digits(buf, r.ptr);
    for (char& c : digits) c = UpperChar(c);
    // 5 is shown as "0x05"; binary is not padded and gives "0b101".
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return "0x" + digits;
  }
  auto r = std::to_chars(buf, buf + sizeof buf, u, 2);
  return "0b" + std::string(buf, r.ptr);
}

// With current 0x01 and pin 10 the mask is 0x04, so level true gives 0x05. On a direction register
// with trisInversion the same level clears the bit, turning 0x05 into 0x01. The pin must not be
// negative, as it sets the shift count.
int64_t ModifPortValue(int64_t current, int pin, bool level, bool directionRegister, bool trisInversion) {
  const int64_t mask = int64_t{1} << (pin % 8);
  const bool set = directionRegister ? (level != trisInversion) : level;
  return set ? (current | mask) : (current & ~mask);
}

std::optional<std::string> SimAssignment(const std::string& name, const std::string& value) {
  if (value.empty() || name.empty()) return std::nullopt;
  if (value.find_first_of("\r\n") != std::string::npos || name.find_first_of("\r\n") != std::string::npos)
    return std::nullopt;
  // "porta" and "0x1F" give "{porta=0x1F;}".
  return "{" + name + "=" + value + ";}";
}
