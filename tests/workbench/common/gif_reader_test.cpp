/*
 * Checks the GIF decoder from two sides. Pictures made here are turned into GIF files by an
 * external converter, decoded by the reader, and compared byte for byte with the converter's own
 * decoding. Small GIF streams are also assembled code by code, to reach errors, short data and
 * table limits that a real encoder would not produce on demand. The last test runs the
 * command-line tool on such files and checks its output files, messages and exit codes.
 * Intermediate files go into a TempDir.
 */
#include "common/gif_reader.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codec.h"
#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

// The real image converter: its GIF writer makes the files, its own decoder the reference.
std::string converter() { return std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert"; }

std::string bytesOf(const std::string& path) {
  std::string b;
  readFileBytes(path, b);
  return b;
}

// A picture of w x h pixels using `colours` distinct colours: noise (worst case for LZW)
// or horizontal bands (long runs).
std::string makePpm(int w, int h, int colours, bool noise) {
  std::string out = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Unsigned arithmetic, so the products may wrap. Without noise the value stays the same for
      // seven pixels in a row and for three rows, which gives LZW repeats to find.
      uint32_t v = noise ? (static_cast<uint32_t>(x) * 2654435761u) ^ (static_cast<uint32_t>(y) * 40503u + 977u)
                         : static_cast<uint32_t>(x / 7 + y / 3);
      // The callers pass powers of two as colours, so the remainder keeps the low bits alone; this
      // folds higher bits into them first.
      v ^= v >> 13;
      const int index = static_cast<int>(v % static_cast<uint32_t>(colours));
      // Green is 255 - index, so different indices up to 255 give different colours. Index 7, for
      // example, gives 259 % 256 = 3, then 248, then 707 % 256 = 195.
      out.push_back(static_cast<char>(index * 37 % 256));
      out.push_back(static_cast<char>(255 - index));
      out.push_back(static_cast<char>(index * 101 % 256));
    }
  return out;
}

// Byte offsets of a GIF file's parts.
struct GifLayout {
  // A GIF starts with a 6-byte signature and a 7-byte screen descriptor, so a global table can
  // begin at 13.
  size_t globalTable = 13, globalSize = 0, descriptor = 0;
};
GifLayout layoutOf(const std::string& gif) {
  GifLayout l;
  const auto* p = reinterpret_cast<const uint8_t*>(gif.data());
  // Bit 7 of the packed byte says that a table is present and the low three bits give its size: a
  // value of 1 means 3 << 2 = 12 bytes, four colours.
  if (p[10] & 0x80) l.globalSize = size_t{3} << ((p[10] & 7) + 1);
  size_t pos = 13 + l.globalSize;
  // Steps over the extensions: "!" and a label, then sub-blocks, each led by its length, up to a
  // zero length. There is no bounds check, so the input must be a complete GIF with an image.
  while (p[pos] == '!') {
    pos += 2;
    while (p[pos] != 0) pos += p[pos] + 1;
    ++pos;
  }
  l.descriptor = pos;
  return l;
}

enum class Table { Global, LocalOnly, LocalOverDecoy };

// Moves the image's colour table from the screen to the image descriptor: alone, or with a
// decoy global table of other colours left in place.
std::string withLocalTable(const std::string& gif, Table mode) {
  if (mode == Table::Global) return gif;
  const GifLayout l = layoutOf(gif);
  const std::string table = gif.substr(l.globalTable, l.globalSize);
  const uint8_t sizeBits = static_cast<uint8_t>(gif[10]) & 7;
  // An image descriptor is 10 bytes long with its packed byte last, and a local table follows it
  // directly. The copy therefore stops there, the table goes in, and the rest is added unchanged.
  std::string out = gif.substr(0, l.descriptor + 10);
  out[l.descriptor + 9] = static_cast<char>(static_cast<uint8_t>(out[l.descriptor + 9]) | 0x80 | sizeBits);
  out += table;
  out += gif.substr(l.descriptor + 10);
  if (mode == Table::LocalOnly) {
    // Done last, because the offsets used above still count the global table. Byte 10 lies before
    // the removed part and loses both its table flag and its size bits.
    out.erase(l.globalTable, l.globalSize);
    out[10] = static_cast<char>(static_cast<uint8_t>(out[10]) & ~0x87);
  } else {
    // Inverting changes each byte, so a reader that picked the global table would get wrong
    // colours and fail the comparison.
    for (size_t i = 0; i < l.globalSize; ++i) out[l.globalTable + i] = static_cast<char>(~out[l.globalTable + i]);
  }
  return out;
}

std::string rgbOf(const GifImage& image) {
  std::string rgb;
  rgb.reserve(image.pixels.size() * 3);
  // The palette holds three bytes per colour, so index 2 starts at byte 6.
  for (uint8_t index : image.pixels) rgb.append(reinterpret_cast<const char*>(&image.palette[index * 3]), 3);
  return rgb;
}

class GifReaderTest : public ::testing::Test {
 protected:
  // Runs the converter; fails the test when it does not succeed.
  void convert(const std::vector<std::string>& args) {
    // ASSERT leaves this helper alone, not the test that called it; the caller goes on with
    // whatever files are there.
    ToolRun run = runProgram(converter(), args);
    ASSERT_EQ(run.code, 0) << run.err;
  }
  // The converter's own decoding of file, as 8-bit RGB.
  std::string referenceRgb(const std::string& file) {
    const std::string out = dir.file("ref.rgb");
    // Removes the result of the call before, so that a failed conversion cannot pass off an older
    // picture as the reference.
    std::filesystem::remove(out);
    convert({file, "-depth", "8", "rgb:" + out});
    return bytesOf(out);
  }
  TempDir dir;
};

TEST_F(GifReaderTest, DecodesConverterFilesPixelForPixel) {
  // Sizes run from a single column to the width limit of 4096. None of the interlaced heights is a
  // multiple of 8, the row step of the first interlace passes, so those passes end on an
  // incomplete group of rows.
  struct Case {
    int w, h, bits;
    bool interlace, noise;
    Table table;
  } cases[] = {
      {1, 17, 1, false, true, Table::Global},        {3, 10, 2, true, true, Table::Global},
      {4, 5, 3, false, false, Table::LocalOnly},     {37, 29, 4, true, true, Table::LocalOnly},
      {64, 48, 5, false, true, Table::LocalOverDecoy}, {90, 33, 6, true, false, Table::LocalOverDecoy},
      {120, 70, 7, false, true, Table::Global},      {200, 150, 8, true, true, Table::Global},
      {4096, 24, 8, false, true, Table::Global},     {4096, 9, 3, true, true, Table::LocalOnly},
      {4096, 3, 8, false, false, Table::LocalOverDecoy},
  };
  for (const Case& c : cases) {
    // The name keeps the files of the cases apart in the shared directory: the second case gives
    // "3x10-2-i-t0".
    const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + "-" + std::to_string(c.bits) +
                             (c.interlace ? "-i" : "") + "-t" + std::to_string(static_cast<int>(c.table));
    SCOPED_TRACE(name);
    const std::string ppm = dir.file(name + ".ppm"), made = dir.file(name + ".made.gif"), gif = dir.file(name + ".gif");
    ASSERT_TRUE(writeFileAtomic(ppm, makePpm(c.w, c.h, 1 << c.bits, c.noise)));
    convert({ppm, "-interlace", c.interlace ? "GIF" : "None", made});
    ASSERT_TRUE(writeFileAtomic(gif, withLocalTable(bytesOf(made), c.table)));

    GifImage image;
    ASSERT_EQ(TGif().Decode(bytesOf(gif), image), GifError::None);
    EXPECT_EQ(image.width, c.w);
    EXPECT_EQ(image.height, c.h);
    EXPECT_EQ(image.interlaced, c.interlace);
    EXPECT_EQ(image.localTable, c.table != Table::Global);
    // The reference is made from the altered file, so the converter has to follow the moved table
    // as well.
    const std::string reference = referenceRgb(gif);
    ASSERT_EQ(reference.size(), static_cast<size_t>(c.w) * c.h * 3);
    // Compared as a bool, so a failure does not print hundreds of thousands of raw bytes.
    EXPECT_TRUE(rgbOf(image) == reference);
  }
}

// The BMP written is read back by the converter as the same picture, and its layout is the
// one the workbench's picture loader takes.
TEST_F(GifReaderTest, BmpIsReadBackByTheConverter) {
  // The widths leave 1, 3 and 0 padding bytes in a BMP row.
  for (int w : {3, 5, 8}) {
    SCOPED_TRACE(w);
    const std::string ppm = dir.file("b.ppm"), gif = dir.file("b.gif"), bmp = dir.file("b.bmp");
    ASSERT_TRUE(writeFileAtomic(ppm, makePpm(w, 10, 16, true)));
    convert({ppm, "-interlace", "GIF", gif});
    std::string out;
    ASSERT_EQ(GifToBmp(bytesOf(gif), out), GifError::None);
    ASSERT_TRUE(writeFileAtomic(bmp, out));
    EXPECT_TRUE(referenceRgb(bmp) == referenceRgb(gif));

    // BMP rows are rounded up to a multiple of four bytes: 3 becomes 4, 5 becomes 8, and 8 stays.
    const size_t row = (w + 3) & ~3;
    auto u32 = [&](size_t at) {
      // Little-endian. The bytes go through uint8_t first, as a negative char would otherwise
      // spread its sign over the higher bits.
      return static_cast<uint32_t>(static_cast<uint8_t>(out[at]) | static_cast<uint8_t>(out[at + 1]) << 8 |
                                   static_cast<uint8_t>(out[at + 2]) << 16 | static_cast<uint8_t>(out[at + 3]) << 24);
    };
    EXPECT_EQ(out.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), 1078 + row * 10);  // the file's real size
    // Pixels start after a 14-byte file header, a 40-byte info header and 256 palette entries of
    // four bytes: 14 + 40 + 1024 = 1078. At width 5 the file is thus 1078 + 80 = 1158 bytes long.
    EXPECT_EQ(u32(10), 1078u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(38), 143u);
    EXPECT_EQ(out.size(), 1078 + row * 10);
    // Padding bytes are zero, rows are stored bottom-up.
    GifImage image;
    ASSERT_EQ(TGif().Decode(bytesOf(gif), image), GifError::None);
    for (int r = 0; r < 10; ++r) {
      const std::string stored = out.substr(1078 + r * row, row);
      // Stored row 0 is picture row 9. The pixels are compared as indices, so the BMP must keep
      // the GIF's colour numbers and not merely the same colours.
      const std::string shown(reinterpret_cast<const char*>(image.pixels.data()) + (9 - r) * w, w);
      EXPECT_EQ(stored.substr(0, w), shown) << "row " << r;
      EXPECT_EQ(stored.substr(w), std::string(row - w, '\0'));
    }
  }
}

// A hand-made GIF: screen w x h with a global table of `entries` colours (0: none), then
// the extension bytes, the descriptor, and the LZW codes, each with its width, packed least
// significant bit first into sub-blocks of at most 255 bytes.
struct Code {
  int value, width;
};
std::string handGif(int w, int h, int entries, const std::vector<Code>& codes, int minSize = 2,
                    const std::string& extensions = {}, bool terminate = true) {
  std::string g = "GIF89a";
  g += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8), static_cast<char>(h & 0xFF), static_cast<char>(h >> 8)};
  // Finds the smallest size field whose table holds the entries: 4 colours give 1, since 2 << 1 =
  // 4, and the packed byte becomes 0x81. With no entries the byte is 0 and no table is written.
  int bits = 0;
  while ((2 << bits) < entries) ++bits;
  g += static_cast<char>(entries ? 0x80 | bits : 0);
  g += '\0';
  g += '\0';
  // Entry i is (40 i, 20 i, 16), so entry 3 begins with the 120 that a later test looks for.
  for (int i = 0; entries && i < (2 << bits); ++i) g += {static_cast<char>(i * 40), static_cast<char>(i * 20), '\x10'};
  g += extensions;
  g += ',';
  g += std::string(4, '\0');
  g += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8), static_cast<char>(h & 0xFF), static_cast<char>(h >> 8)};
  g += '\0';
  g += static_cast<char>(minSize);
  std::string data;
  uint32_t acc = 0;
  int count = 0;
  for (const Code& c : codes) {
    // New codes go in above the bits still waiting. Codes 4, 1 and 5 at width 3 add up to 4 + 8 +
    // 320 = 332, or 0x14C, and leave as the bytes 0x4C and 0x01.
    acc |= static_cast<uint32_t>(c.value) << count;
    count += c.width;
    while (count >= 8) {
      data += static_cast<char>(acc & 0xFF);
      acc >>= 8;
      count -= 8;
    }
  }
  // The last byte is filled up with zero bits.
  if (count > 0) data += static_cast<char>(acc & 0xFF);
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, data.size() - at);
    g += static_cast<char>(n);
    g += data.substr(at, n);
  }
  // The length is given because the text starts with a zero byte, the end mark of the sub-blocks;
  // ";" closes the file. Without terminate the file breaks off after the data.
  if (terminate) g += std::string("\0;", 2);
  return g;
}

TEST(GifErrors, CodesAndTexts) {
  // Codes 4 (clear), 5 (end), next free 6, width 3.
  const std::vector<Code> onePixel = {{4, 3}, {1, 3}, {5, 3}};
  // A clear code and a first pixel; that first code adds no table entry, the ones after it add one
  // each.
  std::vector<Code> tableFull = {{4, 3}, {0, 3}};
  // Fills entries 6 to 4095 with 4090 codes and no clear in between, widening the codes when the
  // next entry needs another bit: the second one makes next 8, so width becomes 4. At 4096 the
  // table is full, and one more code is sent.
  for (int next = 6, width = 3; next <= 4096;) {
    tableFull.push_back({0, width});
    if (++next == (1 << width) && width < 12) ++width;
    if (next == 4096) {
      tableFull.push_back({0, width});
      break;
    }
  }
  const std::string gce = std::string("!\xF9\x04\x00\x00\x00\x00\x00", 8);
  // Cutting at 25 keeps the 13 header bytes and the 12 of a four-colour table, so the next byte
  // stands where an image should begin. After clear and 1 the next free code is 6, which may be
  // used already, while 7 may not; right after a clear even 6 is undefined.
  struct Case {
    const char* what;
    std::string bytes;
    GifError error;
    const char* text;
  } cases[] = {
      {"PNG signature", "\x89PNG\r\n\x1a\n" + std::string(20, '\0'), GifError::Format, "N'est pas au bon format"},
      {"short header", "GIF89a\x01", GifError::Format, "N'est pas au bon format"},
      {"no colour table at all", handGif(1, 1, 0, onePixel), GifError::NoColourTable, "Table des couleurs absente"},
      {"no image after the table", handGif(1, 1, 4, {}).substr(0, 25) + "X", GifError::BadData, "Mauvaise donnée"},
      {"trailer instead of image", handGif(1, 1, 4, {}).substr(0, 25) + ";", GifError::BadData, "Mauvaise donnée"},
      {"data ends early", handGif(2, 2, 4, {{4, 3}, {1, 3}}), GifError::NoData, "Pas de donnée"},
      {"file cut in the data", handGif(3, 3, 4, {{4, 3}, {1, 3}, {1, 3}}, 2, {}, false), GifError::NoData,
       "Pas de donnée"},
      {"code size 1", handGif(1, 1, 4, onePixel, 1), GifError::BadCodeSize, "Mauvaise taille"},
      {"code size 10", handGif(1, 1, 4, onePixel, 10), GifError::BadCodeSize, "Mauvaise taille"},
      {"end right after clear", handGif(1, 1, 4, {{4, 3}, {5, 3}}), GifError::BadCode, "Mauvais code"},
      {"code above the next free one", handGif(2, 2, 4, {{4, 3}, {1, 3}, {7, 3}}), GifError::BadCode, "Mauvais code"},
      {"first code undefined", handGif(2, 2, 4, {{4, 3}, {6, 3}}), GifError::BadCode, "Mauvais code"},
      {"width 4097", handGif(4097, 1, 4, onePixel), GifError::BadBitmapSize, "Mauvaise taille de bitmap"},
      {"width 0", handGif(0, 1, 4, onePixel), GifError::BadBitmapSize, "Mauvaise taille de bitmap"},
      {"height 0", handGif(1, 0, 4, onePixel), GifError::BadBitmapSize, "Mauvaise taille de bitmap"},
      {"full table not cleared", handGif(1, 1, 4, tableFull), GifError::BadBitmapSize, "Mauvaise taille de bitmap"},
      {"extension before the image", handGif(1, 1, 4, onePixel, 2, gce + "!\xFE\x02hi" + std::string(1, '\0')),
       GifError::None, ""},
      {"empty file", "", GifError::Format, "N'est pas au bon format"},
  };
  for (const Case& c : cases) {
    GifImage image;
    EXPECT_EQ(TGif().Decode(c.bytes, image), c.error) << c.what;
    EXPECT_EQ(GifErrorText(c.error), c.text) << c.what;
    // A failed decode must hand out no pixels, not even those read before the error.
    if (c.error != GifError::None) {
      EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
  }
}

TEST(GifErrors, ShortAndExcessPixelDataAndSmallTables) {
  // One image serves the three decodes in turn, so pixels left over from the decode before would
  // show up in the next comparison.
  GifImage image;
  // The end code after one pixel of four: the rest is colour 0.
  ASSERT_EQ(TGif().Decode(handGif(2, 2, 4, {{4, 3}, {3, 3}, {5, 3}}), image), GifError::None);
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{3, 0, 0, 0}));
  // Six pixels for an image of two: the excess is dropped.
  ASSERT_EQ(TGif().Decode(handGif(2, 1, 4, {{4, 3}, {1, 3}, {2, 3}, {1, 3}, {2, 4}, {3, 4}, {5, 4}}), image),
            GifError::None);
  // In the code list, 2 adds entry 6 and the second 1 adds entry 7. The next free entry, 8, no
  // longer fits in three bits, so the codes from there on are four bits wide.
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{1, 2}));
  // Data complete without an end code.
  ASSERT_EQ(TGif().Decode(handGif(1, 1, 4, {{4, 3}, {2, 3}}), image), GifError::None);
  EXPECT_EQ(image.pixels, std::vector<uint8_t>{2});
  // A table of 4 colours: palette entries 4 to 255 are black.
  EXPECT_EQ(image.palette[3 * 3], 120);
  // Begins at byte 12, just behind the four colours of three bytes each.
  for (size_t i = 4 * 3; i < image.palette.size(); ++i) ASSERT_EQ(image.palette[i], 0) << i;
}

TEST(GifErrors, SfiScramblingAndRowNotice) {
  // Codes 6 and 7 are each used at the moment they are defined: the previous string plus its own
  // first pixel. That gives 1, then 1 1, then 1 1 1, six pixels in all, and the end code is
  // already four bits wide.
  const std::string gif = handGif(3, 4, 4, {{4, 3}, {1, 3}, {6, 3}, {7, 3}, {5, 4}});
  const std::string sfi = ScrambleSfi(gif);
  EXPECT_NE(sfi.substr(0, 3), "GIF");
  // Scrambling is its own inverse, so one function serves both ways.
  EXPECT_EQ(ScrambleSfi(sfi), gif);
  TGif reader;
  int rows = 0;
  reader.OnRow = [&rows]() { ++rows; };
  GifImage image;
  ASSERT_EQ(reader.Decode(gif, image), GifError::None);
  // The two rows that were filled with colour 0 for want of data are not reported.
  EXPECT_EQ(rows, 2);  // 1 + 2 + 3 = 6 pixels: two full rows of three
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(GifTool, DecodesIntoBmpOrPrintsTheError) {
  TempDir dir;
  const std::string gif = handGif(3, 1, 4, {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {5, 4}});
  ASSERT_TRUE(writeFileAtomic(dir.file("a.gif"), gif));
  // The scrambled copy, here with an upper-case extension, must give the same BMP as the plain
  // file.
  ASSERT_TRUE(writeFileAtomic(dir.file("a.SFI"), ScrambleSfi(gif)));
  ToolRun run = runPlexoTool({"gif2bmp", dir.file("a.gif"), dir.file("a.bmp")});
  EXPECT_EQ(run.code, 0) << run.err;
  std::string expected;
  ASSERT_EQ(GifToBmp(gif, expected), GifError::None);
  EXPECT_EQ(bytesOf(dir.file("a.bmp")), expected);
  run = runPlexoTool({"gif2bmp", dir.file("a.SFI"), dir.file("b.bmp")});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(bytesOf(dir.file("b.bmp")), expected);
  run = runPlexoTool({"sfi", dir.file("a.gif"), dir.file("c.sfi")});
  EXPECT_EQ(bytesOf(dir.file("c.sfi")), ScrambleSfi(gif));

  // An end code straight after the clear, which decodes to the error whose text the tool has to
  // print.
  ASSERT_TRUE(writeFileAtomic(dir.file("bad.gif"), handGif(1, 1, 4, {{4, 3}, {5, 3}})));
  run = runPlexoTool({"gif2bmp", dir.file("bad.gif"), dir.file("bad.bmp")});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "plexo-tool: " + dir.file("bad.gif") + ": Mauvais code\n");
  // A failed conversion must leave no output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("bad.bmp")));
  run = runPlexoTool({"gif2bmp", dir.file("none.gif"), dir.file("n.bmp")});
  EXPECT_EQ(run.code, 1);
  // Too few arguments give 2, which sets a wrong call apart from the 1 of a file that is missing
  // or cannot be decoded.
  EXPECT_EQ(runPlexoTool({"gif2bmp", "x"}).code, 2);
}

}  // namespace
