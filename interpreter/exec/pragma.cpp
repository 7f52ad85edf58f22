// The pragma handler.
#include "exec/pragma.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "api/apidict.h"
#include "api/dictlink.h"
#include "api/setup.h"
#include "exec/clibrary.h"
#include "exec/scriptutil.h"
#include "exec/security.h"
#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/expr.h"
#include "frontend/loader.h"
#include "frontend/reader.h"
#include "frontend/session.h"
#include "frontend/spawn.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"

int G__pragmapreprocessor = 0;
int G__pragmaccomment = 0;
int G__masknewdelete = 0;
int G__knrflag = 0;
int G__autocompileswitch = 1;

namespace {

struct UserPragma {
  std::string name;
  G__pragmacallback callback;
};
std::vector<UserPragma> userPragmas;
std::vector<std::string> preprocessKeys;

constexpr const char* kStops = ";\n\r";
constexpr int kMaxWords = 256;

bool lineEnd(int c) { return c == '\n' || c == '\r' || c == EOF; }

std::string trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Reads the argument text up to ';' or the line end.
int readArgument(std::string* out) {
  char buffer[G__LONGLINE];
  const int c = G__fgetstream(buffer, sizeof buffer, kStops);
  *out = trim(buffer);
  return c;
}

// Reads a file name, without its enclosing quotes or angle brackets.
int readFileName(std::string* out) {
  const int c = readArgument(out);
  std::string& s = *out;
  if (s.size() >= 2 && ((s.front() == '"' && s.back() == '"') || (s.front() == '\'' && s.back() == '\'') ||
                        (s.front() == '<' && s.back() == '>')))
    s = s.substr(1, s.size() - 2);
  return c;
}

// ---- the automatic compilation of a block -------------------------------------------

struct AutoCompile {
  FILE* out = nullptr;
  int filenum = -1;
  std::string source, dictionary, library, dictsource, saved;
  bool cplusplus = true;
} autocc;

std::string setting(const char* key, const char* fallback) {
  const char* v = G__getmakeinfo(key);
  return v && *v ? v : fallback;
}

// The dictionary generator: this program when it is the interpreter's own executable,
// else the interpreter found along PATH (a host program embedding the library).
std::string generatorProgram() {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = 0;
    const char* slash = std::strrchr(exe, '/');
    if (std::strcmp(slash ? slash + 1 : exe, "tavrin") == 0) return exe;
  }
  return "tavrin";
}

// The folder of the interface header that generated dictionaries include: beside an
// installed program, else the one of the source tree it was built from.
std::string ciIncludeDir() {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = 0;
    std::string dir(exe);
    dir.erase(dir.rfind('/') + 1);
    if (FILE* f = std::fopen((dir + "../include/G__ci.h").c_str(), "rb")) {
      std::fclose(f);
      return dir + "../include";
    }
  }
  return TAVRIN_CI_INCLUDE_DIR;
}

bool sameContents(const std::string& a, const std::string& b) {
  FILE* fa = std::fopen(a.c_str(), "rb");
  FILE* fb = std::fopen(b.c_str(), "rb");
  bool same = fa && fb;
  while (same) {
    const int ca = std::fgetc(fa), cb = std::fgetc(fb);
    if (ca != cb) same = false;
    if (ca == EOF || cb == EOF) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}

bool setupAutoCompile() {
  const int f = G__ifile.fileindex;
  if (f < 0 || f >= G__nfile || !G__srcfile[f].name) return false;
  std::string base = *G__srcfile[f].name;
  const size_t sep = base.find_last_of("/\\:");
  if (sep != std::string::npos) base = base.substr(sep + 1);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  autocc.cplusplus = G__cppmode != 0;
  autocc.source = "G__AC" + base + (autocc.cplusplus ? setting("CPPSRCPOST", ".cxx") : setting("CSRCPOST", ".c"));
  autocc.dictionary = "G__AC" + base;
  autocc.library = "G__AC" + base + setting("DLLPOST", ".so");
  autocc.dictsource = "G__AC" + base + "dict" +
                      (autocc.cplusplus ? setting("CPPSRCPOST", ".cxx") : setting("CSRCPOST", ".c"));
  autocc.saved = "G__" + autocc.source;
  // The previous source is kept aside, so that an unchanged block is not built again.
  FILE* copy = std::fopen(autocc.saved.c_str(), "wb");
  if (!copy) return false;
  if (FILE* old = std::fopen(autocc.source.c_str(), "rb")) {
    G__copyfile(copy, old);
    std::fclose(old);
  } else {
    std::fputs("new autocc file\n", copy);
  }
  std::fclose(copy);
  autocc.filenum = f;
  // The block replaces what the source held: the new text is compared with the old one.
  autocc.out = std::fopen(autocc.source.c_str(), "w");
  return autocc.out != nullptr;
}

// Copies the lines of the block up to "#pragma endcompile" into the generated source.
void copyCompileBlock() {
  for (;;) {
    char line[G__LONGLINE];
    const int c = G__fgetline(line, sizeof line);
    char copy[G__LONGLINE];
    std::snprintf(copy, sizeof copy, "%s", line);
    int argc = 0;
    char* argv[kMaxWords];
    G__split(line, copy, &argc, argv, kMaxWords);
    auto word = [&](int i) { return i <= argc ? std::string(argv[i]) : std::string(); };
    size_t at = 0;  // index of the word after "pragma"
    if (argc >= 2 && word(1) == "#" && word(2) == "pragma") at = 3;
    else if (argc >= 1 && word(1) == "#pragma") at = 2;
    if (at) {
      const std::string w = word(static_cast<int>(at));
      if (w == "endcompile") {
        if (!lineEnd(c)) G__skipline();
        return;
      }
      if (w == "include" && static_cast<int>(at) + 1 <= argc) {
        std::fprintf(autocc.out, "#include \"%s\"\n", argv[at + 1]);
      } else if (w == "define") {
        std::fprintf(autocc.out, "#%s\n", std::strstr(line, "define"));
      }
    } else if (argc >= 1 && argv[1][0] == '#' && (argv[1][1] ? std::isdigit(static_cast<unsigned char>(argv[1][1]))
                                                                : argc >= 2 && std::isdigit(static_cast<unsigned char>(argv[2][0])))) {
      // a line marker
    } else {
      std::fprintf(autocc.out, "%s\n", line);
    }
    if (c == EOF) return;
  }
}

// Runs one outside program of the compilation; false (reported) when it fails.
bool runTool(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
  if (G__verbose) G__fprinterr(G__errstream, "%s\n", line.c_str());
  std::string error;
  const int code = G__spawnwait(argv, &error);
  if (code == 0) return true;
  if (code < 0)
    G__fprinterr(G__errstream, "Erreur: #pragma compile : impossible de lancer %s (%s)\n", argv[0].c_str(), error.c_str());
  else
    G__fprinterr(G__errstream, "Erreur: #pragma compile : %s a échoué (code %d)\n",
                 argv[0].substr(argv[0].rfind('/') + 1).c_str(), code);
  // The block cannot be had: the load stops as after an error.
  G__securityerror |= 2;
  G__returnstate = 4;
  return false;
}

// Splits an option text ("-Ia -Ib ") into words.
void addWords(std::vector<std::string>* argv, const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t b = text.find_first_not_of(" \t", i);
    if (b == std::string::npos) break;
    const size_t e = text.find_first_of(" \t", b);
    argv->push_back(text.substr(b, e == std::string::npos ? std::string::npos : e - b));
    i = e == std::string::npos ? text.size() : e;
  }
}

// One "-I" word per include folder, a folder whose name holds a blank staying one word.
void addIncludeFolders(std::vector<std::string>* argv) {
  for (const std::string& folder : G__includepaths) argv->push_back("-I" + folder);
}

int compilePragma(int c) {
  if (!G__loadingpass || G__calldepth > 0) {
    G__genericerror("Erreur: '#pragma compile' doit être placé hors fonction");
    return 0;
  }
  if (!autocc.out && !setupAutoCompile()) {
    if (autocc.out) std::fclose(autocc.out);
    autocc.out = nullptr;
    autocc.filenum = -1;
    G__autocompileswitch = 0;
    if (G__loglevel > 1) {
      G__fprinterr(G__errstream, "Attention auto-compilation désactivée. Impossible d'accéder au fichier temporaire");
      G__printlinenum();
    }
    return 1;
  }
  if (!lineEnd(c)) G__skipline();
  copyCompileBlock();
  return 0;
}

// The pragma "do_not_include": later includes of that name are skipped.
void doNotInclude(const std::string& name) {
  const int hash = G__namehash(name.c_str());
  for (int i = 0; i < G__nfile; ++i)
    if (G__srcfile[i].name && G__srcfile[i].namehash == hash && *G__srcfile[i].name == name) return;
  if (G__nfile >= G__MAXFILE || G__nfile > G__tempfilenum) return;
  G__srcfileentry& e = G__srcfile[G__nfile++];
  e = G__srcfileentry{};
  e.name = name;
  e.namehash = hash;
  e.includer = G__ifile.fileindex;
  e.scope = G__deftagnum;
}

// The pragmas of the dictionaries of compiled code ("link", "stub", "permanent_link",
// "extra_include"): their argument is read here and handed to the dictionary services.
int dictionaryPragma(const std::string& word, int c) {
  std::string arg;
  if ((word == "link" || word == "stub") && !lineEnd(c) && c != ';') {
    // Its words are separated by blanks: read them as they stand, up to ';' or the line end.
    for (c = G__fgetc(); c != EOF && !std::strchr(kStops, c); c = G__fgetc())
      if (arg.size() < G__LONGLINE) arg += static_cast<char>(c);
  } else if (!lineEnd(c) && c != ';') {
    c = readArgument(&arg);
  }
  if (word == "link" || word == "stub") {
    G__pragmalink(word == "link" ? 1 : 2, arg, c == ';');
  } else if (word == "extra_include") {
    G__addextrainclude(arg);
  } else if (word == "permanent_link") {
    const int saved = G__noerrorinclude;
    G__noerrorinclude = 1;
    G__loadsystemfile(arg.c_str());
    G__noerrorinclude = saved;
  }
  return c;
}

}  // namespace

extern "C" G__pragmacallback G__addpragma(const char* name, G__pragmacallback callback) {
  userPragmas.push_back({name ? name : "", callback});
  return callback;
}

int G__runuserpragma(const char* word, char* argument) {
  for (const UserPragma& p : userPragmas) {
    if (p.name != word) continue;
    if (p.callback) p.callback(argument);
    else G__fprinterr(G__errstream, "p2f null\n");
    break;
  }
  return 0;
}

void G__freeuserpragmas() {
  userPragmas.clear();
  preprocessKeys.clear();
}

int G__readonoffarg(int* out) {
  std::string text;
  const int c = readArgument(&text);
  if (text.empty() || text == "on" || text == "ON") *out = 1;
  else if (text == "off" || text == "OFF") *out = 0;
  else *out = static_cast<int>(G__int(G__getexpr(text.c_str())));
  return c;
}

int G__ispreprocesskey(const char* name) {
  for (const std::string& k : preprocessKeys)
    if (k == name) return 1;
  return 0;
}

int G__preprocesskeycount() { return static_cast<int>(preprocessKeys.size()); }

void G__freepreprocesskeysupto(int count) {
  if (count >= 0 && static_cast<size_t>(count) < preprocessKeys.size()) preprocessKeys.resize(static_cast<size_t>(count));
}

void G__dropcompileblock(int filenum) {
  if (!autocc.out || filenum != autocc.filenum) return;
  std::fclose(autocc.out);
  autocc.out = nullptr;
  autocc.filenum = -1;
  std::remove(autocc.saved.c_str());
}

void G__compilepragmablock(int filenum) {
  if (!autocc.out || filenum != autocc.filenum) return;
  std::fclose(autocc.out);
  autocc.out = nullptr;
  autocc.filenum = -1;
  bool build = !sameContents(autocc.source, autocc.saved);
  std::remove(autocc.saved.c_str());
  if (FILE* lib = std::fopen(autocc.library.c_str(), "rb")) std::fclose(lib);
  else build = true;
  if (build) {
    G__fprinterr(G__errstream, "Compiling #pragma compile ...\n");
    // The dictionary of the block is made by this interpreter's own generator, then the
    // block and its dictionary are compiled into a library by the system's compiler. Both
    // run as programs with their arguments, never through a shell: no text of the script
    // can become a command.
    std::vector<std::string> maker{generatorProgram(), "-n", autocc.dictsource, "-N", autocc.dictionary, "-c",
                                   autocc.cplusplus ? "-1" : "-2"};
    if (G__useexternalcpp) maker.push_back("-p");
    addIncludeFolders(&maker);
    addWords(&maker, G__macrotext);
    maker.push_back(autocc.source);
    std::vector<std::string> compiler{autocc.cplusplus ? setting("CXX", "g++") : setting("CC", "gcc"), "-shared",
                                      "-fPIC", "-w", "-I" + ciIncludeDir(), "-I."};
    addIncludeFolders(&compiler);
    addWords(&compiler, G__macrotext);
    compiler.insert(compiler.end(), {autocc.dictsource, "-o", autocc.library});
    if (!runTool(maker) || !runTool(compiler)) return;
  }
  G__loadfile(autocc.library.c_str());
}

int G__handlepragma() {
  char wordbuf[G__ONELINE];
  int c = G__fgetname(wordbuf, sizeof wordbuf, "(;\n\r");
  const std::string word = wordbuf;
  std::string arg;
  if (word == "push_macro" || word == "pop_macro") {
    G__limitationerror(("#pragma " + word).c_str());
  } else if (word == "include" || word == "include_noerr") {
    if (!lineEnd(c)) {
      const int saved = G__noerrorinclude;
      if (word == "include_noerr") G__noerrorinclude = 1;
      G__handleinclude();
      G__noerrorinclude = saved;
      return 0;  // the include reader leaves the line end for the executor
    }
  } else if (word == "permanent_link" || word == "link" || word == "stub" || word == "extra_include") {
    c = dictionaryPragma(word, c);
  } else if (word == "includepath") {
    c = readFileName(&arg);
    if (!arg.empty()) G__add_ipath(arg.c_str());
  } else if (word == "preprocessor") {
    c = G__readonoffarg(&G__pragmapreprocessor);
  } else if (word == "preprocess") {
    c = readFileName(&arg);
    if (!arg.empty()) preprocessKeys.push_back(arg);
  } else if (word == "Ccomment") {
    c = G__readonoffarg(&G__pragmaccomment);
  } else if (word == "setstdio") {
    G__definepredefinedvars();
  } else if (word == "setstream" || word == "setertti" || word == "setstdstruct") {
    // The stream library, the reflection classes and the standard C structures are
    // dictionaries built into the interpreter.
    G__builtindictionarypragma(word.c_str());
  } else if (word == "mask_newdelete") {
    c = readArgument(&arg);
    G__masknewdelete |= static_cast<int>(G__int(G__evalexprtext(arg.c_str())));
  } else if (word == "security") {
    c = readArgument(&arg);
    G__securitymask = G__parsesecuritylevel(arg.c_str());
  } else if (word == "optimize") {
    c = readArgument(&arg);
    const int level = static_cast<int>(G__int(G__evalexprtext(arg.c_str())));
    G__optimizelevel = level;
    G__optimizelevelset = level;
  } else if (word == "bytecode") {
    if (G__verbose && G__loglevel > 1) {
      G__fprinterr(G__errstream, "Attention #pragma bytecode obsolète");
      G__printlinenum();
    }
  } else if (word == "endbytecode" || word == "endcompile") {
  } else if (word == "K&R") {
    G__knrflag = 1;
    if (G__globalcomp == 0) G__genericerror("Erreur: #pragma K&R interdit ici");
  } else if (word == "ANSI") {
    G__knrflag = 0;
  } else if (word == "do_not_include") {
    c = readFileName(&arg);
    if (!arg.empty()) doNotInclude(arg);
  } else if (word == "define") {
    if (!lineEnd(c)) {
      G__vartable* savedlocal = G__plocal;
      const int savedtag = G__curtagnum, savedtype = G__curtypenum;
      const char savedletter = G__curtypeletter;
      G__plocal = nullptr;
      G__curtypeletter = 'p';
      G__handledefine();
      G__plocal = savedlocal;
      G__curtagnum = savedtag;
      G__curtypenum = savedtype;
      G__curtypeletter = savedletter;
      return 0;
    }
  } else if (word == "ifdef" || word == "ifndef") {
    G__handleifdef(word == "ifdef" ? 1 : 0);
    return 0;
  } else if (word == "if") {
    G__handleif();
    return 0;
  } else if (word == "else" || word == "elif") {
    if (!lineEnd(c)) G__skipline();
    G__skipifblock(1);
    return 0;
  } else if (word == "endif") {
    if (!lineEnd(c)) G__skipline();
    return 1;
  } else if (word == "message") {
    char line[G__LONGLINE] = "";
    if (!lineEnd(c)) c = G__fgetline(line, sizeof line);
    G__fprinterr(G__errstream, "%s\n", trim(line).c_str());
    return 0;
  } else if (word == "eval") {
    c = readArgument(&arg);
    G__fprintf(G__outstream, " evaluate (%d) ", G__compileonly);
    const int saved = G__compileonly;
    G__compileonly = 0;
    G__evalexprtext(arg.c_str());
    G__compileonly = saved;
  } else if (word == "autocompile") {
    c = G__readonoffarg(&G__autocompileswitch);
  } else if (word == "compile" && G__autocompileswitch) {
    return compilePragma(c);
  } else if (!word.empty()) {
    // A word added by the host: the rest of the line is its argument.
    char line[G__LONGLINE] = "";
    if (!lineEnd(c)) c = G__fgetline(line, sizeof line);
    if (c == '\n' || c == '\r') G__pushback(c);  // the line end is read (and counted) again
    G__runuserpragma(word.c_str(), line);
    return 0;
  }
  if (!lineEnd(c)) G__skipline();
  return 0;
}
