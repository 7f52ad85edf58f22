// Decoding speed of the workbench's GIF reader beside Qt's own GIF reader, on the same
// 1024 x 768 picture of 256 colours. Run by hand: build/bin/gif-benchmark [FILE.gif]; without
// a file, the picture is made by the image converter (ImageMagick's "convert").

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/gif_reader.h"
#include "platform/file_io.h"

namespace {

std::string& picture() {
  static std::string bytes;
  return bytes;
}

void OwnReader(benchmark::State& state) {
  GifImage image;
  for (auto _ : state) {
    TGif reader;
    if (reader.Decode(picture(), image) != GifError::None) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.counters["pixels"] = static_cast<double>(image.pixels.size());
}
BENCHMARK(OwnReader)->Unit(benchmark::kMillisecond);

// What the schematic viewer does: decode, then copy into an 8-bit QImage with its colours.
void OwnReaderToQImage(benchmark::State& state) {
  GifImage image;
  for (auto _ : state) {
    if (TGif().Decode(picture(), image) != GifError::None) state.SkipWithError("decoding failed");
    QImage q(image.width, image.height, QImage::Format_Indexed8);
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i) colours[i] = qRgb(image.palette[i * 3], image.palette[i * 3 + 1], image.palette[i * 3 + 2]);
    q.setColorTable(colours);
    for (int y = 0; y < image.height; ++y)
      std::memcpy(q.scanLine(y), image.pixels.data() + static_cast<size_t>(y) * image.width, image.width);
    benchmark::DoNotOptimize(q.constBits());
  }
}
BENCHMARK(OwnReaderToQImage)->Unit(benchmark::kMillisecond);

void QtReader(benchmark::State& state) {
  const QByteArray bytes(picture().data(), static_cast<qsizetype>(picture().size()));
  for (auto _ : state) {
    QImage image;
    if (!image.loadFromData(bytes, "GIF")) state.SkipWithError("Qt could not read it");
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(QtReader)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::string file = argc > 1 ? argv[1] : std::string();
  if (file.empty()) {
    file = "/tmp/gif-benchmark-1024x768.gif";
    const std::string command =
        "convert -size 1024x768 -seed 7 plasma:fractal -colors 256 +dither " + file;
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "gif-benchmark: the image converter could not make %s\n", file.c_str());
      return 1;
    }
  }
  if (!readFileBytes(file, picture())) {
    std::fprintf(stderr, "gif-benchmark: cannot read %s\n", file.c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
