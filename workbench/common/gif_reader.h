#pragma once

// The workbench's own GIF reader: decodes the first image of a GIF file into 8-bit palette
// indices, and writes such an image as an uncompressed 8-bit BMP file. Schematic pictures
// travel with shared components, so every read is bounds-checked: no input can make the
// decoder read or write outside its buffers.
//
// Errors keep their historical codes and French texts (GifErrorText). A ".sfi" picture is a
// GIF file whose every byte is combined by exclusive-or with kSfiKey.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class GifError : uint8_t {
  None = 0,
  Format = 2,          // "N'est pas au bon format": the file does not start with "GIF"
  NoColourTable = 3,   // "Table des couleurs absente": no colour table for the image
  BadData = 4,         // "Mauvaise donnée": no image descriptor where one must be
  NoData = 5,          // "Pas de donnée": the pixel data ends before the image is complete
  BadCodeSize = 7,     // "Mauvaise taille": LZW minimum code size outside 2..9
  BadCode = 8,         // "Mauvais code": an end code right after a clear code, or an unknown code
  BadBitmapSize = 9,   // "Mauvaise taille de bitmap": size 0 or wider than 4096, or a full table not cleared
};

// The French text of an error ("" for None).
std::string GifErrorText(GifError error);

inline constexpr int kGifMaxWidth = 4096;
inline constexpr uint8_t kSfiKey = 0xA7;

struct GifImage {
  int width = 0;
  int height = 0;
  bool interlaced = false;
  bool localTable = false;
  // 256 entries of red, green, blue: the local table when the image has one, else the
  // global one; entries the file does not give are black.
  std::array<uint8_t, 768> palette{};
  // width * height indices, the top row first.
  std::vector<uint8_t> pixels;
};

class TGif {
 public:
  // Called after each decoded row (the window layer keeps the interface alive there).
  std::function<void()> OnRow;

  // Decodes the first image of bytes. On failure image is left empty.
  GifError Decode(std::string_view bytes, GifImage& image);
};

// The BMP file of an image: "BM" header, 40-byte info header (8 bits per pixel, 143 pixels
// per metre), 256 palette entries, then the rows from the bottom up, each padded with zeros
// to a multiple of 4 bytes.
std::string WriteBmp(const GifImage& image);

// Decodes gif and writes its BMP into bmp; the error otherwise (bmp untouched).
GifError GifToBmp(std::string_view gif, std::string& bmp);

// ".sfi" scrambling: the same operation both ways.
std::string ScrambleSfi(std::string_view bytes);
