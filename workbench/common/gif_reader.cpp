/*
 * Turns GIF bytes into rows of palette indices and writes such rows as a BMP file. Decode moves
 * one position through the header, colour tables, extension blocks and image descriptor, comparing
 * it with the size before it reads, then joins the data sub-blocks for decodeLzw. The rows come
 * back in file order, and an interlaced image is rearranged afterwards. The image is filled in
 * only once decoding has succeeded, and GifToBmp writes a BMP only in that case.
 */
#include "common/gif_reader.h"

#include <cstring>

std::string GifErrorText(GifError error) {
  switch (error) {
    case GifError::None: return {};
    case GifError::Format: return "N'est pas au bon format";
    case GifError::NoColourTable: return "Table des couleurs absente";
    case GifError::BadData: return "Mauvaise donnée";
    case GifError::NoData: return "Pas de donnée";
    case GifError::BadCodeSize: return "Mauvaise taille";
    case GifError::BadCode: return "Mauvais code";
    case GifError::BadBitmapSize: return "Mauvaise taille de bitmap";
  }
  // Reached by a value that is no enumerator; the codes have gaps, such as 1 and 6.
  return {};
}

namespace {

constexpr int kTableSize = 4096;

// GIF stores 16-bit numbers low byte first: the bytes 0x40 0x01 give 320.
inline unsigned le16(const uint8_t* p) { return p[0] | (p[1] << 8); }

// The LZW string table: each entry is its prefix entry plus one last byte; its length and
// first byte are kept so that a string is written back to front in one pass.
struct LzwTable {
  uint16_t prefix[kTableSize];
  uint16_t length[kTableSize];
  uint8_t suffix[kTableSize];
  uint8_t first[kTableSize];
};

// Decodes the LZW data (the image's sub-blocks joined) into out[0 .. total) in the order of
// the file's rows. Pixels past total are dropped; pixels the data does not give stay 0.
GifError decodeLzw(const std::vector<uint8_t>& data, int minSize, uint8_t* out, size_t total, size_t rowWidth,
                   const std::function<void()>& onRow) {
  LzwTable table;
  // The codes below clear stand for single pixels. With minSize 8, clear is 256, end is 257, the
  // first free entry is 258 and codes start 9 bits wide.
  const int clear = 1 << minSize;
  const int end = clear + 1;
  for (int i = 0; i < clear; ++i) {
    table.prefix[i] = 0;
    table.length[i] = 1;
    table.suffix[i] = static_cast<uint8_t>(i);
    table.first[i] = static_cast<uint8_t>(i);
  }
  int next = clear + 2;
  int width = minSize + 1;
  // A negative prev means that no string precedes: the next code must be a single pixel and
  // defines no table entry. This holds at the start too, so the data need not open with a clear
  // code.
  int prev = -1;
  bool afterClear = false;
  size_t outPos = 0;
  size_t rowEnd = rowWidth;

  const uint8_t* in = data.data();
  const size_t inSize = data.size();
  size_t inPos = 0;
  uint64_t bits = 0;
  int bitCount = 0;

  for (;;) {
    // Codes are packed from the low bits up, so each new byte goes above the bits left over. Fewer
    // than 12 bits remain when a byte is added, so bitCount stays below 20.
    while (bitCount < width) {
      // Data that runs out without an end code still counts as success when all pixels have been
      // written.
      if (inPos >= inSize) return outPos >= total ? GifError::None : GifError::NoData;
      bits |= static_cast<uint64_t>(in[inPos++]) << bitCount;
      bitCount += 8;
    }
    const int code = static_cast<int>(bits & ((1u << width) - 1));
    bits >>= width;
    bitCount -= width;

    if (code == clear) {
      // Old entries need no erasing: codes above next are refused and each entry is rewritten
      // before it can be used again.
      next = clear + 2;
      width = minSize + 1;
      prev = -1;
      afterClear = true;
      continue;
    }
    if (code == end) {
      if (afterClear) return GifError::BadCode;
      return GifError::None;
    }
    afterClear = false;

    if (prev < 0) {
      if (code >= clear) return GifError::BadCode;
    } else {
      // Clear and end codes were handled above, so a full table is an error only when another code
      // follows it.
      if (next >= kTableSize) return GifError::BadBitmapSize;
      // A code equal to next names the entry about to be defined. With minSize 2, the codes 1 and
      // 6 after a clear make entry 6 out of prefix 1 and suffix 1, and the output is 1, 1, 1.
      if (code > next) return GifError::BadCode;
      // The new entry: the previous string plus the first byte of this one (of the
      // previous one when this code is the entry being defined).
      table.prefix[next] = static_cast<uint16_t>(prev);
      table.length[next] = static_cast<uint16_t>(table.length[prev] + 1);
      table.first[next] = table.first[prev];
      table.suffix[next] = code == next ? table.first[prev] : table.first[code];
      ++next;
      // Codes grow as soon as the next free entry needs more bits: when next becomes 512, the
      // following code is read with 10 bits instead of 9. At 12 bits the width stops growing.
      if (next == (1 << width) && width < 12) ++width;
    }
    prev = code;

    // Writes the string of code back to front, dropping what lies past the image.
    size_t len = table.length[code];
    int c = code;
    if (outPos < total) {
      const size_t room = total - outPos;
      // The chain runs from the last pixel to the first, so the pixels to drop are met first. With
      // a length of 5 and room for 3, two steps skip the tail and the remaining three pixels are
      // written.
      for (size_t skip = len > room ? len - room : 0; skip > 0; --skip) c = table.prefix[c];
      const size_t written = len > room ? room : len;
      uint8_t* dst = out + outPos + written;
      for (size_t k = 0; k < written; ++k) {
        *--dst = table.suffix[c];
        c = table.prefix[c];
      }
    }
    outPos += len;
    // One string can finish several rows, hence the loop. outPos also counts dropped pixels, so
    // the test against total stops the calls after the last row of the image.
    if (onRow)
      while (outPos >= rowEnd && rowEnd <= total) {
        onRow();
        rowEnd += rowWidth;
      }
  }
}

}  // namespace

GifError TGif::Decode(std::string_view bytes, GifImage& image) {
  image = GifImage{};
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t n = bytes.size();
  // The signature and version take 6 bytes and the screen descriptor 7. Only the first three
  // characters are compared, so the version is not checked.
  if (n < 13 || std::memcmp(p, "GIF", 3) != 0) return GifError::Format;

  const uint8_t screenFlags = p[10];
  size_t pos = 13;
  const uint8_t* globalTable = nullptr;
  size_t globalEntries = 0;
  if (screenFlags & 0x80) {
    // The low three flag bits give the table size: 0 means 2 entries, 7 means 256.
    globalEntries = size_t{2} << (screenFlags & 7);
    if (n - pos < globalEntries * 3) return GifError::NoColourTable;
    globalTable = p + pos;
    pos += globalEntries * 3;
  }

  // Extension blocks (graphic control, comments, application data) before the image are
  // skipped: nearly every GIF written today has one.
  for (;;) {
    if (pos >= n) return GifError::BadData;
    if (p[pos] == ',') break;
    // An extension begins with "!" and a label byte. Its sub-blocks follow, each led by its
    // length, and a length of 0 ends them.
    if (p[pos] != '!' || n - pos < 2) return GifError::BadData;
    pos += 2;
    for (;;) {
      if (pos >= n) return GifError::BadData;
      const size_t size = p[pos++];
      if (size == 0) break;
      if (n - pos < size) return GifError::BadData;
      pos += size;
    }
  }

  // The descriptor is the comma, four 16-bit numbers and a flag byte. The first two numbers, the
  // position on the screen, are not used.
  if (n - pos < 10) return GifError::BadData;
  const int width = static_cast<int>(le16(p + pos + 5));
  const int height = static_cast<int>(le16(p + pos + 7));
  const uint8_t imageFlags = p[pos + 9];
  pos += 10;
  // With the width limited to 4096 and the height to 16 bits, the image holds at most 268,431,360
  // pixels.
  if (width == 0 || height == 0 || width > kGifMaxWidth) return GifError::BadBitmapSize;

  const uint8_t* table = globalTable;
  size_t entries = globalEntries;
  const bool local = imageFlags & 0x80;
  if (local) {
    entries = size_t{2} << (imageFlags & 7);
    if (n - pos < entries * 3) return GifError::NoColourTable;
    table = p + pos;
    pos += entries * 3;
  }
  if (!table) return GifError::NoColourTable;

  if (pos >= n) return GifError::NoData;
  const int minSize = p[pos++];
  if (minSize < 2 || minSize > 9) return GifError::BadCodeSize;

  // The image's data sub-blocks, joined; a block cut short by the end of the file gives
  // what it holds.
  std::vector<uint8_t> data;
  data.reserve(n - pos);
  while (pos < n) {
    const size_t size = p[pos++];
    if (size == 0) break;
    const size_t take = n - pos < size ? n - pos : size;
    data.insert(data.end(), p + pos, p + pos + take);
    pos += take;
  }

  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> decoded(total);
  const bool interlaced = imageFlags & 0x40;
  // OnRow runs inside this call, in file order, while image is still empty; for an interlaced
  // picture the calls do not follow the rows from top to bottom.
  const GifError error = decodeLzw(data, minSize, decoded.data(), total, static_cast<size_t>(width), OnRow);
  if (error != GifError::None) return error;

  image.width = width;
  image.height = height;
  image.interlaced = interlaced;
  image.localTable = local;
  std::memcpy(image.palette.data(), table, (entries < 256 ? entries : 256) * 3);
  if (!interlaced) {
    image.pixels = std::move(decoded);
    return GifError::None;
  }
  // The four passes hold rows 0, 8, 16, ..., then 4, 12, ..., then 2, 6, ..., then 1, 3, ...
  image.pixels.resize(total);
  // k counts rows in file order while row is their place in the picture. With a height of 10 the
  // file holds rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9, so its fourth row goes to row 2.
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  size_t k = 0;
  for (int pass = 0; pass < 4; ++pass)
    for (int row = kStart[pass]; row < height; row += kStep[pass], ++k)
      std::memcpy(image.pixels.data() + static_cast<size_t>(row) * width, decoded.data() + k * width, width);
  return GifError::None;
}

namespace {

// BMP numbers are stored low byte first, whatever the byte order of the processor.
void put16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

std::string WriteBmp(const GifImage& image) {
  // Rounds the width up to a multiple of 4: a width of 5 gives rows of 8 bytes, 3 of them padding.
  const size_t rowSize = (static_cast<size_t>(image.width) + 3) & ~size_t{3};
  const size_t dataSize = rowSize * static_cast<size_t>(image.height);
  constexpr uint32_t kDataOffset = 14 + 40 + 256 * 4;  // 1078
  std::string out;
  out.reserve(kDataOffset + dataSize);
  out += "BM";
  put32(out, static_cast<uint32_t>(kDataOffset + dataSize));
  put16(out, 0);
  put16(out, 0);
  put32(out, kDataOffset);
  put32(out, 40);
  put32(out, static_cast<uint32_t>(image.width));
  put32(out, static_cast<uint32_t>(image.height));
  put16(out, 1);
  put16(out, 8);
  put32(out, 0);  // no compression
  put32(out, 0);  // image size: may be 0 without compression
  put32(out, 143);
  put32(out, 143);
  put32(out, 0);
  put32(out, 0);
  for (int i = 0; i < 256; ++i) {
    // A BMP palette entry is blue, green, red and a zero byte, so the red, green, blue order of
    // the image is reversed.
    out.push_back(static_cast<char>(image.palette[i * 3 + 2]));
    out.push_back(static_cast<char>(image.palette[i * 3 + 1]));
    out.push_back(static_cast<char>(image.palette[i * 3]));
    out.push_back(0);
  }
  const size_t pad = rowSize - static_cast<size_t>(image.width);
  // The positive height in the header announces rows from the bottom up, so the loop must run
  // backwards or the picture would appear upside down.
  for (int row = image.height - 1; row >= 0; --row) {
    const char* src = reinterpret_cast<const char*>(image.pixels.data()) + static_cast<size_t>(row) * image.width;
    out.append(src, static_cast<size_t>(image.width));
    out.append(pad, '\0');
  }
  return out;
}

GifError GifToBmp(std::string_view gif, std::string& bmp) {
  GifImage image;
  const GifError error = TGif().Decode(gif, image);
  if (error == GifError::None) bmp = WriteBmp(image);
  return error;
}

std::string ScrambleSfi(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ kSfiKey);
  return out;
}
