// Fuzz target of the GIF reader. Built with AddressSanitizer and UndefinedBehaviorSanitizer,
// so any read or write outside a buffer stops the run with a report.
//
// As a libFuzzer target: clang++ -fsanitize=fuzzer,address,undefined -DPLEXO_LIBFUZZER
//   -I workbench tests/tools/fuzz/gif_fuzz.cpp workbench/common/gif_reader.cpp
// Without libFuzzer (the build's gif-fuzz, run by the tests) a seeded mutation loop drives
// the same entry point: gif-fuzz [-runs=N] [-max_total_time=S] [-seed=N] [SEED_FILE...]
// It ends with "runs: N, crashes: 0" (a crash never returns: the sanitizer ends the process).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/gif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  GifImage image;
  size_t rows = 0;
  TGif reader;
  reader.OnRow = [&rows]() { ++rows; };
  const GifError error = reader.Decode(bytes, image);
  if (error == GifError::None) {
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height || image.width > kGifMaxWidth ||
        rows > static_cast<size_t>(image.height))
      std::abort();
    // The BMP writer reads every pixel; keep the runs fast on huge declared sizes.
    if (image.pixels.size() <= (1u << 20)) {
      const std::string bmp = WriteBmp(image);
      if (bmp.size() != 1078 + ((static_cast<size_t>(image.width) + 3) & ~size_t{3}) * image.height) std::abort();
    }
  } else if (GifErrorText(error).empty() || !image.pixels.empty()) {
    std::abort();
  }
  return 0;
}

#ifndef PLEXO_LIBFUZZER
namespace {

// A valid GIF of w x h pixels whose codes are all literals, with a clear code before the
// table would need a wider code.
std::string seedGif(int w, int h, int minSize, bool interlace, bool local, bool extension) {
  std::string g = "GIF89a";
  auto put16 = [&g](int v) {
    g += static_cast<char>(v & 0xFF);
    g += static_cast<char>(v >> 8);
  };
  const int tableBits = minSize - 1;
  put16(w);
  put16(h);
  g += static_cast<char>(local ? 0 : 0x80 | tableBits);
  g += '\0';
  g += '\0';
  const int entries = 2 << tableBits;
  std::string table;
  for (int i = 0; i < entries; ++i) table += {static_cast<char>(i * 3), static_cast<char>(i * 5), static_cast<char>(i * 7)};
  if (!local) g += table;
  if (extension) g += std::string("!\xF9\x04\x01\x0A\x00\x02\x00!\xFE\x03" "abc\x00", 15);
  g += ',';
  put16(0);
  put16(0);
  put16(w);
  put16(h);
  g += static_cast<char>((local ? 0x80 | tableBits : 0) | (interlace ? 0x40 : 0));
  if (local) g += table;
  g += static_cast<char>(minSize);
  const int clear = 1 << minSize;
  const int width = minSize + 1;
  std::string data;
  uint32_t acc = 0;
  int count = 0;
  auto emit = [&](int code) {
    acc |= static_cast<uint32_t>(code) << count;
    count += width;
    while (count >= 8) {
      data += static_cast<char>(acc & 0xFF);
      acc >>= 8;
      count -= 8;
    }
  };
  int next = clear + 2;
  bool first = true;
  for (int i = 0; i < w * h; ++i) {
    if (first || next + 1 >= (1 << width)) {
      emit(clear);
      next = clear + 2;
      first = true;
    }
    emit((i * 7 + i / w) % entries);
    if (!first) ++next;
    first = false;
  }
  emit(clear + 1);
  if (count > 0) data += static_cast<char>(acc & 0xFF);
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, data.size() - at);
    g += static_cast<char>(n);
    g += data.substr(at, n);
  }
  g += std::string("\0;", 2);
  return g;
}

long argValue(const char* arg, const char* name, long fallback) {
  const size_t n = std::strlen(name);
  return std::strncmp(arg, name, n) == 0 ? std::strtol(arg + n, nullptr, 10) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 100000, seconds = 30, seed = 1;
  std::vector<std::string> corpus = {
      seedGif(1, 1, 2, false, false, false),  seedGif(3, 10, 2, true, false, true),
      seedGif(17, 5, 4, false, true, false), seedGif(40, 23, 8, true, true, true),
      seedGif(300, 4, 8, false, false, true), seedGif(5, 5, 9, false, false, false),
  };
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') {
      runs = argValue(argv[i], "-runs=", runs);
      seconds = argValue(argv[i], "-max_total_time=", seconds);
      seed = argValue(argv[i], "-seed=", seed);
      continue;
    }
    std::ifstream in(argv[i], std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (const std::string& s : corpus)
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());

  std::mt19937_64 rng(static_cast<uint64_t>(seed));
  auto pick = [&rng](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
  static const uint8_t kInteresting[] = {0, 1, 2, 7, 8, 9, 10, 0x21, 0x2C, 0x3B, 0x40, 0x7F, 0x80, 0xC0, 0xFE, 0xFF};
  const auto start = std::chrono::steady_clock::now();
  long done = 0;
  for (; done < runs; ++done) {
    if ((done & 255) == 0 &&
        std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds))
      break;
    std::string input = corpus[pick(corpus.size())];
    const int edits = 1 + static_cast<int>(pick(8));
    for (int e = 0; e < edits; ++e) {
      switch (pick(7)) {
        case 0:  // flip a bit
          if (!input.empty()) input[pick(input.size())] ^= static_cast<char>(1 << pick(8));
          break;
        case 1:  // a random byte
          if (!input.empty()) input[pick(input.size())] = static_cast<char>(rng());
          break;
        case 2:  // a byte that means something to the format
          if (!input.empty()) input[pick(input.size())] = static_cast<char>(kInteresting[pick(sizeof kInteresting)]);
          break;
        case 3:  // cut the end
          input.resize(pick(input.size() + 1));
          break;
        case 4: {  // remove a run
          const size_t at = pick(input.size() + 1);
          input.erase(at, pick(16));
          break;
        }
        case 5: {  // insert random bytes
          std::string bytes(pick(16), '\0');
          for (char& c : bytes) c = static_cast<char>(rng());
          input.insert(pick(input.size() + 1), bytes);
          break;
        }
        default: {  // splice in a piece of another input
          const std::string& other = corpus[pick(corpus.size())];
          const size_t from = pick(other.size());
          input.insert(pick(input.size() + 1), other.substr(from, pick(64)));
          break;
        }
      }
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    // Inputs that still decode are kept as new starting points.
    GifImage image;
    if (corpus.size() < 4096 && TGif().Decode(input, image) == GifError::None && input.size() < 65536)
      corpus.push_back(std::move(input));
  }
  std::printf("runs: %ld, crashes: 0, corpus: %zu\n", done, corpus.size());
  return 0;
}
#endif
