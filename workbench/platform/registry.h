#pragma once

// Settings that the workbench keeps as registry values ("Software\Dunor\PlexoDesk" and
// its toolbar key): keys with string, integer and binary values, all stored in one file.
//
// Key paths are written as in the registry, "\"-separated ("Software\Dunor\PlexoDesk");
// empty components are ignored, and key and value names compare without regard to case.
// Strings and names are bytes as given (Windows-1252).
//
// Every call reads the file; every write saves the whole file atomically (temporary file,
// then rename) and reports false when it could not. A missing, unreadable or corrupt file
// reads as empty and is replaced by the next successful write; nothing here ever throws
// or stops the program.
//
// File form (text, one value a line, so it stays readable and diffable):
//   PlexoDesk registry 1
//   [Software\Dunor\PlexoDesk]
//   Config=b:<hex bytes>
//   Name=s:<bytes, percent-encoded>
//   Count=i:<decimal>
// Names are percent-encoded too (every byte outside "!".."~", and "%", "=", "[", "]").
// Lines that do not fit this form are skipped; a file without the first line is ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Registry {
 public:
  enum class Type { None, String, Integer, Binary };

  // The registry kept in file (a real path).
  explicit Registry(std::string file) : file_(std::move(file)) {}
  // The workbench's registry: the file "registry" in the config folder (folders.h).
  static Registry user();

  const std::string& file() const { return file_; }

  // True when the key holds values or was written (its sub-keys do not count).
  bool keyExists(std::string_view key) const;
  // Type of the value, None when the key or the value is missing.
  Type valueType(std::string_view key, std::string_view name) const;
  // The value when it exists with that type, else nothing.
  std::optional<std::string> readString(std::string_view key, std::string_view name) const;
  std::optional<int32_t> readInteger(std::string_view key, std::string_view name) const;
  std::optional<std::string> readBinary(std::string_view key, std::string_view name) const;

  // Create the key when needed and set the value (replacing one of any type).
  bool writeString(std::string_view key, std::string_view name, std::string_view value);
  bool writeInteger(std::string_view key, std::string_view name, int32_t value);
  bool writeBinary(std::string_view key, std::string_view name, std::string_view bytes);

 private:
  bool write(std::string_view key, std::string_view name, Type type, std::string data);

  std::string file_;
};
