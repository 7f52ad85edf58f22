// Source-file table and loader.
#include "frontend/loader.h"
#include "frontend/srctext.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "api/setup.h"
#include "api/dictload.h"
#include "exec/debugcmd.h"
#include "exec/debugger.h"
#include "exec/functable.h"
#include "exec/objects.h"
#include "exec/pragma.h"
#include "frontend/diagnostics.h"
#include "frontend/executor.h"
#include "frontend/reader.h"
#include "frontend/spawn.h"
#include "frontend/state.h"
#include "storage/classes.h"
#include "storage/rollback.h"
#include "storage/variables.h"

// Finds source files, preprocesses them if asked, runs their statements and unloads them again,
// keeping one table entry for each. A load resolves the name along the search order, stores the
// dictionary position in the new entry and only then executes the text, because that position is
// what an unload rolls back to. A file that added nothing but functions and macro constants also
// gets an end position, with which it can be taken out while later files stay. The file cursor and
// the language mode are globals that a load borrows and puts back, so includes can nest.
G__srcfileentry G__srcfile[G__MAXFILE];
unsigned long G__lineflagsemptied = 0;
unsigned long G__breakpointsplaced = 0;
unsigned long G__pausesmade = 0;
// Grows by one for each file entry that is emptied, so a value that differs from a remembered one
// tells that the table has changed since.
unsigned long G__cachesepoch = 0;

namespace {

// Null until a host sets it. A non-zero answer makes G__loadfile report success without reading
// the file.
G__ignoreincludehook ignoreIncludeHook = nullptr;
// Takes over script names that end in + or ++; without it they are loaded as ordinary source under
// the shortened name.
G__scriptcompilerhook scriptCompilerHook = nullptr;
int useSysdirFlag = 0;
// Backs the pointers that G__getmakeinfo and G__getmakeinfo1 return, which therefore hold only
// until the next call of either.
std::string makeinfoResult;
std::string privateTmpDir;  // our own folder (mode 0700) for temporary files
// Raised before each use, giving t1_plexo, t2_plexo and so on, so that no name comes up twice in
// one process.
int tmpCounter = 0;

bool endsWith(const std::string& s, const char* end) {
  size_t n = std::strlen(end);
  // The length is tested first, since size() - n would wrap around for a text shorter than the
  // ending.
  return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

// With an error_code the test answers false for a missing path instead of throwing. A folder also
// counts as not existing.
bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Everything a load changes in the reading context, saved and put back around it.
struct ReadingContext {
  int loadingpass, eofstate, skiplinemarks, curtagnum, curtypenum, curfuncindex;
  char curtypeletter;
  int bytecodecompiling, compileonly, loopcompilelevel;
  G__vartable* plocal;

  // A field added here must be written back in restore as well, or the loaded file's state would
  // stay behind in the file that included it.
  void save() {
    loadingpass = G__loadingpass;
    eofstate = G__eofstate;
    skiplinemarks = G__skiplinemarks;
    curtypeletter = G__curtypeletter;
    curtagnum = G__curtagnum;
    curtypenum = G__curtypenum;
    curfuncindex = G__curfuncindex;
    bytecodecompiling = G__bytecodecompiling;
    compileonly = G__compileonly;
    loopcompilelevel = G__loopcompilelevel;
    plocal = G__plocal;
  }
  // Puts the reader into the state of a fresh file: no function index, no compilation under way
  // and no end of file seen. Locals of the caller are hidden unless G__defstructmember is set. The
  // old values are lost here, so save has to come first.
  void enter() {
    G__loadingpass = 1;
    G__eofstate = 0;
    G__skiplinemarks = 1;
    G__curfuncindex = -1;
    G__bytecodecompiling = 0;
    G__compileonly = 0;
    G__loopcompilelevel = 0;
    if (!G__defstructmember) G__plocal = nullptr;
  }
  // The current type, tag and typedef are put back although enter leaves them alone, because the
  // statements of the file can change them.
  void restore() const {
    G__loadingpass = loadingpass;
    G__eofstate = eofstate;
    G__skiplinemarks = skiplinemarks;
    G__curtypeletter = curtypeletter;
    G__curtagnum = curtagnum;
    G__curtypenum = curtypenum;
    G__curfuncindex = curfuncindex;
    G__bytecodecompiling = bytecodecompiling;
    G__compileonly = compileonly;
    G__loopcompilelevel = loopcompilelevel;
    G__plocal = plocal;
  }
};

// Runs the statements of the current input until its end or an abort.
void runFile() {
  // The file's statements do not belong to the object that may be active at the include, so the
  // member offset is 0 while they run.
  const long savedoffset = G__structoffset;
  G__structoffset = 0;
  // A return state of 4 or more is an abort. It is left standing for runLoadedEntry, which turns
  // it into a failed load.
  while (G__eofstate == 0 && G__returnstate < 4) {
    G__value result = G__nullvalue;
    G__exec_statement(&result);
    if (G__returnstate == 1) {
      // A return outside any function: nothing to return from.
      G__returnstate = 0;
      G__fprinterr(G__errstream, "Erreur: return hors de toute fonction");
      G__genericerror(nullptr);
    }
    // A value thrown at file scope has no handler; any other state that stops statements
    // (a debugger return) ends the file, which would otherwise be read again forever.
    if (G__returnstate == G__EXCEPTIONSTATE) G__uncaughtexception();
    else if (G__returnstate == 2) break;
  }
  G__structoffset = savedoffset;
}

// Names the loader hands to the library loader instead of reading them.
bool isLibraryName(const std::string& name) {
  return endsWith(name, ".so") || endsWith(name, ".sl") || endsWith(name, ".dl") || endsWith(name, ".dll") ||
         endsWith(name, ".DLL") || (name.size() > 2 && (endsWith(name, ".a") || endsWith(name, ".A")));
}

// The directory part of a path, with its last '/' or '\'.
std::string directoryOf(const std::string& path) {
  // "src/a.c" gives "src/" and "a.c" gives an empty text, so the result can be put in front of a
  // name as it is.
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Returns the hook just set, not the one it replaces.
extern "C" G__ignoreincludehook G__set_ignoreinclude(G__ignoreincludehook hook) {
  ignoreIncludeHook = hook;
  return hook;
}

// As above, the result is the new hook. Null switches the feature off, since G__loadfile tests the
// hook before calling it.
extern "C" G__scriptcompilerhook G__RegisterScriptCompiler(G__scriptcompilerhook hook) {
  scriptCompilerHook = hook;
  return hook;
}

extern "C" int G__SetUseVESKSYSDIR(int flag) {
  useSysdirFlag = flag;
  return flag;
}

void G__setcopyflag(int flag) { G__copyflag = flag; }

// Fills G__sysdir once and returns 0 when a folder is known. "*" means not searched yet, and an
// empty text records a failed search, so neither the search nor its warning is repeated. The
// environment variable comes first, then folders beside the executable that hold stdio.h, then the
// built-in include folder, and last the executable's own folder, taken without looking into it.
int G__findsysdir() {
  if (G__sysdir != "*") return G__sysdir.empty() ? 1 : 0;
  if (const char* env = std::getenv("PLEXOSYSDIR"); env && *env) {
    G__sysdir = env;
    return 0;
  }
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    // readlink writes no terminating zero, which is why one byte was held back for it.
    exe[n] = 0;
    std::string dir = directoryOf(exe);
    if (fileExists(dir + "include/stdio.h")) {
      // The last slash is cut because callers add their own: "/opt/t/" becomes "/opt/t".
      G__sysdir = dir.substr(0, dir.size() - 1);
      return 0;
    }
    if (fileExists(dir + "../share/tavrin/include/stdio.h")) {
      G__sysdir = dir + "../share/tavrin";
      return 0;
    }
  }
  std::string built = TAVRIN_INCLUDE_DIR;
  if (fileExists(built + "/stdio.h")) {
    // Relies on the built-in path ending in "/include"; that many characters are cut to reach the
    // folder above it.
    G__sysdir = built.substr(0, built.size() - std::strlen("/include"));
    return 0;
  }
  if (n <= 0) {
    G__fprinterr(G__errstream,
                 "Attention La variable d'environment PLEXOSYSDIR n'est pas affectée. Fichiers inclus ignorés\n");
    G__sysdir.clear();
    return 1;
  }
  G__sysdir = directoryOf(exe);
  if (!G__sysdir.empty()) G__sysdir.pop_back();
  return 0;
}

// Asks the environment first and then the MAKEINFO file of the system folder. There the line
// "CPPPREP = g++ -E" gives "g++ -E", the text after the = without its leading blanks. An unknown
// key or a file that cannot be opened gives an empty text, not a null pointer.
extern "C" const char* G__getmakeinfo(const char* key) {
  makeinfoResult.clear();
  // A variable that is set but empty ends the search with an empty text; one that starts with a
  // blank is passed over in favour of the file.
  if (const char* env = std::getenv(key); env && env[0] != ' ') {
    makeinfoResult = env;
    return makeinfoResult.c_str();
  }
  if (G__findsysdir() != 0) return makeinfoResult.c_str();
  std::ifstream in(G__sysdir + "/MAKEINFO");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, w;
    int count = 0;
    words >> first;
    if (!first.empty()) ++count;
    while (words >> w) ++count;
    // The blanks around the = are required: "CPREP = cpp" is three words, while "CPREP=cpp" is
    // only one and is skipped.
    if (count < 3 || first != key) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      G__fprinterr(G__errstream, "Erreur de syntaxe dans MAKEINFO\n");
      continue;
    }
    size_t start = line.find_first_not_of(" \t", eq + 1);
    makeinfoResult = start == std::string::npos ? "" : line.substr(start);
    while (!makeinfoResult.empty() && (makeinfoResult.back() == '\r' || makeinfoResult.back() == '\n'))
      makeinfoResult.pop_back();
    break;
  }
  return makeinfoResult.c_str();
}

// The same lookup cut to its first word, so "g++ -E" gives "g++". It works in the shared result,
// so a pointer got earlier from G__getmakeinfo sees the change.
extern "C" const char* G__getmakeinfo1(const char* key) {
  G__getmakeinfo(key);
  size_t start = makeinfoResult.find_first_not_of(" \t");
  if (start == std::string::npos) {
    makeinfoResult.clear();
  } else {
    size_t end = makeinfoResult.find_first_of(" \t", start);
    makeinfoResult = makeinfoResult.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  return makeinfoResult.c_str();
}

// Temporary names lie in a private folder of ours made once under the chosen directory.
extern "C" char* G__tmpnam(char* buffer) {
  static char own[G__MAXFILENAME];
  // Without a buffer from the caller the name lies in a static one and lasts until the next such
  // call. A caller's buffer must hold G__MAXFILENAME characters.
  char* out = buffer ? buffer : own;
  if (privateTmpDir.empty()) {
    if (G__tmpdir.empty()) {
      const char* dirs[] = {"PLEXOTMPDIR", "TEMP", "TMP", "TMPDIR"};
      // The first variable that is set and not empty wins, and the choice is kept in G__tmpdir.
      for (const char* d : dirs)
        if (const char* v = std::getenv(d); v && *v) {
          G__tmpdir = v;
          break;
        }
      if (G__tmpdir.empty()) G__tmpdir = "/tmp";
    }
    std::string pattern = G__tmpdir + "/tavrin-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    // mkdtemp writes the final name over the X characters, so it needs a writable copy ending in
    // zero. On failure the name handed out is empty, which is what callers test for.
    if (!mkdtemp(buf.data())) {
      out[0] = 0;
      return out;
    }
    privateTmpDir = buf.data();
  }
  std::snprintf(out, G__MAXFILENAME, "%s/t%d_plexo", privateTmpDir.c_str(), ++tmpCounter);
  return out;
}

// Deletes the folder with whatever is left in it. Clearing the name makes the next G__tmpnam
// create a new folder, while the counter goes on.
void G__removetmpdir() {
  if (privateTmpDir.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(privateTmpDir, ec);
  privateTmpDir.clear();
}

// Compares the names as written first, which needs no access to the disk, and then the resolved
// paths, so "./a.c" and "a.c" are the same file. Resolved paths are compared without regard to
// letter case; one longer than 260 characters or one that cannot be resolved does not match.
int G__matchfilename(int index, const char* name) {
  if (index < 0 || index >= G__MAXFILE || !G__srcfile[index].name) return 0;
  const std::string& have = *G__srcfile[index].name;
  if (have.empty()) return 0;  // an unloaded entry
  if (have == name) return 1;
  std::error_code ec1, ec2;
  auto a = std::filesystem::weakly_canonical(have, ec1);
  auto b = std::filesystem::weakly_canonical(name, ec2);
  if (ec1 || ec2) return 0;
  std::string sa = a.string(), sb = b.string();
  if (sa.size() > 260 || sb.size() > 260) return 0;
  return strcasecmp(sa.c_str(), sb.c_str()) == 0 ? 1 : 0;
}

// Shortens a name for display: "./a.c" becomes "a.c", and so does "/work/./a.c" when /work is the
// current directory. Names that contain "../", or no "./" at all, come back unchanged.
std::string G__stripfilename(const char* name) {
  if (!name) return "";
  std::string s = name;
  if (s.find("../") != std::string::npos || s.find("./") == std::string::npos) return s;
  if (s.compare(0, 2, "./") == 0) return s.substr(2);
  size_t last = s.rfind("./");
  std::string before = s.substr(0, last);
  if (!before.empty() && before.back() == '/') before.pop_back();
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) && before == cwd) return s.substr(last + 2);
  return s;
}

// Sets the language mode from the ending of the name; false means the ending is unknown, and
// G__runpreprocessor then leaves the file alone. The endings .c and .C differ only in case but
// select different languages. A header ending in .h keeps the mode in force, so it is read in the
// language of the file that includes it.
bool G__setlanguagebyname(const char* filename) {
  std::string name = filename;
  // A locked mode is not changed here, yet the name still counts as recognised.
  auto cxx = [&] {
    if (!G__lockedcmode) G__cppmode = 1;
    return true;
  };
  auto c = [&] {
    if (!G__lockedcppmode) G__cppmode = 0;
    return true;
  };
  if (endsWith(name, ".c")) return c();
  if (endsWith(name, ".C")) return cxx();
  if (endsWith(name, ".h") || endsWith(name, ".H")) return true;
  static const char* const cpp[] = {".cc", ".CC", ".hh", ".HH", ".wc", ".WC", ".cxx", ".CXX",
                                    ".cpp", ".CPP", ".hxx", ".HXX", ".hpp", ".HPP"};
  for (const char* e : cpp)
    if (endsWith(name, e)) {
      G__cppmode = 1;
      return true;
    }
  if (endsWith(name, G__getmakeinfo("CPPSRCPOST"))) return cxx();
  if (endsWith(name, G__getmakeinfo("CSRCPOST"))) return c();
  if (endsWith(name, G__getmakeinfo("CPPHDRPOST"))) return true;
  if (endsWith(name, G__getmakeinfo("CHDRPOST"))) return c();
  if (name.find('.') == std::string::npos) return cxx();
  return false;
}

// The preprocessor's words: the build setting CPPPREP (C++) or CPREP (C), fetched once and
// kept, else the system compiler's "cpp". The setting is split on blanks into an argument
// vector; it never goes through a shell.
static const std::vector<std::string>& preprocessorCommand() {
  static std::vector<std::string> words;
  if (words.empty()) {
    // A G__globalcomp of -1 forces C++ and -2 forces C; any other value follows the current
    // language mode.
    const bool cxx = G__globalcomp == -1 || (G__globalcomp != -2 && G__cppmode);
    std::istringstream setting(G__getmakeinfo(cxx ? "CPPPREP" : "CPREP"));
    for (std::string w; setting >> w;) words.push_back(w);
    if (words.empty()) words.push_back("cpp");
  }
  return words;
}

// Splits at blanks only; quotes have no special meaning, so a single option cannot contain a
// blank.
static void addWords(std::vector<std::string>* argv, const std::string& text) {
  std::istringstream in(text);
  for (std::string w; in >> w;) argv->push_back(w);
}

// Writes the preprocessed text to a temporary and gives its name in outname; the caller deletes
// that file. A result of 0 with an empty outname means that the file is to be read as it is,
// either because no external preprocessor is in use or because the ending is unknown. -1 means
// failure, after a message.
int G__runpreprocessor(std::string* outname, const char* name, const char* path) {
  outname->clear();
  // Comes before the early return because the language mode has to be set even when nothing is
  // preprocessed.
  const bool recognised = G__setlanguagebyname(name);
  if (!G__useexternalcpp || !recognised) return 0;
  char out[G__MAXFILENAME];
  G__tmpnam(out);
  if (!out[0]) {
    G__genericerror("Erreur interne : impossible d'ouvrir un fichier temporaire.");
    return -1;
  }
  std::string output = std::string(out) + ".i";
  // The language is given explicitly, so headers and names without an ending are
  // preprocessed as they are. Host headers stay out: only the interpreter's own folders
  // and the include paths are searched.
  std::vector<std::string> argv = preprocessorCommand();
  argv.push_back("-x");
  argv.push_back(G__cppmode ? "c++" : "c");
  argv.push_back("-nostdinc");
  addWords(&argv, G__macrotext);
  addWords(&argv, G__cppoptions);
  argv.push_back("-I.");
  for (const std::string& ipath : G__includepaths) argv.push_back("-I" + ipath);
  argv.push_back("-D__PLEXO__");
  G__findsysdir();
  if (!G__sysdir.empty()) {
    // Plain -I: folders marked as system ones would make the preprocessor wrap every
    // expansion of their macros in line markers, in the middle of statements.
    for (const char* sub : {"include", "stl", "lib"}) argv.push_back("-I" + G__sysdir + "/" + sub);
  }
  argv.push_back("-o");
  argv.push_back(output);
  // A file name is never taken for an option.
  argv.push_back(path[0] == '-' ? std::string("./") + path : std::string(path));
  if (G__traceflag || G__stepflag || G__verbose) {
    std::string shown;
    for (const std::string& w : argv) shown += (shown.empty() ? "" : " ") + w;
    G__fprinterr(G__errstream, " %s\n", shown.c_str());
  }
  const int rc = G__spawnwait(argv, nullptr);
  if (rc != 0) {
    // A failed run can leave a partial output behind.
    std::remove(output.c_str());
    // A negative code means that the program could not be started; a positive one is reported as
    // its exit code.
    if (rc < 0)
      G__fprinterr(G__errstream, "Erreur: impossible de lancer le préprocesseur \"%s\" ", argv[0].c_str());
    else
      G__fprinterr(G__errstream, "Erreur: le préprocesseur a échoué (code %d) pour le fichier \"%s\" ", rc, name);
    G__genericerror(nullptr);
    return -1;
  }
  *outname = output;
  return 0;
}

// An unnamed temporary in our private folder: made exclusive, then unlinked at once, so it
// vanishes when closed whatever happens to the process.
static FILE* anonymousTmpFile() {
  char name[G__MAXFILENAME];
  G__tmpnam(name);
  // Without a private folder the C library's own unnamed temporary takes its place.
  if (!name[0]) return std::tmpfile();
  // O_CLOEXEC keeps the descriptor out of programs started later, the preprocessor among them.
  const int fd = open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  unlink(name);
  FILE* fp = fdopen(fd, "w+b");
  // fdopen takes over the descriptor only when it succeeds, so after a failure it has to be closed
  // here.
  if (!fp) close(fd);
  return fp;
}

// Copies from where the source stream stands to where the target stands and neither rewinds nor
// closes them; that is left to the callers.
int G__copyfile(FILE* to, FILE* from) {
  char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, from)) > 0) std::fwrite(buffer, 1, n, to);
  return 0;
}

// Returns a stream at the start of the copy, which the caller owns, or null after a message. The
// original can be deleted once this returns, as G__loadfile does with the preprocessor's output.
FILE* G__copytotmpfile(const char* name) {
  FILE* from = std::fopen(name, "rb");
  if (!from) {
    G__genericerror("erreur interne: G__copytotmpfile() 1\n");
    return nullptr;
  }
  FILE* to = anonymousTmpFile();
  if (!to) {
    std::fclose(from);
    G__genericerror("erreur interne: G__copytotmpfile() 2\n");
    return nullptr;
  }
  G__copyfile(to, from);
  std::fclose(from);
  std::rewind(to);
  return to;
}

// Puts an unnamed copy in place of the entry's stream, so that later changes to the file on disk
// do not reach what is being read. An entry already read from a temporary or without a stream is
// left alone. The entry must be the current file with its stream at the start, because the copy
// begins at the stream's position and the cursor is switched to it too.
void G__copysourcetotmpfile(int index) {
  G__srcfileentry& e = G__srcfile[index];
  if (!G__copyflag || e.tempname || !e.stream) return;
  FILE* copy = anonymousTmpFile();
  if (!copy) {
    G__genericerror("Erreur interne : impossible d'ouvrir un fichier temporaire.");
    return;
  }
  G__copyfile(copy, e.stream);
  std::rewind(copy);
  G__closesourcestream(e.stream);
  char name[32];
  // The entry in slot 3 gets the label "(tmp3)"; it also keeps a second call from copying again.
  std::snprintf(name, sizeof name, "(tmp%d)", index);
  e.tempname = name;
  e.stream = copy;
  G__ifile.stream = copy;
}

// Moves the cursor to the file that a line marker names. The current entry is kept if the name is
// unchanged; otherwise an entry of the same unit is looked for, and failing that a new one is made
// that shares the unit's stream. Reading simply goes on in that stream; only the file the text is
// credited to changes.
void G__linemarkerfile(const std::string& name) {
  const int current = G__ifile.fileindex;
  G__ifile.name = name;
  if (current >= 0 && current < G__nfile && G__srcfile[current].name && *G__srcfile[current].name == name) return;
  // Within a preprocessed unit every file is read from the unit's one temporary: an entry
  // of another unit (or of a direct load) has other reading positions, so only the
  // entries of this unit are taken as the same file.
  FILE* unit = nullptr;
  // "(tmpfile)" is the label G__loadfile gives to preprocessed input; copies labelled like
  // "(tmp3)" are not such units.
  if (current >= 0 && current < G__nfile && G__srcfile[current].tempname &&
      *G__srcfile[current].tempname == "(tmpfile)")
    unit = G__srcfile[current].stream;
  int vacant = -1;
  for (int i = 0; i < G__nfile; ++i) {
    if (!G__srcfile[i].name) {
      if (vacant < 0) vacant = i;
      continue;
    }
    if (unit && G__srcfile[i].stream != unit) continue;
    if (!G__srcfile[i].name->empty() && G__matchfilename(i, name.c_str())) {
      G__ifile.fileindex = static_cast<short>(i);
      // The mask belongs to the file, so coming back to one puts its own mask in force again.
      G__securitymask = G__srcfile[i].securitymask;
      return;
    }
  }
  if (vacant < 0 && (G__nfile >= G__MAXFILE || G__nfile > G__tempfilenum)) {
    G__fprinterr(G__errstream, "Limitation: Trop de fichiers\n");
    return;
  }
  const int index = vacant >= 0 ? vacant : G__nfile++;
  G__srcfileentry& e = G__srcfile[index];
  e = G__srcfileentry{};
  e.namehash = G__namehash(name.c_str());
  e.name = name;
  e.securitymask = G__securitymask;
  // The file that was current until this marker counts as the includer.
  e.includer = current;
  e.libraryresult = -1;
  if (unit) {
    e.tempname = G__srcfile[current].tempname;
    e.stream = unit;
  }
  G__ifile.fileindex = static_cast<short>(index);
}

// Looks at no more than the first ten characters, those of comments included, to refuse a binary
// file or a macro without a name. "{ int i; }" is refused because its brace comes before any
// letter, while "int f() {" passes. Bytes from 0x80 up are accepted, so accented text is not taken
// for binary. A refusal sets return state 4; otherwise the stream is rewound and nothing of it is
// lost.
int G__checksourcestart(const char* name) {
  FILE* fp = G__ifile.stream;
  int read = 0;
  bool incomment = false, linecomment = false, letter = false;
  int prev = 0;
  while (read < 10) {
    int c = std::fgetc(fp);
    if (c == EOF) break;
    ++read;
    if (linecomment) {
      if (c == '\n' || c == '\r') linecomment = false;
    } else if (incomment) {
      if (prev == '*' && c == '/') incomment = false;
    } else if (prev == '/' && c == '*') {
      incomment = true;
      c = 0;
    } else if (prev == '/' && c == '/') {
      linecomment = true;
    } else if (c < 0x80 && !std::isalnum(c) && !std::ispunct(c) && c != ' ' && c != '\t' && c != '\n' &&
               c != '\r') {
      G__fprinterr(G__errstream, "Erreur: Mauvais fichier source (binaire) %s", name);
      G__genericerror(nullptr);
      G__returnstate = 4;
      return 1;
    } else if (c == '{' && !letter) {
      G__fprinterr(G__errstream, "Erreur: Mauvais fichier source  (macro inconnue) %s", name);
      G__fprinterr(G__errstream, "  macro non mommée exécutée par commande 'x'\n");
      G__genericerror(nullptr);
      G__returnstate = 4;
      return 1;
    } else if (std::isalpha(c) || c == '_') {
      letter = true;
    }
    prev = c;
  }
  std::rewind(fp);
  return 0;
}

// Whether the file found at path lies in one of the folders of option -U, whether each is
// written as given or reached through a relative path.
static bool inExcludedFolder(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
  for (const std::string& excluded : G__excludedirs) {
    if (excluded.empty()) continue;
    // The comparison of the texts as written comes first, since it works even when the path cannot
    // be resolved.
    if (path.compare(0, excluded.size(), excluded) == 0) return true;
    if (ec) continue;
    std::error_code ec2;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(excluded, ec2);
    if (ec2 || folder.empty()) continue;
    // Seen from /a/b the file /a/b/x.h is "x.h", but seen from /a/c it is "../b/x.h"; a leading
    // ".." therefore means that it lies outside the folder.
    const auto rel = file.lexically_relative(folder);
    if (!rel.empty() && *rel.begin() != "..") return true;
  }
  return false;
}

// Finds a file along the search order; fills path and the system-header mark.
static FILE* searchFile(const std::string& name, std::string* path, bool* systemheader) {
  // The empty ending stands twice because an include with angle brackets leaves out the including
  // file's folder and the bare name in its first round. The third round looks for the name as
  // written there too.
  const char* suffixes[] = {"", ".h", ""};
  // A reference to the global on purpose: the first round turns form 2 into 1, so the later
  // rounds, and the includes inside the file found, start from form 1.
  int& form = G__includeform;
  const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
  for (const char* suffix : suffixes) {
    std::string tried;
    if (form == 1 && !absolute && !G__ifile.name.empty()) {
      tried = directoryOf(G__ifile.name) + name + suffix;
      if (FILE* fp = std::fopen(tried.c_str(), "rb")) {
        *path = tried;
        return fp;
      }
    }
    if (form == 1) {
      tried = name + suffix;
      if (FILE* fp = std::fopen(tried.c_str(), "rb")) {
        *path = tried;
        return fp;
      }
    } else {
      form = 1;
    }
    for (const std::string& ipath : G__includepaths) {
      tried = ipath + "/" + name + suffix;
      for (const std::string& excluded : G__excludedirs)
        if (tried.compare(0, excluded.size(), excluded) == 0) *systemheader = true;
      if (FILE* fp = std::fopen(tried.c_str(), "rb")) {
        *path = tried;
        return fp;
      }
    }
    G__findsysdir();
    if (!G__sysdir.empty()) {
      for (const char* sub : {"include", "stl", "lib"}) {
        tried = G__sysdir + "/" + sub + "/" + name + suffix;
        if (std::strcmp(sub, "lib") != 0) *systemheader = true;
        if (FILE* fp = std::fopen(tried.c_str(), "rb")) {
          *path = tried;
          return fp;
        }
      }
    }
  }
  return nullptr;
}

// Runs one loaded entry: reading context, statements, restoring. 0 loaded, -1 failed.
static int runLoadedEntry(const G__filecursor& savedcursor, short savedcppmode, int savedmask) {
  ReadingContext context;
  context.save();
  context.enter();
  runFile();
  context.restore();
  G__ifile = savedcursor;
  G__cppmode = savedcppmode;
  G__securitymask = savedmask;
  // The load may have set this to 0 to keep the file out of the dictionary; from here on the level
  // asked for holds again.
  G__globalcomp = G__linklevelasked;
  G__eofstate = 0;
  // A state of 2 or more was left by a debugger return or an abort. It is not cleared here, so
  // callers further up can still see it.
  return G__returnstate < 2 ? 0 : -1;
}

// Both are declared ahead because G__loadfile takes out a file whose earlier load failed before it
// reads the file again.
static int checkBusyFunctions(int index);
static void rollBackToFile(int index);

// Loads a source file or a library. The result is 0 when it is loaded or a hook dealt with it, 1
// when the scope already has it, -1 on failure and -2 when the table is full. The name is tidied,
// checked against the table, searched for and preprocessed before an entry is made, so a file that
// is not found leaves no entry behind.
extern "C" int G__loadfile(const char* filenamein) {
  G__hostcallguard hostcall;
  if (!filenamein) return -1;
  std::string name = filenamein;
  while (name.size() > 1 && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  if (name.size() >= G__MAXFILENAME) {
    G__fprinterr(G__errstream, "Limitation: Nom de fichier trop long (%zu caractères)", name.size());
    G__genericerror(nullptr);
    return -1;
  }
  // Script names ending in '+' or "++" (an optional 'O' or 'g' after them).
  if (name.size() > 2 && name[name.size() - 2] == '+' && (name.back() == 'O' || name.back() == 'g')) name.pop_back();
  if (!name.empty() && name.back() == '+') {
    // One + gives mode k and two give kf: "a.C++g" first loses the g and then both signs, which
    // leaves "a.C" with kf.
    std::string mode = "k";
    name.pop_back();
    if (!name.empty() && name.back() == '+') {
      name.pop_back();
      mode = "kf";
    }
    if (scriptCompilerHook) return scriptCompilerHook(name.c_str(), mode.c_str()) ? 0 : -1;
  }

  const G__filecursor savedcursor = G__ifile;
  const int savedstep = G__stepflag;
  // Single stepping is off during the whole load. Each return below must call restoreStep first,
  // or stepping would stay off for the caller.
  G__stepflag = 0;
  G__setdebugcond();
  auto restoreStep = [&] {
    G__stepflag = savedstep;
    G__setdebugcond();
  };

  if (G__nfile >= G__MAXFILE || G__nfile > G__tempfilenum) {
    G__fprinterr(G__errstream, "Limitation: trop de fichiers\n");
    restoreStep();
    return -2;
  }
  const int hash = G__namehash(name.c_str());
  // A file whose load stopped on an error is not loaded: what it left is taken out and it
  // is read again. Files loaded after it stay; when they cannot, it stays as it is.
  for (int i = 0; i < G__nfile; ++i)
    if (G__srcfile[i].name && G__srcfile[i].loadfailed && G__matchfilename(i, name.c_str()) &&
        G__srcfile[i].scope == G__currentscope() && G__srcfile[i].startposition) {
      // A file can go if it has an unload position, so that later files stay, or if it is the last
      // one, so that a roll-back takes no other file along. A function of it that is still running
      // prevents both.
      if (G__srcfile[i].unloadposition || i == G__nfile - 1) {
        if (!checkBusyFunctions(i)) {
          if (G__srcfile[i].unloadposition) G__unloadfiletables(i);
          else rollBackToFile(i);
        }
      }
      // Taking the file out may have changed the table, so the search does not go on after the
      // first match.
      break;
    }
  int vacant = -1;
  for (int i = 0; i < G__nfile; ++i) {
    // The first slot without a name is remembered, but the scan goes on, since a later entry may
    // already be this file.
    if (!G__srcfile[i].name) {
      if (vacant < 0) vacant = i;
      continue;
    }
    if (G__matchfilename(i, name.c_str()) && G__srcfile[i].scope == G__currentscope()) {
      if (G__loglevel >= 3 && (!G__loadingpass || G__traceflag))
        G__fprinterr(G__errstream, "Note: Fichier \"%s\" déja chargé\n", name.c_str());
      restoreStep();
      return 1;
    }
  }
  const short savedcppmode = G__cppmode;

  std::string path;
  bool systemheader = false;
  FILE* fp = searchFile(name, &path, &systemheader);
  // The search compares paths only as text; this second test resolves links and relative parts,
  // and is made only when the first one did not mark the file.
  if (fp && !systemheader && !G__excludedirs.empty() && inExcludedFolder(path)) systemheader = true;
  if (!fp) {
    G__ifile = savedcursor;
    restoreStep();
    G__globalcomp = G__linklevelasked;
    // The flag only silences the message; the result is -1 either way.
    if (!G__noerrorinclude) {
      G__fprinterr(G__errstream, "Erreur: Impossible d'ouvrir le fichier \"%s\" ", name.c_str());
      G__genericerror(nullptr);
    }
    G__cppmode = savedcppmode;
    return -1;
  }
  // The hook sees both the name asked for and the path found. A file it refuses counts as loaded,
  // though it gets no entry.
  if (ignoreIncludeHook && ignoreIncludeHook(name.c_str(), path.c_str())) {
    std::fclose(fp);
    G__ifile = savedcursor;
    restoreStep();
    G__cppmode = savedcppmode;
    return 0;
  }
  // The language follows the name; under the external preprocessor the file found is
  // preprocessed and its output, copied to an unnamed temporary, becomes the input.
  std::string preprocessed;
  const bool library = isLibraryName(name);
  if (library) {
    G__setlanguagebyname(name.c_str());
  } else {
    if (G__runpreprocessor(&preprocessed, name.c_str(), path.c_str()) != 0) {
      std::fclose(fp);
      G__ifile = savedcursor;
      restoreStep();
      G__globalcomp = G__linklevelasked;
      G__cppmode = savedcppmode;
      return -1;
    }
    if (!preprocessed.empty()) {
      std::fclose(fp);
      fp = G__copytotmpfile(preprocessed.c_str());
      std::remove(preprocessed.c_str());
      if (!fp) {
        G__ifile = savedcursor;
        restoreStep();
        G__globalcomp = G__linklevelasked;
        G__cppmode = savedcppmode;
        return -1;
      }
    }
  }
  const int index = vacant >= 0 ? vacant : G__nfile;
  if (vacant < 0) ++G__nfile;
  G__srcfileentry& e = G__srcfile[index];
  // Resets whatever an earlier file left behind in a reused slot.
  e = G__srcfileentry{};
  e.startposition = std::make_unique<G__dictposition>();
  // Must come before any of the file is read, since all that is declared after this position goes
  // when the file is rolled back. The new entry itself is already counted; rollBackToFile allows
  // for that.
  G__storedictposition(e.startposition.get());
  e.kind = systemheader ? 0x10 : 1;
  e.securitymask = G__securitymask;
  e.namehash = hash;
  if (!preprocessed.empty()) e.tempname = "(tmpfile)";
  // Either the path found or the name asked for is recorded, which is why the check after a failed
  // load accepts both.
  e.name = G__globalcomp < 0 ? path : name;
  e.stream = fp;
  e.includer = savedcursor.fileindex;
  // True for a file loaded on its own rather than through an include.
  e.separate = G__includedepth == 0;
  e.scope = G__currentscope();
  e.libraryresult = -1;
  // Files of excluded folders, and files included deeper than option -H allows, stay out
  // of the dictionary.
  if (systemheader || (G__includedepth > 0 && G__includedepth >= G__includedepthlimit)) G__globalcomp = 0;

  G__ifile.stream = fp;
  G__ifile.line = 1;
  G__ifile.fileindex = static_cast<short>(index);
  G__ifile.name = path;
  if (G__traceflag)
    G__fprinterr(G__errstream, "LOADING file=%s:%s:%s\n", name.c_str(), path.c_str(), preprocessed.c_str());
  const int savedmask = G__securitymask;

  if (library) {
    // A library is not read as text: the open stream only showed that the file exists, and the
    // library loader is given its path.
    std::fclose(fp);
    e.stream = nullptr;
    const int slot = G__loaddictionarydll(path.c_str());
    G__srcfile[index].libraryresult = slot;
    G__ifile = savedcursor;
    restoreStep();
    G__cppmode = savedcppmode;
    return slot < 0 ? -1 : 0;
  }
  if (G__checksourcestart(path.c_str())) {
    G__ifile = savedcursor;
    restoreStep();
    G__cppmode = savedcppmode;
    G__securitymask = savedmask;
    G__globalcomp = G__linklevelasked;
    return -1;
  }
  // Relies on the start check having rewound the stream. It also has to precede the next line,
  // because it may put another stream into the cursor.
  G__copysourcetotmpfile(index);
  G__attachsourcetext(G__ifile.stream);
  int result = runLoadedEntry(savedcursor, savedcppmode, savedmask);
  // The block of a "compile" pragma is built only when the whole file was read.
  if (result == 0) {
    G__compilepragmablock(index);
    G__storesmartunloadposition(index);
  } else {
    G__dropcompileblock(index);
    // The entry may have been removed or reused while the load failed, so only one that still
    // bears this file's name is marked. The mark makes the next load of the file take out the
    // remains and read it again.
    if (G__srcfile[index].name == name || G__srcfile[index].name == path) {
      G__srcfile[index].loadfailed = true;
      G__storesmartunloadposition(index);
    }
  }
  restoreStep();
  return result;
}

// Runs a stream the host has already opened, under a label such as "(tmp4)", without search,
// preprocessing or a test for an earlier load. Success gives the slot number plus 2, so slot 0
// returns 2 and cannot be confused with the 0 and 1 of G__loadfile. A null stream or a full table
// gives -2, a failed run -1.
extern "C" int G__loadfile_tmpfile(FILE* fp) {
  G__hostcallguard hostcall;
  if (!fp) {
    G__genericerror("Erreur interne: G__loadfile_tmpfile((FILE*)NULL)");
    return -2;
  }
  if (G__nfile >= G__MAXFILE || G__nfile > G__tempfilenum) {
    G__fprinterr(G__errstream, "Limitation: Sorry, can not load any more files\n");
    return -2;
  }
  const G__filecursor savedcursor = G__ifile;
  const int index = G__nfile++;
  G__srcfileentry& e = G__srcfile[index];
  e = G__srcfileentry{};
  char name[32];
  std::snprintf(name, sizeof name, "(tmp%d)", index);
  e.name = name;
  e.namehash = G__namehash(name);
  e.stream = fp;
  e.kind = 1;
  e.securitymask = G__securitymask;
  e.includer = savedcursor.fileindex;
  e.scope = G__currentscope();
  e.libraryresult = -1;
  e.startposition = std::make_unique<G__dictposition>();
  G__storedictposition(e.startposition.get());
  if (G__traceflag) G__fprinterr(G__errstream, "Chargement de fichier temporaire\n");
  G__ifile.stream = fp;
  G__ifile.line = 1;
  G__ifile.fileindex = static_cast<short>(index);
  G__ifile.name = name;
  G__attachsourcetext(fp);
  int result = runLoadedEntry(savedcursor, G__cppmode, G__securitymask);
  return result == 0 ? index + 2 : -1;
}

// Reports the running functions defined in the file or later; 1 when there is one.
static int checkBusyFunctions(int index) {
  const std::string name = *G__srcfile[index].name;
  int busy = 0;
  for (G__functable* f = &G__globalfuncs; f; f = f->next)
    for (int i = 0; i < f->funccount; ++i)
      if (f->busy[i] && f->entry[i].filenum >= index) {
        G__fprinterr(G__errstream, "Fonction %s() en cours d'exécution. origine : \"%s\"\n", f->name[i], name.c_str());
        busy = 1;
      }
  const int fromtag = G__srcfile[index].startposition ? G__srcfile[index].startposition->tagcount : 0;
  for (int t = fromtag; t < G__classes.alltag; ++t)
    for (G__functable* f = G__classes.memfunc[t]; f; f = f->next)
      for (int i = 0; i < f->funccount; ++i)
        if (f->busy[i] && f->entry[i].filenum >= index) {
          G__fprinterr(G__errstream, "Fonction %s() déjà active. Chargée après\"%s\"\n", f->name[i], name.c_str());
          busy = 1;
        }
  // The file being read now (or one that includes it) cannot go either.
  if (G__ifile.fileindex >= index && G__ifile.fileindex < G__nfile) busy = 1;
  return busy;
}

// Rolls the dictionary back to the position before the file: the file and everything
// loaded after it go.
static void rollBackToFile(int index) {
  // A copy, because the entry that owns the position is itself among the things rolled back. For a
  // file appended in slot 3 the stored count is 4 and is lowered to 3.
  G__dictposition position = *G__srcfile[index].startposition;
  // The position was stored once the file had its entry: the entry goes too.
  if (position.filecount > index) position.filecount = index;
  G__scratchupto(&position);
}

// Takes a file name with an optional class in front: "A::b.C" means b.C as loaded in the scope of
// class A. Nothing is changed and -1 is returned if the class or file is unknown or the file is
// busy. If it has an unload position and smart unloading is on, only this file is taken out;
// otherwise everything loaded after it goes too.
extern "C" int G__unloadfile(const char* filename) {
  G__hostcallguard hostcall;
  std::string name = filename ? filename : "";
  int scope = -1;
  const size_t colons = name.rfind("::");
  if (colons != std::string::npos) {
    const std::string scopename = name.substr(0, colons);
    name = name.substr(colons + 2);
    for (int t = 0; t < G__classes.alltag; ++t)
      if (G__classes.name[t] && scopename == G__classes.name[t]) {
        scope = t;
        break;
      }
    if (scope < 0) {
      G__fprinterr(G__errstream, "Erreur: G__unloadfile() écran non trouvé Fichier: \"%s\" ", name.c_str());
      G__genericerror(nullptr);
      return -1;
    }
  }
  // Without a class in front, the first match in any scope is taken.
  int index = -1;
  for (int i = 0; i < G__nfile && index < 0; ++i)
    if (G__srcfile[i].name && !G__srcfile[i].name->empty() && G__matchfilename(i, name.c_str()) &&
        (scope < 0 || G__srcfile[i].scope == scope))
      index = i;
  if (index < 0) {
    G__fprinterr(G__errstream, "Erreur: G__unloadfile() Fichier \"%s\" non chargé ", name.c_str());
    G__genericerror(nullptr);
    return -1;
  }
  if (checkBusyFunctions(index)) {
    G__fprinterr(G__errstream, "Erreur: G__unloadfile() Impossible de fermer le fichier \"%s\", occupé ", name.c_str());
    G__genericerror(nullptr);
    return -1;
  }
  if (!G__srcfile[index].startposition) {
    G__fprinterr(G__errstream, "Erreur: G__unloadfile() Fichier \"%s\" non chargé ", name.c_str());
    G__genericerror(nullptr);
    return -1;
  }
  if (G__srcfile[index].unloadposition && G__getsmartunload()) G__unloadfiletables(index);
  else rollBackToFile(index);
  if (G__debugmode) G__fprinterr(G__errstream, "Fichier=%s non chargé\n", name.c_str());
  return 0;
}

// The ordinal of a function slot in the global table (blocks of G__MEMDEPTH), -1 when the
// block is not in the chain.
static long functionOrdinal(const G__functable* block, int index) {
  // Each block counts with its full size even when partly filled, so slot 2 of the second block
  // has the ordinal G__MEMDEPTH + 2.
  long base = 0;
  for (const G__functable* f = &G__globalfuncs; f; f = f->next, base += G__MEMDEPTH)
    if (f == block) return base + index;
  return -1;
}

// Stores the dictionary position at the end of a load if the file can be taken out alone.
// Otherwise the position stays empty, which makes a later unload roll back everything from the
// file on. It has to be called right after the load, since anything declared in between would
// count as the file's own.
void G__storesmartunloadposition(int index) {
  G__srcfileentry& e = G__srcfile[index];
  e.unloadposition.reset();
  if (!e.startposition) return;
  const G__dictposition& start = *e.startposition;
  G__dictposition now;
  G__storedictposition(&now);
  // Only a file that added functions (and macros) can be taken out alone: no class, no
  // typedef, no template, no global variable other than a macro constant.
  if (now.tagcount != start.tagcount || now.typedefcount != start.typedefcount ||
      now.classtemplatecount != start.classtemplatecount || now.functemplatecount != start.functemplatecount)
    return;
  // The check starts at the slot where the file began: with varcount 4 it looks at slots 4 and up
  // of that block and then at the blocks after it from slot 0.
  bool seen = false;
  for (const G__vartable* v = &G__globalvars; v; v = v->next) {
    if (v == start.varblock) seen = true;
    if (!seen) continue;
    for (int i = v == start.varblock ? start.varcount : 0; i < v->count; ++i)
      if (v->type[i] != 'p') return;
  }
  // If the starting block is no longer in the chain, the file's own variables cannot be told
  // apart, so no position is stored.
  if (!seen) return;
  e.unloadposition = std::make_unique<G__dictposition>(now);
}

// Takes out one file while those loaded after it stay, and does nothing unless both positions are
// stored. The caller must first make sure through checkBusyFunctions that none of its functions is
// running, because their definitions are emptied here.
void G__unloadfiletables(int index) {
  G__srcfileentry& e = G__srcfile[index];
  if (!e.startposition || !e.unloadposition) return;
  // Copies, because the positions in the entries are reset further down while the library counts
  // are still needed after that.
  const G__dictposition start = *e.startposition, end = *e.unloadposition;
  G__dictposition now;
  G__storedictposition(&now);
  // Nothing loaded or declared since: the file goes with a plain roll-back.
  if (G__nfile <= end.filecount && now.varblock == end.varblock && now.varcount == end.varcount) {
    rollBackToFile(index);
    return;
  }
  // What later files defined stays. The file's own functions are hidden and keep only
  // their declaration, so that nothing (a pointer, compiled code) can reach a definition
  // whose source is closed; a later load of the file defines them anew.
  const long first = functionOrdinal(start.funcblock, start.funccount);
  const long last = functionOrdinal(end.funcblock, end.funccount);
  const int lastfile = end.filecount;
  // Pointing entryref back at the slot's own empty entry cuts any link to a definition held
  // elsewhere.
  auto forget = [&](G__functable* f, int i) {
    f->entry[i] = G__funcentry{};
    f->entryref[i] = &f->entry[i];
  };
  long ordinal = 0;
  for (G__functable* f = &G__globalfuncs; f; f = f->next)
    for (int i = 0; i < G__MEMDEPTH; ++i, ++ordinal) {
      // The ordinal advances over unused slots too, or it would drift away from the numbering of
      // functionOrdinal.
      if (i >= f->funccount) continue;
      const bool inside = first >= 0 && last >= 0 && ordinal >= first && ordinal < last;
      if (inside) f->hash[i] = 0;
      // A function declared by an earlier file but defined in this one lies outside the range: it
      // keeps its name and hash and loses only its definition.
      if (inside || (f->entry[i].filenum >= index && f->entry[i].filenum < lastfile)) forget(f, i);
    }
  // A file that reaches this point added no class, so these are member functions of other files'
  // classes whose bodies it defined.
  for (int t = 0; t < G__classes.alltag; ++t)
    for (G__functable* f = G__classes.memfunc[t]; f; f = f->next)
      for (int i = 0; i < f->funccount; ++i)
        if (f->entry[i].filenum >= index && f->entry[i].filenum < lastfile) forget(f, i);
  // Compiled code of the functions not running may name the hidden ones: it is made again.
  auto dropCode = [](G__functable* f) {
    // The code of a running function is kept, since freeing it would take it away from under the
    // call.
    for (; f; f = f->next)
      for (int i = 0; i < f->funccount; ++i)
        if (f->entry[i].bytecode && !f->busy[i]) {
          G__freebytecodefunc(f->entry[i].bytecode);
          f->entry[i].bytecode = nullptr;
          f->entry[i].bytecodestatus = 1;
        }
  };
  dropCode(&G__globalfuncs);
  for (int t = 0; t < G__classes.alltag; ++t) dropCode(G__classes.memfunc[t]);
  // The file's entries are emptied; a stream still read by a kept entry stays open.
  for (int f = index; f < lastfile && f < G__nfile; ++f) {
    G__srcfileentry& x = G__srcfile[f];
    bool shared = false;
    for (int k = 0; k < G__nfile && !shared; ++k)
      if ((k < index || k >= lastfile) && G__srcfile[k].stream == x.stream) shared = true;
    if (x.stream && !shared) G__closesourcestream(x.stream);
    x.stream = nullptr;
    x.namehash = 0;
    // An empty name rather than none: the slot is not offered as vacant, and G__matchfilename does
    // not match it.
    x.name = std::string();
    x.startposition.reset();
    x.unloadposition.reset();
    x.lineflags.clear();
    ++G__lineflagsemptied;
    ++G__cachesepoch;
  }
  // The debugger's view must not go on pointing into an emptied entry.
  if (G__dbg.viewcursor.fileindex >= index && G__dbg.viewcursor.fileindex < lastfile) G__dbg.viewcursor = G__filecursor{};
  // The libraries opened between the two positions came in with this file and go with it.
  for (int slot = start.librarycount; slot < end.librarycount; ++slot) G__unloaddll(slot);
}

// The headers of the C++ standard library that the interpreter does not provide: refused
// where they are included, naming what is missing, rather than read as something else
// ("string" would find <string.h>) and failing later on an unknown name.
static bool refuseLibraryHeader(const std::string& name) {
  static const struct {
    const char* header;
    const char* missing;
    const char* instead;
  } headers[] = {
      {"string", "la classe string", "des tableaux de char et <cstring>"},
      {"vector", "le conteneur vector", "un tableau ou une classe écrite dans le script"},
      {"list", "le conteneur list", "un tableau ou une liste chaînée écrite dans le script"},
      {"deque", "le conteneur deque", "un tableau ou une classe écrite dans le script"},
      {"map", "le conteneur map", "un tableau ou une classe écrite dans le script"},
      {"set", "le conteneur set", "un tableau ou une classe écrite dans le script"},
      {"stack", "le conteneur stack", "un tableau ou une classe écrite dans le script"},
      {"queue", "le conteneur queue", "un tableau ou une classe écrite dans le script"},
      {"algorithm", "les algorithmes (sort, find, ...)", "qsort de <cstdlib> ou des fonctions écrites dans le script"},
      {"sstream", "les flux de chaînes stringstream", "<strstream>"},
  };
  for (const auto& h : headers) {
    // Only the exact name is refused, so <string.h> and <cstring> pass.
    if (name != h.header) continue;
    G__fprinterr(G__errstream,
                 "Limitation: #include <%s> : l'interpréteur ne fournit pas %s de la bibliothèque standard ; "
                 "utiliser %s",
                 h.header, h.missing, h.instead);
    G__genericerror(nullptr);
    return true;
  }
  return false;
}

// Reads the rest of an include line and loads the file it names. The name stands in quotes, in
// angle brackets, or is a word whose value is a char pointer. The result is that of G__loadfile,
// or -1 when no usable name was found.
int G__handleinclude() {
  int c;
  do {
    c = G__fgetc();
  } while (c == ' ' || c == '\t');
  std::string name;
  int form = 1;
  if (c == '"' || c == '<') {
    const int close = c == '"' ? '"' : '>';
    form = c == '"' ? 1 : 2;
    while ((c = G__fgetc()) != EOF && c != close && c != '\n' && c != '\r') {
      // Stops at exactly G__MAXFILENAME characters, a length that G__loadfile refuses, so an
      // overlong name gives an error and not a load under a shortened name.
      if (name.size() < G__MAXFILENAME) name.push_back(static_cast<char>(c));
    }
    // Whatever follows the closing mark on the line, such as a comment, is skipped.
    if (c != '\n' && c != '\r' && c != EOF) c = G__skipline();
    G__pushback(c);  // the line end stays for the executor, so messages name this line
  } else {
    // The character just read is the first of the word and has to be read again with it.
    G__pushback(c);
    char word[G__ONELINE];
    c = G__fgetname(word, sizeof word, "\n\r");
    if (c != '\n' && c != '\r' && c != EOF) c = G__skipline();
    G__pushback(c);
    int found = 0;
    G__value v = G__getvariable(word, &found);
    // Only a char pointer that is not null can name a file.
    if (!found || v.type != 'C' || !v.obj.i) {
      G__fprinterr(G__errstream, "Erreur: impossible de traiter #include %s", word);
      G__genericerror(nullptr);
      return -1;
    }
    name = reinterpret_cast<const char*>(v.obj.i);
  }
  if (c == EOF && name.empty()) return -1;
  // The quoted form is not checked, so a script can still include a file of its own called "list".
  if (form == 2 && refuseLibraryHeader(name)) return -1;
  // A load ends by setting the level asked for, so the level in force in the including file is
  // kept here and put back.
  const int savedcomp = G__globalcomp;
  // While the depth is raised, G__loadfile compares it with the limit of option -H and does not
  // mark the file as loaded on its own.
  ++G__includedepth;
  G__includeform = form;
  int result = G__loadfile(name.c_str());
  // Form 1 is the normal state, in which loads that do not come from an include also look for the
  // bare name.
  G__includeform = 1;
  --G__includedepth;
  G__globalcomp = savedcomp;
  return result;
}
