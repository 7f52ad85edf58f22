#pragma once

// Windows-1252 <-> Unicode. The workbench keeps its text as Windows-1252 bytes in
// std::string; these convert at the edges (widgets, paths, clipboard, process output).
// All 256 bytes round-trip: the five bytes that Windows-1252 leaves undefined map to the
// C1 control characters of the same value.

#include <string>
#include <string_view>

#ifdef QT_CORE_LIB
#include <QList>
#include <QString>
#endif

// Windows-1252 bytes to UTF-8 and back. A character that Windows-1252 lacks becomes "?".
std::string cp1252ToUtf8(std::string_view bytes);
std::string utf8ToCp1252(std::string_view utf8);
// Unicode code point of one Windows-1252 byte, and the byte of a code point (-1 if none).
char32_t cp1252ToUnicode(unsigned char byte);
int unicodeToCp1252(char32_t cp);
// Lower case of one Windows-1252 byte (ASCII letters, the accented capitals, and the
// pairs S/s, OE/oe, Z/z with caron and Y with diaeresis); other bytes are unchanged.
// Used wherever names compare without regard to case (ini files, registry, paths).
char cp1252ToLower(char c);
std::string cp1252Lower(std::string_view bytes);
bool cp1252EqualNoCase(std::string_view a, std::string_view b);

#ifdef QT_CORE_LIB
inline QString toQ(std::string_view bytes) {
  QString s;
  s.reserve(static_cast<qsizetype>(bytes.size()));
  for (unsigned char c : bytes) s.append(QChar(static_cast<char16_t>(cp1252ToUnicode(c))));
  return s;
}
inline std::string fromQ(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  const auto cps = text.toUcs4();
  for (char32_t cp : cps) {
    int b = unicodeToCp1252(cp);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}
#endif
