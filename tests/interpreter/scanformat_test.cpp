// Splitting of scanf formats into plain text, "%%" and conversions, as the interpreter's
// scanf calls and the loop machine's sscanf both read them.
#include <gtest/gtest.h>

#include <string>

#include "exec/scanformat.h"

namespace {

// Every piece of the format in order: T"text", %%, C{*,width,length,conv} or C{...,set},
// W"read so far" (too wide), U"rest" (unfinished, the last one).
std::string pieces(const char* format, long widthlimit = 1024) {
  std::string out;
  for (const char* p = format; *p;) {
    const ScanPiece s = readScanPiece(p, widthlimit);
    EXPECT_EQ(s.start, p);
    EXPECT_GT(s.end, p) << format;
    const std::string text(s.start, s.end);
    switch (s.kind) {
      case ScanPieceKind::kText: out += "T\"" + text + "\" "; break;
      case ScanPieceKind::kPercent: out += "%% "; break;
      case ScanPieceKind::kWideWidth: out += "W\"" + text + "\" "; break;
      case ScanPieceKind::kUnfinished: out += "U\"" + text + "\" "; break;
      case ScanPieceKind::kConversion:
        out += "C{" + std::string(s.suppress ? "*" : "") + "," + std::to_string(s.width) + "," +
               std::string(s.length) + "," + std::string(1, s.conv);
        if (s.conv == '[') out += "," + std::string(s.set);
        out += "} ";
        EXPECT_EQ(text.back(), s.conv == '[' ? ']' : s.conv) << format;
        break;
    }
    p = s.end;
  }
  return out;
}

TEST(ScanFormat, SplitsTextPercentsAndConversions) {
  const struct {
    const char* format;
    const char* expected;
  } cases[] = {
      {"", ""},
      {" %d,%5s\n", "T\" \" C{,-1,,d} T\",\" C{,5,,s} T\"\n\" "},
      {"%%%d%%", "%% C{,-1,,d} %% "},
      {"%*d%*3c%007x", "C{*,-1,,d} C{*,3,,c} C{,7,,x} "},
      {"%hhd%hd%ld%lld%Lf%jd%zu%td%qd", "C{,-1,hh,d} C{,-1,h,d} C{,-1,l,d} C{,-1,ll,d} C{,-1,L,f} C{,-1,j,d} "
                                        "C{,-1,z,u} C{,-1,t,d} C{,-1,q,d} "},
      {"%n%*n%p", "C{,-1,,n} C{*,-1,,n} C{,-1,,p} "},
      // A ']' just after '[' or "[^" belongs to the set.
      {"%[]a]%[^]]x%*4[a-z]", "C{,-1,,[,[]a]} C{,-1,,[,[^]]} T\"x\" C{*,4,,[,[a-z]} "},
      {"%l[abc]", "C{,-1,l,[,[abc]} "},
      {"%d%", "C{,-1,,d} U\"%\" "},
      {"%5l", "U\"%5l\" "},
      {"%*", "U\"%*\" "},
      {"%[abc", "U\"%[abc\" "},
      {"%[]", "U\"%[]\" "},
      {"%[^]", "U\"%[^]\" "},
  };
  for (const auto& c : cases) EXPECT_EQ(pieces(c.format), c.expected) << c.format;
}

// Digits are read while the width so far is under the limit; any left over make the
// conversion too wide, read up to where reading stopped.
TEST(ScanFormat, WidthStopsAtTheLimit) {
  EXPECT_EQ(pieces("%1023d"), "C{,1023,,d} ");
  EXPECT_EQ(pieces("%1024d"), "C{,1024,,d} ");
  EXPECT_EQ(pieces("%10239d"), "C{,10239,,d} ");
  EXPECT_EQ(pieces("%10240d"), "W\"%1024\" T\"0d\" ");
  EXPECT_EQ(pieces("%*99999999999999999999s"), "W\"%*9999\" T\"9999999999999999s\" ");
  EXPECT_EQ(pieces("%0000000000000000000012d"), "C{,12,,d} ");
  EXPECT_EQ(pieces("%12d", 10), "C{,12,,d} ");
  EXPECT_EQ(pieces("%123d", 10), "W\"%12\" T\"3d\" ");
}

}  // namespace
