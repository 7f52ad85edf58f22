/*
 * Edits and searches texts that hold one byte per character: accents and the stored line break are
 * single byte values, and case is folded for A to Z only. The helpers at the top do the searching,
 * replacing and line splitting for many of the public functions. Helpers count from 0 and report
 * npos, while positions exchanged with callers, as in PosFrom and WordPos, count from 1 with 0 for
 * not found. Functions that take the text by non-const reference change it in place; the others
 * leave their input alone.
 */
#include "common/string_utils.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/common_services.h"

namespace {

constexpr char kPound = '\xA3';  // "£", a stored line break

// Tabs, line breaks and the zero byte count as blanks too. Without the unsigned conversion,
// accented letters would be negative where char is signed and would count as blanks.
bool isBlankCode(char c) { return static_cast<unsigned char>(c) <= 32; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 0-based index of sub in text at or after start; npos when absent or sub is empty.
size_t findFrom(std::string_view text, std::string_view sub, size_t start) {
  // An empty sub would be found at start itself, and the loop in replaceAll would then never
  // advance.
  if (sub.empty() || start > text.size()) return std::string_view::npos;
  return text.find(sub, start);
}

size_t findNoCase(std::string_view text, std::string_view sub, size_t start) {
  if (sub.empty() || sub.size() > text.size()) return std::string_view::npos;
  for (size_t i = start; i + sub.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < sub.size() && LowerChar(text[i + k]) == LowerChar(sub[k])) ++k;
    // k reaches the full size only when each character matched; otherwise the search moves on by
    // one character.
    if (k == sub.size()) return i;
  }
  return std::string_view::npos;
}

// Replaces every non-overlapping occurrence, left to right.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to,
                       bool ignoreCase) {
  std::string out;
  size_t at = 0;
  while (true) {
    size_t hit = ignoreCase ? findNoCase(text, from, at) : findFrom(text, from, at);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(at, hit - at));
    out.append(to);
    // The search goes on behind the occurrence in the source text, so what was just inserted is
    // not searched again, even when it contains from.
    at = hit + from.size();
  }
  out.append(text.substr(at));
  return out;
}

// Lines as a string list reads them: CR LF, CR or LF end a line; a final break adds none.
std::vector<std::string_view> splitLines(std::string_view text) {
  // The views point into text, which must outlive them. "a", an empty line and "b" give three
  // entries, the middle one empty.
  std::vector<std::string_view> lines;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      // Skipping the LF here makes CR LF a single break; otherwise it would add an empty line.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

// ---- Line breaks --------------------------------------------------------------------------

std::vector<std::string> TextToLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string_view line : splitLines(text)) lines.emplace_back(line);
  return lines;
}

std::string LinesToText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) {
    // The last line gets a break as well, so TextToLines gives back the same list, a final empty
    // line included, provided no entry holds a break itself.
    text += l;
    text += "\r\n";
  }
  return text;
}

std::string EncodeLineBreaks(std::string_view text) {
  // Only the full pair is replaced; a lone CR or LF stays. The pound byte is reserved for breaks,
  // as DecodeLineBreaks turns each one into CR LF.
  return replaceAll(text, "\r\n", std::string_view(&kPound, 1), false);
}

std::string DecodeLineBreaks(std::string_view text) {
  return replaceAll(text, std::string_view(&kPound, 1), "\r\n", false);
}

std::string FlattenLines(std::string_view text, std::string_view sep) {
  std::string out;
  for (char c : text) {
    // The separator stands for the CR and the LF vanishes, so CR LF gives one separator. A lone LF
    // leaves nothing: "a", LF, "b" becomes "ab".
    if (c == '\r') out.append(sep);
    else if (c != '\n') out.push_back(c);
  }
  return out;
}

std::string StripTrailingCRLF(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n')) --n;
  return std::string(text.substr(0, n));
}

std::string CompactLines(std::string_view text) {
  std::vector<std::string_view> lines = splitLines(text);
  // A text of at most one line comes back unchanged, with its leading blanks and final break.
  // Otherwise each line kept loses its leading blanks and ends in CR LF, and lines of blanks alone
  // disappear.
  if (lines.size() <= 1) return std::string(text);
  std::string out;
  for (std::string_view line : lines) {
    std::string kept = TrimStart(line);
    if (kept.empty()) continue;
    out += kept;
    out += "\r\n";
  }
  return out;
}

// ---- Trimming and case --------------------------------------------------------------------

std::string TrimEnd(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && isBlankCode(text[n - 1])) --n;
  return std::string(text.substr(0, n));
}

std::string TrimStart(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlankCode(text[i])) ++i;
  return std::string(text.substr(i));
}

std::string TrimAll(std::string_view text) { return TrimStart(TrimEnd(text)); }

std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // The LF of a pair is skipped because its break is already written, so a text that uses CR
      // LF throughout does not change.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

void StripOuterParens(std::string& text) {
  text = TrimAll(text);
  // One pair is removed per call: "((a))" becomes "(a)". Blanks just inside the parentheses
  // remain, since trimming came before.
  if (text.size() > 1 && text.front() == '(' && text.back() == ')')
    text = text.substr(1, text.size() - 2);
}

char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

void CollapseRepeats(std::string& text, char c) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (!(ch == c && !out.empty() && out.back() == c)) out.push_back(ch);
  text = std::move(out);
}

// ---- Searching and counting ---------------------------------------------------------------

int PosFrom(int from, std::string_view sub, std::string_view text) {
  // from only sets where the search begins; the result still counts from the start of text.
  // Looking for "a" in "abca" from 3 gives 4.
  if (from < 1) from = 1;
  if (static_cast<size_t>(from) > text.size()) return 0;
  size_t hit = findFrom(text, sub, static_cast<size_t>(from - 1));
  return hit == std::string_view::npos ? 0 : static_cast<int>(hit) + 1;
}

const char* StrPosNoCase(const char* text, const char* sub) {
  if (text == nullptr || sub == nullptr || *sub == '\0') return nullptr;
  for (const char* p = text; *p; ++p) {
    const char* a = p;
    const char* b = sub;
    while (*a && *b && LowerChar(*a) == LowerChar(*b)) ++a, ++b;
    if (*b == '\0') return p;
    if (*a == '\0') return nullptr;  // the rest of text is shorter than sub
  }
  return nullptr;
}

int WordPos(std::string_view word, std::string_view text, bool ignoreCase) {
  if (word.empty()) return 0;
  size_t at = 0;
  while (true) {
    size_t hit = ignoreCase ? findNoCase(text, word, at) : findFrom(text, word, at);
    if (hit == std::string_view::npos) return 0;
    // A digit may stand before the word but not after it: "x" is found at 2 in "2x", but not in
    // "x2" or "ax".
    bool startOk = hit == 0 || !(isAsciiLetter(text[hit - 1]) || text[hit - 1] == '_');
    size_t after = hit + word.size();
    bool endOk = after >= text.size() ||
                 !(isAsciiLetter(text[after]) || isDigit(text[after]) || text[after] == '_');
    if (startOk && endOk) return static_cast<int>(hit) + 1;
    // Moving on by one character, not by the whole word, also tests occurrences that overlap the
    // refused one.
    at = hit + 1;
  }
}

int LastCharPos(char c, std::string_view text) {
  size_t hit = text.rfind(c);
  return hit == std::string_view::npos ? 0 : static_cast<int>(hit) + 1;
}

int CountChar(char c, std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

int CountWords(std::string_view text) {
  int count = 0;
  bool inWord = false;
  for (char c : text) {
    bool sep = c == '\t' || c == ' ' || c == ';';
    // A word is counted at its first character. "a;b  c" gives 3, but a line break is no
    // separator, so "a" and "b" on two lines count as one word.
    if (!sep && !inWord) ++count;
    inWord = !sep;
  }
  return count;
}

int CountWord(std::string_view word, std::string_view text) {
  std::string w = TrimAll(word);
  if (w.empty()) return 0;
  int count = 0;
  size_t at = 0;
  while (true) {
    size_t hit = findFrom(text, w, at);
    if (hit == std::string_view::npos) return count;
    size_t after = hit + w.size();
    // Here only blanks or the ends of the text bound a word, unlike in WordPos: "a" is not counted
    // in "a,b". Case must match as well.
    bool startOk = hit == 0 || isBlankCode(text[hit - 1]);
    bool endOk = after >= text.size() || isBlankCode(text[after]);
    if (startOk && endOk) ++count;
    at = after;
  }
}

int LineOfPos(std::string_view buffer, int position) {
  int count = 0;
  // A negative position counts as 0 and one past the end as the end. The first line is 0, and a
  // break at position itself is already counted: in "ab", LF, "cd", positions 3 and 4 both give 1.
  size_t last = std::min<size_t>(position < 0 ? 0 : static_cast<size_t>(position), buffer.size());
  for (size_t i = 2; i <= last; ++i)
    if (buffer[i - 1] == '\n') ++count;
  return count;
}

int LineOfText(std::string_view text, const char* buffer, bool ignoreCase) {
  if (buffer == nullptr) return -1;
  std::string_view buf(buffer);  // up to its terminating zero
  size_t hit = ignoreCase ? findNoCase(buf, text, 0) : findFrom(buf, text, 0);
  if (hit == std::string_view::npos) return -1;
  // The index found counts from 0 and LineOfPos expects a position from 1, hence the added 1.
  return LineOfPos(buf, static_cast<int>(hit) + 1);
}

bool IsIdentifier(std::string_view text) {
  if (text.empty() || !(isAsciiLetter(text[0]) || text[0] == '_')) return false;
  return std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return isAsciiLetter(c) || isDigit(c) || c == '_'; });
}

bool IsPlainText(std::string_view text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Tabs, other control codes and 127 make the text not plain; bytes from 128 up pass, so
    // accented letters are accepted.
    return c == '\r' || c == '\n' || (c >= 32 && c <= 126) || c >= 128;
  });
}

// ---- Cutting and building -----------------------------------------------------------------

std::string CopyBefore(std::string_view delim, std::string_view text, int from) {
  // from moves only the start of the search, and the copy still begins at the first character: for
  // ";" in "a;b;c" from 3 the result is "a;b".
  int at = PosFrom(from, delim, text);
  if (at == 0) return std::string(text);
  return std::string(text.substr(0, static_cast<size_t>(at - 1)));
}

std::string LastWordBefore(std::string_view delim, std::string_view text, int from) {
  std::string before = CopyBefore(delim, text, from);
  return before.empty() ? before : LastWord(before);
}

std::string CopyAfter(std::string_view delim, std::string_view text, bool emptyWhenAbsent) {
  size_t hit = findFrom(text, delim, 0);
  if (hit == std::string_view::npos) return emptyWhenAbsent ? std::string() : std::string(text);
  // At most 255 characters are copied, but when delim is absent the whole text can be returned at
  // any length.
  return std::string(text.substr(hit + delim.size(), 255));
}

void DeleteAllOf(std::string& text, std::string_view sub) {
  if (sub.empty()) return;
  // Each search starts again from the beginning, so an occurrence formed by a removal goes too:
  // taking "ab" out of "aabb" leaves first "ab", then nothing.
  size_t hit;
  while ((hit = text.find(sub)) != std::string::npos) text.erase(hit, sub.size());
}

std::string SwapWords(std::string_view a, std::string_view b, std::string_view text) {
  const std::string spacedA = " " + std::string(a) + " ";
  const std::string spacedB = " " + std::string(b) + " ";
  const std::string markA = "$" + std::string(a) + "$";
  const std::string markB = "$" + std::string(b) + "$";
  // The marks keep the two replacements apart; writing b directly would let the next step turn it
  // back. Swapping x and y, " x = y " becomes "$x$=$y$" and then " y = x ". A word needs a blank
  // on both sides, so one at the very start or end of text stays. The first two steps ignore case,
  // but the marks carry the spelling of a and b, so the last two can compare exactly.
  std::string s = replaceAll(text, spacedA, markA, true);
  s = replaceAll(s, spacedB, markB, true);
  s = replaceAll(s, markB, spacedA, false);
  return replaceAll(s, markA, spacedB, false);
}

std::string StrFromPCharMax(const char* p, int max) {
  if (p == nullptr || max <= 0) return std::string();
  // The limit is tested before the character is read, so a buffer of max characters needs no
  // terminating zero.
  size_t n = 0;
  while (n < static_cast<size_t>(max) && p[n] != '\0') ++n;
  return std::string(p, n);
}

std::string RepeatChar(uint8_t n, char c) { return std::string(n, c); }

char BoolDigit(bool b) { return b ? '1' : '0'; }

int LongestLineWidth(std::string_view text) {
  int longest = 0;
  for (std::string_view line : splitLines(text)) {
    int width = 0;
    bool leading = true;
    for (char c : line) {
      if (c != '\t') leading = false;
      // A tab counts 8 only before the first other character of its line: two tabs, "a", a tab and
      // "b" give 16 + 3 = 19.
      width += (c == '\t' && leading) ? 8 : 1;
    }
    longest = std::max(longest, width);
  }
  return longest;
}

void WordWrapText(std::string& text, int width) {
  if (width < 0) width = 0;
  // A text that fits is left as it is; its repeated blanks are collapsed only when wrapping is
  // needed.
  if (text.size() <= static_cast<size_t>(width)) return;
  CollapseRepeats(text, ' ');
  const size_t w = static_cast<size_t>(width);
  size_t s = 1;  // 1-based start of the current line
  while (text.size() >= s + w) {
    // The last blank among positions s+1 .. s+width, else the first one after s+width.
    size_t brk = 0;
    // Position s + w lies just behind a full line, so a blank there leaves exactly width
    // characters. For "aaa bbb ccc" and width 5 the breaks fall at positions 4 and 8, giving three
    // lines.
    for (size_t p = s + w; p > s; --p)
      if (text[p - 1] == ' ') {
        brk = p;
        break;
      }
    if (brk == 0)
      for (size_t p = s + w + 1; p <= text.size(); ++p)
        if (text[p - 1] == ' ') {
          brk = p;
          break;
        }
    if (brk == 0) break;  // one long word runs to the end: nothing left to break
    // The CR takes the place of the blank, so length and positions stay valid during the loop; the
    // LF is added only afterwards.
    text[brk - 1] = '\r';
    s = brk + 1;
  }
  std::string out;
  for (char c : text) {
    out.push_back(c);
    if (c == '\r') out.push_back('\n');
  }
  text = std::move(out);
}

// ---- Names and accents --------------------------------------------------------------------

std::string ExprToName(std::string_view text) {
  // Line breaks become blanks first, so they separate words like any other blank.
  const std::string flat = FlattenLines(text, " ");
  std::string out;
  // Set at the start and after blanks and operators, so that the next lower-case letter becomes a
  // capital: "a + b" gives "APlusB".
  bool capitalise = true;
  const size_t n = flat.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = flat[i];
    const char next = i + 1 < n ? flat[i + 1] : '\0';
    // Spells an operator, optionally with a second character that changes its name.
    auto spell = [&](const char* plain, char second, const char* withSecond) {
      // next is zero at the end of the text and second is zero for an operator without a longer
      // form, so second must be tested first or the two zeros would match. The extra step of i
      // consumes the second character.
      if (second != '\0' && next == second) {
        out += withSecond;
        ++i;
      } else {
        out += plain;
      }
      capitalise = true;
    };
    switch (c) {
      case ' ':
      case '\t':
        while (i + 1 < n && (flat[i + 1] == ' ' || flat[i + 1] == '\t')) ++i;
        capitalise = true;
        break;
      case '&': spell("And", '/', "Nand"); break;
      case '|': spell("Or", '/', "Nor"); break;
      case '^': spell("XOr", '/', "NoXOr"); break;
      case '*': spell("Mult", 0, nullptr); break;
      case '+': spell("Plus", 0, nullptr); break;
      case '-': spell("Minus", 0, nullptr); break;
      case '/': spell("Div", '/', "Mod"); break;
      case '=': spell("Eqal", 0, nullptr); break;
      case '<':
        // "<" has two longer forms and spell tests only one, so the right one is chosen here.
        if (next == '>') spell("Lower", '>', "NonEqal");
        else spell("Lower", '=', "LowEq");
        break;
      case '>': spell("Greater", '=', "GreatEg"); break;
      // The prefix goes to the front of the name wherever the mark stands: "ok ?" gives "siOk".
      case '?': out.insert(0, "si"); break;
      case '\xE0': out += 'a'; break;  // à
      case '\xE8':                     // è
      case '\xE9':                     // é
      case '\xEA': out += 'e'; break;  // ê
      case '\xF4': out += 'o'; break;  // ô
      case '\xF9':                     // ù
      case '\xFB': out += 'u'; break;  // û
      default:
        if (isDigit(c)) {
          // Digits are dropped while the name is still empty, so it cannot begin with one: "2a"
          // gives "A". Characters with no case here, such as parentheses, are left out.
          if (!out.empty()) out += c;
        } else if ((c >= 'A' && c <= 'Z') || c == '_') {
          out += c;
          capitalise = false;
        } else if (c >= 'a' && c <= 'z') {
          out += capitalise ? UpperChar(c) : c;
          capitalise = false;
        }
        break;
    }
  }
  return out;
}

bool FoldAccent(char& c) {
  char folded;
  switch (c) {
    case '\xE0': folded = 'a'; break;  // à
    case '\xE7': folded = 'c'; break;  // ç
    case '\xE8':                       // è
    case '\xE9':                       // é
    case '\xEA': folded = 'e'; break;  // ê
    case '\xF4': folded = 'o'; break;  // ô
    case '\xF9':                       // ù
    case '\xFB': folded = 'u'; break;  // û
    // Capital accented letters and other bytes are not in the table: c stays as it was and the
    // result is false.
    default: return false;
  }
  c = folded;
  return true;
}

std::string RemoveAccents(std::string_view name, bool warn, bool nameOnly) {
  size_t split = 0;
  if (nameOnly) {
    size_t sep = name.find_last_of("\\/:");
    // The folder part, up to the last separator, is kept byte for byte, so the path still leads to
    // the same folder. Without a separator the whole text is the name.
    if (sep != std::string_view::npos) split = sep + 1;
  }
  std::string folder(name.substr(0, split));
  std::string part(name.substr(split));
  // FoldAccent must stand first in the condition: it does the change, which has to happen even
  // when no warning is wanted.
  for (char& c : part)
    if (FoldAccent(c) && warn)
      ShowMsg("Des accents ont été supprimés\rpour la compatibilité réseaux :\r\r" + part, 2);
  return folder + part;
}
