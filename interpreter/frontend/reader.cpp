// Character and token readers.
#include "frontend/reader.h"
#include "frontend/srctext.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "exec/debugger.h"
#include "exec/security.h"
#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/state.h"
#include "storage/tables.h"

// Reads the current input character by character and builds the token readers on top. G__fgetc
// counts lines, marks them as reached, stops at breakpoints and drives the echo; G__pushback
// undoes one character of it. The stream, name and ignore readers are thin calls of readStream,
// which takes characters from the file or from a text, follows nesting, literals, comments and
// directives according to its mode, and returns the stop character. Code that looks ahead further
// saves the position and restores it.
G__readposition G__storereadposition() {
  G__readposition p;
  if (G__ifile.stream) p.filepos = G__srctell(G__ifile.stream);
  p.line = G__ifile.line;
  return p;
}

// The line goes back together with the offset; otherwise line ends read again would be counted
// twice.
void G__restorereadposition(const G__readposition& position) {
  if (G__ifile.stream) G__srcseek(G__ifile.stream, position.filepos);
  G__ifile.line = position.line;
}

int G__fgetc() {
  if (!G__ifile.stream) return EOF;
  int c = G__srcgetc(G__ifile.stream);
  if (c == EOF) {
    G__eofreached();
    return EOF;
  }
  if (c == '\n') {
    ++G__ifile.line;
    // The flags belong to the line that starts after this '\n', as the count is already raised.
    // Expansions run from the macro file have index -1 and are left out.
    if (!G__skiplinemarks && G__echomask == 0 && G__ifile.fileindex >= 0 && G__ifile.fileindex < G__MAXFILE) {
      auto& flags = G__srcfile[G__ifile.fileindex].lineflags;
      if (G__ifile.line < static_cast<int>(flags.size())) {
        unsigned char& f = flags[G__ifile.line];
        // Marks the line as reached, unless execution is being skipped; either bit of 0x30 calls
        // the debugger.
        if (!G__skipexec) f |= 0x01;
        if (f & 0x30) G__breakatline();
      }
    }
    G__eofreadcount = 0;
    if (G__showsource) G__decechoskip();
    return c;
  }
  if (G__showsource) G__echosourcechar(c);
  return c;
}

void G__pushback(int c) {
  if (c == EOF || !G__ifile.stream) return;
  G__srcungetc(c, G__ifile.stream);
  // Takes back the count made by G__fgetc, which will raise it again when the '\n' is read anew.
  if (c == '\n') --G__ifile.line;
  if (G__showsource) G__echomask = 1;
}

static bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// strchr also finds the closing zero of the set, so 0 must be ruled out first.
static bool inSet(int c, const char* set) { return c != 0 && c != EOF && std::strchr(set, c) != nullptr; }

// The next character that is not a blank or part of a comment. commentfailed: set when an
// unterminated comment (reported by G__skipcomment) gave the end of file.
static int nextNonBlank(bool* commentfailed) {
  for (;;) {
    int c = G__fgetc();
    if (isBlank(c)) continue;
    if (c == '/') {
      int d = G__fgetc();
      if (d == '*') {
        if (G__skipcomment() < 0) {
          *commentfailed = true;
          return EOF;
        }
        continue;
      }
      if (d == '/') {
        if (G__skipline() == EOF) return EOF;
        continue;
      }
      // A lone '/' is an ordinary character: the one after it goes back to the input and '/' is
      // returned.
      G__pushback(d);
    }
    return c;
  }
}

// Gives the end of file without the report that G__fgetspace makes, and returns '#' instead of
// handling it as a directive.
int G__fgetnonblank() {
  bool commentfailed = false;
  return nextNonBlank(&commentfailed);
}

int G__fgetspace() {
  for (;;) {
    bool commentfailed = false;
    const int c = nextNonBlank(&commentfailed);
    if (c == EOF) {
      // An unterminated comment has already been reported, so the end of file is not reported
      // again.
      if (!commentfailed) G__unexpectedeof("G__fgetspace():2");
      return EOF;
    }
    if (c == '#') {
      G__handlehashinstream();
      continue;
    }
    return c;
  }
}

namespace {

// Stream drops blanks outside literals, New keeps one after "new" or "const", Spaces reduces a run
// to one, Name ends at a blank, and Ignore stores nothing.
enum class Mode { Stream, New, Spaces, Name, Ignore };

// One source of characters: the current input file or a text at a position.
struct Source {
  const char* text = nullptr;
  // Belongs to the caller and moves with the reading, so the next call goes on from there.
  int* position = nullptr;
  int get() {
    if (!text) return G__fgetc();
    int c = static_cast<unsigned char>(text[*position]);
    // The closing zero is not passed over: reading again at the end gives 0 again.
    if (c) ++*position;
    return c;
  }
  void back(int c) {
    if (!text) G__pushback(c);
    else if (c) --*position;
  }
  bool isFile() const { return text == nullptr; }
};

// The buffer of a reader: refuses to grow past its size or, under bit 0x02 of the
// security mask, past 1023 characters.
struct Buffer {
  char* data;
  size_t size;
  size_t n = 0;
  bool store(int c) {
    // Without a buffer each character is accepted and dropped, as the ignore readers need.
    if (!data) return true;
    // One byte stays free for the closing zero: a size of 4 takes three characters and refuses the
    // fourth.
    if (n + 1 >= size || ((G__securitymask & 0x02) && n >= G__LONGLINE - 1)) {
      data[n] = 0;
      G__reportsecurityviolation(2);
      return false;
    }
    data[n++] = static_cast<char>(c);
    return true;
  }
  void unstore() {
    if (data && n) --n;
  }
  int last() const { return (data && n) ? static_cast<unsigned char>(data[n - 1]) : 0; }
  void finish() {
    if (data && size) data[n < size ? n : size - 1] = 0;
  }
};

bool endsWithWord(const Buffer& b, const char* word) {
  size_t w = std::strlen(word);
  if (!b.data || b.n < w) return false;
  if (std::strncmp(b.data + b.n - w, word, w) != 0) return false;
  if (b.n == w) return true;
  // A whole word: "c ? new int[n] : 0" and "!new" too, not "renew".
  const unsigned char before = static_cast<unsigned char>(b.data[b.n - w - 1]);
  return !std::isalnum(before) && before != '_' && before != '$' && before != '.';
}

// Returns the stop character, which is consumed but not stored, 0 at the end of a text, or EOF
// when the input ends or the buffer is full.
int readStream(Source src, Buffer buf, const char* endmark, Mode mode, const char* tag) {
  int depth = 0;
  int quote = 0;          // '"' or '\'' while inside a literal
  int quoteline = 0;      // line where that literal opened
  bool directprev = false;// the last stored character was read directly before this one
  bool pendingblank = false;
  bool started = false;   // some text was stored (names, spaces mode)
  // Stores a backslash and the character it escapes; false when the buffer limit or the
  // end of the input (reported) stops the reading.
  auto storeEscaped = [&](int backslash) {
    if (!buf.store(backslash)) return false;
    const int d = src.get();
    if (d == EOF) {
      G__unexpectedeof(tag);
      buf.finish();
      return false;
    }
    return buf.store(d);
  };
  for (;;) {
    int c = src.get();
    if (c == EOF || (c == 0 && !src.isFile())) {
      if (c == 0 && !src.isFile()) {
        buf.finish();
        return 0;
      }
      if (quote && src.isFile()) {
        // An unclosed literal is reported at the line where it opened.
        const int endline = G__ifile.line;
        G__ifile.line = quoteline;
        G__unexpectedeof(tag);
        G__ifile.line = endline;
      } else {
        G__unexpectedeof(tag);
      }
      buf.finish();
      return EOF;
    }
    // Inside a literal, stop characters, brackets, comment marks and '#' are plain text until the
    // same quote comes back.
    if (quote) {
      if (c == '\\') {
        if (!storeEscaped(c)) return EOF;
      } else {
        if (!buf.store(c)) return EOF;
        if (c == quote) quote = 0;
      }
      directprev = true;
      continue;
    }
    // Stop characters (closers stop before they lower the depth, except in New mode).
    if (mode != Mode::New && mode != Mode::Spaces && depth == 0 && inSet(c, endmark)) {
      // Blanks before a name are passed over even when they are stop characters, except line ends.
      if (mode == Mode::Name && !started && isBlank(c) && !inSet(c, "\n\r")) continue;
      buf.finish();
      return c;
    }
    if (isBlank(c)) {
      directprev = false;
      switch (mode) {
        case Mode::Name:
          if (started && depth == 0) {
            buf.finish();
            return c;
          }
          continue;
        case Mode::Spaces:
          // The blank is held back until another character follows, so none is stored at the
          // start.
          if (started) pendingblank = true;
          continue;
        case Mode::New:
          // "new int" keeps its blank while "a + b" becomes "a+b". A second blank after "new" is
          // dropped, since the buffer then ends with a blank.
          if (endsWithWord(buf, "new") || endsWithWord(buf, "const")) {
            if (!buf.store(' ')) return EOF;
          }
          continue;
        default:
          continue;
      }
    }
    // The first '/' is already in the buffer and is taken out again. directprev makes sure the two
    // stood side by side: "/ /" is no comment.
    if (c == '/' && directprev && buf.last() == '/' && mode != Mode::Name) {
      buf.unstore();
      int e = G__skipline();
      if (e == EOF) {
        G__unexpectedeof(tag);
        buf.finish();
        return EOF;
      }
      directprev = false;
      // G__skipline has consumed the line end, so a reader that stops at '\n' must stop here.
      if (mode == Mode::Stream && inSet('\n', endmark) && depth == 0) {
        buf.finish();
        return '\n';
      }
      continue;
    }
    if (c == '*' && directprev && buf.last() == '/' && mode != Mode::Name && src.isFile()) {
      buf.unstore();
      if (G__skipcomment() < 0) {
        buf.finish();
        return EOF;
      }
      directprev = false;
      continue;
    }
    if (mode == Mode::Ignore && c == '/' && src.isFile()) {
      // Nothing is stored while ignoring: look one character ahead for a comment.
      int d = src.get();
      if (d == '/') {
        if (G__skipline() == EOF) {
          G__unexpectedeof(tag);
          return EOF;
        }
        continue;
      }
      if (d == '*') {
        if (G__skipcomment() < 0) return EOF;
        continue;
      }
      src.back(d);
      continue;
    }
    if (c == '#' && src.isFile() && buf.last() != '$') {
      // Also while a body is passed over: the text of a false "#if" block is no code, and an
      // apostrophe in it opens no literal.
      G__handlehashinstream();
      directprev = false;
      // A directive ends a name already begun, as a blank would.
      if (mode == Mode::Name && started) {
        buf.finish();
        return ' ';
      }
      continue;
    }
    // The held blank is dropped before a stop character, unless that is an opening bracket: "int
    // x )" read up to ')' gives "int x".
    if (pendingblank && !(mode == Mode::Spaces && depth == 0 && inSet(c, endmark) && c != '(' && c != '[' &&
                          c != '{')) {
      if (!buf.store(' ')) return EOF;
      pendingblank = false;
    }
    if (c == '\\' && mode != Mode::Name) {
      if (mode == Mode::Ignore) {
        // The escaped character is dropped too, so that an escaped quote opens no literal.
        src.get();
        continue;
      }
      // A backslash at the end of a line joins the next line to this one.
      if (src.isFile() && G__splicedline()) continue;
      if (!storeEscaped(c)) return EOF;
      directprev = true;
      started = true;
      continue;
    }
    if (mode != Mode::Name && (c == '"' || c == '\'')) {
      quote = c;
      quoteline = G__ifile.line;
    }
    // A stop character counts at depth 0 only: a closer of an inner group does not stop.
    if ((mode == Mode::New || mode == Mode::Spaces) && depth <= 0 && inSet(c, endmark)) {
      buf.finish();
      return c;
    }
    if (mode != Mode::Name) {
      // Runs after the stop tests: reading "f(a,b),c" up to ',' passes the comma at depth 1 and
      // stops at the second one.
      if (c == '(' || c == '[' || c == '{') ++depth;
      else if (c == ')' || c == ']' || c == '}') --depth;
    }
    if (mode != Mode::Ignore && !buf.store(c)) return EOF;
    started = true;
    directprev = true;
  }
}

}  // namespace

int G__fgetstream(char* buffer, size_t size, const char* endmark) {
  return readStream(Source{}, Buffer{buffer, size}, endmark, Mode::Stream, "G__fgetstream():2");
}

int G__fgetstream_new(char* buffer, size_t size, const char* endmark) {
  return readStream(Source{}, Buffer{buffer, size}, endmark, Mode::New, "G__fgetstream_new():2");
}

int G__fgetstream_spaces(char* buffer, size_t size, const char* endmark) {
  return readStream(Source{}, Buffer{buffer, size}, endmark, Mode::Spaces, "G__fgetstream_new():2");
}

int G__fgetname(char* buffer, size_t size, const char* endmark) {
  return readStream(Source{}, Buffer{buffer, size}, endmark, Mode::Name, "G__fgetname():2");
}

int G__fignorestream(const char* endmark) {
  return readStream(Source{}, Buffer{nullptr, 0}, endmark, Mode::Ignore, "G__fignorestream():3");
}

// *position ends past the stop character: "a,b" from 0 with "," gives "a", returns ',' and leaves
// position 2.
int G__getstream(const char* text, int* position, char* buffer, size_t size, const char* endmark) {
  Source src{text, position};
  return readStream(src, Buffer{buffer, size}, endmark, Mode::Stream, "G__getstream()");
}

int G__getname(const char* text, int* position, char* buffer, size_t size, const char* endmark) {
  Source src{text, position};
  return readStream(src, Buffer{buffer, size}, endmark, Mode::Name, "G__fgetname():2");
}

int G__ignorestream(const char* text, int* position, const char* endmark) {
  Source src{text, position};
  return readStream(src, Buffer{nullptr, 0}, endmark, Mode::Ignore, "G__fignorestream():3");
}

// Called just after a backslash. A line end is consumed and gives 1; for anything else the
// characters go back to the input.
int G__splicedline() {
  const int d = G__fgetc();
  if (d == '\n') return 1;
  if (d == '\r') {
    const int e = G__fgetc();
    if (e == '\n') return 1;
    // Last read goes back first, so that the two come out again in their order.
    G__pushback(e);
    G__pushback('\r');
    return 0;
  }
  G__pushback(d);
  return 0;
}

int G__skipline() {
  for (;;) {
    int c = G__fgetc();
    if (c == EOF || c == '\n' || c == '\r') return c;
    if (c == '\\') {
      // The character after a backslash is dropped, so a line end there does not end the skipping;
      // for "\r\n" both characters are taken.
      int d = G__fgetc();
      if (d == EOF) return EOF;
      if (d == '\r') {
        int e = G__fgetc();
        if (e != '\n') G__pushback(e);
      }
    }
  }
}

int G__fgetline(char* buffer, size_t size) {
  size_t n = 0;
  for (;;) {
    int c = G__fgetc();
    if (c == EOF || c == '\n' || c == '\r') {
      if (size) buffer[n < size ? n : size - 1] = 0;
      return c;
    }
    if (c == '\\') {
      int d = G__fgetc();
      if (d == '\n' || d == '\r') {
        // The lines are joined by going on with the first character of the next one; the backslash
        // and the line end are not stored.
        int e = G__fgetc();
        if (d == '\r' && e == '\n') e = G__fgetc();
        if (e == EOF) {
          if (size) buffer[n < size ? n : size - 1] = 0;
          return EOF;
        }
        c = e;
      } else {
        G__pushback(d);
      }
    }
    // Characters beyond the buffer are dropped, but the line is still read to its end.
    if (n + 1 < size) buffer[n++] = static_cast<char>(c);
  }
}

void G__findtrailingcomment(G__commentpos* position) {
  if (position->filenum >= 0 || !G__ifile.stream) return;
  G__readposition saved = G__storereadposition();
  int c;
  do {
    // Reads below G__fgetc, so that looking ahead counts no lines, echoes nothing and triggers no
    // end-of-file handling.
    c = G__srcgetc(G__ifile.stream);
  } while (c == ' ' || c == '\t' || c == ';');
  if (c == '/') {
    int d = G__srcgetc(G__ifile.stream);
    if (d == '/' || d == '*') {
      do {
        c = G__srcgetc(G__ifile.stream);
      } while (c == ' ' || c == '\t');
      if (c != EOF) {
        // The first character of the comment's text has already been read, hence the step back by
        // one.
        position->filepos = G__srctell(G__ifile.stream) - 1;
        position->filenum = G__ifile.fileindex;
      }
    }
  }
  G__restorereadposition(saved);
}

int G__ismultibytelead(int byte) {
  int b = byte & 0x7f;
  switch (G__charmode) {
    case 0:
      if (b >= 32 && b <= 95) {
        // The first byte in this range switches the mode to 1, where each later byte gives 0: 0xC0
        // masks to 64 and does so, 0xE0 masks to 96 and gives 1.
        G__charmode = 1;
        return 0;
      }
      return 1;
    case 2:
      return (b >= 32 && b <= 95) || (b >= 125 && b <= 127) ? 0 : 1;
    default:
      return 0;
  }
}

int G__istypeword(const char* word) {
  // Null is accepted and is no type word. The comparison takes one whole word, so "unsigned int"
  // gives 0.
  if (!word) return 0;
  static const char* const words[] = {"const", "unsigned", "signed", "int",      "long",    "short",
                                      "char",  "double",   "float",  "volatile", "register"};
  for (const char* w : words)
    if (std::strcmp(word, w) == 0) return 1;
  if (G__cppmode && std::strcmp(word, "typename") == 0) return 1;
  return 0;
}
