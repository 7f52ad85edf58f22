// The pieces of a scanf-family format, read one at a time: a run of plain text (white
// space included), a "%%", or a conversion with its parts. It only splits the format: what
// a conversion becomes (a host format, a check of its destination, a refusal) is left to
// each reader of formats, the interpreter's scanf calls and the loop machine's sscanf.
#pragma once

#include <string_view>

enum class ScanPieceKind {
  kText,        // plain text, up to the next '%' or the end
  kPercent,     // "%%"
  kConversion,  // a conversion, from its '%' to its letter (a set: to its ']')
  kWideWidth,   // a width whose digits go on past the limit: `end` is where reading stopped
  kUnfinished,  // the format ends before the conversion's letter or its set's ']'
};

struct ScanPiece {
  ScanPieceKind kind = ScanPieceKind::kText;
  const char* start = nullptr;  // its first character: a conversion's '%'
  const char* end = nullptr;    // past its last character, where the next piece starts
  bool suppress = false;        // '*': read, not stored
  long width = -1;              // -1 when the conversion has none
  std::string_view length;      // the run of length letters (h, hh, l, ll, L, q, j, z, t...)
  char conv = 0;                // the conversion letter, '[' for a set
  std::string_view set;         // a set, from its '[' to its ']' ("[^]a]" keeps the first ']')
};

// The piece that starts at `p` (not at the end of the format). A width is read while the
// digits so far make less than `widthlimit`; more digits after that make it kWideWidth.
inline ScanPiece readScanPiece(const char* p, long widthlimit) {
  ScanPiece piece;
  piece.start = p;
  if (*p != '%') {
    while (*p && *p != '%') ++p;
    piece.end = p;
    return piece;
  }
  ++p;
  if (*p == '%') {
    piece.kind = ScanPieceKind::kPercent;
    piece.end = p + 1;
    return piece;
  }
  if (*p == '*') {
    piece.suppress = true;
    ++p;
  }
  if (*p >= '0' && *p <= '9') {
    for (piece.width = 0; *p >= '0' && *p <= '9' && piece.width < widthlimit; ++p)
      piece.width = piece.width * 10 + (*p - '0');
    if (*p >= '0' && *p <= '9') {
      piece.kind = ScanPieceKind::kWideWidth;
      piece.end = p;
      return piece;
    }
  }
  const char* const lengthstart = p;
  while (*p == 'h' || *p == 'l' || *p == 'L' || *p == 'q' || *p == 'j' || *p == 'z' || *p == 't') ++p;
  piece.length = std::string_view(lengthstart, static_cast<size_t>(p - lengthstart));
  piece.kind = ScanPieceKind::kUnfinished;
  if (!*p) {
    piece.end = p;
    return piece;
  }
  piece.conv = *p++;
  if (piece.conv == '[') {
    const char* const setstart = p - 1;
    if (*p == '^') ++p;
    if (*p == ']') ++p;
    while (*p && *p != ']') ++p;
    if (!*p) {
      piece.end = p;
      return piece;
    }
    ++p;
    piece.set = std::string_view(setstart, static_cast<size_t>(p - setstart));
  }
  piece.kind = ScanPieceKind::kConversion;
  piece.end = p;
  return piece;
}
