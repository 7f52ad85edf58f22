// The session driver.
#include "frontend/session.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/dictgen.h"
#include "api/setup.h"
#include "exec/debugger.h"
#include "exec/functable.h"
#include "exec/objects.h"
#include "exec/rewind.h"
#include "exec/security.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/endsession.h"
#include "frontend/expr.h"
#include "frontend/listing.h"
#include "frontend/loader.h"
#include "frontend/signals.h"
#include "frontend/state.h"
#include "storage/blocks.h"
#include "storage/typedefs.h"
#include "storage/variables.h"

namespace {

// A letter followed by ':' takes a value, so "ab:" would make a a plain flag and b an option with
// a value. For a plain flag G__getopt sets G__optvalue to null, so a case in G__main that reads
// the value needs its letter to keep the colon here.
constexpr const char* kOptionString =
    "a:b:c:d:ef:gij:kl:mn:pq:rstu:vw:x:y:z:AB:CD:EF:G:H:I:J:KM:N:O:P:QRSTU:VW:X:Y:Z:";
// The size includes the terminator, so the longest accepted command is 1023 characters. G__main
// applies the same limit to each file argument.
constexpr int kCommandBuffer = 1024;  // G__init_vesk's command text
// A command may have at most 99 words, which leaves a null pointer after the last one in argv. For
// script arguments this is the number of spare null slots added.
constexpr int kMaxWords = 100;        // words of that command, and script arguments

// A named routine that runs once per session start; done keeps a second G__callsetupfuncs from
// running it again until G__resetsetupfuncs clears it.
struct SetupEntry {
  std::string name;
  void (*routine)();
  bool done;
};
// An empty pointer is a removed entry whose slot can be taken again. Entries live on the heap, so
// a routine that registers another one may grow the vector without moving the entry being run.
std::vector<std::unique_ptr<SetupEntry>> setupFuncs;
// A copy of the name, so it stays readable after the entry itself has been removed.
std::string lastSetup;

// A list with an empty node at its end: a node holds a registered routine exactly when it has a
// successor, and the walkers stop at the node without one.
struct P2fNode {
  void (*routine)() = nullptr;
  std::unique_ptr<P2fNode> next;
};
P2fNode p2fHead;

// Called on early ways out of G__main; it does nothing unless -k has set G__keylogging.
void keyLogEnd() {
  if (G__keylogging) G__runshellcommand("key .vesk_key -l execute");
}

}  // namespace

extern "C" int G__getveskready() { return G__veskready; }

// Returns the value as stored, after narrowing to short: 70000 comes back as 4464. In G__main, 2
// leaves the end of the run to the caller and returns after loading when no main() was found; 3
// returns after loading even when there is one.
extern "C" int G__setothermain(int n) {
  G__othermain = static_cast<short>(n);
  return G__othermain;
}

extern "C" int G__setglobalcomp(int n) {
  G__globalcomp = n;
  return n;
}

// Sets the same two flags as option -A; a later -K puts both back to 0.
extern "C" void G__LockCpp() { G__cppmode = G__lockedcppmode = 1; }

extern "C" int G__SetCatchException(int n) {
  G__catchexception = n;
  return n;
}

// Replaces the host's handles, the working streams and the script's variables together. G__main
// keeps handles that are not null, so a call made before it still holds after the start.
extern "C" void G__set_stdio_handle(FILE* out, FILE* err, FILE* in) {
  G__stdouthandle = G__outstream = out;
  G__stderrhandle = G__errstream = err;
  G__stdinhandle = G__instream = in;
  G__scriptstdout = reinterpret_cast<long>(out);
  G__scriptstderr = reinterpret_cast<long>(err);
  G__scriptstdin = reinterpret_cast<long>(in);
  const struct {
    const char* name;
    FILE* stream;
  } streams[] = {{"stdout", out}, {"stderr", err}, {"stdin", in}};
  for (const auto& s : streams) {
    char text[G__ONELINE];
    // The script variable is set by evaluating an assignment: a stream at address 4096 gives
    // "stdout=(FILE*)(4096)". G__curtypeletter is set again before each evaluation and goes back
    // to 'p' after the loop.
    std::snprintf(text, sizeof text, "%s=(FILE*)(%ld)", s.name, reinterpret_cast<long>(s.stream));
    G__curtypeletter = 'E';
    G__getexpr(text);
  }
  G__curtypeletter = 'p';
}

// The name is the key: a second registration under a known name is ignored, even with another
// routine. A new entry takes the first empty slot, so the running order is slot order: with a, b,
// c registered, removing b and adding d gives a, d, c. The name must not be null, since a
// std::string is built from it.
extern "C" void G__add_setup_func(const char* name, void (*routine)()) {
  for (const auto& e : setupFuncs)
    if (e && e->name == name) return;
  auto entry = std::make_unique<SetupEntry>(SetupEntry{name, routine, false});
  for (auto& slot : setupFuncs)
    if (!slot) {
      slot = std::move(entry);
      return;
    }
  setupFuncs.push_back(std::move(entry));
}

// An entry in the middle leaves an empty slot, so the others keep their index, which
// G__callsetupfuncs relies on if a routine removes entries while it loops. Just the last slot is
// really dropped. An unknown name changes nothing.
extern "C" void G__remove_setup_func(const char* name) {
  for (size_t i = 0; i < setupFuncs.size(); ++i) {
    if (setupFuncs[i] && setupFuncs[i]->name == name) {
      setupFuncs[i].reset();
      if (i + 1 == setupFuncs.size()) setupFuncs.pop_back();
      return;
    }
  }
}

// Returns how many routines ran in this call. The size is read again on each turn, so a routine
// appended by another one runs in the same pass; one that fills an empty slot already passed waits
// for the next call.
int G__callsetupfuncs() {
  int ran = 0;
  for (size_t i = 0; i < setupFuncs.size(); ++i) {
    SetupEntry* e = setupFuncs[i].get();
    if (!e || e->done) continue;
    // Marked before the call, so a routine that calls G__callsetupfuncs itself is not entered
    // again. The entry is not touched after its routine returns, which lets a routine remove
    // itself.
    e->done = true;
    lastSetup = e->name;
    if (e->routine) e->routine();
    ++ran;
  }
  return ran;
}

// Empty until a routine has been run. The pointer refers to lastSetup's own text, so copy it if it
// must outlast the next set-up routine.
const char* G__lastsetupname() { return lastSetup.c_str(); }

void G__resetsetupfuncs() {
  for (auto& e : setupFuncs)
    if (e) e->done = false;
}

// Walks to the empty end node, fills it and hangs a new empty node behind it. Names are not
// checked here, so a routine registered twice runs twice.
extern "C" void G__set_p2fsetup(void (*routine)()) {
  P2fNode* n = &p2fHead;
  while (n->next) n = n->next.get();
  n->routine = routine;
  n->next = std::make_unique<P2fNode>();
}

// The successor is read after the routine returns, so a routine registered during the walk is
// still reached.
int G__callp2fsetups() {
  for (P2fNode* n = &p2fHead; n->next; n = n->next.get())
    if (n->routine) n->routine();
  return 0;
}

// The head is a static node and cannot be freed; without a successor or routine it is the empty
// end node again, ready for new registrations.
extern "C" void G__free_p2fsetup() {
  p2fHead.next.reset();
  p2fHead.routine = nullptr;
}

// Reads one option at G__optnext and moves past it. Returns its letter, 0 after reporting an
// error, or -1 at the end or at the first word without a leading '-'. Each word carries one
// letter: in "-gs" the s is ignored. The value may be attached or separate: "-b12" advances by 1
// and "-b 12" by 2, both with "12". A separate value is taken as it is, even if it starts with
// '-'.
int G__getopt(int argc, char** argv, const char* optionstring) {
  if (G__optnext >= argc || argv[G__optnext][0] != '-') return -1;
  const char* word = argv[G__optnext];
  const char letter = word[1];
  // A lone "-" has no letter. Searching for the zero character would find the string's terminator,
  // and at[1] would then read beyond it.
  const char* at = letter ? std::strchr(optionstring, letter) : nullptr;
  if (!at || letter == ':') {
    G__fprinterr(G__errstream, "Erreur: Option inconnue %s\n", word);
    ++G__optnext;
    return 0;
  }
  if (at[1] == ':') {
    if (word[2]) {
      G__optvalue = word + 2;
      G__optnext += 1;
    } else {
      if (G__optnext + 1 >= argc) {
        G__fprinterr(G__errstream, "Erreur: Option %s sans argument\n", word);
        ++G__optnext;
        return 0;
      }
      G__optvalue = argv[G__optnext + 1];
      G__optnext += 2;
    }
  } else {
    G__optvalue = nullptr;
    G__optnext += 1;
  }
  return letter;
}

void G__printusage() { G__fprintf(G__outstream, "\n"); }

// Adds each directory listed in an environment variable to the include path; an unset variable
// adds nothing. Pieces are split at ';' if there is one anywhere, otherwise at ',', so with ';'
// present commas belong to the names. "-Iinc,,src" adds "inc" and "src": the -I prefix is dropped
// and the empty piece skipped.
void G__addenvipath(const char* name) {
  const char* env = std::getenv(name);
  if (!env) return;
  std::string text = env;
  const char sep = text.find(';') != std::string::npos ? ';' : ',';
  size_t start = 0;
  for (;;) {
    size_t end = text.find(sep, start);
    std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (piece.compare(0, 2, "-I") == 0) piece.erase(0, 2);
    if (!piece.empty()) G__add_ipath(piece.c_str());
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// The platform macros name this system and the compiler that built the interpreter.
void G__defineplatformmacros() {
  char text[256];
  std::snprintf(text, sizeof text, "G__VESKVERSION=%ld", 50150117L);
  G__add_macro(text);
  std::snprintf(text, sizeof text, "G__LINUX=%ld", 1L);
  G__add_macro(text);
  G__definecompilermacro();
}

// Defines the built-in names by evaluating assignments under temporary settings: G__curtypeletter,
// G__definingmacro, G__curconst and G__gvp apply to whatever is evaluated while they are set. Each
// is put back before the end, or later evaluations would inherit it. The stream values come from
// the working streams, so those must be set first.
void G__definepredefinedvars() {
  G__gvp = -1;
  G__scriptstdout = reinterpret_cast<long>(G__outstream);
  G__scriptstderr = reinterpret_cast<long>(G__errstream);
  G__scriptstdin = reinterpret_cast<long>(G__instream);
  const struct {
    const char* name;
    long value;
  } streams[] = {{"stdout", G__scriptstdout}, {"stderr", G__scriptstderr}, {"stdin", G__scriptstdin}};
  char text[G__ONELINE];
  for (const auto& s : streams) {
    G__curtypeletter = 'E';
    std::snprintf(text, sizeof text, "%s=(FILE*)(%ld)", s.name, s.value);
    G__getexpr(text);
  }
  G__curtypeletter = 'p';
  // Stays on through G__defineplatformmacros, so the platform macros are defined in the same mode
  // as EOF and NULL.
  G__definingmacro = 1;
  std::snprintf(text, sizeof text, "EOF=%ld", -1L);
  G__getexpr(text);
  std::snprintf(text, sizeof text, "NULL=%ld", 0L);
  G__getexpr(text);
  G__getexpr("G__SHAREDLIB=1");
  G__getexpr("G__P2F=1");
  G__defineplatformmacros();
  G__definingmacro = 0;
  G__curconst = 1;
  G__curtypeletter = 'g';
  G__getexpr("true=1");
  G__getexpr("false=0");
  G__curconst = 0;
  G__newtypedefex("_Bool", 'g', 0, 0, -1, {});  // C's name of the built-in bool
  // G__gvp holds the address of the interpreter's own G__dumpfile for this one assignment and
  // returns to -1 right after it.
  G__gvp = reinterpret_cast<long>(&G__dumpfile);
  G__curtypeletter = 'E';
  G__getexpr("G__dumpfile=0");
  G__gvp = -1;
  G__curtypeletter = 'p';
  G__curtagnum = -1;
  G__curtypenum = -1;
}

int G__showrevision(FILE* stream) {
  (void)stream;
  return 0;
}

const char* G__versiontext() { return "5.15.117, Jan 4 2004"; }

namespace {
std::string initCommand;  // the command line given to G__init_vesk, for "reset"
}

std::string G__initcommand() { return initCommand; }

// Splits a command line into words and runs G__main on them. The first word stands for the program
// name, since G__main reads options from index 1. Returns 1 when a main() was found, whatever code
// it returned, 0 when the run succeeded without one, and -1 on failure or a null or overlong
// command.
extern "C" int G__init_vesk(const char* command) {
  char buffer[kCommandBuffer];
  if (!command || std::strlen(command) >= sizeof buffer) {
    G__fprinterr(G__errstream, "Limitation: commande de plus de %d caractères\n", kCommandBuffer - 1);
    return -1;
  }
  std::snprintf(buffer, sizeof buffer, "%s", command);
  initCommand = buffer;
  std::vector<std::string> words;
  std::string w;
  bool quoted = false;
  for (const char* p = buffer;; ++p) {
    char c = *p;
    // Quotes group but are not kept, and may open inside a word: -DNAME="a b" becomes the one word
    // -DNAME=a b. An empty pair of quotes yields no word, and an unclosed quote runs to the end of
    // the command.
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (c == 0 || (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r'))) {
      if (!w.empty()) words.push_back(w);
      w.clear();
      if (!c) break;
      continue;
    }
    w.push_back(c);
  }
  if (words.size() >= static_cast<size_t>(kMaxWords)) {
    G__fprinterr(G__errstream, "Limitation: commande de plus de %d mots\n", kMaxWords - 1);
    return -1;
  }
  // The entries point into words, which must stay unchanged and alive until G__main returns.
  std::vector<char*> argv(kMaxWords, nullptr);
  for (size_t i = 0; i < words.size(); ++i) argv[i] = words[i].data();
  G__othermain = 2;
  int result = G__main(static_cast<int>(words.size()), argv.data());
  if (G__mainfound == 1) return 1;
  return result == 0 ? 0 : -1;
}

// Runs one whole session: resets the state, runs the set-up routines, reads options, loads files,
// then writes a dictionary, calls main() or goes interactive. Options must come before the first
// file name, because the option loop stops at the first word without '-'. The result is an exit
// code, 0 for success.
extern "C" int G__main(int argc, char** argv) {
  // 1. Streams.
  if (!G__stdouthandle) G__stdouthandle = stdout;
  if (!G__stderrhandle) G__stderrhandle = stderr;
  if (!G__stdinhandle) G__stdinhandle = stdin;
  // Points the working streams back at the handles on each start, so a redirection made by -G in
  // an earlier session does not carry over.
  G__errstream = G__stderrhandle;
  G__outstream = G__stdouthandle;
  G__instream = G__stdinhandle;
  // 2. The global function table, emptied in place.
  G__freefunctiontable(&G__globalfuncs);
  G__clearfunctable(&G__globalfuncs, -1);
  // 3. Every table freed, every session word at its start value.
  G__scratch_all();
  // Has to follow G__scratch_all, which puts the session words back to their start values.
  // G__pifunc is also the table in which main is looked up later.
  G__pifunc = &G__globalfuncs;
  // 6. - 8.
  G__interpretername = ">>";
  G__macrotext.clear();
  G__definepredefinedvars();
  G__breaklinetext.clear();
  G__breakfiletext.clear();
  G__includepathtext.clear();
  // 9. Set-up routines.
  G__loadingpass = 1;
  // Throughout G__main a change to G__loadingpass, G__traceflag or G__stepflag is followed by this
  // call; keep it next to any new change of these.
  G__setdebugcond();
  G__callsetupfuncs();
  G__callp2fsetups();
  G__loadingpass = 0;
  G__setdebugcond();
  // 10. Options.
  G__optnext = 1;
  G__dumpfilename.clear();
  bool stepover = false;
  for (;;) {
    int option = G__getopt(argc, argv, kOptionString);
    if (option == -1) break;
    const char* value = G__optvalue;
    switch (option) {
      case 'a': G__assertion = value; break;
      case 'b': G__breaklinetext = value; break;
      case 'c': G__begindictionary(value); break;
      case 'd':
        G__fprinterr(G__errstream, " -d : dump function call history to %s\n", value);
        {
          std::string n = value;
          // The file is later opened for writing, which would empty an existing one, so names
          // ending in .c, .C, .h or .H are refused: "-d run.c" leaves G__dumpfilename as it was.
          if (n.size() >= 2 && (n.compare(n.size() - 2, 2, ".c") == 0 || n.compare(n.size() - 2, 2, ".C") == 0 ||
                                n.compare(n.size() - 2, 2, ".h") == 0 || n.compare(n.size() - 2, 2, ".H") == 0))
            G__fprinterr(G__errstream, "-d %s : Improper history dump file name\n", value);
          else
            G__dumpfilename = value;
        }
        break;
      case 'e': G__parseextern = 1; break;
      case 'f': G__breakfiletext = value; break;
      // Same levels as -O 3; whichever of -g and -O comes last wins.
      case 'g': G__optimizelevel = G__optimizelevelset = 3; break;
      case 'i': G__askreturn = 1; break;
      case 'j': G__multithreaddict = std::atoi(value); break;
      case 'k':
        G__runshellcommand("key .vesk_key -l pause");
        G__keylogging = 1;
        break;
      case 'l':
        if (G__loaddictionarydll(value) == -1) {
          keyLogEnd();
          G__scratch_all();
          return 1;
        }
        break;
      case 'm': G__charmode = 4; break;
      case 'n':
        // The order draws a warning, but the name is stored all the same.
        if (G__linklevelgiven) G__fprinterr(G__errstream, "Attention option -n[linkname] doit précéder -c[linklevel]\n");
        G__linkname = value;
        break;
      case 'p': G__useexternalcpp = 1; break;
      case 'q': G__securitymask = G__parsesecuritylevel(value); break;
      case 'r':
        G__printversioninfo(G__outstream);
        keyLogEnd();
        return 0;
      case 's':
        G__fprinterr(G__errstream, " -s : Step into function/loop mode\n");
        G__stepoption = 1;
        break;
      case 't':
        G__fprinterr(G__errstream, " -t : trace execution\n");
        G__traceoption = G__traceon = 1;
        break;
      case 'u':
        // The first -u that opens its file counts; later ones are skipped. It also clears the
        // security mask, so a -q must come after it to have effect. With the file open, the run
        // ends after loading and main() is not called.
        if (!G__undeftypefile) {
          G__securitymask = 0;
          G__undeftypefile = std::fopen(value, "w");
          if (G__undeftypefile) {
            static const char* const head[] = {"/* Liste (incomplète) des types indéfinis.\n",
                                               "* Modification de ce fichier risquée.. \n",
                                               "* les types indéfinis pourraient être\n",
                                               "*   nom de classe\n",
                                               "*   nom de structure\n",
                                               "*   nom d'union\n",
                                               "*   nom d'énumération\n",
                                               "*   nom de 'typedef'\n",
                                               "*   pas un type mais un object\n",
                                               "* mais la distinction est impossible : 'class xxx;' \n",
                                               "*/\n"};
            for (const char* line : head) G__fprintf(G__undeftypefile, "%s", line);
          }
        }
        break;
      case 'v': G__verbose = 1; break;
      case 'w': G__ignoreoptionw(std::atoi(value)); break;
      case 'x':
        if (G__xgiven) {
          G__fprinterr(G__errstream, "Erreur: -x seulement une fois SVP\n");
          G__exitsession(1);
        }
        G__xgiven = 1;
        // The text is just kept here. The file loop below loads it ahead of the files named on the
        // command line.
        G__xpending = 1;
        G__pendingxtext = value;
        break;
      case 'y': G__ignoreoptiony(value); break;
      case 'z': G__setdefaultlinkname(value); break;
      case 'A': G__lockedcppmode = G__cppmode = 1; break;
      case 'B': G__setextrasetupcall(value); break;
      case 'C': G__setcopyflag(1); break;
      case 'D': G__add_macro(value); break;
      case 'E':
        // Each -E moves one step: 1 becomes 0, 0 becomes 2, and from there it counts up. Starting
        // at 1, one -E gives 0, two give 2 and three give 3.
        G__catchexception = G__catchexception == 1 ? 0 : G__catchexception == 0 ? 2 : G__catchexception + 1;
        ++G__catchoptioncount;
        break;
      case 'F': G__fexpression = value; break;
      case 'G': {
        FILE* f = std::fopen(value, "w");
        // If the file cannot be opened, messages stay on the current stream and tracing is
        // switched on anyway.
        if (f) G__errstream = f;
        G__fprinterr(G__errstream, " -t : trace execution\n");
        G__traceoption = G__traceon = 1;
        break;
      }
      case 'H': G__includedepthlimit = std::atoi(value); break;
      case 'I':
        // A leading comma names an environment variable: "-I,INCS" adds the directories listed in
        // INCS, while "-Iinc" adds inc itself.
        if (value[0] == ',') G__addenvipath(value + 1);
        else G__add_ipath(value);
        break;
      case 'J': G__loglevel = std::atoi(value); break;
      case 'K':
        G__lockedcppmode = G__cppmode = 0;
        // Tests G__globalcomp as it is when -K is read, so the position of -K among the options
        // matters.
        if (G__globalcomp == -2) G__lockedcmode = 1;
        break;
      case 'M':
        // The value is evaluated as an expression, so hexadecimal works: 0x12 gives 18, which
        // contains bit 0x10 and prints the notice.
        G__dictflags = static_cast<int>(G__int(G__getexpr(value)));
        if (G__dictflags & 0x10) G__fprinterr(G__errstream, "!Option -M inutile. Un nouveau schema été implementé.\n");
        break;
      case 'N':
        if (G__linklevelgiven) G__fprinterr(G__errstream, "Attention option -N[DLL_Name] doit précéder -c[linklevel]\n");
        G__dllname = value;
        break;
      case 'O': G__optimizelevel = G__optimizelevelset = std::atoi(value); break;
      case 'P':
      case 'W':
        if (value[0] && value[1] == 'p') {
          std::string o = value + 2;
          for (char& ch : o)
            if (ch == ',') ch = ' ';
          G__cppoptions = o;
        }
        break;
      case 'Q': G__quietstart = 1; break;
      case 'R':
        G__fprinterr(G__errstream, " -d : display at break point mode\n");
        G__breakdisplay = 1;
        break;
      case 'S':
        G__stepoverdepth = 3;
        stepover = true;
        break;
      case 'T':
        G__fprinterr(G__errstream, " -T : trace from pre-run\n");
        // Unlike -t, this sets G__traceflag at once, so the loading of files is traced too; -t has
        // it set just before execution.
        G__traceflag = G__traceon = G__traceoption = 1;
        G__setdebugcond();
        break;
      // Inserted at the front, so the directory given last is first in the list.
      case 'U': G__excludedirs.insert(G__excludedirs.begin(), value); break;
      case 'V': G__dictallmembers = 1; break;
      case 'X': {
        FILE* f = std::fopen(value, "r");
        if (!f) {
          G__fprinterr(G__errstream, "Readline dumpfile %s can not open\n", value);
          return 1;
        }
        // The debugger's prompt reads its commands from this file until its end.
        G__fprinterr(G__errstream, " -X : readline dumpfile %s executed\n", value);
        G__pushdumpfile(f, 1);
        break;
      }
      case 'Y': G__ignorestd = std::atoi(value); break;
      case 'Z': G__compiledheaders = std::atoi(value); break;
      default:
        // 0 (unknown option), and letters of the option string nothing handles.
        if (option != 0) G__fprinterr(G__errstream, "Erreur: Option inconnue -%c\n", option);
        G__printusage();
        keyLogEnd();
        return 1;
    }
  }
  // 11. Signals.
  G__installsignalhandlers();
  // 12. - 13.
  if (G__sizep2memfunc == 0) G__sizep2memfunc = 8;
  // Opened after all options are read, so with several accepted -d names just the last one creates
  // a file.
  if (!G__dumpfilename.empty()) G__dumpfile = std::fopen(G__dumpfilename.c_str(), "w");
  // 15. The files, until one defines main().
  while ((G__mainfound != 1 && G__optnext < argc) || G__xpending) {
    int result;
    if (G__xpending) {
      // Cleared before the temporary file is made; otherwise a failing tmpfile would repeat this
      // turn forever.
      G__xpending = 0;
      FILE* tmp = std::tmpfile();
      if (!tmp) continue;
      std::fprintf(tmp, "%s\n", G__pendingxtext.c_str());
      std::rewind(tmp);
      result = G__loadfile_tmpfile(tmp);
    } else {
      // The word is consumed before it is examined. Once a file has defined main(), the loop ends
      // and the remaining words are left as the script's arguments.
      const char* arg = argv[G__optnext++];
      if (std::strlen(arg) >= kCommandBuffer) {
        G__fprinterr(G__errstream, "Limitation: argument de plus de %d caractères\n", kCommandBuffer - 1);
        G__scratch_all();
        return 1;
      }
      if (!std::strcmp(arg, "+P")) { G__useexternalcpp = 1; continue; }
      // Here "-P" is a plain switch, in contrast to option -P, which takes a value; this form is
      // reached once a word without '-' has ended the option loop.
      if (!std::strcmp(arg, "-P")) { G__useexternalcpp = 0; continue; }
      if (!std::strcmp(arg, "+V")) { G__keepcomments = 1; continue; }
      if (!std::strcmp(arg, "-V")) { G__keepcomments = 0; continue; }
      if (!std::strcmp(arg, "+STUB") || !std::strcmp(arg, "-STUB")) {
        G__setstubfiles(arg[0] == '+');
        continue;
      }
      // Loading one file may add several entries to the file table, so every index from the old
      // count up to the new one is passed to G__notestubfile.
      const int firstfile = G__nfile;
      result = G__loadfile(arg);
      for (int f = firstfile; f < G__nfile; ++f) G__notestubfile(f);
    }
    if (result < 0 || G__eofstate == 2 || G__returnstate == 5) {
      // exit(n) at file scope ends the run with its code.
      const int code = G__returnstate == 5 ? G__exitcode : 1;
      if (G__generatingdictionary()) G__abandondictionary();
      G__scratch_all();
      G__removetmpdir();
      return code;
    }
  }
  // 16. - 17.
  if (G__securityerror) G__fprinterr(G__errstream, "Erreur de lecture des sources\n");
  // Dictionary generation (-c): the files were read, nothing runs.
  if (G__generatingdictionary()) {
    // Failure is the starting assumption: after a security error the dictionary is abandoned and
    // the run returns 1.
    int code = 1;
    if (G__securityerror) G__abandondictionary();
    else code = G__writedictionary();
    keyLogEnd();
    G__scratch_all();
    return code;
  }
  if (G__linklevelgiven) {
    // Another link level: the heads of the dictionary files are written, and the program
    // runs with its functions called (the level governs only how declarations were read).
    if (const int code = G__writedictionaryheads()) {
      keyLogEnd();
      G__scratch_all();
      return code;
    }
    G__globalcomp = G__linklevelasked = 0;
  }
  // 19. Interpreting.
  --G__optnext;
  if (G__traceoption) G__fprinterr(G__errstream, "Fin de préparation à l'exécution\n");
  if (!G__breaklinetext.empty()) G__setbreakpoint(G__breaklinetext.c_str(), G__breakfiletext.c_str());
  G__eofstate = 0;
  G__loadingpass = 0;
  // Tracing and stepping asked for by -t and -s take effect from here, after loading. -S forces
  // stepping on even without -s.
  G__traceflag = G__traceoption;
  G__stepflag = G__stepoption;
  if (stepover) G__stepflag = 1;
  G__setdebugcond();
  if (!G__fexpression.empty()) G__evalexprtext(G__fexpression.c_str());
  G__veskready = 1;
  // An embedding caller gets control back with everything loaded: the tables are not scratched on
  // this path and G__veskready remains 1.
  if ((G__othermain == 2 && !G__mainfound) || G__othermain == 3) return 0;
  if (G__undeftypefile) {
    std::fclose(G__undeftypefile);
    G__undeftypefile = nullptr;
    return 0;
  }
  if (G__mainfound == 1) {
    // G__optnext was stepped back by one, so the word read last becomes argv[0]. For "prog a.c x
    // y" with main() in a.c, the script sees "a.c", "x", "y" and argc 3. The extra null slots
    // guarantee a null pointer after the last argument.
    std::vector<char*> scriptargv(static_cast<size_t>(argc - G__optnext) + kMaxWords, nullptr);
    for (int i = G__optnext; i < argc; ++i) scriptargv[static_cast<size_t>(i - G__optnext)] = argv[i];
    // The script reads and may write its arguments: blocks of the registry while main runs.
    G__addblock(reinterpret_cast<long>(scriptargv.data()), static_cast<long>(scriptargv.size() * sizeof(char*)),
                G__BLOCK_VARIABLE);
    for (int i = G__optnext; i < argc; ++i)
      G__addblock(reinterpret_cast<long>(argv[i]), static_cast<long>(std::strlen(argv[i])) + 1, G__BLOCK_VARIABLE);
    auto args = std::make_unique<G__param>();
    args->paran = 2;
    args->para[0] = G__makeint('i', argc - G__optnext);
    args->para[1] = G__makeint('C', reinterpret_cast<long>(scriptargv.data()));
    // Set by hand, because G__makeint is given just a type letter and a number, while the value
    // passed is a char**.
    args->para[1].obj.reftype.reftype = 2;
    // The parameter texts go along with the values: the count as digits and the word "argv".
    std::snprintf(args->parameter[0], G__ONELINE, "%d", argc - G__optnext);
    std::snprintf(args->parameter[1], G__ONELINE, "argv");
    G__value result = G__nullvalue;
    char name[] = "main";
    G__runinterpretedfunction(&result, name, args.get(), 421, G__pifunc, 1, 0);
    if (G__returnstate == G__EXCEPTIONSTATE) G__uncaughtexception();
    // Undoes each G__addblock above. The pointer array is freed when this function returns, so its
    // block must not stay registered as live.
    G__retireblock(reinterpret_cast<long>(scriptargv.data()));
    for (int i = G__optnext; i < argc; ++i) G__retireblock(reinterpret_cast<long>(argv[i]));
    if (result.type == 0) result = G__nullvalue;
    // Taken before the block below may reset G__returnstate to 0, which would lose the fact that
    // the script called exit().
    const bool exited = G__returnstate == 5;
    if (G__debugmode || G__returnstate == 4) {
      G__returnstate = 0;
      G__breakflag = 0;
      G__setdebugcond();
      if (G__debugmode) {
        G__fprintf(G__errstream, "!Retour de main()\n");
        G__pause();
      }
    }
    if (stepover) {
      G__stepflag = 0;
      G__setdebugcond();
    }
    // exit(3) gives 3 and a main() returning 2 gives 2. A main() without a result gives 1 if a
    // security error was recorded, otherwise the number G__int makes of G__nullvalue.
    int code = exited ? G__exitcode : (G__securityerror && !result.type ? 1 : static_cast<int>(G__int(result)));
    if (G__othermain != 2) {
      // After exit() the global objects are destroyed all the same.
      if (exited) G__returnstate = 0;
      // A failure at the end of the run turns a 0 into 1 but does not hide a code main() already
      // returned.
      if (G__endofrun() && code == 0) code = 1;
      G__removetmpdir();
    }
    return code;
  }
  if (!G__quietstart) {
    G__showrevision(G__outstream);
    G__fprintf(G__outstream, "Fonction main() non trouvée : Mode interactif\n");
  }
  // States 0, 1 and 4 keep the prompt going, with 4 cleared to 0 first; any other state, such as 5
  // after exit(), or a nonzero G__pause ends it.
  while (G__returnstate == 0 || G__returnstate == 1 || G__returnstate == 4) {
    if (G__returnstate == 4) G__returnstate = 0;
    if (G__pause()) break;
  }
  // A fatal error ends the session as a failed run.
  const int code = (G__securityerror & 6) || G__fatalerrorseen() ? 1 : 0;
  // The code above is worked out first, because G__scratch_all resets the session words it is read
  // from.
  G__returnstate = 0;
  G__scratch_all();
  G__removetmpdir();
  return code;
}
