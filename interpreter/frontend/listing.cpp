// The debugger console: command input, record and replay, the pager and the listings.
#include "frontend/listing.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "exec/functable.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/loader.h"
#include "frontend/signals.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/tables.h"
#include "storage/variables.h"

// Reads debugger commands and prints the listings a user asks for, a page at a time. G__input
// takes a command from the replay file on top of the stack, from an automatic follow-up to the
// previous command, or from the default input. The listings build their lines in pieces and pass
// them to G__pagedprint, which lets G__pagerpause count lines and ask, again through G__input,
// whether to go on. A result of 1 is the user's wish to stop and travels up through the callers.
// The command buffer, the record/replay stack and the pager state are shared by all of this, so a
// pager prompt replaces the last command.
volatile std::sig_atomic_t G__listcontinue = 1;

namespace {

// Its first character is also state: a step or g command left here makes the next G__input produce
// a follow-up command without reading any input.
char inputBuffer[G__COMMANDBUFSIZE];   // the last command line
bool inputEnded = false;                // the default input reached its end
// Holds the line that G__replayline returns, so that text lasts only until the next replayed line.
char replayBuffer[G__COMMANDBUFSIZE];

// A null stream marks an empty slot; G__input then ignores the mode.
struct DumpSlot {
  FILE* stream = nullptr;
  short mode = 0;  // 0 record, else replay
};
// Slot 0 is the active file. Pushing and popping shift the whole array, so no separate index is
// kept.
DumpSlot dumpStack[G__MAXDUMPSTACK];

// State kept between pager calls, since one displayed line is often printed in several pieces.
// userlength outlives a reset, so a length typed once serves later listings too, while pagelength
// can drop to 0 for the current one.
struct Pager {
  int pending = 0;      // characters since the last counted line break
  int lines = 0;        // lines on the current page
  int pagelength = 0;   // 0: no pauses
  int width = 80;
  int userlength = 0;   // the page length the user typed
  bool step = false;    // pause after every line
} pager;

FILE* inputStream() { return G__stdinhandle ? G__stdinhandle : stdin; }

// Reads one line of the default input into the command buffer. The end of the input
// reads as "q"; a trailing carriage return is dropped; a line longer than the buffer is
// read to its end and refused as a whole, so no part of it runs as a command.
void readCommandLine() {
  // Pending output goes out first, so that it is visible before the read blocks.
  if (G__outstream) std::fflush(G__outstream);
  std::fflush(stdout);
  std::fflush(stderr);
  std::string line;
  bool ended = false;
  // A chunk has room for G__MAXCOMMANDREAD characters, so a longer line takes several rounds; the
  // loop ends at a newline or at the end of the input.
  for (;;) {
    char chunk[G__MAXCOMMANDREAD + 1];
    if (!G__consolefgets(chunk, sizeof chunk, inputStream())) {
      // A read broken off by a signal is not the end of the input: the signal is handled, the
      // stream's error mark is cleared and the read is tried again, with the text gathered so far
      // kept.
      if (errno == EINTR && G__signalpending()) {
        G__handlesignalatprompt();
        std::clearerr(inputStream());
        continue;
      }
      ended = true;
      break;
    }
    line += chunk;
    if (!line.empty() && line.back() == '\n') break;
  }
  // Text that lacks its newline at the end of the input is still a command; only an end with
  // nothing before it turns into q.
  if (ended && line.empty()) {
    inputEnded = true;
    std::snprintf(inputBuffer, sizeof inputBuffer, "q\n");
    return;
  }
  // The newline has to go first, since the carriage return stands before it: "p x\r\n" becomes "p
  // x".
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Measured without the line end, so 1019 characters pass and 1020 are refused.
  if (line.size() > static_cast<size_t>(G__MAXCOMMANDREAD)) {
    G__fprinterr(G__errstream, "!!! User command too long (%d>%d)!!!\n", static_cast<int>(line.size()),
                 G__MAXCOMMANDREAD);
    std::snprintf(inputBuffer, sizeof inputBuffer, "P\n");
    return;
  }
  // At most 1019 characters, a newline and the terminating zero make 1021 bytes, so the 1024-byte
  // buffer does not cut the line.
  std::snprintf(inputBuffer, sizeof inputBuffer, "%s\n", line.c_str());
}

// The listings that follow a step or "g" repeat the command's text: a redirection that
// emptied its file for the command adds to it for them.
void keepRedirectedOutput() {
  // Only the last > counts. A command that begins with it, or where it is already doubled, stays
  // as it is.
  char* sign = std::strrchr(inputBuffer, '>');
  if (!sign || sign == inputBuffer || sign[-1] == '>') return;
  const size_t tail = std::strlen(sign);
  // After the shift the text needs one more character besides its terminating zero; without that
  // room the command is left unchanged.
  if (static_cast<size_t>(sign - inputBuffer) + tail + 2 > sizeof inputBuffer) return;
  // The tail moves one place right with its zero while the old > stays where it was, so "g > out"
  // becomes "g >> out". The two ranges overlap, hence memmove.
  std::memmove(sign + 1, sign, tail + 1);
}

// Takes an unsigned char because the ctype functions are undefined for the negative values a plain
// char can hold. The space is tested apart, as ispunct does not count it.
bool isPrintable(unsigned char c) { return std::isalnum(c) || std::ispunct(c) || c == ' '; }

}  // namespace

// Returns the next command in a static buffer that the next call overwrites. Lines from a
// replaying file are not recorded again. Otherwise the command left in the buffer is looked at
// first: after s the result is g, after g it is l, and after anything else a line is read, so one
// step command can lead to two more that nobody typed.
extern "C" const char* G__input(const char* prompt) {
  if (G__quietstart) prompt = "";
  if (dumpStack[0].stream && dumpStack[0].mode) {
    std::snprintf(inputBuffer, sizeof inputBuffer, "%s", G__replayline(prompt));
  } else {
    const char first = inputBuffer[0];
    if (first == 'S' || first == 's') {
      G__fprintf(G__outstream, "%cG\n", 255);
      // Only the first letter changes, so the rest of the step command, its redirection included,
      // stays in the buffer for the follow-up.
      inputBuffer[0] = 'g';
      keepRedirectedOutput();
    } else if (first == 'g') {
      G__fprintf(G__outstream, "%cL\n", 255);
      inputBuffer[0] = 'l';
      keepRedirectedOutput();
    } else {
      readCommandLine();
    }
    if (G__inprompt) {
      // Unsigned, so that the byte 0xFF compares equal below; a signed char would hold -1.
      const unsigned char c = static_cast<unsigned char>(inputBuffer[0]);
      if (c == 'N' || c == 'n') {
        if (dumpStack[0].stream) {
          inputBuffer[0] = '<';
          G__recordline(inputBuffer);
        }
      } else if (c == 'Y' || c == 'Z' || c == 'y' || c == 'z') {
      } else if (c == 0xFF) {
        inputBuffer[0] = 'Q';
      } else {
        G__recordline(inputBuffer);
      }
    } else {
      G__recordline(inputBuffer);
    }
  }
  // Clears a sticky end-of-file or error mark, so that the next read tries the stream again.
  std::clearerr(G__instream ? G__instream : stdin);
  return inputBuffer;
}

bool G__inputended() { return inputEnded; }

// Because G__input looks at the first character left here, this also sets off or cancels the
// automatic follow-up. The text must not point into the buffer itself, as snprintf does not allow
// overlap.
void G__setinputbuffer(const char* text) { std::snprintf(inputBuffer, sizeof inputBuffer, "%s", text); }

// Moves the entries one slot down, from the far end so that none is overwritten before it is
// copied, and makes the given file the active one.
int G__pushdumpfile(FILE* stream, int mode) {
  for (int i = G__MAXDUMPSTACK - 1; i > 0; --i) dumpStack[i] = dumpStack[i - 1];
  dumpStack[0].stream = stream;
  dumpStack[0].mode = static_cast<short>(mode);
  return 0;
}

// Forgets the top entry without closing its stream, so whoever opened or finished with the file
// closes it first, as G__replayline does. The last slot is refilled with an empty one, or the
// bottom entry would be doubled by the shift.
int G__popdumpfile() {
  for (int i = 0; i < G__MAXDUMPSTACK - 1; ++i) dumpStack[i] = dumpStack[i + 1];
  dumpStack[G__MAXDUMPSTACK - 1] = DumpSlot{};
  if (dumpStack[0].stream) {
    G__fprintf(G__outstream, "Au moins un fichier encore ouvert.\n");
  } else {
    G__fprintf(G__outstream, "Fichiers fermés.\n");
    dumpStack[0].mode = 0;
  }
  return 0;
}

FILE* G__dumpstreamtop() { return dumpStack[0].stream; }
int G__dumpmodetop() { return dumpStack[0].mode; }

// Does nothing when no file is on top of the stack, so callers need not ask first.
int G__recordline(const char* line) {
  if (dumpStack[0].stream) std::fprintf(dumpStack[0].stream, "%s\n", line);
  return 0;
}

// Takes one line from the active file, cuts its line end and echoes it after the prompt, so the
// session reads as if it had been typed. At the end of the file it closes the stream, pops the
// slot and returns P; the next G__input then uses what lies below. With no stream it returns the
// last replayed line again.
const char* G__replayline(const char* prompt) {
  FILE* stream = dumpStack[0].stream;
  if (!stream) return replayBuffer;
  if (G__consolefgets(replayBuffer, G__COMMANDBUFSIZE - 1, stream)) {
    // The index moves past a zero just written, so both characters of "\r\n" are cleared.
    for (int i = 0; i < G__COMMANDBUFSIZE - 1 && replayBuffer[i]; ++i)
      if (replayBuffer[i] == '\n' || replayBuffer[i] == '\r') replayBuffer[i] = 0;
    G__fprintf(G__outstream, "%s%s\n", prompt ? prompt : "", replayBuffer);
    return replayBuffer;
  }
  std::fclose(stream);
  dumpStack[0].stream = nullptr;
  G__fprintf(G__outstream, "Fin de fichier de suivi.");
  G__popdumpfile();
  std::snprintf(replayBuffer, sizeof replayBuffer, "P");
  return replayBuffer;
}

// Counts the line just finished and asks the user once a page is full. A null stream instead
// starts a new listing by working out the page length and width again. Only G__stdouthandle is
// paged, so a listing sent to another stream runs through without stopping.
int G__pagerpause(FILE* stream, int count) {
  pager.pending += count;
  if (!stream) {
    pager.lines = 0;
    if (pager.userlength > 0) {
      pager.pagelength = pager.userlength;
    } else {
      const char* lines = std::getenv("LINES");
      // Two rows are held back: LINES=24 gives pages of 22, which is also the default. A value of
      // 2 or less leaves no positive length and so no pauses.
      pager.pagelength = lines ? std::atoi(lines) - 2 : 22;
    }
    const char* columns = std::getenv("COLUMNS");
    pager.width = columns ? std::atoi(columns) : 80;
    // Zero or unreadable text in COLUMNS must not remain, since the width is a divisor below.
    if (pager.width <= 0) pager.width = 80;
    // Pages only make sense for a person at a terminal.
    if (!isatty(STDOUT_FILENO) || !isatty(STDIN_FILENO)) pager.pagelength = 0;
    pager.pending = 0;
    return 0;
  }
  if (stream == G__stdouthandle && pager.pagelength > 0) {
    // Long lines wrap and take several rows: 170 pending characters at width 80 count as 170 / 80
    // + 1 = 3.
    pager.lines += pager.pending / pager.width + 1;
    if (pager.lines >= pager.pagelength || pager.step) {
      pager.lines = 0;
      const char* answer =
          G__input("-- Frapper 'Entrée' pour suite -- (entrer [nombre] de lignes, Cont,Step,More) ");
      char copy[G__COMMANDBUFSIZE];
      // The answer lies in the shared command buffer; the copy stays intact should evaluating it
      // lead to another G__input call.
      std::snprintf(copy, sizeof copy, "%s", answer);
      const unsigned char c = static_cast<unsigned char>(copy[0]);
      if (std::isdigit(c)) {
        // A positive number is remembered for later listings as well; a result of 0 or less only
        // turns the pauses off until the next reset.
        pager.pagelength = static_cast<int>(G__int(G__evalexprtext(copy)));
        if (pager.pagelength > 0) pager.userlength = pager.pagelength;
        pager.step = false;
      } else if (c == 'c' || c == 'C') {
        pager.pagelength = 0;
        pager.step = false;
      } else if (c == 's' || c == 'S') {
        pager.step = true;
      } else if (c == 'q' || c == 'Q') {
        pager.step = false;
        // This return skips the common end below, so the pending count is cleared here too.
        pager.pending = 0;
        return 1;
      } else if (std::isalpha(c) || std::isspace(c)) {
        pager.step = false;
      }
    }
  }
  pager.pending = 0;
  return 0;
}

// A piece without a newline only adds to the pending count, so a line put together from several
// pieces is measured as a whole when its newline arrives. The pager counts one line end per call,
// so a text should hold at most one.
int G__pagedprint(FILE* stream, const char* text) {
  if (stream == G__errstream) G__fprinterr(stream, "%s", text);
  else G__fprintf(stream, "%s", text);
  if (std::strchr(text, '\n')) return G__pagerpause(stream, static_cast<int>(std::strlen(text)));
  pager.pending += static_cast<int>(std::strlen(text));
  return 0;
}

void G__enablepager() {}

// Plain substring search from the file's current position; the file stays open for the caller. A
// matching piece without a newline, such as the last line of a file, gets one so that the pager
// counts it.
int G__grepfile(FILE* out, const char* text, FILE* file) {
  char line[G__COMMANDBUFSIZE];
  while (std::fgets(line, sizeof line, file)) {
    if (!std::strstr(line, text)) continue;
    std::string shown = line;
    if (shown.empty() || shown.back() != '\n') shown.push_back('\n');
    if (G__pagedprint(out, shown.c_str())) return 1;
  }
  return 0;
}

namespace {

// The value part of one listing line; empty when nothing is shown.
std::string valueText(const G__vartable* v, int i, long address) {
  const int letter = v->type[i];
  if (v->dimcount[i]) {
    // The text shown never runs past the array: it may hold no terminating zero.
    const long last = v->bounds[i][1];
    // bounds[i][1] is the last index: char s[10] has 9 there, which gives a room of 10. Long
    // arrays are capped at 1024 characters, and a negative last index gives no room, so no text is
    // read.
    const size_t room = last < 0 ? 0 : (last >= 1023 ? 1024 : static_cast<size_t>(last) + 1);
    if (letter == 'c' && address && room) {
      const char* text = reinterpret_cast<const char*>(address);
      // An array whose first character is not printable, an empty string included, shows only its
      // address.
      if (isPrintable(static_cast<unsigned char>(text[0]))) {
        std::string s = G__format("=0x%lx=\"", address);
        const size_t n = strnlen(text, room);
        s.append(text, n);
        return s + "\"";
      }
    }
    return G__format("=0x%lx", address);
  }
  // The type letter decides how many bytes are read and with what sign, so the address must point
  // to real memory; listEntry calls this only with a non-zero address and a base other than -1.
  switch (letter) {
    case 'b': return G__format(" %d %x", *reinterpret_cast<unsigned char*>(address), *reinterpret_cast<unsigned char*>(address));
    case 'c': return G__format(" %d %x", *reinterpret_cast<signed char*>(address), static_cast<unsigned>(static_cast<unsigned char>(*reinterpret_cast<signed char*>(address))));
    // Passing through the unsigned type of the same width keeps sign extension out of the
    // hexadecimal part: -1 shows as "-1 ffff".
    case 's': return G__format(" %d %x", *reinterpret_cast<short*>(address), static_cast<unsigned>(static_cast<unsigned short>(*reinterpret_cast<short*>(address))));
    case 'r': return G__format(" %d %x", *reinterpret_cast<unsigned short*>(address), *reinterpret_cast<unsigned short*>(address));
    case 'i':
    case 'h':
    case 'o':
    case 'p': {
      const int value = *reinterpret_cast<int*>(address);
      return G__format(" %d %x", value, static_cast<unsigned>(value));
    }
    case 'l': return G__format(" %ld %lx", *reinterpret_cast<long*>(address), *reinterpret_cast<unsigned long*>(address));
    case 'k': return G__format("=0x%lx", *reinterpret_cast<unsigned long*>(address));
    case 'f': return G__format(" %g", static_cast<double>(*reinterpret_cast<float*>(address)));
    case 'd': return G__format(" %g", *reinterpret_cast<double*>(address));
    case 'n': return G__format(" %Lg", *reinterpret_cast<long double*>(address));
    case 'g': return G__format(" %d", *reinterpret_cast<unsigned char*>(address) ? 1 : 0);
    case 'O':
    case 'P': {
      // The second figure is the low 32 bits of the double's stored pattern, not a converted
      // value; memcpy reads them without breaking the aliasing rules.
      const double d = *reinterpret_cast<double*>(address);
      unsigned long bits;
      std::memcpy(&bits, &d, sizeof bits);
      return G__format(" %g %x", d, static_cast<unsigned>(bits & 0xffffffffUL));
    }
    case 'T': return G__format("=\"%s\"", *reinterpret_cast<const char**>(address));
    case 'm': return std::string();
    // Letters without a case of their own, such as the C of a char pointer, are read as one long.
    default: return G__format(" %ld %lx", *reinterpret_cast<long*>(address), *reinterpret_cast<unsigned long*>(address));
  }
}

// Gives an empty text for a number out of range or an entry without a name, so listings can pass
// stored file numbers unchecked.
std::string fileNameOf(int filenum) {
  if (filenum < 0 || filenum >= G__MAXFILE || !G__srcfile[filenum].name) return std::string();
  return G__stripfilename(G__srcfile[filenum].name->c_str());
}

// Declared ahead because listTable and listEntry call each other: an object's members are listed
// as a table of their own.
int listEntry(FILE* stream, G__vartable* v, int i, const std::string& prefix, const std::string& nested, long base);

// Follows the chain of table blocks. An interrupt that clears G__listcontinue ends the walk with
// 0, while a stop asked for at the pager returns 1 and ends the callers' loops as well.
int listTable(FILE* stream, G__vartable* table, const std::string& prefix, const std::string& nested, long base) {
  for (G__vartable* v = table; v; v = v->next) {
    for (int i = 0; i < v->count; ++i) {
      if (!G__listcontinue) return 0;
      if (listEntry(stream, v, i, prefix, nested, base)) return 1;
    }
  }
  return 0;
}

// Builds one listing line from file and line, prefix, address, access, storage, type and name,
// then adds the value or, for a class object, lists the members below it. base is added to the
// stored address: 0 for ordinary variables, the object's address for members, and -1 when no
// values are to be shown.
int listEntry(FILE* stream, G__vartable* v, int i, const std::string& prefix, const std::string& nested, long base) {
  if (v->hash[i] == 0 || !v->name[i] || v->filenum[i] < 0) return 0;
  long address = v->address[i] + base;
  // A static member has a single copy whose full address is stored, so the object's base must not
  // be added.
  if (v->storage[i] == G__STATIC_STORAGE && base != 0) address = v->address[i];
  std::string line = G__format("%s %d ", fileNameOf(v->filenum[i]).c_str(), v->line[i]);
  if (G__pagedprint(stream, line.c_str())) return 1;
  if (G__pagedprint(stream, prefix.c_str())) return 1;
  if (G__pagedprint(stream, G__format("0x%lx ", v->address[i]).c_str())) return 1;
  bool hidden = false;
  if (v->access[i] == 2 || v->access[i] == 4) {
    if (G__pagedprint(stream, v->access[i] == 2 ? "protected: " : "private: ")) return 1;
    const int tag = v->tagnum[i];
    (void)tag;
  }
  // A value of 0 or more is the number of the file the static belongs to; automatic and outside
  // storage add no word.
  const short storage = v->storage[i];
  std::string storagetext;
  if (storage == G__PRERUNSTATIC) storagetext = "body of static ";
  else if (storage == G__STATIC_STORAGE || (storage < 0 && storage != G__AUTO_STORAGE && storage != G__OUTSIDE_STORAGE))
    storagetext = "static ";
  else if (storage >= 0) storagetext = "fichier " + fileNameOf(storage) + " static ";
  if (!storagetext.empty() && G__pagedprint(stream, storagetext.c_str())) return 1;
  std::string text = G__type2string(v->type[i], v->tagnum[i], v->typenum[i], v->reftype[i], v->constflags[i]) + " " + v->name[i];
  if (v->dimcount[i]) {
    // bounds[i][0] is the number of elements in one step of the first dimension. For int a[2][3]
    // it is 3 and the last index is 5, so (5 + 1) / 3 gives [2] and the loop adds [3].
    const int stride = v->bounds[i][0] > 0 ? v->bounds[i][0] : 1;
    text += G__format("[%d]", (v->bounds[i][1] + 1) / stride);
    for (int k = 1; k < v->dimcount[i] && k + 1 < G__MAXVARDIM; ++k) text += G__format("[%d]", v->bounds[i][k + 1]);
  }
  if (v->bitwidth[i]) text += G__format(" : %d (%d)", v->bitwidth[i], v->bounds[i][9]);
  if (G__pagedprint(stream, text.c_str())) return 1;
  if (v->type[i] == 'u' && !v->dimcount[i] && v->tagnum[i] >= 0 && v->tagnum[i] < G__classes.alltag) {
    const int tag = v->tagnum[i];
    if (G__pagedprint(stream, G__format(" , size=%d\n", G__classes.size[tag]).c_str())) return 1;
    if (G__classes.memvarsetup[tag]) {
      void (*setup)() = G__classes.memvarsetup[tag];
      // The slot is emptied before the call, so the setup runs once and cannot be started again
      // from within itself.
      G__classes.memvarsetup[tag] = nullptr;
      setup();
    }
    if (G__classes.memvar[tag]) {
      // A base of -1 is handed down unchanged, so the members of an object listed without values
      // show none either.
      const long memberbase = (hidden || base == -1 || address == 0) ? base : address;
      return listTable(stream, G__classes.memvar[tag], nested, nested + "  ", memberbase);
    }
    return 0;
  }
  if (base != -1 && !hidden && address != 0) {
    if (G__pagedprint(stream, valueText(v, i, address).c_str())) return 1;
  }
  // With file number -2, filepos holds the address of the comment text itself; other comments are
  // not printed.
  if (v->comment[i].filenum == -2 && v->comment[i].filepos) {
    if (G__pagedprint(stream, G__format(" //%s", reinterpret_cast<const char*>(v->comment[i].filepos)).c_str())) return 1;
  }
  return G__pagedprint(stream, "\n");
}

}  // namespace

// Lists the whole table or, given a name, the first entry of that name that the current file can
// see; statics of files not visible from it are passed over. Returns 1 only when the user stopped
// at the pager: a missing table, a name starting with a digit and an unknown name print a message
// and return 0.
int G__listvariables(FILE* stream, G__vartable* table, const char* name, const char* prefix, long base) {
  if (!table) {
    G__fprintf(stream, "Aucune table de variables\n");
    return 0;
  }
  if (name && std::isdigit(static_cast<unsigned char>(name[0]))) {
    G__fprinterr(G__errstream, "le nom de variable doit être spécifié\n");
    return 0;
  }
  const std::string kept = std::string(prefix ? prefix : "") + "  ";
  G__listcontinue = 1;
  if (name && name[0]) {
    for (G__vartable* v = table; v; v = v->next)
      for (int i = 0; i < v->count; ++i)
        if (v->name[i] && std::strcmp(v->name[i], name) == 0 &&
            (v->storage[i] < 0 || G__isfilevisible(G__ifile.fileindex, v->storage[i])))
          return listEntry(stream, v, i, prefix ? prefix : "", kept, base);
    G__fprintf(stream, "Variable %s non trouvée\n", name);
    return 0;
  }
  return listTable(stream, table, prefix ? prefix : "", kept, base);
}

// Follows prevlocal outwards from the running function, so frame 0 is the innermost. The place at
// the end of each line is where that frame was called from; a frame without a valid caller file is
// shown as [entry].
int G__showstack(FILE* stream) {
  int frame = 0;
  for (G__vartable* local = G__plocal; local; local = local->prevlocal, ++frame) {
    std::string line = G__format("%d ", frame);
    if (local->ifunc) {
      G__functable* f = local->ifunc;
      if (f->tagnum >= 0) line += G__fulltagname(f->tagnum, 1) + "::";
      line += G__format("%s(", f->name[local->ifn] ? f->name[local->ifn] : "");
      if (local->callargs) {
        for (int k = 0; k < local->callargs->paran; ++k) {
          if (k) line += ",";
          line += G__valuemonitor(local->callargs->para[k]);
        }
      }
    } else {
      line += "(";
    }
    if (local->callerfile >= 0 && local->callerfile < G__MAXFILE && G__srcfile[local->callerfile].name)
      line += G__format(") [%s: %d]\n", fileNameOf(local->callerfile).c_str(), local->callerline);
    else
      line += ") [entry]\n";
    if (G__pagedprint(stream, line.c_str())) return 1;
  }
  return 0;
}

// Opens the file again by name instead of using the loader's stream, so the reading position of
// the running program is not disturbed.
int G__listsourcelines(FILE* stream, int line, int filenum) {
  if (filenum < 0 || filenum >= G__MAXFILE || !G__srcfile[filenum].name || G__srcfile[filenum].name->empty()) {
    G__fprintf(stream, "Nom de fichier non spécifié.\n");
    return 0;
  }
  FILE* in = std::fopen(G__srcfile[filenum].name->c_str(), "r");
  if (!in) {
    G__genericerror("Erreur: Le fichier doit être fermé");
    return 0;
  }
  const int from = line ? line - 11 : 0;
  const int to = line ? line + 11 : 1000000;
  const auto& flags = G__srcfile[filenum].lineflags;
  char text[G__COMMANDBUFSIZE];
  int stopped = 0;
  for (int n = 1; n <= to && std::fgets(text, sizeof text, in); ++n) {
    if (n < from) continue;
    const size_t len = std::strlen(text);
    if (len && text[len - 1] == '\n') text[len - 1] = 0;
    // The flags are indexed by line number; a line beyond their end counts as having none.
    const unsigned char f = n < static_cast<int>(flags.size()) ? flags[static_cast<size_t>(n)] : 0;
    // Bit 0x10 takes precedence when both bits are set.
    const char mark = (f & 0x10) ? '*' : (f & 0x01) ? '-' : ' ';
    if (G__pagedprint(stream, G__format("%d%c%c\t%s\n", n, mark, n == line ? '>' : ' ', text).c_str())) {
      stopped = 1;
      // Leaves the loop rather than the function, so that the file is still closed.
      break;
    }
  }
  std::fclose(in);
  return stopped;
}

// The star goes to entries whose stream is the one being read now; entries made from line markers
// share the stream of their unit, so several can carry it.
int G__listfiles(FILE* stream) {
  G__listcontinue = 1;
  for (int f = 0; f < G__nfile; ++f) {
    if (!G__listcontinue) return 0;
    const G__srcfileentry& e = G__srcfile[f];
    if (!e.name) continue;
    std::string line = G__format("%3d fp=0x%8lx lines=%-4d ", f, reinterpret_cast<long>(e.stream), e.linecount());
    line += G__format("%sfile=\"%s\" ", (e.stream && e.stream == G__ifile.stream) ? "*" : "", e.name->c_str());
    // A name in parentheses, such as (tmp3), is only a label and not a file on disk.
    if (e.tempname && !e.tempname->empty() && (*e.tempname)[0] != '(')
      line += G__format("cppfile=\"%s\"", e.tempname->c_str());
    line += "\n";
    if (G__pagedprint(stream, line.c_str())) return 1;
  }
  return G__pagedprint(stream, G__format("G__MAXFILE = %d\n", G__MAXFILE).c_str());
}

int G__listincludepath(FILE* stream) {
  return G__pagedprint(stream, G__format("include path: %s\n", G__includepathtext.c_str()).c_str());
}

// Prints a heading for each file that can be opened and then lists it whole; the marks beside the
// line numbers are the trace.
int G__dumpcoverage(FILE* stream) {
  for (int f = 0; f < G__nfile; ++f) {
    if (!G__srcfile[f].name || G__srcfile[f].name->empty()) continue;
    // A header found along the include path is not readable by its bare name: it has no
    // coverage to show.
    FILE* in = std::fopen(G__srcfile[f].name->c_str(), "r");
    if (!in) continue;
    std::fclose(in);
    G__fprintf(stream, "%s trace coverage //\n", G__srcfile[f].name->c_str());
    G__listsourcelines(stream, 0, f);
  }
  return 0;
}
