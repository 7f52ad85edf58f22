// The current input (G__filecursor) and one entry of the table of loaded source files
// (G__srcfileentry, at most G__MAXFILE entries).
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/tables.h"

constexpr int G__MAXFILE = 2000;
constexpr int G__MAXFILENAME = 1024;  // longest file name the loader takes

// The file being read now. Copied aside whole around nested reads, so every nesting
// returns to the exact reading position.
struct G__filecursor {
  FILE* stream = nullptr;  // open input, null when none
  int line = 0;            // current line; 1 when a file is opened
  short fileindex = -1;    // source-file table index; negative for a text without entry
  std::string name;        // file name as messages show it
};

// One loaded source file.
struct G__srcfileentry {
  FILE* stream = nullptr;              // source, or its preprocessed/copied temporary
  int namehash = 0;                    // sum of the name's characters
  std::optional<std::string> name;     // as given; empty: unloaded; none: vacant entry
  std::optional<std::string> tempname; // "(tmpfile)", "(tmp%d)" or a temporary's path
  std::vector<unsigned char> lineflags;// per line: 0x01 run, 0x10 break, 0x20 one-shot
  std::unique_ptr<G__dictposition> startposition;  // tables before the load
  int securitymask = 0;                // G__securitymask when loaded
  int includer = -1;                   // file current when this one was loaded
  bool separate = false;               // loaded as a file of its own, not by #include
  int systemlibrary = 0;               // loaded through G__loadsystemfile
  void (*librarysetup)() = nullptr;    // its setup routine
  std::unique_ptr<G__dictposition> unloadposition;  // for the partial unload
  unsigned char kind = 1;              // 1 ordinary, 0x10 system header
  int scope = -1;                      // scope current at the load
  int libraryresult = -1;              // result of the library loader; -1 a source
  bool ownedtemp = false;              // tempname names a file of ours to delete at the end
  bool loadfailed = false;             // its load stopped on an error

  int linecount() const { return static_cast<int>(lineflags.size()); }
};

extern G__srcfileentry G__srcfile[G__MAXFILE];
// Counts the times a file's line flags were emptied: what was marked as run before is gone.
extern unsigned long G__lineflagsemptied;
// Counts the stops placed in line flags (0x10 breakpoints, 0x20 a run to a line): while none
// was, no line stops.
extern unsigned long G__breakpointsplaced;
// Counts the debugger's pauses: after one, stepping may go on in code that was waiting.
extern unsigned long G__pausesmade;
// Grows with each of the three counts above and with G__blockcacheemptied: what compiled
// code keeps of line marks, stops and block ranges holds while it stays the same.
extern unsigned long G__cachesepoch;
