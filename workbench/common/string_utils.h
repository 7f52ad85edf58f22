#pragma once

// The workbench's own text services on Windows-1252 byte strings. Positions are 1-based and
// 0 means "absent" unless a function says otherwise. Inside a stored one-line text the byte
// "£" (0xA3) stands for a CR LF line break.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- Line breaks --------------------------------------------------------------------------

// Every CR LF pair becomes "£"; a lone CR or LF stays.
std::string EncodeLineBreaks(std::string_view text);
// Every "£" becomes CR LF.
std::string DecodeLineBreaks(std::string_view text);
// Every CR becomes sep and every LF is dropped: a multi-line text on one line.
std::string FlattenLines(std::string_view text, std::string_view sep);
// Removes every CR and LF at the end.
std::string StripTrailingCRLF(std::string_view text);
// The lines of a text as a string list holds them: CR LF, a lone CR or a lone LF ends a
// line; a final line end adds no empty line.
std::vector<std::string> TextToLines(std::string_view text);
// The lines joined, each ended with CR LF.
std::string LinesToText(const std::vector<std::string>& lines);
// For a text of more than one line: drops the lines that are blank, trims the start of the
// others and ends each with CR LF. A text of at most one line comes back unchanged.
std::string CompactLines(std::string_view text);

// ---- Trimming and case --------------------------------------------------------------------

// Trimming removes characters of code 0 to 32.
std::string TrimEnd(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimAll(std::string_view text);
// Trims; then removes a leading "(" and a trailing ")" when both are there (not checked to
// match each other) and the text is longer than one character.
void StripOuterParens(std::string& text);
// ASCII letters only; every other character comes back unchanged.
char LowerChar(char c);
char UpperChar(char c);
// Every run of c becomes a single c.
void CollapseRepeats(std::string& text, char c);
// Every line end (CR LF, lone CR, lone LF) becomes CR LF, the form of module and editor texts.
std::string ToCrLf(const std::string& text);

// ---- Searching and counting ---------------------------------------------------------------

// Position of the first sub at or after position from; 0 when none or from is past the end.
int PosFrom(int from, std::string_view sub, std::string_view text);
// Substring search in zero-terminated texts, ignoring the case of ASCII letters; nullptr
// when absent (or when sub is empty).
const char* StrPosNoCase(const char* text, const char* sub);
// Position of the first occurrence of word standing as a whole word: not preceded by a
// letter or "_" (a digit is fine) and not followed by a letter, digit or "_".
int WordPos(std::string_view word, std::string_view text, bool ignoreCase);
int LastCharPos(char c, std::string_view text);
int CountChar(char c, std::string_view text);
// Number of runs of characters other than tab, blank and ";".
int CountWords(std::string_view text);
// Occurrences of the trimmed word delimited by characters of code 0 to 32 or the text's ends.
int CountWord(std::string_view word, std::string_view text);
// Number of LF in buffer from its second character up to and including position: the
// 0-based line of that position.
int LineOfPos(std::string_view buffer, int position);
// 0-based line of the first occurrence of text in the zero-terminated buffer; -1 if absent.
int LineOfText(std::string_view text, const char* buffer, bool ignoreCase);
// Non-empty, starts with an ASCII letter or "_", continues with letters, digits or "_".
bool IsIdentifier(std::string_view text);
// Every character is CR, LF, printable ASCII or of code 128 and up; false when empty.
bool IsPlainText(std::string_view text);

// ---- Cutting and building -----------------------------------------------------------------

// The text before the first delim found at or after position from; all of it when none.
std::string CopyBefore(std::string_view delim, std::string_view text, int from);
// CopyBefore, then its last word (see LastWord) when it is not empty.
std::string LastWordBefore(std::string_view delim, std::string_view text, int from);
// At most 255 characters after the first delim; when delim is absent, empty if
// emptyWhenAbsent, else the whole text.
std::string CopyAfter(std::string_view delim, std::string_view text, bool emptyWhenAbsent);
// Deletes sub as long as it occurs (occurrences formed by a deletion go too).
void DeleteAllOf(std::string& text, std::string_view sub);
// Exchanges the words a and b wherever each stands between two blanks (any case); the
// result uses the caller's case.
std::string SwapWords(std::string_view a, std::string_view b, std::string_view text);
// At most max characters of a zero-terminated text (nullptr gives an empty text).
std::string StrFromPCharMax(const char* p, int max);
std::string RepeatChar(uint8_t n, char c);
char BoolDigit(bool b);
// Width of the longest line, each tab at the start of a line counting 8 columns.
int LongestLineWidth(std::string_view text);
// Breaks the text into lines of at most width characters at blanks (CR LF breaks).
void WordWrapText(std::string& text, int width);

// ---- Names and accents --------------------------------------------------------------------

// The identifier-like name a module's label takes from its title: operators spelled out,
// words capitalised and run together, "?" turning into a leading "si".
std::string ExprToName(std::string_view text);
// à→a, ç→c, è é ê→e, ô→o, ù û→u; true when c was changed.
bool FoldAccent(char& c);
// Folds the accents of name (of its file-name part only with nameOnly). With warn, every
// folded character shows a warning holding the name folded so far.
std::string RemoveAccents(std::string_view name, bool warn, bool nameOnly);
