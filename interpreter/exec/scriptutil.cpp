// Signal handlers of scripts, getopt, and interpreted comparison functions for qsort and
// bsearch.
#include "exec/scriptutil.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "exec/functable.h"
#include "exec/loopvm.h"
#include "exec/objectsize.h"
#include "exec/p2f.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/signals.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "storage/blocks.h"
#include "storage/variables.h"

// ---- signal ---------------------------------------------------------------------------

namespace {

// Ties a signal number to what is put back when the script gives up its handler. The position of
// an entry in kSignals is the slot that indexes pending, registered, ignored, settings and
// G__signalhandlernames, so these arrays must stay in step with the table.
struct SignalSlot {
  int number;
  void (*fallback)(int);  // what a handler value of 0 puts back; null: the default action
};
// SIGBUS is left out on purpose of the code below: slotOf gives -1 for it, a script can only
// ignore it or go back to the default, and busIgnored holds that choice.
const SignalSlot kSignals[] = {{SIGINT, G__breakkey}, {SIGILL, nullptr},  {SIGFPE, G__fpehandler},
                               {SIGABRT, nullptr}, {SIGSEGV, G__segvhandler}, {SIGTERM, nullptr},
                               {SIGUSR1, nullptr}, {SIGUSR2, nullptr}};
constexpr int kSlots = sizeof kSignals / sizeof kSignals[0];

// Set by trampoline or G__scripttakessignal, possibly inside a signal handler, hence the volatile
// sig_atomic_t. Cleared by G__pollsignals just before it handles the slot, or by a new
// registration.
volatile std::sig_atomic_t pending[kSlots] = {};
// For the fault signals, whose guard stays installed: the script's choice.
volatile std::sig_atomic_t registered[kSlots] = {};
// Set when the script asks to ignore SIGSEGV or SIGFPE. The process keeps its own handler for
// them, so the wish is only noted here and answered by G__scripttakessignal.
volatile std::sig_atomic_t ignored[kSlots] = {};
volatile std::sig_atomic_t busIgnored = 0;
// Per slot, a count of the script's signal() calls for it: whether a handler set anything.
unsigned long settings[kSlots] = {};

// Signals whose handler in the process is not replaced by G__scriptsignal: for them the script's
// wishes live in flags, while the others go through sigaction or std::signal.
bool isFault(int number) { return number == SIGSEGV || number == SIGFPE || number == SIGBUS; }

// Gives -1 for a signal outside the table, which callers must test before indexing. It only reads
// constant data, since trampoline calls it inside a signal handler.
int slotOf(int number) {
  for (int i = 0; i < kSlots; ++i)
    if (kSignals[i].number == number) return i;
  return -1;
}

// Puts a signal back as it is without a script handler. The registration flag is dropped before
// the fault test, so that a fault signal also stops being offered to the script.
void restore(int slot) {
  registered[slot] = 0;
  if (isFault(kSignals[slot].number)) return;  // the guard never left
  struct sigaction action {};
  // SIGINT, for example, goes back to G__breakkey, while SIGTERM, whose fallback is null, goes
  // back to the system's default action.
  action.sa_handler = kSignals[slot].fallback ? kSignals[slot].fallback : SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(kSignals[slot].number, &action, nullptr);
}

// Only notes the signal: the script's handler runs when the interpreter polls.
void trampoline(int number) {
  const int slot = slotOf(number);
  if (slot < 0) return;
  // The slot is marked before the general flag: a poll that sees G__scriptsignalpending set then
  // finds the slot that caused it.
  pending[slot] = 1;
  G__scriptsignalpending = 1;
  // From here to the poll, the same signal is discarded. One registration thus gives one run of
  // the handler, and a second arrival can't fall on the default action and end the program.
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
}

}  // namespace

// The script's signal(number, handler). A handler of 1 ignores the signal, 0 goes back to the
// fallback, and another value must be the address of a function, kept by name until G__pollsignals
// calls it. The result stays the null value: the former handler is not given back.
void G__scriptsignal(G__value* result, const G__param* args) {
  *result = G__nullvalue;
  if (args->paran != 2) {
    G__paramcountwarning("signal", 2, args->paran);
    return;
  }
  const int number = static_cast<int>(G__int(args->para[0]));
  const long handler = G__int(args->para[1]);
  const int slot = slotOf(number);
  // Counted before the handler value is examined, so that ignoring, resetting and registering
  // inside a running handler all tell G__pollsignals not to put the default back over the script's
  // choice.
  if (slot >= 0) ++settings[slot];
  if (handler == 1) {
    // SIGBUS is settled before any use of slot, which is -1 for it. The two other fault signals
    // are both in kSignals, so the next branch can index its arrays with no further test.
    if (number == SIGBUS) {
      busIgnored = 1;
    } else if (isFault(number)) {
      // Ignoring a fault would return into it: only signals sent to the program are ignored.
      G__signalhandlernames[slot].clear();
      registered[slot] = 0;
      ignored[slot] = 1;
    } else if (number > 0 && number < NSIG && number != SIGKILL && number != SIGSTOP) {
      // This branch also serves signals that have no slot, such as SIGHUP: ignoring needs no
      // handler name or flag. SIGKILL and SIGSTOP are left out because the system lets no process
      // ignore them.
      std::signal(number, SIG_IGN);
    }
    return;
  }
  // Must come before the slot test, which would report SIGBUS as a wrong signal. A function given
  // as handler for SIGBUS does reach that report.
  if (number == SIGBUS && handler == 0) {
    busIgnored = 0;
    return;
  }
  if (slot < 0) {
    G__genericerror("Erreur: Mauvais type de signal");
    return;
  }
  if (handler == 0) {
    G__signalhandlernames[slot].clear();
    ignored[slot] = 0;
    restore(slot);
    return;
  }
  // Turns the address into a function name, as the handler is called later through an expression
  // text. Null means that no function was recognised, and the signal keeps its present setting.
  const char* name = G__p2f2funcname(handler);
  if (!name) {
    G__fprinterr(G__errstream, "Erreur: signal param[1] n'est pas une fonction interprétée");
    G__genericerror(nullptr);
    return;
  }
  G__signalhandlernames[slot] = name;
  // Forgets a signal noted under the former registration, which would otherwise run the new
  // handler for an event that came before it.
  pending[slot] = 0;
  if (isFault(number)) {
    ignored[slot] = 0;
    registered[slot] = 1;
    return;
  }
  // Only signals that are not faults get here. The name is already stored, so a signal arriving
  // right after sigaction finds its handler at the next poll.
  struct sigaction action {};
  action.sa_handler = trampoline;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
}

// Asks whether the script deals with a fault signal: 1 when it ignores it or when its handler has
// just been queued for the next poll, 0 when the caller must deal with it. The choice to ignore is
// looked at first; registering a handler clears it.
int G__scripttakessignal(int number) {
  if (number == SIGBUS) return busIgnored;
  const int slot = slotOf(number);
  if (slot < 0) return 0;
  if (ignored[slot]) return 1;
  if (!registered[slot]) return 0;
  registered[slot] = 0;  // a handler runs once per registration
  pending[slot] = 1;
  G__scriptsignalpending = 1;
  return 1;
}

// Runs the script's handlers from ordinary interpreter code rather than inside the signal handler,
// where evaluating an expression could break into a half-finished operation. Slots are served in
// the order of kSignals, not in the order of arrival.
void G__pollsignals() {
  if (!G__scriptsignalpending) return;
  // Cleared before the slots are scanned: clearing it afterwards could lose a signal that arrived
  // during the scan in a slot already passed.
  G__scriptsignalpending = 0;  // a signal noted from here on sets it again
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!pending[slot]) continue;
    pending[slot] = 0;
    // The name is copied and its slot emptied before the call, so a handler that registers itself
    // or another function again leaves its new name in place for the next signal.
    std::string name = G__signalhandlernames[slot];
    G__signalhandlernames[slot].clear();
    // The name is gone when the script went back to the default after the signal was noted but
    // before this poll. There is nothing to run, so only the fallback is put back.
    if (name.empty()) {
      restore(slot);
      continue;
    }
    // The handler runs once per registration. While it runs, the signal stays ignored, as
    // the trampoline left it: a handler that registers itself again (the usual first or
    // last statement) is never replaced by the default action, which would end the
    // program on a signal arriving meanwhile. If it set nothing, the default comes back
    // once it has run.
    const unsigned long before = settings[slot];
    // A handler written as C wants the signal number; one without parameters gets none.
    int found = 0;
    // A name that is not found, or that does not lead to an interpreted function, counts as a
    // handler without parameters. A handler `stop` with one parameter, registered for SIGINT, is
    // evaluated as "stop(2)"; without parameters it is "stop()".
    G__functable* table = nullptr;
    int index = 0;
    const G__value p2f = G__functionaddressvalue(name.c_str(), &found);
    const bool takesnumber = found && G__isinterpretedp2f(G__int(p2f), &table, &index) && table->paramcount[index] > 0;
    // The 16 extra bytes make room for the parentheses, the signal number and the final zero after
    // a name of up to a line.
    char call[G__ONELINE + 16];
    if (takesnumber) std::snprintf(call, sizeof call, "%s(%d)", name.c_str(), kSignals[slot].number);
    else std::snprintf(call, sizeof call, "%s()", name.c_str());
    G__getexpr(call);
    // An unchanged count means that the handler made no signal() call for this slot, so its single
    // run is over and the fallback returns.
    if (settings[slot] == before) restore(slot);
  }
}

// ---- getopt ---------------------------------------------------------------------------

namespace {

// The script's optind and optarg are declared on top of these two variables, so an assignment in
// the script changes where the next getopt call reads, and getopt's results appear in the script
// with no copying.
int optindStorage = 1;
char* optargStorage = nullptr;

// Makes optind and optarg visible to the script, held in the getopt state.
void declareGetoptVariables() {
  int index = 0;
  // Once declared, nothing is reset: a loop of getopt calls, or a script that set optind itself,
  // goes on from the present position.
  if (G__findvarbyhash("optind", G__namehash("optind"), &G__globalvars, &index)) return;
  // G__addvariable takes the address and type of the new variable from these globals, not from
  // parameters. They belong to the declaration being interpreted at the moment, so all five are
  // saved here and put back below.
  const long gvp = G__gvp;
  const char letter = G__curtypeletter;
  const int reftype = G__curreftype, tag = G__curtagnum, typenum = G__curtypenum;
  G__curreftype = 0;
  G__curtagnum = -1;
  G__curtypenum = -1;
  G__gvp = reinterpret_cast<long>(&optindStorage);
  G__curtypeletter = 'i';
  G__addvariable("optind", &G__globalvars, &index);
  G__gvp = reinterpret_cast<long>(&optargStorage);
  // The capital letter makes optarg a pointer to char, while the small 'i' above made optind a
  // plain int.
  G__curtypeletter = 'C';
  G__addvariable("optarg", &G__globalvars, &index);
  G__gvp = gvp;
  G__curtypeletter = letter;
  G__curreftype = reftype;
  G__curtagnum = tag;
  G__curtypenum = typenum;
  optindStorage = 1;
  optargStorage = nullptr;
}

}  // namespace

// Either name declares both variables, so a script may mention optind or optarg before its first
// call to getopt.
void G__declaregetoptstate(const char* name) {
  if (std::strcmp(name, "optind") == 0 || std::strcmp(name, "optarg") == 0) declareGetoptVariables();
}

// Takes one option per call: returns its letter, 0 for an unknown option, or -1 at the end of the
// options. Only the first letter after the dash is looked up: with "a:" in options, "-abc" gives
// 'a' and leaves "bc" in optarg.
int G__builtingetopt(int argc, char** argv, const char* options) {
  if (optindStorage >= argc || optindStorage < 0 || !argv[optindStorage] || argv[optindStorage][0] != '-') return -1;
  const char* arg = argv[optindStorage];
  const char option = arg[1];
  // strchr also finds the final zero of a string, so a lone "-" would match the end of options
  // without the test of option.
  const char* at = option ? std::strchr(options, option) : nullptr;
  if (!at) {
    if (G__outstream) std::fflush(G__outstream);
    std::fprintf(stderr, "Erreur: Option inconnue %s\n", arg);
    ++optindStorage;
    return 0;
  }
  if (at[1] != ':') {
    optargStorage = nullptr;
    ++optindStorage;
  } else if (arg[2]) {
    optargStorage = const_cast<char*>(arg + 2);
    ++optindStorage;
  } else {
    // The value is the next argument, or null when there is none. With argc 3 and "-o" at index 2,
    // optarg is null and optind becomes 4, which the first test of the next call takes as the end.
    optargStorage = optindStorage + 1 < argc ? argv[optindStorage + 1] : nullptr;
    optindStorage += 2;
  }
  return option;
}

void G__scriptgetopt(G__value* result, const G__param* args) {
  *result = G__nullvalue;
  if (args->paran != 3) {
    G__paramcountwarning("getopt", 3, args->paran);
    return;
  }
  if (G__checkpointerparam(1, 'C', args->para[1], result, "getopt") ||
      G__checkpointerparam(2, 'C', args->para[2], result, "getopt"))
    return;
  declareGetoptVariables();
  const int option = G__builtingetopt(static_cast<int>(G__int(args->para[0])),
                                      reinterpret_cast<char**>(G__int(args->para[1])),
                                      reinterpret_cast<const char*>(G__int(args->para[2])));
  G__letint(result, 'c', option);
}

// ---- qsort and bsearch ----------------------------------------------------------------

namespace {

// A comparison function of the script called from the C library: through its context
// (qsort_r) or as a plain C function (bsearch).
class Comparator {
 public:
  explicit Comparator(long p2f) : p2f_(p2f) {
    // A defined function of the script taking the two arguments runs through its slot at
    // each comparison, without being looked up by its name again, and compiled when it can.
    G__functable* t = nullptr;
    int i = 0;
    // When one of these conditions fails, table_ and caller_ stay null and each comparison goes
    // through G__callthroughp2f with the address. The test of impl keeps out functions that are
    // declared but have no body yet.
    if (!G__libraryp2fname(p2f) && G__isinterpretedp2f(p2f, &t, &i) && t->paramcount[i] == 2 && t->entryref[i]->impl) {
      table_ = t;
      index_ = i;
      compiled_ = std::make_unique<G__compiledcaller>(t, i);
      caller_ = compiled_.get();
    }
  }
  ~Comparator() = default;
  Comparator(const Comparator&) = delete;
  Comparator& operator=(const Comparator&) = delete;

  // Static, as the C library wants a plain function pointer; the Comparator comes back through
  // self. The compiled form is tried first, and a false return from it hands the same pair to the
  // interpreter. After an error or an exit the answer is 0, so no more script code runs.
  static int compare(const void* a, const void* b, void* self) {
    auto* me = static_cast<Comparator*>(self);
    const long pointers[2] = {reinterpret_cast<long>(a), reinterpret_cast<long>(b)};
    long value = 0;
    // After an error or an exit, the remaining comparisons answer at once.
    if (G__returnstate < 2 && !(me->caller_ && me->caller_->call(pointers, &value))) value = me->interpreted(pointers);
    return static_cast<int>(value);
  }

  // The element of count elements of size bytes from base equal to key, or null: the
  // halving search of the C library's bsearch, each comparison made as by qsort.
  const void* search(const void* key, const char* base, size_t count, size_t size) {
    // The element sought, if present, lies in [low, high). With five elements and a key equal to
    // the last, middle is 2, low becomes 3, middle is 4 and the element is returned. Among equal
    // elements the first one hit is returned, not the lowest.
    size_t low = 0, high = count;
    while (low < high) {
      const size_t middle = (low + high) / 2;
      const char* at = base + middle * size;
      const int comparison = compare(key, at, this);
      if (comparison < 0) high = middle;
      else if (comparison > 0) low = middle + 1;
      else return at;
    }
    return nullptr;
  }

 private:
  // The comparison made by the interpreter.
  __attribute__((noinline)) long interpreted(const long* pointers) {
    // The arguments' record is made once per sort, at its first comparison the interpreter
    // makes (it is large); a comparison that sorts with the same comparator inside makes
    // its own.
    const bool shared = !busy_;
    // The record made here is kept in args_ for the following comparisons. A nested call finds
    // busy_ set and must not touch it, because the outer call's arguments are still in use.
    if (shared && !args_) args_ = std::make_unique<G__param>();
    std::unique_ptr<G__param> own = shared ? nullptr : std::make_unique<G__param>();
    G__param* args = shared ? args_.get() : own.get();
    busy_ = true;
    args->paran = 2;
    for (int i = 0; i < 2; ++i) {
      args->para[i] = G__makeint('Y', pointers[i]);
      std::snprintf(args->parameter[i], G__ONELINE, "@");
    }
    args->para[2] = G__nullvalue;
    G__value result = G__nullvalue;
    // With a slot known, the function is run directly; otherwise the address is resolved again at
    // each comparison.
    if (table_) G__runfunctionslot(&result, table_, index_, args);
    else G__callthroughp2f(&result, p2f_, args);
    // Only the call that took the shared record gives it back. A nested call clearing busy_ would
    // let the next nested one overwrite the outer arguments.
    if (shared) busy_ = false;
    return G__int(result);
  }

  long p2f_;
  G__functable* table_ = nullptr;
  int index_ = 0;
  std::unique_ptr<G__compiledcaller> compiled_;
  G__compiledcaller* caller_ = nullptr;  // compiled_, read at each comparison
  std::unique_ptr<G__param> args_;
  bool busy_ = false;
};

// Bytes of `count` elements of `size` bytes as the library's size_t sees them: a negative
// count or size is huge, and a product past any block's size becomes the largest (-1).
long arrayBytes(long count, long size) {
  // The division tests for overflow without causing it. A count of 3 and a size of 8 give 24; a
  // count of -1 becomes the largest unsigned value, so a size of 4 exceeds the quotient 1 and the
  // answer is -1.
  const unsigned long n = static_cast<unsigned long>(count), m = static_cast<unsigned long>(size);
  if (n && m > static_cast<unsigned long>(-1) / n) return -1;
  return static_cast<long>(n * m);
}

// The `bytes` at an address lie in one live block the script may read; else a report.
bool readable(const char* name, int index, long address, long bytes) {
  // The comparison is unsigned so that the -1 of arrayBytes stands for the largest size and is
  // refused, where a signed one would let it pass. Forty bytes asked of a 32-byte block are
  // reported with both figures; zero bytes are accepted at any address.
  const long room = G__blockroom(address);
  if (bytes == 0 || (room >= 0 && static_cast<unsigned long>(room) >= static_cast<unsigned long>(bytes))) return true;
  if (room > 0)
    G__fprinterr(G__errstream, "Erreur: %s param[%d] : %lu octets lus dans un objet de %ld octets", name, index,
                 static_cast<unsigned long>(bytes), room);
  else
    G__fprinterr(G__errstream, "Erreur: %s param[%d] : lecture hors de tout objet", name, index);
  G__genericerror(nullptr);
  return false;
}

// Shared by qsort and bsearch, and called before they look at the array, so a bad comparison
// function is reported even when there is nothing to compare. On false the report has been made
// and the caller just returns.
bool comparatorUsable(const G__param* args, int index, const char* name, G__value* result) {
  if (G__checkpointerparam(index, args->para[index].type ? args->para[index].type : 'Y', args->para[index], result, name))
    return false;
  if (!G__isfunctionp2f(G__int(args->para[index]))) {
    G__fprinterr(G__errstream, "Erreur: %s param[%d] n'est pas une fonction interprétée", name, index);
    G__genericerror(nullptr);
    *result = G__nullvalue;
    return false;
  }
  return true;
}

}  // namespace

// Sorts the script's array in place with the C library. Too few arguments stop the call, while
// extra ones only bring a warning and are not used.
void G__scriptqsort(G__value* result, const G__param* args) {
  *result = G__nullvalue;
  if (args->paran != 4) {
    G__paramcountwarning("qsort", 4, args->paran);
    if (args->paran < 4) return;
  }
  if (!comparatorUsable(args, 3, "qsort", result)) return;
  const long base = G__int(args->para[0]);
  const long count = G__int(args->para[1]), size = G__int(args->para[2]);
  if (count == 0 || size == 0) return;
  // The check is called for its report on the null pointer; whatever it answers, there is no array
  // to sort.
  if (!base) {
    G__checkpointerparam(0, 'Y', args->para[0], result, "qsort");
    return;
  }
  // The whole array must be writable before the library starts, because qsort_r moves elements
  // without going through the interpreter's own checks.
  if (G__checkwritesize("qsort", 0, base, arrayBytes(count, size))) return;
  // One Comparator serves the whole sort and lives on this stack frame; qsort_r gets its address
  // and has finished with it when it returns.
  Comparator comparator(G__int(args->para[3]));
  qsort_r(reinterpret_cast<void*>(base), static_cast<size_t>(count), static_cast<size_t>(size), &Comparator::compare,
          &comparator);
}

void G__scriptbsearch(G__value* result, const G__param* args) {
  *result = G__nullvalue;
  if (args->paran != 5) {
    G__paramcountwarning("bsearch", 5, args->paran);
    if (args->paran < 5) return;
  }
  if (!comparatorUsable(args, 4, "bsearch", result)) return;
  const long key = G__int(args->para[0]), base = G__int(args->para[1]);
  const long count = G__int(args->para[2]), size = G__int(args->para[3]);
  // Set before the early returns below, so an empty array, a null key or a refused block gives a
  // null pointer, the same answer as an element not found.
  G__letint(result, 'Y', 0);
  if (count == 0 || size == 0 || !base || !key) return;
  if (!readable("bsearch", 0, key, arrayBytes(1, size)) || !readable("bsearch", 1, base, arrayBytes(count, size))) return;
  Comparator comparator(G__int(args->para[4]));
  const void* found = comparator.search(reinterpret_cast<const void*>(key), reinterpret_cast<const char*>(base),
                                        static_cast<size_t>(count), static_cast<size_t>(size));
  G__letint(result, 'Y', reinterpret_cast<long>(found));
}

// ---- words, lines and test arrays ------------------------------------------------------

int G__split(char* line, char* string, int* argc, char** argv, long capacity) {
  int n = 0;
  while (string[n] && string[n] != '\n' && string[n] != '\r') ++n;
  string[n] = 0;
  line[n] = 0;
  if (capacity > 0) argv[0] = line;
  *argc = 0;
  // The variable open tells that the current word is already recorded. A quote closes it, so
  // `ab"cd"` makes two words, and an empty pair of quotes makes none, since a word starts only at
  // a later character.
  bool dquote = false, squote = false, escaped = false, open = false;
  for (int i = 0; i < n; ++i) {
    char& c = string[i];
    if (c == '"' && !squote && !escaped) {
      c = 0;
      dquote = !dquote;
      open = false;
    } else if (c == '\'' && !dquote && !escaped) {
      c = 0;
      squote = !squote;
      open = false;
    } else if (c == '"' || c == '\'') {
      // left in place
    } else if (c == '\\') {
      escaped = !escaped;
    } else {
      // The cast is needed because isspace is undefined for negative values, which a plain char
      // can hold for accented letters.
      if (std::isspace(static_cast<unsigned char>(c)) && !dquote && !squote && !escaped) {
        c = 0;
        open = false;
      } else if (!open) {
        // Words beyond the table are not recorded.
        if (*argc + 1 < capacity) argv[*argc + 1] = &c;
        // Only recorded words are counted, so argv[*argc] is always filled. A table of 4 entries
        // holds the line and at most 3 words.
        if (*argc + 1 < capacity) ++*argc;
        open = true;
      }
      escaped = false;
    }
  }
  return 1;
}

// Reads one line and splits it. Both line and argbuf must have room for kLine bytes. At the end of
// the input the line is empty, there are no words and the result is 0.
int G__readline(FILE* fp, char* line, char* argbuf, int* argn, char** arg, long capacity) {
  constexpr int kLine = 2048;
  if (!G__consolefgets(line, kLine, fp)) {
    line[0] = 0;
    *argn = 0;
    if (capacity > 0) arg[0] = line;
    return 0;
  }
  // G__split writes zeros between the words, so it works on this copy while line keeps the text
  // readable as a whole.
  std::memcpy(argbuf, line, std::strlen(line) + 1);
  G__split(line, argbuf, argn, arg, capacity);
  return 1;
}

// Returns how many elements differ in the bits of mask; with a mask of 0x00FF, 0x1234 and 0x5634
// are equal. Only the first difference is printed, with its values unmasked.
int G__cmparray(const short* a, const short* b, int num, short mask) {
  int fails = 0, first = 0;
  for (int i = 0; i < num; ++i) {
    if ((a[i] & mask) == (b[i] & mask)) continue;
    if (!fails) first = i;
    ++fails;
  }
  if (fails)
    G__fprinterr(G__errstream, "G__cmparray() failcount=%d from [%d] , %d != %d\n", fails, first, a[first], b[first]);
  return fails;
}

void G__setarray(short* array, int num, short mask, const char* mode) {
  // The two patterns have opposite bits. "check1" alternates them at each element and "check2"
  // starts with the other one; "check3" and "check4" do the same in pairs, so "check3" gives AAAA,
  // AAAA, 5555, 5555. An unknown mode returns at the first element and leaves the array as it was.
  auto pick = [&](bool first) { return static_cast<short>(mask & (first ? 0xAAAA : 0x5555)); };
  for (int i = 0; i < num; ++i) {
    if (std::strcmp(mode, "rand") == 0) array[i] = static_cast<short>(mask & std::rand());
    else if (std::strcmp(mode, "inc") == 0) array[i] = static_cast<short>(mask & i);
    else if (std::strcmp(mode, "dec") == 0) array[i] = static_cast<short>(mask & (num - i));
    else if (std::strcmp(mode, "check1") == 0) array[i] = pick(i % 2 == 0);
    else if (std::strcmp(mode, "check2") == 0) array[i] = pick(i % 2 != 0);
    else if (std::strcmp(mode, "check3") == 0) array[i] = pick(i % 4 < 2);
    else if (std::strcmp(mode, "check4") == 0) array[i] = pick(i % 4 >= 2);
    else if (std::strcmp(mode, "zero") == 0) array[i] = 0;
    else if (std::strcmp(mode, "one") == 0) array[i] = mask;
    else return;
  }
}

// ---- structure objects ----------------------------------------------------------------

namespace {

void runMemberSetup(int tag) {
  if (tag < 0 || tag >= G__classes.alltag || !G__classes.memvarsetup[tag]) return;
  void (*setup)() = G__classes.memvarsetup[tag];
  // Cleared before the call, so the setup runs once and a request for the same class made while it
  // runs does not start it again.
  G__classes.memvarsetup[tag] = nullptr;
  setup();
}

// Elements of a member: 1 for a scalar, the whole array otherwise.
long memberElements(const G__vartable* v, int i) {
  // The bound holds the last index, so 4 means five elements. A negative bound, or one of
  // 0x7fffffff and above, counts as a single element.
  if (v->dimcount[i] <= 0) return 1;
  const long last = v->bounds[i][1];
  return last >= 0 && last < 0x7fffffff ? last + 1 : 1;
}

// Copies one object to another member by member, from the class's table of members, and calls
// itself for structures held by value. Static members are passed over: they have one storage for
// all objects, not an offset within each.
void copyMembers(int tag, long to, long from) {
  runMemberSetup(tag);
  for (const G__vartable* v = G__classes.memvar[tag]; v; v = v->next) {
    for (int i = 0; i < v->count; ++i) {
      if (!v->name[i] || v->storage[i] == G__STATIC_STORAGE) continue;
      const int letter = v->type[i];
      const long n = memberElements(v, i);
      const long at = v->address[i];
      if (letter == 'u' && v->reftype[i] == 0) {
        const int inner = v->tagnum[i];
        const long size = inner >= 0 && inner < G__classes.alltag ? G__classes.size[inner] : 0;
        // A structure can't hold itself by value, so an inner tag equal to the outer one is
        // skipped rather than followed without end. A size of zero or less gives no way to step
        // from element to element.
        if (inner == tag || size <= 0) continue;
        for (long e = 0; e < n; ++e) copyMembers(inner, to + at + e * size, from + at + e * size);
        continue;
      }
      // Fundamental members only (host sizes); pointers and the like stay as they are.
      if (!std::strchr("bcgrshiklfdw", letter) || !letter || v->reftype[i] != 0) continue;
      const long size = G__sizeofletter(letter);
      if (size <= 0) continue;
      // An array is moved in one block: five elements of 4 bytes make 20. memmove allows the two
      // objects to overlap or to be the same.
      std::memmove(reinterpret_cast<void*>(to + at), reinterpret_cast<const void*>(from + at),
                   static_cast<size_t>(size * n));
    }
  }
}

// Null for an index out of the table or an entry without a name. Here and in typedefName, callers
// must be ready for null, as -1 is the usual mark of no class.
const char* tagName(int tag) {
  return tag >= 0 && tag < G__classes.alltag && G__classes.name[tag] ? G__classes.name[tag] : nullptr;
}

const char* typedefName(int typenum) {
  return typenum >= 0 && typenum < G__typedefs.alltype && G__typedefs.name[typenum] ? G__typedefs.name[typenum]
                                                                                   : nullptr;
}

}  // namespace

// Copies the object of buf2 into that of buf1, both given as pointers to the same class. Returns 0
// when done and 1 when refused; a null address is refused without a message.
int G__storeobject(G__value* buf1, G__value* buf2) {
  if (buf1->type != 'U' || buf2->type != 'U' || buf1->tagnum != buf2->tagnum || buf1->tagnum < 0 ||
      buf1->tagnum >= G__classes.alltag) {
    G__genericerror("Erreur:G__storeobject buf1 et buf2 sont de type different");
    G__fprinterr(G__errstream, "buf1->type = %c , buf2->type = %c\n", buf1->type ? buf1->type : '0',
                 buf2->type ? buf2->type : '0');
    G__fprinterr(G__errstream, "buf1->tagnum = %d , buf2->tagnum = %d\n", buf1->tagnum, buf2->tagnum);
    return 1;
  }
  const long to = G__int(*buf1), from = G__int(*buf2);
  if (!to || !from) return 1;
  copyMembers(buf1->tagnum, to, from);
  return 0;
}

// Calls the script's own G__do_scanobject once per named member, handing it the member's address,
// name, type letter, class name and typedef name. The members are read from the class's table, so
// the script needs no knowledge of the structure.
int G__scanobject(G__value* buf1) {
  if (buf1->type != 'U' || buf1->tagnum < 0 || buf1->tagnum >= G__classes.alltag) {
    G__genericerror("Erreur: le tampon G__scanobject n'est pas une structure");
    return 1;
  }
  const int tag = buf1->tagnum;
  const long object = G__int(*buf1);
  runMemberSetup(tag);
  for (const G__vartable* v = G__classes.memvar[tag]; v; v = v->next) {
    for (int i = 0; i < v->count; ++i) {
      if (!v->name[i]) continue;
      const char* membertag = tagName(v->tagnum[i]);
      const char* membertypedef = typedefName(v->typenum[i]);
      // A static member's address is used as it is, while that of an ordinary member is an offset
      // from the object.
      const long address = v->storage[i] == G__STATIC_STORAGE ? v->address[i] : object + v->address[i];
      // A member without a class is handed over as a void pointer.
      std::string call = "G__do_scanobject((" + std::string(membertag ? membertag : "void") + " *)" +
                         std::to_string(address) + "," + std::to_string(G__hosttext(v->name[i])) + "," +
                         std::to_string(static_cast<int>(v->type[i])) + "," + std::to_string(G__hosttext(membertag)) +
                         "," + std::to_string(G__hosttext(membertypedef)) + ")";
      // For an int at offset 4 of an object at 1000, the text starts with "G__do_scanobject((void
      // *)1004," and has 105, the code of 'i', as its third argument. A return state of 4 or more
      // after the call ends the walk.
      G__getexpr(call.c_str());
      if (G__returnstate >= 4) return 0;
    }
  }
  return 0;
}

// ---- plotting data --------------------------------------------------------------------

int G__graph(const double* xdata, const double* ydata, int ndata, const char* title, int mode) {
  // No plotting program is started here: none is known to be present and safe to run, so
  // the modes that would start one write the data and say so.
  if (mode == 2) return 1;  // nothing was started, so nothing is stopped
  // Modes 0 and 1 start the file afresh; the others, mode 2 having left already, add a new set
  // after a blank line. Mode 3 therefore appends without the closing message, and mode 4 appends
  // with it.
  FILE* fp = std::fopen("G__graph", mode == 0 || mode == 1 ? "w" : "a");
  if (!fp) {
    G__fprinterr(G__errstream, "Erreur: G__graph : impossible d'ouvrir le fichier '%s'\n", "G__graph");
    return 0;
  }
  if (mode != 0 && mode != 1) G__fprintf(fp, "\n");
  G__fprintf(fp, "TitleText: %s\n", title);
  G__fprintf(fp, "\"%s\"\n", title);
  for (int i = 0; i < ndata; ++i) G__fprintf(fp, "%e %e\n", xdata[i], ydata[i]);
  std::fclose(fp);
  if (mode == 0 || mode == 1 || mode == 4) {
    G__fprinterr(G__errstream, "Limitation: G__graph : programme de tracé non disponible, données écrites dans %s\n",
                 "G__graph");
  }
  return 0;
}

// ---- type of an expression ------------------------------------------------------------

long G__what_type(const char* name, char* type, char* tagname, char* type_name) {
  constexpr long size = G__ONELINE;
  // The expression is really evaluated, here and again below with '&' in front, so its side
  // effects take place twice.
  const G__value v = G__evalexprtext(name);
  // A capital type letter marks a pointer, and the star is added to the base name found from the
  // small letter: 'D' gives "double" followed by " *". The cases for "bool", "automatic" and
  // "macro" leave it out.
  const char* suffix = G__isupperletter(v.type) ? " *" : "";
  const char* cls = tagName(v.tagnum);
  std::string text;
  auto with = [&](const char* format) {
    char buffer[G__ONELINE];
    std::snprintf(buffer, sizeof buffer, format, suffix);
    return std::string(buffer);
  };
  switch (G__lowerletter(v.type)) {
    case 0: text = with("NULL %s"); break;
    case 'b': text = with("unsigned char %s"); break;
    case 'c': text = with("char %s"); break;
    case 'd': text = with("double %s"); break;
    case 'n': text = with("long double %s"); break;
    case 'e': text = with("FILE %s"); break;
    case 'f': text = with("float %s"); break;
    case 'g': text = "bool"; break;
    case 'h': text = with("unsigned int %s"); break;
    case 'i': text = with("int %s"); break;
    case 'k': text = with("unsigned long %s"); break;
    case 'l': text = with("long %s"); break;
    case 'o': text = "automatic"; break;
    case 'p': text = "macro"; break;
    case 'r': text = with("unsigned short %s"); break;
    case 's': text = with("short %s"); break;
    case 'u': text = std::string("struct ") + (cls ? cls : "") + " " + suffix; break;
    case 'w': text = with("logic %s"); break;
    case 'y': text = with("void %s"); break;
    default: text = with("unknown %s"); break;
  }
  // A null buffer means that the caller does not want that text. Otherwise the buffer must have
  // G__ONELINE bytes, as the text is cut only at that length.
  auto put = [](char* buffer, const std::string& value) {
    if (!buffer) return;
    const size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = 0;
  };
  put(type, text);
  put(tagname, cls ? cls : "");
  const char* td = typedefName(v.typenum);
  put(type_name, td ? td : "");
  const std::string address = std::string("&") + name;
  return G__int(G__evalexprtext(address.c_str()));
}

// ---- the word buffers of "$read" --------------------------------------------------------

namespace {

// Must not be less than the line size in G__readline, which fills both line and words up to that
// many bytes.
constexpr int kWordLine = 2048;
constexpr int kWordTable = 256;
// One set is shared by "$read", which fills it, and "$", which hands out pointers into it. Each
// new read overwrites the texts that earlier pointers show.
struct WordBuffers {
  char line[kWordLine] = {};
  char words[kWordLine] = {};
  int count = 0;
  char* table[kWordTable] = {};
  bool read = false;
};
// The buffers are static so that the pointers given to the script still point to live storage
// after the call.
WordBuffers& wordBuffers() {
  static WordBuffers buffers;
  return buffers;
}

// The special values of "$"(n).
void specialValue(G__value* result, long n) {
  WordBuffers& w = wordBuffers();
  if (n >= 0) {
    // The test against count matters because old table entries are not erased: after a line of
    // five words and then one of two, "$"(3) gives null and not a remnant of the longer line.
    const char* word = w.read && n <= w.count && n < kWordTable ? w.table[n] : nullptr;
    G__letint(result, 'C', reinterpret_cast<long>(word));
    return;
  }
  if (n == -1) {
    G__letint(result, 'i', G__ifile.line);
    return;
  }
  if (n == -2) {
    // The index is checked against the table and the name against null, as there may be no current
    // source file.
    const int f = G__ifile.fileindex;
    const char* name = f >= 0 && f < G__MAXFILE && G__srcfile[f].name ? G__srcfile[f].name->c_str() : nullptr;
    G__letint(result, 'C', reinterpret_cast<long>(name));
    return;
  }
  if (n == -3) {
    G__letint(result, 'i', w.read ? w.count : 0);
    return;
  }
  if (n == -4 || n == -5) {
    // From "Wed Jun 30 21:49:08 1993": -4 the time of day, -5 the date ("Jun 30 1993").
    // Each has its own buffer, known to the block registry by its whole size: a text kept
    // from one call is not cut short or overwritten by the other.
    static char timeText[64], dateText[64];
    char* date = n == -4 ? timeText : dateText;
    G__addblock(reinterpret_cast<long>(date), sizeof timeText, G__BLOCK_HOST);
    const std::time_t now = std::time(nullptr);
    char text[64] = {};
    const char* c = std::ctime(&now);
    std::snprintf(text, sizeof text, "%s", c ? c : "");
    char m[8] = {}, d[8] = {}, t[16] = {}, y[8] = {}, wd[8] = {};
    // Each width is one less than its buffer, leaving room for the final zero. If ctime failed,
    // text is empty, fewer than five fields are read and the result is a null pointer.
    if (std::sscanf(text, "%7s %7s %7s %15s %7s", wd, m, d, t, y) != 5) {
      G__letint(result, 'C', 0);
      return;
    }
    if (n == -4) std::snprintf(date, sizeof timeText, "%s", t);
    else std::snprintf(date, sizeof dateText, "%s %s %s", m, d, y);
    G__letint(result, 'C', reinterpret_cast<long>(date));
    return;
  }
  G__letint(result, 'C', 0);
}

}  // namespace

int G__readwordbuffers(FILE* fp) {
  WordBuffers& w = wordBuffers();
  // Set even if the read then fails: G__readline leaves an empty line and no words, so "$"(0)
  // gives an empty text at the end of the input, not null.
  w.read = true;
  return G__readline(fp, w.line, w.words, &w.count, w.table, kWordTable);
}

namespace {

template <typename T>
T ptr(const G__param* args, int i) {
  return reinterpret_cast<T>(G__int(args->para[i]));
}

// Checks the number of arguments, then each listed pair of index and expected type letter. 'Y'
// stands for any pointer: the argument's own letter is then passed as the expected one. False
// means that the caller must stop.
bool checked(const G__param* args, const char* name, int count, std::initializer_list<std::pair<int, int>> pointers,
             G__value* result) {
  if (args->paran != count) {
    G__paramcountwarning(name, count, args->paran);
    return false;
  }
  for (const auto& p : pointers) {
    if (G__checkpointerparam(p.first, p.second == 'Y' ? (args->para[p.first].type ? args->para[p.first].type : 'Y') : p.second,
                             args->para[p.first], result, name))
      return false;
    // A FILE* must still be open: reading a closed one reads freed memory.
    if (p.second == 'E' && !G__checkfile(G__int(args->para[p.first]), name, p.first)) return false;
  }
  return true;
}

// Entries of a word table the script gave; -1 when its size is unknown.
long tableEntries(const G__param* args, int i, const char* name) {
  // The entry count bounds what G__split writes, so a table of unknown size is refused. With
  // 8-byte pointers, a block of 84 bytes gives 10 entries and the remainder is not used.
  const long room = G__writablesize(G__int(args->para[i]));
  if (room < 0) {
    G__fprinterr(G__errstream, "Erreur: %s param[%d] : table de taille inconnue", name, i);
    G__genericerror(nullptr);
    return -1;
  }
  return room / static_cast<long>(sizeof(char*));
}

}  // namespace

// Returns 1 as soon as the name is one of these utilities, even when its arguments were refused,
// and 0 only for another name. The arguments are checked here because the functions called work on
// raw pointers.
int G__callscriptutility(G__value* result, const char* name, const G__param* args) {
  if (std::strcmp(name, "G__split") == 0) {
    if (!checked(args, name, 4, {{0, 'C'}, {1, 'C'}, {2, 'I'}, {3, 'C'}}, result)) return 1;
    const long entries = tableEntries(args, 3, name);
    const char* line = ptr<const char*>(args, 0);
    char* string = ptr<char*>(args, 1);
    // G__split writes a zero into line at the place where string's text ends, so line needs as
    // many bytes as string's text with its final zero, whatever its own text is.
    if (entries < 0 || G__checkwritesize(name, 2, G__int(args->para[2]), sizeof(int)) ||
        G__checkwritesize(name, 0, G__int(args->para[0]), static_cast<long>(std::strlen(string)) + 1))
      return 1;
    (void)line;
    G__split(ptr<char*>(args, 0), string, ptr<int*>(args, 2), ptr<char**>(args, 3), entries);
    G__letint(result, 'i', 1);
    return 1;
  }
  if (std::strcmp(name, "G__readline") == 0) {
    if (!checked(args, name, 5, {{0, 'E'}, {1, 'C'}, {2, 'C'}, {3, 'I'}, {4, 'C'}}, result)) return 1;
    const long entries = tableEntries(args, 4, name);
    // The 2048 must follow kLine in G__readline, which may fill both buffers to that size.
    if (entries < 0 || G__checkwritesize(name, 1, G__int(args->para[1]), 2048) ||
        G__checkwritesize(name, 2, G__int(args->para[2]), 2048))
      return 1;
    G__letint(result, 'i',
              G__readline(ptr<FILE*>(args, 0), ptr<char*>(args, 1), ptr<char*>(args, 2), ptr<int*>(args, 3),
                          ptr<char**>(args, 4), entries));
    return 1;
  }
  if (std::strcmp(name, "G__cmparray") == 0) {
    if (!checked(args, name, 4, {{0, 'S'}, {1, 'S'}}, result)) return 1;
    G__letint(result, 'i',
              G__cmparray(ptr<const short*>(args, 0), ptr<const short*>(args, 1), static_cast<int>(G__int(args->para[2])),
                          static_cast<short>(G__int(args->para[3]))));
    return 1;
  }
  if (std::strcmp(name, "G__setarray") == 0) {
    if (!checked(args, name, 4, {{0, 'S'}, {3, 'C'}}, result)) return 1;
    const long num = G__int(args->para[1]);
    if (num > 0 && G__checkwritesize(name, 0, G__int(args->para[0]), num * 2)) return 1;
    G__setarray(ptr<short*>(args, 0), static_cast<int>(num), static_cast<short>(G__int(args->para[2])),
                ptr<const char*>(args, 3));
    return 1;
  }
  if (std::strcmp(name, "G__storeobject") == 0) {
    if (args->paran != 2) {
      G__paramcountwarning(name, 2, args->paran);
      return 1;
    }
    // Copied because args is constant while G__storeobject takes pointers to values it could
    // change.
    G__value a = args->para[0], b = args->para[1];
    G__letint(result, 'i', G__storeobject(&a, &b));
    return 1;
  }
  if (std::strcmp(name, "G__scanobject") == 0) {
    if (args->paran != 1) {
      G__paramcountwarning(name, 1, args->paran);
      return 1;
    }
    G__value a = args->para[0];
    G__letint(result, 'i', G__scanobject(&a));
    return 1;
  }
  if (std::strcmp(name, "G__graph") == 0) {
    if (!checked(args, name, 5, {{0, 'D'}, {1, 'D'}, {3, 'C'}}, result)) return 1;
    const long n = G__int(args->para[2]);
    const int mode = static_cast<int>(G__int(args->para[4]));
    // G__graph takes the count as an int, so a larger one is refused here before it could be cut
    // to a different number.
    if (n < 0 || n > 0x7fffffff) {
      G__fprinterr(G__errstream, "Erreur: G__graph param[2]=%ld hors limites", n);
      G__genericerror(nullptr);
      return 1;
    }
    // The arrays are read up to n elements: they must hold that many.
    if (mode != 2 && (G__checkwritesize(name, 0, G__int(args->para[0]), n * 8) ||
                      G__checkwritesize(name, 1, G__int(args->para[1]), n * 8)))
      return 1;
    G__letint(result, 'i',
              G__graph(ptr<const double*>(args, 0), ptr<const double*>(args, 1), static_cast<int>(n),
                       ptr<const char*>(args, 3), mode));
    return 1;
  }
  if (std::strcmp(name, "G__what_type") == 0) {
    if (args->paran != 4) {
      G__paramcountwarning(name, 4, args->paran);
      return 1;
    }
    if (G__checkpointerparam(0, 'C', args->para[0], result, name)) return 1;
    // The texts are made in buffers of a line and copied into the script's buffers, cut
    // to the room each one is known to have.
    char texts[3][G__ONELINE] = {};
    char* targets[3] = {};
    long rooms[3] = {};
    for (int i = 1; i <= 3; ++i) {
      const long address = G__int(args->para[i]);
      if (!address) continue;
      if (G__checkpointerparam(i, 'C', args->para[i], result, name)) return 1;
      const long room = G__writablesize(address);
      targets[i - 1] = reinterpret_cast<char*>(address);
      rooms[i - 1] = room >= 0 ? std::min<long>(room, G__ONELINE) : G__ONELINE;
    }
    const long found = G__what_type(ptr<const char*>(args, 0), targets[0] ? texts[0] : nullptr,
                                    targets[1] ? texts[1] : nullptr, targets[2] ? texts[2] : nullptr);
    for (int i = 0; i < 3; ++i) {
      if (!targets[i] || rooms[i] <= 0) continue;
      // One byte is kept for the final zero: a target of 4 bytes receives "dou" from "double". A
      // target of one byte gets only the zero.
      const size_t n = std::min(std::strlen(texts[i]), static_cast<size_t>(rooms[i] - 1));
      std::memcpy(targets[i], texts[i], n);
      targets[i][n] = 0;
    }
    G__letint(result, 'Y', found);
    return 1;
  }
  if (std::strcmp(name, "$read") == 0) {
    if (!checked(args, name, 1, {{0, 'E'}}, result)) return 1;
    G__letint(result, 'i', G__readwordbuffers(ptr<FILE*>(args, 0)));
    return 1;
  }
  if (std::strcmp(name, "$") == 0) {
    if (args->paran != 1) {
      G__paramcountwarning(name, 1, args->paran);
      return 1;
    }
    specialValue(result, G__int(args->para[0]));
    return 1;
  }
  if (std::strcmp(name, "G__dumpobject") == 0 || std::strcmp(name, "G__loadobject") == 0) {
    // The fourth character tells the two names apart: 'd' in G__dumpobject, 'l' in G__loadobject.
    const bool dump = name[3] == 'd';
    if (!checked(args, name, 3, {{0, 'C'}, {1, 'Y'}}, result)) return 1;
    const long size = G__int(args->para[2]);
    if (size < 0 || (!dump && G__checkwritesize(name, 1, G__int(args->para[1]), size))) return 1;
    FILE* fp = std::fopen(ptr<const char*>(args, 0), dump ? "wb" : "rb");
    if (fp) {
      if (dump) std::fwrite(ptr<const void*>(args, 1), 1, static_cast<size_t>(size), fp);
      else if (std::fread(ptr<void*>(args, 1), 1, static_cast<size_t>(size), fp) != static_cast<size_t>(size)) {
        // A short file leaves the rest of the block as it was.
      }
      std::fclose(fp);
    }
    G__letint(result, 'i', 1);
    return 1;
  }
  return 0;
}
