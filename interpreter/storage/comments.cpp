// The comment readers.
#include "storage/comments.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/srcfile.h"
#include "frontend/srctext.h"
#include "frontend/state.h"

namespace {

constexpr long kLineRoom = G__COMMENTROOM - 1;  // a line is read into 255 bytes: 254 characters

void copyText(char* buf, const char* text) {
  std::snprintf(buf, G__COMMENTROOM, "%s", text ? text : "");
}

// The line at a stored position of a source file, up to its end and at most 254
// characters; false when the file cannot be read there. A file the loader still holds is
// read from its copy in memory (its reading position is not touched); another one is
// opened for the time of the read, by its temporary name when it has one.
bool readSourceLine(const G__commentpos& pos, std::string* line) {
  if (pos.filenum < 0 || pos.filenum >= G__MAXFILE || pos.filenum >= G__nfile || pos.filepos < 0) return false;
  const G__srcfileentry& entry = G__srcfile[pos.filenum];
  if (!entry.name || entry.name->empty()) return false;
  line->clear();
  if (entry.stream) {
    long length = 0;
    if (const char* text = G__srctextof(entry.stream, &length)) {
      if (pos.filepos >= length) return false;
      for (long i = pos.filepos; i < length && static_cast<long>(line->size()) < kLineRoom - 1; ++i) {
        if (text[i] == '\n') break;
        line->push_back(text[i]);
      }
      return true;
    }
    // A stream without its copy: read through it, its position put back afterwards.
    const long here = std::ftell(entry.stream);
    char buffer[kLineRoom];
    const bool ok = std::fseek(entry.stream, pos.filepos, SEEK_SET) == 0 && std::fgets(buffer, sizeof buffer, entry.stream);
    if (here >= 0) std::fseek(entry.stream, here, SEEK_SET);
    if (!ok) return false;
    *line = buffer;
    return true;
  }
  const std::string& path =
      entry.tempname && !entry.tempname->empty() && entry.tempname->front() != '(' ? *entry.tempname : *entry.name;
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return false;
  char buffer[kLineRoom];
  const bool ok = std::fseek(file, pos.filepos, SEEK_SET) == 0 && std::fgets(buffer, sizeof buffer, file);
  std::fclose(file);
  if (!ok) return false;
  *line = buffer;
  return true;
}

void cutAtLineEnd(std::string* text) {
  const size_t end = text->find_first_of("\r\n");
  if (end != std::string::npos) text->erase(end);
}

}  // namespace

char* G__getcommenttext(char* buf, const G__commentpos* pos, int tagnum) {
  buf[0] = 0;
  if (!pos || pos->filenum == -1) return buf;
  const bool compiled = tagnum >= 0 && tagnum < G__classes.alltag && G__classes.iscompiled[tagnum] != 0;
  if (tagnum == -1 || compiled || pos->filenum < 0) {
    if (pos->filenum == -2) copyText(buf, reinterpret_cast<const char*>(pos->filepos));
    return buf;
  }
  std::string line;
  if (!readSourceLine(*pos, &line)) return buf;
  cutAtLineEnd(&line);
  copyText(buf, line.c_str());
  return buf;
}

char* G__gettypedefcomment(char* buf, const G__commentpos* pos, int typenum) {
  buf[0] = 0;
  if (!pos || typenum == -1 || pos->filenum == -1) return buf;
  const bool script = typenum >= 0 && typenum < G__typedefs.alltype && G__typedefs.iscompiled[typenum] == 0;
  if (script && pos->filenum >= 0) {
    std::string line;
    if (!readSourceLine(*pos, &line)) return buf;
    cutAtLineEnd(&line);
    const size_t semicolon = line.find(';');
    if (semicolon != std::string::npos) line.erase(semicolon + 1);
    copyText(buf, line.c_str());
    return buf;
  }
  if (pos->filenum == -2) copyText(buf, reinterpret_cast<const char*>(pos->filepos));
  return buf;
}
