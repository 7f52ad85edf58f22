#pragma once

// Ini files with the semantics of the Windows profile functions, on bytes as stored
// (Windows-1252; nothing is converted).
//
// Reading:
// - "[name]" starts a section; the name is what lies between "[" and the first "]" (or
//   the line end), trimmed. Text after the "]" is ignored ("[Info]  ; comment").
// - "key = value" lines: the key is the text before the first "=", the value the text
//   after it, both trimmed of blanks (space, tab, CR, VT, FF, 0x1A). One pair of enclosing
//   double or single quotes is removed from a read value. Nothing after the value is a
//   comment: "a = b ; c" reads "b ; c".
// - Lines whose first non-blank character is ";" are comments. Lines without "=" and
//   lines before the first section are ignored. A UTF-8 byte-order mark is skipped.
// - Section and key names compare without regard to case (Windows-1252 letters included).
//   The first section of a name wins: a later section of the same name is never read, and
//   within it the first line of a key wins.
// - A missing key gives the caller's default; a key present with an empty value gives "".
// - A missing or unreadable file reads as an empty ini.
//
// A file-backed ini sees edits made on disk: each call first compares the file's size,
// inode and modification time with those it last read and reloads when they differ.
//
// Writing (file-backed: each call saves at once, atomically, and returns false when the
// file could not be written, leaving the old file and this object unchanged):
// - Every byte outside the changed lines is kept: comments, blank lines, order, line ends.
// - A changed key line becomes key + "=" + value with the key spelled as stored.
// - A new key goes after the last non-blank line of the section; a new section goes at the
//   end of the file after one empty line. New lines end like the file's first line (CR LF
//   for a file that has none yet).
// - Names or values that the format cannot hold (line breaks, "]" in a section name, "="
//   in a key, an empty name) are refused: false, nothing written.

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class IniFile {
 public:
  // An empty ini held in memory only.
  IniFile() = default;
  // The ini file at path (a real path; resolve stored paths first). Nothing is read yet.
  explicit IniFile(std::string path);
  // An ini held in memory, read from bytes; writes change only the memory copy.
  static IniFile fromBytes(std::string bytes);

  // The real path given at construction; empty for an ini held in memory.
  const std::string& path() const { return path_; }
  // The current content, bytes as they are (or would be) on disk.
  std::string bytes() const;

  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // The value as an integer like the Windows profile reader: an optional sign, then "0x"
  // or "0X" and hexadecimal digits, or decimal digits; reading stops at the first other
  // character; a value without digits reads 0; the result wraps modulo 2^32. A missing key
  // or an empty value gives the default.
  int32_t readInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
  bool sectionExists(std::string_view section) const;
  bool valueExists(std::string_view section, std::string_view key) const;
  // Key names of the section in file order, spelled as stored, each once.
  std::vector<std::string> readSection(std::string_view section) const;
  // Section names in file order, spelled as stored, each once.
  std::vector<std::string> readSections() const;

  bool writeString(std::string_view section, std::string_view key, std::string_view value);
  // Removes every line of the key from the section (true also when there was none).
  bool deleteKey(std::string_view section, std::string_view key);
  // Removes every section of that name with its lines (true also when there was none).
  bool eraseSection(std::string_view section);

 private:
  struct Line {
    std::string text;
    std::string eol;  // "\r\n", "\n", "\r", or "" for a last line without end
  };
  struct Entry {
    std::string key;  // as stored, trimmed
    std::string folded;
    size_t line;
  };
  struct Section {
    std::string name;
    std::string folded;
    size_t header;  // line of "[name]"
    size_t end;     // one past its last line
    std::vector<Entry> entries;
  };
  struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
  };

  void parse(std::string_view bytes) const;
  void index() const;
  void refresh() const;
  Stamp stampOf() const;
  const Section* findSection(std::string_view section) const;
  const Entry* findEntry(const Section& s, std::string_view key) const;
  std::string newline() const;
  // Saves lines (the edited copy) and adopts them on success.
  bool commit(std::vector<Line> lines);
  static std::string serialize(const std::vector<Line>& lines);

  std::string path_;
  mutable bool loaded_ = false;
  mutable Stamp stamp_;
  mutable std::vector<Line> lines_;
  mutable std::vector<Section> sections_;
};
