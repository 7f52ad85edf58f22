// Diagnostics and error output.
#include "frontend/diagnostics.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api/dictload.h"
#include "exec/debugger.h"
#include "exec/objects.h"
#include "exec/security.h"
#include "frontend/executor.h"
#include "frontend/expr.h"
#include "frontend/loader.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/tables.h"

namespace {

// The callback replaces the stream only while G__errstream is still the handle kept in
// G__stderrhandle; once errors have been sent elsewhere, output goes to that stream instead.
bool callbackActive() { return G__errmsgcallback && G__errstream == G__stderrhandle; }

// Picks the caller's stream, then G__errstream, then stderr, so the result is not null even when
// neither of the first two is set.
FILE* errorStream(FILE* stream) {
  if (stream) return stream;
  if (G__errstream) return G__errstream;
  return stderr;
}

// Name shown in messages: at most 1024 characters, a leading '$' dropped when asked.
std::string shown(const char* name, bool dropdollar) {
  // A null name is shown as empty text. The '$' goes before the cut, so a 1025-character name that
  // starts with '$' keeps its other 1024 characters when dropping is asked for.
  std::string s = name ? name : "";
  if (dropdollar && !s.empty() && s[0] == '$') s.erase(0, 1);
  if (s.size() > 1024) s.resize(1024);
  return s;
}

void errorFlag(int value) { G__securityerror = value; }

}  // namespace

extern "C" void G__set_errmsgcallback(void (*routine)(char*)) { G__errmsgcallback = routine; }

// With the callback active the stream argument is ignored and the text is cut to G__ERRORBUFSIZE -
// 1 characters, although the count returned is still the full length vsnprintf wanted.
extern "C" int G__fprinterr(FILE* stream, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n;
  if (callbackActive()) {
    char buffer[G__ERRORBUFSIZE];
    n = std::vsnprintf(buffer, sizeof buffer, format, ap);
    G__errmsgcallback(buffer);
  } else {
    FILE* out = errorStream(stream);
    if ((out == stdout || out == stderr) && G__autoconsole && !G__consoleopened) G__AllocConsole();
    // Flushing normal output first keeps it ahead of the error text when both end up in the same
    // place.
    if (G__outstream) std::fflush(G__outstream);
    n = G__consolevprintf(out, format, ap);
  }
  va_end(ap);
  return n;
}

// Sends one character by the same route as G__fprinterr. On a stream a '\n' is preceded by '\r';
// the callback gets the bare character as a one-character string.
extern "C" int G__fputerr(int c) {
  if (callbackActive()) {
    char text[2] = {static_cast<char>(c), 0};
    G__errmsgcallback(text);
    return c;
  }
  FILE* out = errorStream(nullptr);
  if (c == '\n') G__consolefputc('\r', out);
  G__consolefputc(c, out);
  return c;
}

// Most messages here are printed without a newline; this call completes them with the current
// input position and the '\n'.
extern "C" int G__printlinenum() {
  G__fprinterr(G__errstream, " Fichier:%s Ligne:%d\n", G__stripfilename(G__ifile.name.c_str()).c_str(),
               G__ifile.line);
  return 0;
}

void G__aborttest() {
  // The lock and grow-only marks say how the level may change, not what it forbids: a
  // file that set its level to 0 runs with errors reported only.
  if (G__securitymask & 0x7fffffff & ~0x30000000) {
    G__reportsecurityviolation(0x7fffffff);
    G__returnstate = 4;
  }
}

static void G__pausetest() {
  // The order of the tests matters: the violation is reported only when the pause bit is set and a
  // pause is allowed, and its answer then decides whether to pause.
  if ((G__securitymask & 0x40000000) && G__errorpauseallowed() && G__reportsecurityviolation(0x40000000)) G__pause();
}

// Common end of an error: position, pause, abort test, error flag, then the at-error routine.
// Callers that have already printed their own text pass null, so just the position is added. In
// cross-reference mode it answers 1 and does none of this.
extern "C" int G__genericerror(const char* message) {
  if (G__crossrefmode) return 1;
  // Quiet modes hide the text and skip storing the last error, but the abort test, the flag and
  // the at-error routine below still apply.
  if (!G__wholefunccompile && !G__errorsilent) {
    if (message) G__fprinterr(G__errstream, "%s", message);
    G__printlinenum();
    G__storelasterror();
  }
  G__pausetest();
  G__aborttest();
  G__securityerror = 1;
  // An error inside the at-error routine is reported but does not call it again: each
  // nested call could fail in turn, without end.
  static bool inAtError = false;
  if (G__aterror && !inAtError) {
    // The routine starts with a clear return state; the state G__aborttest may have set is put
    // back afterwards, so the routine cannot cancel the abort.
    int saved = G__returnstate;
    G__returnstate = 0;
    inAtError = true;
    G__p2f_void_void(G__aterror);
    inAtError = false;
    G__returnstate = saved;
  }
  return 0;
}

extern "C" int G__get_security_error() { return G__securityerror; }
// This flag is separate from G__securityerror: clearing it with G__reset_lasterror leaves the
// error state of the run as it was.
extern "C" int G__lasterror() { return G__lasterrorflag; }
extern "C" void G__reset_lasterror() { G__lasterrorflag = 0; }

// Lighter ending than G__genericerror: it does not look at the quiet modes, does not pause and
// does not call the at-error routine. It leaves G__securityerror to its caller.
static void lineAndAbort() {
  G__printlinenum();
  G__aborttest();
}

int G__limitationerror(const char* what) {
  G__fprinterr(G__errstream, "Limitation: %s non supporté", shown(what, false).c_str());
  // An earlier nonzero flag is kept, so a 1 from a previous error does not become 2.
  if (!G__securityerror) G__securityerror = 2;  // the run ends as a failure
  lineAndAbort();
  return 0;
}

namespace {

// '$' counts as a name character throughout. The cast is needed because isalpha and isalnum are
// undefined for negative char values, which accented letters can give.
bool nameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// A parenthesised text that names a type: it starts with a type word or a typedef name.
bool namesType(const std::string& inner) {
  size_t b = inner.find_first_not_of(" \t");
  if (b == std::string::npos || !nameStart(inner[b])) return false;
  size_t e = b;
  while (e < inner.size() && nameChar(inner[e])) ++e;
  // The first word alone decides: "unsigned int" and "int[]" pass on "unsigned" and "int", whereas
  // "a+b" is a type only if "a" is found as a typedef name.
  const std::string w = inner.substr(b, e - b);
  static const char* const words[] = {"struct", "union", "enum", "int", "char", "short", "long", "unsigned",
                                      "signed", "float", "double", "void", "const"};
  for (const char* k : words)
    if (w == k) return true;
  return G__search_typename_exact(w.c_str(), -1) >= 0;
}

}  // namespace

// Scans the text once from left to right and names the first refused construct, or answers an
// empty string. Quoted text is stepped over, so marks inside a literal do not count.
std::string G__refusedconstruct(const std::string& t) {
  // Most texts hold none of the marks of these constructs: they are passed at once.
  if (t.find('{') == std::string::npos && t.find("__attribute__") == std::string::npos &&
      t.find("restrict") == std::string::npos && t.find("L'") == std::string::npos && t.find("L\"") == std::string::npos)
    return std::string();
  std::vector<size_t> opens;  // positions of the '(' not closed yet
  // Holds the last token seen: a word cut to 15 characters, or one punctuation character. It tells
  // the qualifier in "int * restrict p" (last token "*") from a variable in "int restrict" (last
  // token "int").
  char lastword[16] = "";
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"' || c == '\'') {
      // The L must stand alone as a prefix: L"a" is refused, but in XL"a" the X before it makes XL
      // an ordinary name.
      if (i > 0 && t[i - 1] == 'L' && (i < 2 || !nameChar(t[i - 2])))
        return c == '"' ? "chaîne large L\"...\"" : "caractère large L'...'";
      // Moves to the closing quote. A backslash skips the character after it, so an escaped quote
      // does not end the literal; an unterminated literal runs to the end of the text.
      for (++i; i < t.size() && t[i] != c; ++i)
        if (t[i] == '\\') ++i;
      continue;
    }
    // A word starts only where the previous character is not part of a name, so the "x1f" inside
    // 0x1f is not taken for one.
    if (nameStart(c) && (i == 0 || !nameChar(t[i - 1]))) {
      size_t e = i;
      while (e < t.size() && nameChar(t[e])) ++e;
      const std::string w = t.substr(i, e - i);
      if (w == "__attribute__") return "__attribute__";
      if (w == "__restrict" || (w == "restrict" && std::strcmp(lastword, "*") == 0)) return "qualificatif restrict";
      std::snprintf(lastword, sizeof lastword, "%.15s", w.c_str());
      // Stops on the word's last character because the loop's own increment moves past it.
      i = e - 1;
      continue;
    }
    // Blanks leave lastword alone, so "*restrict" and "* restrict" are treated alike.
    if (c == ' ' || c == '\t') continue;
    if (c == '(') {
      size_t n = i + 1;
      while (n < t.size() && (t[n] == ' ' || t[n] == '\t')) ++n;
      if (n < t.size() && t[n] == '{') return "expression-instruction ({ ... })";
      opens.push_back(i);
    } else if (c == ')' && !opens.empty()) {
      // Pairs this ')' with its '(' to get the text between them. For "(int[]){1,2}" that is
      // "int[]", which names a type and is followed by '{', so the construct is refused.
      const size_t open = opens.back();
      opens.pop_back();
      size_t n = i + 1;
      while (n < t.size() && (t[n] == ' ' || t[n] == '\t')) ++n;
      if (n < t.size() && t[n] == '{' && namesType(t.substr(open + 1, i - open - 1)))
        return "littéral composé (type){ ... }";
    }
    lastword[0] = c;
    lastword[1] = 0;
  }
  return std::string();
}

// Answers 1 once the refusal has been reported, and 0 when nothing was found, in which case
// nothing is printed and no flag changes.
int G__refuseconstructs(const std::string& text) {
  const std::string what = G__refusedconstruct(text);
  if (what.empty()) return 0;
  G__limitationerror(what.c_str());
  return 1;
}

int G__mallocerror(const char* what) {
  G__fprinterr(G__errstream, "Erreur interne: malloc en défaut pour %s", shown(what, false).c_str());
  lineAndAbort();
  // Sets 2 whatever was there before, unlike G__limitationerror, which keeps an earlier flag.
  errorFlag(2);
  return 0;
}

int G__arrayindexerror(int slot, G__vartable* table, const char* name, int index) {
  G__fprinterr(G__errstream, "Erreur: L'index sort du tableau %s -> [%d] ", shown(name, false).c_str(), index);
  // Without a table or with a slot out of range, the message stops at the offending index and no
  // limits are shown.
  if (table && slot >= 0 && slot < G__MEMDEPTH) {
    G__fprinterr(G__errstream, " autorisé jusqu'à %s", table->name[slot] ? table->name[slot] : "");
    const int dims = table->dimcount[slot];
    if (dims > 0) {
      // bounds[0] divides the total element count to give the first dimension; a value of 0 or
      // less is replaced by 1 to avoid dividing by zero. With two dimensions and bounds 4, 11, 4
      // the text is "[2][3]": (11 + 1) / 4 - 1, then 4 - 1.
      int stride = table->bounds[slot][0] > 0 ? table->bounds[slot][0] : 1;
      G__fprinterr(G__errstream, "[%d]", (table->bounds[slot][1] + 1) / stride - 1);
      for (int d = 2; d <= dims && d < G__MAXVARDIM; ++d)
        G__fprinterr(G__errstream, "[%d]", table->bounds[slot][d] - 1);
    }
  }
  lineAndAbort();
  errorFlag(1);
  return 0;
}

int G__loopinternalerror(const char* text, long n) {
  G__fprinterr(G__errstream, "Erreur interne (boucle): %s %ld ", text, n);
  G__genericerror(nullptr);
  // Resets the loop compilation level after the report, so the error does not leave it raised.
  G__loopcompilelevel = 0;
  return 0;
}

int G__assignerror(const char* name, const G__value* value) {
  // During the loading pass the failure is recorded in the flag without any message.
  if (G__loadingpass) {
    errorFlag(1);
    return 0;
  }
  if (value && value->type)
    G__fprinterr(G__errstream, "Erreur: Mauvaise affectation de %s, mauvais type '%s'", shown(name, false).c_str(),
                 G__type2string(value->type, value->tagnum, value->typenum, value->obj.reftype.reftype, 0).c_str());
  else
    G__fprinterr(G__errstream, "Erreur: Mauvaise affectation de %s ", shown(name, false).c_str());
  G__genericerror(nullptr);
  // G__genericerror returns before setting the flag in cross-reference mode, and the at-error
  // routine may change it; setting it here makes it 1 in both cases. The other errors that follow
  // this pattern rely on the same thing.
  errorFlag(1);
  return 0;
}

int G__referenceerror(const char* name) {
  G__fprinterr(G__errstream, "Erreur: Mauvais référencement de %s ", shown(name, false).c_str());
  G__genericerror(nullptr);
  errorFlag(1);
  return 0;
}

int G__nullpointererror(const char* pointer, const char* access) {
  G__fprinterr(G__errstream, "Erreur: %s est un pointeur nul (NULL) : %s ne désigne aucun objet ",
               shown(pointer, false).c_str(), shown(access, false).c_str());
  G__genericerror(nullptr);
  errorFlag(1);
  return 0;
}

// Finds the last "." or "->" outside brackets, searching from the right.
static long findOutsideBrackets(const std::string& s, size_t* length) {
  // Going from the right, closing brackets raise the depth and opening ones lower it. In
  // "a.b(c.d)" the inner '.' is passed at depth 1 and the result is 1; in "p->q.r" it is 4, which
  // leaves "p->q" as the object. For "->" the position is that of the '-'.
  int depth = 0;
  for (long i = static_cast<long>(s.size()) - 1; i >= 0; --i) {
    char c = s[i];
    if (c == ')' || c == ']' || c == '}') ++depth;
    else if (c == '(' || c == '[' || c == '{') --depth;
    else if (depth == 0) {
      if (c == '.') { *length = 1; return i; }
      if (c == '>' && i > 0 && s[i - 1] == '-') { *length = 2; return i - 1; }
    }
  }
  return -1;
}

// Answers 0, with nothing printed, when the name has no member access, so that
// G__undefinednameerror words the message itself.
int G__memberevalerror(const char* name) {
  std::string copy = shown(name, false);
  size_t length = 0;
  long at = findOutsideBrackets(copy, &length);
  if (at < 0) return 0;
  std::string member = copy.substr(at + length);
  std::string object = copy.substr(0, at);
  // Evaluating the object part tells the two cases apart: a nonzero type means the object exists
  // and the member is at fault. This is a real evaluation, so whatever the object expression does
  // is done here.
  G__value v = G__getexpr(object.c_str());
  if (v.type)
    G__fprinterr(G__errstream, "Erreur: Impossible d'évaluer un membre de la classe '%s' (%s)",
                 shown(member.c_str(), true).c_str(), shown(name, true).c_str());
  else
    G__fprinterr(G__errstream, "Erreur: Impossible d'évaluer %s", shown(name, true).c_str());
  return 1;
}

int G__undefinednameerror(const char* name) {
  // In these states an unknown name is not an error: there is no text, no flag and no abort test.
  if ((G__loadingpass && G__staticalloc && G__curfuncindex >= 0) || (G__compileonly && !G__bytecodecompiling) ||
      G__inprompt)
    return 0;
  // With this bit set the name fails quietly: the flag is set and the pause and abort tests run,
  // but nothing is printed and the at-error routine is not called.
  if (G__wholefunccompile & 1) {
    G__pausetest();
    G__aborttest();
    errorFlag(1);
    return 0;
  }
  bool reported = false;
  if (!G__errorsilent) reported = G__memberevalerror(name) != 0;
  if (!reported) {
    std::string n = shown(name, false);
    const bool isfunction = n.find('(') != std::string::npos;
    const size_t scope = n.rfind("::");
    // The last "::" splits scope from name: "A::B::f(1)" is reported as function "f(1)" in "A::B",
    // the '(' having chosen the function wording.
    if (scope != std::string::npos) {
      std::string after = n.substr(scope + 2), before = n.substr(0, scope);
      G__fprinterr(G__errstream, isfunction ? "Erreur: Fonction %s non définie in %s " : "Erreur: Symbole %s non défini dans in %s ",
                   after.c_str(), before.c_str());
    } else {
      G__fprinterr(G__errstream, isfunction ? "Erreur: Fonction %s non définie ici " : "Erreur: Symbole %s non défini ici ",
                   shown(name, true).c_str());
    }
  }
  G__genericerror(nullptr);
  errorFlag(1);
  return 0;
}

int G__unexpectedeof(const char* readername) {
  (void)readername;  // the reader's tag is for the developer, not shown
  // Set before anything is reported; 2 replaces the 1 that G__unrecognizedtext puts here before
  // calling this function.
  G__eofstate = 2;
  G__fprinterr(G__errstream, "Erreur: Mauvaise fin de fichier (';' oublié ?)");
  // The end of the file ends the load whatever was being read: its position is always
  // shown, also while a class body or a function is read quietly.
  const int silent = G__errorsilent, whole = G__wholefunccompile;
  G__errorsilent = 0;
  G__wholefunccompile = 0;
  G__genericerror(nullptr);
  G__errorsilent = silent;
  G__wholefunccompile = whole;
  if (!G__useexternalcpp) G__fprinterr(G__errstream, "Conseil: Utiliser les options +P ou -p\n");
  G__aborttest();
  errorFlag(1);
  // When stepping during global compilation, the prompt is repeated until G__pause answers
  // nonzero.
  if (G__globalcomp && (G__stepoption || G__stepoverdepth))
    while (!G__pause()) {
    }
  return 0;
}

// The message ends with its own newline and gives no script position, so G__printlinenum is not
// called.
int G__dllaccesserror(const char* library, const char* reason) {
  G__fprinterr(G__errstream, "%s: Impossible d'accéder à la DLL %s\n", reason, shown(library, false).c_str());
  G__aborttest();
  errorFlag(1);
  return 0;
}

int G__getvariableerror(const char* text) {
  G__fprinterr(G__errstream, "Erreur: G__getvariable: expression %s", shown(text, false).c_str());
  lineAndAbort();
  errorFlag(1);
  return 0;
}

int G__referencetypeerror(const char* name) {
  G__fprinterr(G__errstream, "Erreur: Impossible de trouver l'addresse pour le type de référence %s",
               shown(name, false).c_str());
  lineAndAbort();
  errorFlag(1);
  return 0;
}

int G__syntaxerror(const char* text) {
  G__fprinterr(G__errstream, "Erreur de syntaxe: %s", shown(text, false).c_str());
  G__genericerror(nullptr);
  errorFlag(1);
  return 0;
}

int G__bracketerror(const char* text, const char* where) {
  G__fprinterr(G__errstream, "Erreur de syntaxe: %s: Parenthèse ou accolade manquante ou superflue: %s",
               shown(where, false).c_str(), shown(text, false).c_str());
  lineAndAbort();
  errorFlag(1);
  return 0;
}

int G__slasherror() {
  G__fprinterr(G__errstream, "Erreur de syntaxe: caractère '/' interdit ici");
  lineAndAbort();
  errorFlag(1);
  return 0;
}

int G__reinitwarning(const char* name, const char* kind) {
  if (G__loadingpass) return 0;
  // The log level governs the text alone; the abort test and the flag below apply at any level.
  if (G__loglevel > 1) {
    G__fprinterr(G__errstream, "Attention: Réinitialisation %s %s", shown(kind, false).c_str(), shown(name, false).c_str());
    G__printlinenum();
  }
  G__aborttest();
  errorFlag(1);
  return 0;
}

int G__missingsemicolonerror(const char* text) {
  G__fprinterr(G__errstream, "Erreur de syntaxe: %s Point-virgule attendu", shown(text, false).c_str());
  G__genericerror(nullptr);
  return 0;
}

int G__paramcountwarning(const char* name, int expected, int given) {
  if (G__loglevel > 1) {
    // Equal counts would take the "not enough" wording, so this is meant to be called when the two
    // differ.
    if (given > expected)
      G__fprinterr(G__errstream, "Attention: %s() Trop de paramètres. %d attendu(s) et %d rencontré(s)",
                   shown(name, false).c_str(), expected, given);
    else
      G__fprinterr(G__errstream, "Attention: %s() Pas assez de paramètres. %d attendu(s) et %d rencontré(s)",
                   shown(name, false).c_str(), expected, given);
    G__printlinenum();
  }
  G__aborttest();
  errorFlag(1);
  return 0;
}

int G__errordirective() {
  char line[256];
  int n = 0;
  int c;
  while ((c = G__fgetc()) != EOF && c != '\n' && c != '\r') {
    // Keeps the first 255 characters and reads on to the end of the line without storing the rest,
    // so none of the directive is left in the input.
    if (n < 255) line[n++] = static_cast<char>(c);
  }
  line[n] = 0;
  G__fprinterr(G__errstream, "#Erreur %s\n", line);
  G__aborttest();
  errorFlag(1);
  return 0;
}

int G__unrecognizedtext(const char* text, int a, int b, int c) {
  G__eofstate = 1;
  // A nonzero a, b or c means the input ended too early, which is reported first; the text itself
  // may still be reported below.
  if (a || b || c) G__unexpectedeof("G__exec_statement()");
  // Ends without a message when there is no text, when it is exactly "#endif", or when it starts
  // with character 26.
  if (!text || !*text || std::strcmp(text, "#endif") == 0 || static_cast<unsigned char>(text[0]) == 26) return 0;
  G__fprinterr(G__errstream, "Erreur: Caractères non reconnus: %s", shown(text, false).c_str());
  G__genericerror(nullptr);
  return 0;
}

// Shared failure path of the parameter checks: they answer 1 with the result set to the null
// value, or 0 with the result untouched.
static int failCheck(G__value* result) {
  G__genericerror(nullptr);
  *result = G__nullvalue;
  return 1;
}

int G__checkdoublerange(int i, double low, double high, G__value value, G__value* result, const char* name) {
  double d = G__double(value);
  // Both limits are allowed. A NaN fails both comparisons and is therefore reported as out of
  // range.
  if (d >= low && d <= high) return 0;
  G__fprinterr(G__errstream, "Erreur: %s param[%d]=%g up:%g low:%g hors intervalle", name, i, d, high, low);
  return failCheck(result);
}

int G__checkintrange(int i, long low, long high, G__value value, G__value* result, const char* name) {
  long n = G__int(value);
  if (n >= low && n <= high) return 0;
  G__fprinterr(G__errstream, "Erreur: %s param[%d]=%ld up:%ld low:%ld hors intervalle", name, i, n, high, low);
  return failCheck(result);
}

int G__checktypepair(int i, int letter1, int letter2, G__value value, G__value* result, const char* name) {
  if (value.type == letter1 || value.type == letter2) return 0;
  G__fprinterr(G__errstream, "Erreur: mélange de types %s param[%d]", name, i);
  return failCheck(result);
}

int G__checkpointerparam(int i, int letter, const G__value& value, G__value* result, const char* name) {
  // Null is tested before the type, so a zero argument gets this message whatever its type. The
  // index counts from 0: i = 0 prints "1er" and i = 2 prints "3e".
  if (G__intof(value) == 0) {
    // The argument as the user counts it: "fgets : le 3e argument ...".
    G__fprinterr(G__errstream, "Erreur: %s : le %d%s argument est nul (NULL) ; un pointeur valide est attendu", name,
                 i + 1, i == 0 ? "er" : "e");
    return failCheck(result);
  }
  // Type 'Y' is accepted whichever letter was expected.
  if (value.type == letter || value.type == 'Y') return 0;
  G__fprinterr(G__errstream, "Erreur: mélange de types %s param[%d] %c %c", name, i, letter, value.type);
  return failCheck(result);
}

// Packs type, constness, tag number and value into a name that G__decodeconstname reads back by
// position. Type 'i', not const, tag -1, value -5 gives "_$i00_-1_M5". The typedef number is not
// stored.
void G__encodeconstname(const G__value* value, char* buffer, size_t size) {
  long n = G__int(*value);
  // Negating in unsigned arithmetic keeps the smallest long well defined, where -n would overflow.
  unsigned long magnitude = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  std::snprintf(buffer, size, "_$%c%d%c_%d_%c%lu", value->type ? value->type : '0', 0, value->isconst ? '1' : '0',
                value->tagnum, n < 0 ? 'M' : 'P', magnitude);
}

void G__decodeconstname(G__value* value, const char* text) {
  *value = G__nullvalue;
  size_t len = std::strlen(text);
  // Fixed positions up to text[6] are read below; anything shorter leaves the null value.
  if (len < 7) return;
  value->type = static_cast<unsigned char>(text[2]);
  value->obj.reftype.reftype = text[3] - '0';
  value->isconst = static_cast<char>(text[4] - '0');
  value->typenum = -1;
  char* end = nullptr;
  value->tagnum = static_cast<int>(std::strtol(text + 6, &end, 10));
  // If no '_' follows the tag number, the type and tag already read stay in place while the number
  // keeps its null-value setting.
  if (!end || *end != '_') return;
  ++end;
  bool negative = *end == 'M';
  if (*end == 'M' || *end == 'P') ++end;
  long n = std::strtol(end, nullptr, 10);
  if (negative) n = -n;
  value->obj.i = n;
  value->ref = n;
}

static int externcblocks = 0;  // extern "C" blocks open in C++ code

int G__inexterncblock() { return externcblocks > 0 ? 1 : 0; }

// Called after "extern" has been read. A quoted linkage is handled here together with what it
// covers and gives 0; otherwise the character goes back to the input and the answer is 1 when flag
// is 0, else 0.
int G__handleextern(int* out1, int* out2, int flag) {
  int c = G__fgetspace();
  *out1 = -1;
  *out2 = 0;
  if (c == '"') {
    char linkage[G__ONELINE];
    int n = 0;
    while ((c = G__fgetc()) != EOF && c != '"') {
      // A linkage name too long for the buffer is cut, but reading goes on to the closing quote so
      // the input stays in step.
      if (n < G__ONELINE - 1) linkage[n++] = static_cast<char>(c);
    }
    linkage[n] = 0;
    short savedcpp = G__cppmode;
    bool library = false;
    if (std::strcmp(linkage, "C") == 0) {
      // What follows runs in C mode; the saved mode is put back at the end for both kinds of
      // linkage.
      G__cppmode = 0;
    } else {
      library = true;
      G__externlibraryblock(linkage);
    }
    if (!library) {
      G__value result = G__nullvalue;
      const bool cpp = savedcpp != 0;
      // Counted only when entered from C++ mode. An extern "C" nested in another finds the mode
      // already 0 and adds nothing, but the outer block keeps the count above zero.
      if (cpp) ++externcblocks;
      G__exec_statement(&result);
      if (cpp) --externcblocks;
    }
    G__cppmode = savedcpp;
    return 0;
  }
  G__pushback(c);
  if (G__showsource) G__echomask = 1;
  if (!G__globalcomp && !G__parseextern) G__fignorestream(";");
  return flag == 0 ? 1 : 0;
}

namespace {
int hostcalldepth = 0;
}

G__hostcallguard::G__hostcallguard() {
  // The increment comes first in the condition so that it happens for nested guards too and
  // balances the destructor. The states are cleared only by the outermost guard, with no call
  // running and no file open; otherwise they belong to the run in progress.
  if (hostcalldepth++ == 0 && G__calldepth == 0 && !G__ifile.stream) {
    G__returnstate = 0;
    G__securityerror = 0;
    G__skipexec = 0;
  }
}

// A value thrown by what the host ran and caught nowhere ends there: it is reported as a
// script's uncaught value is, and the call's state says the run failed.
G__hostcallguard::~G__hostcallguard() {
  // The decrement comes first for the same reason: it must happen even when the remaining tests
  // fail.
  if (--hostcalldepth == 0 && G__calldepth == 0 && !G__ifile.stream && G__returnstate == G__EXCEPTIONSTATE)
    G__uncaughtexception();
}
