#pragma once

// The colours a user gave to the styles of the editors' syntax colouring, kept in the file
// "Styles.s" of the settings folder. Lexers are numbered as the editors' syntax manager
// numbers them (0 Basic, 1 C, 2 Pascal, 3 French text, 4 French pseudo-code, 5 ini);
// styles are the lexer's own numbers. A style not listed keeps its lexer's colour.
//
// File form (Windows-1252, CR LF):
//   [Lexer1]
//   Style5 = 0000FF      ; RRGGBB of style 5 of the C lexer

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// (lexer, style) -> colour 0x00BBGGRR.
using TSyntaxStyles = std::map<std::pair<int, int>, uint32_t>;

// Styles read from the file's bytes; entries that do not read as a colour are skipped.
TSyntaxStyles ParseSyntaxStyles(const std::string& bytes);
// The file's text for styles.
std::string SyntaxStylesText(const TSyntaxStyles& styles);
