// In-memory copies of source files.
#include "frontend/srctext.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "exec/loopvm.h"

namespace {

// Keeps whole source files in memory, keyed by their FILE pointer, and serves reads, step-backs,
// tell and seek from that copy. These calls go through find, which remembers the last lookup, hit
// or miss; a stream without a copy falls through to the C library. Detaching comes before fclose,
// because a later fopen may return the same pointer.
struct Text {
  std::string data;
  long position = 0;
};

std::unordered_map<FILE*, std::unique_ptr<Text>>& texts() {
  static std::unordered_map<FILE*, std::unique_ptr<Text>> all;
  return all;
}

// The last stream looked up: the readers ask for the same one character after character.
FILE* cachedStream = nullptr;
Text* cachedText = nullptr;

Text* find(FILE* stream) {
  if (stream == cachedStream) return cachedText;
  auto& all = texts();
  auto it = all.find(stream);
  cachedStream = stream;
  cachedText = it == all.end() ? nullptr : it->second.get();
  return cachedText;
}

}  // namespace

void G__attachsourcetext(FILE* stream) {
  if (!stream || find(stream)) return;
  // A pipe can neither report nor move its position, so it gets no copy and its input stays
  // unread.
  const long at = std::ftell(stream);
  if (at < 0 || std::fseek(stream, 0, SEEK_SET) != 0) return;
  auto text = std::make_unique<Text>();
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, stream)) > 0) text->data.append(chunk, n);
  std::clearerr(stream);
  std::fseek(stream, at, SEEK_SET);
  text->position = at;
  texts()[stream] = std::move(text);
  // The find at the top cached a miss for this stream; without this reset, later reads would keep
  // bypassing the new copy.
  cachedStream = nullptr;
}

void G__detachsourcetext(FILE* stream) {
  if (!stream) return;
  G__forgetcompiledloops(stream);
  texts().erase(stream);
  if (cachedStream == stream) cachedStream = nullptr, cachedText = nullptr;
}

void G__closesourcestream(FILE* stream) {
  if (!stream) return;
  G__detachsourcetext(stream);
  std::fclose(stream);
}

int G__srcgetc(FILE* stream) {
  Text* t = find(stream);
  if (!t) return std::fgetc(stream);
  if (t->position < 0 || t->position >= static_cast<long>(t->data.size())) return EOF;
  // The cast returns byte 0xFF as 255; as a signed char it would be -1 and look like EOF.
  return static_cast<unsigned char>(t->data[t->position++]);
}

void G__srcungetc(int c, FILE* stream) {
  Text* t = find(stream);
  if (!t) {
    // Within the stream's buffer: no system call, and ftell still counts it.
    if (std::ungetc(c, stream) == EOF) std::fseek(stream, -1, SEEK_CUR);
    return;
  }
  if (t->position > 0) --t->position;
}

long G__srctell(FILE* stream) {
  Text* t = find(stream);
  return t ? t->position : std::ftell(stream);
}

void G__srcseek(FILE* stream, long position) {
  Text* t = find(stream);
  if (t) t->position = position;
  else std::fseek(stream, position, SEEK_SET);
}

const char* G__srctextof(FILE* stream, long* length) {
  Text* t = find(stream);
  if (!t) return nullptr;
  if (length) *length = static_cast<long>(t->data.size());
  // The pointer belongs to the stored copy and dangles once the stream is detached.
  return t->data.c_str();
}
