/*
 * Converts between the ini text of the user's colours and a map keyed by (lexer, style). Reading
 * asks for sections Lexer0 to Lexer5 in turn and skips an entry whose key or value fails a check.
 * Writing relies on the map's order to open each section once, and swaps red and blue back.
 */
#include "common/syntax_styles.h"

#include <charconv>
#include <cstdio>

#include "platform/ini_file.h"

namespace {

constexpr int kLexerCount = 6;

// The whole text must be digits of the base: a blank, a sign or "0x" makes it fail, and so does a
// value beyond 32 bits.
bool parseNumber(const std::string& text, int base, uint32_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

TSyntaxStyles ParseSyntaxStyles(const std::string& bytes) {
  const IniFile ini = IniFile::fromBytes(bytes);
  TSyntaxStyles styles;
  for (int lexer = 0; lexer < kLexerCount; ++lexer) {
    const std::string section = "Lexer" + std::to_string(lexer);
    for (const std::string& key : ini.readSection(section)) {
      uint32_t style = 0, rgb = 0;
      if (key.size() < 6 || key.compare(0, 5, "Style") != 0 || !parseNumber(key.substr(5), 10, style) || style > 255)
        continue;
      const std::string value = ini.readString(section, key, "");
      if (value.size() != 6 || !parseNumber(value, 16, rgb)) continue;
      // RRGGBB as written, BBGGRR in memory like every colour of the workbench.
      styles[{lexer, static_cast<int>(style)}] = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
  }
  return styles;
}

std::string SyntaxStylesText(const TSyntaxStyles& styles) {
  std::string text = "; Plexo Desk : couleurs de la coloration syntaxique\r\n";
  int section = -1;
  for (const auto& [key, colour] : styles) {
    if (key.first != section) {
      section = key.first;
      text += "\r\n[Lexer" + std::to_string(section) + "]\r\n";
    }
    // Six digits and the closing zero fit in 8 bytes; 0xFF0000 comes out as 0000FF.
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    text += "Style" + std::to_string(key.second) + " = " + rgb + "\r\n";
  }
  return text;
}
