// plexo-tool gif2bmp IN OUT.bmp: decodes the first image of a GIF file (a ".sfi" picture is
//   descrambled first) and writes it as an 8-bit BMP file; on failure prints the decoder's
//   error text and writes nothing.
// plexo-tool sfi IN OUT: scrambles a GIF file into a ".sfi" picture (or back).

#include <string>

#include "common/gif_reader.h"
#include "platform/file_io.h"
#include "plexo_tool/tool.h"

namespace {

bool hasSfiExtension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext == ".sfi";
}

int runGifToBmp(int argc, char** argv) {
  if (argc != 2) return usageError("gif2bmp");
  std::string bytes;
  if (!readFileBytes(argv[0], bytes)) {
    printError(std::string("fichier illisible: ") + argText(argv[0]));
    return 1;
  }
  if (hasSfiExtension(argv[0])) bytes = ScrambleSfi(bytes);
  std::string bmp;
  const GifError error = GifToBmp(bytes, bmp);
  if (error != GifError::None) {
    printError(argText(argv[0]) + ": " + GifErrorText(error));
    return 1;
  }
  if (!writeFileAtomic(argv[1], bmp)) {
    printError(std::string("impossible d'écrire ") + argText(argv[1]));
    return 1;
  }
  return 0;
}

int runSfi(int argc, char** argv) {
  if (argc != 2) return usageError("sfi");
  std::string bytes;
  if (!readFileBytes(argv[0], bytes)) {
    printError(std::string("fichier illisible: ") + argText(argv[0]));
    return 1;
  }
  if (!writeFileAtomic(argv[1], ScrambleSfi(bytes))) {
    printError(std::string("impossible d'écrire ") + argText(argv[1]));
    return 1;
  }
  return 0;
}

const ToolCommand kGifToBmp{"gif2bmp", "gif2bmp IN.gif|IN.sfi OUT.bmp", runGifToBmp};
const ToolCommand kSfi{"sfi", "sfi IN OUT", runSfi};

}  // namespace
